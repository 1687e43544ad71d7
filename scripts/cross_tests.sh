#!/usr/bin/env bash
# Builds the tests of the folders without GUI dependencies for aarch64 and runs them under qemu-user,
# so that their results do not hang on one processor's byte order, alignment or char signedness.
# The cross compiler brings only the C and C++ libraries, so only the test programs that link
# nothing but the project's own static libraries and GoogleTest can be built: those of the text and
# number runtime, the fare evaluation, the meter decoders, the tariff change, the QR encoder and the
# bitmaps and palettes. The table engine and the job store (SQLCipher, OpenSSL), the QR payload
# (OpenSSL, UCL), the oracles of the QR and GIF coders (their reference libraries) and the device
# link (it loads the device libraries at run time, which a static program cannot) stay on x86.
# The test programs, their sources, definitions and libraries are read from a native build folder
# configured with the tests (build.ninja), so this follows the project's own lists. GoogleTest is
# built from its sources in /usr/src/googletest. Everything is compiled at -O1 (the evaluation's ten
# thousand compared cases run under qemu in less than half the time they take unoptimised, for a
# little more compile time) and linked statically, so qemu needs no aarch64 libraries.
# Usage: cross_tests.sh <native build folder> [jobs]. Fails when a build or a test failed or none ran.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(cd "${1:?usage: cross_tests.sh <native build folder> [jobs]}" 2>/dev/null && pwd) ||
  { echo "aarch64 tests: there is no folder $1"; exit 1; }
jobs=${2:-$(nproc)}
cxx=${STATION_CROSS_CXX:-aarch64-linux-gnu-g++}
ar=${cxx%g++}ar
gtest=/usr/src/googletest
out=$root/build-aarch64

for tool in "$cxx" "$ar" qemu-aarch64 ninja; do
  command -v "$tool" >/dev/null || { echo "aarch64 tests: $tool is missing"; exit 1; }
done
[ -f "$gtest/googletest/src/gtest-all.cc" ] || { echo "aarch64 tests: $gtest has no GoogleTest sources"; exit 1; }
[ -f "$native/build.ninja" ] || { echo "aarch64 tests: $native has no build.ninja"; exit 1; }
mkdir -p "$out"

# The build file: the native build's statements for the test programs that qualify, with the cross
# compiler, GoogleTest in place of the host's, and the programs' names on the last line.
awk -v cxx="$cxx" -v ar="$ar" -v gtest="$gtest" -v native="$native" '
  # "build <out>: <rule> <inputs> | <implicit> || <order-only>" and its indented variables.
  /^build / {
    colon = index($0, ": ")
    cur = substr($0, 7, colon - 7)
    n = split(substr($0, colon + 2), w, " ")
    rule[cur] = w[1]
    inputs[cur] = ""
    for (i = 2; i <= n && w[i] != "|" && w[i] != "||"; i++) inputs[cur] = inputs[cur] " " w[i]
    next
  }
  /^  [A-Z_]+ = / && cur != "" { value[cur, $1] = substr($0, index($0, " = ") + 3); next }
  /^$/ { cur = "" }

  # A unit of test files the build writes into its own folder includes them by their paths in the
  # source tree, so it compiles here too.
  function unity(source) { return source ~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/ }
  function gtest_library(path) { return path ~ /^\/.*\/lib(gtest|gmock)(_main)?\.a$/ }
  function static_library(path) { return path in rule && rule[path] ~ /^CXX_STATIC_LIBRARY_LINKER__/ }
  # Objects of our sources (not generated ones) only.
  function objects_fit(target,   n, o, i) {
    n = split(inputs[target], o, " ")
    for (i = 1; i <= n; i++)
      if (rule[o[i]] !~ /^CXX_COMPILER__/ || (index(inputs[o[i]], " " native "/") == 1 && !unity(inputs[o[i]])))
        return 0
    return 1
  }
  function fits(exe,   n, l, i) {
    if (rule[exe] !~ /^CXX_EXECUTABLE_LINKER__/ || exe !~ /^tests\// || !objects_fit(exe)) return 0
    n = split(value[exe, "LINK_LIBRARIES"], l, " ")
    for (i = 1; i <= n; i++)
      if (!gtest_library(l[i]) && !(static_library(l[i]) && objects_fit(l[i]))) return 0
    return 1
  }
  # The compile options that carry meaning: definitions, include folders, the language standard.
  function options(object,   n, f, i, kept) {
    kept = value[object, "DEFINES"] " " value[object, "INCLUDES"]
    n = split(value[object, "FLAGS"], f, " ")
    for (i = 1; i <= n; i++) if (f[i] ~ /^-(D|std=|I|isystem)/) kept = kept " " f[i]
    return kept
  }
  function compile(target,   n, o, i) {
    n = split(inputs[target], o, " ")
    for (i = 1; i <= n; i++)
      if (!(o[i] in done)) {
        done[o[i]] = 1
        printf "build %s: cxx%s\n  options = %s\n", o[i], inputs[o[i]], options(o[i])
      }
  }
  function library(path) {
    if (gtest_library(path)) { sub(/.*\//, "", path); return "gtest/" path }
    if (!(path in done)) {
      done[path] = 1
      compile(path)
      printf "build %s: archive%s\n", path, inputs[path]
    }
    return path
  }
  END {
    print "rule cxx\n  command = " cxx " -O1 -g0 $options -MD -MF $out.d -c $in -o $out\n  depfile = $out.d\n  deps = gcc"
    print "rule archive\n  command = rm -f $out && " ar " qcs $out $in"
    print "rule link\n  command = " cxx " -static -pthread -o $out $in"
    g = "-I" gtest "/googletest/include -I" gtest "/googletest -I" gtest "/googlemock/include -I" gtest "/googlemock"
    split("googletest/src/gtest-all googletest/src/gtest_main googlemock/src/gmock-all googlemock/src/gmock_main", s, " ")
    split("gtest gtest_main gmock gmock_main", a, " ")
    for (i = 1; i <= 4; i++)
      printf "build gtest/%s.o: cxx %s/%s.cc\n  options = %s\nbuild gtest/lib%s.a: archive gtest/%s.o\n",
             a[i], gtest, s[i], g, a[i], a[i]
    programs = ""
    for (exe in rule) {
      if (!fits(exe)) continue
      compile(exe)
      n = split(value[exe, "LINK_LIBRARIES"], l, " ")
      libraries = ""
      for (i = 1; i <= n; i++) libraries = libraries " " library(l[i])
      printf "build %s: link%s%s\n", exe, inputs[exe], libraries
      programs = programs " " exe
    }
    print "default" programs
  }' "$native/build.ninja" >"$out/build.ninja"
programs=$(sed -n 's/^default //p' "$out/build.ninja")
[ -n "$programs" ] || { echo "aarch64 tests: no test program links only the project's libraries"; exit 1; }

ninja -C "$out" -j "$jobs" >"$out/build.log" 2>&1 || { cat "$out/build.log"; echo "aarch64 tests: the build failed"; exit 1; }

# Each program in a temporary folder of its own, under the locale ctest gives it.
failed=0
for program in $programs; do
  work=$(mktemp -d)
  if (cd "$work" && TEST_TMPDIR=$work LC_ALL=C.UTF-8 qemu-aarch64 "$out/$program" --gtest_brief=1 >"$work.log" 2>&1); then
    echo "aarch64 tests: $program passed"
  else
    cat "$work.log"
    echo "aarch64 tests: $program FAILED"
    failed=1
  fi
  rm -rf "$work" "$work.log"
done
exit $failed
