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
# The program speaks Polish only and stops under another language.
exec env -u LC_ALL -u LC_MESSAGES LANG=pl_PL.UTF-8 build/default/src/orvanta "$@"
