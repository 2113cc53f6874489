#include "app/LayerWiring.h"

#include <memory>

#include "ads/EventController.h"
#include "app/ChallengePassSink.h"
#include "app/DialogMessageSink.h"
#include "app/GameUtilHost.h"
#include "app/RecordsProgress.h"
#include "config/BSKGameConfig.h"
#include "foundation/CommonUtil.h"
#include "level/LevelController.h"

namespace swish {

void LayerWiring::Install() {
    // Modes unlock by the count of passed chapter levels; the ball template
    // follows the ball dress in use.
    BSKGameConfig::SetPlayerProgress(std::make_shared<RecordsProgress>());
    CommonUtil::SetHost(std::make_shared<GameUtilHost>());
    EventController::SetMessageSink(std::make_shared<DialogMessageSink>());
    // A level pass counts for the day's level challenges.
    LevelController::SetPassSink(std::make_shared<ChallengePassSink>());
}

}  // namespace swish
