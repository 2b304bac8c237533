#!/usr/bin/env bash
# Fuzzes every libFuzzer target of the project, one after another, each for the given number
# of seconds (default 600), on a copy of its seed corpus. Not part of ./test: a long run to do
# by hand. Prints, for each target, how many inputs ran and whether anything was found;
# crashing inputs stay in build/_san/findings/<target>/.
#   tools/fuzz_all.sh [seconds per target] [target ...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
. tools/setup.sh
configure_sanitizer_tree || exit 1
cmake --build "$SANITIZER_TREE" --target fuzzers || exit 1
tree=$SANITIZER_TREE

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(ctest --test-dir "$tree" -N -L fuzz | sed -n 's/.*Test *#[0-9]*: *//p')
fi
status=0
for t in "${targets[@]}"; do
  exe=$(find "$tree" -type f -executable -name "$t" | head -n 1)
  [ -n "$exe" ] || { echo "$t: not built"; status=1; continue; }
  work=$tree/long/$t
  findings=$tree/findings/$t
  rm -rf "$work"
  mkdir -p "$work" "$findings"
  [ -d "$tree/fuzz_corpus/$t" ] && cp -r "$tree/fuzz_corpus/$t/." "$work/"
  log=$tree/long/$t.log
  nice -n 19 "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  found=$(find "$findings" -type f | wc -l)
  echo "$t: ${runs:-?} inputs in ${seconds}s, exit $rc, $found finding(s)"
  [ $rc -eq 0 ] && [ "$found" -eq 0 ] || status=1
done
exit $status
