/*
 * Lets the user pick one item from a column list that drops down in a panel. The combo keeps the
 * keyboard focus, passes key presses to the list and then handles them in KeyDown itself. The
 * list's current row and the combo's itemIndex_ are separate: hovering moves only the first, while
 * Choose sets the second together with the text and font of the field. The flags hotTracking_,
 * itemsChanging_ and settingIndex_ tell a hover, a rebuild and a call by the program from a user's
 * choice. Adding or removing items drops the choice.
 */
#include "controls/grids/choice_combo.h"

#include "controls/dropdown/screen_panel.h"
#include "controls/hooks/outside_click_hook.h"
#include "controls/system/form_placement.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace orv::controls {

namespace {

bool IsMovingKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

bool IsEnterOrEscape(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

}  // namespace

// ---- TChoiceItems -------------------------------------------------------------

int TChoiceItems::IndexOfData(int data) const
{
    for (int i = 0; i < items_.Count(); ++i)
        if (items_.Items(i)->Data == data)
            return i;
    return -1;
}

// The list takes ownership; the returned pointer is valid while the item stays in it. Changed runs
// after the insertion, so the callback counts the new item. In a combo that callback clears the
// choice: fill the items first, then set the index.
TChoiceItem* TChoiceItems::Add(std::unique_ptr<TChoiceItem> item)
{
    TChoiceItem* added = item.get();
    items_.Add(std::move(item));
    Changed();
    return added;
}

TChoiceItem* TChoiceItems::Add(std::initializer_list<std::string> texts, const std::string& caption, int data)
{
    auto item = std::make_unique<TChoiceItem>();
    std::size_t column = 0;
    for (const std::string& text : texts)
        if (column < item->Texts.size())
            item->Texts[column++] = text;
    item->Caption = caption;
    item->Data = data;
    return Add(std::move(item));
}

void TChoiceItems::Delete(int index)
{
    items_.DeleteAt(index);
    Changed();
}

std::unique_ptr<TChoiceItem> TChoiceItems::Extract(int index)
{
    std::unique_ptr<TChoiceItem> item = items_.Extract(index);
    Changed();
    return item;
}

void TChoiceItems::Clear()
{
    items_.Clear();
    Changed();
}

void TChoiceItems::Changed()
{
    if (OnChange)
        OnChange();
}

// ---- TChoiceList --------------------------------------------------------------

TChoiceList::TChoiceList(TChoiceCombo& combo, QWidget* parent) : TVSTColumns(parent), combo_(combo)
{
    setObjectName(QStringLiteral("ChoiceList"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetHeaderVisible(true);
    SetPlatformSelection(false);
    SetFullRowSelect(true);
    SetScrollOnFocus(false);
    // Without tracking, Qt reports moves only while a button is down, and hovering would not work.
    viewport()->setMouseTracking(true);
    // The hook is made on the first use of the scroll bar and then kept; each later use switches
    // it on again, and hideEvent switches it off.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) {
        if (!hook_) {
            hook_ = std::make_unique<TOutsideClickHook>(this);
            connect(hook_.get(), &TOutsideClickHook::outsideClicked, this, [this] {
                combo_.setFocus(Qt::MouseFocusReason);
                // Closed once the press has reached its receiver.
                QCoreApplication::postEvent(&combo_, new QEvent(kCloseList));
            });
        }
        hook_->SetHooked(true);
    });
}

TChoiceList::~TChoiceList() = default;

bool TChoiceList::MouseHookOn() const { return hook_ && hook_->Hooked(); }

void TChoiceList::SetAutoSizeColumn(int column)
{
    TVSTColumns::SetAutoSizeColumn(column);
    SetHeaderAutoResize(true);
}

// Makes a row current without choosing it: hotTracking_ keeps DoFocusChange from calling Choose.
// hotRow_ is set last because DoFocusChange resets it to -1.
void TChoiceList::SetHotIndex(int row)
{
    {
        const QScopedValueRollback hot(hotTracking_, true);
        SetItemIndex(row);
    }
    hotRow_ = row;
}

std::string TChoiceList::DoGetText(int row, int column) const
{
    if (row < 0 || row >= combo_.Items().Count() || column < 0 || column >= kChoiceColumnCount)
        return {};
    return combo_.Items().GetItem(row)->Texts[static_cast<std::size_t>(column)];
}

void TChoiceList::DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const
{
    if (cell.Row < 0 || cell.Row >= combo_.Items().Count())
        return;
    const TChoiceItem* item = combo_.Items().GetItem(cell.Row);
    font.setBold(item->FontStyle & fsBold);
    font.setItalic(item->FontStyle & fsItalic);
    font.setUnderline(item->FontStyle & fsUnderline);
    font.setStrikeOut(item->FontStyle & fsStrikeOut);
    color = ToQColor(item->FontColor != 0 ? item->FontColor : clWindowText);
}

void TChoiceList::DoBeforeCellPaint(TCellPaint& cell) const
{
    const bool framed = cell.Row >= 0 && cell.Row < combo_.Items().Count() && cell.Column >= 0 &&
                        cell.Column < kChoiceColumnCount &&
                        combo_.Items().GetItem(cell.Row)->Framed[static_cast<std::size_t>(cell.Column)];
    if (cell.Focused)
        cell.Painter.fillRect(cell.CellRect, ToQColor(GetSelectionColor(true)));
    else if (framed)
        cell.Painter.fillRect(cell.CellRect, ToQColor(clWindow));
    if (framed) {
        cell.Painter.save();
        cell.Painter.setPen(ToQColor(clWindowText));
        cell.Painter.setBrush(Qt::NoBrush);
        // drawRect with a thin pen reaches one pixel past the right and bottom edges, so the
        // rectangle is shrunk to stay in the cell.
        cell.Painter.drawRect(cell.CellRect.adjusted(0, 0, -1, -1));
        cell.Painter.restore();
    }
    TVSTColumns::DoBeforeCellPaint(cell);
}

bool TChoiceList::DoFocusChanging(int oldRow, int newRow) { return oldRow != newRow; }

void TChoiceList::DoFocusChange(int row)
{
    TVSTColumns::DoFocusChange(row);
    hotRow_ = -1;
    // Moving the current row by key chooses at once, even with the list open. With row 2 chosen,
    // hovering over row 4 changes nothing here, but Down from there chooses row 5.
    if (row >= 0 && row != combo_.itemIndex_ && !hotTracking_ && !combo_.itemsChanging_)
        combo_.Choose(row);
}

// Rows past either end are clamped: in a list of 10, MoveTo(-1) goes to 0 and MoveTo(14) to 9.
void TChoiceList::MoveTo(int row)
{
    const int count = GetCount();
    if (count == 0)
        return;
    row = std::clamp(row, 0, count - 1);
    SetItemIndex(row);
    scrollTo(GetNode(row), QAbstractItemView::EnsureVisible);
}

void TChoiceList::KeyMessage(QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        combo_.setFocus(Qt::TabFocusReason);
        return;
    }
    if (OnKeyDown) {
        // The handler takes the key by reference and sets it to 0 to consume it, as ListKeyDown
        // does for Enter and Esc.
        OnKeyDown(key, modifiers);
        if (key == 0)
            return;
    }
    // Keys with Alt or Ctrl are the combo's.
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier))
        return;
    const int current = ItemIndex();
    // A page is one row less than the drop-down count, so one row of the old page stays in sight:
    // 8 rows give steps of 7.
    const int page = std::max(1, combo_.DropDownCount() - 1);
    switch (key) {
    case Qt::Key_Up: MoveTo(current < 0 ? 0 : current - 1); break;
    case Qt::Key_Down: MoveTo(current + 1); break;
    case Qt::Key_PageUp: MoveTo(current - page); break;
    case Qt::Key_PageDown: MoveTo(current < 0 ? page : current + page); break;
    case Qt::Key_Home: MoveTo(0); break;
    case Qt::Key_End: MoveTo(GetCount() - 1); break;
    default:
        if (!event->text().isEmpty() && event->text().at(0).isPrint())
            keyboardSearch(event->text());
        break;
    }
}

