// The preview a saved document's printout opens in, with a short printout.

#include "gallery_scenes.h"

#include "output/documents/ui/printout_preview.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace {

using orv::gallery::Present;

void PrintoutPreview()
{
    QTemporaryDir temp;
    const std::filesystem::path file = std::filesystem::path(temp.path().toStdString()) / "wydruk.html";
    std::ofstream(file, std::ios::binary)
        << "<html><head><meta charset=\"utf-8\"/></head><body><h2>Faktura nr 1/12/2026</h2>"
           "<p><b>Sprzedawca:</b> Pracownia Stolarska „Dąb”, ul. Św. Filipa 17, 31-150 Kraków</p>"
           "<p><b>Nabywca:</b> Zakłady Meblowe Żuraw S.A., ul. Piotrkowska 1, 90-001 Łódź</p>"
           "<table border=\"1\" cellpadding=\"4\"><tr><th>Nazwa</th><th>Ilość</th><th>Cena netto</th>"
           "<th>Wartość brutto</th></tr><tr><td>Stół dębowy</td><td>2</td><td>1 200,00</td><td>2 952,00</td></tr>"
           "<tr><td>Krzesło</td><td>4</td><td>250,00</td><td>1 230,00</td></tr></table>"
           "<p>Słownie: cztery tysiące sto osiemdziesiąt dwa złote zero groszy</p></body></html>";
    orv::output::ui::TPrintoutPreview preview;
    preview.LoadHtml(file, "Faktura nr 1/12/2026");
    preview.resize(720, 520);
    preview.show();
    Present(&preview, "printout-preview");
}

}  // namespace

ORV_GALLERY_TOPIC(printout_preview, 1, PrintoutPreview);
