#!/usr/bin/env bash
# Download throughput of a large file from the local service under Wine (see bench/win32/download_bench.cpp).
# Runs inside scripts/with-vendor-service.sh.   scripts/bench_download.sh <build dir> <megabytes>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
dir=$1
megabytes=$2
: "${GEARWISE_VENDOR_URL:?run through scripts/with-vendor-service.sh}"

python3 - "$GEARWISE_VENDOR_URL/__control" "$((megabytes * 1000 * 1000))" <<'PY'
import json, sys, urllib.request
command = {"cmd": "add_file", "path": "/bench/large.bin", "size": int(sys.argv[2]), "seed": 7}
urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=json.dumps(command).encode(), method="POST")).read()
PY
out=$(scripts/wine-run.sh --timeout 900 "$dir/bench/win32/download_bench.exe" "$GEARWISE_VENDOR_URL/bench/large.bin" | tr -d '\r') || {
  echo "$out"
  exit 1
}
echo "download of ${megabytes} MB from the local service under Wine (reads only, nothing written):"
echo "$out" | sed 's/^/  /'
echo "$out" | awk '/^minimal_64k/ {m=$2} /^engine_512/ {e=$2} /^engine_64k/ {l=$2}
  END { printf "  throughput ratio engine/minimal: 512-byte reads %.2f, 64 KiB reads %.2f\n", e / m, l / m }'
