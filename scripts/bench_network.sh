#!/usr/bin/env bash
# Start-up time of the stub with the vendor's web service answering on loopback and with it silent,
# each as a ratio against the minimal Win32 program. Runs inside scripts/with-vendor-service.sh.
#   scripts/bench_network.sh <build dir> <runs>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
dir=$1
runs=$2
: "${GEARWISE_VENDOR_URL:?run through scripts/with-vendor-service.sh}"

arch=$wine_arch
eval "$(scripts/wine-run.sh --env "$arch")"
wine_cmd=wine
[ "$arch" = win64 ] && wine_cmd=/usr/lib/wine/wine64
stub_dev='HKLM\SOFTWARE\Lumivane\Gearwise\StubDev'

control() {
  python3 - "$GEARWISE_VENDOR_URL/__control" "$1" <<'PY'
import sys, urllib.request
urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=sys.argv[2].encode(), method="POST")).read()
PY
}

set_bases() {
  for name in WebServiceBase AnalyticsBase; do
    $wine_cmd reg add "$stub_dev" /v "$name" /t REG_SZ /d "$1" /f >/dev/null 2>&1
  done
}
trap 'for name in WebServiceBase AnalyticsBase; do $wine_cmd reg delete "$stub_dev" /v "$name" /f >/dev/null 2>&1; done' EXIT

measure() {  # program -> median milliseconds
  scripts/wine-run.sh --timeout 900 "$dir/bench/win32/startup_bench.exe" "$runs" "$1" | tr -d '\r' | awk '{print $NF}'
}

set_bases "$GEARWISE_VENDOR_URL"
# The minimal window and the stub with the service answering, round by round.
paired=$(scripts/wine-run.sh --timeout 900 "$dir/bench/win32/startup_bench.exe" "$runs" \
         "$dir/bench/win32/minimal_window.exe" "$dir/gearwise-stub.exe" | tr -d '\r')
minimal=$(echo "$paired" | sed -n 1p | awk '{print $NF}')
answering=$(echo "$paired" | sed -n 2p | awk '{print $NF}')
answering_ratio=$(echo "$paired" | awk '/^ratio / {print $NF}')
control '{"cmd":"set_fault","path":"/tools/userdata","mode":"stall"}'
silent=$(measure "$dir/gearwise-stub.exe")
# A stub whose file name carries a SID asks twice (the SID's campaign, then the user's SID): both
# requests share one budget of 2 s.
sid_stub="$dir/gearwise_setup_sidAB12cd34EF.exe"
cp "$dir/gearwise-stub.exe" "$sid_stub"
control '{"cmd":"set_fault","path":"/sid/get/AB12cd34EF","mode":"stall"}'
silent_sid=$(measure "$sid_stub")
rm -f "$sid_stub"

echo "start-up with the web service on loopback (median of $runs): answering ${answering} ms, silent ${silent} ms, silent with a SID in the file name ${silent_sid} ms, minimal window ${minimal} ms"
awk -v a="$answering" -v s="$silent" -v t="$silent_sid" -v m="$minimal" \
  -v r="$answering_ratio" \
  'function verdict(ok) { return ok ? "met" : "NOT met" }
   BEGIN { printf "start-up ratio stub/minimal, service answering: %.2f (median of the rounds; goal 1.15: %s)\n", r, verdict(r <= 1.15);
           printf "start-up ratio stub/minimal, service silent: %.2f (no goal; it waits for the service within its budget)\n", s / m;
           printf "extra start-up with a silent service: %.2f s (budget 2 s: %s), with a SID in the file name %.2f s (budget 2 s: %s)\n",
                  (s - a) / 1000, verdict(s - a <= 2000), (t - a) / 1000, verdict(t - a <= 2000) }'
