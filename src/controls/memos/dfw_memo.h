#pragma once

// TDFWMemoes: the multi-line edit under every text field of the kit.  A plain
// text edit without scroll bars whose text is Windows-1250 with CR LF line
// ends, with inner margins ("gaps") between its frame and the text.  The
// document's margin is 2 pixels, more where the accents or tails of the
// font's letters reach further above or below the line.
//
// Character keys reach the virtual KeyPress first, as one Windows-1250 byte
// (Backspace 8, Enter 13, Ctrl+Enter 10); a key it sets to 0 is dropped,
// otherwise the (possibly changed) byte is inserted.  Every change of the
// text runs the virtual Change, whose base emits changed().  Positions of the
// selection count characters of the shown text, a line break as one.

#include "controls/text/text_room.h"

#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::controls {

enum class TBorderStyle { bsNone, bsSingle };

class TDFWMemoes : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TDFWMemoes(QWidget* parent = nullptr);
    ~TDFWMemoes() override;

    // The text, lines joined with CR LF (a TPullMemo reads its prompt as
    // empty, so the text is virtual).
    virtual std::string Text() const;
    // The window text itself, and writing it (a change like any other).
    std::string WindowText() const;
    void SetWindowText(std::string_view text);

    int GapLeft() const { return gapLeft_; }
    int GapTop() const { return gapTop_; }
    int GapRight() const { return gapRight_; }
    int GapBottom() const { return gapBottom_; }
    void SetGaps(int left, int top, int right, int bottom);

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool on);
    // Enter makes a new line; without it Enter is left to the window (its
    // default button) and Ctrl+Enter reaches KeyPress as 10.
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool on) { wantReturns_ = on; }
    // Most characters (a line break counts two) the user may type or paste;
    // 0: no limit.  A key beyond it beeps, a paste is cut to fit.  Texts
    // the program writes are not cut.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }

    int SelStart() const;
    int SelLength() const;
    // The caret at the end of the selection.
    void SetSelection(int start, int length);
    // The selection spans the whole text (also when the text is empty).
    bool WholeTextSelected() const;

    // Pixel height of the field showing one line, and the step of every
    // further line: at least 23 and 15, more when the font needs it (the
    // height also the room of the letters' accents and tails).
    int OneLineHeight(int leastHeight) const;
    int LineStep() const;

    // Where the edit draws the lines of its text that lie in view: each
    // line's text, font and rectangle in viewport coordinates.
    std::vector<TextPlacement> ShownLines() const;

    // Windows-1250 text with CR LF <-> the text the edit shows.
    static QString ToShownText(std::string_view text);
    static std::string FromShownText(const QString& text);

signals:
    void changed();

protected:
    virtual void KeyPress(char& key);
    virtual void Change();
    // Inserts the text at the caret, replacing the selection.
    void InsertShownText(const QString& text);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Each character through KeyPress, then inserted unless dropped.
    void TypeCharacters(const QString& text);
    void HideInactiveSelection();
    // The document's margin for the current font.
    void ApplyDocumentMargin();

    int gapLeft_ = 0;
    int gapTop_ = 0;
    int gapRight_ = 0;
    int gapBottom_ = 0;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    bool wantReturns_ = true;
    int maxLength_ = 0;
    bool adjustingPalette_ = false;
};

}  // namespace orv::controls
