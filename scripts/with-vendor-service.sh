#!/usr/bin/env bash
# Runs a command with the local stand-in of the vendor's services listening on a free port of
# 127.0.0.1, and stops the service afterwards, however the command ends.
#
#   scripts/with-vendor-service.sh [--script commands.json] command [arguments...]
#
# The command sees GEARWISE_VENDOR_URL=http://127.0.0.1:<port> and GEARWISE_VENDOR_PORT=<port>
# (Wine passes both on to Windows programs). The service's output goes to the file named by
# GEARWISE_VENDOR_LOG, else it is discarded. The command's exit code is the script's.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
script_args=()
if [ "${1:-}" = "--script" ]; then
  script_args=(--script "$2")
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: with-vendor-service.sh [--script commands.json] command [args...]" >&2; exit 2; }

. "$root/scripts/background.sh"
work=$background_work
start_background with-vendor-service python3 "$root/tools/vendor_service.py" --port-file "$work/port" --parent-pid $$ \
  "${script_args[@]}" >"${GEARWISE_VENDOR_LOG:-/dev/null}" 2>&1
wait_for_background "the service did not report its port" test -s "$work/port"

port=$(cat "$work/port")
export GEARWISE_VENDOR_PORT=$port
export GEARWISE_VENDOR_URL=http://127.0.0.1:$port
"$@"
