#pragma once

// The two editors of the print-template editor: the text template shown in
// code page 852 (whatever is typed or pasted is stored as its code page 852
// byte), and the XSL sheet with its colours, search and positioning.

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

#include <string>

namespace orv::output::ui {

class TTextTemplateEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TTextTemplateEdit(QWidget* parent = nullptr);

    // The template's bytes (code page 852, lines ending in CR LF).
    void SetBytes(std::string_view bytes);
    std::string Bytes() const;
    // Inserts text at the caret as typed (through code page 852).
    void InsertTyped(const QString& text);
    // The code page 852 byte at the caret; none at the end of the text.
    int ByteAtCaret() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// Colours of the XML of a sheet: tags, attribute names and values,
// comments, entities and the "xsl:" prefix.
class XslHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit XslHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

struct SheetSearch {
    QString Text;
    bool MatchCase = false;
    bool WholeWord = false;
    bool Backward = false;
};

class TSheetEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TSheetEdit(QWidget* parent = nullptr);

    // The whole text as it is written to the file (UTF-8 text, line feeds).
    QString RawText() const;
    // The caret at the line and column (both from 1, kept inside the text),
    // scrolled into view.
    void GoToPosition(int line, int column);
    // The caret's line and column, from 1.
    std::pair<int, int> CaretPosition() const;

private:
    XslHighlighter* highlighter_;
};

// Finds the next match from the caret of the editor and selects it.  False
// when there is none.
bool FindInEditor(QPlainTextEdit& editor, const SheetSearch& search);

}  // namespace orv::output::ui
