#!/usr/bin/env bash
# Runs the generated typing check of the acceptance suite for as many seeds as asked, under the
# decimal point (C.UTF-8) and the decimal comma (pl_PL.UTF-8), a few runs side by side.
#   scripts/typing_check.sh [sequences, default 100] [first seed, default 1] [runs side by side, default 2]
# Each sequence types twelve values; a failing seed is printed with its shortest typing, and two
# tables give per field and per kind of field what was drawn, taken, refused, read back from the
# reload and the paper; a list gives the documents and code lines each text field goes to, and
# another the values the reload showed otherwise.
# Configures build-tests/ as scripts/test.sh does (installing what is missing first) and builds the
# acceptance suite there, through the same compiler cache: on a fresh clone this is a first build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-100}
first=${2:-1}
jobs=${3:-2}
build="$root/build-tests"
. "$root/scripts/build_setup.sh"
build_tests acceptance_test
logs=$(mktemp -d)
per=$(((count + jobs - 1) / jobs))
status=0
for locale in C.UTF-8 pl_PL.UTF-8; do
    separator=.
    [ "$locale" = pl_PL.UTF-8 ] && separator=,
    pids=()
    for ((j = 0; j < jobs; j++)); do
        start=$((first + j * per))
        n=$((count - j * per < per ? count - j * per : per))
        ((n > 0)) || continue
        (cd "$logs" && QT_QPA_PLATFORM=offscreen LC_ALL=$locale STATION_DECIMAL_SEPARATOR=$separator \
            STATION_TYPING_SEEDS="$start $n" "$build/tests/acceptance/acceptance_test" \
            --gtest_filter='TypingCheck.*' >"$logs/$locale.$j.log" 2>&1) &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    grep -h "^typings:" "$logs/$locale".*.log | sed "s/^/$locale: /"
done
# Per field and per kind of field, over both locales: the values drawn, taken, refused and cut from a
# paste; of the fields' last values, how many the reload shows again, and of those of four
# characters or more how many a printed page holds as shown.
table() {
    awk -F'\t' -v by="$1" '
        $1 == "field" { k = (by == "field" ? $2 "\t" $3 : $3); keys[k] = 1; for (i = 4; i <= 11; ++i) sum[k, i] += $i }
        END {
            printf "%-40s %7s %7s %7s %5s %7s %9s %9s\n", (by == "field" ? "field\tkind" : "kind of field"), "drawn",
                "taken", "refused", "cut", "last", "reloaded", "printed"
            for (k in keys)
                printf "%-40s %7d %7d %7d %5d %7d %9d %5d/%-5d\n", k, sum[k, 4], sum[k, 5], sum[k, 6], sum[k, 7],
                    sum[k, 8], sum[k, 9], sum[k, 11], sum[k, 10]
        }' "$logs"/*.log | (IFS= read -r header && echo "$header" && sort -V)
}
table field
echo
table kind
# Where the program put each text field, per kind of job: the documents that print it and the lines
# of their codes that carry it, as the check found them and held every typed value against them.
echo
{ grep -h "^places" "$logs"/*.log || true; } | cut -f2- | sort -uV | awk -F'\t' '{ printf "%-10s %-22s %s\n", $1, $2, $3 }'
# The last values the reload showed otherwise, each with the text shown before the save and after the load.
echo
{ grep -h "^reloaded" "$logs"/*.log || true; } | cut -f2- | sort -V | uniq -c
if ((status != 0)); then
    grep -h -A40 "seed [0-9]* (STATION_TYPING_SEEDS" "$logs"/*.log || true
    echo "typing check failed; logs in $logs" >&2
    exit 1
fi
rm -rf "$logs"
