#!/usr/bin/env bash
# Prints the release stub's size (against its budgets, with its largest contributors) and its
# start-up time under Wine as a ratio against a minimal Win32 program that only creates a window and
# pumps messages, both measured in this run.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'scripts/wine-run.sh --shutdown' EXIT
runs=${BENCH_RUNS:-15}

configure_and_build win32 gearwise-stub || exit 1
# Size against the budgets, and where the bytes come from (linker map; with link-time optimisation
# the project's own code is one unit: configure with -DGEARWISE_LTO=OFF to see it by object).
echo "release stub (i686): build/win32/gearwise-stub.exe"
python3 tools/stub_size_report.py build/win32/gearwise-stub.exe build/win32/gearwise-stub.map --top 15

if [ "$wine_preset" = win64 ]; then
  configure_and_build win64 gearwise-stub minimal_window startup_bench download_bench toolkit_bench || exit 1
  echo "note: this machine cannot run 32-bit programs; start-up is measured on the x86-64 build of the same sources"
else
  configure_and_build "$wine_preset" gearwise-stub minimal_window startup_bench download_bench toolkit_bench || exit 1
fi
dir=build/$wine_preset
out=$(scripts/wine-run.sh --timeout 600 "$dir/bench/win32/startup_bench.exe" "$runs" \
      "$dir/bench/win32/minimal_window.exe" "$dir/gearwise-stub.exe" | tr -d '\r') || { echo "$out"; exit 1; }
minimal=$(echo "$out" | sed -n 1p | awk '{print $NF}')
stub=$(echo "$out" | sed -n 2p | awk '{print $NF}')
echo "start-up to first message loop, no web service reachable (median of $runs under Wine): minimal window ${minimal} ms, stub ${stub} ms"
ratio=$(echo "$out" | awk '/^ratio / {print $NF}')
echo "start-up ratio stub/minimal, no web service reachable (median of the rounds' ratios): $ratio (no goal of its own; the goal, 1.15, is with the service answering, below)"
repaints=${BENCH_REPAINTS:-200}
echo "toolkit under Wine: a 551 x 300 form of 24 controls repainted $repaints times (ms), GDI objects per shown control"
scripts/wine-run.sh --timeout 300 "$dir/bench/win32/toolkit_bench.exe" "$repaints" | tr -d '\r' || exit 1
scripts/with-vendor-service.sh scripts/bench_network.sh "$dir" "${BENCH_NETWORK_RUNS:-5}"
scripts/with-vendor-service.sh scripts/bench_download.sh "$dir" "${BENCH_DOWNLOAD_MB:-200}"

if [ -d bench/native ] && [ -f bench/native/CMakeLists.txt ]; then
  configure_and_build bench || exit 1
  for b in build/bench/bench/native/bench_*; do
    [ -x "$b" ] && "$b"
  done
fi
exit 0
