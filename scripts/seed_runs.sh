# Sourced by the generated-check scripts: runs one test of the acceptance suite for $count seeds
# from $first in $jobs processes side by side.
#
#   run_seeds STATION_HISTORY_SEEDS GeneratedHistories.SeedsAskedFor show_failure
# gives each process its seeds as FIRST:COUNT in the variable named first; leaves the logs in $logs,
# calls the function named last with each failing log, and sets $failed to 1 when any run failed.
# The test prints "seed N: ..." as it begins seed N. A process that crashes, or makes no progress for
# $seed_limit seconds (a hang, then killed), stops at the seed it was on: its log gets the line
# "crashed: seed N (exit status S)", which counts as a failure, and a new process goes on from the
# seed after it.
seed_limit=${STATION_SEED_LIMIT:-900}
run_seed_range() {
  local variable=$1 filter=$2 from=$3 end=$(($3 + $4)) log=$5 part pid status seen since last
  : >"$log"
  while (( from < end )); do
    part=$(mktemp)
    env "$variable=$from:$((end - from))" QT_QPA_PLATFORM=offscreen "$binary" --gtest_filter="$filter" >"$part" 2>&1 &
    pid=$! seen=-1 since=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
      sleep 2
      local now; now=$(grep -c "^seed [0-9]*: " "$part")
      if [ "$now" != "$seen" ]; then seen=$now since=$SECONDS
      elif (( SECONDS - since > seed_limit )); then kill -KILL "$pid" 2>/dev/null; fi
    done
    wait "$pid"; status=$?
    cat "$part" >>"$log"
    rm -f "$part"
    grep -q "^\[  PASSED  \]\|^\[  FAILED  \]" "$log" && [ $status -lt 128 ] && break
    last=$(sed -n 's/^seed \([0-9]*\): .*/\1/p' "$log" | tail -1)
    (( ${last:-0} >= from )) || last=$from
    echo "crashed: seed $last (exit status $status)" >>"$log"
    from=$((last + 1))
  done
}
run_seeds() {
  local variable=$1 filter=$2 show=$3 share j from n
  binary="$root/build-tests/tests/acceptance/acceptance_test"
  logs=$(mktemp -d)
  share=$(( (count + jobs - 1) / jobs ))
  for ((j = 0; j < jobs; ++j)); do
    from=$((first + j * share)) n=$share
    (( from + n > first + count )) && n=$((first + count - from))
    (( n > 0 )) || continue
    run_seed_range "$variable" "$filter" "$from" "$n" "$logs/$j.log" &
  done
  wait
  failed=0
  for log in "$logs"/*.log; do
    # gtest prints a PASSED line with a count of 0 after failures: a failure is its FAILED line
    if grep -q "^\[  FAILED  \]\|^crashed: " "$log" || ! grep -q "^\[  PASSED  \]" "$log"; then
      failed=1
      "$show" "$log"
      grep -h "^crashed: " "$log"
    fi
  done
}

# Whether seed $3 alone, its history cut to its first $5 steps (the variable named $4), crashes or
# hangs the test $2; its output is left in the file $6, ending with the exit status.
prefix_crashes() {
  local variable=$1 filter=$2 seed=$3 steps_variable=$4 steps=$5 out=$6 status
  # in a subshell of its own, whose report of the signal goes nowhere: the output's last line says it
  status=$( (timeout -s KILL "$seed_limit" env "$variable=$seed:1" "$steps_variable=$steps" \
    QT_QPA_PLATFORM=offscreen "$binary" --gtest_filter="$filter" >"$out" 2>&1; echo $?) 2>/dev/null)
  echo "exit status $status" >>"$out"
  (( status >= 124 ))
}
# shrink_crash STATION_HISTORY_SEEDS GeneratedHistories.SeedsAskedFor SEED STATION_HISTORY_STEPS STEPS
# replays a crashed seed alone with its history cut to its first n steps (the variable named fourth),
# n bisected between none and all STEPS in child processes, and prints the shortest prefix that still
# crashes or hangs, with its steps as the test describes them.
shrink_crash() {
  local variable=$1 filter=$2 seed=$3 steps_variable=$4 low=-1 high=$5 middle out shortest
  out=$(mktemp) shortest=$(mktemp)
  if ! prefix_crashes "$variable" "$filter" "$seed" "$steps_variable" "$high" "$shortest"; then
    echo "seed $seed: its history of $high steps replayed alone does not crash (the crash came from a" \
      "history tried while shrinking a difference, or from the seeds run before it)"
    rm -f "$out" "$shortest"
    return
  fi
  while (( high - low > 1 )); do
    middle=$(( (low + high) / 2 ))
    if prefix_crashes "$variable" "$filter" "$seed" "$steps_variable" "$middle" "$out"; then
      high=$middle
      cp "$out" "$shortest"
    else
      low=$middle
    fi
  done
  echo "seed $seed: the shortest history that still crashes or hangs is its first $high steps" \
    "($steps_variable=$high STATION_HISTORY_SEED=$seed replays it):"
  sed -n "/^seed $seed: /,/^[^ ]/{/^seed $seed: \|^  /p}" "$shortest"
  tail -1 "$shortest"
  rm -f "$out" "$shortest"
}
