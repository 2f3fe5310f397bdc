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
source "$(dirname "$0")/vendor_service_lib.sh"
dir=$1
installer=$root/$dir/tests/stub/fake_installer_signed.exe
setup_folder=6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise
shots=$root/build/screenshots
tour=$dir/demo/progress_tour.exe

forget_setup_file() {
  rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/"$setup_folder" "$WINEPREFIX"/drive_c/users/*/Temp/*"${setup_folder}_setup.exe"
}
cleanup() {
  stub_dev_forget "${stub_bases[@]}"
  forget_setup_file
}
trap cleanup EXIT

for file in "$installer" "$tour"; do
  [ -f "$file" ] || { echo "demo: $file is missing (build fake_installer_files and progress_tour)"; exit 1; }
done
rate=$(( $(stat -c %s "$installer") / 10 ))
vendor_control "[{\"cmd\":\"reset\"},{\"cmd\":\"add_file\",\"path\":\"$vendor_download_path\",\"source\":\"$installer\",\"rate\":$rate}]" \
  || { echo "demo: the local service did not accept the download file"; exit 1; }
stub_dev_point "$GEARWISE_VENDOR_URL" "${stub_bases[@]}" || exit 1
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
