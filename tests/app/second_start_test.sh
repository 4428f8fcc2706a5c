#!/usr/bin/env bash
# A second start of the program hands its parameters to the running one and
# ends at once, without starting up itself.
#   second_start_test.sh <orvanta>
set -u
program=$1
home=$(mktemp -d)
first=
cleanup() {
  # The first start waits on its own company's window, which only valid
  # data close: this test of the hand-over ends it without asking.
  [ -n "$first" ] && kill -KILL "$first" 2>/dev/null && wait "$first" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=offscreen LANG=pl_PL.UTF-8
unset LC_ALL LC_MESSAGES XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$program" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
  ls "$XDG_RUNTIME_DIR"/orvanta/*Sem.sock >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$XDG_RUNTIME_DIR"/orvanta/*Sem.sock >/dev/null 2>&1 || { echo "the first start did not listen"; exit 1; }

# A second start, even under another language, only hands over and ends
# (the program's own kind of file, which the running one takes silently).
if ! LANG=en_US.UTF-8 timeout 15 "$program" "$home/faktura.orv" >/dev/null 2>&1; then
  echo "the second start did not end by itself"
  exit 1
fi
kill -0 "$first" 2>/dev/null || { echo "the first start ended"; exit 1; }
echo "1 passed, 0 failed"
