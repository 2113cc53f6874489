#include "data/DataStartup.h"

#include "data/DBController.h"
#include "data/DataAchieve.h"
#include "data/DataBestScore.h"
#include "data/DataChallenge.h"
#include "data/DataDress.h"
#include "data/DataDressLevel.h"
#include "data/DataDressUse.h"
#include "data/DataItems.h"
#include "data/DataLevels.h"
#include "data/DataMachineDress.h"
#include "data/DataMachineDressUse.h"
#include "data/DataPlayer.h"
#include "platform/engine/ProcessState.h"

namespace swish {

bool DataStartup::loaded_ = false;

namespace {
ProcessStateRegistrar g_reset([] { DataStartup::ResetForNewEngine(); });
}

bool DataStartup::LoadAll() {
    bool ok = DBController::initTables();
    ok &= DataPlayer::getInstance().initData();
    ok &= DataBestScore::getInstance().initData();
    ok &= DataDress::getInstance().initData();
    ok &= DataDressLevel::getInstance().initData();
    ok &= DataMachineDress::getInstance().initData();
    ok &= DataMachineDressUse::getInstance().initData();
    ok &= DataDressUse::getInstance().initData();
    ok &= DataAchieve::getInstance().initData();
    ok &= DataChallenge::getInstance().initData();
    ok &= DataLevels::getInstance().initData();
    ok &= DataItems::getInstance().initData();
    loaded_ = true;
    return ok;
}

}  // namespace swish
