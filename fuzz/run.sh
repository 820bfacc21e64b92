#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while, seeded from the program's own files.
# Usage: fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [JOBS]
# Corpora and crash files go to a temporary folder; prints the executions of each target and
# exits non-zero when any target found a crash.
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
jobs=${3:-1}
bin="$build/bin"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvista-fuzz.XXXXXX")
echo "fuzz: corpora and findings in $work"

seeds() {
  case $1 in
    mht) ls "$bin"/help/*.mht "$bin"/res/*.mht ;;
    itemfile) ls "$bin"/data/*.txt ;;
    template) ls "$bin"/res/shablon/* ;;
    htmltowml) ls "$bin"/res/*.mht "$bin"/help/*.mht; find "$(dirname "$0")/../content/pages" -name '*.html' ;;
    clip) ls "$bin"/res/vid/*.avi ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

targets=(mht itemfile template htmltowml clip)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/crashes"
  seeds "$t" | while read -r f; do cp "$f" "$work/$t/corpus/"; done
  (
    cd "$work/$t" || exit 2
    "$bin/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2560 \
      -artifact_prefix="$work/$t/crashes/" corpus >"$work/$t/log" 2>&1
  ) &
  pids+=($!)
  # At most `jobs` targets at once.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}"
  rc=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$work/$t/log" | tail -1)
  if [ "$rc" -ne 0 ]; then
    failed=1
    echo "fuzz_$t: FOUND A CRASH after ${execs:-?} executions (exit $rc); input in $work/$t/crashes/"
    grep -m1 -A25 -E '^==[0-9]+==ERROR|runtime error|deadly signal|out-of-memory|timeout' "$work/$t/log"
  else
    echo "fuzz_$t: ${execs:-?} executions in ${seconds} s, ${cov:-cov: ?}"
  fi
done
exit $failed
