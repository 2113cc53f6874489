#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/DataDressItem.h"
#include "data/DressType.h"

namespace swish {

// Owned cosmetics per category: table t_dress, in memory.
class DataDress {
public:
    static constexpr const char* TABLE_NAME = "t_dress";
    static constexpr const char* COL_TYPE = "type";
    static constexpr const char* COL_IDS = "ids";
    static constexpr int DEFAULT_ID = 1;

    static DataDress& getInstance();

    bool initTables();
    // Loads the rows (pieces of ids that are not numbers are skipped), gives
    // every category its default item, and takes over the balls an earlier
    // release kept in the "Ball_" + id preferences.
    bool initData();

    const std::map<DressType, DataDressItem>& getDresses() const { return dresses; }
    bool HasBall(int cfgId) const;
    bool Has(DressType type, int cfgId) const;
    // Appends cfgId to the category's list and rewrites its row; false when
    // the category is unknown or the save refused the change.
    bool Unlock(DressType type, int cfgId);
    bool UnlockBall(int cfgId) { return Unlock(DressType::BALL, cfgId); }
    // {"1":[1,4],"2":[1],...}: categories in ascending order, no whitespace.
    std::string ToJsonStr() const;

    // "3,x,5" gives [3, 5].
    static std::vector<int> ParseIds(const std::string& text);
    static std::string JoinIds(const std::vector<int>& ids);

    std::map<DressType, DataDressItem> dresses;

private:
    DataDress() = default;
};

}  // namespace swish
