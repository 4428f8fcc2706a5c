/*
 * Checks what a list row looks like: its picture, state picture, bold type and categories, and
 * after which rows a month separator is drawn. A document row is put together from its stored
 * record, from facts given by a fake here and, when it is open in the editor, from the editor's
 * values. Companies are judged by their stored record, goods by a set of flags and reports by
 * their section code alone. Most cases are tables whose entries name themselves when a check
 * fails.
 */
#include "app/kinds/folder_trees.h"
#include "app/queries/list_row_look.h"
#include "app_test_support.h"
#include "platform/win1250.h"
#include "util/lists/string_list.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace orv::literals;
using orv::Currency;
using orv::app::RowImage;
using orv::app::RowImageList;
using orv::model::SectionCode;

// What the document part answers, set per case.
class FakeDocumentFacts : public orv::app::DocumentFacts {
public:
    // Orders are the exception: their state comes from the stock answer, as 202403ZA 1 shows.
    bool FaktApplies(SectionCode kind) const override { return kind != SectionCode::kOrder; }
    // A key put in the set answers yes for any kind. The same holds for the derived documents
    // below.
    bool UpdatedStock(SectionCode, std::string_view key) const override { return stockUpdated.count(std::string(key)); }
    bool HasDerived(SectionCode, std::string_view key) const override { return derived.count(std::string(key)); }
    bool IsPayable(SectionCode kind, std::string_view) const override
    {
        return kind != SectionCode::kOrder && kind != SectionCode::kProforma;
    }
    // The amount still to be paid, then the whole amount. 40 of 100 means partly paid, 100 of 100
    // that nothing has been paid yet.
    std::pair<Currency, Currency> Receivable(SectionCode, std::string_view key) const override
    {
        if (partlyPaid.count(std::string(key)))
            return {Currency::FromUnits(40), Currency::FromUnits(100)};
        return {Currency::FromUnits(100), Currency::FromUnits(100)};
    }
    std::set<std::string> stockUpdated, derived, partlyPaid;
};

class ListRowLook : public ::testing::Test {
protected:
    ListRowLook()
    {
        auto& f = session_.Get().Faktury();
        // FV 1 is the plain document with no state. Each of the others differs from it in what one
        // case needs: Fakt, an unpaid amount with its method, or the current mark with categories.
        f.WriteString("202403FV 1", "Odbior", "Alfa");
        f.WriteString("202403FV 2", "Fakt", "FV 9");
        f.WriteString("202403FV 3", "NieZapl", "1");
        // The method is more than a bare word here and still has to count as a transfer.
        f.WriteString("202403FV 3", "SpZap", "Przelew 14 dni");
        f.WriteString("202403FV 4", "NieZapl", "1");
        f.WriteString("202403FV 4", "SpZap", "gotówka"_w);
        f.WriteString("202403FV 5", "NieZapl", "1");
        // Unpaid like FV 3 and FV 4, but also listed as partly paid below, which decides its state
        // whatever the method.
        f.WriteString("202403FV 5", "SpZap", "przelew");
        f.WriteString("202403FV 6", "Biez", "1");
        f.WriteString("202403FV 6", "Kateg", "Pilne\tKlient VIP");
        f.WriteString("202403Zamówienie Zbiorcze"_w, "Odbior", "x");
        facts_.partlyPaid.insert("202403FV 5");
        // FV 7 and ZA 1 get no record in the store, so their state can come only from these facts.
        facts_.derived.insert("202403FV 7");
        facts_.stockUpdated.insert("202403ZA 1");
    }
    orv::app::RowLook Look(SectionCode kind, const std::string& key, bool currentMarking = true,
                           const orv::app::OpenEntryValues* open = nullptr)
    {
        return orv::app::DocumentRowLook(session_.Get().Faktury(), facts_,
                                         {.Kind = kind, .Key = key, .CurrentMarking = currentMarking, .Open = open});
    }
    orv::test::StartedSession session_;
    FakeDocumentFacts facts_;
};

