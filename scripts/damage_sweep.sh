#!/usr/bin/env bash
# Overwrites every page of every one of the ten job files in turn (with other bytes, then with
# zeros), in a folder of 300 jobs and in one of 1,200 whose records take a page each (deep enough
# for pages between the root of each file's records and its leaves), and at 300 jobs cuts each file
# short and grows it and puts back, one at a time, each page the newest save changed as it was
# before (a write the disk lost), damages the heads of each pair of files at once, and puts the
# folder on a disk full to the last byte (start, list, search, every load, a refused save) and
# each file beside another program's read (start, upkeep, a save while read and after), and each
# file wholly of zeros and of no bytes (start, list, a load, a save); after
# each: the start, the list, a search for the newest job, a load of the jobs whose own pages are
# whole (every one at 300 jobs, every 25th and the newest at 1,200), and a save or its refusal with
# every file unchanged. Prints, for each file and kind of page, how many pages were overwritten and
# how many of them still took a save; fails when any check fails. With -d, the window instead: one
# page between the root of each file's records and its leaves overwritten in turn beside a folder
# of COUNT jobs; the start, the list, a search for the newest job on the first result row, its load
# by a click and a load of every job. With -c, the window's commands instead: each of the twelve
# table files wholly of zeros, of random bytes, of no bytes and with its head page older, before
# the start, and made read-only, replaced by a folder or by a link while the program runs, beside a
# folder of COUNT jobs; the start, the list, a search, a load by a click, a reprint, a store in the
# legal-text editor and a job's save against each, every box naming the file and its cause, every
# command that only reads writing nothing; prints a row of what each command showed.
#
#   scripts/damage_sweep.sh [-f files] [-d count] [-c count] [gtest filter]
#     -f  the files swept, separated by commas (default: all of them), e.g. GenData2.db,zakres.db
#     -d  the window's check beside COUNT jobs (10000: the size of a station's folder)
#     -c  the window's commands against every changed file beside COUNT jobs (300, 10000)
#   gtest filter: which of the two folders (default: both)
# The build tree is build-tests (STATION_SWEEP_BUILD).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${STATION_SWEEP_BUILD:-$root/build-tests}
files=
deep=
commands=
. "$root/scripts/options.sh"
parse_options "f:files d:deep c:commands" "$@"
shift "$options_used"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DSTATION_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTATION_SANITIZE=OFF -DSTATION_FUZZERS=OFF >/dev/null
if [ -n "$deep" ]; then
  cmake --build "$build" --target storage_window_test
  STATION_DEEP_FOLDER_JOBS="$deep" QT_QPA_PLATFORM=offscreen "$build/tests/storage/window/storage_window_test" \
    --gtest_filter='WindowLoad.APageAboveTheLeavesOfEachJobFileOfAFolderOfThousandsHidesNoJob'
  exit
fi
if [ -n "$commands" ]; then
  cmake --build "$build" --target storage_window_test
  env STATION_DAMAGE_SWEEP=all STATION_SWEEP_JOBS="$commands" QT_QPA_PLATFORM=offscreen \
    ${files:+STATION_DAMAGE_SWEEP_FILES="$files"} \
    "$build/tests/storage/window/storage_window_test" --gtest_filter='DamageCommands.*'
  exit
fi
cmake --build "$build" --target storage_test
env STATION_DAMAGE_SWEEP=all ${files:+STATION_DAMAGE_SWEEP_FILES="$files"} \
  "$build/tests/storage/storage_test" --gtest_filter="${1:-DamageSweep.*}"
