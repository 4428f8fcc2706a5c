// The cash voucher's HTML printout: the print XML the voucher builds,
// rendered with the factory sheet of the kind "kpkw", which the sheet lists
// give the kind as its standard sheet.

#include "app/vouchers/cash_voucher.h"
#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/files/files.h"

#include "output_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;

// The voucher's host as far as its print XML asks: the companies' blocks.
class VoucherCompanies : public app::CashVoucherHost {
public:
    // The test passes the dates, the counterparty, the heading and the issuer in CashVoucherFacts,
    // so these answers only complete the interface. A zero date or an empty text on a printout
    // would mean the value came from here instead of from the facts.
    DateTime Today() const override { return 0; }
    DateTime DocumentDate(model::SectionCode, std::string_view) override { return 0; }
    std::string Counterparty(model::SectionCode, std::string_view) override { return {}; }
    std::string DocumentHeading(model::SectionCode, std::string_view) override { return {}; }
    std::string Issuer() override { return {}; }
    // Gives a ready XML fragment in Windows-1250. Any name but "Moja firma" gets the Żuraw block.
    // The two blocks differ on purpose in their fields: only the own company has a NIP and only
    // the other a Miasto, so "6762468542" or "Łódź" on the page tells which block was printed.
    std::string CompanyForPrint(std::string_view company) override
    {
        return company == "Moja firma" ? "<Nazwa>Pracownia Dąb</Nazwa><NIP>6762468542</NIP>"_w
                                       : "<Nazwa>Zakład Żuraw</Nazwa><Miasto>Łódź</Miasto>"_w;
    }
    void WriteCompanyForPrint(std::string_view, std::string&) override {}
    std::optional<std::string> ReadTextTemplate(std::string_view) override { return std::nullopt; }
    std::string PrintFooter() override { return {}; }
    std::string MarkupToPrinterCodes(const std::string& markup) override { return markup; }
    bool IsIncomingAmount(model::SectionCode, std::string_view, Currency) override { return true; }
    bool OutputDocument(std::string_view, const std::string&, std::uint8_t, const std::string&,
                        const std::string&) override
    {
        return true;
    }
};

TEST(CashVoucherSheet, TheStandardSheetOfKpkwIsTheFactorySheet)
{
    TArkuszeDokLista sheets;
    // Nothing has been chosen for the kind in this fresh list, so the answer is the standard
    // sheet.
    const TArkusz* sheet = sheets.GetCurrentSheet("kpkw");
    EXPECT_EQ(sheet->FileName, "kpkw");
    EXPECT_EQ(sheet->Name, kStandardSheetName);
    EXPECT_EQ(sheet->Languages, std::vector<std::string>{"pl"});
    // FileName is a bare name. GetFileName makes the path from it and the templates folder, and
    // this is the check that looks at the disk.
    EXPECT_TRUE(std::filesystem::exists(sheet->GetFileName(test::FactoryTemplatesFolder())));
}

TEST(CashVoucherSheet, PrintsTheVoucherOfEitherKind)
{
    test::TempDir temp("orv-kpkw");
    // The host, the sheets and the writers are declared before the renderer built from them, so
    // they are destroyed after it.
    test::RecordingRendererHost host(temp.Path());
    TArkuszeDokLista sheets;
    PrintXmlWriters writers;
    PrintRenderer renderer(host, sheets, writers, test::FactoryTemplatesFolder());
    VoucherCompanies companies;
    // Both cases share these facts and only Kind changes in the loop. The amount is typed with a
    // decimal comma: "1234,5" must come out as 1 234,50 zł.
    app::CashVoucherFacts facts{.Kind = app::VoucherKind::kKP,
                                .Number = "KP/12/2026",
                                .Today = util::EncodeDate(2026, 12, 17),
                                .DocumentDate = util::EncodeDate(2026, 12, 10),
                                .Counterparty = "Żuraw"_w,
                                .Heading = "Faktura nr 7/2026",
                                .Issuer = "Jan Nowak",
                                .CurrencyText = "zł"_w,
                                .Title = "zapłata za deski"_w,
                                .Amount = util::ParseAmountDots("1234,5")};
    // The texts are UTF-8, as the page is searched without conversion, and the spaces in the
    // amount are non-breaking. The first text also labels the case in a failure. The second case
    // lists only the wording that differs for a payment out.
    const struct {
        app::VoucherKind kind;
        std::vector<std::string> texts;
    } cases[] = {
        {app::VoucherKind::kKP,
         {"KP – Dowód wpłaty", "KP/12/2026", "17.12.2026", "Pracownia Dąb", "6762468542", "Wpłacający", "Zakład Żuraw",
          "Łódź", "Faktura nr 7/2026 z dnia 10.12.2026", "zapłata za deski", "1\u00a0234,50\u00a0zł",
          "jeden tysiąc dwieście trzydzieści cztery złote", "Jan Nowak", "kwotę przyjął"}},
        {app::VoucherKind::kKW, {"KW – Dowód wypłaty", "Przyjmujący", "kwotę wypłacił", "kwotę otrzymał"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.front());
        facts.Kind = c.kind;
        // Source already carries the finished XML, so BuildXml is off. Both cases write to the
        // same file, which is read before the next one is rendered.
        const std::filesystem::path file = renderer.RenderHtml({.Kind = "kpkw",
                                                                .Source = app::BuildCashVoucherXml(facts, companies),
                                                                .HtmlFile = temp.Path() / "kpkw.html",
                                                                .BuildXml = false});
        // An empty path means that rendering failed. The host's last message then explains why,
        // converted from Windows-1250, and the emptiness test keeps back() off an empty list.
        ASSERT_FALSE(file.empty()) << (host.messages.empty() ? "" : platform::Win1250ToUtf8(host.messages.back()));
        const std::string html = util::LoadFileToString(file);
        // A value the sheet could not read as a number would show as "NaN", which the searches for
        // expected texts alone would not notice.
        EXPECT_EQ(html.find("NaN"), std::string::npos);
        for (const std::string& text : c.texts)
            EXPECT_NE(html.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace orv::output
