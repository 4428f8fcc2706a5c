// PDF of an invoice printout: our HtmlFileToPdf (WebEngine's PDF, then the
// page-number footer, author and subject appended, the file written whole)
// against WebEngine alone (load the same HTML and print it to PDF, nothing
// added), in the same run.  Reports bare_ms, pdf_ms and ratio (pdf_ms /
// bare_ms) at 1 and 20 pages, so that a cost growing with the pages of the
// footer stamping shows.
#include "controls/system/application_setup.h"
#include "output/documents/document_markup.h"
#include "output/print/html_to_pdf.h"
#include "trade/amounts/vat_totals.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// An invoice of the given number of pages: 30 positions a page, a page
// break after each block.
void WriteInvoice(const fs::path& file, int pages)
{
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Faktura</title>"
                       "<style>table{border-collapse:collapse;width:100%}td{border:1px solid #000}</style>"
                       "</head><body><h2>Faktura VAT 12/2026</h2><p>Nabywca: Zakład Stolarski Żuraw</p>";
    for (int page = 0; page < pages; ++page) {
        html += "<table style=\"page-break-after:" + std::string(page + 1 < pages ? "always" : "auto") + "\">";
        for (int row = 1; row <= 30; ++row)
            html += "<tr><td>" + std::to_string(page * 30 + row) +
                    "</td><td>Deska sosnowa 25x100</td><td>40</td>"
                    "<td>12,50</td><td>500,00</td></tr>";
        html += "</table>";
    }
    std::ofstream(file, std::ios::binary) << html << "<p>Razem brutto: 799,50 zł</p></body></html>";
}

void BM_InvoicePdf(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const fs::path html = fs::path(dir.path().toStdString()) / "faktura.html";
    const fs::path pdf = fs::path(dir.path().toStdString()) / "faktura.pdf";
    WriteInvoice(html, pages);
    const orv::output::PdfPageSetup bare;
    double bareTime = 0, pdfTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(orv::output::RenderHtmlToBarePdf(html, bare).size());
        bareTime += Seconds(start);
        start = Clock::now();
        orv::output::HtmlFileToPdf(html, pdf, "Faktura", true);
        const double ours = Seconds(start);
        pdfTime += ours;
        state.SetIterationTime(ours);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareTime / n * 1000;
    state.counters["pdf_ms"] = pdfTime / n * 1000;
    state.counters["ratio"] = pdfTime / bareTime;
}
BENCHMARK(BM_InvoicePdf)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// Text printout of an invoice: BuildDocumentMarkup (the template converted,
// the header and VAT fields filled, the position block repeated and filled,
// the blocks resolved, the printer codes) against a straight loop that
// writes the same values padded to the same widths into one text, in the same
// run.  Reports markup_us, loop_us and ratio (markup / loop) at 50 and 1,000
// positions, so that a fill that grows with the square of the positions
// shows as a ratio that grows.
const char* const kTextInvoiceTemplate =
    "<sdraft><17cpi>Faktura VAT nr <nr d=0/>   <miejsce d=20/>, dnia <data d=10/>\r\n"
    "Nabywca: <onazwa d=60/>\r\nSpos\xA2"
    "b zap\x88"
    "aty: <spzapl d=20/> Termin: <termin d=40/>\r\n"
    "<pozycja>\xB3<lp d=3/>\xB3<towar d=40/>\xB3<sww d=14/>\xB3<jm d=5/>\xB3<ilosc d=9/>\xB3<netto d=10/>\xB3"
    "<if rab=1><rab d=5/>\xB3</if><wnetto d=11/>\xB3<vat d=4/>\xB3<wvat d=10/>\xB3<brutto d=11/>\xB3\r\n"
    "</pozycja>\xB3<23netto d=10/> 23  <23vat d=9/> <23brutto d=10/>\xB3\r\n"
    "\xB3<8netto d=10/> 8   <8vat d=9/> <8brutto d=10/>\xB3\r\n"
    " \xC3\xC4\xC4\r\nRazem: <rnetto d=10/> <rvat d=9/> Do zap\x88"
    "aty: <dozapl d=12/>\r\n"
    "S\x88"
    "ownie: <slownie d=0/>\r\nUwagi: <uwagi d=0/>\r\nWystawi\x88: <wystawil d=30/></17cpi>\r\n";

