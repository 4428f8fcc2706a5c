// The text-printer printouts: a sales invoice, a delivery note, an order and
// a cash voucher filled into the factory text templates of the checkout
// (code page 852) as the program sends them to a matrix printer, in the
// Mazovia code page with the printer's control bytes.  Each is turned back
// into text (the control sequences left out, the Mazovia letters and the
// box drawing read) and shown in a fixed-pitch font.  The cash voucher's
// HTML printout, its print XML through the factory sheet "kpkw", is drawn
// from the PDF the output saves.

#include "gallery_scenes.h"
#include "pdf_pages.h"

#include "app/vouchers/cash_voucher.h"
#include "output/documents/document_markup.h"
#include "output/print/html_to_pdf.h"
#include "output/render/print_footer.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_totals.h"
#include "trade/companies/company_print.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/files/files.h"
#include "util/text/text_printer_template.h"

#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace orv::literals;
using orv::Currency;
using orv::gallery::Present;

// Both the ".ovt" text templates and the XSL sheets are read from here, straight from the checkout
// without a copy.
fs::path FactoryTemplates() { return fs::path(ORV_GALLERY_SOURCE_DIR) / "defaults" / "szablony"; }

// The amounts in this topic are written with a decimal comma or as whole numbers, such as "12,50"
// and "49".
Currency Amount(const char* text) { return orv::util::ParseAmountDots(text); }

// The companies as their blocks on screen show them.
const orv::trade::CompanyPrintServices& Companies()
{
    // Static, so the reference returned stays valid for callers that keep it after the call.
    static const orv::trade::CompanyPrintServices services{
        .Shown = [](std::string_view identifier) -> std::optional<orv::trade::ShownCompany> {
            orv::trade::ShownCompany company;
            // Only the own company's identifier gives the seller. Any other, even an empty one,
            // gives the buyer from Łódź, so a lookup here never comes back without a company.
            if (identifier == orv::trade::kOwnCompanyIdentifier) {
                company.Name = "Pracownia Stolarska \"Dąb\" Sp. z o.o."_w;
                company.Nip = "6762468542";
                company.BuyerAddress.Street = "ul. Św. Filipa 17/3"_w;
                company.BuyerAddress.PostalCode = "31-150";
                company.BuyerAddress.City = "Kraków"_w;
            } else {
                company.Name = "Łódzkie Zakłady Meblowe Żuraw S.A."_w;
                company.Nip = "7251801126";
                company.BuyerAddress.Street = "ul. Piotrkowska 120"_w;
                company.BuyerAddress.PostalCode = "90-926";
                company.BuyerAddress.City = "Łódź"_w;
            }
            return company;
        }};
    return services;
}

// Has the shape the markup inputs ask for, and the voucher host calls it too, so the documents and
// the voucher print the same company blocks.
void WriteCompany(std::string_view identifier, std::string& text)
{
    orv::trade::WriteCompanyForPrint(text, Companies(), identifier, false, 0);
}

// Takes UTF-8 literals and turns the name and the rate into Windows-1250. The quantity stays text,
// while the price is parsed. The rate is a label such as "23 %", spelled as in the IndexOf calls
// of SampleDocument.
orv::output::PrintPosition Line(const char* name, const char* quantity, const char* price, const char* rate)
{
    return {.Name = orv::platform::Utf8ToWin1250(name),
            .Pkwiu = "16.10.10-00.00",
            .Unit = "szt.",
            .QuantityText = quantity,
            .Price = Amount(price),
            .VatLabel = orv::platform::Utf8ToWin1250(rate)};
}

