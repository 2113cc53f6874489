#pragma once
#include <cstdint>
#include <map>

namespace swish {

// Best score per mode code, table t_best_score, mirrored in memory.
class DataBestScore {
public:
    static constexpr const char* TABLE_NAME = "t_best_score";

    static DataBestScore& getInstance();

    bool initTables();
    bool initData();

    // The stored best, 0 for a code never stored.
    int32_t getBestScore(int level) const;
    // Stores score when it beats the best (or none exists). True unless the
    // save could not be written.
    bool Update(int level, int32_t score);

    std::map<int, int32_t> bestScores;
    std::map<int, int32_t> oldScores;

private:
    DataBestScore() = default;
};

}  // namespace swish
