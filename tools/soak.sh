#!/usr/bin/env bash
# Long runs under the address and undefined-behaviour sanitizers, not part of ./test:
# self-play games of the card game (whole games between the computer opponent and each
# scripted person, in every variant) and frames of the action game's world with random keys
# in every mode, every frame checked.
#   tools/soak.sh [games per person and variant, default 20000] [frames per run, default 400000]
set -uo pipefail
cd "$(dirname "$0")/.."
games=${1:-20000}
frames=${2:-400000}
. tools/setup.sh
configure_sanitizer_tree || exit 1
cmake --build "$SANITIZER_TREE" --target durak_rules_bench petarda_soak_tests || exit 1
status=0
echo "== card game: $games games per person and variant"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$(find "$SANITIZER_TREE" -type f -executable -name durak_rules_bench | head -n 1)" "$games" || status=1
echo "== action game: $frames frames per run"
PETARDA_SOAK_FRAMES=$frames ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$(find "$SANITIZER_TREE" -type f -executable -name petarda_soak_tests | head -n 1)" || status=1
if [ $status -eq 0 ]; then echo "soak passed"; else echo "soak FAILED"; fi
exit $status
