#!/usr/bin/env bash
# wine-run.sh TIER PROGRAM [ARGS...]: runs a Windows program in the tier's private prefix.
# The output goes through a file, not a pipe: Wine's services inherit the first client's
# descriptors, and a pipe held by them would keep ctest waiting.
. "$(dirname "$0")/wine-env.sh"
tier=$1; shift
kova_prefix "$tier"
if [ "$tier" = x ]; then kova_display; else unset DISPLAY; fi
out=$(mktemp)
"$WINE" "$@" >"$out" 2>&1 </dev/null
rc=$?
tr -d '\r' <"$out"
rm -f "$out"
exit $rc
