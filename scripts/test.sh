#!/usr/bin/env bash
# Builds everything and runs the whole test suite in two stages: the normal build with all tests,
# then everything again under AddressSanitizer and UndefinedBehaviorSanitizer (clang) with all tests
# and a short run of every fuzzer. The normal stage derives table keys on the CPU's SHA-256
# instructions where it has them, the sanitizer stage the portable way, so both ways are tested.
# Between them the folders without GUI dependencies are built alone with their tests, so that none of
# them can lean on Qt or on a window part, and compiled for aarch64. Every step runs
# whatever the others give; the script fails when any failed or a stage ran no test. The stages build
# in folders of their own, so an earlier configure of build/ (by scripts/run.sh) does not change what
# is tested.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/deps.sh" || exit 1

# Configures, builds and tests one stage; its arguments are the configure options.
stage() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DSTATION_TESTS=ON "$@" >/dev/null &&
    cmake --build "$dir" -j "$jobs" &&
    (cd "$dir" && ctest -j "$jobs" --output-on-failure --no-tests=error)
}

# The normal stage keeps a picture of every screen at both desktop sizes in build/screens, and
# every PDF the acceptance suite prints in build/prints.
rm -rf "$root/build/screens" "$root/build/prints"
STATION_SCREENS="$root/build/screens" STATION_PRINTS="$root/build/prints" stage "$root/build-tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTATION_SANITIZE=OFF -DSTATION_FUZZERS=OFF -DSTATION_BENCH=ON
normal=$?

# The pure folders alone, unoptimised (the cheapest to compile): a pure folder that reaches for Qt or
# for another folder's window part no longer configures or links here. Their tests ran in the normal
# stage, linked as here, so only the libraries are built again.
cmake -S "$root" -B "$root/build-pure" -G Ninja -DCMAKE_BUILD_TYPE= -DSTATION_PURE_ONLY=ON -DSTATION_TESTS=OFF \
  -DSTATION_SANITIZE=OFF -DSTATION_FUZZERS=OFF -DSTATION_BENCH=OFF >/dev/null &&
  cmake --build "$root/build-pure" -j "$jobs"
pure=$?

"$root/scripts/cross_compile.sh" "$jobs"
cross=$?

# The work off the window's thread (the background tasks, the key derivation pool, the opening of
# the tables ahead, the job list's search index) under ThreadSanitizer (clang), with the tests of the
# runtime, the table engine and the job store; a race it sees fails its test.
threaded_tests=(runtime_test tables_test storage_test)
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSTATION_THREAD_SANITIZE=ON -DSTATION_TESTS=ON -DSTATION_FUZZERS=OFF \
  -DSTATION_BENCH=OFF >/dev/null &&
  cmake --build "$root/build-tsan" -j "$jobs" --target "${threaded_tests[@]}" &&
  (cd "$root/build-tsan" &&
    ctest -j "$jobs" --output-on-failure --no-tests=error -R "^($(IFS='|'; echo "${threaded_tests[*]}"))\$")
threaded=$?

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
  stage "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSTATION_SANITIZE=ON -DSTATION_FUZZERS=ON -DSTATION_BENCH=OFF -DSTATION_SHA_LANES=OFF
sanitized=$?

verdict() { [ "$1" -eq 0 ] && echo passed || echo "FAILED (exit $1)"; }
echo "normal stage: $(verdict $normal)"
echo "pure folders alone: $(verdict $pure)"
echo "aarch64 compile: $(verdict $cross)"
echo "threads under ThreadSanitizer: $(verdict $threaded)"
echo "sanitizer stage: $(verdict $sanitized)"
[ $normal -eq 0 ] && [ $pure -eq 0 ] && [ $cross -eq 0 ] && [ $threaded -eq 0 ] && [ $sanitized -eq 0 ]
