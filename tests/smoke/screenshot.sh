#!/usr/bin/env bash
# Pictures of the program in use, for a person to look at: the built program under its own Xvfb, driven as a
# user would, its window captured as a PNG. Each picture comes from a fresh start of the program:
#   vellorin-window.png        four species entered, 56Fe ticked as the reference and 3000 G entered as the
#                              field;
#   vellorin-wide-values.png   "c 15n", "fe" and "u" entered, 56Fe ticked as the reference and 1 G entered as
#                              the field, which makes the radius and the voltage differences very large.
#
#   screenshot.sh VELLORIN BUILD_DIR X_HELPER
#
# VELLORIN is the built program, run where it was built, so that it reads BUILD_DIR/Resources/Abundances.txt.
# The pictures are written to BUILD_DIR/artefacts. X_HELPER is the small X client built beside the
# whole-program test, with which the script copies the radius field's text through the clipboard to check
# that the reference and the field were taken. Without a display of its own the machine needs none: the
# script starts Xvfb on a free display. Every wait is bounded; the server, the program and the temporary files
# are gone when the script ends.
set -u

program=${1:?usage: screenshot.sh VELLORIN BUILD_DIR X_HELPER}
build=${2:?usage: screenshot.sh VELLORIN BUILD_DIR X_HELPER}
helper=${3:?usage: screenshot.sh VELLORIN BUILD_DIR X_HELPER}
artefacts=$build/artefacts

STEP_TIMEOUT=20       # seconds for the window to appear
CONTENT_HEIGHT=515    # the window's content height; the menu bar lies above it
STRIPE='#EDF3FE'      # the tint of odd rows
SEPARATOR='#D9D9D9'   # the line at the right edge of the species, mass and reference columns
app_pid=

die() {
  echo "screenshot.sh: $*" >&2
  exit 1
}

for tool in xdotool import; do
  command -v "$tool" >/dev/null || die "$tool is missing (make deps installs it)"
done
[ -x "$program" ] || die "no program at $program"
[ -f "$build/Resources/Abundances.txt" ] || die "no isotope file at $build/Resources/Abundances.txt"
[ -x "$helper" ] || die "no X helper at $helper"

# ---- The X server --------------------------------------------------------------------------------------------

# The server, the program and the files are gone when the script ends, however it ends.
. "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vellorin-shot.XXXXXX")
at_exit 'rm -rf "$work"'
at_exit '[ -z "$app_pid" ] || { kill -9 "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }'
start_xvfb 1024x768x24 || die "Xvfb did not start"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE

# ---- The program ---------------------------------------------------------------------------------------------

# Starts the program and waits for its window; sets window, its width and height, and menu, the height of the
# menu bar above the content area. The program's standard error goes to <work>/stderr.
start_program() {
  local deadline=$((SECONDS + STEP_TIMEOUT))
  "$program" 2>"$work/stderr" &
  app_pid=$!
  window=
  while [ -z "$window" ]; do
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/stderr" >&2; die "the program ended before its window appeared"; }
    [ "$SECONDS" -lt "$deadline" ] || die "the window titled \"Vellorin\" did not appear"
    window=$(timeout 5 xdotool search --onlyvisible --pid "$app_pid" --name '^Vellorin$' 2>/dev/null | head -n1)
    [ -n "$window" ] || sleep 0.2
  done
  read -r width height < <(timeout 5 xdotool getwindowgeometry --shell "$window" |
                             awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
  [ -n "${height:-}" ] || die "could not read the window's size"
  menu=$((height - CONTENT_HEIGHT))   # the content area starts below the menu bar
}

# Ends the program started last.
stop_program() {
  kill -9 "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

# ---- Steps ---------------------------------------------------------------------------------------------------

# Types text into the window's focused field and presses Return.
enter() {
  timeout 5 xdotool windowfocus --sync "$window" || return 1
  timeout 10 xdotool type --delay 15 "$1" || return 1
  timeout 5 xdotool key Return || return 1
  sleep 0.3
}

# Clicks at (x, y) in the window's coordinates.
click() {
  timeout 5 xdotool mousemove --window "$window" "$1" "$2" || return 1
  timeout 5 xdotool click 1 || return 1
  sleep 0.3
}

# The positions along one line of the window's pixels (a column at x=$2 for "column", a row at y=$2 for "row")
# whose colour is $3, one per line.
positions_of() {
  local geometry
  case $1 in
    column) geometry=1x${height}+$2+0 ;;
    row) geometry=${width}x1+0+$2 ;;
  esac
  timeout 10 import -window "$window" -crop "$geometry" -depth 8 txt:- 2>/dev/null |
    awk -v colour="$3" -v axis="$1" 'toupper($3) == colour { split($1, at, "[,:]"); print (axis == "row" ? at[1] : at[2]) }'
}

