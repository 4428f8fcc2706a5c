/*
 * Runs a text field with a drop-down list of entries. The list panel is built when first needed
 * and takes no focus: the field receives the keys and hands them to the open list, and keys,
 * hovering and close requests come back as custom events through event(). Entries reach the text
 * through SetText under listSelecting_, which keeps Change from resetting the list. Flags held for
 * the length of a block tell typing from writes by the program. fieldChanged goes out directly,
 * from the change timer or from the preview timer. HideList undoes what DropDown did to the button
 * and WantReturns.
 */
#include "controls/dropdown/pull_memo.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/pull_memo2.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/memos/mem_utils.h"
#include "controls/system/form_placement.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_height.h"
#include "platform/win1250.h"
#include "util/flag_hold.h"
#include "util/list_routines/string_list_routines.h"
#include "util/text/locale_compare.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

namespace orv::controls {

using namespace orv::literals;

namespace {

// Compares letter case too, to tell a true prefix from one that IndexOfPrefix found ignoring case.
bool StartsWithExactly(const std::string& entry, const std::string& text) { return entry.starts_with(text); }

// The grey of the prompt text.
constexpr TColor kPromptColor = 0x575757;

}  // namespace

TPullMemo::TPullMemo(QWidget* parent) : TMemo2(parent)
{
    setObjectName(QStringLiteral("PullMemo"));
    changeTimer_.setSingleShot(true);
    // Changes that follow each other before the timer fires restart it, so they end in one
    // fieldChanged.
    changeTimer_.setInterval(1);
    connect(&changeTimer_, &QTimer::timeout, this, [this] { emit fieldChanged(); });
    previewTimer_.setSingleShot(true);
    connect(&previewTimer_, &QTimer::timeout, this, [this] { PreviewFired(); });
}

TPullMemo::~TPullMemo()
{
    changeTimer_.stop();
    previewTimer_.stop();
    // Both callbacks point to this memo, so they are cut before its members go.
    if (list_) {
        list_->OnKeyDown = nullptr;
        disconnect(list_, &TrmCustomScreenListBox::mousePressed, this, nullptr);
    }
}

TPullMemo2* TPullMemo::Host() const { return qobject_cast<TPullMemo2*>(parentWidget()); }

// ---- Text and prompt ------------------------------------------------------------

std::string TPullMemo::Text() const
{
    // While PreviewFired emits fieldChanged, listeners that ask for the text get the current row's
    // entry, although the window still holds the old text.
    if (previewText_ && list_ && list_->ItemIndex() >= 0)
        return list_->Items()[list_->ItemIndex()];
    std::string text = WindowText();
    // A shown prompt counts as an empty text. With the focus in the field the same words are taken
    // as typed text.
    if (!prompt_.empty() && text == prompt_ && !IsFocused())
        return {};
    return text;
}

void TPullMemo::WriteWindowText(const std::string& text)
{
    // Makes Change return at once; SetText calls Change itself, after the write, in the cases that
    // need it.
    util::FlagHold writing(writingText_);
    SetWindowText(text);
}

void TPullMemo::SetTextSilently(const std::string& text)
{
    util::FlagHold silent(silent_);
    SetText(text);
}

void TPullMemo::SetText(const std::string& text)
{
    // A read-only memo still takes text from the program; only writes for which SettingTextNow
    // holds are refused.
    if (isReadOnly() && SettingTextNow())
        return;
    if (!CanHoldText(text)) {
        QApplication::beep();
        return;
    }
    if (text != Text() || forceText_) {
        WriteWindowText(text);
        // Outside a list selection the signal is emitted directly below, so Change runs with
        // noDeferredChange_ held, or the timer would send it a second time. During a list
        // selection Change starts the timer instead, unless a caller holds noDeferredChange_.
        if (!listSelecting_) {
            if (!SettingTextNow() && IsFocused()) {
                util::FlagHold noDeferred(noDeferredChange_);
                Change();
                selectAll();
            }
            if (!IsFocused()) {
                FitHeight();
                if (TPullMemo2* host = Host())
                    host->AdjustLayout();
            }
            if (!forceText_ && !silent_)
                emit fieldChanged();
        } else {
            Change();
        }
    }
    UpdatePrompt();
}

void TPullMemo::SetPrompt(const std::string& prompt)
{
    if (prompt == prompt_)
        return;
    prompt_ = prompt;
    UpdatePrompt();
}

void TPullMemo::SetPromptLook(bool prompt)
{
    promptLook_ = prompt;
    QFont f = font();
    f.setItalic(prompt);
    if (!prompt) {
        f.setBold(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
    }
    setFont(f);
    QPalette p = palette();
    const QColor color = ToQColor(prompt ? kPromptColor : clWindowText);
    p.setColor(QPalette::Active, QPalette::Text, color);
    // Qt uses the Inactive group while the window is not the active one, so both groups get the
    // colour.
    p.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(p);
}

void TPullMemo::UpdatePrompt()
{
    if (updatingPrompt_ || (prompt_.empty() && lastPrompt_.empty()))
        return;
    util::FlagHold updating(updatingPrompt_);
    util::FlagHold selecting(listSelecting_);
    util::FlagHold noDeferred(noDeferredChange_);
    if (!IsFocused() && !prompt_.empty()) {
        if (Text().empty()) {
            WriteWindowText(prompt_);
            SetPromptLook(true);
        } else {
            SetPromptLook(false);
        }
    } else {
        const std::string text = WindowText();
        // lastPrompt_ lets a prompt that was just removed be recognised: after SetPrompt with an
        // empty text the old prompt still stands in the window, equals lastPrompt_ and is cleared
        // here.
        if (text == prompt_ || text == lastPrompt_) {
            if (!text.empty())
                WriteWindowText({});
            SetPromptLook(false);
        }
    }
    lastPrompt_ = prompt_;
}

// ---- The list ---------------------------------------------------------------------

TScreenPanel* TPullMemo::GetDropDown()
{
    if (panel_)
        return panel_;
    TScreenPanel* panel = rounded_ ? new TRoundedScreenPanel(this) : new TScreenPanel(this);
    // Both members are set before listCreated is emitted, so a listener that calls GetList gets
    // this list and does not start a second one. At that point the list has no entries yet.
    panel_ = panel;
    list_ = panel->List();
    QFont listFont = font();
    listFont.setItalic(false);
    list_->setFont(listFont);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->SetSelectionDraw(TSelectionDraw::sdClassic);
    // Rows high enough for accented capitals.
    list_->SetItemHeight(std::max(list_->GetItemHeight(), PolishTextHeight(listFont) + 2));
    emit listCreated();
    panel->resize(width(), 8 * OneLineHeight(DefaultHeight()));
    panel->hide();
    // Connected after listCreated, so this replaces any OnKeyDown a listener of that signal has
    // set.
    list_->OnKeyDown = [this](int& key, Qt::KeyboardModifiers modifiers) { ListKeyDown(key, modifiers); };
    connect(list_, &TrmCustomScreenListBox::mousePressed, this,
            [this](Qt::MouseButton button, QPoint pos) { ListMouseDown(button, pos); });
    list_->SetItems(Items());
    return panel;
}

TrmCustomScreenListBox* TPullMemo::GetList()
{
    GetDropDown();
    return list_;
}

bool TPullMemo::IsDroppedDown() { return GetDropDown()->isVisible(); }

// Unlike IsDroppedDown this does not build the list, so the key and focus handlers can ask it
// freely.
bool TPullMemo::ListShown() const { return panel_ && panel_->isVisible(); }

void TPullMemo::ItemsChanged()
{
    if (list_)
        list_->SetItems(Items());
}

void TPullMemo::SetButtonDown(bool down)
{
    if (auto* button = qobject_cast<TrmSpeedButton2*>(HostButton()))
        button->SetDroppedDown(down);
}

int TPullMemo::ListRows()
{
    // A fixed count wins; 0 means that the number of rows follows from the screen and the row
    // height, with at least one.
    if (dropDownCount_ != 0)
        return dropDownCount_;
    const QWidget* field = Host() ? static_cast<QWidget*>(Host()) : this;
    return std::max(1, DropDownRowsForScreen(field, GetList()->RowHeight()));
}

void TPullMemo::DropDown()
{
    // HideList or RestoreWantReturns needs this value, so it is saved before WantReturns is
    // switched on for the time the list is open.
    savedWantReturns_ = WantReturns();
    SetWantReturns(true);
    SetButtonDown(true);
    setFocus(Qt::OtherFocusReason);
    selectAll();
    if (OnPullDown) {
        bool handled = false;
        OnPullDown(*this, handled);
        // The handler has taken over and must itself raise the button and restore WantReturns at
        // the end, because HideList does nothing while the panel is not shown.
        if (handled)
            return;
    }
    TScreenPanel* panel = GetDropDown();
    TrmCustomScreenListBox* list = list_;
    if (list->HoverNotify())
        previewTimer_.setInterval(180);

    TPullMemo2* host = Host();
    const int leftExtra = host ? host->GetLeftExtraWidth() : 0;
    const int rightExtra = host ? host->GetRightExtraWidth() : 0;
    const int buttonWidth = host ? host->ButtonWidth() : 0;
    int listWidth = 0;
    if (autoDropWidth_) {
        int longest = -1;
        for (int i = 0; i < list->GetCount(); ++i)
            if (longest < 0 || list->Items()[i].size() > list->Items()[longest].size())
                longest = i;
        const int textWidth =
            longest < 0 ? 0 : QFontMetrics(list->font()).horizontalAdvance(ToQString(list->Items()[longest]));
        const QWidget* field = host ? static_cast<QWidget*>(host) : this;
        const int listLeft = field->mapToGlobal(QPoint(0, 0)).x();
        const QScreen* screen = GetActiveMonitor();
        const int screenRight = screen ? screen->geometry().x() + screen->geometry().width() : listLeft + 4096;
        // For a text of 150 pixels, a button of 17 and a field of 100 the wish is 150 + 17 + 20 =
        // 187. The screen edge may cut it down, but the outer maximum keeps at least 17 + 100 + 3
        // = 120, even past that edge.
        listWidth =
            std::max(buttonWidth + width() + 3, std::min(textWidth + buttonWidth + 20, screenRight - listLeft - 2));
    } else {
        listWidth = dropDownWidth_ != 0 ? dropDownWidth_ : leftExtra + buttonWidth + width() + 5 + rightExtra;
    }

    const int rows = ListRows();
    const int rowHeight = list->RowHeight();
    const int count = list->GetCount();
    int listHeight = 0;
    // With 20-pixel rows and room for 10 of them, 3 entries give a height of 60 without a scroll
    // bar and 30 entries give 200 with one. An empty list still gets the height of one row.
    if (count <= rows) {
        listHeight = std::max(count, 1) * rowHeight;
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        listHeight = rows * rowHeight;
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    panel->resize(listWidth, listHeight + panel->FrameExtent());

    // The current row: the first entry that starts with the text.
    const std::string text = Text();
    const int match = text.empty() && emptyOpensUnchosen_ ? -1 : util::IndexOfPrefix(text, list->Items(), 0);
    int current = -1;
    if (match >= 0) {
        // Opening completes the text: "Wa" becomes the first entry it matches. listSelecting_
        // keeps Change from refilling the list on account of this write.
        if (list->Items()[match] != text) {
            util::FlagHold selecting(listSelecting_);
            util::FlagHold setting(settingText_);
            SetText(list->Items()[match]);
            selectAll();
        }
        if (autoScroll_ || match <= rows)
            current = match;
    }
    list->SetItemIndex(current);

    // Placing depends on the panel's height, so it follows the resize; it is forced because the
    // panel is not visible yet.
    PlaceList(true);
    panel->SetWasShown();
    list->ForgetHovered();
    panel->show();
    if (match >= 0 && autoScroll_)
        list->SetTopIndex(match);
    else if (match < 0)
        list->SetTopIndex(0);
}

void TPullMemo::PlaceList(bool force)
{
    if (!panel_ || (!force && !panel_->isVisible()))
        return;
    TPullMemo2* host = Host();
    QPoint place;
    int fieldHeight = height();
    if (host) {
        fieldHeight = host->height();
        // Under the host, at its left edge.
        place = host->mapToGlobal(QPoint(x() - TPullMemo2::kMemoInset - host->GetLeftExtraWidth(), host->height()));
    } else {
        place = mapToGlobal(QPoint(0, height()));
    }
    if (const QScreen* screen = GetActiveMonitor()) {
        const QRect monitor = screen->geometry();
        if (place.y() + panel_->height() > monitor.bottom())
            place.setY(place.y() - fieldHeight - panel_->height());
    }
    panel_->move(place);
}

void TPullMemo::HideList()
{
    // Stops a second call from emitting closedUp again or writing back an old savedWantReturns_.
    if (!ListShown())
        return;
    panel_->hide();
    SetButtonDown(false);
    keyFromList_ = false;
    SetWantReturns(savedWantReturns_);
    emit closedUp();
}

void TPullMemo::CloseList(bool cancel)
{
    if (!list_)
        return;  // never opened: nothing to close
    // Sent through ListKeyDown so that closing from the program also focuses the memo and settles
    // the spelling, just as a key in the list does.
    int key = cancel ? Qt::Key_Escape : Qt::Key_Return;
    ListKeyDown(key, Qt::NoModifier);
}

void TPullMemo::TakeRowText(int row)
{
    if (!list_ || row < 0 || row >= list_->GetCount())
        return;
    {
        // listSelecting_ keeps the chosen row alive while Change runs, and settingText_ marks the
        // text as coming from the list. Both end before the text is selected.
        util::FlagHold selecting(listSelecting_);
        util::FlagHold setting(settingText_);
        SetText(list_->Items()[row]);
    }
    selectAll();
}

void TPullMemo::ListKeyDown(int& key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        HideList();
        setFocus(Qt::OtherFocusReason);
        const std::string text = Text();
        const int match = util::IndexOfPrefix(text, list_->Items(), 0);
        // Only a match that differs in letter case replaces the text. With the single entry
        // "Warszawa", "war" becomes "Warszawa", while "War" is left as typed.
        if (match >= 0 && !StartsWithExactly(list_->Items()[match], text)) {
            list_->SetItemIndex(match);
            TakeRowText(match);
        }
        key = 0;
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With no current row the first arrow press goes to the entry that matches the text and is
        // then used up; without a match the key is left as it is.
        if (list_->ItemIndex() < 0) {
            const int match = util::IndexOfPrefix(Text(), list_->Items(), 0);
            if (match >= 0) {
                list_->SetItemIndex(match);
                key = 0;
            }
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End: key = 0; break;
    default: break;
    }
}

void TPullMemo::ListMouseDown(Qt::MouseButton button, QPoint pos)
{
    const QModelIndex index = list_->indexAt(pos);
    if (button == Qt::RightButton && Mem() && index.isValid()) {
        RemoveEntryMenu(index.row());
        return;
    }
    // The list's current row is taken, not the row under pos, so it must be up to date when the
    // press is reported.
    const int current = list_->ItemIndex();
    if (list_->viewport()->rect().contains(pos) && current >= 0) {
        HideList();
        TakeRowText(current);
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
}

void TPullMemo::RemoveEntryMenu(int row)
{
    // Copied, because popup returns at once and the entries may have changed by the time the item
    // is clicked; the removal therefore goes by text and not by row.
    const std::string entry = list_->Items()[row];
    std::string caption = "Usuń „%s” z tej listy"_w;
    caption.replace(caption.find("%s"), 2, entry);
    if (entryMenu_)
        entryMenu_->deleteLater();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("EntryMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(ToQString(caption));
    connect(remove, &QAction::triggered, this, [this, entry] {
        if (TMemUtils* memUtils = MemUtils())
            memUtils->DeleteMem(this, entry);
    });
    entryMenu_ = menu;
    menu->popup(QCursor::pos());
}

// ---- Keys and wheel ----------------------------------------------------------------

bool TPullMemo::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == kListKeyPress) {
        const auto* handed = static_cast<QKeyEvent*>(event);
        // Rebuilt with the ordinary type, since the handed event carries the custom one and the
        // handlers further on expect a key press.
        QKeyEvent key(QEvent::KeyPress, handed->key(), handed->modifiers(), handed->text(), handed->isAutoRepeat(),
                      handed->count());
        // A key the list has no use for is marked, so that ProcessKey treats it as typing into the
        // field.
        if (!IsListKey(handed->key()) && ListShown())
            keyFromList_ = true;
        ProcessKey(&key);
        return true;
    }
    if (type == kListKeyRelease)
        return true;
    if (type == kListHover) {
        RestartPreview(false);
        return true;
    }
    if (type == kCloseList) {
        HideList();
        return true;
    }
    if (ListShown()) {
        // The open list takes every key, Tab and shortcut keys too.
        if (type == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt deliver the key as a normal press and not as a
            // shortcut.
            event->accept();
            return true;
        }
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            // Called directly, so that Tab does not reach Qt's focus change. Releases go this way
            // as well.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return TMemo2::event(event);
}

void TPullMemo::keyPressEvent(QKeyEvent* event)
{
    if (ListShown() && !QWidget::mouseGrabber()) {
        const std::string before = WindowText();
        {
            // Changes made while the list handles the key must not start the timer one by one;
            // what has to be announced is decided once, below.
            util::FlagHold noDeferred(noDeferredChange_);
            list_->KeyMessage(event);
        }
        if (list_->HoverNotify())
            RestartPreview(true);
        else if (WindowText() != before)
            changeTimer_.start();
        event->accept();
        return;
    }
    // event() sends releases here too while the list is open, and with a mouse grabber active they
    // get this far; they must not act as a second press.
    if (event->type() == QEvent::KeyPress)
        ProcessKey(event);
}

void TPullMemo::ProcessKey(QKeyEvent* event)
{
    int key = event->key();
    // Keys of the numeric pad carry an extra modifier that would fail the comparisons with
    // NoModifier and AltModifier below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (keyFromList_) {
        // The mark holds for one key. Arrows and paging keys end here, other keys drop the current
        // row and edit the text, and F4 goes on to the toggle below.
        keyFromList_ = false;
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) {
            event->accept();
            return;
        }
        if (list_)
            list_->SetItemIndex(-1);
        if (key != Qt::Key_F4) {
            TMemo2::keyPressEvent(event);
            return;
        }
    }
    if (OnKeyDown) {
        // The handler may change the key: 0 ends the handling and another value steers the tests
        // below, but the base class at the end still gets the event as it came.
        OnKeyDown(key, modifiers);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    const bool toggle = (modifiers == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) ||
                        (modifiers == Qt::NoModifier && key == Qt::Key_F4);
    if (toggle) {
        if (ListShown())
            HideList();
        else
            DropDown();
        event->accept();
        return;
    }
    // In a text of several lines the arrows move the caret, unless the list is open or the whole
    // text is selected.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::NoModifier &&
        (CountLines(toPlainText()) < 2 || ListShown() || WholeTextSelected())) {
        ArrowKey(key == Qt::Key_Up);
        event->accept();
        return;
    }
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && Items().Count() > 0) {
        PageKey(key == Qt::Key_PageUp);
        event->accept();
        return;
    }
    TMemo2::keyPressEvent(event);
}

void TPullMemo::ArrowKey(bool up)
{
    TrmCustomScreenListBox* list = GetList();
    const util::TStringList& entries = list->Items();
    const std::string text = Text();
    if (ListShown()) {
        // The list has moved its row already; the text may point back to an
        // entry that matches it only ignoring case.
        const int current = list->ItemIndex();
        const int match = util::IndexOfPrefix(text, entries, 0);
        // The row the list has just moved away from. If the list went down from 2 to 3 and the
        // text matches entry 2, going back to the match would undo the step, so the row stays at
        // 3.
        const int left = up ? current + 1 : current - 1;
        if (match >= 0 && list->HoveredIndex() < 0 && match != left && !StartsWithExactly(entries[match], text))
            list->SetItemIndex(match);
    } else if (arrowPullDown_) {
        DropDown();
    } else {
        const int current = list->ItemIndex();
        int target = -1;
        // Steps from the current row only if the text still is that entry, letter case aside;
        // otherwise the text is looked up first. Without a match the step is taken anyway and
        // stops at the ends: from no row at all, either key leads to row 0.
        if (!(current >= 0 && util::AnsiSameText(entries[current], text)))
            target = util::IndexOfPrefix(text, entries, 0);
        if (target < 0)
            target = up ? std::max(current - 1, 0) : std::min(current + 1, entries.Count() - 1);
        list->SetItemIndex(target);
    }
    if (list->ItemIndex() >= 0)
        TakeRowText(list->ItemIndex());
}

void TPullMemo::PageKey(bool up)
{
    TrmCustomScreenListBox* list = GetList();
    const int count = list->GetCount();
    if (count == 0)
        return;
    const int current = list->ItemIndex();
    if (current >= 0) {
        // Pages only while the list is closed and has been shown before: with 10 rows the step is
        // 9, held within the list. In the other cases the current row's text is taken without a
        // move.
        if (!ListShown() && panel_->WasShown()) {
            const int step = ListRows() - 1;
            list->SetItemIndex(up ? std::max(current - step, 0) : std::min(current + step, count - 1));
        }
    } else {
        const int match = util::IndexOfPrefix(Text(), list->Items(), 0);
        list->SetItemIndex(match >= 0 ? match : 0);
    }
    TakeRowText(list->ItemIndex());
}

void TPullMemo::wheelEvent(QWheelEvent* event)
{
    if (wheelScroll_) {
        ResetTop();
        // An ignored wheel event is passed on by Qt to the parent, which can then scroll.
        event->ignore();
        return;
    }
    event->accept();
    const int delta = event->angleDelta().y();
    TrmCustomScreenListBox* list = GetList();
    const int count = list->GetCount();
    // An empty list must leave here, since the clamps below need an upper bound that is not under
    // 0.
    if (count == 0)
        return;
    if (ListShown()) {
        const int top = std::max(list->GetTopIndex(), 0);
        // One usual wheel notch is 120, so the open list scrolls by 3 rows for it, while the
        // closed one moves by one entry.
        list->SetTopIndex(std::clamp(top - delta / 40, 0, count - 1));
        return;
    }
    const std::string text = Text();
    const int current = list->ItemIndex();
    int target = -1;
    if (!(current >= 0 && util::AnsiSameText(list->Items()[current], text)))
        target = util::IndexOfPrefix(text, list->Items(), 0);
    if (target < 0)
        target = std::clamp(current - delta / 120, 0, count - 1);
    list->SetItemIndex(target);
    // Nothing is rewritten when the text already is this entry and is fully selected.
    if (list->Items()[target] != text || !WholeTextSelected())
        TakeRowText(target);
}

void TPullMemo::KeyPress(char& key)
{
    // WantReturns is on while the list is open, so returns and tabs are dropped here to keep them
    // out of the text.
    if (key == '\r' || key == '\t' || key == 27)
        key = 0;
    if (key != 0)
        TMemo2::KeyPress(key);
}

// ---- Changes, focus and preview ------------------------------------------------------

void TPullMemo::Change()
{
    if (writingText_)
        return;
    TMemo2::Change();
    if (!noDeferredChange_)
        changeTimer_.start();
    if (!listSelecting_ && list_) {
        // The text was edited, so a chosen row no longer stands for it: the list is refilled and
        // the row dropped. If no row was chosen, the list just scrolls to the first match, or to
        // the top without one.
        if (list_->ItemIndex() >= 0) {
            list_->SetItems(Items());
            list_->SetItemIndex(-1);
        } else {
            const int match = util::IndexOfPrefix(Text(), list_->Items(), 0);
            list_->SetTopIndex(match >= 0 ? match : 0);
        }
        list_->ForgetHovered();
    }
}

void TPullMemo::focusInEvent(QFocusEvent* event)
{
    // A popup such as a context menu takes and returns the focus with this reason. That does not
    // count as entering or leaving the memo, so the prompt, the look and the signals stay as they
    // are.
    const bool popup = event->reason() == Qt::PopupFocusReason;
    if (!popup)
        UpdatePrompt();
    TMemo2::focusInEvent(event);
    if (popup)
        return;
    if (TPullMemo2* host = Host())
        host->SetFocusedLook(true);
    emit entered();
}

void TPullMemo::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason) {
        TMemo2::focusOutEvent(event);
        return;
    }
    UpdatePrompt();
    TMemo2::focusOutEvent(event);
    HideList();
    if (!WordWrap()) {
        // SetText skips a text that has not changed, so the rewrite is forced; the same flag keeps
        // fieldChanged from being emitted for it. A shown prompt is cleared by this write and put
        // back by the UpdatePrompt at the end of SetText.
        util::FlagHold force(forceText_);
        util::FlagHold noDeferred(noDeferredChange_);
        SetText(Text());
    }
    if (TPullMemo2* host = Host())
        host->SetFocusedLook(false);
    // Comes last, so that its listeners find the list closed and the text settled.
    emit exited();
}

void TPullMemo::RestartPreview(bool byKey)
{
    previewByKey_ = byKey;
    // Starting again cancels a pending shot, so a quick run over several rows announces only the
    // last.
    previewTimer_.start();
}

void TPullMemo::PreviewFired()
{
    const bool row = list_ && list_->ItemIndex() >= 0;
    // Sets the delay for the next restart: 60 ms after a key on a row, 18 ms after hovering over
    // one, and 180 ms when there is no current row.
    previewTimer_.setInterval(row && previewByKey_ ? 60 : row ? 18 : 180);
    util::FlagHold preview(previewText_);
    emit fieldChanged();
}

}  // namespace orv::controls
