#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it with the project's
# .clang-format; lists the files that differ. Run from anywhere: ./tools/check-format.sh
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed" >&2; exit 2; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find durak petarda tools -name '*.cpp' -o -name '*.h')
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
# clang-format checks the files in batches, as many batches at once as there are processors
# (starting it once per file costs more than the check); a batch that differs is checked
# again file by file, which prints the name of each file that differs.
mapfile -t bad < <(printf '%s\0' "${existing[@]}" |
  xargs -0 -r -n 32 -P "$(nproc)" sh -c \
    'clang-format --dry-run -Werror "$@" >/dev/null 2>&1 && exit 0
     for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
  sort)
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not formatted (run clang-format -i on them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "${#files[@]} files formatted"
