# Sourced by the Wine scripts: private prefixes under $KOVA_WINE_ROOT, created once and quietly.
#   null: Wine's null graphics driver, no X server (behaviour tests).
#   x:    a private Xvfb with a compositor (visual tests, screenshots, the demo without a display).
set -u
KOVA_WINE_ROOT=${KOVA_WINE_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine}
export WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINE=$(command -v wine || echo /usr/lib/wine/wine)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

kova_write_settings() {  # $1 tier -> registry file on stdout
  cat <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Times New Roman"="Liberation Serif"
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"
"MS Sans Serif"="Tahoma"
"Microsoft Sans Serif"="Tahoma"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  if [ "$1" = null ]; then
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Graphics"="null"\n'
  fi
}

# kova_prefix TIER: exports WINEPREFIX for the tier, creating the prefix on first use.
kova_prefix() {
  local tier=$1
  export WINEPREFIX="$KOVA_WINE_ROOT/$tier"
  mkdir -p "$KOVA_WINE_ROOT"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.kova-ready" ]; then
      rm -rf "$WINEPREFIX"
      DISPLAY= "$WINE" wineboot -i >/dev/null 2>&1 </dev/null
      "$WINESERVER" -w
      local fonts="$WINEPREFIX/drive_c/windows/Fonts"
      mkdir -p "$fonts"
      for f in /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/liberation/*.ttf; do
        [ -e "$f" ] && ln -sf "$f" "$fonts/"
      done
      kova_write_settings "$tier" > "$WINEPREFIX/kova-settings.reg"
      DISPLAY= "$WINE" regedit /S "$WINEPREFIX/kova-settings.reg" >/dev/null 2>&1 </dev/null
      "$WINESERVER" -w
      touch "$WINEPREFIX/.kova-ready"
    fi
  ) 9>"$KOVA_WINE_ROOT/.$tier.lock"
}

# kova_display: starts (once) a private Xvfb with a compositor for the x tier; exports DISPLAY.
kova_display() {
  local state="$KOVA_WINE_ROOT/xvfb"
  mkdir -p "$state"
  # The servers started here must not inherit the lock's descriptor, or they hold it for life.
  (
    flock 9
    if [ -f "$state/display" ] && kill -0 "$(cat "$state/xvfb.pid" 2>/dev/null)" 2>/dev/null; then
      exit 0
    fi
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 9>&- &
    echo $! > "$state/xvfb.pid"
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    DISPLAY=":$n" setsid xcompmgr </dev/null >/dev/null 2>&1 9>&- &
    echo $! > "$state/xcompmgr.pid"
    echo ":$n" > "$state/display"
  ) 9>"$KOVA_WINE_ROOT/.xvfb.lock"
  export DISPLAY=$(cat "$state/display")
}

# kova_warm TIER: a persistent wineserver whose services do not hold anyone's pipe.
kova_warm() {
  kova_prefix "$1"
  [ "$1" = x ] && kova_display
  "$WINESERVER" -p >/dev/null 2>&1 </dev/null || true
  "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# kova_stop: ends the wineservers and the private X server.
kova_stop() {
  for tier in null x; do
    [ -d "$KOVA_WINE_ROOT/$tier" ] && WINEPREFIX="$KOVA_WINE_ROOT/$tier" "$WINESERVER" -k 2>/dev/null
  done
  local state="$KOVA_WINE_ROOT/xvfb"
  for p in xcompmgr xvfb; do
    [ -f "$state/$p.pid" ] && kill "$(cat "$state/$p.pid")" 2>/dev/null
    rm -f "$state/$p.pid"
  done
  rm -f "$state/display"
  return 0
}
