// A sales invoice printed through the factory sheet "faktura.xsl".  The
// HTML is shown in a QTextBrowser: the web view the program previews with
// draws nothing offscreen, so the picture is the rich-text view's reading
// of the same HTML (simpler tables and borders than the real printout).

#include "gallery_scenes.h"

#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <filesystem>
#include <string>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

namespace fs = std::filesystem;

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

std::string SampleInvoice()
{
    const std::string utf8 =
        "<Dokument Numer=\"12/2024\" Duplikat=\"0\" OdPozycji=\"1\" OstatniaStrona=\"1\" OryginałKopia=\"[Oryginał]\" "
        "IssuerAndReceiver=\"1\"><Tytuł>Faktura nr 12/2024</Tytuł><DataWystawienia>15.01.2024</DataWystawienia>"
        "<MiejsceWystawienia>Kraków</MiejsceWystawienia><Uwagi></Uwagi><Wystawił>Anna Wiśniewska</Wystawił>"
        "<NazwaPKWiU>PKWiU</NazwaPKWiU><Netto>1</Netto><Waluta>zł</Waluta>"
        "<DelyDate Label=\"Data sprzedaży\">12.01.2024</DelyDate><SposóbZapłaty>przelew</SposóbZapłaty>"
        "<TerminZapłaty>29.01.2024</TerminZapłaty><Zapłacono Pozostało=\"3297.00\" Prosta=\"1\"></Zapłacono>"
        "<Firma>" +
        Company("Pracownia Stolarska „Dąb” Sp. z o.o.", "ul. Św. Filipa 17/3", "31-150", "Kraków", "6762468542") +
        "</Firma><Nabywca>" +
        Company("Łódzkie Zakłady Meblowe Żuraw S.A.", "ul. Piotrkowska 104", "90-926", "Łódź", "7251801126") +
        "</Nabywca><Pozycje>" +
        Position("Stół dębowy „Kraków” 180×90 cm", "szt.", "1", "2400.00", "2400.00", "23", "552.00", "2952.00") +
        Position("Transport i wniesienie", "usł.", "1", "300.00", "300.00", "8", "24.00", "324.00") +
        Position("Książka „Meble z drewna”", "szt.", "1", "20.00", "20.00", "5", "1.00", "21.00") +
        "</Pozycje><Podsumowanie>"
        "<Stawka Symbol=\"23\" WartośćNetto=\"2400.00\" WartośćVAT=\"552.00\" WartośćBrutto=\"2952.00\"/>"
        "<Stawka Symbol=\"8\" WartośćNetto=\"300.00\" WartośćVAT=\"24.00\" WartośćBrutto=\"324.00\"/>"
        "<Stawka Symbol=\"5\" WartośćNetto=\"20.00\" WartośćVAT=\"1.00\" WartośćBrutto=\"21.00\"/>"
        "<Netto>2720.00</Netto><VAT>577.00</VAT><Brutto>3297.00</Brutto>"
        "<Słownie>trzy tysiące dwieście dziewięćdziesiąt siedem złotych zero groszy</Słownie>"
        "</Podsumowanie></Dokument>";
    return platform::Utf8ToWin1250(utf8);
}

void Printouts()
{
    QTemporaryDir temp;
    GalleryRendererHost host(temp.path().toStdString());
    output::TArkuszeDokLista sheets;
    const output::PrintXmlWriters writers;
    QString html;
    if (const fs::path templates = FactoryTemplates(); !templates.empty()) {
        output::PrintRenderer renderer(host, sheets, writers, templates);
        const fs::path file = renderer.RenderHtml({.Kind = "faktura", .Source = SampleInvoice(), .BuildXml = false});
        QFile read(QString::fromStdString(file.string()));
        if (!file.empty() && read.open(QIODevice::ReadOnly))
            html = QString::fromUtf8(read.readAll());
    }
    QTextBrowser view;
    view.setObjectName("tbWydruk");
    if (html.isEmpty())
        view.setPlainText(host.message.empty() ? QString("Brak szablonów wydruku.")
                                               : QString::fromStdString(host.message));
    else
        view.setHtml(html);
    view.resize(820, 1000);
    view.show();
    Present(&view, "printout-invoice");
}

}  // namespace

ORV_GALLERY_TOPIC(printouts, 1, Printouts);
