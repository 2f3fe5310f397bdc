#!/usr/bin/env bash
# The main job under Wine: builds the stub, starts it, checks that it reaches its message loop with
# its main window, closes it the way the system does and reports how it ended.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'scripts/wine-run.sh --shutdown' EXIT

configure_and_build win32 gearwise-stub || exit 1
echo "built build/win32/gearwise-stub.exe ($(stat -c %s build/win32/gearwise-stub.exe) bytes)"
if [ "$wine_preset" = win64 ]; then
  configure_and_build win64 gearwise-stub demo_driver || exit 1
  echo "note: this machine cannot run 32-bit programs; the demo runs the x86-64 build of the same sources"
else
  configure_and_build win32 demo_driver || exit 1
fi
dir=build/$wine_preset
scripts/wine-run.sh --timeout 120 "$dir/demo/demo_driver.exe" "$dir/gearwise-stub.exe" | tr -d '\r'
