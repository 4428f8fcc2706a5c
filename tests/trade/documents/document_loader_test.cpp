/*
 * Checks what loading a stored document works out beyond its own record: totals of the documents
 * it was made from, locking and captions, business event, due date, price levels, estimate
 * sections and goods data. The tests write records straight into the header and position stores,
 * fill the fakes for derivations, events and receivables, then load and look at the result. The
 * fakes and stores belong to the fixture and the load options only point at them, so a test sets
 * them up before it calls the loader.
 */
#include "trade/documents/document_loader.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

Currency C(std::int64_t raw) { return Currency::FromRaw(raw); }
Currency Units(std::int64_t units) { return Currency::FromUnits(units); }
SectionCode Kind(int code) { return model::SectionCodeFromInt(static_cast<std::uint8_t>(code)); }

// The sources map leads from a made document to the documents it came from. MadeFrom reads it
// forwards and HasDerived searches its lists backwards, so one entry serves both questions and the
// two answers cannot disagree.
class FakeDerived : public DerivedDocuments {
public:
    std::optional<std::vector<DocumentRef>> MadeFrom(SectionCode kind, std::string_view key) const override
    {
        const auto it = sources.find(Key(kind, key));
        // No entry gives nullopt and not an empty list, which keeps a document without known
        // sources apart from one whose list happens to be empty.
        if (it == sources.end())
            return std::nullopt;
        return it->second;
    }
    bool HasDerived(SectionCode kind, std::string_view key) const override
    {
        for (const auto& [document, list] : sources)
            for (const DocumentRef& ref : list)
                if (Key(ref.Kind, ref.Key) == Key(kind, key))
                    return true;
        return false;
    }
    // The kind's number goes in front because the same key text can occur under several kinds; a
    // sales invoice keyed "a" and a bill keyed "a" must not match.
    static std::string Key(SectionCode kind, std::string_view key)
    {
        return std::to_string(model::ToInt(kind)) + ":" + std::string(key);
    }
    std::map<std::string, std::vector<DocumentRef>> sources;
};

class FakeEvents : public BusinessEvents {
public:
    std::vector<BusinessEvent> EventsOfMonth(DateTime) const override { return events; }
    // The fixed id "kopia" marks an event rebuilt from the stored text, so a test can tell it from
    // one found in the month's list.
    std::optional<BusinessEvent> EventFromCopy(std::string_view text) const override
    {
        return BusinessEvent{.Id = "kopia", .Name = std::string(text)};
    }
    std::vector<BusinessEvent> events;
};

class FakeReceivables : public DocumentReceivables {
public:
    // The kind is ignored: receivables are found by document key alone, so a test must not reuse a
    // key for two kinds.
    std::optional<DocumentReceivable> LoadFromDocument(SectionCode, std::string_view key) const override
    {
        const auto it = receivables.find(std::string(key));
        if (it == receivables.end())
            return std::nullopt;
        return it->second;
    }
    std::map<std::string, DocumentReceivable> receivables;
};

class DocumentLoaderTest : public testing::Test {
protected:
    DocumentRecordContext Context(SectionCode kind) const
    {
        DocumentRecordContext c = test::RecordContext(kind, fields_, rates_, 1);
        c.Options.PriceLevels = true;
        return c;
    }
    DocumentLoadOptions Options()
    {
        DocumentLoadOptions o;
        o.Derived = &derived_;
        o.Events = &events_;
        o.Receivables = &receivables_;
        // Each kind gets the same pair of stores, so source documents of different kinds lie side
        // by side and need different keys.
        o.StoresOfKind = [this](SectionCode) { return KindStorePair{&db_.header, &db_.positions}; };
        o.LedgerOn = true;
        o.DefaultPaymentDays = 21;
        return o;
    }
    // The record comes by value, so setting the date and counterparty here leaves the caller's
    // copy alone. The fixed 5 March 2024 is what the due date test counts from.
    void Store(SectionCode kind, const std::string& key, DocumentRecord record)
    {
        record.IssueDate = util::EncodeDate(2024, 3, 5);
        record.Counterparty = "Firma";
        record.Write(Context(kind), db_.header, &db_.positions, key);
    }
    LoadedDocument Load(SectionCode kind, const std::string& key)
    {
        return LoadDocument(Context(kind), db_.header, &db_.positions, key, Options());
    }
    // Kawa: 2 × 100,00 less 5 % at 23 %; Herbata: 20,00 without a rate.
    static DocumentRecord TwoPositions()
    {
        DocumentRecord r;
        r.Positions = {{.Name = "Kawa", .Discount = Units(5), .Price = Units(100), .VatLabel = "23 %"},
                       {.Name = "Herbata", .Price = Units(20)}};
        // The quantities pair with the positions by index and have to change with them: 2 for Kawa
        // and 1 for Herbata.
        r.UsedDeliveries = PackPositionQuantities({Units(2), Units(1)});
        return r;
    }