void TChoiceList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    const QPoint pos = parentWidget() ? viewport()->mapTo(parentWidget(), local) : local;
    // A repeated position is skipped, so a resting mouse does not take the current row back from
    // the keys.
    if (viewport()->rect().contains(local) && pos != lastMousePos_) {
        // The first move after the list was shown or moved selects nothing
        // (a window opening under a resting mouse gets one).
        if (lastMousePos_.x() != 0 && lastMousePos_.y() != 0) {
            const QModelIndex index = indexAt(local);
            if (index.isValid()) {
                SetHotIndex(index.row());
                viewport()->update();
            }
        }
        lastMousePos_ = pos;
    }
    TVSTColumns::mouseMoveEvent(event);
}

void TChoiceList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        // Read before the base class moves the current row; a press below the last row keeps the
        // current one.
        rowAtPress_ = index.isValid() ? index.row() : ItemIndex();
    }
    {
        // The press only moves the current row; the combo chooses.
        const QScopedValueRollback hot(hotTracking_, true);
        TVSTColumns::mousePressEvent(event);
    }
    emit mousePressed(event->button(), event->position().toPoint());
}

void TChoiceList::showEvent(QShowEvent* event)
{
    TVSTColumns::showEvent(event);
    ForgetMousePos();
}

void TChoiceList::hideEvent(QHideEvent* event)
{
    TVSTColumns::hideEvent(event);
    ForgetMousePos();
    if (hook_)
        hook_->SetHooked(false);
}

