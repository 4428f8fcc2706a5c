#!/usr/bin/env bash
# Configures and builds one preset (default: "default").  With CI=true the
# code is also built with -Werror.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset "$preset" -DORV_WERROR=$werror >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
