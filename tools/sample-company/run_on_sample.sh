#!/usr/bin/env bash
# Starts the program (build/default) on a sample company of N documents per
# kind (default 100) in a private home that is removed afterwards, so that
# nothing of the user's own data is touched.
set -euo pipefail
cd "$(dirname "$0")/../.."
count="${1:-100}"
build=build/default
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
"$build/tools/sample-company/orv_sample_company" "$home/.local/share/Orvanta/data" "$count"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" "$build/src/orvanta"