TEST_F(ListRowLook, DocumentsTakeTheirKindPictureAndTheirState)
{
    ASSERT_TRUE(session_.Started());
    // The kind picks the picture, except for the collective order: its key gives picture 12
    // although its kind is an order, which has 5. Among unpaid documents the state is 0 for a
    // transfer, 2 for cash and 1 when a part is paid. An empty state means that no state picture
    // is expected.
    struct Case {
        const char* name;
        SectionCode kind;
        std::string key;
        RowImage image;
        RowImage state;
    } cases[] = {
        {"plain invoice", SectionCode::kSalesInvoice, "202403FV 1", {RowImageList::kDok, 0}, {}},
        {"advance invoice is the last picture",
         SectionCode::kAdvanceInvoice,
         "202403FV 1",
         {RowImageList::kDok, 12},
         {}},
        {"collective order even among orders",
         SectionCode::kOrder,
         "202403Zamówienie Zbiorcze"_w,
         {RowImageList::kDok, 12},
         {}},
        {"invoiced", SectionCode::kSalesInvoice, "202403FV 2", {RowImageList::kDok, 0}, {RowImageList::kDok2, 3}},
        {"unpaid by transfer",
         SectionCode::kSalesInvoice,
         "202403FV 3",
         {RowImageList::kDok, 0},
         {RowImageList::kDok2, 0}},
        {"unpaid in cash", SectionCode::kReceipt, "202403FV 4", {RowImageList::kDok, 1}, {RowImageList::kDok2, 2}},
        {"partly paid wins over the method",
         SectionCode::kReceipt,
         "202403FV 5",
         {RowImageList::kDok, 1},
         {RowImageList::kDok2, 1}},
        {"derived documents", SectionCode::kProforma, "202403FV 7", {RowImageList::kDok, 11}, {RowImageList::kDok2, 3}},
        {"order that updated the stock",
         SectionCode::kOrder,
         "202403ZA 1",
         {RowImageList::kDok, 5},
         {RowImageList::kDok2, 3}},
        {"order that did not", SectionCode::kOrder, "202403ZA 2", {RowImageList::kDok, 5}, {}},
    };
    for (const Case& c : cases) {
        const orv::app::RowLook look = Look(c.kind, c.key);
        EXPECT_EQ(look.Image, c.image) << c.name;
        EXPECT_EQ(look.State, c.state) << c.name;
    }
}

TEST_F(ListRowLook, CurrentDocumentsAreBoldOnlyWithTheMarkingOn)
{
    ASSERT_TRUE(session_.Started());
    // Bold needs both the stored Biez and the marking: FV 6 loses it when the marking is off, and
    // FV 1 has no Biez to begin with.
    EXPECT_TRUE(Look(SectionCode::kSalesInvoice, "202403FV 6").Bold);
    EXPECT_FALSE(Look(SectionCode::kSalesInvoice, "202403FV 6", false).Bold);
    EXPECT_FALSE(Look(SectionCode::kSalesInvoice, "202403FV 1").Bold);
    // The stored Kateg is one text, split at the tab.
    EXPECT_EQ(Look(SectionCode::kSalesInvoice, "202403FV 6").Categories,
              (std::vector<std::string>{"Pilne", "Klient VIP"}));
}

