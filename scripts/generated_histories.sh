#!/usr/bin/env bash
# Runs the generated officer histories of the acceptance suite for as many seeds as asked, side by
# side, and prints every failing seed with its shortest history and the differences of its job from
# a fresh program's, and every seed whose process crashed or hung with the shortest beginning of its
# history that still does, then how many histories reached each pattern, how often each action was
# drawn, each box answered each way and each bound handler ran, and which bound handlers none reached.
# Usage: scripts/generated_histories.sh [-n COUNT] [-f FIRST] [-j JOBS] [-c]
# (-c: under the decimal comma of pl_PL.UTF-8). Configures build-tests/ as scripts/test.sh does
# (installing what is missing first) and builds the acceptance suite there.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=100 first=1 jobs=2 comma=0
while getopts "n:f:j:c" option; do
  case $option in
    n) count=$OPTARG ;;
    f) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    c) comma=1 ;;
    *) echo "usage: $0 [-n COUNT] [-f FIRST] [-j JOBS] [-c]" >&2; exit 2 ;;
  esac
done
. "$root/scripts/build_setup.sh"
build_tests acceptance_test || exit 1
if [ "$comma" = 1 ]; then
  export LC_ALL=pl_PL.UTF-8 STATION_DECIMAL_SEPARATOR=,
else
  export STATION_DECIMAL_SEPARATOR=.
fi
. "$root/scripts/seed_runs.sh"
show_failure() { sed -n '/replay with/,/^\[  FAILED/p' "$1"; }
run_seeds STATION_HISTORY_SEEDS GeneratedHistories.SeedsAskedFor show_failure
# Each crashed seed replayed alone on shorter beginnings of its history (8 steps at most).
for seed in $(cat "$logs"/*.log | sed -n 's/^crashed: seed \([0-9]*\) .*/\1/p'); do
  steps=$(cat "$logs"/*.log | sed -n "/^seed $seed: /,/^[^ ]/p" | grep -c "^  [0-9]*\. ")
  shrink_crash STATION_HISTORY_SEEDS GeneratedHistories.SeedsAskedFor "$seed" STATION_HISTORY_STEPS "${steps/#0/8}"
done
ran=$(cat "$logs"/*.log | grep -c "^seed [0-9]*: seed")
differing=$(cat "$logs"/*.log | grep -c "^replay with")
crashed=$(cat "$logs"/*.log | grep -c "^crashed: ")
outcome="$differing differing, $crashed crashed or hung, above"
[ $failed = 0 ] && outcome="every job equal to a fresh program's"
echo "$ran histories from seed $first; $outcome"
# How many histories reached each pattern (a history that could not go on among them), and how often
# each action was drawn.
echo "histories that reached:"
cat "$logs"/*.log | sed -n 's/^reached: //p' | sort | uniq -c | sort -rn
echo "actions drawn:"
cat "$logs"/*.log | sed -n 's/^drawn: //p' | sort | uniq -c | sort -rn
echo "checks after the histories' steps:"
cat "$logs"/*.log | sed -n 's/^checked \([0-9]*\) times: \(.*\)/\2\t\1/p' |
  awk -F'\t' '{ n[$1] += $2 } END { for (c in n) printf "%7d %s\n", n[c], c }'
echo "boxes the steps raised (by their first words) and how they were answered:"
cat "$logs"/*.log | sed -n 's/^box: //p' | sort | uniq -c | sort -k2
echo "handlers the histories' clicks and typing ran (a command panel's as its command):"
cat "$logs"/*.log | sed -n 's/^ran: //p' | sort | uniq -c | sort -rn
# What no drawn click or typing reached; what no history can draw at all is listed with its reason in
# kUndrawn of tests/acceptance/generated_histories_test.cpp.
echo "handlers and dispatch rows the forms bind that no history reached:"
comm -23 <(cat "$logs"/*.log | sed -n 's/^bound: //p' | sort -u) <(cat "$logs"/*.log | sed -n 's/^ran: //p' | sort -u) |
  sed 's/^/  /'
rm -rf "$logs"
exit $failed
