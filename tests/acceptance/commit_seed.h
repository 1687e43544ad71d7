#pragma once
// The number CI's generated checks (histories, typing, lengths) draw their seeds from: the first
// seven hex digits of the commit the source tree stands at, so that every commit runs cases of its
// own, and a failure prints a seed that replays it on any build. Outside a git checkout (a tree
// unpacked from an archive) the number is fixed.
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/command_output.h"

inline std::uint32_t CommitSeed() {
    static const std::uint32_t seed = [] {
        constexpr std::uint32_t kOutsideGit = 1000;
        const std::string head =
            RunCommand("git -C '" STATION_SOURCE_DIR "' rev-parse --verify --quiet HEAD 2>/dev/null");
        std::uint32_t number = 0;
        if (head.size() < 7 || std::sscanf(head.substr(0, 7).c_str(), "%7x", &number) != 1)
            return kOutsideGit;
        std::printf("seeds drawn from commit %s: %u\n", head.substr(0, 7).c_str(), number);
        return number;
    }();
    return seed;
}
