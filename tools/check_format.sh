#!/usr/bin/env bash
# Fails when a C++ file of the checkout is not laid out as .clang-format says.
# With --fix, rewrites the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/orv-format.$$; then
  head -40 /tmp/orv-format.$$ >&2
  rm -f /tmp/orv-format.$$
  echo "format: run tools/check_format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/orv-format.$$
echo "format: ok"
