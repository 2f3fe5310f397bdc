#!/usr/bin/env bash
# The demo's pictures of an offer: the offer program of the tests (tests/win32/stub/offer_program), a
# window of another program, asks the setup window to show it inside its page. While it is shown the
# screen around the setup window is saved as build/screenshots/offer_embedded.png; after the offer has
# closed itself, as build/screenshots/offer_closed.png (the page as it was before).
#   scripts/demo_offer.sh <build dir> [--attach]
# Without --attach it starts gearwise-stub.exe itself and closes it at the end; with --attach it uses
# the setup window that runs already (on whatever page it shows) and leaves it running.
# Exits 0 when the offer was shown and closed as the protocol says and both pictures were written.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
dir=$1
attach=${2:-}
shots=$root/build/screenshots
mkdir -p "$shots"
offer_program=$dir/tests/win32/stub/offer_program.exe
[ -f "$offer_program" ] || { echo "demo: $offer_program is missing (build the target offer_program)"; exit 1; }

work=$(mktemp -d)
stub_pid=
cleanup() {
  [ -n "$stub_pid" ] && kill "$stub_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$attach" != --attach ]; then
  scripts/wine-run.sh --timeout 120 "$dir/gearwise-stub.exe" >"$work/stub.out" 2>&1 &
  stub_pid=$!
fi

# Shown for six seconds; the program writes the setup window's rectangle once the offer is in place
# and again once it has closed.
ready=$work/ready
scripts/wine-run.sh --timeout 90 "$offer_program" show 0 6000 "Z:${ready//\//\\}" >"$work/offer.out" 2>&1 &
offer_pid=$!
for _ in $(seq 1 600); do
  [ -s "$ready" ] && break
  kill -0 "$offer_pid" 2>/dev/null || break
  sleep 0.1
done
status=0
if [ -s "$ready" ]; then
  read -r x y w h < <(sed -n 1p "$ready")
  sleep 0.5
  # A margin takes in the drop shadow around the window.
  scripts/screenshot.sh "$shots/offer_embedded.png" --rect $((x - 12)) $((y - 12)) $((w + 24)) $((h + 24)) \
    && echo "demo: an offer of another program shown in the setup window (${w}x${h}): build/screenshots/offer_embedded.png" \
    && echo "demo: (under Wine a window of another process is not drawn inside the setup window: the picture shows the page's background there)" \
    || status=1
else
  echo "demo: the offer was not shown"
  status=1
fi
wait "$offer_pid"
offer_rc=$?
if [ "$offer_rc" -ne 0 ]; then
  echo "demo: the offer program ended with $offer_rc (tests/win32/stub/offer_program/offer_program.cpp names each code)"
  status=1
elif [ -n "$(sed -n 2p "$ready")" ]; then
  read -r x y w h < <(sed -n 2p "$ready")
  scripts/screenshot.sh "$shots/offer_closed.png" --rect $((x - 12)) $((y - 12)) $((w + 24)) $((h + 24)) \
    && echo "demo: the offer closed itself and the page came back: build/screenshots/offer_closed.png" || status=1
fi

if [ -n "$stub_pid" ]; then
  scripts/wine-run.sh --timeout 60 "$offer_program" close-setup 0 >/dev/null 2>&1 || status=1
  wait "$stub_pid"
  stub_rc=$?
  stub_pid=
  [ "$stub_rc" -eq 0 ] || { echo "demo: the stub ended with $stub_rc after its window was closed"; status=1; }
fi
exit $status
