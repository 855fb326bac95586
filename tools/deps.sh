#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages only, when it is missing.
set -u
packages="cmake make wine64 wine32:i386 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
xvfb xauth x11-utils xcompmgr imagemagick xdotool fonts-wine fonts-liberation googletest ccache tango-icon-theme"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "kova: installing missing packages:$missing"
if [ "$(id -u)" = 0 ]; then sudo=""; elif command -v sudo >/dev/null; then sudo="sudo"; else
  echo "kova: these Debian packages are missing and I am neither root nor have sudo:$missing" >&2
  exit 1
fi
if ! command -v apt-get >/dev/null; then
  echo "kova: apt-get not found; install these packages by hand:$missing" >&2
  exit 1
fi
case "$missing" in *":i386"*) $sudo dpkg --add-architecture i386 ;; esac
log=$(mktemp)
if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
       --no-install-recommends $missing; } >"$log" 2>&1; then
  echo "kova: could not install:$missing" >&2
  tail -n 15 "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
# A prefix made before the 32-bit Wine was present cannot run 32-bit programs: start afresh.
case "$missing" in *wine32*) rm -rf "$(dirname "$0")/../build/wine" ;; esac
exit 0
