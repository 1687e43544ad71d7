#!/usr/bin/env bash
# Overwrites every page of every one of the ten job files in turn, in a folder of 300 jobs and in
# one of 1,200 whose records take a page each (deep enough for pages between the root of each
# file's records and its leaves); after
# each: the start, the list, a search for the newest job, a load of the jobs whose own pages are
# whole (every one at 300 jobs, every 25th and the newest at 1,200), and a save or its refusal with
# every file unchanged. Prints, for each file and kind of page, how many pages were overwritten and
# how many of them still took a save; fails when any check fails.
#
#   scripts/damage_sweep.sh [gtest filter]   (default: both folders)
# The build tree is build-tests (STATION_SWEEP_BUILD).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${STATION_SWEEP_BUILD:-$root/build-tests}
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DSTATION_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTATION_SANITIZE=OFF -DSTATION_FUZZERS=OFF >/dev/null
cmake --build "$build" --target storage_test
STATION_DAMAGE_SWEEP=all "$build/tests/storage/storage_test" --gtest_filter="${1:-DamageSweep.*}"
