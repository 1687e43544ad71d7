#!/usr/bin/env bash
# Kills a process at moments drawn from a seed while it rebuilds a damaged index of a table file
# and appends after it, and checks after each kill that every record is within reach, no append it
# was told had landed is lost and the file passes the engine's integrity check. Prints the seed;
# a failure names the seed and the moment of the kill.
#
#   scripts/repair_kills.sh [-n kills] [-s seed]
#     -n  kills (default 200)
#     -s  seed (default: drawn)
# The build tree is build-tests (STATION_TEST_BUILD).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kills=200
seed=
. "$root/scripts/options.sh"
parse_options "n:kills s:seed" "$@"
build=${STATION_TEST_BUILD:-$root/build-tests}
cmake --build "$build" --target tables_test
env STATION_REPAIR_KILLS="$kills" ${seed:+STATION_REPAIR_SEED="$seed"} \
  "$build/tests/platform/tables/tables_test" --gtest_filter='RepairTest.AKillDuringARepair*'