orv::output::DocumentPrintData TextInvoice(int positions)
{
    orv::output::DocumentPrintData data;
    data.Number = "7/2026";
    data.IssueDate = orv::util::EncodeDate(2026, 12, 10);
    data.SaleDate = data.IssueDate;
    data.DueDate = data.IssueDate + 14;
    data.PlaceOfIssue = "Krakow";
    data.PaymentMethod = "przelew";
    data.Totals = orv::trade::VatTotals(5);
    for (int i = 0; i < positions; ++i) {
        data.Positions.push_back({.Name = "Deska sosnowa heblowana 25x100 nr " + std::to_string(i),
                                  .Pkwiu = "16.10.10-00.00",
                                  .Unit = "szt.",
                                  .QuantityText = "12",
                                  .Price = orv::Currency::FromUnits(15),
                                  .VatLabel = "23 %"});
        data.Totals.Net[4] += orv::Currency::FromUnits(180);
        data.Totals.Vat[4] += orv::Currency::FromDouble(41.4L);
    }
    data.Totals.Gross[4] = data.Totals.Net[4] + data.Totals.Vat[4];
    data.Totals.Used[4] = true;
    data.Totals.TotalNet = data.Totals.Net[4];
    data.Totals.TotalVat = data.Totals.Vat[4];
    return data;
}

void Padded(std::string& out, const std::string& value, std::size_t width, bool right)
{
    const std::size_t pad = value.size() < width ? width - value.size() : 0;
    if (right)
        out.append(pad, ' ');
    out += value;
    if (!right)
        out.append(pad, ' ');
}

// The same values written straight into one text, field after field.
std::string StraightLoop(const orv::output::DocumentPrintData& data)
{
    using orv::util::FormatAmount;
    std::string out = "Faktura VAT nr " + data.Number + "   ";
    Padded(out, data.PlaceOfIssue, 20, false);
    out += ", dnia " + orv::util::DateToDotted(data.IssueDate) + "\r\n";
    Padded(out, data.PaymentMethod, 20, false);
    Padded(out, orv::util::DateToDotted(data.DueDate), 40, false);
    out += "\r\n";
    int number = 0;
    for (const orv::output::PrintPosition& position : data.Positions) {
        const orv::Currency net = orv::Currency::FromUnits(180);
        const orv::Currency vat = orv::Currency::FromDouble(41.4L);
        out += '\xB3';
        Padded(out, std::to_string(++number), 3, true);
        Padded(out, position.Name, 40, false);
        Padded(out, position.Pkwiu, 14, false);
        Padded(out, position.Unit, 5, false);
        Padded(out, position.QuantityText, 9, true);
        Padded(out, orv::util::FormatNumberSpec("%f", position.Price), 10, true);
        Padded(out, FormatAmount(net), 11, true);
        Padded(out, "23", 4, false);
        Padded(out, FormatAmount(vat), 10, true);
        Padded(out, FormatAmount(net + vat), 11, true);
        out += "\r\n";
    }
    for (int rate = 0; rate < data.Totals.RateCount(); ++rate) {
        const auto n = static_cast<std::size_t>(rate);
        Padded(out, orv::util::FormatNumberSpec("%f", data.Totals.Net[n]), 10, true);
        Padded(out, orv::util::FormatNumberSpec("%f", data.Totals.Vat[n]), 9, true);
        Padded(out, orv::util::FormatNumberSpec("%f", data.Totals.Gross[n]), 10, true);
    }
    Padded(out, orv::util::FormatNumberSpec("%n", data.Totals.TotalGross()), 12, true);
    return out;
}

void BM_TextInvoiceMarkup(benchmark::State& state)
{
    const orv::output::DocumentPrintData data = TextInvoice(static_cast<int>(state.range(0)));
    const orv::trade::VatRateList rates;
    const orv::output::DocumentMarkupInputs inputs{.Template = kTextInvoiceTemplate,
                                                   .Title = "Orvanta",
                                                   .Rates = rates};
    double loopTime = 0, markupTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(StraightLoop(data).size());
        loopTime += Seconds(start);
        start = Clock::now();
        benchmark::DoNotOptimize(orv::output::BuildDocumentMarkup(true, data, inputs).size());
        const double ours = Seconds(start);
        markupTime += ours;
        state.SetIterationTime(ours);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["loop_us"] = loopTime / n * 1e6;
    state.counters["markup_us"] = markupTime / n * 1e6;
    state.counters["ratio"] = markupTime / loopTime;
}
BENCHMARK(BM_TextInvoiceMarkup)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

}  // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    orv::controls::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    orv::controls::RestoreNumericLocale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
