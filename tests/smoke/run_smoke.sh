#!/usr/bin/env bash
# The whole program under a real X server: for each case an install tree of its own (<tmp>/bin/vellorin and,
# as the case needs, <tmp>/Resources/Abundances.txt), the program started from it, its windows found by its
# process id and driven as a user would, and its exit status checked.
#
#   run_smoke.sh VELLORIN BUILD_DIR X_HELPER
#
# VELLORIN is the built program, BUILD_DIR the build tree whose Resources/Abundances.txt is the real isotope
# file, X_HELPER the small X client built beside this test (closing a window as its close button does, and
# reading the clipboard). Starts its own Xvfb; every wait is bounded, and the server, the programs and the
# temporary files are gone when the script ends.
set -u

program=${1:?usage: run_smoke.sh VELLORIN BUILD_DIR X_HELPER}
build=${2:?usage: run_smoke.sh VELLORIN BUILD_DIR X_HELPER}
helper=${3:?usage: run_smoke.sh VELLORIN BUILD_DIR X_HELPER}
abundances=$build/Resources/Abundances.txt

STEP_TIMEOUT=20   # seconds for a window to appear or the program to end
failures=0
app_pid=

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
  # What the program itself said, if anything.
  if [ -n "${current_tree:-}" ] && [ -s "$current_tree/stderr" ]; then
    echo "--- the program's standard error:" >&2
    tail -n 40 "$current_tree/stderr" >&2
  fi
}

for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "run_smoke.sh: $tool is missing (make deps installs it)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "run_smoke.sh: no program at $program" >&2; exit 1; }
[ -f "$abundances" ] || { echo "run_smoke.sh: no isotope file at $abundances" >&2; exit 1; }
[ -x "$helper" ] || { echo "run_smoke.sh: no X helper at $helper" >&2; exit 1; }

# ---- The X server ------------------------------------------------------------------------------------------

# The server, and the program and files below, are gone when the script ends, however it ends.
. "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vellorin-smoke.XXXXXX")
work=$(realpath "$work")   # the program names its files by their real path
at_exit 'rm -rf "$work"'
at_exit '[ -z "$app_pid" ] || { kill -9 "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }'
start_xvfb 1280x1024x24 || { echo "run_smoke.sh: Xvfb did not start" >&2; exit 1; }

# ---- Steps -------------------------------------------------------------------------------------------------

# Lays out <work>/NAME as an install tree with a copy of the program (a symlink would make the program look
# beside the build tree instead). Prints the tree's folder.
install_tree() {
  local tree=$work/$1
  mkdir -p "$tree/bin"
  cp "$program" "$tree/bin/vellorin"
  echo "$tree"
}

# Starts the program of a tree; its standard error goes to <tree>/stderr.
start() {
  local tree=$1
  current_tree=$tree
  (cd "$tree" && exec "$tree/bin/vellorin" 2>"$tree/stderr") &
  app_pid=$!
}

