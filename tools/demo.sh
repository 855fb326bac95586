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
wid=$(xdotool search --name "^Kova Demo$" | head -n 1)
xdotool mousemove 0 0
sleep 0.5
import -window root "$out/demo.png"
shots="$out/demo.png"
# A short session as a user would have it: pick OfficeXP in the theme list, open the Edit menu.
if [ -n "$wid" ]; then
  xdotool mousemove --window "$wid" 40 254 click 1
  sleep 1
  xdotool mousemove --window "$wid" 50 25 click 1
  sleep 1
  import -window root "$out/demo-officexp-menu.png"
  shots="$shots $out/demo-officexp-menu.png"
fi
"$WINESERVER" -k 2>/dev/null
echo "kova: no display here; the demo ran on a private X server. Screenshots: $shots"

# Theme sheets: every drawing operation of every registered theme, visual styles on and off.
"$top/tools/themesheet.sh" "$build" "$out"
