#!/usr/bin/env bash
# scripts/typing_check.sh in a fresh clone, with stubs for the package check, cmake and the suite:
# the script configures build-tests/ before it builds there, so it runs where no build-tests/ is.
set -euo pipefail
source_root=$1
clone=$(mktemp -d)
trap 'rm -rf "$clone"' EXIT
mkdir -p "$clone/scripts" "$clone/bin"
cp "$source_root/scripts/typing_check.sh" "$clone/scripts/"
printf '#!/usr/bin/env bash\n' >"$clone/scripts/deps.sh"
# cmake as it acts here: a configure makes the build folder, a build needs one and makes the suite.
cat >"$clone/bin/cmake" <<'STUB'
#!/usr/bin/env bash
set -eu
if [ "$1" = -S ]; then
    mkdir -p "$4"
    exit 0
fi
[ -d "$2" ] || { echo "CMake Error: $2 is not a directory" >&2; exit 1; }
mkdir -p "$2/tests/acceptance"
printf '#!/usr/bin/env bash\necho "typings: 12 in 1 sequences from seed 1"\n' >"$2/tests/acceptance/acceptance_test"
chmod +x "$2/tests/acceptance/acceptance_test"
STUB
chmod +x "$clone/scripts/typing_check.sh" "$clone/scripts/deps.sh" "$clone/bin/cmake"
PATH="$clone/bin:$PATH" "$clone/scripts/typing_check.sh" 1 1 1
