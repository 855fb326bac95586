#!/usr/bin/env bash
# demo.sh BUILD_DIR: runs Kova Demo. With a display, in a real window until it is closed.
# Without one, on a private X server: drives the demo by real input, takes screenshots into out/
# (copied to docs/ when they changed) and names the files it wrote.
. "$(dirname "$0")/wine-env.sh"
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/demo/KovaDemo.exe"
out="$top/out"
docs="$top/docs"
mkdir -p "$out"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  kova_prefix x
  exec "$WINE" "$exe"
fi

fail() { echo "demo.sh: $*" >&2; exit 1; }

kova_prefix x
kova_display
# The pictures show the default layout: a layout the demo saved earlier waits aside meanwhile.
ini="$build/demo/KovaDemo.ini"
[ -f "$ini" ] && mv "$ini" "$ini.kept"
work=$(mktemp -d)
trap 'kova_stop; [ -f "$ini.kept" ] && mv "$ini.kept" "$ini"; rm -rf "$work"' EXIT

# The screen, raw. Any changed pixel shows that an action did something; the screen holds still
# while no more changes than a blinking caret makes.
grab() { import -window root -depth 8 "rgb:$1" 2>/dev/null; }
moves() { [ "$(cmp -l "$1" "$2" 2>/dev/null | head -n 201 | wc -l)" -gt 200 ]; }
grab "$work/settled.rgb"

# settle WHAT: waits until the screen differs from the last settled one (WHAT did something), then
# until it holds still over three captures; gives up after 15 s.
settle() {
  local deadline=$((SECONDS + 15)) same=0
  while grab "$work/now.rgb"; cmp -s "$work/now.rgb" "$work/settled.rgb"; do
    [ $SECONDS -lt $deadline ] || fail "$1 changed nothing on the screen"
    sleep 0.05
  done
  while [ $same -lt 3 ]; do
    [ $SECONDS -lt $deadline ] || fail "the screen does not hold still after $1"
    sleep 0.1
    grab "$work/next.rgb"
    if moves "$work/next.rgb" "$work/now.rgb"; then
      mv "$work/next.rgb" "$work/now.rgb"
      same=0
    else
      same=$((same + 1))
    fi
  done
  mv "$work/now.rgb" "$work/settled.rgb"
}

"$WINE" "$exe" >/dev/null 2>&1 </dev/null &
for _ in $(seq 150); do
  wid=$(xdotool search --onlyvisible --name "^Kova Demo$" 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "the demo's window did not show"
settle "starting the demo"

# The points below are the demo's own layout, relative to its window; the frame is first widened
# by its right edge (as a user would) so that the formatting toolbar shows all its items.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH - 2)) $((Y + 250)) mousedown 1 \
  mousemove $((X + WIDTH + 60)) $((Y + 250)) mousemove $((X + WIDTH + 200)) $((Y + 250)) mouseup 1
settle "widening the window"

rest() { xdotool mousemove --window "$wid" 400 360; }  # over the empty MDI area
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
shots=()
shot() {
  convert -size 1280x1024 -depth 8 "rgb:$work/settled.rgb" -trim +repage "$out/$1.png"
  shots+=("$out/$1.png")
}
theme_y() { case $1 in Default) echo 248 ;; Stripes) echo 261 ;; OfficeXP) echo 274 ;; esac; }

# Each theme as it is picked in the "Theme" panel's list; then the "&Edit" menu, the colour
# drop-down of the formatting toolbar and the system's visual styles switched off by the panel's
# "Enable" box.
for theme in Default Stripes OfficeXP; do
  click 40 "$(theme_y $theme)"; rest; settle "picking $theme"
  shot "demo-$theme"
  click 57 35; settle "opening the Edit menu"
  shot "demo-$theme-menu"
  xdotool key Escape Escape; rest; settle "closing the Edit menu"
  click 688 84; settle "opening the colour drop-down"
  shot "demo-$theme-colors"
  xdotool key Escape Escape; rest; settle "closing the colour drop-down"
  click 21 144; rest; settle "switching the visual styles off"
  shot "demo-$theme-classic"
  click 21 144; rest; settle "switching the visual styles on"
done
# Panel "DP1" dragged by its caption out of its dock, over the MDI area; then each theme again,
# the floating panel following.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 700)) $((Y + 107)) mousedown 1 mousemove $((X + 650)) $((Y + 150)) \
  mousemove $((X + 450)) $((Y + 260)) mousemove $((X + 440)) $((Y + 270)) mouseup 1
rest
settle "floating the panel DP1"
for theme in OfficeXP Default Stripes; do
  [ $theme = OfficeXP ] || { click 40 "$(theme_y $theme)"; rest; settle "picking $theme"; }
  shot "demo-$theme-floating"
done
"$WINESERVER" -k 2>/dev/null

echo "kova: no display here; the demo ran on a private X server. Screenshots:"
printf '  %s\n' "${shots[@]}"

# Theme sheets: every drawing operation of every registered theme, visual styles on and off.
"$top/tools/themesheet.sh" "$build" "$out"

# docs/ keeps the pictures the README shows, each copied only when its pixels changed: the
# screenshots and the top of each theme's sheet.
keep() {  # keep PICTURE NAME
  if [ ! -f "$docs/$2" ] || [ "$(compare -metric AE "$1" "$docs/$2" null: 2>&1)" != 0 ]; then
    cp "$1" "$docs/$2"
  fi
}
for shot in "${shots[@]}"; do keep "$shot" "$(basename "$shot")"; done
for theme in Default Stripes OfficeXP; do
  convert "$out/sheet-$theme.png" -crop 1000x420+0+0 +repage "$work/theme-$theme.png"
  keep "$work/theme-$theme.png" "theme-$theme.png"
done