TEST_F(ListRowLook, TheOpenRowTakesTheEditorsValues)
{
    ASSERT_TRUE(session_.Started());
    // Stored: invoiced and current; in the editor: neither, and unpaid in part.
    orv::app::OpenEntryValues open{.Fakt = "",
                                   .CurrentChecked = false,
                                   .PaymentMethod = "gotówka"_w,
                                   .Settled = false,
                                   .Remaining = Currency::FromUnits(10),
                                   .Whole = Currency::FromUnits(30)};
    // With this the stored record alone would give the invoiced state 3 and bold type, so each
    // check below shows that the editor's values win.
    session_.Get().Faktury().WriteString("202403FV 6", "Fakt", "FV 1");
    const orv::app::RowLook look = Look(SectionCode::kSalesInvoice, "202403FV 6", true, &open);
    EXPECT_FALSE(look.Bold);
    // 10 of 30 remain, so the row is partly paid (1), although the method is cash, which alone
    // would give 2.
    EXPECT_EQ(look.State, (RowImage{RowImageList::kDok2, 1}));
    // Now 30 of 30 remain: nothing is paid and cash gives 2. Fakt is filled in as well but does
    // not bring state 3, so unpaid ranks above invoiced.
    open.Remaining = open.Whole;
    open.Fakt = "FV 1";
    EXPECT_EQ(Look(SectionCode::kSalesInvoice, "202403FV 6", true, &open).State, (RowImage{RowImageList::kDok2, 2}));
    // ZA 2 is not among the orders that updated the stock and has no state in the table above.
    // Here the box ticked in the editor is enough.
    orv::app::OpenEntryValues order{.UpdateStockChecked = true};
    EXPECT_EQ(Look(SectionCode::kOrder, "202403ZA 2", true, &order).State, (RowImage{RowImageList::kDok2, 3}));
}

TEST_F(ListRowLook, CompaniesByTaxNumberAddressAndBalance)
{
    ASSERT_TRUE(session_.Started());
    auto& adresy = session_.Get().Adresy();
    adresy.WriteString("Nip", "NIP", "123-456-32-18");
    // A tax number without a single digit counts as none. With an address the entry then gets
    // picture 0, while Bare, with neither number nor address, gets 1 like a company with a number.
    adresy.WriteString("Dashes", "NIP", " - - ");
    adresy.WriteString("Dashes", "Adr", "Długa 1"_w);
    adresy.WriteString("Zus", "ZUS", "1");
    adresy.WriteString("Bare", "Tel", "1");
    adresy.WriteString("Owing", "NIP", "1234563218");
    // The amount is stored as text with a decimal comma and has to be read as a debt, which gives
    // state 0.
    adresy.WriteString("Owing", "Dlu", "120,00");
    adresy.WriteString("Owing", "Kateg", "Dłużnik"_w);
    // An entry outside the tree gets no picture, as the second Nip shows, except for the temporary
    // entry. "Moja firma" has its own picture 2, though this case writes no record for it.
    struct Case {
        std::string name;
        bool inTree;
        RowImage image;
        RowImage state;
    } cases[] = {
        {"Nip", true, {RowImageList::kFirma, 1}, {}},
        {"Dashes", true, {RowImageList::kFirma, 0}, {}},
        {"Zus", true, {RowImageList::kFirma, 0}, {}},
        {"Bare", true, {RowImageList::kFirma, 1}, {}},
        {"Moja firma", true, {RowImageList::kFirma, 2}, {}},
        {"Owing", true, {RowImageList::kFirma, 1}, {RowImageList::kDok2, 0}},
        {"Nip", false, {}, {}},
        {orv::app::TemporaryEntryName(), false, {RowImageList::kFirma, 1}, {}},
    };
    for (const Case& c : cases) {
        const orv::app::RowLook look = orv::app::CompanyRowLook(adresy, c.name, c.inTree);
        EXPECT_EQ(look.Image, c.image) << c.name << " in tree " << c.inTree;
        EXPECT_EQ(look.State, c.state) << c.name;
    }
    EXPECT_EQ(orv::app::CompanyRowLook(adresy, "Owing", true).Categories, std::vector<std::string>{"Dłużnik"_w});
}

