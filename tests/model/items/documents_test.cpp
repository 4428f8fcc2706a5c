/*
 * Checks the list of documents built from the companies' records, the views that filter it and the
 * texts its entries are searched by. The fixture plays the services behind the list: records are
 * put into it first, and Refresh then turns them into entries. A view is filtered by the criteria
 * object it holds, which the tests change in place before they call Rebuild. Some criteria also
 * read the main list's section, month and flags from the fixture, so the same criteria can give
 * another result after those change.
 */
#include "model/items/documents.h"

#include "item_test_support.h"
#include "model/search/document_criteria.h"
#include "platform/win1250.h"
#include "util/dates/dates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::Currency;
using orv::DateTime;

namespace {

using Strings = std::vector<std::string>;
// Two no-break spaces, byte 0xA0 in Windows-1250, which stand between the date and the document's
// name in a caption.
constexpr std::string_view kNbsp2 = "\xA0\xA0";

Currency Amount(double value) { return Currency::FromDouble(value); }

// Gathers captions in the view's own order, so a comparison checks the order of the entries as
// well as their texts.
Strings Captions(const TNotatnikFiltr& view)
{
    Strings captions;
    for (const TNotatnikStrClass* entry : view)
        captions.push_back(entry->GetCaption());
    return captions;
}

class DocumentListTest : public ::testing::Test {
protected:
    DocumentListTest()
    {
        // The order of these names sets the order of the list: Alfa's documents come before
        // Beta's. The names are filed under sales invoices, yet the companies' transfers and
        // delivery notes are loaded too.
        fixture.Trade.CompanyNames[SectionCode::kSalesInvoice] = TStringList{"Alfa", "Beta"};
        // An invoice key is the year and month in six digits followed by the number: "202403FV
        // 1/03/2024" is FV 1/03/2024 of March 2024. The transfer key T7 has no such prefix.
        fixture.AddDocument("Alfa", SectionCode::kSalesInvoice, "202403FV 1/03/2024", EncodeDate(2024, 3, 5), "Pilne");
        fixture.AddDocument("Alfa", SectionCode::kSalesInvoice, "202404FV 2/04/2024", EncodeDate(2024, 4, 10));
        fixture.AddDocument("Alfa", SectionCode::kTransfer, "T7", EncodeDate(2024, 4, 11));
        fixture.AddDocument("Beta", SectionCode::kDeliveryNote, "202403WZ 1/03/2024", EncodeDate(2024, 3, 20));
    }

