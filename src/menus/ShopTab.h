#pragma once
#include "data/DressType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Button;
class Image;
class Text;

// One tab of the store: its category's icon and label; white when chosen.
class ShopTab : public Component {
public:
    static constexpr Color kSelected{1, 1, 1, 1};
    static constexpr Color kUnselected{0.5f, 0.5f, 0.5f, 1};

    Ref<Image> image;  // the tab's background
    Ref<Image> icon;
    Ref<Text> typeName;
    Ref<Button> button;
    DressType _type = DressType::BALL;

    // Label and icon of the category; unknown categories keep the label.
    void InitType(DressType type);
    void SetSelected(bool s);
    // Button sound and "shop_touch_tab" with the tab's type.
    void OnClick();

    static const char* Label(DressType type);  // nullptr for a category without one
};

}  // namespace swish
