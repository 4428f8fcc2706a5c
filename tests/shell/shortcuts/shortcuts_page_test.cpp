/*
 * Feeds keys to the shortcuts page and checks after each step that the editor behind it and the
 * widgets agree. The editor works on a list in memory, and its rows must be built before the page
 * shows them. One row goes through a refused key, a conflicting key and the removal of that key.
 */
#include "shell/shortcuts/shortcuts_page.h"

#include "platform/win1250.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace {

using namespace orv;
using namespace orv::literals;
using app::ShortcutType;
using model::SectionCode;

TEST(ShortcutsPage, KeysAreAcceptedRefusedRemovedAndConflictsNamed)
{
    app::TSkrotyLista list;
    // Taken in advance, so that giving the same key to another row makes a conflict.
    list.FindOrAddShortCut(ShortcutType::kAction, "aKosz").ShortCut = 0x404B;  // Ctrl+K
    app::ShortcutEditor editor(list);
    // The section takes rows 0 and 1, so the two commands are rows 2 and 3.
    editor.BuildRows({{SectionCode::kSalesInvoice, "Faktury", "Utwórz nową fakturę [Ctrl+N]"_w}},
                     {{"aZapisz", "Zapisz", ""}, {"aKosz", "Kosz", ""}});
    orv::shell::TShortcutsPage page(editor);
    page.resize(600, 400);
    page.ShowRows();
    // isVisible() is true only when the parents are shown too, so the conflict label needs a
    // visible page.
    page.show();

    auto* lx = page.findChild<QTreeWidget*>("lxSkroty");
    auto* ed = page.findChild<QKeySequenceEdit*>("edSkrot");
    auto* remove = page.findChild<QCheckBox*>("cxUsunSkrot");
    auto* label = page.findChild<QLabel*>("lbSkrot");
    auto* conflict = page.findChild<QLabel*>("lbKonflikt");
    ASSERT_TRUE(lx && ed && remove && label && conflict);
    EXPECT_EQ(lx->headerItem()->text(0), "Funkcja");
    EXPECT_EQ(lx->headerItem()->text(1), QString::fromUtf8("Skrót klawiszowy"));
    EXPECT_EQ(page.SelectedRow(), 0);
    EXPECT_EQ(label->text(), QString::fromUtf8("&Naciśnij tutaj nowy skrót dla funkcji „Faktury”:"));

    page.SelectRow(2);    // Zapisz
    page.ApplyKey(0x53);  // S alone: refused
    // 0 means no shortcut; the refused key must not stay in the edit field either.
    EXPECT_EQ(editor.ShortCutOf(2), 0);
    EXPECT_TRUE(ed->keySequence().isEmpty());

    QTest::keyClick(ed, Qt::Key_K, Qt::ControlModifier);
    // QKeySequenceEdit waits a moment for further keys before it finishes a sequence, so the
    // result may come late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.ShortCutOf(2) == 0x404B; }));
    EXPECT_EQ(lx->topLevelItem(2)->text(1), "Ctrl+K");
    // A conflict is reported but not refused: row 2 keeps Ctrl+K, and both rows that share it turn
    // red.
    EXPECT_TRUE(conflict->isVisible());
    EXPECT_EQ(conflict->text(), QString::fromUtf8("Podany skrót jest już używany przez funkcję „Kosz”."));
    EXPECT_EQ(lx->topLevelItem(2)->foreground(0).color(), QColor(0xC0, 0, 0));
    EXPECT_EQ(lx->topLevelItem(3)->foreground(0).color(), QColor(0xC0, 0, 0));

    remove->setChecked(true);
    EXPECT_EQ(editor.ShortCutOf(2), 0);
    EXPECT_TRUE(ed->keySequence().isEmpty());
    EXPECT_EQ(lx->topLevelItem(2)->text(1), "");
    EXPECT_FALSE(conflict->isVisible());
    // Removing the key from row 2 must clear the mark on row 3 as well. The normal colour is not
    // fixed here, so the test only asks for a different one.
    EXPECT_NE(lx->topLevelItem(3)->foreground(0).color(), QColor(0xC0, 0, 0));
}

}  // namespace
