/*
 * Drives widgets as a user would, through focus and key presses, for tests of windows with a
 * company block. Settle is called between steps so that what one step sets off is done before the
 * next begins.
 */
#include "qt_test_support.h"

#include "road_hand.h"

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"

#include <QTest>
#include <QWidget>

namespace orv::test {

void TypeText(QWidget* widget, const QString& text) { road::TypeText(widget, text); }

void Settle() { road::Settle(); }

void TypeOverAndLeave(QWidget* field, const QString& text)
{
    field->setFocus();
    Settle();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    TypeText(field, text);
    // Tab moves the focus away, so whatever the field does on being left also runs.
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

controls::TPullMemo* BlockField(const QWidget* window, const char* name)
{
    // The block ("Firma") first: the positions of an editor have a
    // "cbNazwa" of their own.
    const QWidget* block = window ? window->findChild<QWidget*>("Firma") : nullptr;
    // A window without such a block is searched as a whole; the result is null if the field is not
    // found.
    if (!block)
        block = window;
    auto* field = block ? block->findChild<controls::TPullMemo3*>(name) : nullptr;
    return field ? field->GetMemo() : nullptr;
}

void TypeCompany(const QWidget* window, const QString& identifier)
{
    controls::TPullMemo* field = BlockField(window, "cbFirma");
    field->setFocus();
    Settle();
    field->selectAll();
    TypeText(field, identifier);
    // The block loads the identifier on its short timer.
    Settle();
    // The name is typed only if loading left it empty, so a known company keeps its own.
    controls::TPullMemo* name = BlockField(window, "cbNazwa");
    if (name->toPlainText().trimmed().isEmpty()) {
        name->setFocus();
        Settle();
        TypeText(name, identifier);
    }
    Settle();
}

}  // namespace orv::test
