#pragma once
#include <gtest/gtest.h>

#include <string>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataStartup.h"

namespace swish {

// The shipped catalogue and a fresh save in dataDir, loaded as the start
// screen loads them. A failure is fatal to the test.
inline void LoadShippedGame(const std::string& dataDir) {
    ASSERT_TRUE(BSKGameConfig::FirstInit()) << BSKGameConfig::DataError();
    ASSERT_TRUE(DBController::Open(dataDir)) << DBController::OpenError();
    ASSERT_TRUE(DataStartup::LoadAll());
}

}  // namespace swish
