#!/bin/sh
# Runs the generated-lengths job for COUNT seeds from FIRST, split over JOBS processes:
#   scripts/generated_lengths.sh [FIRST] [COUNT] [JOBS] [BUILD_DIR]
# Each seed prints one job with texts of lengths drawn from it and checks every page and code; a
# failing seed is reported with the shortest lengths that still fail. Exits non-zero on a failure.
set -eu
first=${1:-1}
count=${2:-500}
jobs=${3:-2}
build=${4:-build-tests}
test_binary="$build/tests/acceptance/acceptance_test"
[ -x "$test_binary" ] || { echo "no $test_binary: build the acceptance_test target first" >&2; exit 2; }
logs=$(mktemp -d)
share=$(( (count + jobs - 1) / jobs ))
pids=""
j=0
while [ "$j" -lt "$jobs" ]; do
    start=$(( first + j * share ))
    left=$(( first + count - start ))
    n=$(( left < share ? left : share ))
    if [ "$n" -gt 0 ]; then
        QT_QPA_PLATFORM=offscreen STATION_LENGTH_SEEDS="$start:$n" "$test_binary" --gtest_brief=1 \
            --gtest_filter='GeneratedLengths.*' > "$logs/$j.log" 2>&1 &
        pids="$pids $!"
    fi
    j=$(( j + 1 ))
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
grep -h -A40 "^seed " "$logs"/*.log || true
echo "seeds $first to $(( first + count - 1 )): $([ "$status" -eq 0 ] && echo "all passed" || echo "failures above") (logs in $logs)"
exit "$status"
