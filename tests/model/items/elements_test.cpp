/*
 * Checks how the goods list and the company list build their entries, search texts and filtered
 * views from the services they are given. A test first fills the fakes and stores of an
 * ItemServicesFixture, then makes a list load from them, and last compares the keys in a view or
 * the texts of an entry with expected values. The criteria tests are table driven: one body sets
 * up three goods or three companies, lets the case change the second view's criteria in place, and
 * rebuilds that view. Non-ASCII names carry the _w suffix or pass through Utf8ToWin1250, so that
 * both sides of a comparison hold the same encoding.
 */
#include "model/items/company_items.h"
#include "model/items/goods_items.h"

#include "item_test_support.h"
#include "model/search/company_criteria.h"
#include "model/search/goods_criteria.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::Currency;

namespace {

using Strings = std::vector<std::string>;

Currency Amount(double value) { return Currency::FromDouble(value); }

class GoodsListTest : public ::testing::Test {
protected:
    // The names and the category are in place before a test first loads the list. Changes a test
    // makes later reach the entries through another Refresh.
    GoodsListTest()
    {
        fixture.Trade.GoodsNames = TStringList{"Kabel", "Śruba"_w, "Usługa"_w};
        fixture.GoodsStore().WriteString("Kabel", "Kateg", "Elektryka");
    }

