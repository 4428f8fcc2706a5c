// A sales invoice printed through the factory sheet "faktura.xsl" as the
// program prints it: the HTML made into a PDF by WebEngine (page footers
// "1/20" ... "20/20"), the pages drawn into images by poppler's pdftoppm.
// Two invoices: one of a single page and one long enough for 20 pages, of
// which the first, a middle and the last page are pictured.

#include "gallery_scenes.h"

#include "model/amount_in_words_pl.h"
#include "output/print/html_to_pdf.h"
#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "platform/error.h"
#include "platform/win1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

namespace fs = std::filesystem;

// Chairs enough for the long invoice to print on 20 pages.
constexpr int kLongInvoiceChairs = 850;

class GalleryRendererHost : public output::PrintRendererHost {
public:
    explicit GalleryRendererHost(fs::path folder) : folder_(std::move(folder)) {}
    void ShowInformation(const std::string& text) override { message = platform::Win1250ToUtf8(text); }
    fs::path MakeTempFileName(const std::string& extension) override { return folder_ / ("wydruk" + extension); }
    fs::path TempFolder() const override { return folder_; }
    void DeleteAtExit(const fs::path&) override {}

    std::string message;

private:
    fs::path folder_;
};

// The factory templates as the build puts them beside the program, or as an
// installation keeps them.
fs::path FactoryTemplates()
{
    const QDir program(QCoreApplication::applicationDirPath());
    for (const char* relative :
         {"../../src/defaults/szablony", "defaults/szablony", "../share/orvanta/defaults/szablony"}) {
        const fs::path folder = program.absoluteFilePath(relative).toStdString();
        if (fs::exists(folder / "faktura.xsl"))
            return folder;
    }
    return {};
}

std::string Company(const char* name, const char* street, const char* code, const char* city, const char* nip)
{
    return "<Nazwa>" + std::string(name) + "</Nazwa><Ulica>" + street + "</Ulica><Kod>" + code + "</Kod><Miasto>" +
           city + "</Miasto><NIP>" + nip +
           "</NIP><Regon></Regon><Bdo></Bdo><NumerKonta>12 1020 2892 0000 5402 0567 8901</NumerKonta>"
           "<Bank>PKO BP S.A.</Bank><SWIFT></SWIFT>";
}

std::string Position(const char* name, const char* unit, const char* quantity, const char* price, const char* net,
                     const char* rate, const char* vat, const char* gross)
{
    return "<Towar><Nazwa>" + std::string(name) + "</Nazwa><Jm>" + unit + "</Jm><Rabat>0.00</Rabat><Ilość>" + quantity +
           "</Ilość><CenaNetto>" + price + "</CenaNetto><CenaRabatowa>" + price + "</CenaRabatowa><WartośćNetto>" +
           net + "</WartośćNetto><StawkaVAT>" + rate + "</StawkaVAT><WartośćVAT>" + vat +
           "</WartośćVAT><WartośćBrutto>" + gross + "</WartośćBrutto></Towar>";
}

