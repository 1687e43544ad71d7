# Sourced by the generated-check scripts: runs one test of the acceptance suite for $count seeds
# from $first in $jobs processes side by side.
#
#   run_seeds STATION_HISTORY_SEEDS GeneratedHistories.SeedsAskedFor show_failure
# gives each process its seeds as FIRST:COUNT in the variable named first; leaves the logs in $logs,
# calls the function named last with each failing log, and sets $failed to 1 when any run failed.
run_seeds() {
  local variable=$1 filter=$2 show=$3 share j from n log
  local binary="$root/build-tests/tests/acceptance/acceptance_test"
  [ -x "$binary" ] || { echo "no $binary: build the tests first (scripts/test.sh)" >&2; exit 1; }
  logs=$(mktemp -d)
  share=$(( (count + jobs - 1) / jobs ))
  for ((j = 0; j < jobs; ++j)); do
    from=$((first + j * share)) n=$share
    (( from + n > first + count )) && n=$((first + count - from))
    (( n > 0 )) || continue
    env "$variable=$from:$n" QT_QPA_PLATFORM=offscreen "$binary" --gtest_filter="$filter" >"$logs/$j.log" 2>&1 &
  done
  wait
  failed=0
  for log in "$logs"/*.log; do
    # gtest prints a PASSED line with a count of 0 after failures: a failure is its FAILED line
    if grep -q "^\[  FAILED  \]" "$log" || ! grep -q "^\[  PASSED  \]" "$log"; then
      failed=1
      "$show" "$log"
    fi
  done
}
