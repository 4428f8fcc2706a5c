/*
 * Keeps the text-template editor to characters that code page 852 can store, and gives the sheet
 * editor its colours, caret positions and search. Typed keys and pasted text both pass through
 * InsertTyped, which swaps each character for the one its stored byte stands for, so Bytes can
 * write back what the user sees. The sheet editor takes its characters unchanged; its highlighter
 * works line by line and carries an open comment on in the block state.
 */
#include "output/sheets/ui/template_edits.h"

#include "output/sheets/ui/template_files.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace orv::output::ui {

TTextTemplateEdit::TTextTemplateEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab has to reach the text as a character instead of moving the focus.
    setTabChangesFocus(false);
}

void TTextTemplateEdit::SetBytes(std::string_view bytes) { setPlainText(Cp852ToText(bytes)); }

// The raw text keeps no-break spaces, which toPlainText would turn into plain spaces; its U+2029
// line separators become CR LF in TextToCp852.
std::string TTextTemplateEdit::Bytes() const { return TextToCp852(document()->toRawText()); }

void TTextTemplateEdit::InsertTyped(const QString& text) { insertPlainText(TypedAsCp852(text)); }

int TTextTemplateEdit::ByteAtCaret() const
{
    const QTextCursor cursor = textCursor();
    const QChar character = document()->characterAt(cursor.position());
    if (character.isNull() || cursor.atEnd())
        return -1;
    // At the end of a line the character is the separator, which converts to the two bytes CR LF,
    // so the result is -1 there as well.
    const std::string bytes = TextToCp852(QString(character));
    return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : -1;
}

void TTextTemplateEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Enter, Tab and Backspace carry codes below 0x20 and Delete 0x7F, so they stay with the base
    // class. The empty check is needed because all_of is true for empty text.
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() != 0x7F;
    });
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (printable && !command && !isReadOnly()) {
        InsertTyped(text);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TTextTemplateEdit::insertFromMimeData(const QMimeData* source)
{
    if (source != nullptr && source->hasText())
        InsertTyped(source->text());
}

XslHighlighter::XslHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void XslHighlighter::highlightBlock(const QString& text)
{
    QTextCharFormat tag;
    tag.setForeground(QColor(0x00, 0x00, 0xA0));
    QTextCharFormat xsl;
    xsl.setForeground(QColor(0x80, 0x00, 0x80));
    xsl.setFontWeight(QFont::Bold);
    QTextCharFormat attribute;
    attribute.setForeground(QColor(0xA0, 0x00, 0x00));
    QTextCharFormat value;
    value.setForeground(QColor(0x00, 0x70, 0x00));
    QTextCharFormat entity;
    entity.setForeground(QColor(0x80, 0x60, 0x00));
    QTextCharFormat comment;
    comment.setForeground(QColor(0x70, 0x70, 0x70));
    comment.setFontItalic(true);

    static const QRegularExpression tagName(QStringLiteral(R"(</?[\w:.-]+|/?>|\?>|<\?[\w:-]*)"));
    static const QRegularExpression attributeName(QStringLiteral(R"(\b[\w:.-]+(?=\s*=))"));
    static const QRegularExpression quoted(QStringLiteral(R"("[^"]*"|'[^']*')"));
    static const QRegularExpression entityRef(QStringLiteral(R"(&[#\w]+;)"));

    const auto paint = [&](const QRegularExpression& pattern, const QTextCharFormat& format, bool inTags) {
        auto matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            QTextCharFormat use = format;
            if (inTags && match.captured().contains(QStringLiteral("xsl:")))
                use = xsl;
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), use);
        }
    };
    // A later setFormat overrides an earlier one, so the order matters: an entity inside a quoted
    // value keeps the entity colour, and the comments painted last cover everything within them.
    paint(tagName, tag, true);
    paint(attributeName, attribute, false);
    paint(quoted, value, false);
    paint(entityRef, entity, false);

    // Comments may span lines: block state 1 inside one.
    setCurrentBlockState(0);
    // After a line that ended inside a comment the search starts at column 0, with no opening mark
    // needed.
    qsizetype start = previousBlockState() == 1 ? 0 : text.indexOf(QStringLiteral("<!--"));
    while (start >= 0) {
        const qsizetype end = text.indexOf(QStringLiteral("-->"), start);
        qsizetype length = 0;
        if (end < 0) {
            setCurrentBlockState(1);
            length = text.size() - start;
        } else {
            // The 3 takes in the closing mark: in "a <!--b--> c" start is 2 and end is 7, so 8
            // characters are painted and the search goes on from 10.
            length = end - start + 3;
        }
        setFormat(static_cast<int>(start), static_cast<int>(length), comment);
        if (end < 0)
            break;
        start = text.indexOf(QStringLiteral("<!--"), start + length);
    }
}

// The document is the highlighter's parent and deletes it.
TSheetEdit::TSheetEdit(QWidget* parent) : QPlainTextEdit(parent), highlighter_(new XslHighlighter(document()))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QString TSheetEdit::RawText() const
{
    QString text = document()->toRawText();
    text.replace(QChar(0x2029), QChar(u'\n'));
    return text;
}

void TSheetEdit::GoToPosition(int line, int column)
{
    // Blocks count from 0 and a document has at least one, so the clamp range is never empty.
    const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, document()->blockCount()) - 1);
    QTextCursor cursor(block);
    // The block length includes the separator: "abc" has length 4, so column 9 is cut to 3 steps
    // and the caret lands after the c.
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::clamp(column - 1, 0, static_cast<int>(block.length()) - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus();
}

std::pair<int, int> TSheetEdit::CaretPosition() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.blockNumber() + 1, cursor.positionInBlock() + 1};
}

bool FindInEditor(QPlainTextEdit& editor, const SheetSearch& search)
{
    if (search.Text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (search.MatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (search.WholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (search.Backward)
        flags |= QTextDocument::FindBackward;
    // With a selection the search starts beyond it, so repeated calls step from match to match. It
    // does not wrap round, and a miss leaves the caret alone.
    const QTextCursor found = editor.document()->find(search.Text, editor.textCursor(), flags);
    if (found.isNull())
        return false;
    editor.setTextCursor(found);
    editor.ensureCursorVisible();
    return true;
}

}  // namespace orv::output::ui
