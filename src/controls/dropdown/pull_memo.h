#pragma once

// TPullMemo: the drop-down memo, the text field of every editor.  A TMemo2
// (completion, remembered entries, fitting) with a list of its entries that
// drops down under the field, keys that step through the entries, a grey
// prompt shown while the field is empty and unfocused, and a change event
// fired once after a burst of typing.
//
// The memo usually sits in a TPullMemo2 host beside an arrow button; the
// host's layout decides where the list opens and how wide it is.
//
// Keys (list hidden): Alt+Down, Alt+Up and F4 open the list; Up and Down
// step through the entries (or open the list with ArrowPullDown) while the
// text has one line or is wholly selected; Page Up and Page Down page
// through them.  While the list is open every key goes to the list first;
// the list moves by Up, Down, Page Up and Page Down and closes on Enter and
// Esc, and hands every key back to the memo.  The text follows the list's
// current row.
//
// Text changes: typing emits fieldChanged() once from the message loop (a
// 1 ms timer); writing Text by code emits it at once.

#include "controls/memos/memo2.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

class QMenu;

namespace orv::controls {

class TPullMemo;
class TPullMemo2;
class TScreenPanel;
class TrmCustomScreenListBox;

// May take over opening the list: Handled set means the memo does nothing
// more.
using TPullDownEvent = std::function<void(TPullMemo& sender, bool& handled)>;
// A key the memo is about to handle; a key set to 0 is dropped.
using TKeyDownEvent = std::function<void(int& key, Qt::KeyboardModifiers modifiers)>;

class TPullMemo : public TMemo2 {
    Q_OBJECT

public:
    explicit TPullMemo(QWidget* parent = nullptr);
    ~TPullMemo() override;

    // While a list row is previewed: that row's text; otherwise the window
    // text, read as '' while it equals a non-empty Prompt and the memo is
    // not focused.
    std::string Text() const override;
    void SetText(const std::string& text);
    // Writes the text without the fieldChanged() that SetText raises at once.
    void SetTextSilently(const std::string& text);

    // A grey hint shown while the field is empty and unfocused.
    const std::string& Prompt() const { return prompt_; }
    void SetPrompt(const std::string& prompt);

    // Rows the list shows (0: as many as fit on the screen).
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count) { dropDownCount_ = count; }
    // Fixed list width (0: as wide as the field).
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int width) { dropDownWidth_ = width; }
    // The list as wide as its longest entry.
    bool AutoDropWidth() const { return autoDropWidth_; }
    void SetAutoDropWidth(bool on) { autoDropWidth_ = on; }
    // The matching row is scrolled to the top when the list opens.
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on) { autoScroll_ = on; }
    // An empty field opens its list with no current row and stays empty
    // (off: every entry starts with the empty text, the first is taken).
    void SetEmptyOpensUnchosen(bool on) { emptyOpensUnchosen_ = on; }
    // Up and Down open the list instead of stepping through the entries.
    bool ArrowPullDown() const { return arrowPullDown_; }
    void SetArrowPullDown(bool on) { arrowPullDown_ = on; }
    // The mouse wheel is left to the window instead of stepping through
    // the entries.
    bool WheelScroll() const { return wheelScroll_; }
    void SetWheelScroll(bool on) { wheelScroll_ = on; }
    // The list has rounded corners (read when the list is made).
    bool Rounded() const { return rounded_; }
    void SetRounded(bool on) { rounded_ = on; }
    bool Sorted() const { return Items().Sorted(); }
    void SetSorted(bool on) { Items().SetSorted(on); }

    // May take over opening the list, and may drop a key: these answer
    // the memo, so they stay callbacks.
    TPullDownEvent OnPullDown;
    TKeyDownEvent OnKeyDown;

signals:
    // The field's own change event (see above); it takes the place of the
    // edit's changed(), which fires on every change.
    void fieldChanged();
    void closedUp();
    // After the list was made: the owner may set up the list.
    void listCreated();
    // The memo took or lost the focus.
    void entered();
    void exited();

public:
    // Whether the list is shown (the list is made when there is none yet).
    bool IsDroppedDown();
    TrmCustomScreenListBox* GetList();
    TScreenPanel* GetDropDown();
    // Closes the list as its Esc (cancel) or Enter key would.
    void CloseList(bool cancel);
    void DropDown() override;
    void PlaceList(bool force) override;
    // Set while fieldChanged() runs for a previewed row: Text reads that row.
    bool PreviewText() const { return previewText_; }

    // The host panel holding the memo; nullptr when none.
    TPullMemo2* Host() const;
    // WantReturns as it was before the list opened (for drop-downs that
    // descendants supply).
    void RestoreWantReturns() { SetWantReturns(savedWantReturns_); }

protected:
    void ItemsChanged() override;
    void KeyPress(char& key) override;
    void Change() override;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The host's arrow button shows pressed or not.
    void SetButtonDown(bool down);
    // Set while the memo writes its own window text (a prompt, a forced
    // rewrite): such a change is no edit.
    bool WritingText() const { return writingText_; }

private:
    bool ListShown() const;
    void HideList();
    // The rows of the list (DropDownCount, or as many as fit on the screen).
    int ListRows();
    // A key as the memo handles it (after the open list, if any).
    void ProcessKey(QKeyEvent* event);
    void ArrowKey(bool up);
    void PageKey(bool up);
    void ListKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void ListMouseDown(Qt::MouseButton button, QPoint pos);
    void RemoveEntryMenu(int row);
    // The text becomes the row's text (taken from the list), selected.
    void TakeRowText(int row);
    void WriteWindowText(const std::string& text);
    void UpdatePrompt();
    void SetPromptLook(bool prompt);
    void RestartPreview(bool byKey);
    void PreviewFired();
    bool SettingTextNow() const { return SettingText() || settingText_; }

    QPointer<TScreenPanel> panel_;
    TrmCustomScreenListBox* list_ = nullptr;
    QPointer<QMenu> entryMenu_;
    QTimer changeTimer_;
    QTimer previewTimer_;

    int dropDownWidth_ = 0;
    int dropDownCount_ = 0;
    bool autoDropWidth_ = false;
    bool autoScroll_ = true;
    bool emptyOpensUnchosen_ = false;
    bool arrowPullDown_ = false;
    bool wheelScroll_ = false;
    bool rounded_ = true;
    std::string prompt_;
    std::string lastPrompt_;

    bool listSelecting_ = false;
    bool keyFromList_ = false;
    bool noDeferredChange_ = false;
    bool previewText_ = false;
    bool forceText_ = false;
    bool silent_ = false;
    bool settingText_ = false;
    bool savedWantReturns_ = false;
    // The memo writes its window text itself: no change handling.
    bool writingText_ = false;
    bool updatingPrompt_ = false;
    bool previewByKey_ = false;
    bool promptLook_ = false;
};

}  // namespace orv::controls
