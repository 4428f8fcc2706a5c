/*
 * Turns a plain text edit into a byte-oriented memo. Typed characters and simple input method
 * commits pass through KeyPress one byte at a time, and what is left goes to InsertShownText,
 * which applies the length limit. ToShownText and FromShownText convert between the CR LF bytes
 * callers see and the LF text the document holds; lengths are counted in the first form, selection
 * positions in the second. Font and palette changes come back through changeEvent, which renews
 * the margin and the selection colours derived from them.
 */
#include "controls/memos/dfw_memo.h"

#include "controls/text/qt_text.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orv::controls {

namespace {
// The least room between the frame and the text, like the edit control's own
// margin.
constexpr qreal kDocumentMargin = 2;
}  // namespace

TDFWMemoes::TDFWMemoes(QWidget* parent) : QPlainTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    ApplyDocumentMargin();
    HideInactiveSelection();
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Change(); });
}

TDFWMemoes::~TDFWMemoes()
{
    // The edit's document goes after the classes that handle its changes.
    disconnect(this, &QPlainTextEdit::textChanged, this, nullptr);
}

void TDFWMemoes::HideInactiveSelection()
{
    // Like the system's edit: the selection shows only while focused.
    QPalette p = palette();
    // The selection itself stays; it is merely painted in the colours of unselected text.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    setPalette(p);
}

void TDFWMemoes::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyDocumentMargin();
    // setPalette raises another PaletteChange, so without the flag HideInactiveSelection would
    // call itself again through this handler.
    if (event->type() == QEvent::PaletteChange && !adjustingPalette_) {
        adjustingPalette_ = true;
        HideInactiveSelection();
        adjustingPalette_ = false;
    }
}

std::string TDFWMemoes::Text() const { return WindowText(); }

std::string TDFWMemoes::WindowText() const { return FromShownText(toPlainText()); }

void TDFWMemoes::SetWindowText(std::string_view text) { setPlainText(ToShownText(text)); }

void TDFWMemoes::SetGaps(int left, int top, int right, int bottom)
{
    gapLeft_ = left;
    gapTop_ = top;
    gapRight_ = right;
    gapBottom_ = bottom;
    setViewportMargins(left, top, right, bottom);
}

void TDFWMemoes::ApplyDocumentMargin()
{
    // The viewport clips the text: its first line's accents and its last
    // line's tails stay within the margin.
    const QMargins over = AccentOverhang(font());
    // A document has one margin for all sides, so the largest need wins: overhangs of 3 above and
    // 1 below give 3 all round.
    const qreal margin = std::max({kDocumentMargin, qreal(over.top()), qreal(over.bottom())});
    document()->setDocumentMargin(margin);
}

void TDFWMemoes::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    setFrameShape(style == TBorderStyle::bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TDFWMemoes::SetWordWrap(bool on) { setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

int TDFWMemoes::SelStart() const { return textCursor().selectionStart(); }

int TDFWMemoes::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// The character count includes the document's closing paragraph mark, so "abc" counts 4 and its
// last position is 3. Start 1 with length 10 then puts the anchor at 1 and the caret at 3. Values
// out of range are clamped, not refused.
void TDFWMemoes::SetSelection(int start, int length)
{
    const int last = std::max(0, document()->characterCount() - 1);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool TDFWMemoes::WholeTextSelected() const
{
    return SelStart() == 0 && SelLength() == std::max(0, document()->characterCount() - 1);
}

int TDFWMemoes::LineStep() const
{
    return std::max(15, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing())));
}

// Adds up all that surrounds one line of text. A frame of 1, gaps of 2 and 2, a margin of 2 and a
// line spacing of 16 make 2 + 4 + 4 + 16 = 26, which wins over a least height of 23.
int TDFWMemoes::OneLineHeight(int leastHeight) const
{
    const int natural = 2 * frameWidth() + gapTop_ + gapBottom_ +
                        2 * static_cast<int>(std::ceil(document()->documentMargin())) +
                        static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing()));
    return std::max(leastHeight, natural);
}

