#pragma once

// TFormattedEdit: the editing control of the formatted-text editor, a
// QTextEdit that takes and gives the whole document as HTML
// (DocumentHTML), runs the formatting commands by number and answers the
// toolbar's questions about the selection.
//
// While the document is unchanged since it was set, DocumentHTML gives the
// text it was set with; after a change it writes the document itself:
// "<html><body>", one "<p>" per paragraph ("<p>&nbsp;</p>" when empty),
// "<br>" for a line break, "<span style="font-family: F; font-size: Npt">"
// around text with its own font, "<strong>" around bold text, "<img
// src=...>" for a picture, "</body></html>".  Read back, that text gives the
// same document.

#include <QTextEdit>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orv::controls {

// The editing commands, numbered as the editor's command identifiers.
enum class TEditCommand : int { FontName = 18, FontSize = 19, Bold = 52, InsertImage = 2168 };

class TFormattedEdit : public QTextEdit {
    Q_OBJECT

public:
    // The status bit of a command that is on at the selection.
    static constexpr int kLatched = 4;
    // The point sizes of the size commands 1 to 7.
    static const std::vector<int>& SizePoints();

    explicit TFormattedEdit(QWidget* parent = nullptr);

    std::string DocumentHTML() const;
    void SetDocumentHTML(const std::string& html);

    // Runs a command: FontName with the name, FontSize with 1 to 7, Bold
    // toggles, InsertImage asks for a picture file (ChoosePicture).
    void Exec(TEditCommand command, const std::string& argument = {});
    // kLatched when the command is on at the selection (Bold only).
    int QueryStatus(TEditCommand command) const;
    // The index of the selection's font among names (ignoring case), -1
    // when it is none of them.
    int FontNameIndex(const std::vector<std::string>& names) const;
    // The index of the selection's size among the size list (-1 when none)
    // and the size list as text, one "(N pt)" line per size.
    std::pair<int, std::string> FontSizeQuery() const;

    // The picture file for InsertImage; empty cancels.  By default a file
    // dialog asks.
    std::function<std::string()> ChoosePicture;

private:
    QTextCharFormat SelectionFormat() const;
    std::string WriteDocument() const;

    std::string setHtml_;
};

}  // namespace orv::controls
