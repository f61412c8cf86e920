#include "platform/DateTime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::int64_t kMSecsPerDay = 86'400'000;

// 0001-01-01 and the day after 9999-12-31.
constexpr double kFirstValidDay = -693'593;
constexpr double kPastLastValidDay = 2'958'466;

// Day 0 of TDateTime.
constexpr std::chrono::sys_days kDateTimeEpoch =
    std::chrono::year{1899} / std::chrono::December / 30;

// A TDateTime split into its calendar day (days from 1899-12-30) and the time
// of day, rounded to the millisecond.
struct TDayAndTime {
    std::int64_t day;
    std::int32_t msecs;
};

TDayAndTime SplitDateTime(TDateTime moment) {
    if (!IsValidDateTime(moment)) return {0, 0};
    const double whole = std::trunc(moment);
    auto day = static_cast<std::int64_t>(whole);
    auto msecs = std::llround(std::fabs(moment - whole) * kMSecsPerDay);
    if (msecs == kMSecsPerDay) {
        ++day;
        msecs = 0;
    }
    return {day, static_cast<std::int32_t>(msecs)};
}

TDateTime JoinDateTime(std::int64_t day, std::int64_t msecs) {
    const double fraction = static_cast<double>(msecs) / kMSecsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// The broken-down local time of a TDateTime, with weekday and day of the year
// filled in so that every strftime conversion has what it needs.
std::tm LocalTmFromDateTime(TDateTime moment) {
    using namespace std::chrono;
    const TDayAndTime split = SplitDateTime(moment);
    const sys_days date = kDateTimeEpoch + days{split.day};
    const year_month_day ymd{date};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = split.msecs / 3'600'000;
    tm.tm_min = split.msecs / 60'000 % 60;
    tm.tm_sec = split.msecs / 1000 % 60;
    tm.tm_wday = static_cast<int>(weekday{date}.c_encoding());
    tm.tm_yday = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count());
    tm.tm_isdst = -1;
    return tm;
}

// mktime reads the system's time zone again on every call, which costs more than writing
// a small file; the files of one tree mostly share their minute, so the start of the last
// minute asked for is kept, for the time zone it was found in.
std::time_t StartOfLocalMinute(std::tm tm) {
    struct TMinute {
        std::array<int, 5> Fields{}; // year, month, day, hour, minute
        bool HasZone = false;        // TZ set, to Zone
        std::string Zone;
        std::time_t Start = -1; // -1: nothing kept
    };
    thread_local TMinute last;
    const char* zone = std::getenv("TZ");
    const std::array<int, 5> fields{tm.tm_year, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min};
    const bool sameZone = zone == nullptr ? !last.HasZone : last.HasZone && last.Zone == zone;
    if (last.Start != -1 && fields == last.Fields && sameZone) return last.Start;
    tm.tm_sec = 0;
    const std::time_t start = std::mktime(&tm);
    last = {fields, zone != nullptr, zone != nullptr ? zone : "", start};
    // Only a minute that is whole in the offset in force: old local mean times had seconds.
    if (tm.tm_gmtoff % 60 != 0) last.Start = -1;
    return start;
}

} // namespace

bool IsValidDateTime(TDateTime moment) {
    return moment >= kFirstValidDay && moment < kPastLastValidDay;
}

TDateTime DateTimeFromUnix(std::int64_t seconds, long nanoseconds) {
    using namespace std::chrono;
    const auto when = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (localtime_r(&when, &tm) == nullptr) return 0;
    const sys_days date = year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday;
    const std::int64_t msecs =
        ((tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec) * 1000LL + nanoseconds / 1'000'000;
    return JoinDateTime((date - kDateTimeEpoch).count(), msecs);
}

timespec TimespecFromDateTime(TDateTime moment) {
    const std::tm tm = LocalTmFromDateTime(moment);
    timespec result{};
    const std::time_t minute = StartOfLocalMinute(tm);
    result.tv_sec = minute == -1 ? -1 : minute + tm.tm_sec;
    result.tv_nsec = SplitDateTime(moment).msecs % 1000 * 1'000'000L;
    return result;
}

std::int64_t UnixFromDateTime(TDateTime moment) {
    return TimespecFromDateTime(moment).tv_sec;
}

TDateTime Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateTimeFromUnix(now.tv_sec, now.tv_nsec);
}

std::int32_t TimeOfDayMSecs(TDateTime moment) {
    return SplitDateTime(moment).msecs;
}

TDateTime MSecsToDays(std::int32_t milliseconds) {
    return static_cast<double>(milliseconds) / kMSecsPerDay;
}

std::string FormatIsoDateTime(TDateTime moment) {
    const std::tm tm = LocalTmFromDateTime(moment);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return std::string(text, length);
}

std::string FormatDateTime(TDateTime moment) {
    const std::tm tm = LocalTmFromDateTime(moment);
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &tm);
    return std::string(text, length);
}