# Waits, up to STEP_TIMEOUT seconds, until the species list has painted what it was last asked to: two looks
# at it a moment apart see the same pixels. (The species field's blinking cursor lies outside it.)
settle() {
  local deadline=$((SECONDS + STEP_TIMEOUT)) before after
  after=$(list_pixels) || after=
  while :; do
    sleep 0.3
    before=$after
    after=$(list_pixels) || after=
    [ -n "$after" ] && [ "$after" = "$before" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
# A checksum of the list's pixels (its record puts it 122 pixels down the content area, across the window).
list_pixels() {
  (
    set -o pipefail
    timeout 10 import -window "$window" -crop "${width}x$((height - menu - 122))+0+$((menu + 122))" -depth 8 \
      rgb:- 2>/dev/null | md5sum
  )
}

# Enters each species in the species field, which has the focus when the window opens.
enter_species() {
  local species
  for species in "$@"; do
    enter "$species" || die "could not type \"$species\""
  done
  settle || die "the list did not settle after the species were entered"
}

# Ticks the reference check box of row $1 (counted from 0; odd rows are tinted). Row 1 is the first tinted
# one, so the tint's first run gives both where the rows begin and how high they are; the check box sits at
# the left of the reference column, which begins after the second separator on the row.
tick_reference() {
  local row=$1 stripe top bottom rows y
  stripe=$(positions_of column 25 "$STRIPE")
  [ -n "$stripe" ] || die "no row is tinted $STRIPE"
  read -r top bottom < <(awk 'NR == 1 { top = $1; last = $1 } NR > 1 && $1 == last + 1 { last = $1 } END { print top, last }' <<<"$stripe")
  rows=$((bottom - top + 1))
  y=$((top + (row - 1) * rows + rows / 2))
  mapfile -t separators < <(positions_of row "$y" "$SEPARATOR")
  [ "${#separators[@]}" -ge 3 ] || die "found ${#separators[@]} column separators on row $row, expected 3"
  click $((separators[1] + 11)) "$y" || die "could not tick the reference"
  settle || die "the list did not settle after the reference was ticked"
}

# Enters a value in the field box: its record puts it at (20, 88), 80 x 22, in the content area.
enter_field() {
  click 60 $((menu + 99)) || die "could not click the field"
  enter "$1" || die "could not type the field"
  settle || die "the list did not settle after the field was entered"
}

# Captures the window as a PNG.
capture() {
  mkdir -p "$(dirname "$1")"
  timeout 20 import -window "$window" "$1" || die "could not capture the window"
  echo "screenshot: $1 (${width}x${height})"
}

# ---- Checks --------------------------------------------------------------------------------------------------

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The text on the clipboard once the program has taken its copy: a fresh program owns no clipboard until then,
# and a slow one may take a while. Waits up to STEP_TIMEOUT seconds.
copied_text() {
  local deadline=$((SECONDS + STEP_TIMEOUT)) text
  while :; do
    text=$(timeout 10 "$helper" clipboard) || return 1
    [ -z "$text" ] && [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  printf '%s' "$text"
}

# What every picture must show: the file itself, the tinted rows, the radius $2 worked out from the ticked
# reference and the field (it shows that both were taken), no sanitizer report and a program still running.
check_picture() {
  local picture=$1 expected=$2 tinted radius
  [ -s "$picture" ] || fail "no picture at $picture"
  tinted=$(positions_of column 25 "$STRIPE" | wc -l)
  [ "$tinted" -ge 2 ] || fail "$picture: only $tinted pixels of the list's left column are tinted"

  click 152 $((menu + 99)) || fail "$picture: could not click the radius field"
  timeout 5 xdotool key --clearmodifiers ctrl+c || fail "$picture: could not copy the radius"
  radius=$(copied_text) || fail "$picture: could not read the clipboard"
  [ "$radius" = "$expected" ] || fail "$picture: the radius field reads \"$radius\", expected $expected"

  if grep -qE 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$work/stderr"; then
    fail "$picture: the sanitizers reported an error"
    cat "$work/stderr" >&2
  fi
  kill -0 "$app_pid" 2>/dev/null || fail "$picture: the program ended during the steps"
}

# ---- Pictures ------------------------------------------------------------------------------------------------

# The rows sort by mass: 1H2 16O, 12C 15N, 56Fe, 238U 16O2. "h2 o" is water; "h2o" would be 1H2 alone.
start_program
enter_species "c 15n" "56fe" "h2 o" "238u 16o2"
tick_reference 2
enter_field 3000
capture "$artefacts/vellorin-window.png"
# 56Fe's radius at 3000 G, in mm.
check_picture "$artefacts/vellorin-window.png" 321.0
stop_program

# The rows sort by mass: 12C 15N, 56Fe, 238U. At 1 G the reference's radius is close to a kilometre and the
# voltage differences run to tens of millions of volts: the widest values the list is likely to show.
start_program
enter_species "c 15n" "fe" "u"
tick_reference 1
enter_field 1
capture "$artefacts/vellorin-wide-values.png"
# 56Fe's radius at 1 G, in mm.
check_picture "$artefacts/vellorin-wide-values.png" 963071.6
stop_program

[ "$failures" -eq 0 ] || exit 1
echo "screenshot: all checks passed"
