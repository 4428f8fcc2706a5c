// PDF of an invoice printout: our HtmlFileToPdf (WebEngine's PDF, then the
// page-number footer, author and subject appended, the file written whole)
// against WebEngine alone (load the same HTML and print it to PDF, nothing
// added), in the same run.  Reports bare_ms, pdf_ms and ratio (pdf_ms /
// bare_ms) at 1 and 20 pages, so that a cost growing with the pages of the
// footer stamping shows.
#include "controls/system/application_setup.h"
#include "output/print/html_to_pdf.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
