#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/TimeSpan.h"

namespace swish {

// A calendar date and time to the second, on its own clock (no time zone),
// written "yyyy-MM-dd HH:mm:ss" wherever the game stores or sends one.
// Held as seconds since 1970-01-01 00:00:00; years 1..9999. Plain calendar
// arithmetic with no engine below it, so the server reads and writes its
// dates with the same code.
class DateTime {
public:
    constexpr DateTime() = default;  // 1970-01-01 00:00:00, the "unset" date
    static constexpr DateTime FromTimestamp(int64_t secondsSince1970) { return DateTime(secondsSince1970); }
    // Out-of-range parts give nullopt (month 13, 30 February, hour 24 ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    static constexpr DateTime Unset() { return DateTime(); }
    // What a date-time column without a value holds; Parse reads it as Unset().
    static constexpr const char* UNSET_TEXT = "1970-01-01";
    // The local date and time (time zone of the process) at an instant given
    // as seconds since the epoch, truncated to whole seconds.
    static DateTime FromEpochLocal(double epochSeconds);

    // Exactly "yyyy-MM-dd HH:mm:ss" (two-digit fields zero-padded).
    static std::optional<DateTime> ParseExact(const std::string& text);
    // Tolerant reading of what servers and old saves hold: surrounding blanks,
    // "yyyy-MM-dd" alone, 'T' or blanks between date and time, "HH:mm" without
    // seconds, one-digit fields, '/' as date separator, fractional seconds,
    // and a trailing zone marker ("Z", "+08:00", "UTC"), which is ignored.
    static std::optional<DateTime> Parse(const std::string& text);
    // Parse, or fallback when the text is not a date.
    static DateTime ParseOr(const std::string& text, DateTime fallback);

    std::string ToString() const;      // "yyyy-MM-dd HH:mm:ss"
    std::string ToDateString() const;  // "yyyy-MM-dd"

    constexpr int64_t Timestamp() const { return seconds_; }  // seconds since 1970-01-01 00:00:00
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const { return static_cast<int>(SecondOfDay() / 3600); }
    int Minute() const { return static_cast<int>(SecondOfDay() / 60 % 60); }
    int Second() const { return static_cast<int>(SecondOfDay() % 60); }
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    // Whole days since 1970-01-01 (floor, also before 1970).
    int64_t DayNumber() const;
    DateTime Date() const;  // midnight of the same day
    bool IsSameDay(const DateTime& o) const { return DayNumber() == o.DayNumber(); }

    DateTime AddDays(int64_t d) const { return DateTime(seconds_ + d * 86400); }
    DateTime AddHours(int64_t h) const { return DateTime(seconds_ + h * 3600); }
    DateTime AddMinutes(int64_t m) const { return DateTime(seconds_ + m * 60); }
    DateTime AddSeconds(int64_t s) const { return DateTime(seconds_ + s); }
    DateTime operator+(TimeSpan ts) const { return DateTime(seconds_ + ts.TotalSeconds()); }
    DateTime operator-(TimeSpan ts) const { return DateTime(seconds_ - ts.TotalSeconds()); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(seconds_ - o.seconds_); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(int64_t s) : seconds_(s) {}
    int64_t SecondOfDay() const;
    int64_t seconds_ = 0;
};

}  // namespace swish
