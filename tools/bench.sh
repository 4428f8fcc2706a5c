#!/usr/bin/env bash
# Builds the default preset and runs every benchmark.  Extra arguments go to
# each benchmark program (for example --benchmark_filter=Konwerter).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh default
for b in build/default/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
