/*
 * Lays out the text-template page and turns clicks on its buttons into edits of the editor below
 * them. Character buttons insert at the caret, field buttons put a tag in front of the selection,
 * and tag buttons wrap the selection or, without a closing tag, also insert in front. The font and
 * size boxes hold the chosen display font; a change in either runs ApplyFont, which carries both
 * over to the editor. The font affects the display and not the template's text.
 */
#include "output/sheets/ui/text_template_page.h"

#include "controls/buttons/speed_buttons.h"
#include "output/sheets/ui/template_edits.h"
#include "output/sheets/ui/template_files.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::output::ui {

namespace {

// The Polish literals of this page are UTF-8, so tooltips go through here; tag and field names are
// plain ASCII and are read as Latin-1.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// One row of the tag buttons. The name becomes part of the button's object name, so it has to be
// unique within the table.
struct TagButton {
    const char* Name;
    const char* Opening;
    // Empty: the opening is inserted alone before the selection.
    const char* Closing;
    const char* Hint;
};

// The printer tags of the text printouts and the blocks of the templates.
constexpr TagButton kTagButtons[] = {
    {"draft", "<draft>", "", "Domyślna czcionka"},
    {"sdraft", "<sdraft>", "</sdraft>", "Najszybsza czcionka"},
    {"roman", "<roman>", "</roman>", "Czcionka NQL \"Roman\""},
    {"courier", "<courier>", "</courier>", "Czcionka NQL \"Courier\""},
    {"boldps", "<boldps>", "</boldps>", "Czcionka NQL \"Bold PS\""},
    {"serif", "<serif>", "</serif>", "Czcionka NQL \"Sans Serif\""},
    {"12cpi", "<12cpi>", "</12cpi>", "Czcionka o rozdzielczości 12 punktów na cal (\"Elite pitch\")"},
    {"17cpi", "<17cpi>", "</17cpi>", "Czcionka o rozdzielczości 17 punktów na cal (\"Compressed pitch\")"},
    {"b", "<b>", "</b>", "Czcionka lekko pogrubiona i bardzo wyrazista (\"Double strike\")"},
    {"bb", "<bb>", "</bb>", "Czcionka mocno pogrubiona (\"Emphasized\")"},
    {"h", "<h>", "</h>", "Czcionka nagłówkowa - o podwójnej szerokości (\"Double wide\")"},
    {"u", "<u>", "</u>", "Podkreślenie"},
    {"o", "<o>", "</o>", "Nadkreślenie"},
    {"sup", "<sup>", "</sup>", "Superskrypt"},
    {"sub", "<sub>", "</sub>", "Subskrypt"},
    {"w", "<w/>", "", "Wysuń papier"},
    {"pozycja", "<pozycja>", "</pozycja>", "Wiersz powtarzany dla każdej pozycji dokumentu"},
    {"if", "<if rab=1>", "</if>", "Fragment drukowany tylko wtedy, gdy dokument ma rabaty"},
};

// The fields a template may hold; each button inserts "<name d=0/>".
constexpr const char* kFieldButtons[] = {
    "miejsce", "data",     "nr",     "nazwa",    "ul",      "kod",     "miasto",  "tel",      "bank",
    "konto",   "regon",    "nip",    "onazwa",   "oul",     "okod",    "omiasto", "onip",     "datas",
    "spzapl",  "termin",   "strans", "wystawil", "uwagi",   "zwnetto", "zwvat",   "zwbrutto", "23netto",
    "23vat",   "23brutto", "8netto", "8vat",     "8brutto", "5netto",  "5vat",    "5brutto",  "0netto",
    "0vat",    "0brutto",  "rnetto", "rvat",     "dozapl",  "slownie", "lp",      "towar",    "sww",
    "jm",      "rab",      "ilosc",  "netto",    "wnetto",  "vat",     "wvat",    "brutto",
};

// Grid widths in buttons: the 18 tags fill two rows of 9, and the 53 fields take three full rows
// of 14 and a fourth of 11.
constexpr int kFieldColumns = 14;
constexpr int kTagColumns = 9;
constexpr int kSizes[] = {2, 4, 5, 6, 7, 8, 9, 10, 14, 20};

QToolButton* SmallButton(const QString& caption, const QString& name, const QString& hint, QWidget* parent)
{
    auto* button = new controls::THotSpeedButton(parent);
    button->setText(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Without focus of its own, a button leaves the keyboard in the editor when clicked, so typing
    // can go on at the caret.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// Built once on first use and kept for the program's life, so the reference stays valid. The
// constructor makes one button per byte, in this order.
const std::vector<unsigned char>& TTextTemplatePage::BoxBytes()
{
    static const std::vector<unsigned char> bytes = {0xDA, 0xC2, 0xBF, 0xC4, 0xB3, 0xC3, 0xC5, 0xB4, 0xC0, 0xC1, 0xD9};
    return bytes;
}

// The child widgets get this page as parent, which deletes them. The two font signals are
// connected last, so filling the size box, which already changes its current text, does not run
// ApplyFont.
TTextTemplatePage::TTextTemplatePage(QWidget* parent)
    : QWidget(parent), editor_(new TTextTemplateEdit(this)), cbFont_(new QFontComboBox(this)),
      cbSize_(new QComboBox(this))
{
    editor_->setObjectName(QStringLiteral("edText"));
    cbFont_->setObjectName(QStringLiteral("cbFont"));
    cbFont_->setFontFilters(QFontComboBox::MonospacedFonts);
    cbFont_->setToolTip(Utf8("Czcionka edytora"));
    cbSize_->setObjectName(QStringLiteral("cbSize"));
    cbSize_->setEditable(true);
    cbSize_->setToolTip(Utf8("Rozmiar czcionki edytora"));
    for (const int size : kSizes)
        cbSize_->addItem(QString::number(size));

    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    top->addWidget(cbFont_);
    top->addWidget(cbSize_);
    top->addSpacing(8);
    for (const unsigned char byte : BoxBytes()) {
        const QString character = Cp852ToText(std::string(1, static_cast<char>(byte)));
        // The object name ends in the byte as upper-case hexadecimal: 0xDA gives "btnZnakDA".
        auto* button = SmallButton(character, QStringLiteral("btnZnak") + QString::number(byte, 16).toUpper(),
                                   Utf8("Wstaw znak"), this);
        // Box-drawing letters take the whole height of a line.
        button->setMinimumHeight(button->fontMetrics().height() + 10);
        // The character is captured by value, as the loop variable is gone by the time of a click.
        connect(button, &QToolButton::clicked, this, [this, character] { editor_->InsertTyped(character); });
        top->addWidget(button);
    }
    top->addStretch(1);

    auto* tags = new QGridLayout;
    tags->setHorizontalSpacing(2);
    tags->setVerticalSpacing(0);
    int tagIndex = 0;
    for (const TagButton& tag : kTagButtons) {
        const QString opening = QString::fromLatin1(tag.Opening);
        const QString closing = QString::fromLatin1(tag.Closing);
        auto* button =
            SmallButton(opening, QStringLiteral("btnTag_") + QString::fromLatin1(tag.Name), Utf8(tag.Hint), this);
        connect(button, &QToolButton::clicked, this, [this, opening, closing] {
            if (closing.isEmpty())
                InsertBefore(opening);
            else
                WrapSelection(opening, closing);
        });
        // Filled row by row: tag index 10 lands in row 10 / 9 = 1, column 10 % 9 = 1.
        tags->addWidget(button, tagIndex / kTagColumns, tagIndex % kTagColumns);
        ++tagIndex;
    }
    // The buttons use columns 0 to 8; the empty column 9 takes the spare width, so they stay
    // packed to the left.
    tags->setColumnStretch(kTagColumns, 1);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(2);
    fields->setVerticalSpacing(0);
    int index = 0;
    for (const char* field : kFieldButtons) {
        const QString name = QString::fromLatin1(field);
        auto* button = SmallButton(name, QStringLiteral("btnPole_") + name, Utf8("Wstaw pole „%1”").arg(name), this);
        // The field "nip" inserts "<nip d=0/>".
        connect(button, &QToolButton::clicked, this,
                [this, name] { InsertBefore(QStringLiteral("<") + name + QStringLiteral(" d=0/>")); });
        fields->addWidget(button, index / kFieldColumns, index % kFieldColumns);
        ++index;
    }
    fields->setColumnStretch(kFieldColumns, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addLayout(tags);
    layout->addLayout(fields);
    // The stretch gives the editor the height that the button rows leave over.
    layout->addWidget(editor_, 1);

    connect(cbFont_, &QFontComboBox::currentFontChanged, this, [this] { ApplyFont(); });
    connect(cbSize_, &QComboBox::currentTextChanged, this, [this] { ApplyFont(); });
}

void TTextTemplatePage::SetDisplayFont(const QString& family, const QString& size)
{
    // A family that is missing or proportional would break the alignment of columns in the
    // templates, so the system's fixed-pitch family replaces it.
    QString chosen = family;
    if (!QFontDatabase::hasFamily(chosen) || !QFontDatabase::isFixedPitch(chosen))
        chosen = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // With the signals blocked, the two setters do not each run ApplyFont with one new and one old
    // value; the single call at the end applies both.
    const QSignalBlocker fontBlocker(cbFont_);
    const QSignalBlocker sizeBlocker(cbSize_);
    cbFont_->setCurrentFont(QFont(chosen));
    cbSize_->setCurrentText(size);
    ApplyFont();
}

QString TTextTemplatePage::FontFamily() const { return cbFont_->currentFont().family(); }

QString TTextTemplatePage::FontSize() const { return cbSize_->currentText(); }

// Starts from the editor's present font, so a size text that is no positive number ("", "abc",
// "0") keeps the last point size while the family still changes.
void TTextTemplatePage::ApplyFont()
{
    QFont font = editor_->font();
    font.setFamily(cbFont_->currentFont().family());
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    bool number = false;
    const int size = cbSize_->currentText().trimmed().toInt(&number);
    if (number && size > 0)
        font.setPointSize(size);
    editor_->setFont(font);
    // The tab stop is a distance in pixels, so it has to be worked out again for each font: eight
    // spaces wide.
    editor_->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
}

// With "abc" selected, "<b>" and "</b>" give "<b>abc</b>" with the caret after "c"; without a
// selection the caret stands between the two tags. Further typing therefore falls inside the pair.
void TTextTemplatePage::WrapSelection(const QString& opening, const QString& closing)
{
    QTextCursor cursor = editor_->textCursor();
    const QString selected = cursor.selectedText();
    // The edit block joins both insertions into one undo step.
    cursor.beginEditBlock();
    // Inserting replaces the selection, which is why the selected text is put back behind the
    // opening tag.
    cursor.insertText(opening + selected);
    // Read before the closing tag goes in, since that insertion moves the cursor past it.
    const int caret = cursor.position();
    cursor.insertText(closing);
    cursor.endEditBlock();
    cursor.setPosition(caret);
    editor_->setTextCursor(cursor);
    editor_->setFocus();
}

void TTextTemplatePage::InsertBefore(const QString& text)
{
    QTextCursor cursor = editor_->textCursor();
    // The lower end of the selection, whichever way it was made. Setting the position there drops
    // the selection, so the insertion does not overwrite the selected text; the caret ends behind
    // the new tag.
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.insertText(text);
    editor_->setTextCursor(cursor);
    editor_->setFocus();
}

}  // namespace orv::output::ui
