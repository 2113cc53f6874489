/*
 * Shows one row of the day's challenges, sends the player to the game that advances it and claims
 * its gems. InitWithId must come first: it stores the id, copies the record into _data and picks
 * the icon. Refresh copies the record again and shows one of three states: go-to, claim button or
 * claimed mark. Goto and Claim work from that copy, while the payment itself is left to
 * ChallengeController, whose answer decides whether the sound and the flying gems follow.
 */
#include "challenges/ChallengeItem.h"

#include "ads/EventController.h"
#include "challenges/ChallengeController.h"
#include "config/BSKGameConfig.h"
#include "config/LevelData.h"
#include "data/DataChallenge.h"
#include "data/DataLevels.h"
#include "foundation/CommonUtil.h"
#include "foundation/Const.h"
#include "foundation/MiniGameMode.h"
#include "foundation/NotificationCenter.h"
#include "menus/MenuController.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Show.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
bool IsSingleMode(int code) { return code == 9901 || code == 9902; }

// Replaces the first occurrence of each placeholder; the 3 is the length of "{0}". {1} is looked
// up after {0} has been filled in, so a first value containing "{1}" would be changed too. A text
// without {1} stays as it is.
std::string Fill(std::string text, const std::string& a, const std::string& b = "") {
    auto put = [&text](const char* key, const std::string& v) {
        const size_t at = text.find(key);
        if (at != std::string::npos) text.replace(at, 3, v);
    };
    put("{0}", a);
    put("{1}", b);
    return text;
}
}  // namespace

std::string ChallengeItem::TypeName(int type) {
    switch (static_cast<ChallengeType>(type)) {
        case ChallengeType::SINGLE: return "SINGLE";
        case ChallengeType::MINI: return "MINI";
        case ChallengeType::LEVEL: return "LEVEL";
        case ChallengeType::VS: return "VS";
        case ChallengeType::VS_WIN: return "VS_WIN";
        case ChallengeType::COMBO: return "COMBO";
    }
    // A number outside the enum matches no case and is returned as its digits.
    return std::to_string(type);
}

std::string ChallengeItem::TitleText(const DataChallengeItem& d) {
    const std::string target = std::to_string(d.target);
    // Only a condition above 0 adds a suffix: 3 gives " in level 3 and above", 0 gives nothing.
    const std::string vsLevel = d.condition > 0 ? Fill(" in level {0} and above", std::to_string(d.condition)) : "";
    switch (d.type) {
        case ChallengeType::SINGLE:
            return Fill("Score {0} in Single Mode: {1}", target, BSKGameConfig::singleLevelName(d.cfgId));
        case ChallengeType::MINI: {
            // Dunk plays come from the dunk levels: the row says so.
            if (d.cfgId == static_cast<int>(MiniGameMode::DUNK))
                return d.target > 0 ? Fill("Play Dunk Levels {0} times", target) : "Play Dunk Levels";
            std::string t = Fill("Play Mini Game {0}", BSKGameConfig::singleLevelName(d.cfgId));
            if (d.target > 0) t += Fill(" {0} times", target);
            return t;
        }
        case ChallengeType::LEVEL: return Fill("Pass Stage {0} in Mission", std::to_string(d.cfgId));
        case ChallengeType::VS: return Fill("Play VS {0}", "Arcade") + vsLevel;
        case ChallengeType::VS_WIN: return Fill("Win VS {0}", "Arcade") + vsLevel;
        case ChallengeType::COMBO:
            return Fill("Get {0}-Combo in Single Mode: {1}", target, BSKGameConfig::singleLevelName(d.cfgId));
    }
    return "";
}

// Keeps the target within the open levels: with 12 open, 8 stays 8, while 15 and 0 both become 12.
int ChallengeItem::GotoLevel(int cfgId) {
    const int open = DataLevels::getInstance().getMaxOpenLevel();
    return cfgId >= 1 && cfgId <= open ? cfgId : open;
}

// Walks down from the highest open level, so the latest open dunk level wins. Each step loads a
// level's data, and a level that fails to load is passed over. With no dunk level found it returns
// the highest open one, so Goto still has a level to enter.
int ChallengeItem::DunkLevel() {
    const int open = DataLevels::getInstance().getMaxOpenLevel();
    for (int level = open; level >= 1; --level) {
        LevelData data;
        std::string error;
        if (BSKGameConfig::LoadLevelData(level, data, error) && data.playMode == LevelConfig::LevelPlayMode::DUNK)
            return level;
    }
    return open;
}

