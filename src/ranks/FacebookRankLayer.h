#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// The friends board, filled from the native bridge's friend list when the
// social login has run (never on desktop, where the list stays empty).
// Friend pictures are not loaded.
class FacebookRankLayer : public Component {
public:
    std::string itemPre;  // row template (FacebookRankItem)
    Ref<GameObject> content;
    float itemHeight = 120;

    void OnEnable() override;
    void CloseBtnCallback();
};

}  // namespace swish
