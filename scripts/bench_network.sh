#!/usr/bin/env bash
# Start-up time of the stub with the vendor's web service answering on loopback and with it silent,
# each against the minimal Win32 program, measured round by round so that every figure is taken
# beside the run it is compared with. Runs inside scripts/with-vendor-service.sh.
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
bench() {  # startup_bench arguments -> its output
  scripts/wine-run.sh --timeout 900 "$dir/bench/win32/startup_bench.exe" "$@" | tr -d '\r'
}
ms_of() { echo "$1" | sed -n "${2}p" | awk '{print $NF}'; }

set_bases "$GEARWISE_VENDOR_URL"
# A stub whose file name carries a SID asks twice (the SID's campaign, then the user's SID): both
# requests share one budget of 2 s.
sid_stub="$dir/gearwise_setup_sidAB12cd34EF.exe"
cp "$dir/gearwise-stub.exe" "$sid_stub"
trap 'rm -f "$sid_stub"; for name in WebServiceBase AnalyticsBase; do $wine_cmd reg delete "$stub_dev" /v "$name" /f >/dev/null 2>&1; done' EXIT
bench 1 "$dir/bench/win32/minimal_window.exe" "$dir/gearwise-stub.exe" >/dev/null  # warm-up
# Round by round, side by side: the minimal window, the stub with the service answering (to its first
# message wait, and to its shown window answering), then the stub with the service silent, without
# and with a SID in its file name. Each round's extra time is against the same round's answering run.
rounds=""
for round in $(seq "$runs"); do
  control '{"cmd":"clear_faults"}'
  answered=$(bench --no-warm-up 1 "$dir/bench/win32/minimal_window.exe" "$dir/gearwise-stub.exe" \
             "shown:$dir/gearwise-stub.exe") || { echo "$answered"; exit 1; }
  control '{"cmd":"set_fault","path":"/tools/userdata","mode":"stall"}'
  silent=$(bench --no-warm-up 1 "$dir/gearwise-stub.exe") || { echo "$silent"; exit 1; }
  control '{"cmd":"set_fault","path":"/sid/get/AB12cd34EF","mode":"stall"}'
  silent_sid=$(bench --no-warm-up 1 "$sid_stub") || { echo "$silent_sid"; exit 1; }
  rounds+="$(ms_of "$answered" 1) $(ms_of "$answered" 2) $(ms_of "$answered" 3) $(ms_of "$silent" 1) $(ms_of "$silent_sid" 1)"$'\n'
done
control '{"cmd":"clear_faults"}'

printf '%s' "$rounds" | python3 -c '
import statistics, sys
rows = [list(map(float, line.split())) for line in sys.stdin if line.strip()]
med = lambda values: statistics.median(values)
minimal, answering, shown, silent, sid = (med([r[i] for r in rows]) for i in range(5))
ratio = med([r[1] / r[0] for r in rows])
shown_ratio = med([r[2] / r[0] for r in rows])
extra = med([(r[3] - r[1]) / 1000 for r in rows])
extra_sid = med([(r[4] - r[1]) / 1000 for r in rows])
# The last wait of the attribution may end a scheduler tick or two late, and the silent run also
# connects to the service: the budget allows that much more, and says so.
tolerance = 0.05
worst, worst_sid = max((r[3] - r[1]) / 1000 for r in rows), max((r[4] - r[1]) / 1000 for r in rows)
verdict = lambda ok: "met" if ok else "NOT met"
n = len(rows)
print(f"start-up with the web service on loopback (medians of {n} rounds side by side): minimal window {minimal:.1f} ms; "
      f"stub with the service answering {answering:.1f} ms (to its first message wait), {shown:.1f} ms (to its shown window "
      f"answering); silent {silent:.1f} ms, silent with a SID in the file name {sid:.1f} ms")
print(f"start-up ratio stub/minimal, service answering: {ratio:.2f} (median of the rounds; goal 1.15: {verdict(ratio <= 1.15)})")
print(f"  to the shown setup window answering: {shown_ratio:.2f} (median of the rounds; no goal: the figure above ends at the "
      f"first wait for messages of any of its threads, which comes before the window is shown)")
print(f"start-up ratio stub/minimal, service silent: {silent / minimal:.2f} (no goal; it waits for the service within its budget)")
print(f"extra start-up with a silent service: {extra:.2f} s (median of each round against its answering run, largest {worst:.2f} s; "
      f"budget 2 s + {tolerance:.2f} s: {verdict(extra <= 2.0 + tolerance)}), with a SID in the file name {extra_sid:.2f} s "
      f"(largest {worst_sid:.2f} s; budget 2 s + {tolerance:.2f} s: {verdict(extra_sid <= 2.0 + tolerance)})")
print("  each extra is the difference of two whole start-ups, so their variation under load is in it; the "
      "attribution itself gives up waiting when its 2 s are spent (plus the granularity of that wait)")
'