void ChallengeItem::InitWithId(int64_t id) {
    _itemId = id;
    // A copy is kept rather than the pointer, because ChallengeController::Gen empties the list
    // when a new day's set is made. If the id is not found, _data stays as it was.
    if (const DataChallengeItem* d = DataChallenge::getInstance().getItem(id)) _data = *d;
    std::string sprite;
    switch (_data.type) {
        case ChallengeType::SINGLE:
        case ChallengeType::MINI: sprite = "Sprites/ui/" + std::to_string(_data.cfgId); break;
        case ChallengeType::LEVEL: sprite = "Sprites/ui/icon_levels"; break;
        case ChallengeType::COMBO: sprite = "Sprites/ui/shop_tab_12"; break;
        // Versus was played on the arcade machine: its icon stands for it.
        case ChallengeType::VS:
        case ChallengeType::VS_WIN: sprite = Const::vsModeIconPath(9901); break;
    }
    // The icon is set only here; Refresh leaves it alone.
    if (Image* img = icon.get(); img && !sprite.empty()) CommonUtil::ChangeImageSprite(img, sprite);
    Refresh();
}

void ChallengeItem::Refresh() {
    if (const DataChallengeItem* d = DataChallenge::getInstance().getItem(_itemId)) _data = *d;
    // Everything is hidden first so that a reused or changed row never shows two states at once.
    // Progress goes into the title, as "(2/3)".
    Show(nodeProgress, false);
    Show(nodeGoto, false);
    Show(buttonClaim, false);
    Show(nodeClaimed, false);
    if (Text* t = textTitle.get())
        t->text = TitleText(_data) + " (" + std::to_string(_data.progress) + "/" + std::to_string(_data.target) + ")";
    if (Text* t = textNumReward.get()) t->text = std::to_string(_data.rewardGem);
    // The claimed test must come first, since a claimed row has reached its target too and would
    // otherwise offer the button again. With a target of 3, progress 2 shows go-to and 3 shows
    // claim.
    if (_data.claimIdx != 0) Show(nodeClaimed, true);
    else if (_data.progress < _data.target) Show(nodeGoto, true);
    else Show(buttonClaim, true);
}

void ChallengeItem::Goto() {
    const int cfg = _data.cfgId;
    switch (_data.type) {
        case ChallengeType::SINGLE:
        case ChallengeType::COMBO:
            // Other codes start nothing here, but the event at the end is still sent.
            if (IsSingleMode(cfg)) MenuController::StartSingleMode(cfg);
            break;
        case ChallengeType::MINI:
            if (cfg == static_cast<int>(MiniGameMode::ROULETTE)) {
                if (MenuController* m = MenuController::instance.get()) m->touchLuckyshot();
            } else if (cfg == static_cast<int>(MiniGameMode::DUNK)) {
                CommonUtil::EnterLevel(DunkLevel());
            } else {
                MenuController::StartMiniGame(cfg);
            }
            break;
        case ChallengeType::LEVEL: CommonUtil::EnterLevel(GotoLevel(cfg)); break;
        default: break;
    }
    EventController::ChallengeGoto(TypeName(static_cast<int>(_data.type)), cfg);
}

void ChallengeItem::Claim() {
    // The record may have changed since the row was last drawn, so the test below needs a new
    // copy.
    Refresh();
    // Only a finished, unclaimed row shows the claim control.
    if (_data.claimIdx != 0 || _data.progress < _data.target) return;
    ChallengeController* cc = ChallengeController::instance.get();
    if (!cc) {
        Log::Warning("ChallengeItem.Claim without a challenge controller");
        return;
    }
    GameObject* from = buttonClaim.get();
    // Start point and amount are taken before the claim, because the Refresh after it hides the
    // button and overwrites _data.
    const Vector3 src = from ? from->transform.position() : gameObject()->transform.position();
    const int gems = _data.rewardGem;
    // False means the record is gone or its claim was refused. The row is redrawn and the
    // notification sent in either case; only the sound and animation depend on a payment.
    const bool paid = cc->Claim(_itemId);
    Refresh();
    NotificationCenter::getInstance().Notify(NotificationCenter::CLAIM_CHALLENGE);
    if (!paid) return;
    if (SoundController* s = SoundController::instance.get()) s->PlayOneShot(s->collectGem, 1);
    MenuController* m = MenuController::instance.get();
    // The gems are already booked by now, so a missing menu, icon or layer costs only the
    // animation.
    if (!m || !m->iconGemMoney) return;
    GameObject* layer = m->panelOverlay ? m->panelOverlay.get() : flyLayer.get();
    if (!layer) return;
    UIController::MoneyMoveAnim(MoneyType::GEM, gems, src, m->iconGemMoney->transform.position(), layer, kGemFlyScale);
}

}  // namespace swish
