#pragma once
// A moment of the local calendar as milliseconds since the epoch, as the program's wall clock
// gives it (the interface's clock sends local time).
#include <time.h>

#include <cstdint>

inline std::int64_t LocalMillis(int year, int month, int day, int hour, int minute) {
    tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(mktime(&local)) * 1000;
}
