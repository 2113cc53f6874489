/*
 * Drives one mode tab: fills in its icon and title, and announces its mode on the bus when chosen.
 * Choose does not recolour the tab; while enabled, each tab listens for that same notice, so one
 * post updates the chosen tab and its siblings alike.
 */
#include "ranks/RankLevelTab.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/BSKGameConfig.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/BSKSoundController.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void RankLevelTab::InitLevel(int32_t l) {
    _level = l;
    if (Image* i = icon.get()) i->SetSprite("Sprites/ui/" + std::to_string(l));
    if (Text* t = title.get()) {
        std::string name = BSKGameConfig::singleLevelName(l);
        // The unsigned char parameter matters: toupper is undefined for most negative values,
        // which a plain char can hold for bytes above 127.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        t->SetText(name);
    }
}

void RankLevelTab::Choose() {
    GenericDictionary p;
    p.Add("level", static_cast<int>(_level));
    NotificationCenter::getInstance().Notify(NotificationCenter::RANK_LEVEL_CHOOSE, p);
    if (BSKSoundController* s = BSKSoundController::instance.get()) s->playButton();
}

void RankLevelTab::OnEnable() {
    NotificationCenter::getInstance().Register(NotificationCenter::RANK_LEVEL_CHOOSE,
                                               DelegateNoti(this, &RankLevelTab::NotifyRankLevelChoose));
}

void RankLevelTab::OnDisable() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::RANK_LEVEL_CHOOSE,
                                                 DelegateNoti(this, &RankLevelTab::NotifyRankLevelChoose));
}

void RankLevelTab::NotifyRankLevelChoose(DelegateNoti::Param p) {
    if (!p || !p->ContainKeys("level")) return;
    // The tab whose mode matches turns grey and the others go back to white, so no tab needs to
    // know which one was chosen before.
    if (Image* b = button.get())
        b->color = p->GetValueInt("level") == _level ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1};
}

}  // namespace swish
