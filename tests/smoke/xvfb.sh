# Sourced by the scripts that drive the program under a real X server.
#
# start_xvfb WORK [SCREEN]: starts Xvfb on a free display (Xvfb picks it and writes its number to the given
# descriptor once it accepts clients), waits for it up to 30 s, sets xvfb_pid and exports DISPLAY. WORK is a
# scratch folder for the display number and Xvfb's log; SCREEN the screen's size and depth. Fails, with the
# log on standard error, when the server does not come up.
start_xvfb() {
  local work=$1 screen=${2:-1280x1024x24}
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    return 1
  fi
  DISPLAY=:$(head -n1 "$work/display")
  export DISPLAY
}
