#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// The short caption over the play field right at a pass: how the stage
// ended ("TIME'S UP!" when the clock ran out, else "STAGE CLEAR!") and,
// under it, a word as big as the stars earned. It grows in and brightens,
// and fades out when the completion panel opens.
class LevelWinHint : public Component {
public:
    Ref<Text> text;
    Ref<Text> praise;  // may be empty
    std::string timeUpCaption = "TIME'S UP!", clearCaption = "STAGE CLEAR!";
    std::vector<std::string> praises{"Good!", "Great!", "Excellent!"};  // for 1, 2 and 3 stars
    float duration = 0.5f;  // real seconds, both ways

    // The caption and the word for the level controller's play as it ended.
    void Show();
    static std::string PraiseFor(int stars, const std::vector<std::string>& words);
    // Fades the caption out; the object stays active.
    void Hide();
};

}  // namespace swish
