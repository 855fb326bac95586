#!/usr/bin/env bash
# Runs every test program of both targets under Wine and ends with ctest's summary.
. "$(dirname "$0")/wine-env.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
kova_warm null
kova_warm x
trap kova_stop EXIT
rc=0
for arch in "$@"; do
  echo "== tests: $arch"
  (cd "$top/build/$arch" && ctest --output-on-failure -j "$jobs" --timeout 600) || rc=1
done
exit $rc
