/*
 * Converts between calendar fields, text and a single count of seconds since 1970-01-01 00:00:00
 * on the value's own clock. Parsed text is read field by field with ReadNumber and ends in
 * FromParts, which checks the ranges before DaysFromCivil does the arithmetic. The getters go the
 * other way: seconds_ is split into a day number and a second of the day, and CivilFromDays turns
 * the day number into year, month and day. No zone is stored, so values from different zones do
 * not compare as instants.
 */
#include "foundation/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace swish {

namespace {

constexpr int64_t kDay = 86400;

// C++ division rounds toward zero; this rounds down. FloorDiv(-1, 86400) is -1, not 0, which puts
// the second before 1970 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day is the last day of its year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, 0 for March 1. The -3 wraps as unsigned, but the sum comes out
    // as m - 3 again.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01: era 4, yoe 369, doy 306, doe 135080,
    // and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil. Day 0 becomes 719468, which gives era 4, doe 135080, yoe 369, doy
// 306 and mp 10, hence 1970-01-01.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 gives the right year even
    // on the last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // m must be 1 to 12, as it indexes the table unchecked.
    return m == 2 && leap ? 29 : days[m - 1];
}

// Reads minDigits..maxDigits decimal digits at text[pos].
bool ReadNumber(const std::string& t, size_t& pos, int minDigits, int maxDigits, int& out) {
    int n = 0, value = 0;
    while (pos < t.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(t[pos]))) {
        value = value * 10 + (t[pos] - '0');
        ++pos;
        ++n;
    }
    // On failure pos may already have moved, but out is untouched. Callers give up at once, so pos
    // is not put back.
    if (n < minDigits) return false;
    // More digits than allowed is not a date field.
    if (pos < t.size() && std::isdigit(static_cast<unsigned char>(t[pos]))) return false;
    out = value;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A zone marker after the time: "Z", "UTC", "GMT" (optionally followed by an
// offset) or "+HH", "+HH:mm", "+HHmm", "-..."; all ignored.
bool SkipZone(const std::string& t, size_t& pos) {
    if (pos < t.size() && (t[pos] == 'Z' || t[pos] == 'z')) {
        ++pos;
        return pos == t.size();
    }
    if (t.compare(pos, 3, "UTC") == 0 || t.compare(pos, 3, "GMT") == 0) pos += 3;
    if (pos == t.size()) return true;
    if (t[pos] != '+' && t[pos] != '-') return false;
    ++pos;
    int hh = 0, mm = 0;
    if (!ReadNumber(t, pos, 2, 2, hh)) return false;
    if (pos < t.size() && t[pos] == ':') ++pos;
    if (pos < t.size() && !ReadNumber(t, pos, 2, 2, mm)) return false;
    return pos == t.size() && hh <= 23 && mm <= 59;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth is called; the short circuit keeps a month of 0 or 13
    // out of its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * kDay + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::FromEpochLocal(double epochSeconds) {
    // The device's calendar: the epoch read in the local zone (TZ), as
    // --clock is.
    const std::time_t t = static_cast<std::time_t>(std::floor(epochSeconds));
    std::tm tm{};
    // If the local time cannot be worked out, the epoch seconds are used as they are, which reads
    // as UTC.
    if (!localtime_r(&t, &tm)) return DateTime(static_cast<int64_t>(t));
    // tm counts years from 1900 and months from 0. FromParts is not used here because it refuses a
    // second of 60.
    const int64_t days = DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                       static_cast<unsigned>(tm.tm_mday));
    // tm_sec may be 60 on a leap second; seconds simply carry on.
    return DateTime(days * kDay + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
}

std::optional<DateTime> DateTime::ParseExact(const std::string& t) {
    // The length is tested first, so the fixed positions that follow are inside the text. Nothing
    // is trimmed, and a zone or fraction is refused.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    int f[6];
    const size_t starts[] = {0, 5, 8, 11, 14, 17};
    const int lens[] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        size_t pos = starts[i];
        if (!ReadNumber(t, pos, lens[i], lens[i], f[i])) return std::nullopt;
    }
    return FromParts(f[0], f[1], f[2], f[3], f[4], f[5]);
}

// Accepts a date alone or with a time; seconds, fraction and zone are optional.
// "2024-3-5T7:05:09.75Z" gives 2024-03-05 07:05:09: the fraction is cut off, and the zone is read
// but does not shift the time.
std::optional<DateTime> DateTime::Parse(const std::string& raw) {
    size_t b = 0, e = raw.size();
    while (b < e && std::isspace(static_cast<unsigned char>(raw[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(raw[e - 1]))) --e;
    const std::string t = raw.substr(b, e - b);
    size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!ReadNumber(t, pos, 4, 4, y)) return std::nullopt;
    if (pos >= t.size() || (t[pos] != '-' && t[pos] != '/')) return std::nullopt;
    const char sep = t[pos++];
    if (!ReadNumber(t, pos, 1, 2, mo)) return std::nullopt;
    // Both separators must match, so "2024-03/05" is refused.
    if (pos >= t.size() || t[pos] != sep) return std::nullopt;
    ++pos;
    if (!ReadNumber(t, pos, 1, 2, d)) return std::nullopt;
    // Without a time part, h, mi and s keep their 0 and the result is midnight.
    if (pos < t.size()) {
        if (t[pos] == 'T' || t[pos] == 't') {
            ++pos;
        } else if (IsBlank(t[pos])) {
            while (pos < t.size() && IsBlank(t[pos])) ++pos;
        } else {
            return std::nullopt;
        }
        if (!ReadNumber(t, pos, 1, 2, h)) return std::nullopt;
        if (pos >= t.size() || t[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadNumber(t, pos, 1, 2, mi)) return std::nullopt;
        if (pos < t.size() && t[pos] == ':') {
            ++pos;
            if (!ReadNumber(t, pos, 1, 2, s)) return std::nullopt;
            if (pos < t.size() && (t[pos] == '.' || t[pos] == ',')) {
                ++pos;
                size_t digits = pos;
                while (pos < t.size() && std::isdigit(static_cast<unsigned char>(t[pos]))) ++pos;
                if (pos == digits) return std::nullopt;
            }
        }
        while (pos < t.size() && IsBlank(t[pos])) ++pos;
        if (pos < t.size() && !SkipZone(t, pos)) return std::nullopt;
    }
    // Only here are the values checked: "2023-02-29" reads well as digits but gives nullopt.
    return FromParts(y, mo, d, h, mi, s);
}

DateTime DateTime::ParseOr(const std::string& text, DateTime fallback) {
    auto v = Parse(text);
    return v ? *v : fallback;
}

int64_t DateTime::DayNumber() const { return FloorDiv(seconds_, kDay); }
// Because the day is rounded down, this stays within 0 to 86399 before 1970 too: seconds_ of -1 is
// day -1, second 86399.
int64_t DateTime::SecondOfDay() const { return seconds_ - DayNumber() * kDay; }
DateTime DateTime::Date() const { return DateTime(DayNumber() * kDay); }

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return d;
}
int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    int64_t w = (DayNumber() + 4) % 7;
    // Sunday is 0 and Thursday 4. The remainder of a negative day is negative: day -5 gives -1,
    // which becomes 6, a Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string DateTime::ToString() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    char buf[32];
    // For years 1 to 9999 this has the 19-character form ParseExact reads, and ToDateString relies
    // on the date being its first 10 characters.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

std::string DateTime::ToDateString() const { return ToString().substr(0, 10); }

}  // namespace swish
