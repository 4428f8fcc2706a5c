#pragma once

// A plain preview of a printout's HTML, shown after a document was saved.
// It stands in until the print preview with its printing and PDF actions
// takes its place behind the same PrintoutViewer interface.

#include "output/documents/document_printout.h"

#include <QDialog>

#include <filesystem>
#include <string>

class QPushButton;
class QTextBrowser;

namespace orv::output::ui {

class TPrintoutPreview : public QDialog {
    Q_OBJECT

public:
    explicit TPrintoutPreview(QWidget* parent = nullptr);

    // Loads the HTML file (UTF-8); pictures are looked up beside it.
    void LoadHtml(const std::filesystem::path& htmlFile, const std::string& title);

    QTextBrowser* wbPodglad = nullptr;
    QPushButton* btnZamknij = nullptr;
};

// Shows each printout in a modal preview over the parent.
class PreviewWindowViewer : public PrintoutViewer {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    void ShowPrintout(const std::filesystem::path& htmlFile, const std::string& title) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace orv::output::ui