// The document behind the invoice, the delivery note and the order. Its totals are written by hand
// and not worked out from the positions, so a changed price, quantity or discount needs new
// figures in the two calls of "use" as well.
orv::output::DocumentPrintData SampleDocument(const orv::trade::VatRateList& rates)
{
    orv::output::DocumentPrintData data;
    data.Number = "12/2026";
    data.IssueDate = orv::util::EncodeDate(2026, 12, 17);
    data.SaleDate = orv::util::EncodeDate(2026, 12, 16);
    data.DueDate = orv::util::EncodeDate(2026, 12, 31);
    data.PlaceOfIssue = "Kraków"_w;
    data.Issuer = "Jan Nowak";
    data.PaymentMethod = "przelew";
    data.Remarks = "Towar odebrany własnym transportem."_w;
    data.Positions = {Line("Deska sosnowa heblowana 25x100 mm, klasa I, suszona komorowo", "40", "12,50", "23 %"),
                      Line("Klej do drewna D3", "2", "38,90", "23 %"), Line("Poradnik stolarza", "1", "49", "5 %")};
    // Five per cent off the first position: 40 x 12,50 = 500,00 becomes 475,00. With the glue's 2
    // x 38,90 = 77,80 that makes the 552,80 net entered below for the 23 % rate.
    data.Positions[0].Discount = Amount("5");
    data.Positions[0].OrderAsName = "Deska 25x100 sosna"_w;
    data.Positions[1].OrderAsName = "Klej D3 0,75 kg";
    data.Positions[1].Remarks = "w butelkach"_w;
    data.Positions[2].OrderAsName = "Poradnik stolarza";
    // Sized by the number of rates before "use" writes into it by a rate's index.
    data.Totals = orv::trade::VatTotals(rates.Count());
    // Fills one rate's row and adds it to the sums. The index comes from IndexOf, so the label has
    // to be one the rate list knows. After both calls the total net is 552,80 + 49,00 = 601,80 and
    // the total VAT 127,14 + 2,45 = 129,59.
    const auto use = [&](int rate, const char* net, const char* vat) {
        data.Totals.Net[rate] = Amount(net);
        data.Totals.Vat[rate] = Amount(vat);
        data.Totals.Gross[rate] = Amount(net) + Amount(vat);
        data.Totals.Used[rate] = true;
        data.Totals.TotalNet += Amount(net);
        data.Totals.TotalVat += Amount(vat);
    };
    use(rates.IndexOf("23 %"), "552,80", "127,14");
    use(rates.IndexOf("5 %"), "49,00", "2,45");
    // The same 300 that the cash voucher below is made out for. Of the gross 731,39 it leaves
    // 431,39 to pay.
    data.Receivable.Repayments = {{.Amount = Amount("300")}};
    return data;
}

// The cash voucher's host as the gallery gives it: the factory template,
// the companies above.
class GalleryVoucherHost : public orv::app::CashVoucherHost {
public:
    // A fixed day, equal to the issue date in SampleDocument, so the picture doesn't change with
    // the calendar.
    orv::DateTime Today() const override { return orv::util::EncodeDate(2026, 12, 17); }
    orv::DateTime DocumentDate(orv::model::SectionCode, std::string_view) override
    {
        return orv::util::EncodeDate(2026, 12, 17);
    }
    std::string Counterparty(orv::model::SectionCode, std::string_view) override { return "Żuraw"_w; }
    std::string DocumentHeading(orv::model::SectionCode, std::string_view) override { return "Faktura nr 12/2026"; }
    std::string Issuer() override { return "Jan Nowak"; }
    std::string CompanyForPrint(std::string_view company) override
    {
        return orv::trade::GetCompanyForPrint(Companies(), company, 0);
    }
    void WriteCompanyForPrint(std::string_view company, std::string& text) override { WriteCompany(company, text); }
    std::optional<std::string> ReadTextTemplate(std::string_view kind) override
    {
        // The kind names the file, as "faktura" would give "faktura.ovt".
        return orv::util::LoadFileToString(FactoryTemplates() / (std::string(kind) + ".ovt"));
    }
    std::string PrintFooter() override
    {
        return orv::output::GetPrintFooter(orv::output::kTextPrintoutFooter, "Orvanta");
    }
    std::string MarkupToPrinterCodes(const std::string& markup) override
    {
        return orv::util::MarkupToPrinterCodes(markup);
    }
    // Every amount counts as incoming, in keeping with the "Dowód wpłaty" subject given to the
    // PDF.
    bool IsIncomingAmount(orv::model::SectionCode, std::string_view, Currency) override { return true; }
    bool OutputDocument(std::string_view, const std::string&, std::uint8_t, const std::string&,
                        const std::string&) override
    {
        // Nothing is sent anywhere; the caller is simply told that the output succeeded.
        return true;
    }
};

