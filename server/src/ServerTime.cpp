/*
 * Converts between whole seconds and text by way of DateTime, which also supplies the calendar
 * days.
 */
#include "ServerTime.h"

#include <chrono>
#include <optional>

#include "foundation/DateTime.h"

namespace swish::server {

std::int64_t ServerTime::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ServerTime::Format(std::int64_t t) { return DateTime::FromTimestamp(t).ToString(); }

// `out` keeps its old value when the text is refused.
bool ServerTime::Parse(const std::string& text, std::int64_t& out) {
    std::optional<DateTime> d = DateTime::ParseExact(text);
    if (!d) return false;
    out = d->Timestamp();
    return true;
}

std::int64_t ServerTime::DayStart(std::int64_t t) { return DateTime::FromTimestamp(t).Date().Timestamp(); }

// Counts changes of date, not spans of 24 hours: 23:59:59 to 00:00:00 is one day.
std::int64_t ServerTime::DaysBetween(std::int64_t from, std::int64_t to) {
    return DateTime::FromTimestamp(to).DayNumber() - DateTime::FromTimestamp(from).DayNumber();
}

}  // namespace swish::server
