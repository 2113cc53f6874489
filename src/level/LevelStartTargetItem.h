#pragma once
#include <optional>

#include "config/LevelTargetConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// One target line of the level panels: what to reach and, during play,
// how far the play has come, with a check mark once it is reached.
class LevelStartTargetItem : public Component {
public:
    Ref<Text> textTitle, textContent;
    Ref<GameObject> nodeCollects, parentCollects;  // per-collectable row, unused by the simple targets
    Ref<GameObject> iconCheck;

    std::optional<LevelTargetConfig> targetConfig;
    bool showProgress = false;

    void Init(const LevelTargetConfig& targetCfg, bool progress);
    void ShowProgress(bool on);
    void Refresh();

    // The play's value for a target code: score, goals of this level play,
    // longest combo or clean goals; nullopt for any other code.
    static std::optional<int> CurrentValue(int targetCode);
    // "Score 100 points" and friends; "" for a code without a text.
    static std::string TargetText(int targetCode, int amount);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace swish
