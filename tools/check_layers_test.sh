#!/usr/bin/env bash
# Self-test of tools/check_layers.sh: builds small source trees in a
# temporary folder and checks that the script passes the sound ones and
# fails each kind of violation, naming the file.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check=$here/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in for the QtWidgets include folder.
widgets=$work/QtWidgets
mkdir -p "$widgets"
touch "$widgets"/{QWidget,QDialog,QMainWindow,QtWidgets,qwidget.h,qdialog.h}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree that keeps every rule.
sound_tree() {
  local t=$1
  rm -rf "$t"
  mkdir -p "$t"/{platform,util/text,store,model,controls/forms,app/ui,app/backups,trade/documents/ui,trade/editor,output/documents,online}
  printf '#include <string>\n' >"$t/platform/folders.h"
  printf '#include "platform/folders.h"\n' >"$t/util/text/packed_record.h"
  printf '#include "util/text/packed_record.h"\n' >"$t/store/sqlite_file.h"
  printf '#include "store/sqlite_file.h"\n' >"$t/model/currencies.h"
  printf '#include <QDialog>\n#include "model/currencies.h"\n' >"$t/controls/forms/my_form.h"
  printf '#include <QMainWindow>\n#include "controls/forms/my_form.h"\n' >"$t/app/ui/main_window.h"
  printf '#include <QString>\n#include "model/currencies.h"\n' >"$t/app/backups/backup_points.h"
  printf '#include "app/backups/backup_points.h"\n' >"$t/trade/documents/document.h"
  printf '#  include <QtWidgets/QTableView>\n#include "controls/forms/my_form.h"\n' \
    >"$t/trade/documents/ui/editor.cpp"
  printf '#include "trade/documents/document.h"\n' >"$t/online/exchange_rates.cpp"
  printf '#include "trade/documents/document.h"\n' >"$t/trade/editor/editor_rows.h"
  printf '#include "trade/documents/document.h"\n#include "trade/editor_notes.h"\n' \
    >"$t/output/documents/printout.cpp"
}

# expect_pass <tree> <what>
expect_pass() {
  local out
  if ! out=$("$check" --widgets-headers "$widgets" "$1" 2>&1); then
    fail "$2: the script failed a sound tree"
    echo "$out"
  fi
}

# expect_fail <tree> <word the message must hold> <what>
expect_fail() {
  local out rc
  out=$("$check" --widgets-headers "$widgets" "$1" 2>&1)
  rc=$?
  if [ $rc -ne 1 ]; then
    fail "$3: exit status $rc, expected 1"
    echo "$out"
  elif ! grep -qF -- "$2" <<<"$out"; then
    fail "$3: the message does not name $2"
    echo "$out"
  fi
}

tree=$work/src

sound_tree "$tree"
expect_pass "$tree" "sound tree"

# Each violation on its own in an otherwise sound tree.
# violation <file relative to the tree> <line> <word of the message> <what>
violation() {
  sound_tree "$tree"
  mkdir -p "$(dirname "$tree/$1")"
  printf '%s\n' "$2" >>"$tree/$1"
  expect_fail "$tree" "$3" "$4"
}

violation util/text/packed_record.h '#include "store/sqlite_file.h"' "util includes a higher layer" \
  "lower layer including a higher one"
violation model/currencies.h '#include "controls/forms/my_form.h"' "model includes a higher layer" \
  "model including the control kit"
violation trade/documents/document.h '#include "online/exchange_rates.h"' "trade includes a higher layer" \
  "trade including online"
violation model/currencies.h '#include <QString>' "model includes Qt" "Qt below controls"
violation app/backups/backup_points.h '#include <QDialog>' "app/backups/backup_points.h" \
  "Qt Widgets class header outside ui/"
violation trade/documents/document.h '#include <QtWidgets/QTableView>' "trade/documents/document.h" \
  "QtWidgets/ path outside ui/"
violation finance/ledger/ledger.cpp '# include <qwidget.h>' "finance/ledger/ledger.cpp" \
  "lower-case Qt Widgets header outside ui/"
violation organizer/calendar.h '#include <QtWidgets>' "organizer/calendar.h" "module header outside ui/"
violation online/exchange_rates.cpp '#include "controls/forms/my_form.h"' "online/exchange_rates.cpp" \
  "control kit outside ui/"
violation app/main_window.h '#include <QMainWindow>' "app/main_window.h" "window at the layer's root"
violation app/ui_helpers.cpp '#include <QWidget>' "app/ui_helpers.cpp" "a file named ui_... is not a ui/ folder"
violation output/guide/print.cpp '#include <QDialog>' "output/guide/print.cpp" "a folder ending in ui is not ui/"
violation output/documents/printout.cpp '#include "trade/editor/editor_rows.h"' "output includes trade/editor" \
  "output including the document editor"
violation output/documents/printout.h '#  include "trade/editor/ui/editor.h"' "output/documents/printout.h" \
  "output including the editor's windows"

# Qt Core and Gui stay allowed in the rules.
sound_tree "$tree"
printf '#include <QString>\n#include <QImage>\n' >>"$tree/trade/documents/document.h"
expect_pass "$tree" "Qt Core and Gui outside ui/"

# Without --widgets-headers the installed QtWidgets folder is found.
sound_tree "$tree"
printf '#include <QPushButton>\n' >>"$tree/app/backups/backup_points.h"
out=$("$check" "$tree" 2>&1)
rc=$?
if [ $rc -ne 1 ] || ! grep -qF "app/backups/backup_points.h" <<<"$out"; then
  fail "installed QtWidgets folder: exit status $rc"
  echo "$out"
fi

if [ $failures -gt 0 ]; then
  echo "layers self-test: $failures failed"
  exit 1
fi
echo "layers self-test: ok"
