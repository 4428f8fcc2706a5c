#!/usr/bin/env bash
# Fails when a folder of src/ includes a header of a higher layer.
# Layer order: each folder may include only the folders before it.
set -u
src=${1:-$(dirname "$0")/../src}
layers=(platform util store model controls app trade output finance organizer online)
status=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  dir=$src/${layers[i]}
  [ -d "$dir" ] || continue
  higher=("${layers[@]:i+1}")
  [ ${#higher[@]} -gt 0 ] || continue
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "${higher[*]}"))/"
  if hits=$(grep -rnE "$pattern" "$dir" 2>/dev/null); then
    echo "${layers[i]} includes a higher layer:"
    echo "$hits"
    status=1
  fi
done
# Qt belongs to controls and above.
for low in platform util store model; do
  dir=$src/$low
  [ -d "$dir" ] || continue
  if hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$dir"); then
    echo "$low includes Qt:"
    echo "$hits"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layers: ok"
exit $status
