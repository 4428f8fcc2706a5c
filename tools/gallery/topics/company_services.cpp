// The company services: the question for a new company's name, and the
// envelope printed with a company's address (the factory sheet "adres.xsl",
// the sender top left, the recipient bottom right), saved as PDF and drawn
// by poppler's pdftoppm.

#include "gallery_scenes.h"
#include "saved_invoices.h"

#include "controls/forms/my_dialogs.h"
#include "model/named_addresses.h"
#include "output/documents/company_address.h"
#include "output/print/html_to_pdf.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <string>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;
namespace fs = std::filesystem;

// Presents the modal question for a company name, then an envelope carried through a chain of
// formats: store records to XML, XML to HTML, HTML to PDF, PDF to PNG, and the PNG into a label.
// GalleryRendererHost gives the renderer its file names and keeps the message it reports. A stage
// that fails leaves a text in the problem string and a null image, and CompanyServices then
// presents the reason in place of the page.
class GalleryRendererHost : public output::PrintRendererHost {
public:
    explicit GalleryRendererHost(fs::path folder) : folder_(std::move(folder)) {}
    // Keeps the message instead of showing it, for EnvelopeImage to quote. It arrives in
    // Windows-1250 and is stored as UTF-8. A later message replaces an earlier one.
    void ShowInformation(const std::string& text) override { problem = platform::Win1250ToUtf8(text); }
    fs::path MakeTempFileName(const std::string& extension) override
    {
        // The counter is raised before use, so names do not repeat within one host: for ".html"
        // the first is "adres-1.html", the next "adres-2.html".
        return folder_ / ("adres-" + std::to_string(++made_) + extension);
    }
    fs::path TempFolder() const override { return folder_; }
    // Nothing to note down, because the host's folder is a temporary directory that is removed
    // with its contents.
    void DeleteAtExit(const fs::path&) override {}
    // Printed as the program prints: with its footer.
    output::PrintFooterState FooterState() const override { return {}; }

    std::string problem;

private:
    fs::path folder_;
    int made_ = 0;
};

// Gives a one-address list in its stored string form, ready for the "Adr" value. Street and city
// come in as UTF-8 and are converted to Windows-1250. The postal code is digits and a hyphen,
// which are the same bytes in both.
std::string OneAddress(const char* street, const char* postalCode, const char* city)
{
    model::TAdresyLista list;
    list.SetAsString("");
    list.GetItem(0)->Street = platform::Utf8ToWin1250(street);
    list.GetItem(0)->PostalCode = postalCode;
    list.GetItem(0)->City = platform::Utf8ToWin1250(city);
    return list.GetAsString();
}

// The envelope of "Żuraw" as a page image, or the reason there is none.
QImage EnvelopeImage(QString& problem)
{
    // Lives until the function returns. By then the picture has been read into memory and no
    // longer needs its file.
    QTemporaryDir temp;
    const fs::path folder = temp.path().toStdString();
    store::TSqliteFile database(folder / "data.db");
    store::TSqliteBiggerIniFile companies(database, "adresy");
    companies.WriteString("Moja firma", "Nazwa", "Pracownia Stolarska Dąb"_w);
    companies.WriteString("Moja firma", "Adr", OneAddress("ul. Św. Filipa 17", "31-150", "Kraków"));
    companies.WriteString("Żuraw"_w, "Nazwa", "Zakłady Meblowe Żuraw S.A."_w);
    companies.WriteString("Żuraw"_w, "Adr", OneAddress("ul. Piotrkowska 1", "90-001", "Łódź"));

    // Found relative to the program: two folders up, then into the sources. From /p/build/bin it
    // becomes /p/src/defaults/szablony, as cleanPath resolves the dots.
    const fs::path templates =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../src/defaults/szablony").toStdString();
    GalleryRendererHost host(folder);
    output::TArkuszeDokLista sheets;
    output::PrintXmlWriters writers;
    output::PrintRenderer renderer(host, sheets, writers, templates);
    // Source already holds the finished XML from BuildAddressXml, hence BuildXml is false.
    const fs::path html = renderer.RenderHtml({.Kind = "adres",
                                               .Source = output::BuildAddressXml(&companies, "Żuraw"_w),
                                               .HtmlFile = folder / "adres.html",
                                               .BuildXml = false,
                                               .ForViewer = true});
    // An empty path means that no page was made. The cause is in the message the host has kept.
    if (html.empty()) {
        problem = "Szablon adresu nie dał strony: " + QString::fromStdString(host.problem);
        return {};
    }
    const fs::path pdf = folder / "adres.pdf";
    try {
        (void)output::HtmlFileToPdf(html, pdf, "Adres", false);
    } catch (const std::exception& error) {
        // The PDF step reports failure by throwing, so it is turned here into the same problem
        // text as the other stages.
        problem = QString("Nie powstał PDF: ") + QString::fromLocal8Bit(error.what());
        return {};
    }
    const QString prefix = temp.path() + "/adres";
    QProcess pdftoppm;
    // Draws only the first page, at 80 dpi. With -singlefile the page number is left out of the
    // name, so the result is exactly the prefix plus ".png", the file read below.
    pdftoppm.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile",
                                QString::fromStdString(pdf.string()), prefix});
    // waitForFinished also gives false when the program could not be started, so a missing
    // pdftoppm ends here too, as does a run of over 60 seconds.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        problem = "Program pdftoppm nie narysował strony.";
        return {};
    }
    QImage image(prefix + ".png");
    if (image.isNull())
        problem = "Nie można odczytać obrazu strony.";
    // May be a null image, with the problem text set just above. Callers tell success by isNull.
    return image;
}

void CompanyServices()
{
    {
        controls::TMyDialogs dialogs;
        // Queued before the blocking InputDlg call. It fires in the dialog's event loop, presents
        // the form and closes it so that the call can return.
        QTimer::singleShot(0, [&dialogs] {
            controls::TModalForm* form = dialogs.InputForm();
            Present(form, "new-company");
            form->done(2);
        });
        // The starting text is a name that is not among the listed items.
        std::string name = "Tartak Buk";
        (void)dialogs.InputDlg("Nowa firma", "Podaj nazwę nowej firmy:"_w, name,
                               {.Items = util::TStringList{"Hurtownia Żak"_w, "Tartak Świerk"_w},
                                .ValueKind = controls::InputValueKind::kTextWithList});
    }
    {
        // Both are static so that the envelope is made once per process, however often the topic
        // runs. The text must come first, because making the image fills it, and must also
        // persist, because a later run with a null image still needs the reason.
        static QString problem;
        static const QImage envelope = EnvelopeImage(problem);
        if (envelope.isNull()) {
            orv::gallery::PresentMissing({.File = {}, .Problem = problem}, "printout-address");
            return;
        }
        QLabel view;
        view.setObjectName("lblStrona");
        view.setPixmap(QPixmap::fromImage(envelope));
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The label is a window without a layout, so it is sized to its pixmap by hand.
        view.resize(view.sizeHint());
        view.show();
        Present(&view, "printout-address");
    }
}

}  // namespace

// Two pictures. When the envelope fails, its reason is presented under the same name.
ORV_GALLERY_TOPIC(company_services, 2, CompanyServices);
