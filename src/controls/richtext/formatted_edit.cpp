/*
 * Holds a note as a Qt text document, reads it from HTML and writes it back as plain paragraphs
 * with font, size, bold and pictures. SetDocumentHTML keeps the text it was given, and
 * DocumentHTML returns that text until the document is modified; after that WriteDocument builds
 * new HTML. Exec changes the format at the selection, and the query methods read it back for a
 * toolbar. Font sizes pass between them as places in SizePoints: the query counts from 0, the
 * command from 1.
 */
#include "controls/richtext/formatted_edit.h"

#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/text/formatted_html.h"

#include <QFileDialog>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace orv::controls {

using namespace orv::literals;

namespace {

constexpr QChar kLineSeparator(0x2028);
constexpr QChar kNoBreakSpace(0x00A0);

// Text as HTML: markup characters escaped, characters without a
// Windows-1250 byte as numeric references.
std::string Escape(const QString& text)
{
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == kNoBreakSpace)
            out += "&nbsp;";
        else if (c == kLineSeparator || c == QChar::ParagraphSeparator)
            out += "<br>";
        else if (c.isHighSurrogate() && i + 1 < text.size()) {
            // Two UTF-16 units form one character here: U+1F600 becomes the single reference
            // 128512, and the low half is skipped.
            out += "&#" + std::to_string(QChar::surrogateToUcs4(c, text[i + 1])) + ";";
            ++i;
        } else {
            // The character is converted to a byte and back; if it does not come back the same, it
            // has no byte of its own and is written by number, as Greek alpha is by 945.
            const std::string byte = FromQString(QString(c));
            out += ToQString(byte) == QString(c) ? byte : "&#" + std::to_string(c.unicode()) + ";";
        }
    }
    return out;
}

std::string Number(double value)
{
    if (value == std::floor(value))
        return std::to_string(static_cast<long long>(value));
    QString s = QString::number(value, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    return s.toStdString();
}

}  // namespace

// The order matters: FontSize arguments and FontSizeQuery results are places in this list.
const std::vector<int>& TFormattedEdit::SizePoints()
{
    static const std::vector<int> points{8, 10, 12, 14, 18, 24, 36};
    return points;
}

TFormattedEdit::TFormattedEdit(QWidget* parent) : QTextEdit(parent)
{
    setObjectName("KSEdit");
    setAcceptRichText(true);
    document()->setDefaultFont(QFont(ToQString(util::kDefaultNoteFontName), 12));
    // The chooser can be replaced. A cancelled dialog gives an empty name, on which Exec inserts
    // nothing.
    ChoosePicture = [this] {
        return FromQString(QFileDialog::getOpenFileName(this, ToQString("Wstaw obraz"), {},
                                                        ToQString("Obrazy (*.png *.jpg *.jpeg *.gif *.bmp)")));
    };
}

void TFormattedEdit::SetDocumentHTML(const std::string& html)
{
    setHtml_ = html;
    setHtml(ToQString(html));
    // A paragraph holding one no-break space only keeps an empty paragraph
    // open: the space goes, so that typing there replaces it.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.text() == QString(kNoBreakSpace)) {
            QTextCursor cursor(block);
            // The format is read before the space is removed, because an empty block has no
            // fragment left to ask.
            const QTextCharFormat format = cursor.block().begin().fragment().charFormat();
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            // An empty paragraph keeps its font in the block's character format; for the first one
            // the editor's current format is set too, so that typing there uses it.
            cursor.setBlockCharFormat(format);
            if (block == document()->begin())
                setCurrentCharFormat(format);
        }
    }
    // Taking out the spaces marked the document as modified; without this reset DocumentHTML would
    // rewrite a note nobody had edited.
    document()->setModified(false);
}

std::string TFormattedEdit::DocumentHTML() const { return document()->isModified() ? WriteDocument() : setHtml_; }

