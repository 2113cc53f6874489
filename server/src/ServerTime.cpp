/*
 * Converts between whole UTC seconds and their text form, and does the day arithmetic. Format and
 * Parse undo each other for four-digit years. DayStart and DaysBetween both go through FloorDiv,
 * so they agree on days starting at 00:00:00 UTC, before 1970 as well.
 */
#include "ServerTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace swish::server {

namespace {
constexpr std::int64_t kDay = 86400;

// Rounds down where C++ division rounds toward zero: -1 / 86400 is 0, but the second before 1970
// belongs to day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

std::int64_t ServerTime::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ServerTime::Format(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

bool ServerTime::Parse(const std::string& text, std::int64_t& out) {
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kShape - 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(5, 2) - 1;
    tm.tm_mday = num(8, 2);
    tm.tm_hour = num(11, 2);
    tm.tm_min = num(14, 2);
    tm.tm_sec = num(17, 2);
    // timegm rewrites tm, so the fields as read are kept to compare: second 60 would come back as
    // 0 and is refused.
    std::tm asked = tm;
    std::time_t t = timegm(&tm);
    // timegm normalises 2024-02-30 into March: such a text is not a date.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday ||
        tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
        return false;
    out = static_cast<std::int64_t>(t);
    return true;
}

std::int64_t ServerTime::DayStart(std::int64_t t) { return FloorDiv(t, kDay) * kDay; }

// Counts midnights passed, not spans of 24 hours: from 86399 to 86400 is 1, from 0 to 86399 is 0.
std::int64_t ServerTime::DaysBetween(std::int64_t from, std::int64_t to) {
    return FloorDiv(to, kDay) - FloorDiv(from, kDay);
}

}  // namespace swish::server
