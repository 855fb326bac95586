#!/usr/bin/env bash
# themesheet.sh BUILD_DIR OUT_DIR: the theme sheet of every registered theme, with the system's
# visual styles (OUT_DIR/sheet-NAME.png) and without them (OUT_DIR/sheet-NAME-classic.png).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
out=$2
exe="$build/tools/themesheet/kova-themesheet.exe"
magick=${KOVA_IMAGEMAGICK:-$(command -v magick || command -v convert)}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sheets are painted into memory bitmaps: the headless prefix serves.
themes=$("$here/wine-run.sh" null "$exe" --list)
while IFS= read -r theme; do
  [ -n "$theme" ] || continue
  for mode in "" classic; do
    name="sheet-$theme${mode:+-$mode}"
    "$here/wine-run.sh" null "$exe" ${mode:+--$mode} "$theme" "Z:${work//\//\\}\\$name.bmp"
    "$magick" "$work/$name.bmp" -alpha off "$out/$name.png"
    echo "kova: theme sheet: $out/$name.png"
  done
done <<<"$themes"