TEST(ListRowLookGoods, PictureByKindAndStock)
{
    using orv::app::GoodsFacts;
    // The order of the rules shows in the flags: a service stays 2 even with deliveries, and a
    // composite is 0, or 1 when made of services only. Other goods are 4 without deliveries, 5
    // when the deliveries are used up, and in stock 4, or 3 when the deliveries differ.
    struct Case {
        const char* name;
        GoodsFacts facts;
        int index;
    } cases[] = {
        {"no record", {}, -1},
        {"service", {.Exists = true, .Service = true, .HasDeliveries = true}, 2},
        {"composite", {.Exists = true, .Composite = true}, 0},
        {"composite of services", {.Exists = true, .Composite = true, .ServicesOnly = true}, 1},
        {"without deliveries", {.Exists = true}, 4},
        {"deliveries none in stock", {.Exists = true, .HasDeliveries = true}, 5},
        {"in stock", {.Exists = true, .HasDeliveries = true, .InStock = true}, 4},
        {"in stock, deliveries differ",
         {.Exists = true, .HasDeliveries = true, .InStock = true, .DistinctDeliveries = true},
         3},
    };
    for (const Case& c : cases) {
        const orv::app::RowLook look = orv::app::GoodsRowLook("Młotek"_w, c.facts);
        EXPECT_EQ(look.Image.Index, c.index) << c.name;
        // Index -1 must come with the list kNone, so that a row without a picture does not point
        // into the goods pictures.
        EXPECT_EQ(look.Image.List, c.index < 0 ? RowImageList::kNone : RowImageList::kTowar) << c.name;
    }
    // The facts are empty, which gave -1 for "no record" above. The temporary name alone brings
    // picture 4.
    EXPECT_EQ(orv::app::GoodsRowLook(orv::app::TemporaryEntryName(), {}).Image.Index, 4);
}

TEST(ListRowLookReports, LedgersAndReports)
{
    // The tax book and the lump sum ledger share picture 0. Goods are neither a ledger nor a
    // report and get -1.
    const std::pair<SectionCode, int> cases[] = {
        {SectionCode::kTaxBook, 0},          {SectionCode::kLumpSumLedger, 0},
        {SectionCode::kVatSalesRegister, 1}, {SectionCode::kVatPurchaseRegister, 2},
        {SectionCode::kFixedAssets, 3},      {SectionCode::kWaste, 4},
        {SectionCode::kReports, 5},          {SectionCode::kGoods, -1},
    };
    for (const auto& [code, index] : cases)
        EXPECT_EQ(orv::app::ReportRowLook(code).Image.Index, index) << static_cast<int>(code);
}

TEST(MonthSeparator, DrawnOnlyBetweenRowsOfDifferentMonths)
{
    const auto rows = [](std::initializer_list<std::string> texts) {
        orv::util::TStringList list;
        for (const std::string& text : texts)
            list.Add(text);
        return list;
    };
    // Two no-break spaces in Windows-1250 part the date from the name. The last check uses plain
    // spaces, so the months must be told apart by the date alone.
    const std::string gap = "\xA0\xA0";
    EXPECT_TRUE(orv::app::MonthSeparatorRows(rows({"2024-03-01" + gap + "Alfa", "2024-03-30" + gap + "Beta"})).empty());
    EXPECT_TRUE(orv::app::MonthSeparatorRows(rows({"2024-03-01" + gap + "Alfa"})).empty());
    // The result holds the row above each line. Rows 0 and 1 go from February to March, which
    // gives 0. "Nowy" has no date, so no line is drawn on either side of it. Rows 3 and 4 are both
    // April, but of different years, which gives 3.
    EXPECT_EQ(orv::app::MonthSeparatorRows(rows({"2024-02-28" + gap + "Alfa", "2024-03-01" + gap + "Beta", "Nowy",
                                                 "2024-04-01" + gap + "C", "2025-04-02" + gap + "D"})),
              (std::vector<int>{0, 3}));
    // Same month of another year is another month.
    EXPECT_EQ(orv::app::MonthSeparatorRows(rows({"2023-03-01  A", "2024-03-01  B"})), std::vector<int>{0});
}

}  // namespace
