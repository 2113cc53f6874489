/*
 * Stores the owned ids of each dress type as comma-separated text, one row per type, and mirrors
 * the rows in dresses. initTables must come before initData, which loads the rows and adds missing
 * types and default ids. Unlock writes the table first and the map second, so a refused write
 * leaves the map unchanged.
 */
#include "data/DataDress.h"

#include <algorithm>
#include <memory>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/SaveTransaction.h"
#include "foundation/Const.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataDress> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

DataDress& DataDress::getInstance() {
    if (!g_instance) g_instance.reset(new DataDress());
    return *g_instance;
}

bool DataDress::initTables() {
    return DBController::Exec("CREATE TABLE IF NOT EXISTS t_dress (type INTEGER PRIMARY KEY, ids VARCHAR(1024) NOT NULL)");
}

// Pieces that are not numbers or do not fit an int are dropped: "3,99999999999,7" gives 3 and 7.
// For "4,12" the pieces start at 0 and 2, and the next start, 5, lies past the size of 4 and ends
// the loop.
std::vector<int> DataDress::ParseIds(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        auto v = DbRow::ParseInt(text.substr(start, end - start));
        if (v && *v >= INT32_MIN && *v <= INT32_MAX) out.push_back(static_cast<int>(*v));
        start = end + 1;
    }
    return out;
}

std::string DataDress::JoinIds(const std::vector<int>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
    return out;
}

// A failed query returns at once; later failures only turn the result false, and the remaining
// types are still handled.
bool DataDress::initData() {
    dresses.clear();
    if (!DBController::Query("SELECT type, ids FROM t_dress", {}, [&](const DbRow& row) {
            const DressType type = static_cast<DressType>(row.Int32Or(0, 0));
            dresses[type] = DataDressItem{type, ParseIds(row.Text(1))};
        }))
        return false;
    bool ok = true;
    for (auto& [type, item] : dresses)
        if (!Has(type, DEFAULT_ID)) ok &= Unlock(type, DEFAULT_ID);
    for (DressType type : kAllDressTypes) {
        if (dresses.count(type)) continue;
        if (!DBController::Exec("INSERT INTO t_dress (type, ids) VALUES (?, ?)", {static_cast<int>(type), "1"})) {
            ok = false;
            continue;
        }
        // The list starts empty in memory although the row already has text, so that Unlock does
        // not find the default id and return early, but writes it and fills the map.
        dresses[type] = DataDressItem{type, {}};
        ok &= Unlock(type, DEFAULT_ID);
    }
    // Balls bought in an earlier release were kept as preferences.
    for (const BallConfig& ball : BSKGameConfig::BallsConfig())
        if (PlayerPrefs::GetInt(Const::Key(Const::PREF_BALL_OWNED, ball.id), 0) > 0) ok &= Unlock(DressType::BALL, ball.id);
    return ok;
}

bool DataDress::Has(DressType type, int cfgId) const {
    auto it = dresses.find(type);
    return it != dresses.end() && std::find(it->second.ids.begin(), it->second.ids.end(), cfgId) != it->second.ids.end();
}

bool DataDress::HasBall(int cfgId) const { return Has(DressType::BALL, cfgId); }

// Fails for a type that initData has not put into the map. An id already owned counts as success
// without a write, so the ball preferences can be replayed on each load.
bool DataDress::Unlock(DressType type, int cfgId) {
    auto it = dresses.find(type);
    if (it == dresses.end()) return false;
    if (Has(type, cfgId)) return true;
    std::vector<int> ids = it->second.ids;
    ids.push_back(cfgId);
    if (!DBController::Exec("UPDATE t_dress SET ids=? WHERE type=?", {JoinIds(ids), static_cast<int>(type)}))
        return false;
    // This has to precede the assignment, while the entry still holds the old list.
    SaveTransaction::RememberEntry(dresses, type);
    it->second.ids = std::move(ids);
    return true;
}

// Types 2 and 5 owning 1, 3 and 1 give {"2":[1,3],"5":[1]}. The content is all integers, so
// nothing needs escaping.
std::string DataDress::ToJsonStr() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [type, item] : dresses) {
        if (!first) out += ",";
        first = false;
        out += "\"" + std::to_string(static_cast<int>(type)) + "\":[" + JoinIds(item.ids) + "]";
    }
    return out + "}";
}

}  // namespace swish
