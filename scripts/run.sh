#!/usr/bin/env bash
# Builds the station program with one job per core and starts it in the current directory, where its
# tables and text files live (created on first use).
#   scripts/run.sh --simulator   against the device simulator (the demo: no hardware needed)
#   scripts/run.sh --station     against the station's FTDI devices
# Without either, the build keeps the device library chosen last (the station's on a first build);
# STATION_DEVICE_LIBRARY=simulator|station in the environment chooses the same way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
library=${STATION_DEVICE_LIBRARY:-}
case "${1:-}" in
    --simulator) library=simulator; shift ;;
    --station) library=station; shift ;;
    -*) echo "run.sh: nieznana opcja $1 (--simulator albo --station)" >&2; exit 2 ;;
esac
case "$library" in
    ''|simulator|station) ;;
    *) echo "run.sh: STATION_DEVICE_LIBRARY=$library: simulator albo station" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DSTATION_TESTS=OFF -DSTATION_BENCH=OFF \
    ${library:+-DSTATION_DEVICE_LIBRARY=$library} >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target kestrium
exec "$root/build/app/kestrium" "$@"
