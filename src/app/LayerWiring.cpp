#include "app/LayerWiring.h"

#include <string>

#include "ads/EventController.h"
#include "challenges/ChallengeController.h"
#include "config/BSKGameConfig.h"
#include "data/DataDressUse.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "data/DressType.h"
#include "foundation/CommonUtil.h"
#include "level/LevelController.h"
#include "menus/UIController.h"
#include "online/ProfileController.h"
#include "platform/engine/Log.h"
#include "platform/services/RatePopup.h"

namespace swish {

void LayerWiring::Install() {
    // Modes unlock by the count of passed chapter levels.
    BSKGameConfig::passedLevelCount = [] { return static_cast<int>(DataLevels::getInstance().items.size()); };
    // The ball template follows the ball dress in use once the records are
    // loaded; before that the preference answers.
    BSKGameConfig::ballDressInUse = [] {
        return DataStartup::recordsLoaded() ? DataDressUse::getInstance().getDress(DressType::BALL, 0)
                                            : BSKGameConfig::GetInUsingBall();
    };
    // The rate popup shows only when the server allowed it for this player.
    CommonUtil::isPromRate = [] { return DataPlayer::getInstance().isPromRate; };
    CommonUtil::showRatePopup = [](CommonUtil::RateCallback cb) {
        RatePopup::Get().Show([cb](RatePopup::Answer act, int star) {
            if (cb) cb(static_cast<int>(act), star);
        });
    };
    // A level pass counts for the day's level challenges.
    LevelController::onLevelPassed = [](int32_t level) { ChallengeController::ReportLevelPassed(level); };
    CommonUtil::showMessage = [](const std::string& msg) {
        if (UIController* ui = UIController::instance.get()) ui->ShowMsgDialog(msg, 0);
        else Log::Warning("CommonUtil message without a dialog factory: " + msg);
    };
    CommonUtil::setLastPlayedLevel = [](int level) { ProfileController::lastPlayedLevel = level; };
    EventController::showMessage = [](const std::string& msg) {
        UIController* ui = UIController::instance.get();
        if (ui) ui->ShowMsgDialog(msg, 0);
        return ui != nullptr;
    };
}

}  // namespace swish
