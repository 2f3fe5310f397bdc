#!/usr/bin/env bash
# Download throughput of a large file from the local service under Wine (see bench/win32/download_bench.cpp).
# Runs inside scripts/with-vendor-service.sh.   scripts/bench_download.sh <build dir> <megabytes> [<pairs>]
# BENCH_DOWNLOAD_PAIRS (default 9): transport pairs; BENCH_STUB_ROUNDS (default 3): whole-stub rounds.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
dir=$1
megabytes=$2
pairs=${3:-${BENCH_DOWNLOAD_PAIRS:-9}}
stub_rounds=${BENCH_STUB_ROUNDS:-3}
: "${GEARWISE_VENDOR_URL:?run through scripts/with-vendor-service.sh}"

bytes=$((megabytes * 1000 * 1000))
# The same large file at the bench path and where the stub downloads its installer.
python3 - "$GEARWISE_VENDOR_URL/__control" "$bytes" <<'PY'
import json, sys, urllib.request
for path in ("/bench/large.bin", "/en/gearwise/gearwise-setup.exe"):
    command = {"cmd": "add_file", "path": path, "size": int(sys.argv[2]), "seed": 7}
    urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=json.dumps(command).encode(), method="POST")).read()
PY

eval "$(scripts/wine-run.sh --env "$wine_arch")"
wine_cmd=wine
[ "$wine_preset" = win64 ] && wine_cmd=/usr/lib/wine/wine64
stub_dev='HKLM\SOFTWARE\Lumivane\Gearwise\StubDev'
names="WebServiceBase DownloadBase AnalyticsBase"
trap 'for name in $names; do $wine_cmd reg delete "$stub_dev" /v "$name" /f >/dev/null 2>&1; done' EXIT
for name in $names; do $wine_cmd reg add "$stub_dev" /v "$name" /t REG_SZ /d "$GEARWISE_VENDOR_URL" /f >/dev/null 2>&1; done

out=$(scripts/wine-run.sh --timeout 900 "$dir/bench/win32/download_bench.exe" "$GEARWISE_VENDOR_URL/bench/large.bin" \
      "$pairs" "$dir/gearwise-stub.exe" "$bytes" "$stub_rounds" | tr -d '\r') || {
  echo "$out"
  exit 1
}
echo "download of ${megabytes} MB from the local service under Wine, $pairs transport pairs and $stub_rounds whole-stub rounds (transport figures read only; the stub writes its file):"
echo "$out" | sed 's/^/  /'
echo "$out" | awk -v rounds="$stub_rounds" '/^minimal_64k / {m=$2} /^minimal_64k_to_file/ {f=$2} /^engine_ratio/ {r=$2} /^stub_silent/ {s=$2}
  /^stub_ratio/ {w=$2} /^stub_peak_private/ {p=$2}
  function verdict(ok) { return ok ? "met" : "NOT met" }
  END { printf "  transport alone against the minimal 64 KiB loop: %.2f (no goal of its own: it writes no file)\n", r
        printf "  whole silent stub against the minimal 64 KiB loop: %.2f (median of %d rounds side by side; goal 0.90: %s)\n", w, rounds, verdict(w >= 0.90)
        printf "  whole silent stub against the loop that also writes its file: %.2f (its median rate against that loop'"'"'s; a comparison only, the goal is the line above)\n", (f > 0 ? s / f : 0)
        printf "  stub peak private memory: %.1f MB (largest of %d runs; bound 12 MB: %s)\n", p, rounds, verdict(p <= 12) }'