    // Must stay declared before the list. Members are built in the order of declaration, and the
    // list is built from this fixture's services.
    ItemServicesFixture fixture;
    TDokumentyLista list{fixture.Services()};
};

TEST_F(DocumentListTest, FirstRefreshLoadsEveryCompanysDocumentsWithDatesAndCategories)
{
    // Building the list reads nothing; loading waits for the first Refresh. That is why the
    // fixture may add its documents after the list exists.
    EXPECT_FALSE(list.Loaded());
    list.Refresh();
    ASSERT_TRUE(list.Loaded());
    EXPECT_EQ(Keys(list.MainView()), (Strings{"202403FV 1/03/2024", "202404FV 2/04/2024", "T7", "202403WZ 1/03/2024"}));
    const auto* first = static_cast<const TDokument*>(list.GetItem(0));
    EXPECT_EQ(first->Kind, SectionCode::kSalesInvoice);
    EXPECT_EQ(first->Firma(), "Alfa");
    EXPECT_EQ(first->IssueDate, EncodeDate(2024, 3, 5));
    EXPECT_EQ(first->Categories, "Pilne");
    EXPECT_EQ(static_cast<const TDokument*>(list.GetItem(3))->Firma(), "Beta");
    // The caption drops the month prefix of the key and shows the number alone, while a transfer
    // keeps its whole key.
    EXPECT_EQ(Captions(list.MainView()), (Strings{"2024-03-05" + std::string(kNbsp2) + "Faktura nr FV 1/03/2024",
                                                  "2024-04-10" + std::string(kNbsp2) + "Faktura nr FV 2/04/2024",
                                                  "2024-04-11" + std::string(kNbsp2) + "Przelew T7",
                                                  "2024-03-20" + std::string(kNbsp2) + "Dowód nr WZ 1/03/2024"_w}));
    // Entries are never logged: nothing to save.
    EXPECT_TRUE(list.Changes().empty());
}

TEST_F(DocumentListTest, HeaderWithoutOrWithAnUnreadableIssueDateGivesDayZero)
{
    fixture.AddDocument("Beta", SectionCode::kSalesInvoice, "202405FV 9/05/2024", 0);
    // Puts a text that can't be read as a date in place of the issue date. The document must still
    // be listed, with day 0, and not stop the load.
    fixture.Header(SectionCode::kSalesInvoice).WriteString("202405FV 9/05/2024", "DWyst", "\x7F\x7F\x7F\x7F");
    fixture.AddDocument("Beta", SectionCode::kSalesInvoice, "202405FV 8/05/2024", 0);
    list.Refresh();
    ASSERT_EQ(list.Count(), 6);
    // Beta is loaded last, so its two new invoices follow the four documents of the fixture at
    // places 4 and 5.
    for (int i : {4, 5}) {
        const auto* document = static_cast<const TDokument*>(list.GetItem(i));
        EXPECT_EQ(document->IssueDate, 0);
        EXPECT_EQ(document->GetCaption().substr(0, 10), "1899-12-30");
    }
}

TEST_F(DocumentListTest, LaterRefreshesReloadOnlyThePendingCompaniesOnce)
{
    list.Refresh();
    // Kept to show later, by its address, that Alfa's entries are not built anew when just Beta is
    // reloaded.
    const TNotatnikStrClass* alfaFirst = list.GetItem(0);
    // Forgets the companies opened by the first load, so that the record below holds those of the
    // second Refresh alone.
    fixture.Finance.Opened.clear();

    fixture.AddDocument("Beta", SectionCode::kSalesInvoice, "202404FV 5/04/2024", EncodeDate(2024, 4, 2));
    list.PendingNames().Add("Beta");
    // Names differing in letter case alone count as one, and the first spelling stays: three calls
    // leave "Beta" and "Gone".
    list.PendingNames().Add("BETA");
    list.PendingNames().Add("Gone");
    EXPECT_EQ(list.PendingNames().Count(), 2);
    list.Refresh();

    // "Gone" has no documents here. It is opened like the other pending name, adds nothing and
    // does not make the refresh fail.
    EXPECT_EQ(fixture.Finance.Opened, (Strings{"Beta", "Gone"}));
    EXPECT_EQ(list.GetItem(0), alfaFirst);
    // Beta's delivery note appears once: a reload replaces the company's old entries and does not
    // add to them.
    EXPECT_EQ(Keys(list.MainView()),
              (Strings{"202403FV 1/03/2024", "202404FV 2/04/2024", "T7", "202403WZ 1/03/2024", "202404FV 5/04/2024"}));
    // Refresh uses up the pending names; if they stayed, the next one would read the same
    // companies again.
    EXPECT_TRUE(list.PendingNames().Empty());

    // Nothing pending: nothing read again.
    fixture.Finance.Opened.clear();
    list.Refresh();
    EXPECT_TRUE(fixture.Finance.Opened.empty());
}

TEST_F(DocumentListTest, CollectKeysWithMonthsAppliesTheMainListsCriteriaAndMonth)
{
    TSzukaczFaktura applied;
    applied.WybranyMiesiac = true;
    // The main list holds the address of these criteria, so the change to them further down counts
    // in the second call.
    fixture.MainList.Applied = &applied;
    fixture.MainList.ChosenMonth = "202403";
    fixture.AddDocument("Beta", SectionCode::kSalesInvoice, "202403FV 3/03/2024", EncodeDate(2024, 3, 30));

    // The old content must be gone afterwards: the call fills the list afresh and does not append.
    TStringList given{"stale"};
    list.CollectKeysWithMonths(given);
    // The month chosen in the main list is copied into its month field by the call itself. The
    // criteria compare against that field.
    EXPECT_EQ(fixture.MainList.MonthField, "202403");
    EXPECT_EQ(given.ToVector(), (Strings{"FV 1/03/2024", "FV 3/03/2024"}));
    // Each key carries the first day of its month as a whole day number. Both invoices give 1
    // March 2024, although they were issued on the 5th and the 30th.
    EXPECT_EQ(given.IntObjects(0), static_cast<std::intptr_t>(EncodeDate(2024, 3, 1)));
    EXPECT_EQ(given.IntObjects(1), static_cast<std::intptr_t>(EncodeDate(2024, 3, 1)));

    // Transfers keep their whole key; without the month option every month.
    applied.WybranyMiesiac = false;
    fixture.MainList.Section = SectionCode::kTransfer;
    const TStringList made = list.CollectKeysWithMonths();
    EXPECT_EQ(made.ToVector(), Strings{"T7"});
    // T7 has no month in its key and gets 0, even though it was issued in April 2024.
    EXPECT_EQ(made.IntObjects(0), 0);
}

// ---- The document criteria ----------------------------------------------------------------

struct DocumentCase {
    // Becomes the last part of the test's name, where GoogleTest accepts no spaces or punctuation;
    // it must also be unique within the suite.
    const char* Name;
    // Changes criteria that are still at their defaults, so each case tests just the fields it
    // sets.
    std::function<void(TSzukaczDokument&)> Set;
    Strings Expected;
};

class DocumentCriteriaTest : public ::testing::TestWithParam<DocumentCase> {};

// D1: ten days ago, 100 zł, payable and unpaid, taken over into another.
// D2: today, 10.01 in a currency at 1.2345 (12.357345 zł), payable, paid.
// D3: a delivery note in five days, not payable (its "NieZapl" is ignored),
//     made by taking over another.
// D4: tomorrow, payable, paid.
TEST_P(DocumentCriteriaTest, ListsTheDocumentsTheCriteriaLetThrough)
{
    ItemServicesFixture fixture;
    fixture.Trade.CompanyNames[SectionCode::kSalesInvoice] = TStringList{"Alfa"};
    const DateTime today = Today();
    const DocumentId d1{SectionCode::kSalesInvoice, "D1"}, d2{SectionCode::kSalesInvoice, "D2"},
        d3{SectionCode::kDeliveryNote, "D3"}, d4{SectionCode::kSalesInvoice, "D4"};
    fixture.AddDocument("Alfa", d1.first, d1.second, today - 10);
    // The added 0.75 is 18:00 of today. It makes the day limits prove that they compare whole
    // days.
    fixture.AddDocument("Alfa", d2.first, d2.second, today + 0.75);
    fixture.AddDocument("Alfa", d3.first, d3.second, today + 5);
    fixture.AddDocument("Alfa", d4.first, d4.second, today + 1);
    fixture.Finance.Receivables[d1] = {.Amount = Amount(100)};
    // 10.01 x 1.2345 = 12.357345, which the amount criteria round to 12.36 before they compare.
    fixture.Finance.Receivables[d2] = {.Amount = Amount(10.01), .HasRate = true, .RateFactor = Amount(1.2345)};
    fixture.Trade.Payable = {d1, d2, d4};
    // A single space in this field is enough to mark a payable document as unpaid. D2 and D4 have
    // no such entry and so count as paid.
    fixture.Header(d1.first).WriteString(d1.second, "NieZapl", " ");
    fixture.Header(d3.first).WriteString(d3.second, "NieZapl", " ");
    // The two sets are the two ends of a take-over: D1 was taken over into another document, D3
    // was made from one.
    fixture.Trade.Derived = {d1};
    fixture.Trade.DerivedRecords = {d3};

    TDokumentyLista list{fixture.Services()};
    list.Refresh();
    // The view hands out its filter by the base type. Casting the reference raises std::bad_cast
    // if the view holds another kind of criteria, so the case can't go on with the wrong object.
    auto& criteria = dynamic_cast<TSzukaczDokument&>(list.View2().Filter());
    GetParam().Set(criteria);
    list.View2().Rebuild();
    EXPECT_EQ(Keys(list.View2()), GetParam().Expected);
}

// A condition counts only when it is switched on: with its switch off, a start 30 days ahead still
// lists all four documents. Both payment cases leave out D3, since a document that isn't payable
// is neither paid nor unpaid. In the take-over cases "no" lists whatever "yes" leaves out. The
// last case lists nothing, because none of the documents has a category.
INSTANTIATE_TEST_SUITE_P(
    Fields, DocumentCriteriaTest,
    ::testing::Values(
        DocumentCase{"NoCondition", [](TSzukaczDokument&) {}, {"D1", "D2", "D3", "D4"}},
        DocumentCase{"FromDayOffIgnoresItsValue", [](TSzukaczDokument& c) { c.OdDnia = 30; }, {"D1", "D2", "D3", "D4"}},
        DocumentCase{"FromTodayInclusive",
                     [](TSzukaczDokument& c) {
                         // Days are counted from today, and 0 is today itself. D1, ten days back,
                         // falls out.
                         c.OdDniaOn = true;
                         c.OdDnia = 0;
                     },
                     {"D2", "D3", "D4"}},
        DocumentCase{"UntilTodayInclusiveByDay",
                     [](TSzukaczDokument& c) {
                         // D2 at 18:00 must still pass. Compared with its time of day, today +
                         // 0.75 would lie after the limit of today + 0.
                         c.DoDniaOn = true;
                         c.DoDnia = 0;
                     },
                     {"D1", "D2"}},
        DocumentCase{"NegativeFromAndUntilTomorrow",
                     [](TSzukaczDokument& c) {
                         // Both edges are hit exactly: D1 lies at -10 and D4 at +1. D3 at +5 is
                         // outside.
                         c.OdDniaOn = c.DoDniaOn = true;
                         c.OdDnia = -10;
                         c.DoDnia = 1;
                     },
                     {"D1", "D2", "D4"}},
        DocumentCase{"FromAmountInclusive",
                     [](TSzukaczDokument& c) {
                         // D1 is exactly 100 and passes. D2 is worth 12.36 after conversion and
                         // doesn't.
                         c.OdKwotyOn = true;
                         c.OdKwoty = Amount(100);
                     },
                     {"D1"}},
        DocumentCase{"ConvertedAmountRoundedToHundredths",
                     [](TSzukaczDokument& c) {
                         // D2 passes thanks to the rounding alone: the unrounded 12.357345 is
                         // below 12.36.
                         c.OdKwotyOn = true;
                         c.OdKwoty = Amount(12.36);
                     },
                     {"D1", "D2"}},
        DocumentCase{"UntilAmountInclusive",
                     [](TSzukaczDokument& c) {
                         // D2 equals the limit and passes. D3 and D4 have no receivable at all,
                         // yet an upper limit lets them through; the lower limits above do not.
                         c.DoKwotyOn = true;
                         c.DoKwoty = Amount(12.36);
                     },
                     {"D2", "D3", "D4"}},
        DocumentCase{"PaidOnlyAmongPayable", [](TSzukaczDokument& c) { c.Zaplacone = TriState::kYes; }, {"D2", "D4"}},
        DocumentCase{"UnpaidOnlyAmongPayable", [](TSzukaczDokument& c) { c.Zaplacone = TriState::kNo; }, {"D1"}},
        DocumentCase{"TakenOver", [](TSzukaczDokument& c) { c.Zaakceptowane = TriState::kYes; }, {"D1"}},
        DocumentCase{"NotTakenOver", [](TSzukaczDokument& c) { c.Zaakceptowane = TriState::kNo; }, {"D2", "D3", "D4"}},
        DocumentCase{"MadeByTakeOver", [](TSzukaczDokument& c) { c.ZAkceptacji = TriState::kYes; }, {"D3"}},
        DocumentCase{"NotMadeByTakeOver",
                     [](TSzukaczDokument& c) { c.ZAkceptacji = TriState::kNo; },
                     {"D1", "D2", "D4"}},
        DocumentCase{"CategoriesStillApply", [](TSzukaczDokument& c) { c.Kategorie = TStringList{"X"}; }, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DocumentListTest, InvoiceCriteriaKeepTheCurrentSectionMonthAndTransferFolders)
{
    fixture.AddDocument("Beta", SectionCode::kTransfer, "T8", EncodeDate(2024, 4, 12));
    list.Refresh();
    auto& invoices = dynamic_cast<TSzukaczFaktura&>(list.View3().Filter());

    // With default criteria the view keeps to the main list's current section: the sales invoices
    // of both months, without the transfers and the delivery note.
    list.View3().Rebuild();
    EXPECT_EQ(Keys(list.View3()), (Strings{"202403FV 1/03/2024", "202404FV 2/04/2024"}));

    invoices.WybranyMiesiac = true;
    // Here the month field is set directly. The criteria compare it with the month at the start of
    // the key.
    fixture.MainList.MonthField = "202404";
    list.View3().Rebuild();
    EXPECT_EQ(Keys(list.View3()), Strings{"202404FV 2/04/2024"});

    invoices.WybranyMiesiac = false;
    fixture.MainList.Section = SectionCode::kTransfer;
    // T8 lies outside the chosen folders. That matters only once the flag is set: without it both
    // transfers are listed.
    fixture.Trade.OutsideFolders = {"T8"};
    list.View3().Rebuild();
    EXPECT_EQ(Keys(list.View3()), (Strings{"T7", "T8"}));
    fixture.MainList.Flags.TransferFolders = true;
    list.View3().Rebuild();
    EXPECT_EQ(Keys(list.View3()), Strings{"T7"});
}

TEST_F(DocumentListTest, SearchTextsAddWhatEachKindIsFoundBy)
{
    fixture.AddDocument("Beta", SectionCode::kPurchase, "202403ZK 1/03/2024", EncodeDate(2024, 3, 1));
    fixture.AddDocument("Beta", SectionCode::kCostEstimate, "202403KO 1/03/2024", EncodeDate(2024, 3, 1));
    fixture.AddDocument("Beta", SectionCode::kOrder, "202403ZA 1/03/2024", EncodeDate(2024, 3, 1));
    fixture.Header(SectionCode::kTransfer).WriteString("T7", "Tytul", "Czynsz za marzec");
    fixture.Trade.Events[{SectionCode::kPurchase, "202403ZK 1/03/2024"}] = "Zakup towarów"_w;
    fixture.Trade.EstimateGroups["202403KO 1/03/2024"] = "Roboty ziemne";
    fixture.Positions(SectionCode::kSalesInvoice).WriteString("202403FV 1/03/2024", "naz", "Śruba M6\tNakrętka"_w);
    fixture.Positions(SectionCode::kOrder).WriteString("202403ZA 1/03/2024", "naz", "Kabel");
    fixture.Header(SectionCode::kOrder).WriteString("202403ZA 1/03/2024", "Fakt", "FV 12/03/2024");
    list.Refresh();

    TSzukaczDokument filter;
    // Finds an entry by its key and returns just the texts its kind adds. An unknown key gives
    // "missing", so a failed load shows up as a plain mismatch.
    auto tail = [&](std::string_view key) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.GetItem(i)->Key == key) {
                const Strings texts = list.GetItem(i)->CreateSearchStrings(filter)->ToVector();
                return Strings(texts.begin() + 2, texts.end());  // after the caption and the categories
            }
        return Strings{"missing"};
    };
    EXPECT_EQ(tail("T7"), Strings{"Czynsz za marzec"});
    EXPECT_EQ(tail("202403ZK 1/03/2024"), Strings{"Zakup towarów"_w});
    EXPECT_EQ(tail("202403KO 1/03/2024"), Strings{"Roboty ziemne"});
    // The names of an invoice's positions stay one text with the TAB inside; they are not split
    // into one text per position.
    EXPECT_EQ(tail("202403FV 1/03/2024"), Strings{"Śruba M6\tNakrętka"_w});
    // An order is found by its positions and also by the number of its invoice, in that order.
    EXPECT_EQ(tail("202403ZA 1/03/2024"), (Strings{"Kabel", "FV 12/03/2024"}));

    // Words find an invoice by its positions, letter case ignored; the
    // company is searched with the all-companies option.
    TNotatnikFiltr& view = list.View2();
    // The positions spell the word with a capital Ś, so ignoring letter case has to work for
    // Polish letters too.
    view.Filter().Slowa.SetText("śruba"_w);
    view.Rebuild();
    EXPECT_EQ(Keys(view), Strings{"202403FV 1/03/2024"});
    view.Filter().Slowa.SetText("beta marca");
    view.Filter().FirmaAll = true;
    // The search texts made for the first search lack the company name. They have to be dropped so
    // that the next Rebuild makes them again with the option on.
    for (int i = 0; i < list.Count(); ++i)
        list.GetItem(i)->DropSearchTexts();
    view.Rebuild();
    // All the words must be found in the same document. "beta" fits Beta's documents, but none of
    // them contains "marca".
    EXPECT_TRUE(view.Empty());
    // The two words come from different sources, the company name and the transfer's title. Alfa's
    // invoices match the first word alone and stay out.
    view.Filter().Slowa.SetText("alfa czynsz");
    view.Rebuild();
    EXPECT_EQ(Keys(view), Strings{"T7"});
}

}  // namespace
