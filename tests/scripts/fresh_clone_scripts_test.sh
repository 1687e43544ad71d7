#!/usr/bin/env bash
# The scripts that run the acceptance suite's generated checks, each in a fresh clone with stubs for
# the package check, cmake, ctest, the compiler cache and the suite: each configures build-tests/
# before it builds there, so it runs where no build-tests/ is, and configures it exactly as
# scripts/test.sh does, so that neither recompiles what the other compiled.
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A clone holding the scripts, with stubs; cmake logs each configure as "<folder> <options>" in
# $clone/configures.
fresh_clone() {
    local clone=$1
    mkdir -p "$clone/scripts" "$clone/bin"
    cp "$source_root"/scripts/*.sh "$clone/scripts/"
    for stub in deps.sh cross_compile.sh cross_tests.sh; do
        printf '#!/usr/bin/env bash\n' >"$clone/scripts/$stub"
    done
    printf '#!/usr/bin/env bash\n' >"$clone/bin/ctest"
    printf '#!/usr/bin/env bash\n' >"$clone/bin/ccache"
    # A configure makes the build folder, a build needs one and makes a suite whose output satisfies
    # every script.
    cat >"$clone/bin/cmake" <<'STUB'
#!/usr/bin/env bash
set -eu
clone=$(cd "$(dirname "$0")/.." && pwd)
if [ "$1" = -S ]; then
    mkdir -p "$4"
    folder=$4
    shift 4
    echo "$(basename "$folder") $*" >>"$clone/configures"
    exit 0
fi
[ -d "$2" ] || { echo "CMake Error: $2 is not a directory" >&2; exit 1; }
mkdir -p "$2/tests/acceptance"
cat >"$2/tests/acceptance/acceptance_test" <<'SUITE'
#!/usr/bin/env bash
echo "typings: 12 in 1 sequences from seed 1"
echo "seed 1: seed 1, clean"
echo "[  PASSED  ] 1 test."
SUITE
chmod +x "$2/tests/acceptance/acceptance_test"
STUB
    chmod +x "$clone"/scripts/*.sh "$clone"/bin/*
}

fresh_clone "$work/test"
PATH="$work/test/bin:$PATH" "$work/test/scripts/test.sh" >/dev/null
expected=$(grep '^build-tests ' "$work/test/configures")

status=0
for run in "typing_check.sh 1 1 1" "generated_histories.sh -n 1 -j 1" "generated_lengths.sh -n 1 -j 1"; do
    clone="$work/${run%%.sh*}"
    fresh_clone "$clone"
    read -r script arguments <<<"$run"
    # shellcheck disable=SC2086
    if ! PATH="$clone/bin:$PATH" "$clone/scripts/$script" $arguments >"$clone/output" 2>&1; then
        echo "$script failed in a fresh clone:" && cat "$clone/output"
        status=1
    elif [ "$(grep '^build-tests ' "$clone/configures")" != "$expected" ]; then
        echo "$script configures build-tests/ otherwise than scripts/test.sh:"
        echo "  $(grep '^build-tests ' "$clone/configures")"
        echo "  $expected"
        status=1
    fi
done
exit $status
