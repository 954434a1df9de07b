# Sourced by the scripts that drive a program under an X server of their own: the whole-program test, the
# screenshot and the start-up measurement.
#
#   . tests/smoke/xvfb.sh
#   at_exit COMMAND       what the script itself must undo when it ends (stop its program, remove its files)
#   start_xvfb [SCREEN]   SCREEN is WIDTHxHEIGHTxDEPTH, 1280x1024x24 when left out
#
# Sourcing it sets the traps: when the script ends, normally, on a failure or on Ctrl+C or a kill, the
# commands given to at_exit run (the last given first), then the server is stopped and its scratch folder
# removed. A script that sets its own EXIT trap loses all of that, so it uses at_exit instead.
#
# start_xvfb lets Xvfb pick a free display (it writes the number it took to a descriptor once it listens),
# waits until the server answers a client, and exports DISPLAY for the programs started after it, with
# QT_QPA_PLATFORM=xcb and no Wayland display. Every wait is bounded: it fails, with the server's log on
# standard error, when no server answers within XVFB_TIMEOUT seconds (30 unless set).
#
# The server runs with -noreset. Without it, Xvfb resets each time its last client disconnects, and a client
# that connects during a reset is turned away: every short-lived client (xdotool, xprop, the X helper) would
# leave a window in which the program under test, starting up, can fail with "could not connect to display".

xvfb_pid=
xvfb_work=
xvfb_exit_commands=()

# Adds a command to run when the script ends, before the server stops.
at_exit() {
  xvfb_exit_commands+=("$1")
}

# Runs the script's own commands (the last given first), then stops the server and removes its scratch folder.
# Keeps the script's exit status.
xvfb_on_exit() {
  local status=$? i
  trap - EXIT
  for ((i = ${#xvfb_exit_commands[@]} - 1; i >= 0; i--)); do
    eval "${xvfb_exit_commands[i]}" || :
  done
  stop_xvfb
  exit "$status"
}
trap xvfb_on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Stops the server: asked to end first, killed when it has not ended after 5 seconds.
stop_xvfb() {
  local _
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  fi
  [ -z "$xvfb_work" ] || rm -rf "$xvfb_work"
  xvfb_work=
}

start_xvfb() {
  local screen=${1:-1280x1024x24} timeout=${XVFB_TIMEOUT:-30} deadline tool
  for tool in Xvfb xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "xvfb.sh: $tool is missing (make deps installs it)" >&2; return 1; }
  done
  xvfb_work=$(mktemp -d "${TMPDIR:-/tmp}/vellorin-xvfb.XXXXXX") || return 1
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$xvfb_work/display" 2>"$xvfb_work/log" &
  xvfb_pid=$!
  deadline=$((SECONDS + timeout))

  # The display number, once the server listens on it.
  until [ -s "$xvfb_work/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      xvfb_failed "took no display"
      return 1
    fi
    sleep 0.1
  done
  DISPLAY=:$(head -n1 "$xvfb_work/display")
  export DISPLAY

  # A client served: the server has finished setting up its screen.
  until timeout 5 xdpyinfo >/dev/null 2>&1; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      xvfb_failed "did not answer on $DISPLAY"
      return 1
    fi
    sleep 0.1
  done

  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# Reports a server that did not come up, with its log.
xvfb_failed() {
  echo "xvfb.sh: Xvfb $1 within ${XVFB_TIMEOUT:-30} s; its log:" >&2
  cat "$xvfb_work/log" >&2
  stop_xvfb
}