// Grosze as the printout's XML writes amounts: "1234.50".
std::string Amount(long long grosze)
{
    const std::string cents = std::to_string(grosze % 100);
    return std::to_string(grosze / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

std::string InWords(long long grosze)
{
    std::string words;
    model::AmountInWords(model::kZloty, words, static_cast<double>(grosze) / 100.0);
    return platform::Win1250ToUtf8(words);
}

// An invoice in the printout's XML (Windows-1250).  The short one sells
// three things at three rates; the long one as many chairs as make its
// printout run to 20 pages.
std::string SampleInvoice(const char* number, int chairs)
{
    std::string positions;
    std::string rates;
    long long net = 0;
    long long vat = 0;
    if (chairs == 0) {
        positions =
            Position("Stół dębowy „Kraków” 180×90 cm", "szt.", "1", "2400.00", "2400.00", "23", "552.00", "2952.00") +
            Position("Transport i wniesienie", "usł.", "1", "300.00", "300.00", "8", "24.00", "324.00") +
            Position("Książka „Meble z drewna”", "szt.", "1", "20.00", "20.00", "5", "1.00", "21.00");
        rates = "<Stawka Symbol=\"23\" WartośćNetto=\"2400.00\" WartośćVAT=\"552.00\" WartośćBrutto=\"2952.00\"/>"
                "<Stawka Symbol=\"8\" WartośćNetto=\"300.00\" WartośćVAT=\"24.00\" WartośćBrutto=\"324.00\"/>"
                "<Stawka Symbol=\"5\" WartośćNetto=\"20.00\" WartośćVAT=\"1.00\" WartośćBrutto=\"21.00\"/>";
        net = 272000;
        vat = 57700;
    } else {
        static const char* const kWoods[] = {"dębowe", "bukowe", "jesionowe", "sosnowe", "olchowe"};
        for (int chair = 1; chair <= chairs; ++chair) {
            const long long price = 30000 + 500 * (chair % 7);
            const long long tax = price * 23 / 100;
            const std::string name =
                "Krzesło " + std::string(kWoods[chair % 5]) + " „Żuraw” nr " + std::to_string(chair);
            positions += Position(name.c_str(), "szt.", "1", Amount(price).c_str(), Amount(price).c_str(), "23",
                                  Amount(tax).c_str(), Amount(price + tax).c_str());
            net += price;
            vat += tax;
        }
        rates = "<Stawka Symbol=\"23\" WartośćNetto=\"" + Amount(net) + "\" WartośćVAT=\"" + Amount(vat) +
                "\" WartośćBrutto=\"" + Amount(net + vat) + "\"/>";
    }
    const std::string gross = Amount(net + vat);
    const std::string utf8 =
        "<Dokument Numer=\"" + std::string(number) +
        "\" Duplikat=\"0\" OdPozycji=\"1\" OstatniaStrona=\"1\" OryginałKopia=\"[Oryginał]\" "
        "IssuerAndReceiver=\"1\"><Tytuł>Faktura nr " +
        number +
        "</Tytuł><DataWystawienia>15.01.2024</DataWystawienia>"
        "<MiejsceWystawienia>Kraków</MiejsceWystawienia><Uwagi></Uwagi><Wystawił>Anna Wiśniewska</Wystawił>"
        "<NazwaPKWiU>PKWiU</NazwaPKWiU><Netto>1</Netto><Waluta>zł</Waluta>"
        "<DelyDate Label=\"Data sprzedaży\">12.01.2024</DelyDate><SposóbZapłaty>przelew</SposóbZapłaty>"
        "<TerminZapłaty>29.01.2024</TerminZapłaty><Zapłacono Pozostało=\"" +
        gross + "\" Prosta=\"1\"></Zapłacono><Firma>" +
        Company("Pracownia Stolarska „Dąb” Sp. z o.o.", "ul. Św. Filipa 17/3", "31-150", "Kraków", "6762468542") +
        "</Firma><Nabywca>" +
        Company("Łódzkie Zakłady Meblowe Żuraw S.A.", "ul. Piotrkowska 104", "90-926", "Łódź", "7251801126") +
        "</Nabywca><Pozycje>" + positions + "</Pozycje><Podsumowanie>" + rates + "<Netto>" + Amount(net) +
        "</Netto><VAT>" + Amount(vat) + "</VAT><Brutto>" + gross + "</Brutto><Słownie>" + InWords(net + vat) +
        "</Słownie></Podsumowanie></Dokument>";
    return platform::Utf8ToWin1250(utf8);
}

// The pictures of one invoice: its name and the pages pictured.
struct PrintedInvoice {
    const char* name;
    const char* number;
    int chairs;
    std::vector<int> pages;
};

const std::vector<PrintedInvoice>& PrintedInvoices()
{
    static const std::vector<PrintedInvoice> invoices = {
        {.name = "printout-invoice-1", .number = "12/2024", .chairs = 0, .pages = {1}},
        {.name = "printout-invoice-20", .number = "13/2024", .chairs = kLongInvoiceChairs, .pages = {1, 10, 20}},
    };
    return invoices;
}

// A page image, or the reason there is none.
struct PageImage {
    QImage image;
    QString problem;
};

// Page `page` of the PDF as a PNG at 80 dpi, drawn by pdftoppm.
PageImage DrawPdfPage(const QString& pdf, int page, const QString& folder)
{
    const QString prefix = folder + QString("/strona-%1").arg(page);
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-png", "-r", "80", "-f", QString::number(page), "-l", QString::number(page),
                                "-singlefile", pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0)
        return {.image = {},
                .problem = "Program pdftoppm nie narysował strony " + QString::number(page) + ": " +
                           (pdftoppm.error() == QProcess::FailedToStart
                                ? QString("nie ma go w systemie.")
                                : QString::fromLocal8Bit(pdftoppm.readAllStandardError()).trimmed())};
    QImage image(prefix + ".png");
    if (image.isNull())
        return {.image = {}, .problem = "Nie można odczytać obrazu strony " + QString::number(page) + "."};
    return {.image = image, .problem = {}};
}

// Prints every invoice into a PDF as the program does and draws the pages
// pictured.  Made once: the pages look the same in both looks.
const std::map<QString, PageImage>& PrintedPages()
{
    static const std::map<QString, PageImage> pages = [] {
        std::map<QString, PageImage> made;
        QTemporaryDir temp;
        const fs::path templates = FactoryTemplates();
        for (const PrintedInvoice& invoice : PrintedInvoices()) {
            QString problem;
            QString pdf;
            if (templates.empty()) {
                problem = "Brak szablonów wydruku.";
            } else {
                const QString folder = temp.path() + "/" + invoice.name;
                QDir().mkpath(folder);
                GalleryRendererHost host(folder.toStdString());
                output::TArkuszeDokLista sheets;
                const output::PrintXmlWriters writers;
                output::PrintRenderer renderer(host, sheets, writers, templates);
                const fs::path html = renderer.RenderHtml(
                    {.Kind = "faktura", .Source = SampleInvoice(invoice.number, invoice.chairs), .BuildXml = false});
                pdf = folder + "/wydruk.pdf";
                if (html.empty()) {
                    problem = host.message.empty() ? QString("Nie powstał wydruk faktury.")
                                                   : QString::fromStdString(host.message);
                } else {
                    try {
                        output::HtmlFileToPdf(html, pdf.toStdString(), std::string("Faktura nr ") + invoice.number,
                                              true);
                    } catch (const Error& error) {
                        problem = QString::fromStdString(platform::Win1250ToUtf8(error.what()));
                    }
                }
            }
            for (int page : invoice.pages) {
                const QString name = QString(invoice.name) + "-page-" + QString::number(page);
                made[name] = problem.isEmpty() ? DrawPdfPage(pdf, page, temp.path() + "/" + invoice.name)
                                               : PageImage{.image = {}, .problem = problem};
            }
        }
        return made;
    }();
    return pages;
}

void Printouts()
{
    for (const auto& [name, page] : PrintedPages()) {
        QLabel view;
        view.setObjectName("lblStrona");
        if (page.image.isNull()) {
            view.setText(page.problem);
            view.setWordWrap(true);
            view.setMargin(12);
            view.setMinimumWidth(400);
        } else {
            view.setPixmap(QPixmap::fromImage(page.image));
        }
        // Sized by hand: adjustSize keeps a window within two thirds of the
        // screen, which would cut the page.
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(view.sizeHint());
        view.show();
        Present(&view, name);
    }
}

}  // namespace

ORV_GALLERY_TOPIC(printouts, 4, Printouts);
