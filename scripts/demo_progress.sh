#!/usr/bin/env bash
# The demo's progress-page section: the interactive installation as a user watches it, captured into
# build/screenshots/ by demo/progress_tour.cpp (the stub driven from outside with window messages):
#   progress_start, progress_download, progress_paused, content_page1/3/4 (while paused),
#   progress_installing (a status of the full installer), device_printer (a stub named
#   "HP LaserJet Printer-driver.exe"), progress_ENU ... progress_PTB (the page in each language).
# Runs inside scripts/with-vendor-service.sh, which serves the signed fake full installer slowly
# enough (about ten seconds) to be watched and paused.
#   scripts/demo_progress.sh <build dir>
# Exits 0 when every picture was taken and the whole installation finished with exit code 0.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
dir=$1
: "${GEARWISE_VENDOR_URL:?run through scripts/with-vendor-service.sh}"

eval "$(scripts/wine-run.sh --env "$wine_arch")"
wine_cmd=wine
[ "$wine_preset" = win64 ] && wine_cmd=/usr/lib/wine/wine64
stub_dev='HKLM\SOFTWARE\Lumivane\Gearwise\StubDev'
bases=(WebServiceBase DownloadBase AnalyticsBase)
download_path=/en/gearwise/gearwise-setup.exe
installer=$root/$dir/tests/stub/fake_installer_signed.exe
setup_folder=6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise
shots=$root/build/screenshots
tour=$dir/demo/progress_tour.exe

forget_setup_file() {
  rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/"$setup_folder" "$WINEPREFIX"/drive_c/users/*/Temp/*"${setup_folder}_setup.exe"
}
cleanup() {
  for name in "${bases[@]}"; do $wine_cmd reg delete "$stub_dev" /v "$name" /f >/dev/null 2>&1; done
  forget_setup_file
}
trap cleanup EXIT

for file in "$installer" "$tour"; do
  [ -f "$file" ] || { echo "demo: $file is missing (build fake_installer_files and progress_tour)"; exit 1; }
done
rate=$(( $(stat -c %s "$installer") / 10 ))
python3 - "$GEARWISE_VENDOR_URL/__control" "$download_path" "$installer" "$rate" <<'PY' \
  || { echo "demo: the local service did not accept the download file"; exit 1; }
import json, sys, urllib.request
commands = [{"cmd": "reset"}, {"cmd": "add_file", "path": sys.argv[2], "source": sys.argv[3], "rate": int(sys.argv[4])}]
urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=json.dumps(commands).encode(), method="POST")).read()
PY
for name in "${bases[@]}"; do
  $wine_cmd reg add "$stub_dev" /v "$name" /t REG_SZ /d "$GEARWISE_VENDOR_URL" /f >/dev/null 2>&1 \
    || { echo "demo: could not set $stub_dev\\$name"; exit 1; }
done
mkdir -p "$shots"
folder="Z:${shots//\//\\}"
echo "demo: the local vendor service sends the full installer at $rate bytes a second; pictures go to $shots"

failures=0
run() {  # label, arguments of progress_tour
  local label=$1
  shift
  echo "demo: -- $label"
  scripts/wine-run.sh --timeout 300 "$tour" "$@" | tr -d '\r'
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "demo: $label FAILED"; failures=$((failures + 1)); }
}

forget_setup_file
run "a whole installation, watched" tour "$dir/gearwise-stub.exe" "$folder"
forget_setup_file
run "the device page of a printer's stub" device "$dir/gearwise-stub.exe" "$folder"
for language in ENU ESP DEU FRA ITA PTB; do
  forget_setup_file
  run "the progress page in $language" language "$dir/gearwise-stub.exe" "$folder" "$language"
done

if [ $failures -eq 0 ]; then
  echo "demo: the progress page's pictures are in $shots"
  exit 0
fi
echo "demo: $failures part(s) of the progress page's section failed"
exit 1
