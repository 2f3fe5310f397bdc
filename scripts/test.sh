#!/usr/bin/env bash
# Builds everything and runs every test: the core natively, then the Win32 tests under Wine.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'scripts/wine-run.sh --shutdown' EXIT

status=0
echo "== core tests (native, ASan + UBSan)"
configure_and_build native || exit 1
ctest --preset native -j2 || status=1

echo "== release stub and Win32 tests (MinGW i686)"
configure_and_build win32 || exit 1
if [ "$wine_preset" = win64 ]; then
  echo "== this machine cannot run 32-bit programs: the Win32 tests run as an x86-64 build under 64-bit Wine"
fi
configure_and_build "$wine_preset" || exit 1
echo "== Win32 tests under Wine ($wine_preset)"
ctest --preset "$wine_preset" || status=1

exit $status
