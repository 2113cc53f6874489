/*
 * Keeps a booster button in step with the count in DataItems and the on/off flag in PlayerPrefs.
 * InitWithId has to come first, since the item id picks both the count and the preference key. A
 * tap with stock left and an ITEM_ADD notification for the same item both lead back to
 * RefreshStatus, which reads the stored values again and redraws.
 */
#include "level/LevelBooster.h"

#include <string>

#include "data/DataItems.h"
#include "foundation/Const.h"
#include "foundation/DelegateNoti.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "level/PanelGetBooster.h"
#include "menus/SoundController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Show.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void LevelBooster::InitWithId(int32_t itemId, PanelGetBooster* panelGetBooster) {
    _itemId = itemId;
    _panelGetBooster = panelGetBooster;
    if (button) button->SetSprite("Sprites/ui/item_" + std::to_string(itemId));
    RefreshStatus();
}

void LevelBooster::RefreshStatus() {
    _num = DataItems::getInstance().getNum(_itemId);
    if (textNum) textNum->SetText(std::to_string(_num));
    // All three marks are hidden first, so that one is lit at the end: iconAdd at count 0,
    // iconCheck when switched on, nodeNum otherwise.
    Show(iconCheck, false);
    Show(iconAdd, false);
    Show(nodeNum, false);
    if (_num <= 0) {
        Show(iconAdd, true);
        return;
    }
    _isUse = PlayerPrefs::GetInt(Const::Key(Const::PREF_BOOSTER_CHECK, _itemId), 0) > 0;
    Show(_isUse ? iconCheck : nodeNum, true);
}

void LevelBooster::Touch() {
    if (_num <= 0) {
        if (PanelGetBooster* p = _panelGetBooster.get()) {
            p->SetItemId(_itemId);
            p->gameObject()->SetActive(true);
        }
    } else {
        const std::string key = Const::Key(Const::PREF_BOOSTER_CHECK, _itemId);
        // An unset key reads as 0 and so turns to 1; the next tap turns it back to 0.
        // RefreshStatus then takes _isUse from the stored value.
        PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) <= 0 ? 1 : 0);
        PlayerPrefs::Save();
        RefreshStatus();
    }
    if (auto* snd = SoundController::instance.get()) snd->playButton();
}

void LevelBooster::Start() {
    NotificationCenter::getInstance().Register(NotificationCenter::ITEM_ADD, DelegateNoti(this, &LevelBooster::OnItemAdd));
    listening_ = true;
}

void LevelBooster::OnDestroy() {
    // Nothing was registered if Start never ran.
    if (listening_)
        NotificationCenter::getInstance().UnRegister(NotificationCenter::ITEM_ADD,
                                                     DelegateNoti(this, &LevelBooster::OnItemAdd));
    listening_ = false;
}

void LevelBooster::OnItemAdd(const GenericDictionary* param) {
    if (param && param->GetValueInt("id", -1) == _itemId) RefreshStatus();
}

}  // namespace swish
