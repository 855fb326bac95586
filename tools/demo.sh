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
# The pictures show the default layout: a layout the demo saved earlier waits aside meanwhile.
ini="$build/demo/KovaDemo.ini"
[ -f "$ini" ] && mv "$ini" "$ini.kept"
trap 'kova_stop; [ -f "$ini.kept" ] && mv "$ini.kept" "$ini"' EXIT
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
# A short session as a user would have it: each theme picked in the Theme panel's list, then the
# visual styles switched off by its "Enable" box, with the Edit menu open each time. The points
# are the demo's own layout, relative to its window.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 1; }
edit_menu_shot() {
  click 57 35
  import -window root "$out/$1"
  shots="$shots $out/$1"
  xdotool key Escape Escape
  sleep 0.5
}
if [ -n "$wid" ]; then
  y=249
  for theme in Default Stripes OfficeXP; do
    click 25 "$y"
    edit_menu_shot "demo-$theme-menu.png"
    y=$((y + 13))
  done
  click 21 144
  edit_menu_shot "demo-OfficeXP-classic-menu.png"
fi
"$WINESERVER" -k 2>/dev/null
echo "kova: no display here; the demo ran on a private X server. Screenshots: $shots"

# Theme sheets: every drawing operation of every registered theme, visual styles on and off.
"$top/tools/themesheet.sh" "$build" "$out"