# Prints the program's visible window titled "Vellorin" whose first window type is $1 (NORMAL or DIALOG; Qt
# gives a dialog both, DIALOG first), looking at least once and for up to STEP_TIMEOUT seconds. Fails when
# the program ends or the time is up.
find_window() {
  local type=$1 deadline=$((SECONDS + STEP_TIMEOUT)) id
  while :; do
    kill -0 "$app_pid" 2>/dev/null || return 1
    for id in $(timeout 5 xdotool search --onlyvisible --pid "$app_pid" --name '^Vellorin$' 2>/dev/null); do
      if timeout 5 xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_$type\b"; then
        echo "$id"
        return 0
      fi
    done
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Gives a window the keyboard focus and presses keys in it.
press() {
  local id=$1
  shift
  timeout 5 xdotool windowfocus --sync "$id" || return 1
  timeout 5 xdotool key --clearmodifiers "$@"
}

# Waits up to STEP_TIMEOUT seconds for the program to end and sets status to its exit status; kills it when
# the time is up and sets status to "hung". Runs in this shell, whose child the program is.
wait_for_exit() {
  local deadline=$((SECONDS + STEP_TIMEOUT))
  while kill -0 "$app_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then
    kill -9 "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    status=hung
  else
    wait "$app_pid"
    status=$?
  fi
  app_pid=
}

# A sanitizer build reports its findings on standard error and exits with 1, which must not pass for the
# failure status that a bad isotope file asks for.
check_stderr() {
  local name=$1 tree=$2
  if grep -qE 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$tree/stderr"; then
    fail "$name: the sanitizers reported an error"
    cat "$tree/stderr" >&2
  fi
}

# The message window's text, selected and copied with Ctrl+A and Ctrl+C as a user can copy it. The text has
# the focus when the window opens; should the button have it, Tab moves it to the text.
message_text() {
  local attempt text
  for attempt in first after-tab; do
    [ "$attempt" = first ] || press "$1" Tab || return 1
    press "$1" ctrl+a ctrl+c || return 1
    sleep 0.3
    text=$(timeout 10 "$helper" clipboard) || return 1
    [ -n "$text" ] && break
  done
  printf '%s' "$text"
}

# ---- A calculation at the window --------------------------------------------------------------------------

# The window's content area (below the menu bar) is 404 x 515 pixels; controls are placed in it as the window
# lays them out. The content area's top left on the screen is set by place_content.
CONTENT_HEIGHT=515
content_x=0
content_y=0

# Finds where the content area of window $1 begins: the menu bar takes what the window has above 515 pixels.
place_content() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(timeout 5 xdotool getwindowgeometry --shell "$1")" || return 1
  [ "${HEIGHT:-0}" -ge "$CONTENT_HEIGHT" ] || return 1
  content_x=$X
  content_y=$((Y + HEIGHT - CONTENT_HEIGHT))
}

# Clicks at a point of the content area. A move with --sync waits for the pointer to move, and fails when it
# is there already; then the click alone is enough.
click_at() {
  local to_x=$((content_x + $1)) to_y=$((content_y + $2)) X Y SCREEN WINDOW
  eval "$(timeout 5 xdotool getmouselocation --shell)" || return 1
  if [ "$X" = "$to_x" ] && [ "$Y" = "$to_y" ]; then
    timeout 5 xdotool click 1
  else
    timeout 5 xdotool mousemove --sync "$to_x" "$to_y" click 1
  fi
}

# Types text into window $1 where its focus is.
type_text() {
  timeout 5 xdotool windowfocus --sync "$1" || return 1
  timeout 10 xdotool type --delay 20 "$2"
}

# The centres of the magnet-value fields, as the window places them.
FIELD_Y=99
BFIELD_X=60
RADIUS_X=152
DET5_X=244

# Prints the text of the magnet-value field at x: a click selects its whole text, Ctrl+C copies it.
field_text() {
  local id=$1 x=$2
  click_at "$x" "$FIELD_Y" || return 1
  press "$id" ctrl+c || return 1
  sleep 0.3
  timeout 10 "$helper" clipboard
}

# Commits value in the magnet-value field at x: a click selects its text, the value types over it, Return.
commit_field() {
  local id=$1 x=$2 value=$3
  click_at "$x" "$FIELD_Y" || return 1
  type_text "$id" "$value" || return 1
  press "$id" Return
}

# Ticks the check box of the second row (56Fe) in the list's reference column. The list stands at (20, 122)
# with a one-pixel frame; the reference column begins 1 + 102 + 80 pixels in (the species column takes what
# the others leave of 362) and draws its box near its left end; rows are 30 pixels high below a heading row
# whose height follows the font. The box is looked for down that column in steps smaller than itself, and a
# tick shows in the radius field, which the reference's radius at the field fills. A click that misses only
# selects a row or presses a heading; one on the first row's box makes that row the reference until the
# second row's box is found.
tick_second_row() {
  local id=$1 expected=$2 x y
  for x in 212 208 216; do
    for y in $(seq 168 6 228); do
      click_at "$x" "$y" || return 1
      sleep 0.2
      [ "$(field_text "$id" "$RADIUS_X")" = "$expected" ] && return 0
    done
  done
  return 1
}

# Waits, for a few seconds at most, for the magnet-value field at x to show expected; prints what it shows.
field_shows() {
  local id=$1 x=$2 expected=$3 shown attempt
  for attempt in 1 2 3 4 5; do
    shown=$(field_text "$id" "$x")
    [ "$shown" = "$expected" ] && break
    sleep 0.5
  done
  printf '%s' "$shown"
  [ "$shown" = "$expected" ]
}

