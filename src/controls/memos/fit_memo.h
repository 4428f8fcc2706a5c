#pragma once

// TFitMemo: a remembering memo that grows while focused so that all its
// lines show, and refuses input beyond a line limit.
//
// Heights: the field shows one line in DefaultHeight pixels and every further
// line adds 15 (more when the font's lines are taller).  Unfocused it shows
// MinLines lines (at least one); focused, all its lines, 7 pixels more just
// before the last line wraps (SmoothFit), never shrinking while focused.
// Only a memo inside a TMemoHost moves and sizes anything: it sizes its host,
// which grows upward when there is no room below it in its parent and
// returns to its place when the memo is left.  Elsewhere FitHeight only
// computes FittedHeight.
//
// Line counts (for fitting and for MaxLines) lay the text out exactly as the
// memo lays out its own text: the same font, width, margins and wrapping.

#include "controls/memos/mem_memo.h"

#include <QPointer>

#include <functional>

class QMimeData;

namespace orv::controls {

// Lets the owner say whether the memo counts as focused.
using TIsFocusedEvent = std::function<void(bool& focused)>;

class TFitMemo : public TMemMemo {
    Q_OBJECT

public:
    explicit TFitMemo(QWidget* parent = nullptr);

    int DefaultHeight() const { return defaultHeight_; }
    void SetDefaultHeight(int height) { defaultHeight_ = height; }
    int MinLines() const { return minLines_; }
    void SetMinLines(int lines);
    // Most lines the text may take; 0: no limit.
    int MaxLines() const { return maxLines_; }
    void SetMaxLines(int lines) { maxLines_ = lines; }
    bool SmoothFit() const { return smoothFit_; }
    void SetSmoothFit(bool on) { smoothFit_ = on; }
    TIsFocusedEvent OnIsFocused;

    // The arrow button of the host holding the memo (set by the host).
    QWidget* HostButton() const { return hostButton_; }
    void SetHostButton(QWidget* button) { hostButton_ = button; }

    // The focused state, as OnIsFocused may change it.
    bool IsFocused() const;
    // Whether the memo could show the text within MaxLines.
    bool CanHoldText(const std::string& text) const;
    // Forgets the host's place before it was moved up.
    void ResetTop() { savedTop_ = 0; }
    void FitHeight();
    int FittedHeight() const { return fittedHeight_; }
    // Lines the text would take in the memo (wrapped lines counted).
    int CountLines(const QString& shownText) const;

    // Opening the drop-down list and following the field with it; empty
    // here, given content by the drop-down memo.
    virtual void DropDown() {}
    virtual void PlaceList(bool /*force*/) {}

protected:
    void KeyPress(char& key) override;
    void Change() override;
    // Inserts pasted text at the caret when the result stays within
    // MaxLines; otherwise beeps.
    void PasteText(const std::string& text);
    bool FitActive() const { return fitActive_; }

    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The shown text with the selection replaced by the insertion, or with
    // the insertion at the end when nothing is selected.
    QString TextWithInsertion(const QString& insertion) const;
    bool WithinMaxLines(const QString& shownText) const;

    int defaultHeight_ = 23;
    int minLines_ = 0;
    int maxLines_ = 0;
    bool smoothFit_ = true;
    bool fitActive_ = false;
    int savedTop_ = 0;
    int fittedHeight_ = 0;
    // The click that gave the focus only gives the focus.
    bool swallowClick_ = false;
    bool swallowRelease_ = false;
    QPointer<QWidget> hostButton_;
};

}  // namespace orv::controls
