/*
 * Checks how DateTime and TimeSpan turn text, Unix seconds and calendar parts into one another
 * with no zone involved, then how an epoch is read in the process's local zone. Tables of text and
 * expected values drive the parsing tests, while the arithmetic ones build their operands with
 * At(), which itself rests on the exact parser. A broken ParseExact therefore fails tests well
 * beyond its own. The last test restarts the engine under several zones and expects the device
 * clock to show the same local time in each.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "platform/engine/Device.h"
#include "support/EngineFixture.h"
#include "support/ScopedTimeZone.h"

namespace swish {
namespace {

// Unparsable text is reported but does not stop the test: the caller goes on with a default
// DateTime, which prints as 1970-01-01 00:00:00. A mismatch that follows such a report is only its
// consequence.
DateTime At(const char* text) {
    auto v = DateTime::ParseExact(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(DateTime());
}

// The rows sit on edges: the last second of a leap day, one second before the epoch, where
// division must round down instead of towards zero, and a timestamp too large for 32 bits.
TEST(DateTimeTest, FormatAndExactParseRoundTrip) {
    struct Case {
        const char* text;
        int64_t timestamp;
    } cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"2000-02-29 23:59:59", 951868799},
        {"2026-12-23 12:05:09", 1798027509},
        {"1969-12-31 23:59:59", -1},
        {"9999-12-31 23:59:59", 253402300799},
    };
    for (const auto& c : cases) {
        DateTime t = At(c.text);
        EXPECT_EQ(t.Timestamp(), c.timestamp) << c.text;
        EXPECT_EQ(t.ToString(), c.text);
        EXPECT_EQ(DateTime::FromTimestamp(c.timestamp).ToString(), c.text);
    }
    EXPECT_EQ(DateTime().ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(At("2026-03-04 05:06:07").ToDateString(), "2026-03-04");
}

TEST(DateTimeTest, ExactParseRejectsAnythingElse) {
    // Near misses matter most here: a one-digit month, hour 24, a trailing Z. The last text has
    // the right length and separators, so only a check of the digits can turn it down.
    for (const char* bad : {"", "2026-12-23", "2026-12-23T12:00:00", "2026-1-23 12:00:00", "2026-12-23 12:00",
                            "2026-13-01 00:00:00", "2026-02-30 00:00:00", "2026-12-23 24:00:00",
                            "2026-12-23 12:60:00", " 2026-12-23 12:00:00", "2026-12-23 12:00:00Z", "abcd-ef-gh ij:kl:mn"})
        EXPECT_FALSE(DateTime::ParseExact(bad).has_value()) << bad;
}

TEST(DateTimeTest, LenientParse) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: not a date
    } cases[] = {
        {"2026-12-23 12:05:09", "2026-12-23 12:05:09"},
        {"  2026-12-23 12:05:09 ", "2026-12-23 12:05:09"},
        {"2000-01-01", "2000-01-01 00:00:00"},
        {"2026-12-23T12:05:09", "2026-12-23 12:05:09"},
        {"2026-12-23T12:05:09.123Z", "2026-12-23 12:05:09"},
        {"2026-12-23 12:05:09+08:00", "2026-12-23 12:05:09"},  // zone ignored, own clock
        {"2026-12-23 12:05:09 UTC", "2026-12-23 12:05:09"},
        {"2026/1/2 3:04", "2026-01-02 03:04:00"},
        {"2026-12-23 12:05", "2026-12-23 12:05:00"},
        {"", nullptr},
        {"yesterday", nullptr},
        {"2026-12", nullptr},
        {"2026-12/23", nullptr},
        {"2026-02-30", nullptr},
        {"2026-12-23 12", nullptr},
        {"2026-12-23 12:05:09 later", nullptr},
        {"20261-12-23", nullptr},
    };
    for (const auto& c : cases) {
        auto v = DateTime::Parse(c.text);
        if (c.expected) {
            // Must be an ASSERT, because the next line dereferences the optional. A failure here
            // also skips the remaining rows.
            ASSERT_TRUE(v.has_value()) << c.text;
            EXPECT_EQ(v->ToString(), c.expected) << c.text;
        } else {
            EXPECT_FALSE(v.has_value()) << c.text;
        }
    }
    EXPECT_EQ(DateTime::ParseOr("junk", At("2000-01-01 00:00:00")).ToString(), "2000-01-01 00:00:00");
    EXPECT_EQ(DateTime::Parse(DateTime::UNSET_TEXT), DateTime::Unset());
}

TEST(DateTimeTest, DayArithmeticAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(At("2024-02-28 10:00:00").AddDays(1).ToString(), "2024-02-29 10:00:00");
    EXPECT_EQ(At("2023-02-28 10:00:00").AddDays(1).ToString(), "2023-03-01 10:00:00");
    EXPECT_EQ(At("2026-12-31 23:59:59").AddSeconds(1).ToString(), "2027-01-01 00:00:00");
    EXPECT_EQ(At("2026-03-01 00:30:00").AddHours(-1).ToString(), "2026-02-28 23:30:00");
    EXPECT_EQ(At("2026-12-23 17:45:12").Date().ToString(), "2026-12-23 00:00:00");
    // 18:00 on this day is -21600 seconds. Cutting the day off towards zero would give 1970-01-01,
    // so Date() has to round down for negative timestamps.
    EXPECT_EQ(At("1969-12-31 18:00:00").Date().ToString(), "1969-12-31 00:00:00");
    EXPECT_EQ(At("2026-12-23 00:00:00").DayOfWeek(), 3);  // a Wednesday
    EXPECT_TRUE(At("2026-12-23 00:00:00").IsSameDay(At("2026-12-23 23:59:59")));
    EXPECT_FALSE(At("2026-12-23 23:59:59").IsSameDay(At("2026-12-24 00:00:00")));
    DateTime t = At("2026-07-04 08:09:10");
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 7);
    EXPECT_EQ(t.Day(), 4);
    EXPECT_EQ(t.Hour(), 8);
    EXPECT_EQ(t.Minute(), 9);
    EXPECT_EQ(t.Second(), 10);
    EXPECT_FALSE(DateTime::FromParts(2026, 4, 31).has_value());
}

TEST(DateTimeTest, TimeSpanParts) {
    TimeSpan ts = At("2026-12-25 05:07:09") - At("2026-12-23 00:00:00");
    EXPECT_EQ(ts.Days(), 2);
    EXPECT_EQ(ts.Hours(), 5);
    EXPECT_EQ(ts.Minutes(), 7);
    EXPECT_EQ(ts.Seconds(), 9);
    EXPECT_EQ(ts.TotalSeconds(), 2 * 86400 + 5 * 3600 + 7 * 60 + 9);
    EXPECT_EQ(TimeSpan::Make(1, 25, 0, 0).Days(), 2);  // hours carry over
    EXPECT_EQ(At("2026-12-23 00:00:00") + TimeSpan::FromHours(36), At("2026-12-24 12:00:00"));
    TimeSpan neg = -TimeSpan::FromMinutes(90);
    // Minus 90 minutes splits into -1 hour and -30 minutes: the parts are cut towards zero and
    // both carry the sign, not -2 hours and +30 minutes.
    EXPECT_EQ(neg.Hours(), -1);
    EXPECT_EQ(neg.Minutes(), -30);
}

// Device times are local: the epoch read in the process's zone, the same
// zone in which --clock is read. POSIX zone texts need no zone database.
TEST(DateTimeTest, EpochReadsInTheLocalZone) {
    struct Case {
        const char* tz;
        int64_t epoch;
        const char* local;
    } cases[] = {
        {"UTC0", 1798027509, "2026-12-23 12:05:09"},
        {"JST-9", 1798027509, "2026-12-23 21:05:09"},  // a day boundary is local too
        {"JST-9", 1798038000, "2026-12-24 00:00:00"},
        {"EST5EDT,M3.2.0,M11.1.0", 1798027509, "2026-12-23 07:05:09"},
        {"EST5EDT,M3.2.0,M11.1.0", 1783166400, "2026-07-04 08:00:00"},  // summer time
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.tz);
        // The added 0.75 must be dropped, not rounded: 12:05:09.75 still reads 12:05:09. In POSIX
        // zone texts the sign is reversed, so JST-9 lies nine hours ahead of UTC.
        EXPECT_EQ(DateTime::FromEpochLocal(static_cast<double>(c.epoch) + 0.75).ToString(), c.local) << c.tz;
    }
}

class DeviceClockTest : public EngineFixture {};

TEST_F(DeviceClockTest, NowShowsTheSetClockInAnyZone) {
    for (const char* tz : {"UTC0", "JST-9", "HST10"}) {
        SCOPED_TRACE(tz);
        // The zone changes only while the engine is down, so that the start below reads the clock
        // text under the new zone.
        StopEngine();
        ScopedTimeZone zone(tz);
        StartEngine();  // the fixture's clock, 2026-03-01 12:00:00, read in this zone
        EXPECT_EQ(DateTime::FromEpochLocal(Device::wallClockSeconds()).ToString(), "2026-03-01 12:00:00");
        RunSeconds(90);
        EXPECT_EQ(DateTime::FromEpochLocal(Device::wallClockSeconds()).ToString(), "2026-03-01 12:01:30");
        StopEngine();
    }
    // The loop leaves the engine stopped. It comes up again here, after the last zone object has
    // gone out of scope.
    StartEngine();
}

}  // namespace
}  // namespace swish
