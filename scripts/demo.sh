#!/usr/bin/env bash
# The main job under Wine, in four sections:
#   1. the interactive stub (demo/demo_driver.cpp): it reaches its message loop with its main window,
#      a second start brings the first forward and ends, closing the main window ends the stub;
#   2. a whole silent installation (scripts/demo_silent.sh): gearwise-stub.exe /HideWindow against the
#      local stand-in of the vendor's services, which serves the signed fake full installer as the
#      download; prints the exit code, the download requests, the analytics hits and the full
#      installer's command line;
#   3. screenshots of the setup window (demo/demo_screens.cpp) into build/screenshots/: the welcome
#      page in the six languages, with a device name, with the offer check box, the close question,
#      and the English welcome page at 144 DPI (welcome_ENU_144.png);
#   4. the whole interactive installation as a user watches it (scripts/demo_progress.sh): the progress
#      page's screenshots into build/screenshots/, then an offer of another program shown in the setup
#      window and given back (scripts/demo_offer.sh: offer_embedded.png, offer_closed.png).
# Exits 0 when every section behaved as this build of the stub should.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'scripts/wine-run.sh --shutdown' EXIT

configure_and_build win32 gearwise-stub || exit 1
echo "built build/win32/gearwise-stub.exe ($(stat -c %s build/win32/gearwise-stub.exe) bytes)"
if [ "$wine_preset" = win64 ]; then
  configure_and_build win64 gearwise-stub demo_driver demo_screens progress_tour offer_program fake_installer_files || exit 1
  echo "note: this machine cannot run 32-bit programs; the demo runs the x86-64 build of the same sources"
else
  configure_and_build "$wine_preset" gearwise-stub demo_driver demo_screens progress_tour offer_program fake_installer_files || exit 1
fi
dir=build/$wine_preset

echo "== 1. the interactive stub"
scripts/wine-run.sh --timeout 300 "$dir/demo/demo_driver.exe" "$dir/gearwise-stub.exe" | tr -d '\r'
interactive=${PIPESTATUS[0]}

echo "== 2. a silent installation against the local vendor service"
scripts/with-vendor-service.sh scripts/demo_silent.sh "$dir"
silent=$?

echo "== 3. screenshots of the setup window into build/screenshots/"
mkdir -p build/screenshots build/screenshots/144
shots="Z:$(realpath build/screenshots | sed 's|/|\\|g')"
scripts/with-vendor-service.sh scripts/wine-run.sh --timeout 600 "$dir/demo/demo_screens.exe" "$dir/gearwise-stub.exe" \
  "$shots" | tr -d '\r'
screens=${PIPESTATUS[0]}
scripts/with-vendor-service.sh scripts/wine-run.sh --dpi 144 --timeout 300 "$dir/demo/demo_screens.exe" \
  "$dir/gearwise-stub.exe" "$shots\\144" welcome_ENU | tr -d '\r'
[ "${PIPESTATUS[0]}" -eq 0 ] || screens=1
[ -f build/screenshots/144/welcome_ENU.png ] && mv build/screenshots/144/welcome_ENU.png build/screenshots/welcome_ENU_144.png
rmdir build/screenshots/144 2>/dev/null

echo "== 4. the progress page as a user watches it"
scripts/with-vendor-service.sh scripts/demo_progress.sh "$dir"
progress=$?
scripts/with-vendor-service.sh scripts/demo_offer.sh "$dir" || progress=1

if [ "$interactive" -eq 0 ] && [ "$silent" -eq 0 ] && [ "$screens" -eq 0 ] && [ "$progress" -eq 0 ]; then
  echo "demo: every section behaved as this build should"
  exit 0
fi
echo "demo: FAILED (interactive section: exit $interactive, silent section: exit $silent, screenshots: exit $screens, progress page and offer: exit $progress)"
exit 1
