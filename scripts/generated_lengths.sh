#!/usr/bin/env bash
# Runs the generated-lengths jobs of the acceptance suite for as many seeds as asked, side by side.
# Each seed prints one job with texts of lengths drawn from it and checks every page, every code
# and the job list; a failing seed is reported with the shortest lengths that still fail.
# Usage: scripts/generated_lengths.sh [-n COUNT] [-f FIRST] [-j JOBS]. Configures build-tests/ as
# scripts/test.sh does (installing what is missing first) and builds the acceptance suite there.
# Exits non-zero on a failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=500 first=1 jobs=2
while getopts "n:f:j:" option; do
  case $option in
    n) count=$OPTARG ;;
    f) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-n COUNT] [-f FIRST] [-j JOBS]" >&2; exit 2 ;;
  esac
done
. "$root/scripts/build_setup.sh"
build_tests acceptance_test || exit 1
. "$root/scripts/seed_runs.sh"
show_failure() { grep -h -A40 "^seed " "$1"; }
run_seeds STATION_LENGTH_SEEDS 'GeneratedLengths.*' show_failure
ran=$(cat "$logs"/*.log | grep -c "^seed [0-9]*: ")
clean=$(cat "$logs"/*.log | grep -c "^seed [0-9]*: .*, clean$")
echo "$ran jobs from seed $first, $clean clean; $( [ $failed = 0 ] && echo "every page, code and job list clean" || echo "failures above (logs in $logs)")"
[ $failed = 0 ] && rm -rf "$logs"
exit $failed
