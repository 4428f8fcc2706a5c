/*
 * Lets the user and the program change row checks kept in the list's nodes. Clicks, double clicks
 * and Space go through Toggle, which refuses disabled rows, and end in checkClicked; writes from
 * code go through SetState and emit nothing. settingState_ is up during those writes and while
 * states are put back after a rebuild, and DoChecked does nothing as long as it is.
 */
#include "controls/lists/vst_check_list_box.h"

#include "platform/error.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>
#include <vector>

namespace orv::controls {

TVSTCheckListBox::TVSTCheckListBox(QWidget* parent) : TVSTListBox(parent)
{
    setObjectName("VSTCheckListBox");
    SetCheckSupport(true);
    SetItemHeight(18);
}

TCheckState TVSTCheckListBox::GetState(int index) const
{
    const TCheckState state = NodeCheckState(index);
    switch (state) {
    case TCheckState::Unchecked:
    case TCheckState::Checked:
    case TCheckState::Mixed: return state;
    }
    throw Error("Unexpected CheckState");
}

void TVSTCheckListBox::SetState(int index, TCheckState state)
{
    // The value is tested before settingState_ is raised, so this throw cannot leave the flag set.
    switch (state) {
    case TCheckState::Unchecked:
    case TCheckState::Checked:
    case TCheckState::Mixed: break;
    default: throw Error("Unexpected State");
    }
    settingState_ = true;
    SetNodeCheckState(index, state);
    settingState_ = false;
}

void TVSTCheckListBox::SetChecked(int index, bool value)
{
    SetState(index, value ? TCheckState::Checked : TCheckState::Unchecked);
}

void TVSTCheckListBox::SetItemEnabled(int index, bool enabled)
{
    SetNodeEnabled(index, enabled);
    InvalidateItem(index);
}

void TVSTCheckListBox::CheckAll(bool value)
{
    for (int row = 0; row < GetCount(); ++row)
        if (NodeEnabled(row))
            SetChecked(row, value);
    // Runs for either value: after CheckAll(false) a disabled row that stayed checked becomes
    // current, otherwise row 0.
    SelectFirstWithChecked(true);
}

int TVSTCheckListBox::CheckedCount() const
{
    int count = 0;
    for (int row = 0; row < GetCount(); ++row)
        if (GetChecked(row))
            ++count;
    return count;
}

void TVSTCheckListBox::SelectFirstWithChecked(bool value)
{
    int found = 0;
    for (int row = 0; row < GetCount(); ++row)
        if (GetChecked(row) == value) {
            found = row;
            break;
        }
    SetItemIndex(found);
    SetTopIndex(found);
}

void TVSTCheckListBox::RefreshItems()
{
    // The base rebuild replaces every node, so the states are saved first. Going from 5 rows to 3
    // drops the last two; added rows keep the node defaults.
    std::vector<std::pair<TCheckState, bool>> states;
    for (int row = 0; row < GetCount(); ++row)
        states.emplace_back(NodeCheckState(row), NodeEnabled(row));
    TVSTListBox::RefreshItems();
    settingState_ = true;
    for (int row = 0; row < GetCount() && row < static_cast<int>(states.size()); ++row) {
        SetNodeCheckState(row, states[static_cast<size_t>(row)].first);
        SetNodeEnabled(row, states[static_cast<size_t>(row)].second);
    }
    settingState_ = false;
}

bool TVSTCheckListBox::Toggle(int row)
{
    if (row < 0 || row >= GetCount() || !NodeEnabled(row))
        return false;
    // A Mixed row does not count as checked, so it becomes Checked.
    SetNodeCheckState(row, GetChecked(row) ? TCheckState::Unchecked : TCheckState::Checked);
    return true;
}

void TVSTCheckListBox::DoChecked(int row)
{
    if (settingState_)
        return;
    FocusRow(row);
    emit checkClicked();
}

void TVSTCheckListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        TVSTListBox::mousePressEvent(event);
        return;
    }
    const int row = index.row();
    if (IsOnCheckBox(row, pos)) {
        // The base press handler is skipped on this path, so DoChecked makes the row current and
        // the focus is set by hand.
        if (Toggle(row))
            DoChecked(row);
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    const bool hadFocus = hasFocus();
    // Read before the base call, which makes the pressed row current. Read afterwards, the first
    // click on another row would toggle it as well as select it.
    const bool wasCurrent = currentIndex().isValid() && currentIndex().row() == row;
    TVSTListBox::mousePressEvent(event);
    if (hadFocus && wasCurrent && Toggle(row))
        emit checkClicked();
}

void TVSTCheckListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && event->button() == Qt::LeftButton && !IsOnCheckBox(index.row(), pos) && Toggle(index.row()))
        emit checkClicked();
    TVSTListBox::mouseDoubleClickEvent(event);
}

void TVSTCheckListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        const int row = ItemIndex();
        // With no current row ItemIndex gives -1, which Toggle refuses. Space is accepted even
        // then and never reaches the base class.
        if (Toggle(row))
            DoChecked(row);
        event->accept();
        return;
    }
    TVSTListBox::keyPressEvent(event);
}

}  // namespace orv::controls
