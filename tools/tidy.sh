#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the given files, or over every
# .cpp file of the checkout, with the compile commands of the default build.
# Not part of CI: run it by hand before a larger change lands.
#
# Usage: tools/tidy.sh [files...]
#   ORV_TIDY_JOBS  how many files are checked at once (default 4)
# Prints the findings and a count per check; exits 1 when there are any.
# clang-tidy 14 does not know std::source_location or the parenthesised
# initialisation of aggregates (emplace_back of a plain struct) that GCC 12
# compiles: the clang-diagnostic-error findings about those are the tool's.
set -euo pipefail
cd "$(dirname "$0")/.."

db=build/default
if [ ! -f "$db/compile_commands.json" ]; then
  echo "tidy: $db/compile_commands.json is missing: run tools/build.sh default first" >&2
  exit 2
fi
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy is not installed (apt-get install clang-tidy)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'tools/*.cpp')
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One report per file, so that parallel runs do not mix their lines.  The
# build precompiles headers with GCC; clang reads the headers themselves and
# is told not to warn that it cannot use GCC's precompiled form.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${ORV_TIDY_JOBS:-4}" sh -c \
    '"$0" -p "$1" --quiet --extra-arg=-Wno-ignored-pch "$3" >"$2/$(printf %s "$3" | tr / _).txt" 2>/dev/null || true' \
    "$tidy" "$db" "$out" 2>/dev/null || true

# Each finding once (a header's findings come with every file that includes
# it), then the count per check.
findings=$(cat "$out"/*.txt 2>/dev/null | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' | sort -u || true)
if [ -z "$findings" ]; then
  echo "tidy: no findings in ${#files[@]} files"
  exit 0
fi
echo "$findings"
echo
echo "== findings per check"
sed -E 's/.*\[([^]]+)\]$/\1/' <<<"$findings" | sort | uniq -c | sort -rn
echo "tidy: $(wc -l <<<"$findings") findings in ${#files[@]} files"
exit 1
