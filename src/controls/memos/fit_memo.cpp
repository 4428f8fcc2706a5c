/*
 * Grows the memo's host with its text and refuses typing or pasting that would exceed maxLines_.
 * CountLines lays the text out as the edit would and serves both the fitting and the limit.
 * Gaining focus switches fitting on, Change refits while IsFocused holds, and losing focus refits
 * once more to return the host to its small size and old place. Between these calls savedTop_
 * keeps the original top and fittedHeight_ the height reached so far.
 */
#include "controls/memos/fit_memo.h"

#include "controls/memos/memo_host.h"
#include "controls/text/qt_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace orv::controls {

namespace {
// Added early when the last line is about to wrap.
constexpr int kSmoothExtra = 7;
}  // namespace

TFitMemo::TFitMemo(QWidget* parent) : TMemMemo(parent) {}

void TFitMemo::SetMinLines(int lines)
{
    minLines_ = lines;
    FitHeight();
}

// OnIsFocused may overrule the real focus, and fitting follows its answer, so a field can stay
// grown while another widget has the focus.
bool TFitMemo::IsFocused() const
{
    bool focused = hasFocus();
    if (OnIsFocused)
        OnIsFocused(focused);
    return focused;
}

int TFitMemo::CountLines(const QString& shownText) const
{
    // The same layout as the edit's own: its font and wrapping, the width of
    // its viewport less the document's margins.
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap : wordWrapMode());
    const QFont font = document()->defaultFont();
    qreal width = contentsRect().width() - GapLeft() - GapRight();
    // Without a usable width every character would wrap; the huge width gives one line per
    // paragraph instead.
    if (width <= 0)
        width = INT_MAX;
    width -= 2 * document()->documentMargin();
    int lines = 0;
    for (const QString& paragraph : shownText.split(QChar('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
        // An empty paragraph still takes a line, so an empty text counts as one.
        lines += std::max(count, 1);
    }
    return lines;
}

QString TFitMemo::TextWithInsertion(const QString& insertion) const
{
    QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), insertion);
    else
        text.append(insertion);
    return text;
}

bool TFitMemo::WithinMaxLines(const QString& shownText) const
{
    return maxLines_ == 0 || CountLines(shownText) <= maxLines_;
}

bool TFitMemo::CanHoldText(const std::string& text) const
{
    return maxLines_ == 0 || WithinMaxLines(ToShownText(text));
}

void TFitMemo::FitHeight()
{
    int lines = 1;
    int extra = 0;
    if (fitActive_) {
        const QString text = toPlainText();
        lines = std::max(CountLines(text), 1);
        const int shown = std::max(lines, minLines_);
        // Three trial characters tell whether the last line is nearly full. The extra pixels are
        // added only if another line may still follow.
        if (smoothFit_ && CountLines(text + QStringLiteral("___")) > shown && (shown < maxLines_ || maxLines_ == 0))
            extra = kSmoothExtra;
    }
    const int shown = std::max(lines, minLines_);
    // A one-line height of 23 and a step of 15 give 23 + 2 * 15 = 53 for three lines.
    int height = OneLineHeight(defaultHeight_) + (shown - 1) * LineStep() + extra;
    const bool focused = IsFocused();
    // While focused the field doesn't shrink when lines are deleted; the refit without focus
    // resets the height.
    if (focused)
        height = std::max(height, fittedHeight_);
    fittedHeight_ = height;

    QWidget* host = parentWidget();
    if (!host || !dynamic_cast<TMemoHost*>(host) || !host->parentWidget())
        return;
    // Zero stands for "not saved". The top is taken before the host is moved, so later refits
    // start from the original place.
    if (savedTop_ == 0)
        savedTop_ = host->y();
    const int space = host->parentWidget()->contentsRect().bottom() + 1;
    int top = savedTop_;
    // With a top of 80, a height of 50 and 100 pixels of space, the host moves up 30 to 50.
    if (savedTop_ + height > space && focused)
        top = savedTop_ - (savedTop_ + height - space);  // grows upward, bottom inside the parent
    // No room is left above either, so the part that would stick out is cut from the height.
    if (top < 0) {
        height += top;
        top = 0;
    }
    if ((height != host->height() || top != host->y()) && !(minLines_ == 1 && maxLines_ == 1)) {
        host->setGeometry(host->x(), top, host->width(), height);
        PlaceList(false);
    }
    if (!focused)
        savedTop_ = 0;
}

void TFitMemo::KeyPress(char& key)
{
    // Backspace can't add a line and passes unchecked. Enter is tested as a line break, since
    // ToShownText turns CR into LF.
    if (maxLines_ != 0 && key != '\b' && key != 0 &&
        !WithinMaxLines(TextWithInsertion(ToShownText(std::string(1, key))))) {
        key = 0;
        QApplication::beep();
    }
}

void TFitMemo::Change()
{
    TMemMemo::Change();
    if (IsFocused())
        FitHeight();
}

// Too many lines refuse the paste as a whole, while too many characters only shorten it, in
// InsertShownText.
void TFitMemo::PasteText(const std::string& text)
{
    const QString shown = ToShownText(text);
    if (!WithinMaxLines(TextWithInsertion(shown))) {
        QApplication::beep();
        return;
    }
    InsertShownText(shown);
}

void TFitMemo::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !isReadOnly())
        PasteText(FromQString(source->text()));
}

void TFitMemo::mousePressEvent(QMouseEvent* event)
{
    if (swallowClick_ && event->button() == Qt::LeftButton) {
        swallowClick_ = false;
        swallowRelease_ = true;
        event->accept();
        return;
    }
    TMemMemo::mousePressEvent(event);
}

void TFitMemo::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowRelease_ && event->button() == Qt::LeftButton) {
        swallowRelease_ = false;
        event->accept();
        return;
    }
    TMemMemo::mouseReleaseEvent(event);
}

void TFitMemo::focusInEvent(QFocusEvent* event)
{
    TMemMemo::focusInEvent(event);
    // Coming back from a popup is no new entry, so the height and the user's selection stay.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    fitActive_ = IsFocused();
    FitHeight();
    selectAll();
    // A growing field lies over the controls below it.
    if (parentWidget() && !parentWidget()->isWindow())
        parentWidget()->raise();
    if (event->reason() == Qt::MouseFocusReason) {
        // The press that gave the focus is delivered right after this.
        swallowClick_ = true;
        QTimer::singleShot(0, this, [this] { swallowClick_ = false; });
    }
}

void TFitMemo::focusOutEvent(QFocusEvent* event)
{
    // An opening popup, such as a context menu, doesn't count as leaving the field.
    if (event->reason() != Qt::PopupFocusReason) {
        fitActive_ = IsFocused();
        FitHeight();
    }
    TMemMemo::focusOutEvent(event);
}

}  // namespace orv::controls
