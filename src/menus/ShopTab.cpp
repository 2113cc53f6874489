/*
 * Draws one store category as a tab and announces touches on it. InitType has to run before the
 * first touch, because OnClick sends the stored _type with the notification. The tab does not open
 * a panel or mark itself chosen; its owner does that through SetSelected.
 */
#include "menus/ShopTab.h"

#include <string>

#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/SoundController.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

const char* ShopTab::Label(DressType type) {
    switch (type) {
        case DressType::BALL: return "BALL";
        case DressType::MACHINE: return "MACHINE";
        case DressType::DECOR: return "DECOR";
        case DressType::ENV: return "SCENE";
        default: return nullptr;
    }
}

void ShopTab::InitType(DressType type) {
    _type = type;
    if (typeName)
        if (const char* l = Label(type)) typeName->SetText(l);
    // The picture is picked by the enum's number, so value 2 loads "Sprites/ui/shop_tab_2";
    // renumbering DressType changes the icons.
    if (icon) icon->SetSprite("Sprites/ui/shop_tab_" + std::to_string(static_cast<int>(type)));
}

void ShopTab::SetSelected(bool s) {
    if (image) image->color = s ? kSelected : kUnselected;
}

void ShopTab::OnClick() {
    if (auto* s = SoundController::instance.get()) s->playButton();
    GenericDictionary d;
    d.Add("type", _type);
    NotificationCenter::getInstance().Notify(NotificationCenter::SHOP_TOUCH_TAB, d);
}

}  // namespace swish