// ---- TChoiceCombo -------------------------------------------------------------

TChoiceCombo::TChoiceCombo(QWidget* parent) : TGlyphComboBox(parent)
{
    setObjectName(QStringLiteral("ChoiceCombo"));
    SetFreeze(false);
    resize(width(), std::max(23, height()));
    list_ = new TChoiceList(*this, nullptr);
    panel_ = new TRoundedScreenPanel(this, list_);
    panel_->setObjectName(QStringLiteral("ChoicePanel"));
    panel_->hide();
    list_->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { ListKeyDown(key); };
    connect(list_, &TChoiceList::mousePressed, this,
            [this](Qt::MouseButton button, QPoint pos) { ListMouseDown(button, pos); });
    items_.OnChange = [this] { ItemsChanged(); };
}

TChoiceCombo::~TChoiceCombo()
{
    items_.OnChange = nullptr;
    list_->OnKeyDown = nullptr;
    disconnect(list_, &TChoiceList::mousePressed, this, nullptr);
    // The list refers to the combo: it goes first.  The combo no longer
    // knows it while it goes, as hiding it reaches back to the combo.
    delete std::exchange(panel_, nullptr);
}

// panel_ is null while the destructor deletes the panel, when hiding the list can still reach this
// combo.
bool TChoiceCombo::PanelShown() const { return panel_ && panel_->isVisible(); }

// itemsChanging_ stops DoFocusChange from choosing a row while the list is rebuilt. The current
// row is cleared before the row count changes, so it cannot point past the new end.
void TChoiceCombo::ItemsChanged()
{
    const QScopedValueRollback changing(itemsChanging_, true);
    itemIndex_ = -1;
    list_->SetItemIndex(-1);
    list_->SetRootNodeCount(items_.Count());
    list_->viewport()->update();
}

void TChoiceCombo::SetItemIndex(int index)
{
    // Keeps changed() silent: it reports the user's choices, not the program's.
    const QScopedValueRollback setting(settingIndex_, true);
    if (index < 0) {
        list_->SetItemIndex(-1);
        return;
    }
    if (index >= items_.Count())
        return;
    list_->SetItemIndex(index);
    // The list normally calls Choose through DoFocusChange. It does not when the row is already
    // current there, for example after a hover, so the choice is made here.
    if (itemIndex_ != index)
        Choose(index);
}