std::string TFormattedEdit::WriteDocument() const
{
    std::string html = "<html><body>";
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        html += "<p>";
        // A block's length includes its separator, so 1 means empty. The no-break space written
        // here is what SetDocumentHTML takes out again on loading.
        if (block.length() <= 1)
            html += "&nbsp;";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                std::string tag = "<img src=\"" + Escape(image.name()) + "\"";
                // A width or height that is not set is left out.
                if (image.width() > 0)
                    tag += " width=\"" + Number(image.width()) + "\"";
                if (image.height() > 0)
                    tag += " height=\"" + Number(image.height()) + "\"";
                // One picture stands for every object character of the
                // fragment.
                for (qsizetype i = 0; i < fragment.text().size(); ++i)
                    html += tag + ">";
                continue;
            }
            std::string style;
            // Only properties set on the text itself are written, so text in the document's
            // default font gets no style. Of several families the first is kept.
            if (format.hasProperty(QTextFormat::FontFamilies)) {
                const QStringList families = format.fontFamilies().toStringList();
                if (!families.isEmpty())
                    style += "font-family: " + Escape(families.first());
            }
            if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
                style +=
                    (style.empty() ? "" : "; ") + std::string("font-size: ") + Number(format.fontPointSize()) + "pt";
            const bool bold = format.fontWeight() >= QFont::Bold;
            std::string text = Escape(fragment.text());
            if (bold)
                text = "<strong>" + text + "</strong>";
            // The style goes outside the bold element, and text with neither is written bare.
            if (!style.empty())
                text = "<span style=\"" + style + "\">" + text + "</span>";
            html += text;
        }
        html += "</p>";
    }
    return html + "</body></html>";
}

// With a selection, Qt answers the format at the cursor's position, so one character decides for
// text of mixed formats.
QTextCharFormat TFormattedEdit::SelectionFormat() const { return textCursor().charFormat(); }

void TFormattedEdit::Exec(TEditCommand command, const std::string& argument)
{
    // Each command sets a single property here, and merging leaves the selection's other
    // properties as they are.
    QTextCharFormat format;
    switch (command) {
    case TEditCommand::FontName:
        format.setFontFamilies(QStringList{ToQString(argument)});
        mergeCurrentCharFormat(format);
        break;
    case TEditCommand::FontSize: {
        // "3" gives 12 points. Empty text, text that is not a number and places outside 1 to 7
        // change nothing.
        const int n = argument.empty() ? 0 : std::atoi(argument.c_str());
        if (n >= 1 && n <= static_cast<int>(SizePoints().size())) {
            format.setFontPointSize(SizePoints()[static_cast<size_t>(n) - 1]);
            mergeCurrentCharFormat(format);
        }
        break;
    }
    case TEditCommand::Bold:
        // Bold toggles on what QueryStatus reports, so the whole selection becomes normal or bold
        // together.
        format.setFontWeight(QueryStatus(TEditCommand::Bold) & kLatched ? QFont::Normal : QFont::Bold);
        mergeCurrentCharFormat(format);
        break;
    case TEditCommand::InsertImage: {
        const std::string file = ChoosePicture ? ChoosePicture() : std::string();
        if (file.empty())
            break;
        QTextImageFormat image;
        image.setName(QUrl::fromLocalFile(ToQString(file)).toString());
        textCursor().insertImage(image);
        break;
    }
    }
}

int TFormattedEdit::QueryStatus(TEditCommand command) const
{
    if (command == TEditCommand::Bold && SelectionFormat().fontWeight() >= QFont::Bold)
        return kLatched;
    return 0;
}

// Returns the first name equal to the selection's font without regard to case, or -1. Text with no
// font of its own counts as the document's default font.
int TFormattedEdit::FontNameIndex(const std::vector<std::string>& names) const
{
    const QTextCharFormat format = SelectionFormat();
    QString family = document()->defaultFont().family();
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            family = families.first();
    }
    for (size_t i = 0; i < names.size(); ++i)
        if (ToQString(names[i]).compare(family, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

std::pair<int, std::string> TFormattedEdit::FontSizeQuery() const
{
    const QTextCharFormat format = SelectionFormat();
    const double points = format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0
                              ? format.fontPointSize()
                              : document()->defaultFont().pointSizeF();
    int index = -1;
    std::string list;
    for (size_t i = 0; i < SizePoints().size(); ++i) {
        // The tolerance absorbs rounding in the stored size. 12 points gives index 2, while 13
        // matches nothing and leaves -1; the list is complete either way.
        if (std::abs(SizePoints()[i] - points) < 0.01)
            index = static_cast<int>(i);
        list += (i ? "\r\n(" : "(") + std::to_string(SizePoints()[i]) + " pt)";
    }
    return {index, list};
}

}  // namespace orv::controls
