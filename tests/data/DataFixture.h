#pragma once
#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataStartup.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "support/EngineFixture.h"

namespace swish {

// A fresh engine on a temporary data directory with a small catalogue
// (tests/data/fixtures), two machines, and the save opened and loaded as
// the game's start-up step does.
class DataFixture : public EngineFixture {
protected:
    EngineOptions MakeOptions() override {
        EngineOptions o = EngineFixture::MakeOptions();
        o.assetsDir = std::string(SWISH_SOURCE_DIR) + "/tests/data/fixtures";
        return o;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        if (!HasFatalFailure()) Boot();
    }

    // Catalogue, save and records, as a start of the game.
    void Boot(bool load = true) {
        ASSERT_TRUE(BSKGameConfig::FirstInit()) << BSKGameConfig::DataError();
        BSKGameConfig::RegisterMachine(1, "machine_1");
        BSKGameConfig::RegisterMachine(2, "machine_2");
        ASSERT_TRUE(DBController::Open(dataDir())) << DBController::OpenError();
        if (load) {
            ASSERT_TRUE(DataStartup::LoadAll());
        }
    }

    // The game quits and starts again on the same data directory.
    void RestartGame(bool load = true) {
        Restart();
        Boot(load);
    }

    std::string SavePath() const { return DataPath("quimba"); }

    // Every row of a query, as text, through the game's connection.
    static std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::vector<DbValue>& params = {}) {
        std::vector<std::vector<std::string>> out;
        EXPECT_TRUE(DBController::Query(sql, params, [&](const DbRow& row) {
            std::vector<std::string> r;
            for (int i = 0; i < row.ColumnCount(); ++i) r.push_back(row.Text(i));
            out.push_back(r);
        })) << sql;
        return out;
    }
    static std::string One(const std::string& sql, const std::vector<DbValue>& params = {}) {
        auto rows = Rows(sql, params);
        return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
    }
    static int Count(const std::string& table) { return std::stoi(One("SELECT COUNT(*) FROM " + table)); }
};

// Counts "gem_change" and "coin_change" posts.
struct PurseEvents {
    int gem = 0;
    int coin = 0;
    void OnGem(const GenericDictionary*) { ++gem; }
    void OnCoin(const GenericDictionary*) { ++coin; }
    PurseEvents() {
        NotificationCenter::getInstance().Register(NotificationCenter::GEM_CHANGE, DelegateNoti(this, &PurseEvents::OnGem));
        NotificationCenter::getInstance().Register(NotificationCenter::COIN_CHANGE,
                                                   DelegateNoti(this, &PurseEvents::OnCoin));
    }
    ~PurseEvents() {
        NotificationCenter::getInstance().UnRegister(NotificationCenter::GEM_CHANGE,
                                                     DelegateNoti(this, &PurseEvents::OnGem));
        NotificationCenter::getInstance().UnRegister(NotificationCenter::COIN_CHANGE,
                                                     DelegateNoti(this, &PurseEvents::OnCoin));
    }
};

}  // namespace swish
