#!/usr/bin/env bash
# The program's start-up against a bare Qt Widgets window built the same way (bench/bare_qt_window.cpp): the
# time from exec to a shown window and the peak resident memory, each program started REPETITIONS times in
# turn under one Xvfb of its own, and the medians compared as ratios (the program's over the bare window's).
#
#   measure_startup.sh BUILD_DIR [REPETITIONS]
#
# BUILD_DIR is a build tree with bin/vellorin, bin/bare_qt_window and bin/window_startup_probe (a Release build
# is what the figures are meant for); REPETITIONS defaults to 25. Each program is started once before the
# measured runs, so that both find the font cache warm. The target: both ratios at most 1.15.
set -u

build=${1:?usage: measure_startup.sh BUILD_DIR [REPETITIONS]}
repetitions=${2:-25}
probe=$build/bin/window_startup_probe
for file in "$build/bin/vellorin" "$build/bin/bare_qt_window" "$probe"; do
  [ -x "$file" ] || { echo "measure_startup.sh: $file is not built" >&2; exit 1; }
done

# The server and the files are gone when the script ends, however it ends.
. "$(dirname "$0")/../tests/smoke/xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vellorin-startup.XXXXXX")
at_exit 'rm -rf "$work"'
start_xvfb 1280x1024x24 || { echo "measure_startup.sh: Xvfb did not start" >&2; exit 1; }

# One start of a program: appends "ms kb" to its results file.
run() {
  local name=$1 title=$2 program=$3 line
  if ! line=$("$probe" "$title" 500 "$program" 2>>"$work/probe.log"); then
    echo "measure_startup.sh: a start of $name failed: $line" >&2
    cat "$work/probe.log" >&2
    exit 1
  fi
  echo "$line" | sed -n 's/^ms=\([0-9.]*\) peak_kb=\([0-9]*\) status=0$/\1 \2/p' >>"$work/$name"
}

vellorin() { run vellorin Vellorin "$build/bin/vellorin"; }
bare() { run bare "Bare Qt window" "$build/bin/bare_qt_window"; }

vellorin && bare
: >"$work/vellorin"
: >"$work/bare"
for i in $(seq "$repetitions"); do
  # Alternate which goes first, so that neither always follows the other.
  if [ $((i % 2)) -eq 1 ]; then vellorin && bare; else bare && vellorin; fi
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
fastest() { sort -n | head -n1; }
v_ms=$(cut -d' ' -f1 "$work/vellorin" | median)
b_ms=$(cut -d' ' -f1 "$work/bare" | median)
v_min=$(cut -d' ' -f1 "$work/vellorin" | fastest)
b_min=$(cut -d' ' -f1 "$work/bare" | fastest)
v_kb=$(cut -d' ' -f2 "$work/vellorin" | median)
b_kb=$(cut -d' ' -f2 "$work/bare" | median)

awk -v vm="$v_ms" -v bm="$b_ms" -v vf="$v_min" -v bf="$b_min" -v vk="$v_kb" -v bk="$b_kb" -v n="$repetitions" 'BEGIN {
  printf "Start-up under Xvfb, %d starts each: time from exec to the window shown (median and fastest), peak\n", n
  printf "resident memory (median)\n"
  printf "  %-16s %12s %12s %12s\n", "", "median [ms]", "fastest [ms]", "peak [MiB]"
  printf "  %-16s %12.1f %12.1f %12.1f\n", "vellorin", vm, vf, vk / 1024
  printf "  %-16s %12.1f %12.1f %12.1f\n", "bare Qt window", bm, bf, bk / 1024
  printf "  %-16s %12.3f %12.3f %12.3f\n", "ratio", vm / bm, vf / bf, vk / bk
  printf "  target: both ratios of the medians at most 1.15: time %s, memory %s\n", (vm / bm <= 1.15) ? "met" : "NOT met", (vk / bk <= 1.15) ? "met" : "NOT met"
}'
