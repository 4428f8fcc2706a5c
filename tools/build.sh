#!/usr/bin/env bash
# Configures and builds one preset (default: "default").  Warnings are
# errors in every build, here and in CI alike, so both compile the same
# command lines and share the compiler cache.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