    test::AllFieldsUsed fields_;
    VatRateList rates_;
    test::CompanyStores db_;
    FakeDerived derived_;
    FakeEvents events_;
    FakeReceivables receivables_;
};

TEST_F(DocumentLoaderTest, CorrectionIsMeasuredAgainstTheDocumentsItWasMadeFrom)
{
    Store(SectionCode::kSalesInvoice, "2024031/2024", TwoPositions());
    // The second source is priced gross: 123,00 gross is 100,00 net.
    DocumentRecord gross = TwoPositions();
    // Gross pricing is part of the stored record, so the loader has to read each source with its
    // own price basis: 123.00 less 5 % is 116.85 gross, and divided by 1.23 gives 95.00 net.
    gross.Pricing.SalePricesNet = false;
    gross.Positions[0].Price = Units(123);
    // Dropping Herbata leaves one position and hence one quantity; the 20.00 at the exempt rate
    // then comes from the first source alone.
    gross.Positions.pop_back();
    gross.UsedDeliveries = PackPositionQuantities({Units(1)});
    Store(SectionCode::kBill, "2024032/2024", gross);
    Store(SectionCode::kCorrection, "202403K/1/2024", {});
    derived_.sources[FakeDerived::Key(SectionCode::kCorrection, "202403K/1/2024")] = {
        {SectionCode::kSalesInvoice, "2024031/2024"}, {SectionCode::kBill, "2024032/2024"}};

    const LoadedDocument loaded = Load(SectionCode::kCorrection, "202403K/1/2024");
    const int rate23 = rates_.IndexOf("23 %");
    const int exempt = rates_.IndexOf("zw.");
    const VatTotals& t = loaded.LinkedTotals;
    // 190,00 + 95,00 net at 23 %; VAT 43,70 + 21,85.
    EXPECT_EQ(t.Net[static_cast<size_t>(rate23)], C(2850000));
    EXPECT_EQ(t.Vat[static_cast<size_t>(rate23)], C(655500));
    EXPECT_EQ(t.Gross[static_cast<size_t>(rate23)], C(3505500));
    EXPECT_EQ(t.Net[static_cast<size_t>(exempt)], Units(20));
    EXPECT_TRUE(t.Used[static_cast<size_t>(exempt)]);
    EXPECT_FALSE(t.Used[static_cast<size_t>(rates_.IndexOf("8 %"))]);
    EXPECT_EQ(loaded.Base.Net, C(3050000));
    EXPECT_EQ(loaded.Base.Vat, C(655500));
    EXPECT_FALSE(loaded.Base.SettlesAdvanceInvoices);
    // The number is the key without its leading six digits: 202403K/1/2024 gives K/1/2024.
    EXPECT_EQ(loaded.CorrectionNumber, "K/1/2024");
}

TEST_F(DocumentLoaderTest, InvoiceMadeFromAnAdvanceInvoiceSettlesItAndKeepsItsCurrency)
{
    Store(SectionCode::kAdvanceInvoice, "2024031/Z/2024", TwoPositions());
    Store(SectionCode::kSalesInvoice, "2024035/2024", TwoPositions());
    derived_.sources[FakeDerived::Key(SectionCode::kSalesInvoice, "2024035/2024")] = {
        {SectionCode::kAdvanceInvoice, "2024031/Z/2024"}};
    const LoadedDocument loaded = Load(SectionCode::kSalesInvoice, "2024035/2024");
    EXPECT_TRUE(loaded.AdvanceInvoiced);
    EXPECT_FALSE(loaded.CurrencyEnabled);
    EXPECT_TRUE(loaded.Base.SettlesAdvanceInvoices);
    // Kawa gives 190.00 and Herbata 20.00 net; only Kawa carries VAT, 23 % of 190.00 being 43.70.
    EXPECT_EQ(loaded.Base.Net, Units(210));
    EXPECT_EQ(loaded.Base.Vat, C(437000));
    // Settled against its advance invoice, the same amounts leave nothing
    // to pay.
    VatTotals same(rates_.Count());
    same.TotalNet = Units(210);
    same.TotalVat = C(437000);
    EXPECT_EQ(AmountToPay(same, SectionCode::kSalesInvoice, loaded.Base), Currency{});
}

