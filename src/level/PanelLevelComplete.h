#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

class Text;

// The completion panel after a pass: the stars one after another with their
// sounds, a voice for two or three stars, the score breakdown and the gems
// earned. It only shows what the level controller decided.
class PanelLevelComplete : public Component {
public:
    // The earned stars, drawn over their empty slots; hidden until they pop in.
    std::array<Ref<GameObject>, 3> stars;
    Ref<Text> scoreText, scoreComboText, scoreClearText, scoreTimeText, scoreTotalText, gemText;
    Ref<Text> stageText;  // optional: "Stage 3-2", filled when the panel opens
    // Optional: the purse's gem icon the earned gems fly to, and the layer
    // they fly under.
    Ref<GameObject> gemTarget, flyLayer;
    static constexpr float kGemScale = 1.6f;
    int32_t _star = 0;
    float firstStarDelay = 0.3f;  // game seconds
    float starDelay = 0.8f;       // game seconds between stars
    float popDuration = 0.35f;    // the star's pop-in, real seconds

    void Show(int32_t star, int32_t comboScore, int32_t clearScore, int32_t timeBonus);

    void Awake() override;
    void OnEnable() override;

private:
    // Stars of an earlier pass must not stay up, nor pop in late.
    void HideStars();
    void Appear(GameObject& star);
    Routine StarLater(int index, float seconds);
    Routine VoiceLater(const char* sound, float seconds);
    Routine GemsLater(int32_t gems, float seconds);
};

}  // namespace swish
