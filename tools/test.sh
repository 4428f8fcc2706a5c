#!/usr/bin/env bash
# Sets everything up, builds, and runs every test.
# With CI=true the layout of the code is checked first (tools/check_format.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
[ "${CI:-}" = "true" ] && tools/check_format.sh
tools/build.sh default
cd build/default
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
