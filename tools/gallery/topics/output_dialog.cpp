// The output dialog of a printout with its options menu, the FTP window and
// the attachment choice of an e-mail.

#include "gallery_scenes.h"

#include "output/dispatch/output_entry.h"
#include "output/dispatch/ui/attachment_choice.h"
#include "output/dispatch/ui/ftp_window.h"
#include "output/dispatch/ui/output_dialog.h"
#include "platform/win1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// A price list without an original or copy mark. Section and DocumentKey are not overridden, so
// the base class answers for them, unlike in the printout of the invoice series.
class SamplePrintout : public output::PrintoutSource {
public:
    std::filesystem::path RenderHtml(const output::PrintoutRender&) override { return {}; }
    std::string BuildXml(std::string_view, bool) override { return {}; }
    std::string Title(std::string_view) const override { return "Cennik"; }
    bool HasOriginalCopyMark(std::string_view) const override { return false; }
};

class PresentingRunner : public output::OutputDialogRunner {
public:
    // The dialog is pictured twice, first alone and then through its menu, so the first picture
    // has to be taken before the menu opens over it.
    output::OutputDialogClose Run(output::OutputEntry& entry, output::OutputRequest& request) override
    {
        output::ui::TfTestPub dialog(entry, request);
        dialog.show();
        Present(&dialog, "output-dialog");
        dialog.pmActionsPopup();
        dialog.pmActions()->popup(dialog.btnInne()->mapToGlobal(QPoint(0, dialog.btnInne()->height())));
        Present(dialog.pmActions(), "output-dialog-menu");
        dialog.pmActions()->hide();
        // The answer is fixed, so the topic goes on without anyone at the dialog.
        return output::OutputDialogClose::kNo;
    }
};

void OutputDialog()
{
    // Only the printers are supplied; the callbacks for a series of invoices keep their defaults.
    // The default printer is one of the two names listed.
    output::OutputEntry entry({.PrinterNames =
                                   [] {
                                       return std::vector<std::string>{"Biuro", "Magazyn"};
                                   },
                               .DefaultPrinter = [] { return std::string("Biuro"); }});
    PresentingRunner runner;
    entry.SetDialogRunner(&runner);
    SamplePrintout printout;
    (void)entry.OutputDocument(printout, "cennik", {});

    // Without a parent the window is a top-level one, and as a local it is destroyed at the end of
    // the function.
    output::ui::TfFTP ftp(nullptr);
    ftp.edFTP()->setText("ftp.pracownia-dab.pl");
    ftp.edUzytkownik()->setText("jan");
    ftp.edHaslo()->setText("haslo");
    ftp.edKatalog()->setText("/public_html");
    // setEditText fills the edit line of the combo box without adding an entry to its list, and
    // works only on an editable box.
    ftp.edPlik()->setEditText("cennik.html");
    ftp.show();
    Present(&ftp, "output-ftp");

    // The flags are mixed so that both states appear in one picture. The lists are declared before
    // the form and therefore outlive it.
    std::vector<output::PositionAttachments> lists = {
        {"Stół dębowy"_w, {{"Rysunek techniczny", "/tmp/rysunek.pdf", true}, {"Zdjęcie"_w, "/tmp/stol.jpg", false}}},
        {"Krzesło"_w, {{"Instrukcja montażu"_w, "/tmp/instrukcja.pdf", true}}}};
    output::ui::TWyslijZalacznikiForm choice(lists);
    choice.setWindowTitle(QString::fromUtf8("Wyślij z załącznikami"));
    choice.show();
    Present(&choice, "output-attachments");
}

}  // namespace

// The 4 counts two pictures taken by the runner and two taken here.
ORV_GALLERY_TOPIC(output_dialog, 4, OutputDialog);
