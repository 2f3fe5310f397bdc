#!/usr/bin/env bash
# Captures what the project's Xvfb display shows (see scripts/wine-run.sh) into a PNG.
#
#   scripts/screenshot.sh OUT.png                           the whole screen
#   scripts/screenshot.sh OUT.png --rect X Y WIDTH HEIGHT   a rectangle of the screen
#   scripts/screenshot.sh OUT.png --window TITLE [--margin N] [--wait SECONDS]
#       the screen rectangle of the top-level window with that exact title (as Wine names its X
#       window), grown by N pixels on each side (to take in a drop shadow), waiting up to SECONDS
#       (default 10) for the window to appear
#
# The display is the one wine-run.sh keeps in build/wine.state/display (GEARWISE_WINE_ROOT moves
# build/), or $DISPLAY when no such display runs. The picture is what a person would see: a crop of
# the root window, so windows above the target and layered windows show as they are composed.
set -euo pipefail

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

[ $# -ge 1 ] || usage
out=$1
shift
mode=screen
margin=0
wait_s=10
while [ $# -gt 0 ]; do
  case "$1" in
    --rect)
      [ $# -ge 5 ] || usage
      mode=rect rx=$2 ry=$3 rw=$4 rh=$5
      shift 5 ;;
    --window)
      [ $# -ge 2 ] || usage
      mode=window title=$2
      shift 2 ;;
    --margin) margin=$2; shift 2 ;;
    --wait) wait_s=$2; shift 2 ;;
    *) usage ;;
  esac
done
for n in ${rx:-0} ${ry:-0} ${rw:-1} ${rh:-1} "$margin" "$wait_s"; do
  [[ $n =~ ^-?[0-9]+$ ]] || { echo "screenshot: not a whole number: $n" >&2; exit 2; }
done

root=$(cd "$(dirname "$0")/.." && pwd)
state=${GEARWISE_WINE_ROOT:-$root/build}/wine.state
if [ -f "$state/display" ] && [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
  display=$(cat "$state/display")
elif [ -n "${DISPLAY:-}" ]; then
  display=$DISPLAY
else
  echo "screenshot: no display runs (start a program with scripts/wine-run.sh first)" >&2
  exit 1
fi

read -r screen_w screen_h < <(xwininfo -display "$display" -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')

if [ "$mode" = window ]; then
  # Wine names the X window of a top-level window after its title.
  deadline=$((SECONDS + wait_s))
  while :; do
    if info=$(xwininfo -display "$display" -name "$title" 2>/dev/null) && grep -q 'Map State: IsViewable' <<<"$info"; then
      break
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "screenshot: no visible window titled \"$title\" on $display" >&2
      exit 1
    fi
    sleep 0.2
  done
  rx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  ry=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  rw=$(awk '/^  Width:/ {print $2}' <<<"$info")
  rh=$(awk '/^  Height:/ {print $2}' <<<"$info")
  mode=rect
fi

if [ "$mode" = rect ]; then
  # Grow by the margin, then keep the rectangle on the screen.
  x0=$((rx - margin)) y0=$((ry - margin)) x1=$((rx + rw + margin)) y1=$((ry + rh + margin))
  [ $x0 -ge 0 ] || x0=0
  [ $y0 -ge 0 ] || y0=0
  [ $x1 -le "$screen_w" ] || x1=$screen_w
  [ $y1 -le "$screen_h" ] || y1=$screen_h
  if [ $x1 -le $x0 ] || [ $y1 -le $y0 ]; then
    echo "screenshot: the rectangle lies outside the ${screen_w}x${screen_h} screen" >&2
    exit 1
  fi
  import -display "$display" -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$out"
else
  import -display "$display" -window root "$out"
fi
echo "$out"
