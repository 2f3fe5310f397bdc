#!/usr/bin/env bash
# Runs every libFuzzer target for FUZZ_SECONDS (default 30); fails on any crash, leak or hang.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
seconds=${FUZZ_SECONDS:-30}

configure_and_build fuzz || exit 1
status=0
for target in build/fuzz/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=tests/fuzz/seeds/$name
  [ -d "$seeds" ] || seeds=
  echo "== $name (${seconds}s)"
  if ! (cd build/fuzz && "$root/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -artifact_prefix="$root/build/fuzz/$name-" "$root/$corpus" ${seeds:+"$root/$seeds"} 2>"$root/build/fuzz/$name.log"); then
    echo "FAILED: $name (see build/fuzz/$name.log and build/fuzz/$name-*)"
    tail -n 30 "build/fuzz/$name.log"
    status=1
  else
    tail -n 1 "build/fuzz/$name.log"
  fi
done
[ $status -eq 0 ] && echo "fuzz: every target ran ${seconds}s without a finding"
exit $status
