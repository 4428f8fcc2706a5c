#!/usr/bin/env bash
# Fuzzes every reader of outside input (the harnesses in fuzz/, see
# fuzz/README.md).  Installs clang-16 and its libFuzzer when missing, builds
# the libraries and harnesses with libFuzzer and the address and
# undefined-behaviour sanitizers in build/fuzz, runs every harness for the
# given seconds (default 60), several at once, and lists the inputs that
# failed.  Exits non-zero when any harness found something.  Not part of CI.
#
#   tools/fuzz.sh [SECONDS] [HARNESS...]      e.g. tools/fuzz.sh 300 my_zip
#
# FUZZ_JOBS: harnesses run at once (default 4, at most the number of cores).
# The corpora grow in build/fuzz/corpus/<harness>; failing inputs are kept in
# build/fuzz/findings/<harness>; logs in build/fuzz/logs.  The summary gives
# each harness's executions, the code edges it covered ("cov") and the
# features libFuzzer told apart ("ft") at the end of its run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

cores=$(nproc)
jobs=${FUZZ_JOBS:-4}
((jobs > cores)) && jobs=$cores
((jobs < 1)) && jobs=1

# clang 14 cannot compile std::source_location with this libstdc++.
packages=(clang-16 libclang-rt-16-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DORV_FUZZ=ON -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target orv_fuzzers --parallel "$jobs"

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  mapfile -t harnesses < <(find fuzz -maxdepth 1 -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
fi

# Stack traces with names and lines (any version of llvm-symbolizer reads
# them).
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)

mkdir -p "$build/logs"
run_one() {
  local name=$1
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  local rc=0
  ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_OPTIONS=print_stacktrace=1 "$build/fuzz/fuzz_$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$build/logs/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$build/logs/$name.rc"
}

echo "Fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, ${jobs} at once"
running=0
for name in "${harnesses[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then
    echo "fuzz: no harness named $name" >&2
    exit 2
  fi
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$name" &
  running=$((running + 1))
done
wait

found=0
printf '%-22s %12s %7s %7s %8s  %s\n' harness runs cov ft corpus result
for name in "${harnesses[@]}"; do
  log="$build/logs/$name.log"
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o "[0-9]*$" | tail -1 || true)
  cov=$(grep -ao 'cov: [0-9]*' "$log" | grep -o "[0-9]*$" | tail -1 || true)
  ft=$(grep -ao 'ft: [0-9]*' "$log" | grep -o "[0-9]*$" | tail -1 || true)
  corpus=$(find "$build/corpus/$name" -type f | wc -l)
  rc=$(cat "$build/logs/$name.rc")
  mapfile -t failed < <(find "$build/findings/$name" -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  if [ "$rc" -ne 0 ] || [ ${#failed[@]} -gt 0 ]; then
    found=1
    printf '%-22s %12s %7s %7s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" \
      "FAILED (exit $rc, log $log)"
    for f in "${failed[@]}"; do echo "    $f"; done
  else
    printf '%-22s %12s %7s %7s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "ok"
  fi
done
if [ "$found" -ne 0 ]; then
  echo "fuzz: findings above; reproduce one with $build/fuzz/fuzz_<harness> <file>" >&2
  exit 1
fi
echo "fuzz: nothing found"
