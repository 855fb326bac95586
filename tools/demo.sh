#!/usr/bin/env bash
# demo.sh BUILD_DIR: runs Kova Demo. With a display, in a real window until it is closed.
# Without one, on a private X server: takes screenshots and names the files it wrote.
. "$(dirname "$0")/wine-env.sh"
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/demo/KovaDemo.exe"
out="$top/out"
mkdir -p "$out"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  kova_prefix x
  exec "$WINE" "$exe"
fi

kova_prefix x
kova_display
trap kova_stop EXIT
"$WINE" "$exe" >/dev/null 2>&1 </dev/null &
for _ in $(seq 100); do
  xdotool search --name "^Kova Demo$" >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2
import -window root "$out/demo.png"
"$WINESERVER" -k 2>/dev/null
echo "kova: no display here; the demo ran on a private X server. Screenshot: $out/demo.png"
