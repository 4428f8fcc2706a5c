#!/usr/bin/env bash
# Sets everything up, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh default
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found.  To run the program on a virtual screen:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x800x24' build/default/src/orvanta" >&2
  exit 1
fi
exec build/default/src/orvanta "$@"