// itemIndex_ must be set first, as UpdateFont reads it. A row outside the items gives an empty
// text and a plain font.
void TChoiceCombo::Choose(int row)
{
    itemIndex_ = row;
    UpdateFont();
    SetText(row >= 0 && row < items_.Count() ? items_.GetItem(row)->Caption : std::string());
    if (!settingIndex_)
        emit changed();
}

void TChoiceCombo::UpdateFont()
{
    const TChoiceItem* item = itemIndex_ >= 0 && itemIndex_ < items_.Count() ? items_.GetItem(itemIndex_) : nullptr;
    const TFontStyles styles = item ? item->FontStyle : 0;
    QFont f = font();
    f.setBold(styles & fsBold);
    f.setItalic(styles & fsItalic);
    f.setUnderline(styles & fsUnderline);
    f.setStrikeOut(styles & fsStrikeOut);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Text, ToQColor(item && item->FontColor != 0 ? item->FontColor : clWindowText));
    setPalette(p);
    update();
}

bool TChoiceCombo::IsColumnVisible(int column) const { return list_->IsColumnVisible(column); }

void TChoiceCombo::SetColumnVisible(int column, bool visible)
{
    if (list_->IsColumnVisible(column) == visible)
        return;
    list_->SetColumnVisible(column, visible);
    UpdateDropDownWidth(0);
}

void TChoiceCombo::UpdateDropDownWidth(int width)
{
    // A width of 0 asks for the sum of the visible columns: 40, 100 and 60 with the second hidden
    // give 100.
    if (width == 0)
        for (int column = 0; column < list_->ColumnCount(); ++column)
            if (list_->IsColumnVisible(column))
                width += list_->ColumnWidth(column);
    listWidth_ = width;
    panel_->resize(listWidth_ + panel_->FrameExtent(), panel_->height());
}

void TChoiceCombo::DoPullDown()
{
    TGlyphComboBox::DoPullDown();
    OpenList();
}

void TChoiceCombo::OpenList()
{
    if (listWidth_ == 0)
        UpdateDropDownWidth(0);
    const int header = list_->HeaderVisible() ? list_->header()->sizeHint().height() : 0;
    // Room for dropDownCount_ rows, however few items there are: 8 rows of 20 with a frame of 4
    // and a header of 22 make 186. For a field from 976 to 1000 on a screen whose bottom() is
    // 1079, 1000 + 186 is too low, so the panel goes above, at 976 - 186 = 790.
    const int height = dropDownCount_ * list_->RowHeight() + panel_->FrameExtent() + header;
    panel_->resize(listWidth_ + panel_->FrameExtent(), height);
    const QPoint below = mapToGlobal(QPoint(this->width(), this->height()));
    int top = below.y();
    if (const QScreen* screen = GetActiveMonitor(); screen && top + height > screen->geometry().bottom())
        top = mapToGlobal(QPoint(0, 0)).y() - height;
    panel_->move(below.x() - panel_->width(), top);
    panel_->SetWasShown();
    list_->ForgetHotRow();
    list_->ForgetMousePos();
    panel_->show();
    panel_->raise();
    if (itemIndex_ >= 0)
        list_->scrollTo(list_->GetNode(itemIndex_), QAbstractItemView::EnsureVisible);
}

// Leaves the list on the chosen row: after hovering from row 2 to row 5 it returns to 2, through
// SetHotIndex so that nothing is chosen. A second call finds the panel hidden and does nothing.
void TChoiceCombo::CloseUp()
{
    if (!PanelShown())
        return;
    panel_->hide();
    // A row only hovered is not chosen.
    if (list_->HotRow() >= 0)
        list_->SetHotIndex(itemIndex_);
    list_->ForgetHotRow();
    TGlyphComboBox::CloseUp();
}