// Gathered anew for the text printout and for the HTML one, from the same values, so both pictures
// show the same voucher. The key ends with "12/2026", the number of the sample invoice.
orv::app::CashVoucherFacts VoucherFacts(GalleryVoucherHost& host)
{
    return orv::app::GatherCashVoucherFacts({.Kind = orv::model::SectionCode::kSalesInvoice,
                                             .Key = "20261212/2026",
                                             .Amount = Amount("300"),
                                             .VoucherNumber = "KP/41/2026",
                                             .Title = "część zapłaty za fakturę 12/2026"_w},
                                            host);
}

// What the printer prints, as text: the control sequences left out, the
// Mazovia letters and the box drawing read.
QString PrinterText(const std::string& codes)
{
    // Built on the first call and kept. The letters are found by running each of the 18 through
    // ConvertToMazovia and using the resulting byte as the key, so this table follows the
    // program's own conversion and needs no second list of codes.
    static const QHash<unsigned char, QString> letters = [] {
        QHash<unsigned char, QString> map;
        const QString polish = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
        for (const QChar letter : polish) {
            const std::string mazovia =
                orv::util::ConvertToMazovia(orv::platform::Utf8ToWin1250(QString(letter).toStdString()));
            map.insert(static_cast<unsigned char>(mazovia.at(0)), QString(letter));
        }
        // The box-drawing bytes sit at the same codes in code page 852. They go in after the
        // letters, so on an equal key the box would replace the letter.
        const std::pair<unsigned char, const char*> boxes[] = {{0xB3, "│"}, {0xB4, "┤"}, {0xBF, "┐"}, {0xC0, "└"},
                                                               {0xC1, "┴"}, {0xC2, "┬"}, {0xC3, "├"}, {0xC4, "─"},
                                                               {0xC5, "┼"}, {0xD9, "┘"}, {0xDA, "┌"}};
        for (const auto& [byte, box] : boxes)
            map.insert(byte, QString::fromUtf8(box));
        return map;
    }();
    QString text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(codes[i]);
        // A control sequence is skipped by moving i to its last byte; the loop's own step then
        // goes past it. For ESC, W, 1, A with i at 0, i becomes 2 and the next byte read is A. For
        // a letter outside the list, as in ESC, E, A, i becomes 1 and A is again next. An ESC at
        // the very end takes '\0' as its command, which isn't in the list, and the loop ends.
        if (byte == 0x1B) {
            // ESC and its letter; the modes, typefaces and switches take a
            // digit more.
            const char command = i + 1 < codes.size() ? codes[i + 1] : '\0';
            i += std::string_view("IkW-_S").find(command) != std::string_view::npos ? 2 : 1;
        } else if (byte == '\n' || byte >= 0x20) {
            // Bytes below 0x80 are taken as they are. A higher byte missing from the table shows
            // as "?", so an unexpected code is visible in the picture.
            text += byte < 0x80 ? QString(QChar(byte)) : letters.value(byte, QStringLiteral("?"));
        }
    }
    return text;
}

void ShowPrinterText(const std::string& codes, const QString& name)
{
    QLabel view;
    view.setObjectName("lblWydruk");
    // The columns and box lines meet only when each character is equally wide.
    view.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without this QLabel guesses the format, and text that looked like markup would lose its runs
    // of spaces.
    view.setTextFormat(Qt::PlainText);
    view.setText(PrinterText(codes));
    view.setMargin(8);
    view.setStyleSheet("background: white; color: black;");
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Comes after the text, font, margin and style, since the size hint depends on them.
    view.resize(view.sizeHint());
    view.show();
    Present(&view, name);
}

