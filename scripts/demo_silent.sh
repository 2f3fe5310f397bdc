#!/usr/bin/env bash
# The second section of the demo: a whole silent installation (/HideWindow) against the local
# stand-in of the vendor's services, with the signed fake full installer as the download. Prints the
# stub's exit code, the download requests, the analytics hits and the command line the full
# installer was given. Runs inside scripts/with-vendor-service.sh.
#   scripts/demo_silent.sh <build dir>
# Exits 0 for a finished installation: exit code 0, the full installer run once, and exactly the
# analytics events "install_name", "stub_start" and "install_finish", in that order.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/vendor_service_lib.sh"
dir=$1
installer=$root/$dir/tests/stub/fake_installer_signed.exe
setup_name=6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe
setup_folder=6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise

work=$(mktemp -d)
cleanup() {
  stub_dev_forget "${stub_bases[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

service() {  # method path [body] -> the answer's body
  python3 - "$1" "$GEARWISE_VENDOR_URL$2" "${3:-}" <<'PY'
import sys, urllib.request
method, url, body = sys.argv[1], sys.argv[2], sys.argv[3]
request = urllib.request.Request(url, data=body.encode() if body else None, method=method)
sys.stdout.write(urllib.request.urlopen(request).read().decode())
PY
}

windows_path() { echo "Z:${1//\//\\}"; }

if [ ! -f "$installer" ]; then
  echo "demo: $installer is missing (build the target fake_installer_files)"
  exit 1
fi
# A fresh machine: no setup file left in the temp folder by an earlier run.
rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/*"$setup_name" "$WINEPREFIX"/drive_c/users/*/Temp/"$setup_folder"
vendor_control "[{\"cmd\":\"reset\"},{\"cmd\":\"add_file\",\"path\":\"$vendor_download_path\",\"source\":\"$installer\"}]" \
  || { echo "demo: the local service did not accept the download file"; exit 1; }
stub_dev_point "$GEARWISE_VENDOR_URL" "${stub_bases[@]}" || exit 1
echo "demo: the local vendor service is $GEARWISE_VENDOR_URL; it serves $(basename "$installer")" \
     "($(stat -c %s "$installer") bytes, signed by \"Gearwise Test Signer A\") as $vendor_download_path"
echo "demo: HKLM\\SOFTWARE\\Lumivane\\Gearwise\\StubDev WebServiceBase, DownloadBase and AnalyticsBase point there"

export GEARWISE_FAKE_INSTALLER_LOG GEARWISE_FAKE_INSTALLER_TRACE
GEARWISE_FAKE_INSTALLER_LOG=$(windows_path "$work/command-lines.txt")
GEARWISE_FAKE_INSTALLER_TRACE=$(windows_path "$work/trace.txt")

echo "demo: running gearwise-stub.exe /HideWindow"
started=$(date +%s.%N)
scripts/wine-run.sh --timeout 400 "$dir/gearwise-stub.exe" /HideWindow
rc=$?
elapsed=$(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
case $rc in
  0) meaning="finished" ;;
  *) meaning="see Windows error $rc" ;;
esac
echo "demo: the stub ended after ${elapsed} s with exit code $rc ($meaning)"

service GET /__log >"$work/log.json"
service GET /__hits >"$work/hits.json"
python3 - "$work/log.json" "$work/hits.json" "$vendor_download_path" <<'PY'
import json, sys
log = json.load(open(sys.argv[1]))["log"]
hits = json.load(open(sys.argv[2]))["hits"]
download = sys.argv[3]
others = [e for e in log if e["path"] != download]
downloads = [e for e in log if e["path"] == download]
print("demo: requests to the web service: %d (%s)" % (
    len(others), ", ".join("%s %s -> %s" % (e["method"], e["path"], e["status"]) for e in others) or "none"))
print("demo: download requests: %d" % len(downloads))
for e in downloads:
    print("demo:    %-4s %s  range %-14s -> %s, %d bytes sent%s" % (
        e["method"], e["path"], e["range"] or "(none)", e["status"], e["bytes"],
        ", fault " + e["fault"] if e["fault"] else ""))
print("demo: analytics hits: %d" % len(hits))
for h in hits:
    fields = dict(h["fields"])
    print("demo:    event %-16s category %s" % (fields.get("ea", "?"), fields.get("ec", "?")))
PY

if [ -s "$work/command-lines.txt" ]; then
  echo "demo: the full installer ran $(wc -l <"$work/command-lines.txt") time(s) with the command line:"
  sed 's/^/demo:    /' "$work/command-lines.txt"
  reports=$(grep -c '^report ' "$work/trace.txt" 2>/dev/null)
  answered=$(grep -c '^report .* -> 1$' "$work/trace.txt" 2>/dev/null)
  echo "demo: it sent $reports status reports (WM_COPYDATA 77287) to the stub's window; $answered answered 1"
  grep -E '^(window|event|exit)' "$work/trace.txt" | sed 's/^/demo:    /'
else
  echo "demo: the full installer did not run"
fi

# What this build of the stub should have done.
downloaded=$(python3 -c 'import json,sys; print(sum(1 for e in json.load(open(sys.argv[1]))["log"] if e["path"] == sys.argv[2] and e["method"] == "GET"))' "$work/log.json" "$vendor_download_path")
# The hits a user's run sends, in order: the stub's name, its start and one outcome.
events=$(python3 -c 'import json,sys; print(" ".join(dict(h["fields"]).get("ea", "?") for h in json.load(open(sys.argv[1]))["hits"]))' "$work/hits.json")
expected_events="install_name stub_start install_finish"
ran=$( [ -s "$work/command-lines.txt" ] && wc -l <"$work/command-lines.txt" || echo 0)
if [ $rc -eq 0 ] && [ "$downloaded" -ge 1 ] && [ "$ran" -eq 1 ] && [ "$events" = "$expected_events" ]; then
  echo "demo: a whole silent installation: downloaded, verified, run, reported \"install_finish\" once, exit code 0"
  exit 0
fi
[ "$events" = "$expected_events" ] || echo "demo: the analytics events were \"$events\", expected \"$expected_events\""
echo "demo: the silent run did not finish the installation"
exit 1