TEST_F(DocumentLoaderTest, DerivedDocumentsLockAndCaptionTheAcceptanceButton)
{
    struct Case {
        int kind;
        bool derivedFromIt;  // a document was made from it
        bool ownEntry;       // it was made from another
        bool sourcesListed;
        bool locked;
        bool currencyEnabled;
        const char* caption;
    };
    // Locking and currency are separate outcomes: with a document made from it, kind 3 is locked
    // but keeps its currency field, kind 1 stays open but loses it, kind 13 gets both restrictions
    // and kind 6 neither.
    const Case cases[] = {
        {3, true, false, true, true, true, "Powiązania"},   {3, false, false, true, false, true, "Akceptuj"},
        {12, false, false, false, false, true, ""},         {13, false, false, true, false, true, "Końcowa"},
        {13, true, false, true, true, false, "Powiązania"}, {1, true, false, true, false, false, ""},
        {1, false, true, true, false, true, "Powiązania"},  {6, true, false, true, false, true, ""},
        {4, false, true, true, false, true, "Powiązania"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string key = "20240" + std::to_string(++n) + "/2024";
        SCOPED_TRACE(key);
        derived_.sources.clear();
        if (c.derivedFromIt)
            derived_.sources["1:made"] = {{Kind(c.kind), key}};
        if (c.ownEntry)
            derived_.sources[FakeDerived::Key(Kind(c.kind), key)] = {{SectionCode::kOrder, "z"}};
        Store(Kind(c.kind), key, TwoPositions());
        DocumentLoadOptions options = Options();
        options.ImportSourcesListed = c.sourcesListed;
        const LoadedDocument loaded = LoadDocument(Context(Kind(c.kind)), db_.header, &db_.positions, key, options);
        EXPECT_EQ(loaded.Locked, c.locked);
        EXPECT_EQ(loaded.CurrencyEnabled, c.currencyEnabled);
        // The captions in the table are UTF-8 source text, while the loader answers in
        // Windows-1250, hence the conversion before comparing.
        EXPECT_EQ(loaded.AcceptCaption, platform::Utf8ToWin1250(c.caption));
    }
}

TEST_F(DocumentLoaderTest, BusinessEventIsTheStoredOneOrItsCopyOrTheMonthsWasteEvent)
{
    events_.events = {{.Id = "1", .Name = "Sprzedaż towarów"_w}, {.Id = "2", .Name = "Wywóz ODPADÓW"_w}};
    DocumentRecord record = TwoPositions();
    record.BusinessEvent = "1";
    Store(SectionCode::kSalesInvoice, "a", record);
    // Event 9 is not in the month's list, so for "b" the loader falls back on the text stored
    // under ZdarzK.
    record.BusinessEvent = "9";
    Store(SectionCode::kSalesInvoice, "b", record);
    db_.header.WriteString("b", "ZdarzK", "stare zdarzenie");
    Store(SectionCode::kWaste, "c", {});

    EXPECT_EQ(Load(SectionCode::kSalesInvoice, "a").Event, events_.events[0]);
    EXPECT_EQ(Load(SectionCode::kSalesInvoice, "b").Event, (BusinessEvent{.Id = "kopia", .Name = "stare zdarzenie"}));
    // The waste record names no event and still gets one: the second of the list, whose name holds
    // ODPADÓW.
    EXPECT_EQ(Load(SectionCode::kWaste, "c").Event, events_.events[1]);
    // A kind without events, and any kind while no ledger is on.
    Store(SectionCode::kDeliveryNote, "d", record);
    EXPECT_FALSE(Load(SectionCode::kDeliveryNote, "d").Event);
    DocumentLoadOptions off = Options();
    off.LedgerOn = false;
    EXPECT_FALSE(LoadDocument(Context(SectionCode::kSalesInvoice), db_.header, &db_.positions, "a", off).Event);
}

TEST_F(DocumentLoaderTest, DueDateAndCurrencyComeFromTheReceivable)
{
    Store(SectionCode::kSalesInvoice, "a", TwoPositions());
    Store(SectionCode::kSalesInvoice, "b", TwoPositions());
    receivables_.receivables["a"] = {.Amount = Units(100),
                                     .CurrencyCode = "EUR",
                                     .DueDate = util::EncodeDate(2024, 4, 1)};
    // This receivable has neither due date nor currency: the due date becomes 5 March plus 21
    // days, 26 March, and the currency code stays empty.
    receivables_.receivables["b"] = {.Amount = Units(100)};
    const LoadedDocument a = Load(SectionCode::kSalesInvoice, "a");
    EXPECT_EQ(a.DueDate, util::EncodeDate(2024, 4, 1));
    EXPECT_EQ(a.CurrencyCode, "EUR");
    ASSERT_TRUE(a.Receivable);
    EXPECT_EQ(a.Receivable->Amount, Units(100));
    // Without a due date of its own, the issue date plus "termin" days.
    const LoadedDocument b = Load(SectionCode::kSalesInvoice, "b");
    EXPECT_EQ(b.DueDate, util::EncodeDate(2024, 3, 26));
    EXPECT_EQ(b.CurrencyCode, "");
    // Without the due-date field there is none.
    fields_.unused = HeaderField::kDueDate;
    // The receivable of "a" still holds 1 April; marking the field unused must hide it regardless.
    EXPECT_FALSE(Load(SectionCode::kSalesInvoice, "a").DueDate);
}

TEST_F(DocumentLoaderTest, PriceLevelsAndCostEstimateSectionsOfTheRecordOrTheOptions)
{
    struct Case {
        const char* stored;
        bool own;
        const char* inForce;
    };
    // Some literals are split after \x95 because a hex escape takes each hex digit that follows,
    // and "De" of "Detal" would be read into it. "Hurt" begins with no hex digit and needs no
    // split.
    for (const Case c : {Case{"10\x95Hurt", true, "10\x95Hurt"},
                         Case{"5\x95"
                              "Detal",
                              false,
                              "5\x95"
                              "Detal"},
                         Case{"", false,
                              "5\x95"
                              "Detal"}}) {
        SCOPED_TRACE(c.stored);
        DocumentRecord record = TwoPositions();
        record.PriceLevels = c.stored;
        Store(SectionCode::kSalesInvoice, "p", record);
        DocumentLoadOptions options = Options();
        options.OptionPriceLevels = "5\x95"
                                    "Detal";
        const LoadedDocument loaded =
            LoadDocument(Context(SectionCode::kSalesInvoice), db_.header, &db_.positions, "p", options);
        // Levels equal to those of the options do not count as the document's own, even though the
        // record stores them.
        EXPECT_EQ(loaded.OwnPriceLevels, c.own);
        EXPECT_EQ(loaded.PriceLevels, c.inForce);
    }

    DocumentRecord estimate;
    estimate.CostEstimate.Sections = "sekcje kosztorysu";
    estimate.CostEstimate.Selected = 2;
    Store(SectionCode::kCostEstimate, "k", estimate);
    // This estimate is written by hand with a counterparty and no sections, so the loader takes
    // the sections of the options and selects number 0.
    db_.header.WriteString("bez", "Odbior", "Firma");
    DocumentLoadOptions options = Options();
    options.CurrentSections = "sekcje z ustawień"_w;
    const LoadedDocument stored =
        LoadDocument(Context(SectionCode::kCostEstimate), db_.header, &db_.positions, "k", options);
    EXPECT_EQ(stored.CostEstimateSections, "sekcje kosztorysu");
    EXPECT_EQ(stored.SelectedSection, 2);
    const LoadedDocument without =
        LoadDocument(Context(SectionCode::kCostEstimate), db_.header, &db_.positions, "bez", options);
    EXPECT_EQ(without.CostEstimateSections, "sekcje z ustawień"_w);
    EXPECT_EQ(without.SelectedSection, 0);
}

TEST_F(DocumentLoaderTest, PositionsTakeTheirUnitsAndCodesFromTheirGoodsRecords)
{
    store::TTextIniFile goods("");
    // The goods store is keyed by goods name, with one section for each; only Kawa has one, which
    // leaves Herbata for the case without a record.
    goods.WriteString("Kawa", "jm", "kg");
    goods.WriteString("Kawa", "sww", "10.83.11-");
    goods.WriteString("Kawa", "vat", "8 %");
    Store(SectionCode::kSalesInvoice, "2024031/3/2024", TwoPositions());
    DocumentLoadOptions options = Options();
    options.Goods = &goods;
    const LoadedDocument loaded =
        LoadDocument(Context(SectionCode::kSalesInvoice), db_.header, &db_.positions, "2024031/3/2024", options);
    ASSERT_EQ(loaded.Record.Positions.size(), 2u);
    const DocumentPosition& kawa = loaded.Record.Positions[0];
    EXPECT_EQ(kawa.GoodsUnit, "kg");
    EXPECT_EQ(kawa.GoodsPkwiu, "10.83.11-");
    // The document's 23 % differs from the goods' 8 %.
    EXPECT_FALSE(kawa.RateFollowsGoods);
    // Without a goods record: empty texts.
    EXPECT_EQ(loaded.Record.Positions[1].GoodsUnit, "");
    EXPECT_EQ(loaded.Record.Positions[1].GoodsPkwiu, "");
    // With no goods record there is no rate to differ from, so the position counts as following.
    EXPECT_TRUE(loaded.Record.Positions[1].RateFollowsGoods);
}

}  // namespace
}  // namespace orv::trade
