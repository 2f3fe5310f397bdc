# Sourced by the scripts that run a command beside a local server (with-*.sh): a scratch folder,
# the server started in the background and stopped however the command ends, and a bounded wait
# until it is ready.
#
#   start_background <name> command [arguments...]   # sets $background_pid; output as the caller redirects
#   wait_for_background <what> <check command...>      # polls for 10 s; exits with a message on failure

background_work=$(mktemp -d)
background_pid=
background_name=
stop_background() {
  if [ -n "$background_pid" ]; then
    kill "$background_pid" 2>/dev/null
    wait "$background_pid" 2>/dev/null
  fi
  rm -rf "$background_work"
}
trap stop_background EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_background() {  # name command [arguments...]
  background_name=$1
  shift
  "$@" &
  background_pid=$!
}

# Runs the check until it succeeds; stops early when the server has died. An optional
# on_background_died function prints what the server left behind.
wait_for_background() {  # what check [arguments...]
  local what=$1
  shift
  for _ in $(seq 100); do
    "$@" && return 0
    if ! kill -0 "$background_pid" 2>/dev/null; then
      echo "$background_name: the server did not start" >&2
      declare -F on_background_died >/dev/null && on_background_died
      exit 1
    fi
    sleep 0.1
  done
  echo "$background_name: $what within 10 s" >&2
  exit 1
}