// The first page of the voucher's HTML printout, or why there is none.
orv::gallery::PageImage VoucherPage(GalleryVoucherHost& voucher)
{
    // Holds the HTML and the PDF until the function returns, so they are still there while the
    // page is drawn.
    QTemporaryDir temp;
    const fs::path folder(temp.path().toStdString());
    orv::gallery::GalleryRendererHost host(folder);
    orv::output::TArkuszeDokLista sheets;
    const orv::output::PrintXmlWriters writers;
    orv::output::PrintRenderer renderer(host, sheets, writers, FactoryTemplates());
    // The source is the voucher's XML as just built, not a path to a file as in the waste
    // printout. BuildXml is off because the XML is ready.
    const fs::path html = renderer.RenderHtml({.Kind = "kpkw",
                                               .Source = orv::app::BuildCashVoucherXml(VoucherFacts(voucher), voucher),
                                               .HtmlFile = folder / "kpkw.html",
                                               .BuildXml = false});
    // An empty path means no HTML was made; the host has gathered the reasons in its messages.
    if (html.empty())
        return {.image = {}, .problem = "Wydruk nie powstał: " + QString::fromStdString(host.messages).trimmed()};
    const fs::path pdf = folder / "kpkw.pdf";
    try {
        (void)orv::output::HtmlFileToPdf(html, pdf, "Dowód wpłaty nr KP/41/2026"_w, true);
    } catch (const std::exception& error) {
        // The error's text is in Windows-1250 and has to become UTF-8 before QString can read it.
        return {.image = {}, .problem = QString::fromStdString(orv::platform::Win1250ToUtf8(error.what()))};
    }
    return orv::gallery::DrawPdfPage(QString::fromStdString(pdf.string()), 1, temp.path());
}

void TextPrintouts()
{
    const orv::trade::VatRateList rates;
    const orv::output::DocumentPrintData data = SampleDocument(rates);
    const auto read = [](const char* file) { return orv::util::LoadFileToString(FactoryTemplates() / file); };
    // Ties a template to the rates and companies common to the three documents. The rates are
    // captured by reference, and each template below is kept in a named string while its markup is
    // built.
    const auto inputs = [&rates](const std::string& stored) {
        return orv::output::DocumentMarkupInputs{.Template = stored,
                                                 .Rates = rates,
                                                 .WriteCompany = WriteCompany,
                                                 .Counterparty = "Żuraw"_w};
    };
    const std::string invoice = read("faktura.ovt");
    ShowPrinterText(orv::output::BuildDocumentMarkup(true, data, inputs(invoice)), "text-printout-faktura");
    // The delivery note without discounts; its title left empty.
    orv::output::DocumentPrintData note = data;
    // A copy is changed, so the order further down still gets the data with the discount. The
    // totals stay as they were.
    note.Positions[0].Discount = Currency();
    const std::string delivery = read("dowod.ovt");
    ShowPrinterText(orv::output::BuildDocumentMarkup(false, note, inputs(delivery)), "text-printout-dowod");
    const std::string order = read("zamowienie.ovt");
    ShowPrinterText(orv::output::BuildOrderMarkup(data, inputs(order)), "text-printout-zamowienie");

    // One host serves the text printout and the HTML page.
    GalleryVoucherHost voucher;
    ShowPrinterText(orv::app::BuildCashVoucherMarkup(VoucherFacts(voucher), voucher), "text-printout-kpkw");

    orv::gallery::PresentPage(VoucherPage(voucher), "printout-kpkw-page-1");
}

}  // namespace

// Four text printouts and one HTML page make the 5.
ORV_GALLERY_TOPIC(text_printouts, 5, TextPrintouts);