    // Declared before the list, because the list is built on a pointer into the fixture and has to
    // be destroyed first.
    ItemServicesFixture fixture;
    TTowaryLista list{fixture.Services()};
};

TEST_F(GoodsListTest, FirstRefreshMakesOneEntryPerGoodsNameSeenFromSalesInvoices)
{
    list.Refresh();
    EXPECT_TRUE(list.Loaded());
    // The fake logs each request for names, so this also proves that one refresh asks once, with
    // sorted set and the sales invoice section passed in.
    EXPECT_EQ(fixture.Trade.GoodsNameRequests,
              (std::vector<std::pair<bool, SectionCode>>{{true, SectionCode::kSalesInvoice}}));
    // The entries exist after Refresh, but the main view is read only after RefreshViews has been
    // called.
    list.RefreshViews();
    EXPECT_EQ(Keys(list.MainView()), (Strings{"Kabel", "Śruba"_w, "Usługa"_w}));
    EXPECT_EQ(list.GetItem(0)->Categories, "Elektryka");
    EXPECT_EQ(list.GetItem(1)->GetCaption(), "Śruba"_w);
}

TEST_F(GoodsListTest, PendingNamesAreMadeAgainOrDroppedAndKeysFoundAfterARename)
{
    list.Refresh();
    list.RefreshViews();
    // Checks that the key is found before the change. The pointer is not used after the second
    // Refresh, because that refresh may replace the entry; the test looks the key up again
    // instead.
    TNotatnikStrClass* cable = list.FindByKey("Kabel");
    ASSERT_NE(cable, nullptr);

    // "Śruba" renamed "Wkręt" (both names pending), "Kabel" got a category.
    fixture.Trade.GoodsNames = TStringList{"Kabel", "Usługa"_w, "Wkręt"_w};
    fixture.GoodsStore().WriteString("Kabel", "Kateg", "Elektryka\tPilne");
    // These literals are plain UTF-8 and are converted at run time, since the loop variable is a
    // const char pointer. "Wkręt" is added twice on purpose: the count of 3 below shows that a
    // repeated pending name still gives one entry.
    for (const char* name : {"Wkręt", "Śruba", "Kabel", "Wkręt"})
        list.PendingNames().Add(orv::platform::Utf8ToWin1250(name));
    // Starting from Kabel, Śruba, Usługa, the pending names come in the order Kabel, Śruba, Wkręt.
    // Kabel is made again and moves to the end, Śruba is dropped because the trade names no longer
    // hold it, and Wkręt is appended, which leaves Usługa, Kabel, Wkręt.
    list.Refresh();

    EXPECT_TRUE(list.PendingNames().Empty());
    list.RefreshViews();
    EXPECT_EQ(list.FindByKey("Śruba"_w), nullptr);
    ASSERT_NE(list.FindByKey("Wkręt"_w), nullptr);
    ASSERT_NE(list.FindByKey("Kabel"), nullptr);
    EXPECT_EQ(list.FindByKey("Kabel")->Categories, "Elektryka\tPilne");
    EXPECT_EQ(list.Count(), 3);
    // No criteria are applied in the main list here, so the collected keys show the bare order of
    // the entries.
    TStringList keys;
    list.CollectKeys(keys);
    // Pending names are taken in sorted order; entries made again go last.
    EXPECT_EQ(keys.ToVector(), (Strings{"Usługa"_w, "Kabel", "Wkręt"_w}));
}

// The list is not refreshed by the test first, so CollectKeys has to see to the loading itself.
TEST_F(GoodsListTest, CollectKeysAppliesTheMainListsCriteria)
{
    fixture.Trade.Services = {"Usługa"_w};
    // Each of the three names contains an "a", so the text condition alone would keep them all.
    // Usługa is left out because it is a service and the criteria ask for goods.
    TSzukaczTowar applied;
    applied.TowaryUslugi = GoodsOrServices::kGoods;
    applied.Slowa.SetText("a");
    // The fake main list keeps just the pointer, so the criteria must stay alive until CollectKeys
    // has returned.
    fixture.MainList.Applied = &applied;
    // The old content proves that CollectKeys replaces what the list held and does not append to
    // it.
    TStringList keys{"stale"};
    list.CollectKeys(keys);
    EXPECT_EQ(keys.ToVector(), (Strings{"Kabel", "Śruba"_w}));
}

TEST_F(GoodsListTest, SearchTextsAddLotTextsAttachmentsAndUnitAsTheOptionsSay)
{
    // Each lot carries three texts, and each lot adds all three to the search texts in this order,
    // so two lots give six strings.
    fixture.Trade.Goods["Kabel"].Lots = {{{"partia A", "Elektrohurt", "uwaga 1"}}, {{"partia B", "", ""}}};
    fixture.GoodsStore().WriteString("Kabel", "zalacz", "atest.pdf\tfoto.jpg");
    fixture.GoodsStore().WriteString("Kabel", "jm", "m");
    list.Refresh();
    TSzukaczTowar filter;
    // Builds the texts anew on each call. The flags are changed between the two calls without
    // another Refresh, so this also shows that the options are read when the texts are made and
    // not when the entry is.
    auto texts = [&] { return list.GetItem(0)->CreateSearchStrings(filter)->ToVector(); };

    EXPECT_EQ(texts(), (Strings{"Kabel", "Elektryka", "m"}));
    fixture.MainList.Flags.GoodsRemarks = true;
    fixture.MainList.Flags.GoodsAttachments = true;
    // Lot texts and attachments go between the category and the unit, which stays last. The prefix
    // before the attachment names is added by the fake organizer.
    EXPECT_EQ(texts(), (Strings{"Kabel", "Elektryka", "partia A", "Elektrohurt", "uwaga 1", "partia B", "", "",
                                "zał. atest.pdf"_w, "zał. foto.jpg"_w, "m"}));
}

// ---- The goods criteria ------------------------------------------------------------------

struct GoodsCase {
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // letters, digits and underscores, as GoogleTest demands.
    const char* Name;
    // Changes the criteria of the second view in place. Fields it leaves alone keep their
    // defaults, so a case tests just the condition it sets.
    std::function<void(TSzukaczTowar&)> Set;
    Strings Expected;
    // Flags of the main list, set before the list is built. They choose net or gross prices and
    // turn the folder check on.
    TItemOptions Options = {};
};

// Holds no state of its own: the test body builds a fresh fixture for each case, so no case sees
// the entries or criteria of another.
class GoodsCriteriaTest : public ::testing::TestWithParam<GoodsCase> {};

// A: stock 10, reserved 2, sale 120 net / 147.60 gross, purchase 100 net,
//    margin 20 %, distinct lots, attachments, composite.
// B: stock 0, sale 50, no purchase price (margin 0).
// S: a service with no stock and sale 200 net.
TEST_P(GoodsCriteriaTest, ListsTheGoodsTheCriteriaLetThrough)
{
    ItemServicesFixture fixture;
    fixture.MainList.Flags = GetParam().Options;
    fixture.Trade.GoodsNames = TStringList{"A", "B", "S"};
    // The margin comes from the net prices: (120 - 100) / 100 = 20 %. The gross prices differ from
    // the net ones, so a mix-up of the two changes the result of the price cases.
    fixture.Trade.Goods["A"] = {.Stock = Amount(10),
                                .Reserved = Amount(2),
                                .SaleNet = Amount(120),
                                .SaleGross = Amount(147.6),
                                .PurchaseNet = Amount(100),
                                .PurchaseGross = Amount(123),
                                .DistinctLots = true};
    fixture.Trade.Goods["B"] = {.SaleNet = Amount(50), .SaleGross = Amount(61.5)};
    fixture.Trade.Goods["S"] = {.SaleNet = Amount(200), .SaleGross = Amount(246)};
    fixture.Trade.Services = {"S"};
    fixture.Trade.Composite = {"A"};
    // The fake drops B only if the criteria it is handed have FolderyOn set. The folder case sets
    // no field itself, so the GoodsFolders option has to bring this about.
    fixture.Trade.OutsideFolders = {"B"};
    fixture.GoodsStore().WriteString("A", "zalacz", "x.pdf");

    TTowaryLista list{fixture.Services()};
    list.Refresh();
    // The cast to a reference throws if the second view holds criteria of another type, so a wrong
    // filter fails the test here.
    auto& criteria = dynamic_cast<TSzukaczTowar&>(list.View2().Filter());
    GetParam().Set(criteria);
    // The criteria were changed directly, behind the view's back, so the view must be rebuilt
    // before its keys are read.
    list.View2().Rebuild();
    EXPECT_EQ(Keys(list.View2()), GetParam().Expected);
}

// For cases where the defaults or the options alone decide the result.
void Nothing(TSzukaczTowar&) {}

INSTANTIATE_TEST_SUITE_P(
    Fields, GoodsCriteriaTest,
    ::testing::Values(
        GoodsCase{"NoCondition", Nothing, {"A", "B", "S"}},
        GoodsCase{"GoodsFoldersWhileOn", Nothing, {"A", "S"}, {.GoodsFolders = true}},
        GoodsCase{"StockFromZeroNeverAService",
                  [](TSzukaczTowar& c) {
                      // The stock of S is 0 as well and would meet the bound 0 >= 0. It is missing
                      // from the result because a stock bound rules out services whatever their
                      // amount.
                      c.OdIlosciOn = true;
                      c.OdIlosci = Amount(0);
                  },
                  {"A", "B"}},
        GoodsCase{"StockUntilTenInclusive",
                  [](TSzukaczTowar& c) {
                      // A is kept by 10 <= 10 and B by 0 <= 10, while S is ruled out as a service.
                      c.DoIlosciOn = true;
                      c.DoIlosci = Amount(10);
                  },
                  {"A", "B"}},
        GoodsCase{"StockFromTenInclusive",
                  [](TSzukaczTowar& c) {
                      c.OdIlosciOn = true;
                      c.OdIlosci = Amount(10);
                  },
                  {"A"}},
        GoodsCase{"StockBoundOffIgnoresItsValue", [](TSzukaczTowar& c) { c.OdIlosci = Amount(5); }, {"A", "B", "S"}},
        GoodsCase{"ReservedUntilOneExcludesServicesToo",
                  [](TSzukaczTowar& c) {
                      // A has 2 reserved and fails 2 <= 1. S has nothing reserved, yet is left out
                      // as with the stock bounds.
                      c.DoRezerwacjiOn = true;
                      c.DoRezerwacji = Amount(1);
                  },
                  {"B"}},
        GoodsCase{"SalePriceNetFrom120",
                  [](TSzukaczTowar& c) {
                      // Compares net prices, as the gross option is off: A passes with exactly 120
                      // and S with 200, B fails with 50.
                      c.OdSprzedazyOn = true;
                      c.OdSprzedazy = Amount(120);
                  },
                  {"A", "S"}},
        GoodsCase{"SalePriceGrossUntil147_60",
                  [](TSzukaczTowar& c) {
                      // With gross prices A sits exactly on the bound, B has 61.50 and S fails
                      // with 246.
                      c.DoSprzedazyOn = true;
                      c.DoSprzedazy = Amount(147.6);
                  },
                  {"A", "B"},
                  {.SalePricesGross = true}},
        GoodsCase{"PurchasePriceFrom100",
                  [](TSzukaczTowar& c) {
                      c.OdZakupuOn = true;
                      c.OdZakupu = Amount(100);
                  },
                  {"A"}},
        GoodsCase{"PurchasePriceGrossUntil100",
                  [](TSzukaczTowar& c) {
                      // The gross purchase price of A is 123, above the bound, while its net price
                      // of 100 would have passed. B and S have no purchase price, count as 0 and
                      // stay.
                      c.DoZakupuOn = true;
                      c.DoZakupu = Amount(100);
                  },
                  {"B", "S"},
                  {.PurchasePricesGross = true}},
        GoodsCase{"MarginFrom20Inclusive",
                  [](TSzukaczTowar& c) {
                      c.OdMarzyOn = true;
                      c.OdMarzy = Amount(20);
                  },
                  {"A"}},
        GoodsCase{"MarginWithoutPurchasePriceIsZero",
                  [](TSzukaczTowar& c) {
                      // A margin bound does not rule out services, unlike the stock and
                      // reservation bounds: B and S both count as 0 and pass, A fails with 20.
                      c.DoMarzyOn = true;
                      c.DoMarzy = Amount(0);
                  },
                  {"B", "S"}},
        GoodsCase{"OnlyGoods", [](TSzukaczTowar& c) { c.TowaryUslugi = GoodsOrServices::kGoods; }, {"A", "B"}},
        GoodsCase{"OnlyServices", [](TSzukaczTowar& c) { c.TowaryUslugi = GoodsOrServices::kServices; }, {"S"}},
        GoodsCase{"WithAttachments", [](TSzukaczTowar& c) { c.Zalaczniki = TriState::kYes; }, {"A"}},
        GoodsCase{"WithoutAttachments", [](TSzukaczTowar& c) { c.Zalaczniki = TriState::kNo; }, {"B", "S"}},
        GoodsCase{"Composite", [](TSzukaczTowar& c) { c.Zlozone = TriState::kYes; }, {"A"}},
        GoodsCase{"NotComposite", [](TSzukaczTowar& c) { c.Zlozone = TriState::kNo; }, {"B", "S"}},
        GoodsCase{"DistinctLots", [](TSzukaczTowar& c) { c.RozneDostawy = TriState::kYes; }, {"A"}},
        GoodsCase{"NoDistinctLots", [](TSzukaczTowar& c) { c.RozneDostawy = TriState::kNo; }, {"B", "S"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Companies ----------------------------------------------------------------------------

class CompanyListTest : public ::testing::Test {
protected:
    CompanyListTest()
    {
        // The names are stored under sales invoices while the window is in goods. The fake answers
        // by the current section, so the list gets names only if it switches the section before it
        // asks.
        fixture.MainList.Section = SectionCode::kGoods;
        fixture.Trade.CompanyNames[SectionCode::kSalesInvoice] = TStringList{"Alfa", "Beta", "Gamma"};
        fixture.CompanyStore().WriteString("Beta", "Kateg", "Stali");
    }

    ItemServicesFixture fixture;
    TFirmyLista list{fixture.Services()};
};

TEST_F(CompanyListTest, NamesAreTakenAsSeenFromSalesInvoicesAndTheSectionPutBack)
{
    list.Refresh();
    // The switch must not leak: the main window has to be back in its own section once the refresh
    // is over.
    EXPECT_EQ(fixture.MainList.Section, SectionCode::kGoods);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(1)->Key, "Beta");
    EXPECT_EQ(list.GetItem(1)->Categories, "Stali");
}

TEST_F(CompanyListTest, SearchTextsHoldTheCompanyRecordContactsAndOrganizerCards)
{
    orv::store::TBiggerIniFile& companies = fixture.CompanyStore();
    companies.WriteString("Beta", "Nazwa", "Beta sp. z o.o.");
    companies.WriteString("Beta", "NIP", "5260001246");
    companies.WriteString("Beta", "Adr", "Długa 1"_w);
    // The literal is split after \x95 because a hex escape takes as many hex digits as follow, and
    // the E of "E-mail" is one. The byte separates the contact entries; in the search text it
    // stays, while the first equals sign of each entry becomes a TAB.
    companies.WriteString("Beta", "Tel",
                          "Telefon=22 123\x95"
                          "E-mail=biuro@beta.pl");
    fixture.Organizer.CompanyTexts["Beta"] = {"Zadanie: oferta"};
    list.Refresh();

    TSzukaczFirma filter;
    EXPECT_EQ(list.GetItem(1)->CreateSearchStrings(filter)->ToVector(),
              (Strings{"Beta", "Stali", "Beta sp. z o.o.", "5260001246", "Długa 1"_w, "",
                       "Telefon\t22 123\x95"
                       "E-mail\tbiuro@beta.pl",
                       "Zadanie: oferta"}));
    // One refresh of the list and one set of search texts together lead to a single refresh of the
    // organizer's documents.
    EXPECT_EQ(fixture.Organizer.DocumentRefreshes, 1);
}

struct CompanyCase {
    const char* Name;
    std::function<void(TSzukaczFirma&)> Set;
    Strings Expected;
};

class CompanyCriteriaTest : public ::testing::TestWithParam<CompanyCase> {};

// Alfa: unpaid balance -150 (a credit), totals 300 ten days ago and 200
//       tomorrow; phone; tasks, attachments, own fields; own prices.
// Beta: unpaid 80, total 80 sixty days ago; projects, employees, links, a
//       description.
// Gamma: no documents and nothing else.
TEST_P(CompanyCriteriaTest, ListsTheCompaniesTheCriteriaLetThrough)
{
    ItemServicesFixture fixture;
    fixture.Trade.CompanyNames[SectionCode::kSalesInvoice] = TStringList{"Alfa", "Beta", "Gamma"};
    const orv::DateTime today = Today();
    // The unpaid sum is -150 and the total is 300 + 200 = 500. The second invoice is dated
    // tomorrow, so that a period ending today leaves it out.
    fixture.Finance.Documents["Alfa"] = {{SectionCode::kSalesInvoice, "a1", today - 10, Amount(300), Amount(-150)},
                                         {SectionCode::kSalesInvoice, "a2", today + 1, Amount(200), Amount(0)}};
    fixture.Finance.Documents["Beta"] = {{SectionCode::kSalesInvoice, "b1", today - 60, Amount(80), Amount(80)}};
    fixture.CompanyStore().WriteString("Alfa", "Tel", "");
    fixture.CompanyStore().WriteString("Alfa", "Ceny", "2");
    // A card counts for exactly the pair of kind and company, so Alfa and Beta get different kinds
    // and each yes or no case tells them apart.
    for (SectionCode kind : {SectionCode::kTask, SectionCode::kMyEntries})
        fixture.Organizer.Cards.insert({kind, "Alfa"});
    for (SectionCode kind :
         {SectionCode::kProject, SectionCode::kEmployee, SectionCode::kLinks, SectionCode::kDescription})
        fixture.Organizer.Cards.insert({kind, "Beta"});
    fixture.Organizer.Attachments = {"Alfa"};

    TFirmyLista list{fixture.Services()};
    list.Refresh();
    auto& criteria = dynamic_cast<TSzukaczFirma&>(list.View2().Filter());
    GetParam().Set(criteria);
    // Forgets what the refresh may have opened, so that the last check counts just the companies
    // opened by the rebuild.
    fixture.Finance.Opened.clear();
    list.View2().Rebuild();
    EXPECT_EQ(Keys(list.View2()), GetParam().Expected);
    // The document index is opened only for the amount and date options.
    EXPECT_EQ(fixture.Finance.Opened.empty(), !criteria.AnyAmountOption());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CompanyCriteriaTest,
    ::testing::Values(
        CompanyCase{"NoCondition", [](TSzukaczFirma&) {}, {"Alfa", "Beta", "Gamma"}},
        CompanyCase{"DebtFrom100TakesTheAbsoluteBalance",
                    [](TSzukaczFirma& c) {
                        // Alfa passes because 150, the size of its -150 balance, is at least 100.
                        // Beta owes 80 and Gamma nothing.
                        c.OdDluguOn = true;
                        c.OdDlugu = Amount(100);
                    },
                    {"Alfa"}},
        CompanyCase{"DebtUntil80Inclusive",
                    [](TSzukaczFirma& c) {
                        // Beta sits on the bound, and Gamma without documents counts as 0. Alfa
                        // fails with 150; a signed comparison would have let -150 through.
                        c.DoDluguOn = true;
                        c.DoDlugu = Amount(80);
                    },
                    {"Beta", "Gamma"}},
        CompanyCase{"TurnoverFrom500Inclusive",
                    [](TSzukaczFirma& c) {
                        // Without a period the totals of all dates are summed, so Alfa reaches 300
                        // + 200 = 500.
                        c.OdObrotowOn = true;
                        c.OdObrotow = Amount(500);
                    },
                    {"Alfa"}},
        CompanyCase{"TurnoverUntil300InTheLastThirtyDays",
                    [](TSzukaczFirma& c) {
                        // The days are relative to today. Alfa has 300 in the period, as
                        // tomorrow's 200 falls outside; with it the sum would be 500 and Alfa
                        // would be dropped. Beta and Gamma have 0 there.
                        c.DoObrotowOn = c.ObrotyOdDniaOn = c.ObrotyDoDniaOn = true;
                        c.DoObrotow = Amount(300);
                        c.ObrotyOdDnia = -30;
                        c.ObrotyDoDnia = 0;
                    },
                    {"Alfa", "Beta", "Gamma"}},
        CompanyCase{"OnlyAPeriodStartWantsNonZeroTurnover",
                    [](TSzukaczFirma& c) {
                        // With a period but no amount bound, a company needs a turnover other than
                        // zero in the period. Beta's invoice is sixty days old, so its sum is 0.
                        c.ObrotyOdDniaOn = true;
                        c.ObrotyOdDnia = -30;
                    },
                    {"Alfa"}},
        CompanyCase{"OnlyAPeriodEndWantsNonZeroTurnover",
                    [](TSzukaczFirma& c) {
                        // Beta's invoice lies before the end day and gives 80. Both invoices of
                        // Alfa are later, so its sum is 0 and it is left out.
                        c.ObrotyDoDniaOn = true;
                        c.ObrotyDoDnia = -30;
                    },
                    {"Beta"}},
        CompanyCase{"HasContactData", [](TSzukaczFirma& c) { c.Kontakty = TriState::kYes; }, {"Alfa"}},
        CompanyCase{"HasNoContactData", [](TSzukaczFirma& c) { c.Kontakty = TriState::kNo; }, {"Beta", "Gamma"}},
        CompanyCase{"HasTasks", [](TSzukaczFirma& c) { c.Zadania = TriState::kYes; }, {"Alfa"}},
        CompanyCase{"HasProjects", [](TSzukaczFirma& c) { c.Projekty = TriState::kYes; }, {"Beta"}},
        CompanyCase{"HasNoEmployees", [](TSzukaczFirma& c) { c.Pracownicy = TriState::kNo; }, {"Alfa", "Gamma"}},
        CompanyCase{"HasAttachments", [](TSzukaczFirma& c) { c.Zalaczniki = TriState::kYes; }, {"Alfa"}},
        CompanyCase{"HasLinks", [](TSzukaczFirma& c) { c.Powiazania = TriState::kYes; }, {"Beta"}},
        CompanyCase{"HasOwnFields", [](TSzukaczFirma& c) { c.Moje = TriState::kYes; }, {"Alfa"}},
        CompanyCase{"HasNoDescription", [](TSzukaczFirma& c) { c.Opis = TriState::kNo; }, {"Alfa", "Gamma"}},
        CompanyCase{"HasOwnPrices", [](TSzukaczFirma& c) { c.Ceny = TriState::kYes; }, {"Alfa"}},
        CompanyCase{"HasNoOwnPrices", [](TSzukaczFirma& c) { c.Ceny = TriState::kNo; }, {"Beta", "Gamma"}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
