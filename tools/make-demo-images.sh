#!/usr/bin/env bash
# make-demo-images.sh LIST_FILE LIST_NAME OUTPUT.bmp
# Builds one image list of the demo as a strip bitmap: the 16 x 16 glyphs named in LIST_FILE
# (see resources/DemoImages.txt) for LIST_NAME, in index order, left to right. The strip is 24-bit
# with fuchsia ($FF00FF) as the mask colour: pixels at most half opaque become fuchsia, the others
# are blended onto a light grey so that their soft edges suit light toolbars and menus.
# ImageMagick is $KOVA_IMAGEMAGICK, else the first of magick, convert-im6.q16, convert on PATH.
set -eu
list=$1 name=$2 out=$3
tango=${KOVA_TANGO_DIR:-/usr/share/icons/Tango/16x16}
own=$(dirname "$list")/icons
mask_colour='#FF00FF'
edge_colour='#EFEFEF'

fail() { echo "make-demo-images: $*" >&2; exit 1; }

im=${KOVA_IMAGEMAGICK:-}
if [ -z "$im" ]; then
  for candidate in magick convert-im6.q16 convert; do
    if command -v "$candidate" >/dev/null; then im=$candidate; break; fi
  done
fi
[ -n "$im" ] || fail "ImageMagick is missing: run tools/deps.sh"

files=()
while read -r list_name index source _; do
  case "$list_name" in ''|'#'*) continue ;; esac
  [ "$list_name" = "$name" ] || continue
  [ "$index" = "${#files[@]}" ] || fail "$list: $name index $index out of order (expected ${#files[@]})"
  case "$source" in
    tango:*) file=$tango/${source#tango:}.png
             [ -e "$file" ] || fail "$file is missing: install tango-icon-theme (tools/deps.sh)" ;;
    own:*)   file=$own/${source#own:}.xpm
             [ -e "$file" ] || fail "$file is missing" ;;
    *)       fail "$list: unknown source '$source'" ;;
  esac
  files+=("$file")
done <"$list"
[ "${#files[@]}" -gt 0 ] || fail "$list has no glyphs for $name"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$im" -background none "${files[@]}" +append +repage "$work/strip.png"
size=$("$im" "$work/strip.png" -format '%wx%h' info:)
[ "$size" = "$((16 * ${#files[@]}))x16" ] || fail "$name: strip is $size; every glyph must be 16 x 16"
"$im" -size "$size" "xc:$mask_colour" \
  \( "$work/strip.png" -background "$edge_colour" -alpha remove -alpha off \) \
  \( "$work/strip.png" -alpha extract -threshold 50% \) \
  -composite -alpha off -type TrueColor "BMP3:$work/strip.bmp"
mv "$work/strip.bmp" "$out"
