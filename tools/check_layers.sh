#!/usr/bin/env bash
# Checks the layering of src/:
#   1. a folder includes only the folders before it in the layer order;
#   2. the folders below controls include no Qt header at all;
#   3. in the folders above controls (below the shell, which is the windows'
#      own floor), the rules and the windows live apart:
#      only a file inside a ui/ subfolder (trade/documents/ui/ ...)
#      may include a Qt Widgets header or a header of controls/;
#   4. a few folders stay apart from a lower one they could reach: output
#      prints what trade keeps of a document, never from the document
#      editor (trade/editor/).
#
# Usage: tools/check_layers.sh [--widgets-headers DIR] [SRC]
#   SRC                  the tree to check (default: src/ of this checkout)
#   --widgets-headers    the include folder of the QtWidgets module; every
#                        name in it (QWidget, QDialog, qwidget.h, ...) is a
#                        Qt Widgets header.  Found through qmake6 or the usual
#                        Debian folder when not given.
set -u

widgets_dir=
src=
while [ $# -gt 0 ]; do
  case $1 in
    --widgets-headers) widgets_dir=$2; shift 2 ;;
    *) src=$1; shift ;;
  esac
done
[ -n "$src" ] || src=$(dirname "$0")/../src

if [ -z "$widgets_dir" ]; then
  for candidate in \
    "$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null)/QtWidgets" \
    /usr/include/x86_64-linux-gnu/qt6/QtWidgets \
    /usr/include/qt6/QtWidgets; do
    if [ -d "$candidate" ]; then
      widgets_dir=$candidate
      break
    fi
  done
fi
if [ ! -d "$widgets_dir" ] || [ ! -e "$widgets_dir/QWidget" ]; then
  echo "layers: the QtWidgets include folder was not found (give --widgets-headers DIR)" >&2
  exit 2
fi

layers=(platform util store model controls app trade output finance organizer online shell)
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
status=0

# 1. No folder includes a higher one.
for ((i = 0; i < ${#layers[@]}; i++)); do
  dir=$src/${layers[i]}
  [ -d "$dir" ] || continue
  higher=("${layers[@]:i+1}")
  [ ${#higher[@]} -gt 0 ] || continue
  pattern="${include_re}($(
    IFS='|'
    echo "${higher[*]}"
  ))/"
  if hits=$(grep -rnE "$pattern" "$dir" 2>/dev/null); then
    echo "${layers[i]} includes a higher layer:"
    echo "$hits"
    status=1
  fi
done

# 2. Qt belongs to controls and above.
for low in platform util store model; do
  dir=$src/$low
  [ -d "$dir" ] || continue
  if hits=$(grep -rnE "${include_re}Q" "$dir"); then
    echo "$low includes Qt:"
    echo "$hits"
    status=1
  fi
done

# 3. Above controls, Qt Widgets and the control kit only inside ui/.
# The names of every header of the QtWidgets module, one a line.
ORV_WIDGETS_NAMES=$(ls -1 "$widgets_dir")
export ORV_WIDGETS_NAMES
for upper in app trade output finance organizer online; do
  dir=$src/$upper
  [ -d "$dir" ] || continue
  # The include lines of the layer's files outside ui/ folders, as
  # file:line:text, kept when they name a Qt Widgets or control-kit header.
  hits=$(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) \
    -not -path "$dir/ui/*" -not -path "$dir/*/ui/*" -print0 |
    xargs -0 -r grep -nHE "${include_re}" |
    awk -v prefix="$dir/" '
      BEGIN { n = split(ENVIRON["ORV_WIDGETS_NAMES"], list, "\n"); for (i = 1; i <= n; i++) widget[list[i]] = 1 }
      {
        header = $0
        sub(/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", header)
        sub(/[>"].*$/, "", header)
        if (header ~ /^controls\// || header ~ /^QtWidgets(\/|$)/ || (header in widget)) {
          line = $0
          if (index(line, prefix) == 1) line = substr(line, length(prefix) + 1)
          print line
        }
      }')
  if [ -n "$hits" ]; then
    echo "$upper includes Qt Widgets or the control kit outside a ui/ folder:"
    sed "s|^|$upper/|" <<<"$hits"
    status=1
  fi
done

# 4. Folders kept apart: "<folder> <folder it never includes>".
kept_apart=("output trade/editor")
for pair in "${kept_apart[@]}"; do
  read -r from to <<<"$pair"
  [ -d "$src/$from" ] || continue
  if hits=$(grep -rnE "${include_re}${to}/" "$src/$from"); then
    echo "$from includes $to:"
    echo "$hits"
    status=1
  fi
done

[ $status -eq 0 ] && echo "layers: ok"
exit $status