# Waits until window $1 has finished starting and answers. The program reads its isotope file before the
# window takes its first key or click, so a radius committed in its field and shown back means that the
# reading is over, and any message it had would be up by now. Leaves 1 mm stored as the radius, which a field
# entered later replaces, and the focus in the species field, where the last commit puts it.
answers() {
  local id=$1 shown
  place_content "$id" || return 1
  commit_field "$id" "$RADIUS_X" 1 || return 1
  shown=$(field_shows "$id" "$RADIUS_X" 1.0) || { echo "the radius field shows \"$shown\"" >&2; return 1; }
  press "$id" Return
}

# A user's calculation: two species, 56Fe ticked as the reference, a field. Checks what the fields show.
calculate() {
  local name=$1 id=$2 shown
  place_content "$id" || { fail "$name: cannot find the window's content area"; return; }
  # The species field has the focus when the window opens.
  type_text "$id" "c 15n" && press "$id" Return && type_text "$id" "fe" && press "$id" Return ||
    { fail "$name: could not type the species"; return; }
  commit_field "$id" "$BFIELD_X" 3000 || { fail "$name: could not commit the field"; return; }
  shown=$(field_shows "$id" "$DET5_X" 151.3) ||
    fail "$name: 3000 G should bring 151.3 u onto detector 5; the field shows \"$shown\""
  # 56Fe's radius at 3000 G.
  tick_second_row "$id" 321.0 || { fail "$name: ticking 56Fe as the reference gave no radius of 321.0 mm"; return; }
  commit_field "$id" "$BFIELD_X" 2500 || { fail "$name: could not commit the field"; return; }
  shown=$(field_shows "$id" "$RADIUS_X" 385.2) ||
    fail "$name: at 2500 G 56Fe's radius should be 385.2 mm; the field shows \"$shown\""
  shown=$(field_shows "$id" "$DET5_X" 105.1) ||
    fail "$name: 2500 G should bring 105.1 u onto detector 5; the field shows \"$shown\""
  STEP_TIMEOUT=0 find_window DIALOG >/dev/null && fail "$name: a message window appeared during the calculation"
}

# ---- Cases -------------------------------------------------------------------------------------------------

# A normal run from a tree: the window appears with its title, a user's close ends the program with status 0.
# With "calculate" as a fourth argument a user's calculation comes before the close.
run_normal() {
  local name=$1 how=$2 tree=$3 session=${4:-} id
  start "$tree"
  if ! id=$(find_window NORMAL); then
    fail "$name: the main window titled \"Vellorin\" did not appear"
  else
    # The isotope file is read as the event loop starts; a good one shows no message.
    answers "$id" || fail "$name: the window does not answer"
    STEP_TIMEOUT=0 find_window DIALOG >/dev/null && fail "$name: a message window appeared on a good isotope file"
    [ "$session" = calculate ] && calculate "$name" "$id"
    case $how in
      close-button) timeout 10 "$helper" close "$id" || fail "$name: could not send the close request" ;;
      ctrl-q) press "$id" ctrl+q || fail "$name: could not press Ctrl+Q" ;;
    esac
  fi
  wait_for_exit
  [ "$status" = 0 ] || fail "$name: exit status $status, expected 0"
  check_stderr "$name" "$tree"
}

# A failed start: the message window appears (its text containing each of the expected texts), Return
# dismisses it, and the program ends with a failure status.
run_failing() {
  local name=$1 tree=$2 id text expected
  shift 2
  start "$tree"
  if ! id=$(find_window DIALOG); then
    fail "$name: no message window appeared"
  else
    text=$(message_text "$id") || fail "$name: could not copy the message"
    for expected in "$@"; do
      [[ $text == *"$expected"* ]] || fail "$name: the message lacks \"$expected\"; it reads: $text"
    done
    press "$id" Return || fail "$name: could not press Return in the message window"
  fi
  wait_for_exit
  case $status in
    0) fail "$name: exit status 0 after a failed start" ;;
    hung) fail "$name: the program did not end" ;;
    *) [ "$status" -lt 128 ] || fail "$name: the program died of signal $((status - 128))" ;;
  esac
  check_stderr "$name" "$tree"
}

# A copy of the program with its own isotope file, closed by its close button after a calculation, and by
# File > Quit's Ctrl+Q.
for how in close-button ctrl-q; do
  tree=$(install_tree "$how")
  mkdir -p "$tree/Resources"
  cp "$abundances" "$tree/Resources/Abundances.txt"
  session=
  [ "$how" = close-button ] && session=calculate
  run_normal "$how" "$how" "$tree" "$session"
