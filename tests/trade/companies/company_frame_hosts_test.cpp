/*
 * Checks what the company block takes from the place it is put in: its caption, whether it is
 * enabled, autocompletion, the state of its options and the room it needs. A table puts a new
 * block under each pair of host and section. Another test moves one block from host to host,
 * because the remembered options show only across such moves. The last one steps through the
 * layout modes and measures the smallest size of each.
 */
#include "trade/companies/ui/company_frame_hosts.h"

#include "company_frame_test_support.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::trade::test {
namespace {

using model::SectionCode;
using ui::CompanyFrameHost;

struct HostCase {
    const char* Name;
    CompanyFrameHost Host;
    SectionCode Section;
    const char* Caption;
    // False for the waste section alone: the block there still carries the supplier's caption but
    // is disabled.
    bool Enabled;
};

class CompanyFrameHosts : public ::testing::TestWithParam<HostCase> {};

TEST_P(CompanyFrameHosts, CaptionAndStateFollowTheHost)
{
    const HostCase& c = GetParam();
    CompanyFrameFixture f;
    f.Place(c.Host, c.Section);
    EXPECT_EQ(f.frame.Caption(), c.Caption);
    EXPECT_EQ(f.frame.isEnabled(), c.Enabled);
    // Follows from the host, not the section, so it is derived here. The disabled block of the
    // waste section has it as well.
    EXPECT_EQ(f.frame.Placement().Autocomplete, c.Host == CompanyFrameHost::kDocumentEditor);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, CompanyFrameHosts,
    ::testing::Values(
        HostCase{"Order", CompanyFrameHost::kDocumentEditor, SectionCode::kOrder, "Dostawca", true},
        HostCase{"Purchase", CompanyFrameHost::kDocumentEditor, SectionCode::kPurchase, "Dostawca", true},
        HostCase{"Waste", CompanyFrameHost::kDocumentEditor, SectionCode::kWaste, "Dostawca", false},
        HostCase{"Invoice", CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice, "Odbiorca", true},
        HostCase{"Receipt", CompanyFrameHost::kDocumentEditor, SectionCode::kReceipt, "Odbiorca", true},
        HostCase{"CompaniesPage", CompanyFrameHost::kCompaniesPage, SectionCode::kCompanies, "Firma", true},
        HostCase{"OwnCompanyWindow", CompanyFrameHost::kOwnCompanyWindow, SectionCode::kCompanies, "Firma", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CompanyFrameHostsOptions, OptionsAreKeptPerHostAndAlwaysClosedInTheOwnCompanyWindow)
{
    CompanyFrameFixture f;
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    // Qt calls a child visible only while its parents are shown; without this the tabs would read
    // as hidden whatever the options say.
    f.frame.show();
    auto* options = f.Field<QCheckBox>("cxInne");
    auto* tabs = f.Field<QTabBar>("tcKartoteki");
    // A click on a disabled box does nothing, so the rest of the test would make no sense.
    ASSERT_TRUE(options->isEnabled());
    EXPECT_FALSE(tabs->isVisible());
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_TRUE(f.frame.OptionsShown());
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Odbiorca");
    EXPECT_EQ(tabs->tabText(1), "Inne");

    // The options were opened in the editor only, and this host has a state of its own.
    f.Place(CompanyFrameHost::kCompaniesPage, SectionCode::kCompanies);
    EXPECT_FALSE(f.frame.OptionsShown());
    f.Place(CompanyFrameHost::kOwnCompanyWindow, SectionCode::kCompanies);
    EXPECT_FALSE(f.frame.OptionsShown());
    // Another section in the same host: the state belongs to the host, so the options opened for
    // the invoice are open for the order too.
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kOrder);
    EXPECT_TRUE(f.frame.OptionsShown());
    EXPECT_TRUE(f.memory.OptionsShown(CompanyFrameHost::kDocumentEditor));
    EXPECT_FALSE(f.memory.OptionsShown(CompanyFrameHost::kCompaniesPage));
    EXPECT_EQ(ui::CompanyFrameHostMemory::Key(CompanyFrameHost::kDocumentEditor), "firma-inne");
    EXPECT_EQ(ui::CompanyFrameHostMemory::Key(CompanyFrameHost::kCompaniesPage), "firmy-inne");
}

// The block fits the editor of a 1280x800 screen in every layout, its
// captions whole.
TEST(CompanyFrameHostsOptions, EveryLayoutFitsTheEditor)
{
    CompanyFrameFixture f;
    f.stores.settings.WriteBool("firmy", "ceny", true);
    f.stores.settings.WriteBool("inne", "wluzytk", true);
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.SetOptionsShown(true);
    // The modes are set directly, so those that the settings and this host would not choose are
    // measured as well.
    for (int mode = 0; mode <= 4; ++mode) {
        f.frame.SetLayoutMode(mode);
        // The hint is the least size the layout accepts and can be read without showing the block.
        const QSize size = f.frame.minimumSizeHint();
        EXPECT_LE(size.width(), 1000) << mode;
        EXPECT_LE(size.height(), 400) << mode;
    }
}

}  // namespace
}  // namespace orv::trade::test
