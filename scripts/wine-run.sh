#!/usr/bin/env bash
# Runs one Windows program under Wine, in the project's own prefix, with a virtual display.
#
#   scripts/wine-run.sh [options] program.exe [arguments...]
#   scripts/wine-run.sh [--dpi N] --env win32|win64   print the environment to run wine by hand
#   scripts/wine-run.sh --shutdown             end the project's wineservers, Xvfb and compositor
#   scripts/wine-run.sh --can-run-32bit        exit 0 when this machine can run 32-bit Wine
# Options:
#   --timeout SECONDS   time-out of the run (default 120 s, GEARWISE_WINE_TIMEOUT)
#   --dpi N             run in a prefix of its own whose screen has N DPI (LogPixels), e.g. 144
#   --compositor        also run a compositing manager (xcompmgr -n) on the display, so partial
#                       alpha (layered windows, shadows, fades) shows blended on the screen
#
# A 32-bit program runs in a 32-bit prefix (WINEARCH=win32, build/wineprefix32), a 64-bit one in a
# 64-bit prefix (build/wineprefix64); with --dpi N in build/wineprefix32-dpiN or -64-dpiN. Each
# prefix is created once. The display is an Xvfb started on first use and kept (with the compositor,
# once started) until --shutdown; only the project's own wineservers are ever ended.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${GEARWISE_WINE_ROOT:-$root/build}
mkdir -p "$build"
state=$build/wine.state
mkdir -p "$state"

# 32-bit Wine needs a kernel that runs 32-bit Linux programs; some virtual machines have that off.
can_run_32bit() {
  [ -x /usr/lib/wine/wineserver32 ] && /usr/lib/wine/wineserver32 --version >/dev/null 2>&1
}

# PE machine type of a program: win32 for i386, win64 for x86-64.
pe_arch() {
  python3 - "$1" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    data = f.read(4096)
off = struct.unpack_from("<I", data, 0x3C)[0]
machine = struct.unpack_from("<H", data, off + 4)[0]
print("win64" if machine == 0x8664 else "win32")
PY
}

select_prefix() {
  export WINEARCH=$1
  if [ "$1" = win32 ]; then
    export WINEPREFIX=$build/wineprefix32
    wine_cmd=wine
  else
    export WINEPREFIX=$build/wineprefix64
    wine_cmd=/usr/lib/wine/wine64
  fi
  if [ "$dpi" != 96 ]; then
    WINEPREFIX=$WINEPREFIX-dpi$dpi
  fi
  boot_cmd="$wine_cmd wineboot -i"
}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers during prefix creation; the stub needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
timeout_s=${GEARWISE_WINE_TIMEOUT:-120}
dpi=96
compositor=0

start_display() {
  if [ -f "$state/display" ] && [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
    export DISPLAY=$(cat "$state/display")
    return 0
  fi
  local fifo=$state/displayfd
  rm -f "$fifo"
  mkfifo "$fifo"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  echo $! >"$state/xvfb.pid"
  local n
  if ! read -r -t 20 n <"$fifo"; then
    echo "wine-run: Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  echo ":$n" >"$state/display"
  export DISPLAY=":$n"
}

# A compositing manager on the display, started once and kept like the display.
start_compositor() {
  if [ -f "$state/xcompmgr.pid" ] && kill -0 "$(cat "$state/xcompmgr.pid")" 2>/dev/null; then
    return 0
  fi
  if ! command -v xcompmgr >/dev/null; then
    echo "wine-run: xcompmgr is missing (scripts/install-deps.sh installs it)" >&2
    return 1
  fi
  setsid xcompmgr -n -d "$DISPLAY" >/dev/null 2>&1 &
  echo $! >"$state/xcompmgr.pid"
  sleep 0.5
}

create_prefix() {
  # The marker's name changes with what a new prefix is given, so older prefixes are made again.
  local ready=$state/$(basename "$WINEPREFIX")-ready2
  [ "$dpi" = 96 ] && ready=$state/$WINEARCH-ready2
  [ -f "$ready" ] && return 0
  echo "wine-run: creating the $WINEARCH Wine prefix $WINEPREFIX (once)" >&2
  rm -rf "$WINEPREFIX"
  timeout -k 10 300 $boot_cmd >/dev/null 2>&1
  timeout -k 10 120 wineserver -w
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-run: prefix creation failed" >&2
    return 1
  fi
  # Without a window manager on the display nobody draws the frames of captioned windows (a
  # message box showed as a bare rectangle): Wine draws them itself when it does not leave them to
  # one, as Windows would.
  timeout -k 10 60 $wine_cmd reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  timeout -k 10 120 wineserver -w
  if [ "$dpi" != 96 ]; then
    # The screen's DPI as Windows' display settings store it; new processes read it.
    timeout -k 10 60 $wine_cmd reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    timeout -k 10 120 wineserver -w
  fi
  touch "$ready"
}

shutdown() {
  for prefix in "$build"/wineprefix*; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
  done
  if [ -f "$state/xcompmgr.pid" ]; then
    kill "$(cat "$state/xcompmgr.pid")" 2>/dev/null
    rm -f "$state/xcompmgr.pid"
  fi
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null
    rm -f "$state/xvfb.pid" "$state/display"
  fi
}

while [ $# -gt 0 ]; do
  case "$1" in
    --shutdown) shutdown; exit 0 ;;
    --can-run-32bit) can_run_32bit; exit $? ;;
    --timeout) timeout_s=$2; shift 2 ;;
    --dpi)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "wine-run: --dpi needs a whole number" >&2; exit 2; }
      dpi=$2; shift 2 ;;
    --compositor) compositor=1; shift ;;
    *) break ;;
  esac
done

if [ "${1:-}" = "--env" ]; then
  select_prefix "${2:-win32}"
else
  [ $# -ge 1 ] || { echo "usage: wine-run.sh [--timeout S] program.exe [args...]" >&2; exit 2; }
  select_prefix "$(pe_arch "$1")"
  if [ "$WINEARCH" = win32 ] && ! can_run_32bit; then
    echo "wine-run: this machine cannot run 32-bit programs (its kernel has 32-bit emulation off); $1 is 32-bit" >&2
    exit 3
  fi
fi

# One creator at a time: parallel test runs share the prefix and the display.
exec 9>"$state/lock"
flock 9
start_display || exit 1
if [ "$compositor" = 1 ]; then
  start_compositor || exit 1
fi
create_prefix || exit 1
flock -u 9

if [ "${1:-}" = "--env" ]; then
  echo "export WINEPREFIX='$WINEPREFIX' WINEARCH=$WINEARCH WINEDEBUG='$WINEDEBUG' WINEDLLOVERRIDES='$WINEDLLOVERRIDES' DISPLAY='$DISPLAY'"
  exit 0
fi

timeout -k 5 "$timeout_s" $wine_cmd "$@"
rc=$?
if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
  echo "wine-run: $1 timed out after ${timeout_s}s" >&2
fi
exit $rc