done

# A symbolic link to the built program, with no Resources of its own: the program finds its file beside
# its real location, the build tree.
tree=$work/symlink
mkdir -p "$tree/bin"
ln -s "$(realpath "$program")" "$tree/bin/vellorin"
run_normal symlink ctrl-q "$tree"

# A malformed isotope file: its third record has four fields.
tree=$(install_tree malformed)
mkdir -p "$tree/Resources"
{
  head -c 2000 "$abundances" | tr '\r' '\n' | head -n 2 | tr '\n' '\r'
  printf 'Xx\t1\t2\t3\r'
  head -c 2000 "$abundances" | tr '\r' '\n' | sed -n 3p | tr -d '\n'
} >"$tree/Resources/Abundances.txt"
run_failing malformed "$tree" "wrong field lengths in isotope file" "n=2"

# No Resources folder: the message names the file that was looked for.
tree=$(install_tree no-resources)
run_failing no-resources "$tree" "The isotope file could not be read:" "$tree/Resources/Abundances.txt"

# An empty isotope file is no table: it is one blank record, whose message stops the program.
tree=$(install_tree empty-file)
mkdir -p "$tree/Resources"
: >"$tree/Resources/Abundances.txt"
run_failing empty-file "$tree" "wrong field lengths in isotope file" "n=0"

# The isotope file saved as UTF-16 with its byte-order mark, as a text editor saves "Unicode": it loads, and a
# user's calculation finds its species.
tree=$(install_tree utf-16)
mkdir -p "$tree/Resources"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$abundances"; } >"$tree/Resources/Abundances.txt"
run_normal utf-16 ctrl-q "$tree" calculate

# An install folder whose name is not valid UTF-8 (Latin-1 bytes): the program finds its file there as well.
tree=$(install_tree "latin1-$(printf 'J\xf6rg')")
mkdir -p "$tree/Resources"
cp "$abundances" "$tree/Resources/Abundances.txt"
run_normal not-utf-8-folder ctrl-q "$tree" calculate

# A 200 MB isotope file (the real one, padded with spaces so that it stays text) under a memory limit
# (ulimit -v) that leaves too little room to read it: the message names the file and the lack of memory, and
# the program ends with a failure status. The limit is what a normal run of this program takes at its peak,
# plus 64 MB. AddressSanitizer reserves far more address space than any such limit allows, so a sanitizer
# build does not run this case (it says so below).
if grep -q '^VELLORIN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null ||
   ldd "$program" 2>/dev/null | grep -q libasan; then
  echo "note: the memory-limit case is not run: ulimit -v does not work with AddressSanitizer;" \
       "the plain build runs it" >&2
else
  tree=$(install_tree memory-limit)
  mkdir -p "$tree/Resources"
  cp "$abundances" "$tree/Resources/Abundances.txt"
  peak=
  start "$tree"
  if id=$(find_window NORMAL); then
    answers "$id" || fail "memory-limit: the window does not answer"
    peak=$(awk '/^VmPeak:/ { print $2 }' "/proc/$app_pid/status" 2>/dev/null)
    press "$id" ctrl+q || fail "memory-limit: could not press Ctrl+Q"
  fi
  wait_for_exit
  if [ -z "$peak" ] || [ "$status" != 0 ]; then
    fail "memory-limit: the normal run that measures the program's memory did not go well (status $status)"
  else
    # The program runs from a script that sets the limit; it stays in bin/, so it looks in ../Resources.
    mv "$tree/bin/vellorin" "$tree/bin/vellorin-limited"
    printf '#!/bin/sh\nulimit -v %s || exit 99\nexec "$(dirname "$0")/vellorin-limited"\n' $((peak + 65536)) \
      >"$tree/bin/vellorin"
    chmod +x "$tree/bin/vellorin"
    head -c 200M /dev/zero | tr '\0' ' ' >>"$tree/Resources/Abundances.txt"
    run_failing memory-limit "$tree" "The isotope file could not be read:" "$tree/Resources/Abundances.txt" \
      "not enough memory"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures smoke check(s) failed" >&2
  exit 1
fi
echo "smoke: all cases passed"
