/*
 * Appends each analytics event as one JSON line to a file in the current data directory. One
 * lazily created sink keeps the stream open between events and reopens it when the path changes or
 * an earlier write failed.
 */
#include "platform/services/AnalyticsSink.h"

#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<AnalyticsSink> sinkInstance;
ProcessStateRegistrar resetSink([] { sinkInstance.reset(); });

// The device clock in local time, as every other device time of the game.
std::string ClockText(double seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
}  // namespace

AnalyticsSink& AnalyticsSink::getInstance() {
    if (!sinkInstance) sinkInstance = std::make_unique<AnalyticsSink>();
    return *sinkInstance;
}

std::string AnalyticsSink::filePath() const {
    std::string dir = Device::persistentDataPath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + kFileName;
}

void AnalyticsSink::LogEvent(const std::string& name, const std::optional<AnalyticsParams>& values) {
    nlohmann::ordered_json line;  // keeps time, name, values in this order
    line["time"] = ClockText(Device::wallClockSeconds());
    line["name"] = name;
    // Starts as an empty object, so an event without parameters writes {} and not null.
    nlohmann::ordered_json v = nlohmann::ordered_json::object();
    if (values)
        for (const auto& [key, value] : *values)
            std::visit([&v, &key = key](const auto& x) { v[key] = x; }, value);
    line["values"] = std::move(v);

    // The data directory can change between engines (tests), so follow it.
    const std::string path = filePath();
    if (path != openPath_ || !out_.is_open()) {
        out_.close();
        // Closing a stream that is not open sets its fail bit, so the state is cleared before
        // opening.
        out_.clear();
        out_.open(path, std::ios::app);
        openPath_ = path;
    }
    out_ << line.dump() << '\n';
    out_.flush();
    if (!out_) {
        if (!reportedError_) LogLine(Log::Level::Error) << "AnalyticsSink.LogEvent cannot write " << path;
        reportedError_ = true;
        // Closing makes the next event try to open the file again; the failed one is neither
        // counted nor retried, and later failures are not logged.
        out_.close();
        return;
    }
    ++count_;
}

}  // namespace swish
