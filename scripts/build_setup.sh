# Sourced by the scripts that build ($root is the clone): the compiler cache kept in the clone and
# the configure of a build folder, so that scripts/test.sh and the scripts that run the acceptance
# suite's generated checks give build-tests/ the same options and each builds on the other's compiles.

# Every compile goes through a compiler cache kept in the clone. The pure stage compiles its files
# exactly as the normal stage did (same compiler, options and definitions, and the same relative
# paths from a build folder beside it), so it finds them there, all but the few test files given
# paths into their own build folder, and mostly links and tests. Depend mode hashes the command line
# and the headers the compiler listed, without running the preprocessor again on a miss.
export CCACHE_DIR="$root/build/ccache" CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1

# Every build keeps line tables and function names (-g1), enough for a backtrace or a sanitizer's
# report: the full debug information of every type would cost about a third of each compile.
debug_lines=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
normal_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "${debug_lines[@]}" -DSTATION_SANITIZE=OFF -DSTATION_FUZZERS=OFF)
# build-tests/ holds the normal build with the tests and the benchmarks.
tests_options=("${normal_options[@]}" -DSTATION_BENCH=ON)

# configure_build <folder> <configure option>...: a build folder with the tests, compiling through
# the cache.
configure_build() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DSTATION_TESTS=ON -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

# build_tests <target>...: installs what is missing, configures build-tests/ as scripts/test.sh
# does and builds the targets there, with one job per core (on a fresh clone a first build).
build_tests() {
  "$root/scripts/deps.sh" && configure_build "$root/build-tests" "${tests_options[@]}" &&
    cmake --build "$root/build-tests" -j "$(nproc)" --target "$@" >&2
}
