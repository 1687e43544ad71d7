#!/usr/bin/env bash
# Compiles the folders without GUI dependencies for another processor (aarch64, with Debian's cross
# compiler), so that no file leans on one processor's headers or instructions. The cross compiler
# brings only the C and C++ libraries and reads the host's /usr/include beside them, where the
# headers that are the same on every processor serve (SQLCipher's); a file that reaches a library
# header kept per processor or not there at all (OpenSSL's configuration, Qt, ...) is counted as
# left out, not as failed; every other file must compile. The platform folders are compiled to
# objects, the others checked without code generation, which is where most of the time would go.
# Files named *_x86.cpp are built for x86 processors only and are not tried.
# Usage: cross_compile.sh [jobs]. Fails when a file failed or none compiled.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
cxx=${STATION_CROSS_CXX:-aarch64-linux-gnu-g++}
folders=(platform/runtime platform/tables platform/d2xx evaluation qrpayload barcode graphics tariffchange
         device device/decoders storage)
# The headers of the libraries the cross compiler lacks, as its "No such file" error names them.
libraries='(openssl|sqlcipher)/|Q[A-Za-z]+|gif_lib\.h|jpeglib\.h|hpdf\.h|qrencode\.h|ucl/|ZXing/'

command -v "$cxx" >/dev/null || { echo "cross compile: $cxx is missing"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One file: "ok", "library" (a library header is missing) or "failed" in $out/<n>.result, the
# compiler's messages in $out/<n>.log.
compile_one() {
  local file=$1 log=$out/$(echo "$1" | tr / _).log
  echo "$file" >"$log.file"
  local mode=(-fsyntax-only)
  [[ $file == platform/* ]] && mode=(-c -o /dev/null)
  # The table engine is built with SQLITE_HAS_CODEC, which declares SQLCipher's key calls.
  if "$cxx" -std=c++20 -O0 -DSQLITE_HAS_CODEC -I"$root" "${mode[@]}" "$root/$file" >"$log" 2>&1; then
    echo ok >"$log.result"
  elif grep -qE "fatal error: ($libraries)[^:]*: No such file" "$log"; then
    echo library >"$log.result"
  else
    echo failed >"$log.result"
  fi
}
export -f compile_one
export cxx root out libraries

(cd "$root" && for folder in "${folders[@]}"; do
  find "$folder" -maxdepth 1 -name '*.cpp' ! -name '*_x86.cpp'
done) | sort | xargs -P "$jobs" -I{} bash -c 'compile_one {}'

count() { grep -lx "$1" "$out"/*.result 2>/dev/null | wc -l; }
compiled=$(count ok)
left_out=$(count library)
failed=$(count failed)
for result in $(grep -lx library "$out"/*.result 2>/dev/null); do echo "left out: $(cat "${result%.result}.file")"; done
for result in $(grep -lx failed "$out"/*.result 2>/dev/null); do cat "${result%.result}"; done
echo "cross compile ($cxx): $compiled compiled, $left_out left out (need a library), $failed failed"
[ "$failed" -eq 0 ] && [ "$compiled" -gt 0 ]
