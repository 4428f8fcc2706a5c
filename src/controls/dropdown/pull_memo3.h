#pragma once

// TPullMemo3: the drop-down memo as forms place it: a TPullMemo2 host that
// makes its own TPullMemo and offers the memo's settings as its own.  The
// host passes the focus on to the memo and forwards the memo's events
// (fieldChanged, closedUp, listCreated, entered, exited) as its own signals;
// OnPullDown and OnKeyDown are the memo's.

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo2.h"

#include <string>

namespace orv::controls {

class TPullMemo3 : public TPullMemo2 {
    Q_OBJECT

public:
    explicit TPullMemo3(QWidget* parent = nullptr);
    // Stops forwarding first: the memo, freed with the host's children,
    // may still lose the focus after this class is gone.
    ~TPullMemo3() override;
    TPullMemo3(const TPullMemo3&) = delete;
    TPullMemo3& operator=(const TPullMemo3&) = delete;

    TPullMemo* GetMemo() const { return Memo(); }

    // Remembered entries.
    bool Mem() const { return Memo()->Mem(); }
    void SetMem(bool on) { Memo()->SetMem(on); }
    std::string GetMemID() const { return Memo()->MemID(); }
    void SetMemID(const std::string& memID) { Memo()->SetMemID(memID); }
    bool MemGroup() const { return Memo()->MemGroup(); }
    void SetMemGroup(bool on) { Memo()->SetMemGroup(on); }
    int MemSize() const { return Memo()->MemSize(); }
    void SetMemSize(int size) { Memo()->SetMemSize(size); }
    void SetOnAddMem(TAddMemEvent handler) { Memo()->OnAddMem = std::move(handler); }

    // Fitting.
    int DefaultHeight() const { return Memo()->DefaultHeight(); }
    void SetDefaultHeight(int height) { Memo()->SetDefaultHeight(height); }
    bool SmoothFit() const { return Memo()->SmoothFit(); }
    void SetSmoothFit(bool on) { Memo()->SetSmoothFit(on); }
    int MinLines() const { return Memo()->MinLines(); }
    void SetMinLines(int lines) { Memo()->SetMinLines(lines); }
    int MaxLines() const { return Memo()->MaxLines(); }
    void SetMaxLines(int lines) { Memo()->SetMaxLines(lines); }
    void SetOnIsFocused(TIsFocusedEvent handler) { Memo()->OnIsFocused = std::move(handler); }

    // Completion and entries.
    bool GetComplete() const { return Memo()->Complete(); }
    void SetComplete(bool on) { Memo()->SetComplete(on); }
    bool UpperCaseFirst() const { return Memo()->UpperCaseFirst(); }
    void SetUpperCaseFirst(bool on) { Memo()->SetUpperCaseFirst(on); }
    bool UpperCaseAll() const { return Memo()->UpperCaseAll(); }
    void SetUpperCaseAll(bool on) { Memo()->SetUpperCaseAll(on); }
    const util::TStringList& GetItems() const { return Memo()->Items(); }
    util::TStringList& GetItems() { return Memo()->Items(); }
    void SetItems(const util::TStringList& items) { Memo()->SetItems(items); }
    void SetOnValidateText(TValidateTextEvent handler) { Memo()->OnValidateText = std::move(handler); }

    // The drop-down list and the text.
    int DropDownCount() const { return Memo()->DropDownCount(); }
    void SetDropDownCount(int count) { Memo()->SetDropDownCount(count); }
    int DropDownWidth() const { return Memo()->DropDownWidth(); }
    void SetDropDownWidth(int width) { Memo()->SetDropDownWidth(width); }
    bool AutoDropWidth() const { return Memo()->AutoDropWidth(); }
    void SetAutoDropWidth(bool on) { Memo()->SetAutoDropWidth(on); }
    bool Sorted() const { return Memo()->Sorted(); }
    void SetSorted(bool on) { Memo()->SetSorted(on); }
    std::string GetText() const { return Memo()->Text(); }
    void SetText(const std::string& text) { Memo()->SetText(text); }
    bool WheelScroll() const { return Memo()->WheelScroll(); }
    void SetWheelScroll(bool on) { Memo()->SetWheelScroll(on); }
    bool AutoScroll() const { return Memo()->AutoScroll(); }
    void SetAutoScroll(bool on) { Memo()->SetAutoScroll(on); }
    bool ArrowPullDown() const { return Memo()->ArrowPullDown(); }
    void SetArrowPullDown(bool on) { Memo()->SetArrowPullDown(on); }
    bool Rounded() const { return Memo()->Rounded(); }
    void SetRounded(bool on) { Memo()->SetRounded(on); }
    const std::string& Prompt() const { return Memo()->Prompt(); }
    void SetPrompt(const std::string& prompt) { Memo()->SetPrompt(prompt); }
    void SetOnPullDown(TPullDownEvent handler) { Memo()->OnPullDown = std::move(handler); }

    // The memo's own settings and events.
    bool GetWordWrap() const { return Memo()->WordWrap(); }
    void SetWordWrap(bool on) { Memo()->SetWordWrap(on); }
    int MaxLength() const { return Memo()->MaxLength(); }
    void SetMaxLength(int length) { Memo()->SetMaxLength(length); }
    void SetOnKeyDown(TKeyDownEvent handler) { Memo()->OnKeyDown = std::move(handler); }
    bool GetReadOnly() const { return Memo()->isReadOnly(); }
    void SetReadOnly(bool on) { Memo()->setReadOnly(on); }
    int GetSelLength() const { return Memo()->SelLength(); }
    void SetSelStart(int start) { Memo()->SetSelection(start, 0); }
    void SelectAll() { Memo()->selectAll(); }
    bool IsMemoFocused() const { return Memo()->IsFocused(); }

signals:
    // The memo's events, forwarded.
    void fieldChanged();
    void closedUp();
    void listCreated();
    void entered();
    void exited();
};

// Keeps what the user typed for next time: when the memo's trimmed text is
// not empty and its entries do not hold the text as it stands, the trimmed
// text becomes the first entry.
void RememberPullMemoText(TPullMemo3& memo);

}  // namespace orv::controls
