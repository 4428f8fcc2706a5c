// The preview window of a printout with a small invoice loaded.

#include "gallery_scenes.h"

#include "controls/html/my_browser.h"
#include "output/print/ui/preview_form.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <string>

namespace {

using orv::gallery::Present;

constexpr const char* kInvoiceHtml = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Faktura VAT 12/2026</title>
<style>body{font-family:'DejaVu Sans',sans-serif;font-size:10pt;margin:24px}
table{border-collapse:collapse;width:100%}td,th{border:1px solid #000;padding:2px 4px}</style></head>
<body><h2>Faktura VAT 12/2026</h2><p>Oryginał</p>
<p>Sprzedawca: Moja firma<br>Nabywca: Zakład Stolarski Żuraw sp. z o.o., ul. Łąkowa 7, 60-123 Poznań</p>
<table><tr><th>Lp.</th><th>Nazwa</th><th>Ilość</th><th>Cena netto</th><th>Wartość netto</th></tr>
<tr><td>1</td><td>Deska sosnowa 25x100</td><td>40</td><td>12,50</td><td>500,00</td></tr>
<tr><td>2</td><td>Wkręt do drewna 4x40</td><td>1000</td><td>0,15</td><td>150,00</td></tr></table>
<p>Razem brutto: 799,50 zł</p></body></html>)";

void PrintPreview()
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("faktura.html").toStdString();
    std::ofstream(file, std::ios::binary) << kInvoiceHtml;

    orv::output::ui::TPodgladForm form(file, {});
    form.show();
    if (orv::controls::TMyBrowser* browser = form.Browser()) {
        QEventLoop loop;
        browser->SetOnDownloadComplete([&loop](orv::controls::TMyBrowser&) { loop.quit(); });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        browser->SetOnDownloadComplete({});
    }
    Present(&form, "print-preview");
}

}  // namespace

ORV_GALLERY_TOPIC(print_preview, 1, PrintPreview);
