#!/usr/bin/env bash
# Sets everything up, builds, and runs every test.
# With CI=true the layout of the code is checked first (tools/check_format.sh),
# and after the tests of the default build the sanitizer build (the "debug"
# preset: AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer) is
# built and runs every test too.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
[ "${CI:-}" = "true" ] && tools/check_format.sh

run_tests() {
  (cd "build/$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}

tools/build.sh default
run_tests default
if [ "${CI:-}" = "true" ]; then
  tools/build.sh debug
  run_tests debug
fi
