#!/usr/bin/env bash
# Runs a command with nginx serving a folder of files on two free ports of 127.0.0.1 (the second at
# a limited rate), and stops nginx afterwards, however the command ends. The configuration is
# tests/nginx/nginx.conf.in.
#
#   scripts/with-download-server.sh command [arguments...]
#
# The command sees GEARWISE_NGINX_URL and GEARWISE_NGINX_SLOW_URL (http://127.0.0.1:<port>),
# GEARWISE_NGINX_ROOT (the folder served, empty at the start) and GEARWISE_NGINX_LOG (the access
# log: method, path, Range, If-Range, status and body bytes of each request). Wine passes them on to
# Windows programs. GEARWISE_NGINX_SLOW_RATE sets the slow port's rate (default 32k bytes/s). The
# command's exit code is the script's.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: with-download-server.sh command [args...]" >&2; exit 2; }
nginx=$(command -v nginx || echo /usr/sbin/nginx)
if [ ! -x "$nginx" ]; then
  echo "with-download-server: nginx is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

. "$root/scripts/background.sh"
work=$background_work

# Two ports the system has just handed out as free.
read -r port slow_port < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*(x.getsockname()[1] for x in s))
')
mkdir -p "$work/files" "$work/temp"
sed -e "s|@WORK@|$work|g" -e "s|@ROOT@|$work/files|g" -e "s|@PORT@|$port|g" -e "s|@SLOW_PORT@|$slow_port|g" \
    -e "s|@SLOW_RATE@|${GEARWISE_NGINX_SLOW_RATE:-32k}|g" "$root/tests/nginx/nginx.conf.in" >"$work/nginx.conf"

port_listens() {
  python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1).close()' "$1" 2>/dev/null
}
on_background_died() { cat "$work/error.log" >&2 2>/dev/null; }
start_background with-download-server "$nginx" -p "$work" -c "$work/nginx.conf" -e "$work/error.log" -g 'daemon off;'
wait_for_background "nginx did not listen" port_listens "$slow_port"

export GEARWISE_NGINX_URL=http://127.0.0.1:$port
export GEARWISE_NGINX_SLOW_URL=http://127.0.0.1:$slow_port
export GEARWISE_NGINX_ROOT=$work/files
export GEARWISE_NGINX_LOG=$work/access.log
"$@"