// Walks the blocks from the first visible one down to the first that starts below the viewport,
// giving one entry for each wrapped line. Only whole blocks are tested, so lines of a long
// paragraph that reach past the viewport are included too.
std::vector<TextPlacement> TDFWMemoes::ShownLines() const
{
    std::vector<TextPlacement> lines;
    const QPointF offset = contentOffset();
    const int bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF area = blockBoundingGeometry(block).translated(offset);
        if (area.top() >= bottom)
            break;
        if (!block.isVisible())
            continue;
        // The edit draws the block's layout at the block's place.
        const QTextLayout* layout = block.layout();
        const QPointF origin = area.topLeft() + layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF r = line.naturalTextRect().translated(origin);
            lines.push_back(
                {block.text().mid(line.textStart(), line.textLength()), font(),
                 QRect(qRound(r.x()), qRound(r.y()), static_cast<int>(std::ceil(r.width())), qRound(r.height())),
                 Qt::AlignLeft | Qt::AlignTop});
        }
    }
    return lines;
}

// Makes one LF of a CR LF pair or a lone CR, and keeps a lone LF: "a\r\nb\rc" becomes "a\nb\nc".
// FromShownText writes each LF as CR LF, so a text with mixed line ends comes back with CR LF
// throughout.
QString TDFWMemoes::ToShownText(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    return ToQString(lines);
}

std::string TDFWMemoes::FromShownText(const QString& text)
{
    const std::string bytes = FromQString(text);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

void TDFWMemoes::KeyPress(char&) {}

void TDFWMemoes::Change() { emit changed(); }

void TDFWMemoes::InsertShownText(const QString& text)
{
    QString insertion = text;
    if (maxLength_ > 0) {
        const QTextCursor current = textCursor();
        // The selection is about to be replaced, so it doesn't count against the limit. With a
        // limit of 10, a text of 9 and 3 of them selected, 6 are kept and 4 may be inserted.
        const QString kept =
            toPlainText().remove(current.selectionStart(), current.selectionEnd() - current.selectionStart());
        const int room = maxLength_ - static_cast<int>(FromShownText(kept).size());
        // Measured in CR LF form, so a line break needs room for two. The room is negative when
        // the program has written a longer text, and then nothing fits.
        while (!insertion.isEmpty() && static_cast<int>(FromShownText(insertion).size()) > room)
            insertion.chop(1);
        if (insertion.isEmpty()) {
            // An insertion cut down to nothing beeps and leaves the selection alone; an empty one
            // passes silently.
            if (!text.isEmpty())
                QApplication::beep();
            return;
        }
    }
    // The edit's own cursor moves past the insertion by itself; a selection
    // the change handling made meanwhile stays.
    QTextCursor cursor = textCursor();
    cursor.insertText(insertion);
}

// Each character is inserted before the next reaches KeyPress, so an override that looks at the
// text sees the earlier ones already in place.
void TDFWMemoes::TypeCharacters(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the code page (a surrogate pair too) is one '?'.
        const QChar c = text[i].isSurrogate() ? QChar('?') : text[i];
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ++i;
        char key = FromQString(QString(c)).front();
        KeyPress(key);
        if (key != 0)
            InsertShownText(ToShownText(std::string(1, key)));
    }
}

void TDFWMemoes::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // AltGr can arrive as Ctrl+Alt, and letters typed with it must count as text, not as a
    // shortcut.
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    const int key = event->key();
    if (isReadOnly()) {
        // Ignored keys travel on to the parent, so the window can still act on Enter and Escape.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            event->ignore();
        else
            QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!wantReturns_ && !control) {
            event->ignore();  // the window's default button
            return;
        }
        // Only a zero matters after KeyPress here: any other byte, changed or not, inserts a line
        // break.
        char c = control ? '\n' : '\r';
        KeyPress(c);
        if (c != 0)
            InsertShownText(QStringLiteral("\n"));
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // KeyPress can stop the deletion but not turn it into another character, as the base class
    // handles the event itself.
    if (key == Qt::Key_Backspace && !control) {
        char c = '\b';
        KeyPress(c);
        if (c == 0)
            event->accept();
        else
            QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    // Control characters and DEL (0x7F) are no text; they go to the base class with the shortcuts
    // and the caret keys.
    if (!control && !text.isEmpty() && text[0] >= QChar(' ') && text[0] != QChar(0x7F)) {
        TypeCharacters(text);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDFWMemoes::inputMethodEvent(QInputMethodEvent* event)
{
    // Only a plain commit is typed character by character. Composition in progress, or a commit
    // that replaces nearby text, needs the base class, because TypeCharacters can only insert at
    // the caret.
    if (isReadOnly() || event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
        event->replacementLength() != 0) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    TypeCharacters(event->commitString());
    event->accept();
}

}  // namespace orv::controls
