#pragma once
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Text;

// The home's live texts: the player's name, gems and coins, the chapter of
// the level on show, and the lock marks of the mode buttons. Cheap enough
// to read every frame; a text is written only when it changes.
class HomeLabels : public Component {
public:
    Ref<Text> nameText, gemText, coinText, chapterText;
    std::vector<std::pair<Ref<GameObject>, int>> lockMarks;  // mark, level code

    void Update() override;
};

}  // namespace swish
