/*
 * Checks which printout kinds BuildTemplateKinds lists, in what order, and with what name and
 * icon. The tests put small .xsl files in a temporary folder, build a stored sheet list, and pass
 * both in with a context that says which sections are on. The parameterised cases vary the
 * sections against one fixed stock of sheets; the plain tests look at names and at an empty stored
 * list.
 */
#include "output/sheets/ui/template_kinds.h"

#include "../common/test_env.h"
#include "app/kinds/kind_maps.h"
#include "output/sheets/print_sheets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace orv;
using model::SectionCode;
using output::ui::TemplateKindIcon;

namespace {

// Context that answers from a fixed set, so a test decides by itself which sections count as on.
class SectionsInUse : public app::KindContext {
public:
    explicit SectionsInUse(std::set<SectionCode> on) : on_(std::move(on)) {}
    bool IsSectionOn(SectionCode code) const override { return on_.contains(code); }

private:
    std::set<SectionCode> on_;
};

struct KindsCase {
    const char* Name;
    std::set<SectionCode> On;
    bool Rr;
    // The kinds listed, in order, with their icons.
    std::vector<std::pair<std::string, TemplateKindIcon>> Rows;
};

class TemplateKinds : public ::testing::TestWithParam<KindsCase> {};

TEST_P(TemplateKinds, ListsKindsInUseWithASheetFileInTheEditorsOrder)
{
    test::TempDir folder("orv-rodzaje");
    output::TArkuszeDokLista sheets;
    // The stored order of the families differs from the listed one.
    for (const char* kind : {"kpkw", "skroty", "zamowienie", "przelew", "zeszyt", "mojafirma", "faktura", "rr",
                             "srodkitrwodp", "porady"}) {
        (void)sheets.FindOrAdd(kind, {.Create = true});
        // The transfer kind gets a stored list but no file. With kTransfer on, the second case
        // still expects no przelew row, which shows that the sheet file is needed as well. The
        // stream is a temporary, so the file is written and closed before the rows are built.
        if (std::string_view(kind) != "przelew")
            std::ofstream(folder.Path() / (std::string(kind) + ".xsl")) << "<x/>";
    }
    const SectionsInUse context(GetParam().On);
    const auto rows =
        output::ui::BuildTemplateKinds({.Context = context, .RrInUse = GetParam().Rr}, sheets, folder.Path());
    std::vector<std::pair<std::string, TemplateKindIcon>> listed;
    // Comparing the kind and icon pairs as one vector checks order, count and icons together.
    for (const auto& row : rows)
        listed.emplace_back(row.Kind, row.Icon);
    EXPECT_EQ(listed, GetParam().Rows);
}

constexpr auto kSection = TemplateKindIcon::kSection;
constexpr auto kPayments = TemplateKindIcon::kPayments;

// The expected rows leave out skroty and porady although both have a file and a stored list. The
// third case lists zeszyt with kTaxBook off, so that kind does not hang on the tax book alone. In
// the second case kOrder is on but rr is missing, because RrInUse is false.
INSTANTIATE_TEST_SUITE_P(
    , TemplateKinds,
    ::testing::Values(
        KindsCase{"InvoicesOnly",
                  {SectionCode::kSalesInvoice},
                  false,
                  {{"faktura", kSection}, {"kpkw", kPayments}, {"mojafirma", kSection}}},
        KindsCase{"OrdersTransfersAndTaxBook",
                  {SectionCode::kOrder, SectionCode::kTransfer, SectionCode::kTaxBook},
                  false,
                  {{"zamowienie", kSection}, {"kpkw", kPayments}, {"zeszyt", kSection}, {"mojafirma", kSection}}},
        KindsCase{"RrInvoicesAndFixedAssets",
                  {SectionCode::kOrder, SectionCode::kFixedAssets},
                  true,
                  {{"zamowienie", kSection},
                   {"kpkw", kPayments},
                   {"zeszyt", kSection},
                   {"mojafirma", kSection},
                   {"rr", kSection},
                   {"srodkitrwodp", kSection}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TemplateKindNames, SectionsShowTheirNameAndFamiliesTheirPrintoutTitle)
{
    test::TempDir folder("orv-rodzaje");
    output::TArkuszeDokLista sheets;
    for (const char* kind : {"faktura", "kpkw", "utils"}) {
        (void)sheets.FindOrAdd(kind, {.Create = true});
        std::ofstream(folder.Path() / (std::string(kind) + ".xsl")) << "<x/>";
    }
    const SectionsInUse context({SectionCode::kSalesInvoice});
    const auto rows = output::ui::BuildTemplateKinds({.Context = context}, sheets, folder.Path());
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].DisplayName, app::GetSectionTitle(SectionCode::kSalesInvoice, context));
    EXPECT_EQ(rows[0].IconSection, SectionCode::kSalesInvoice);
    EXPECT_EQ(rows[1].DisplayName, app::GetPrintoutTitle("kpkw", "", context));
    EXPECT_EQ(rows[2].DisplayName, "(Pomocniczy)");
    EXPECT_EQ(rows[2].Icon, TemplateKindIcon::kEditor);
}

// A new company has no stored sheet list yet: a section in use is listed
// with its standard sheet all the same; a family without a stored list
// is not.
TEST(TemplateKindNames, ASectionInUseIsListedBeforeAnyOfItsListsIsStored)
{
    test::TempDir folder("orv-rodzaje");
    // The receipt sheet has a file but its section is off, and kpkw has a file but no stored list,
    // so just the invoice row is left.
    for (const char* kind : {"faktura", "paragon", "kpkw"})
        std::ofstream(folder.Path() / (std::string(kind) + ".xsl")) << "<x/>";
    output::TArkuszeDokLista sheets;
    const SectionsInUse context({SectionCode::kSalesInvoice});
    const auto rows = output::ui::BuildTemplateKinds({.Context = context}, sheets, folder.Path());
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].Kind, "faktura");
}

}  // namespace