bool TChoiceCombo::event(QEvent* event)
{
    if (event->type() == kCloseList) {
        CloseUp();
        return true;
    }
    if (PanelShown()) {
        // The open list takes every key, Tab and shortcut keys too.
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt send the key as an ordinary KeyPress instead of
            // running the shortcut.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // Called directly because QWidget::event would use Tab to move the focus.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return TGlyphComboBox::event(event);
}

void TChoiceCombo::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Enter and Esc of a closed combo belong to the window.
    if (!PanelShown() && IsEnterOrEscape(event->key())) {
        event->ignore();
        return;
    }
    event->accept();
    int key = event->key();
    if (key == Qt::Key_Left)
        key = Qt::Key_Up;
    else if (key == Qt::Key_Right)
        key = Qt::Key_Down;
    if (!QWidget::mouseGrabber()) {
        QKeyEvent mapped(QEvent::KeyPress, key, event->modifiers(), event->text(), event->isAutoRepeat(),
                         event->count());
        list_->KeyMessage(&mapped);
        // Handed back by the list.
        if (PanelShown() && !IsEnterOrEscape(key) && !IsMovingKey(key))
            keyFromList_ = true;
    }
    KeyDown(key, modifiers);
}

void TChoiceCombo::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Set for a key the open list was given that is neither a moving key nor Enter or Esc, such as
    // a letter for its search. Of these only F4 goes on, because it closes the list.
    if (keyFromList_) {
        keyFromList_ = false;
        if (key != Qt::Key_F4)
            return;
    }
    if (OnKeyDown) {
        OnKeyDown(key, modifiers);
        if (key == 0)
            return;
    }
    const bool toggle = ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::AltModifier) ||
                        (key == Qt::Key_F4 && modifiers == Qt::NoModifier);
    if (toggle) {
        if (!PanelShown())
            PressField(false);
        else
            CloseUp();
        return;
    }
    if (items_.Count() == 0)
        return;
    // Ctrl+Home and Ctrl+End arrive here unhandled, as KeyMessage leaves keys with Ctrl alone.
    // After a plain Home or End the list has already moved and this changes nothing.
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        const int row = key == Qt::Key_Home ? 0 : items_.Count() - 1;
        list_->SetItemIndex(row);
        if (row != itemIndex_)
            Choose(row);
    }
}

void TChoiceCombo::ListKeyDown(int& key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Chosen before CloseUp, which would put a hovered row back to the old choice. Esc skips
        // this and drops a hovered row, but rows reached by the arrow keys were chosen on the way.
        const int row = list_->ItemIndex();
        if (row >= 0 && row != itemIndex_)
            Choose(row);
    }
    if (IsEnterOrEscape(key)) {
        CloseUp();
        setFocus(Qt::OtherFocusReason);
        key = 0;
    }
}

void TChoiceCombo::ListMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (button != Qt::LeftButton || !list_->viewport()->rect().contains(pos))
        return;
    const int row = list_->RowAtPress();
    // Made current without choosing; forgetting the hot row then keeps CloseUp from moving the
    // list back. Choose comes last, so changed() is emitted with the panel closed and the focus in
    // the field.
    list_->SetHotIndex(row);
    list_->ForgetHotRow();
    CloseUp();
    setFocus(Qt::MouseFocusReason);
    if (row >= 0 && row != itemIndex_)
        Choose(row);
}

void TChoiceCombo::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    const int count = items_.Count();
    if (count == 0)
        return;
    if (PanelShown()) {
        const int top = std::max(list_->GetTopIndex(), 0);
        // One wheel notch is 120, so it scrolls 120 / 40 = 3 rows; a positive delta, wheel up,
        // goes toward the first row.
        list_->SetTopIndex(std::clamp(top - delta / 40, 0, count - 1));
        return;
    }
    // Closed, a notch moves the choice by 120 / 120 = 1 row: from row 4 a notch up gives 3. With
    // no current row (-1) either direction gives 0.
    const int row = std::clamp(list_->ItemIndex() - delta / 120, 0, count - 1);
    list_->SetItemIndex(row);
    if (row != itemIndex_)
        Choose(row);
}

void TChoiceCombo::focusOutEvent(QFocusEvent* event)
{
    TGlyphComboBox::focusOutEvent(event);
    // A popup that takes the focus, such as a context menu, leaves the list open.
    if (event->reason() != Qt::PopupFocusReason)
        CloseUp();
}

}  // namespace orv::controls
