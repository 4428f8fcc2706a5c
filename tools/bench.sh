#!/usr/bin/env bash
# Sets everything up, builds the default preset and runs every benchmark.
# Extra arguments go to each benchmark program (for example
# --benchmark_filter=Konwerter).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh default
for b in build/default/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
