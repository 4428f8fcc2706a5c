#!/usr/bin/env bash
# Sets everything up, builds, and runs every test.
# With CI=true the layout of the code is checked first (tools/check_format.sh),
# and after the default build's tests the sanitizer build (the "debug"
# preset) builds and runs every test; with ORV_SANITIZE_TESTS=lower only
# the tests of the lower layers (see CONTRIBUTING.md, "Sanitizer build").
# In CI the default build is removed before the sanitizer build starts.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
[ "${CI:-}" = "true" ] && tools/check_format.sh

run_tests() {
  (cd "$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}

tools/build.sh default
run_tests build/default
[ "${CI:-}" = "true" ] || exit 0

# The default build has done its work in CI: its disk goes to the
# sanitizer build (CI machines may have only a few GB free).
rm -rf build/default

if [ "${ORV_SANITIZE_TESTS:-all}" = "all" ]; then
  tools/build.sh debug
  run_tests build/debug
else
  layers=(platform util store model)
  targets=()
  for layer in "${layers[@]}"; do
    targets+=("orv_${layer}_tests")
  done
  cmake --preset debug >/dev/null
  cmake --build --preset debug --parallel "$(nproc)" --target "${targets[@]}"
  for layer in "${layers[@]}"; do
    run_tests "build/debug/tests/$layer"
  done
fi
