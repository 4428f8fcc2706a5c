/*
 * Rows are plain indexes into list_: text, swatch, check and commands all look the category up
 * through CategoryAt, so Rebuild has to run after the list changes. A toggle or a finished name
 * edit does not write to the category; it leaves as toggled() or edited(), and the receiver stores
 * it. Until then Used keeps its old value, which the next SyncChecks would put back. editor_ and
 * editRow_ are set together by BeginEdit and cleared together by EndEdit, whichever key, click or
 * focus change ends the edit.
 */
#include "controls/categories/category_tree.h"

#include "controls/drawing/image_list.h"
#include "controls/text/qt_text.h"
#include "model/categories/category_ticks.h"
#include "platform/win1250.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace orv::controls {

using namespace orv::literals;
using model::TKategoria;

CategoryTree::CategoryTree(QWidget* parent) : TCustomVSTListBox(parent)
{
    setObjectName("VST");
    SetCheckSupport(true);
    SetFullRowSelect(true);
    SetDefaultNodeHeight(26);
}

const std::string& CategoryTree::ExtraSuffix()
{
    static const std::string suffix = " (spoza głównej listy kategorii)"_w;
    return suffix;
}

void CategoryTree::SetList(model::TKategorieLista* list)
{
    list_ = list;
    Rebuild(nullptr);
}

void CategoryTree::Rebuild(const TKategoria* current)
{
    // Drops an open edit instead of committing it: editRow_ counts the old rows, and after SetList
    // a commit would name a category of the new list.
    EndEdit(false, false);
    ResetNodes(list_ ? list_->Count() : 0);
    SyncChecks();
    // Stays -1 when no row holds the category; the search stops at the first match.
    int row = -1;
    for (int i = 0; list_ && i < list_->Count() && row < 0; ++i)
        if (list_->GetItem(i) == current)
            row = i;
    SetItemIndex(row);
    viewport()->update();
}

TKategoria* CategoryTree::CategoryAt(int row) const
{
    return list_ && row >= 0 && row < list_->Count() ? list_->GetItem(row) : nullptr;
}

void CategoryTree::SyncChecks()
{
    // Needs a category behind each node, so the nodes must have been reset to the list's count
    // first.
    for (int row = 0; row < GetCount(); ++row)
        SetNodeCheckState(row, CategoryAt(row)->Used ? TCheckState::Checked : TCheckState::Unchecked);
}

std::string CategoryTree::DoGetText(int row, int column) const
{
    const TKategoria* category = CategoryAt(row);
    if (!category)
        return {};
    if (column == 1)
        return model::ShortcutText(category->Shortcut);
    return category->Extra ? category->Name + ExtraSuffix() : category->Name;
}

void CategoryTree::DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const
{
    TCustomVSTListBox::DoPaintText(cell, font, color);
    color = palette().color(QPalette::WindowText);
}

void CategoryTree::DoGetImageIndex(int row, int column, const TImageList*& images, int& index) const
{
    images = Images();
    const TKategoria* category = CategoryAt(row);
    index = column == 0 && category ? category->Color : -1;
}

void CategoryTree::Toggle(int row)
{
    if (!CategoryAt(row))
        return;
    const bool checked = !IsChecked(row);
    SetNodeCheckState(row, checked ? TCheckState::Checked : TCheckState::Unchecked);
    emit toggled(row, checked);
}

void CategoryTree::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && event->button() == Qt::LeftButton && IsOnCheckBox(index.row(), pos)) {
        // An open name edit is committed first, so edited() goes out before toggled().
        EndEdit(true);
        FocusRow(index.row());
        Toggle(index.row());
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    TCustomVSTListBox::mousePressEvent(event);
}

void CategoryTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Clicks on the box are left out: the first press has toggled it already, and a second toggle
    // would undo that.
    if (index.isValid() && event->button() == Qt::LeftButton && !IsOnCheckBox(index.row(), pos)) {
        Toggle(index.row());
        event->accept();
        return;
    }
    TCustomVSTListBox::mouseDoubleClickEvent(event);
}

void CategoryTree::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Space) {
            Toggle(ItemIndex());
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_F2) {
            BeginEdit(ItemIndex());
            event->accept();
            return;
        }
    }
    TCustomVSTListBox::keyPressEvent(event);
}

void CategoryTree::BeginEdit(int row)
{
    TKategoria* category = CategoryAt(row);
    if (!category || (CanEdit && !CanEdit(row)))
        return;
    EndEdit(false, false);
    SetItemIndex(row);
    scrollTo(GetNode(row));
    QRect cell = visualRect(GetNode(row));
    // The editor covers the name, right of the check box and the swatch.
    const int left = CheckBoxRect(cell).right() + 3 + (Images() ? Images()->Width() + 2 : 0) + TextMargin() - 3;
    // Leaves the editor some width in a narrow column: with left 42 and cell.right() 50 the edge
    // becomes 30, giving 21 pixels.
    cell.setLeft(std::min(left, cell.right() - 20));
    editRow_ = row;
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName("edEdit");
    editor_->setText(ToQString(category->Name));
    editor_->setGeometry(cell.left(), cell.top(), cell.width(), std::max(cell.height(), editor_->sizeHint().height()));
    editor_->installEventFilter(this);
    editor_->show();
    editor_->selectAll();
    editor_->setFocus(Qt::OtherFocusReason);
}

void CategoryTree::EndEdit(bool commit, bool refocus)
{
    if (!editor_)
        return;
    QLineEdit* editor = editor_;
    // Cleared before hide() and setFocus(), which can send a FocusOut to the editor; eventFilter
    // would otherwise end the same edit twice.
    editor_ = nullptr;
    const int row = editRow_;
    editRow_ = -1;
    const std::string text = FromQString(editor->text());
    editor->removeEventFilter(this);
    editor->hide();
    // Deleted later because the call may come from eventFilter, while the editor is still handling
    // its event.
    editor->deleteLater();
    if (refocus)
        setFocus(Qt::OtherFocusReason);
    // By now the edit state is reset, so a receiver may rebuild the rows or start another edit.
    if (commit && CategoryAt(row))
        emit edited(row, text);
    viewport()->update();
}

bool CategoryTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                EndEdit(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Takes no focus back, or it would be pulled from the widget the user just went to.
            EndEdit(true, false);
        }
    }
    return TCustomVSTListBox::eventFilter(watched, event);
}

}  // namespace orv::controls
