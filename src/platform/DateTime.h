#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Dates are days since 1899-12-30 with the time of day as the fraction, in
// local time. Before that day the integer part counts days backwards while the
// fraction still counts forwards from midnight (-1.25 is 1899-12-29 06:00).
using TDateTime = double;

// True for the dates from 0001-01-01 to 9999-12-31 (finite, in range). Every
// routine below reads any other value as 1899-12-30 00:00.
bool IsValidDateTime(TDateTime moment);

// The local date and time of a moment given as seconds (and nanoseconds) since
// the Unix epoch, to the millisecond (the nanoseconds are truncated).
TDateTime DateTimeFromUnix(std::int64_t seconds, long nanoseconds = 0);

// The moment a local date and time stands for, rounded to the millisecond.
// Daylight saving time is resolved by the C library: a time that falls in the
// hour skipped in spring moves forward; one of the repeated autumn hour takes
// whichever offset mktime chooses.
timespec TimespecFromDateTime(TDateTime moment);

// As TimespecFromDateTime, in whole seconds (the fraction of a second dropped).
std::int64_t UnixFromDateTime(TDateTime moment);

// The current local date and time.
TDateTime Now();

// Milliseconds since midnight of the moment's day (0 .. 86 399 999).
std::int32_t TimeOfDayMSecs(TDateTime moment);

// A duration in milliseconds as a fraction of days.
TDateTime MSecsToDays(std::int32_t milliseconds);

// The date and time in the short date and long time format of the process
// locale ("%x %X"; LC_TIME must have been set with setlocale to follow the
// user's settings, else the C locale's "03/15/23 12:00:00" is used).
std::string FormatDateTime(TDateTime moment);
// The local date and time as ISO 8601 writes them for people, whatever the
// locale: "2023-03-15 12:00:00".
std::string FormatIsoDateTime(TDateTime moment);
