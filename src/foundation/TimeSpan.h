/*
 * Holds a duration as one signed count of seconds and derives everything else from it. The
 * factories multiply their unit into seconds, the part getters split the count by division and
 * remainder, and the Total getters give the whole span in one unit as a fraction. Values are
 * immutable apart from assignment, and the arithmetic has no overflow check.
 */
#pragma once
#include <compare>
#include <cstdint>

namespace swish {

// A signed length of time in whole seconds, with the day/hour/minute parts
// the game shows ("3 Days Ago", "5 Hours").
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t totalSeconds) : seconds_(totalSeconds) {}
    static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * 86400); }
    static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * 3600); }
    static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * 60); }
    static constexpr TimeSpan FromSeconds(int64_t s) { return TimeSpan(s); }
    // Folds the parts from the largest unit down: Make(2, 3, 4, 5) is ((2 * 24 + 3) * 60 + 4) * 60
    // + 5 = 183845 seconds. Parts may exceed their usual range, so 90 minutes simply carry into
    // the hours.
    static constexpr TimeSpan Make(int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
        return TimeSpan(((days * 24 + hours) * 60 + minutes) * 60 + seconds);
    }

    // Parts truncate toward zero, so a negative span has negative parts.
    constexpr int64_t Days() const { return seconds_ / 86400; }
    // For 183845 seconds the division gives 51 whole hours, and 51 % 24 leaves 3 beside the 2 of
    // Days().
    constexpr int Hours() const { return static_cast<int>(seconds_ / 3600 % 24); }      // 0..23
    constexpr int Minutes() const { return static_cast<int>(seconds_ / 60 % 60); }      // 0..59
    constexpr int Seconds() const { return static_cast<int>(seconds_ % 60); }           // 0..59
    constexpr int64_t TotalSeconds() const { return seconds_; }
    constexpr double TotalMinutes() const { return seconds_ / 60.0; }
    constexpr double TotalHours() const { return seconds_ / 3600.0; }
    constexpr double TotalDays() const { return seconds_ / 86400.0; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(seconds_ + o.seconds_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(seconds_ - o.seconds_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-seconds_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t seconds_ = 0;
};

}  // namespace swish
