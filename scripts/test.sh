#!/usr/bin/env bash
# Builds everything and runs the whole test suite in two stages: the normal build with all tests,
# then everything again under AddressSanitizer and UndefinedBehaviorSanitizer (clang) with all tests
# and a short run of every fuzzer. The normal stage derives table keys on the CPU's SHA-256
# instructions where it has them, the sanitizer stage the portable way, so both ways are tested.
# Between them the folders without GUI dependencies are built alone with their tests, so that none of
# them can lean on Qt or on a window part, and compiled for aarch64, where those of their tests that
# need no outside library run under qemu; the tests of the work off the window's thread run again
# under ThreadSanitizer. Every step runs whatever the others give; the script fails
# when any failed or a stage ran no test. The stages build in folders of their own, so an earlier
# configure of build/ (by scripts/run.sh) does not change what is tested.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# ctest runs one entry more than there are cores: an entry waiting for the disk, the test spooler's
# answer or its own time-out leaves its core to the extra one.
test_jobs=$((jobs + 1))
"$root/scripts/deps.sh" || exit 1
deps_ended=$SECONDS

. "$root/scripts/build_setup.sh"

# Configures, builds and tests one stage; its arguments are the configure options.
stage() {
  local dir=$1
  shift
  configure_build "$dir" "$@" &&
    cmake --build "$dir" -j "$jobs" &&
    (cd "$dir" && ctest -j "$test_jobs" --output-on-failure --no-tests=error)
}

# The normal stage keeps a picture of every screen at both desktop sizes in build/screens, and
# every PDF the acceptance suite prints in build/prints.
rm -rf "$root/build/screens" "$root/build/prints"
STATION_SCREENS="$root/build/screens" STATION_PRINTS="$root/build/prints" stage "$root/build-tests" \
  "${tests_options[@]}"
normal=$?
normal_ended=$SECONDS

# The pure folders alone with their tests: a pure folder that reaches for Qt or for another folder's
# window part no longer configures or links here. Their compiles come from the cache.
ccache --zero-stats >/dev/null
stage "$root/build-pure" "${normal_options[@]}" -DSTATION_PURE_ONLY=ON -DSTATION_BENCH=OFF
pure=$?
pure_ended=$SECONDS
ccache --show-stats | grep -E '^ *(Hits|Misses):' | sed 's/^ */pure stage compiles, cache /'

"$root/scripts/cross_compile.sh" "$jobs"
cross=$?
cross_ended=$SECONDS

# The pure folders' tests that need no library beyond the C++ one, built for aarch64 and run under qemu.
"$root/scripts/cross_tests.sh" "$root/build-pure" "$jobs"
emulated=$?
emulated_ended=$SECONDS

# The work off the window's thread (the background tasks, the key derivation pool, the opening of
# the tables ahead, the job list's search index) under ThreadSanitizer (clang), with the tests of the
# runtime, the table engine and the job store; a race it sees fails its test.
threaded_tests=(runtime_test tables_test storage_test)
configure_build "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${debug_lines[@]}" -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSTATION_THREAD_SANITIZE=ON -DSTATION_FUZZERS=OFF -DSTATION_BENCH=OFF &&
  cmake --build "$root/build-tsan" -j "$jobs" --target "${threaded_tests[@]}" &&
  (cd "$root/build-tsan" &&
    ctest -j "$test_jobs" --output-on-failure --no-tests=error -R "^($(IFS='|'; echo "${threaded_tests[*]}"))(/[0-9]+)?\$")
threaded=$?
threaded_ended=$SECONDS

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
  stage "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSTATION_SANITIZE=ON -DSTATION_FUZZERS=ON -DSTATION_BENCH=OFF -DSTATION_SHA_LANES=OFF
sanitized=$?
sanitized_ended=$SECONDS

# Each stage's verdict with the time it took (its end less the end of the stage before).
verdict() {
  local took=$(($3 - $2))
  [ "$1" -eq 0 ] && printf 'passed' || printf 'FAILED (exit %s)' "$1"
  printf ' in %d min %02d s\n' $((took / 60)) $((took % 60))
}
echo "normal stage: $(verdict $normal $deps_ended $normal_ended)"
echo "pure folders alone: $(verdict $pure $normal_ended $pure_ended)"
echo "aarch64 compile: $(verdict $cross $pure_ended $cross_ended)"
echo "aarch64 tests under qemu: $(verdict $emulated $cross_ended $emulated_ended)"
echo "threads under ThreadSanitizer: $(verdict $threaded $emulated_ended $threaded_ended)"
echo "sanitizer stage: $(verdict $sanitized $threaded_ended $sanitized_ended)"
printf 'whole run, with %s jobs: %d min %02d s\n' "$jobs" $((SECONDS / 60)) $((SECONDS % 60))
[ $normal -eq 0 ] && [ $pure -eq 0 ] && [ $cross -eq 0 ] && [ $emulated -eq 0 ] && [ $threaded -eq 0 ] &&
  [ $sanitized -eq 0 ]
