#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace swish {

using AnalyticsValue = std::variant<std::string, int64_t>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// The analytics SDK of this platform: each custom event becomes one JSON
// object on its own line of "analytics.jsonl" in the data directory,
// {"time": "yyyy-MM-dd HH:mm:ss", "name": ..., "values": {...}}, flushed at
// once so a crash loses nothing already sent.
class AnalyticsSink {
public:
    static AnalyticsSink& getInstance();
    static constexpr const char* kFileName = "analytics.jsonl";

    // Never fails from the caller's view: a write error is logged once.
    void LogEvent(const std::string& name, const std::optional<AnalyticsParams>& values = std::nullopt);
    std::string filePath() const;  // the file in the current data directory
    int eventCount() const { return count_; }

private:
    std::ofstream out_;
    std::string openPath_;
    bool reportedError_ = false;
    int count_ = 0;
};

}  // namespace swish
