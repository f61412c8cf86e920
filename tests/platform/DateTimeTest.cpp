#include "platform/DateTime.h"

#include "EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr double kMSec = 1.0 / 86'400'000;

// Central European time with its daylight saving rules, written out so that
// no time zone database is needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets the process time zone for one test and restores the previous one.
class TTimeZone {
public:
    explicit TTimeZone(const char* zone) : zone_(std::in_place, "TZ", zone) { ::tzset(); }
    ~TTimeZone() {
        zone_.reset();
        ::tzset();
    }

private:
    std::optional<TEnvironmentGuard> zone_;
};

TEST(DateTimeTest, ConvertsUnixTimesInUtc) {
    const TTimeZone utc("UTC0");
    EXPECT_EQ(DateTimeFromUnix(0), 25569.0);
    EXPECT_EQ(DateTimeFromUnix(1678881600), 45000.5); // 2023-03-15 12:00
    EXPECT_NEAR(DateTimeFromUnix(1678881600, 123'999'999), 45000.5 + 123 * kMSec, kMSec / 100);
    EXPECT_EQ(DateTimeFromUnix(-2209226400), -1.25); // 1899-12-29 06:00

    EXPECT_EQ(UnixFromDateTime(45000.5), 1678881600);
    EXPECT_EQ(UnixFromDateTime(-1.25), -2209226400);
    const timespec precise = TimespecFromDateTime(DateTimeFromUnix(1678881600, 123'456'789));
    EXPECT_EQ(precise.tv_sec, 1678881600);
    EXPECT_EQ(precise.tv_nsec, 123'000'000);
    // The fraction of a second rounds to the millisecond, carrying into the next second.
    const timespec carried = TimespecFromDateTime(45000.5 + 999.6 * kMSec);
    EXPECT_EQ(carried.tv_sec, 1678881601);
    EXPECT_EQ(carried.tv_nsec, 0);
}

TEST(DateTimeTest, FollowsDaylightSavingTime) {
    const TTimeZone zone(kCentralEurope);
    struct {
        std::int64_t unix;
        double local;
    } const cases[] = {
        {1673780400, 44941.5},                       // 2023-01-15 11:00 UTC, 12:00 CET
        {1688205600, 45108.5},                       // 2023-07-01 10:00 UTC, 12:00 CEST
        {1679792399, 45011 + (7199 * 1000) * kMSec}, // 01:59:59 CET before the change
        {1679792400, 45011.125},                     // 03:00 CEST right after it
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DateTimeFromUnix(c.unix), c.local, kMSec / 100) << c.unix;
        EXPECT_EQ(UnixFromDateTime(c.local), c.unix) << c.unix;
    }
    // 02:30 on 2023-10-29 happens twice; either moment is a right answer.
    const double twice = 45228 + 2.5 / 24;
    EXPECT_NEAR(DateTimeFromUnix(1698539400), twice, kMSec / 100);
    EXPECT_NEAR(DateTimeFromUnix(1698543000), twice, kMSec / 100);
    EXPECT_TRUE(UnixFromDateTime(twice) == 1698539400 || UnixFromDateTime(twice) == 1698543000);
}

// Moments of one local minute, asked one after the other, in one zone and then another.
TEST(DateTimeTest, EachSecondOfAMinuteInTheZoneInForce) {
    const double noon = 45000.5;             // 2023-03-15 12:00 local
    const double skipped = 45011 + 2.5 / 24; // 2023-03-26 02:30, skipped by CET
    struct {
        const char* zone;
        double local;
        std::int64_t unix;
    } const cases[] = {
        {"UTC0", noon, 1678881600},
        {"UTC0", noon + 59'000 * kMSec, 1678881659},
        {kCentralEurope, noon + 59'000 * kMSec, 1678878059},
        {kCentralEurope, noon, 1678878000},
        {kCentralEurope, skipped + 15'000 * kMSec, 1679794215}, // moved forward to CEST
        {kCentralEurope, skipped, 1679794200},
        {"UTC0", skipped, 1679797800},
    };
    for (const auto& c : cases) {
        const TTimeZone zone(c.zone);
        EXPECT_EQ(UnixFromDateTime(c.local), c.unix) << c.zone << " " << c.unix;
    }
}

TEST(DateTimeTest, TimeOfDay) {
    const std::pair<double, std::int32_t> cases[] = {
        {45000.75, 64'800'000},
        {45000.0, 0},
        {-1.25, 21'600'000},      // before 1899-12-30 the fraction still counts forwards
        {45000 + 0.4 * kMSec, 0}, // rounded to the millisecond
        {45000.999999999, 0},     // rounds up into the next day
        {45000 + 86'399'999 * kMSec, 86'399'999},
    };
    for (const auto& [moment, expected] : cases)
        EXPECT_EQ(TimeOfDayMSecs(moment), expected) << moment;
    EXPECT_EQ(MSecsToDays(43'200'000), 0.5);
    EXPECT_EQ(MSecsToDays(-86'400'000), -1.0);
}

TEST(DateTimeTest, OnlyDatesOfTheCalendarAreValid) {
    EXPECT_TRUE(IsValidDateTime(45000.5));
    EXPECT_TRUE(IsValidDateTime(-693593));    // 0001-01-01
    EXPECT_TRUE(IsValidDateTime(2958465.99)); // 9999-12-31
    EXPECT_FALSE(IsValidDateTime(2958466));
    EXPECT_FALSE(IsValidDateTime(-693594));
    EXPECT_FALSE(IsValidDateTime(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsValidDateTime(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(TimeOfDayMSecs(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(DateTimeTest, FormatsShortDateAndLongTime) {
    ASSERT_NE(std::setlocale(LC_TIME, "C"), nullptr);
    EXPECT_EQ(FormatDateTime(45000.5), "03/15/23 12:00:00");
    EXPECT_EQ(FormatDateTime(45000 + 0.75 + 1000 * kMSec), "03/15/23 18:00:01");
    // ISO 8601 whatever the locale says.
    EXPECT_EQ(FormatIsoDateTime(45000 + 0.75 + 1000 * kMSec), "2023-03-15 18:00:01");
}

TEST(DateTimeTest, NowIsTheWallClock) {
    const TTimeZone zone(kCentralEurope);
    EXPECT_NEAR(Now(), DateTimeFromUnix(std::time(nullptr)), 60.0 / 86400);
}

} // namespace
