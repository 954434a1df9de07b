#!/usr/bin/env bash
# Runs every fuzz target for a fixed time, each on a working copy of its committed seeds, and fails when any
# of them reports a finding (a crash, a sanitizer error, a leak, a time-out or running out of memory).
#
#   run_fuzzers.sh FUZZ_DIR [SECONDS] [TARGET...]
#
# FUZZ_DIR is the folder of the built targets (<fuzz build>/fuzz); SECONDS the time of each (30 unless
# given). The working corpora and logs go to FUZZ_DIR/runs/<target>, a finding's input to
# FUZZ_DIR/findings/; neither is committed. As many targets run at once as the machine has cores, up to four.
set -u

dir=${1:?usage: run_fuzzers.sh FUZZ_DIR [SECONDS] [TARGET...]}
seconds=${2:-30}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_isotope_reader fuzz_species_parser fuzz_val_format fuzz_packed_properties)
seeds=$(cd "$(dirname "$0")" && pwd)/corpus

dir=$(cd "$dir" && pwd) || exit 1
mkdir -p "$dir/findings"
parallel=$(nproc)
[ "$parallel" -le 4 ] || parallel=4

# Allocation stacks two frames deep: deeper ones walk through Qt's frames, which keep no frame pointer, and
# fill the sanitizer's stack store with garbage at a great cost in speed. Where a finding happens is still
# reported in full.
export ASAN_OPTIONS=malloc_context_size=2:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local target=$1 work=$dir/runs/$1
  mkdir -p "$work/corpus"
  (cd "$work" && exec timeout -k 10 $((seconds + 120)) "$dir/$target" -max_total_time="$seconds" \
      -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$target-" corpus "$seeds/$target" >"$work/log" 2>&1)
  echo $? >"$work/status"
}

start=$SECONDS
running=0
for target in "${targets[@]}"; do
  [ -x "$dir/$target" ] || { echo "run_fuzzers.sh: $dir/$target is not built" >&2; exit 1; }
  rm -f "$dir/runs/$target/status"
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for target in "${targets[@]}"; do
  log=$dir/runs/$target/log
  status=$(cat "$dir/runs/$target/status" 2>/dev/null || echo missing)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  if [ "$status" = 0 ]; then
    printf '%-24s ok      %9s runs in %ss, peak %s MB\n' "$target" "${runs:-?}" "$seconds" "${rss:-?}"
  else
    failed=1
    printf '%-24s FINDING (exit status %s)\n' "$target" "$status"
    grep -E -A40 'ERROR:|runtime error|fuzz_[a-z_]+: |SUMMARY' "$log" | head -60
    echo "  log: $log"
    echo "  reproduce: $dir/$target $(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)"
  fi
done
echo "fuzzing took $((SECONDS - start)) s"
exit $failed
