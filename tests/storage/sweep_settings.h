#pragma once
// What the damage sweeps take: STATION_DAMAGE_SWEEP=all takes every case (scripts/damage_sweep.sh),
// else CI's sample; STATION_DAMAGE_SWEEP_FILES narrows the whole sweep to the files it names.
#include <cstdlib>
#include <string>
#include <string_view>

inline bool WholeSweep() {
    const char *sweep = std::getenv("STATION_DAMAGE_SWEEP");
    return sweep && std::string(sweep) == "all";
}

// Whether the whole sweep takes the file: STATION_DAMAGE_SWEEP_FILES names those to take,
// separated by commas (every file when it is not set).
inline bool SweptFile(std::string_view name) {
    const char *files = std::getenv("STATION_DAMAGE_SWEEP_FILES");
    if (!files) return true;
    const std::string list = "," + std::string(files) + ",";
    return list.find("," + std::string(name) + ",") != std::string::npos;
}
