/*
 * Shows a printout's HTML file in a modal window with a close button. ShowPrintout builds a new
 * preview for each call, loads the file into it and blocks in exec() until the window is closed,
 * so nothing is kept between two printouts.
 */
#include "output/documents/ui/printout_preview.h"

#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/files/files.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orv::output::ui {

using namespace orv::literals;

TPrintoutPreview::TPrintoutPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName("TPrintoutPreview");
    setWindowTitle(controls::ToQString("Podgląd wydruku"_w));
    auto* layout = new QVBoxLayout(this);
    wbPodglad = new QTextBrowser(this);
    wbPodglad->setObjectName("wbPodglad");
    // Otherwise a click on a link would make the browser load its target in place of the printout.
    wbPodglad->setOpenLinks(false);
    layout->addWidget(wbPodglad, 1);
    auto* buttons = new QDialogButtonBox(this);
    btnZamknij = buttons->addButton(controls::ToQString("&Zamknij"_w), QDialogButtonBox::RejectRole);
    btnZamknij->setObjectName("btnZamknij");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(800, 900);
}

void TPrintoutPreview::LoadHtml(const std::filesystem::path& htmlFile, const std::string& title)
{
    setWindowTitle(controls::ToQString("Podgląd wydruku"_w + (title.empty() ? std::string() : " - " + title)));
    // setHtml receives bare text without a file location, so relative picture names are found
    // through this search path, which is set before the text is loaded.
    wbPodglad->setSearchPaths({QString::fromStdString(htmlFile.parent_path().string())});
    wbPodglad->setHtml(QString::fromStdString(util::LoadFileToString(htmlFile)));
}

void PreviewWindowViewer::ShowPrintout(const std::filesystem::path& htmlFile, const std::string& title)
{
    // Over the window that asked for it, never behind it.
    QWidget* modal = QApplication::activeModalWidget();
    TPrintoutPreview preview(modal ? modal : parent_);
    preview.LoadHtml(htmlFile, title);
    preview.exec();
}

}  // namespace orv::output::ui
