/*
 * Checks that saving a document works as one transaction: the record and its positions, the last
 * used values, the counterparty's defaults, stock moves and side values go in together or not at
 * all. The tests build a record, pass it through the save, and read the stores back directly or by
 * way of the loader. Recorders for events, prompts, stock and titles note what the save tells the
 * outside. Failures planted in a subscriber, a store and the stock write-back must leave a dump of
 * the stores the same as before.
 */
#include "trade/documents/document_loader.h"
#include "trade/documents/document_saver.h"
#include "trade/documents/header_fields.h"
#include "trade/documents/last_used_values.h"
#include "trade/documents/stock_deliveries.h"
#include "trade/stock/used_deliveries.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Raw ten-thousandths, also for percentages: C(50000) is a 5 % discount and C(65000) the refund
// rate read back as 6.5.
Currency C(std::int64_t raw) { return Currency::FromRaw(raw); }

class DocumentSaverTest : public testing::Test {
protected:
    void SetUp() override { events_.Subscribe(listener_); }

    DocumentRecordContext Context(SectionCode kind) const { return test::RecordContext(kind, fields_, rates_, 3); }
    // All members point into one company database, which is what lets a single transaction cover
    // header, positions, settings and companies; a test may replace one store before saving.
    DocumentStores Stores()
    {
        return {.Database = &db_.Database(),
                .Header = &db_.header,
                .Positions = &db_.positions,
                .Settings = &db_.settings,
                .Companies = &db_.companies};
    }
    DocumentSaveServices Services()
    {
        return {.Events = &events_, .Prompts = &prompts_, .FindDuplicateNumber = duplicates_};
    }
    static DocumentRecord Sample(std::string counterparty = "Firma")
    {
        DocumentRecord r;
        r.PlaceOfIssue = "Kraków"_w;
        r.IssueDate = util::EncodeDate(2024, 3, 5);
        r.InvoiceDate = r.IssueDate;
        r.PaymentMethod = "przelewem";
        r.TimeFrom = util::EncodeTime(8, 30, 0, 0);
        r.Driver = "Jan";
        r.Remarks = "Uwaga";
        r.Remarks2 = "druga";
        r.Issuer = "Anna";
        r.Title = "Wydanie";
        r.InvoiceNeeded = 2;
        r.Counterparty = std::move(counterparty);
        r.BuyerAddress = "ul. Długa 1"_w;
        r.ReceiverAddress = r.BuyerAddress;
        r.Positions = {{.Name = "Kawa", .Discount = C(50000), .Price = C(100000), .VatLabel = "23 %"},
                       {.Name = "Herbata", .Discount = C(100000), .Price = C(20000), .VatLabel = "23 %"},
                       {.Name = "Cukier", .Discount = C(50000), .Price = C(30000), .VatLabel = "23 %"}};
        // An arbitrary text is enough: with no stock side in Services(), the used deliveries are
        // stored as given and must come back the same.
        r.UsedDeliveries = "uz";
        return r;
    }
    // An empty oldKey means the document was not stored before, one equal to key means saving in
    // place, and a different one means renumbering. The number is "1/2024" whatever the key, which
    // the duplicate number test relies on.
    DocumentSaveResult Save(const DocumentRecord& record, SectionCode kind, std::string key, std::string oldKey = "",
                            DocumentEditorValues editor = {})
    {
        DocumentSaveRequest request{.Context = Context(kind),
                                    .Key = std::move(key),
                                    .OldKey = std::move(oldKey),
                                    .Number = "1/2024",
                                    .Editor = editor};
        return SaveDocument(Stores(), Services(), request, record);
    }

    test::AllFieldsUsed fields_;
    VatRateList rates_;
    test::CompanyStores db_;
    DocumentEvents events_;
    test::RecordingListener listener_;
    test::RecordingPrompts prompts_;
    DuplicateNumberFinder duplicates_;
};

TEST_F(DocumentSaverTest, SavedDocumentLoadsBackForEveryKind)
{
    for (int code : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        SCOPED_TRACE(code);
        DocumentRecord record = Sample("Firma " + std::to_string(code));
        // A transfer keeps its data in the Transfer part, so it gets values of its own here and
        // the comparison below ends after that part.
        if (kind == SectionCode::kTransfer) {
            record.Transfer.TransferKind = 1;
            record.Transfer.Title = "VAT-7";
            record.Transfer.Period = util::EncodeDate(2024, 2, 1);
        }
        // The kinds share one pair of stores, so the code goes into the key; kind 10 is stored as
        // 20240310/2024.
        const std::string key = "202403" + std::to_string(code) + "/2024";
        ASSERT_TRUE(Save(record, kind, key).Saved);

        const LoadedDocument loaded = LoadDocument(Context(kind), db_.header, &db_.positions, key, {});
        const DocumentRecord& r = loaded.Record;
        EXPECT_EQ(r.Counterparty, record.Counterparty);
        EXPECT_FALSE(loaded.IsNew);
        if (kind == SectionCode::kTransfer) {
            EXPECT_EQ(r.Transfer, record.Transfer);
            continue;
        }
        EXPECT_EQ(r.IssueDate, record.IssueDate);
        EXPECT_EQ(r.PlaceOfIssue, record.PlaceOfIssue);
        EXPECT_EQ(r.Remarks2, record.Remarks2);
        EXPECT_EQ(r.Title, record.Title);
        if (HasPositionColumns(kind)) {
            EXPECT_EQ(r.Positions, record.Positions);
            EXPECT_EQ(r.UsedDeliveries, "uz");
        }
    }
}

TEST_F(DocumentSaverTest, LastUsedValuesAndCounterpartyDefaultsByteForByte)
{
    // The usual term of 14 days is set first because the counterparty's own term is stored only
    // when it differs: 21 is kept, and 14 later removes the key.
    db_.settings.WriteInteger("inne", "termin", 14);
    const DocumentRecord record = Sample();
    // The 0.75 in the due date adds a time of day, 18:00; the term must still come out as 21 whole
    // days from 5 March to 26 March.
    DocumentEditorValues editor{.IsNew = true,
                                .CurrentBoxVisible = true,
                                .DueDate = util::EncodeDate(2024, 3, 26) + 0.75,  // 21 days
                                .Currency = "EUR",
                                .TimeText = "08:30 - 16:00"};
    ASSERT_TRUE(Save(record, SectionCode::kDeliveryNote, "2024031/2024", "", editor).Saved);

    auto last = [&](const std::string& key) { return db_.settings.ReadString("ostatnie", key, "<none>"); };
    EXPECT_EQ(last("Tytuł"_w), "Wydanie");
    EXPECT_EQ(last("PotrzFakt"), "2");
    EXPECT_EQ(last("Bieżący3"_w), "0");
    EXPECT_EQ(last("MiejsceWystawienia"), "Kraków"_w);
    EXPECT_EQ(last("SposobZaplaty"), "przelewem");
    EXPECT_EQ(last("Uwagi3"), "Uwaga");
    EXPECT_EQ(last("Uwagi3_2"), "druga");
    EXPECT_EQ(last("Kierowca"), "Jan");
    EXPECT_EQ(last("Godzina"), "(> ");  // 08:30:00
    EXPECT_EQ(last("Waluta3"), "EUR");
    // The issuer is remembered in the section "Moja firma" of the companies store, not under the
    // last used settings.
    EXPECT_EQ(db_.companies.ReadString("Moja firma", "Odeb", ""), "Anna");

    auto company = [&](const std::string& key) { return db_.companies.ReadString("Firma", key, "<none>"); };
    EXPECT_EQ(company("SpZap"), "przelewem");
    EXPECT_EQ(company("Kier"), "Jan");
    EXPECT_EQ(company("TZapl"), "21");
    EXPECT_EQ(company("PotFa"), "2");
    EXPECT_EQ(company("Godz"), "08:30 - 16:00");
    EXPECT_EQ(company("Walu"), "EUR");
    EXPECT_EQ(company("Rab"), "5");  // 5 % twice against 10 % once

    // Read back as the next document takes them; the home currency and
    // the usual payment term leave no key.
    const LastUsedValues values = ReadLastUsedValues(db_.settings, SectionCode::kDeliveryNote);
    EXPECT_EQ(values.Title, "Wydanie");
    EXPECT_EQ(values.Time, util::EncodeTime(8, 30, 0, 0));
    // An empty currency and a due date 14 days after issue are both the defaults, so the second
    // save has to delete the three keys the first one wrote instead of storing new values.
    editor.Currency.clear();
    editor.DueDate = record.IssueDate + 14;
    ASSERT_TRUE(Save(record, SectionCode::kDeliveryNote, "2024031/2024", "2024031/2024", editor).Saved);
    EXPECT_EQ(last("Waluta3"), "<none>");
    EXPECT_EQ(company("TZapl"), "<none>");
    EXPECT_EQ(company("Walu"), "<none>");
    // PaymentDays comes out as 14 although the company has no TZapl key any more: the default
    // passed in fills the gap.
    const CounterpartyDefaults defaults =
        ReadCounterpartyDefaults(db_.companies, "Firma", SectionCode::kDeliveryNote, DefaultPaymentDays(db_.settings));
    EXPECT_EQ(defaults.PaymentDays, 14);
    EXPECT_EQ(defaults.Discount, Currency::FromDouble(5));
    EXPECT_EQ(defaults.TimeText, "08:30 - 16:00");
}

// An empty name must not open a section in the companies store; the one section left is where the
// issuer is kept.
TEST_F(DocumentSaverTest, NoCounterpartyChangesNoCompanyRecord)
{
    ASSERT_TRUE(Save(Sample(""), SectionCode::kSalesInvoice, "2024031/2024").Saved);
    util::TStringList sections;
    db_.companies.ReadSections(sections);
    ASSERT_EQ(sections.Count(), 1);
    EXPECT_EQ(sections[0], "Moja firma");
}

TEST_F(DocumentSaverTest, FailingSaveLeavesTheStoresAsTheyWere)
{
    ASSERT_TRUE(Save(Sample("Stara"), SectionCode::kSalesInvoice, "2024031/2024").Saved);
    ASSERT_TRUE(Save(Sample("Inna"), SectionCode::kSalesInvoice, "2024032/2024").Saved);
    // The dump is taken after both saves and before the failure is armed, so the later comparison
    // shows what the failing save alone left behind.
    const auto before = db_.Dump();

    // A subscriber fails after the record, the moves and the defaults were
    // written: renumbered over another document, a new counterparty.
    listener_.failSaved = true;
    // The change touches several things at once: a renumbering onto the key of another document,
    // one position fewer and a counterparty the stores do not know. Each leaves writes behind that
    // the rollback has to take back.
    DocumentRecord changed = Sample("Nowa");
    changed.Positions.pop_back();
    const DocumentSaveResult result = Save(changed, SectionCode::kSalesInvoice, "2024032/2024", "2024031/2024");
    EXPECT_FALSE(result.Saved);
    // A failed save reports the key the document still has, the old one, and not the key that was
    // asked for.
    EXPECT_EQ(result.Key, "2024031/2024");
    EXPECT_EQ(db_.Dump(), before);
    EXPECT_TRUE(db_.header.SectionExists("2024031/2024"));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_NE(prompts_.shown[0].Text.find("Nie udało się zapisać"_w), std::string::npos);
    EXPECT_NE(prompts_.shown[0].Text.find("subscriber failed"), std::string::npos);
}

// A header store that fails on one key, as a full disk would.
class FailingStore : public store::TSqliteBiggerIniFile {
public:
    using TSqliteBiggerIniFile::TSqliteBiggerIniFile;
    // Other keys are passed on to the real store, so by the time "Uwagi" throws, part of the
    // record may already be written; that is the state the rollback has to undo.
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override
    {
        if (key == "Uwagi")
            throw orv::Error("disk I/O error");
        TSqliteBiggerIniFile::WriteString(section, key, value);
    }
};

TEST_F(DocumentSaverTest, StoreFailingMidWayLeavesTheStoresAsTheyWere)
{
    ASSERT_TRUE(Save(Sample(), SectionCode::kSalesInvoice, "2024031/2024").Saved);
    const auto before = db_.Dump();
    // The failing store opens the same database and table as the regular header store, so its
    // writes fall under the same transaction.
    FailingStore failing(db_.Database(), "faktury");
    DocumentStores stores = Stores();
    stores.Header = &failing;
    DocumentRecord changed = Sample();
    changed.PlaceOfIssue = "Gdańsk"_w;
    DocumentSaveRequest request{.Context = Context(SectionCode::kSalesInvoice),
                                .Key = "2024037/2024",
                                .OldKey = "2024031/2024"};
    EXPECT_FALSE(SaveDocument(stores, Services(), request, changed).Saved);
    EXPECT_EQ(db_.Dump(), before);
    // Reading through the failing store works as before, as only writing "Uwagi" throws; the
    // record stands under its old key and nothing under the new one.
    EXPECT_TRUE(failing.SectionExists("2024031/2024"));
    EXPECT_FALSE(failing.SectionExists("2024037/2024"));
    EXPECT_EQ(prompts_.shown.size(), 1u);
    EXPECT_TRUE(listener_.saved.size() == 1u);  // only the first save
}

TEST_F(DocumentSaverTest, RenumberingMovesTheRecordAndUndoesWhatItReplaces)
{
    ASSERT_TRUE(Save(Sample("A"), SectionCode::kSalesInvoice, "2024031/2024").Saved);
    ASSERT_TRUE(Save(Sample("B"), SectionCode::kSalesInvoice, "2024032/2024").Saved);
    // The record of key 1 carries a key the record does not own: it moves.
    db_.header.WriteString("2024031/2024", "Kateg", "pilne");

    const DocumentSaveResult result = Save(Sample("C"), SectionCode::kSalesInvoice, "2024032/2024", "2024031/2024");
    ASSERT_TRUE(result.Saved);
    EXPECT_TRUE(result.Overwritten);
    // The deleted event carries B, so it is sent while the replaced record can still be read. The
    // saved event names the new key, the old key and A, the counterparty from before this save.
    EXPECT_EQ(listener_.deleted, (std::vector<std::string>{"2024032/2024|B"}));
    EXPECT_EQ(listener_.saved.back(), "2024032/2024<2024031/2024|A");
    // Renumbering must leave nothing under the old key in either store, or the document would
    // exist twice.
    EXPECT_FALSE(db_.header.SectionExists("2024031/2024"));
    EXPECT_FALSE(db_.positions.SectionExists("2024031/2024"));
    EXPECT_EQ(db_.header.ReadString("2024032/2024", "Kateg", ""), "pilne");
    EXPECT_EQ(db_.header.ReadString("2024032/2024", "Odbior", ""), "C");
}

TEST_F(DocumentSaverTest, SameNumberUnderAnotherKeyIsUndoneBeforeItIsErased)
{
    ASSERT_TRUE(Save(Sample("Stary"), SectionCode::kSalesInvoice, "2024021/2024").Saved);
    // The finder answers with the key of the document that holds the number, or an empty text for
    // none. It matches the "1/2024" that Save passes with each call.
    duplicates_ = [](SectionCode, std::string_view number, DateTime, std::string_view) {
        return number == "1/2024" ? std::string("2024021/2024") : std::string();
    };
    const DocumentSaveResult result = Save(Sample("Nowy"), SectionCode::kSalesInvoice, "2024031/2024");
    ASSERT_TRUE(result.Saved);
    EXPECT_EQ(listener_.deleted, (std::vector<std::string>{"2024021/2024|Stary"}));
    EXPECT_FALSE(db_.header.SectionExists("2024021/2024"));
    EXPECT_FALSE(db_.positions.SectionExists("2024021/2024"));

    // Saved again under its own key, nothing is searched or erased.
    listener_.deleted.clear();
    // The finder would still give back 2024021/2024 here; with equal old and new keys that must
    // have no effect.
    ASSERT_TRUE(Save(Sample("Nowy"), SectionCode::kSalesInvoice, "2024031/2024", "2024031/2024").Saved);
    EXPECT_TRUE(listener_.deleted.empty());
}

TEST_F(DocumentSaverTest, LoadingANewDocumentTakesTheLastUsedChoices)
{
    // The options switch on two choices that the stored sample has off, so the stored and the new
    // document must come out differently.
    DocumentLoadOptions options;
    options.LastUsed.KeepGeneralPrices = true;
    options.LastUsed.PrintReceiver = true;
    // A stored one keeps its own.
    ASSERT_TRUE(Save(Sample(), SectionCode::kSalesInvoice, "2024031/2024").Saved);
    LoadedDocument stored =
        LoadDocument(Context(SectionCode::kSalesInvoice), db_.header, &db_.positions, "2024031/2024", options);
    EXPECT_FALSE(stored.IsNew);
    EXPECT_FALSE(stored.Record.Pricing.KeepGeneralPrices);
    EXPECT_FALSE(stored.Record.PrintReceiver);

    // Nothing is stored under this key, and that alone makes the document new and lets the last
    // used choices in.
    LoadedDocument fresh =
        LoadDocument(Context(SectionCode::kSalesInvoice), db_.header, &db_.positions, "2024032/2024", options);
    EXPECT_TRUE(fresh.IsNew);
    EXPECT_TRUE(fresh.Record.Pricing.KeepGeneralPrices);
    EXPECT_TRUE(fresh.Record.PrintReceiver);
}

TEST_F(DocumentSaverTest, LoadingShowsWhatTheRecordImplies)
{
    // An order that updated stock before its invoice shows "n/d".
    db_.header.WriteString("o", "Odbior", "X");
    db_.header.WriteBool("o", "BezFaktAktu", true);
    // The text "n/d" needs both the option and the record's BezFaktAktu; the second load keeps the
    // record and turns off only the option, and the number goes empty.
    DocumentLoadOptions options{.OrderStockAfterInvoice = true};
    LoadedDocument order = LoadDocument(Context(SectionCode::kOrder), db_.header, &db_.positions, "o", options);
    EXPECT_TRUE(order.UpdateStockChecked);
    EXPECT_EQ(order.InvoiceNumberShown, "n/d");
    options.OrderStockAfterInvoice = false;
    order = LoadDocument(Context(SectionCode::kOrder), db_.header, &db_.positions, "o", options);
    EXPECT_EQ(order.InvoiceNumberShown, "");

    // A correction keeps its number text; an ordinary transfer shows the
    // period a month before today (the last day of a shorter month).
    EXPECT_EQ(LoadDocument(Context(SectionCode::kCorrection), db_.header, &db_.positions, "202403K/1/2024", {})
                  .CorrectionNumber,
              "K/1/2024");
    db_.header.WriteString("t", "Odbior", "ZUS");
    // One month back from 31 March would be 31 February, so the day is cut to the last one of that
    // month, the 29th in 2024.
    const LoadedDocument transfer = LoadDocument(Context(SectionCode::kTransfer), db_.header, nullptr, "t",
                                                 {.Today = util::EncodeDate(2024, 3, 31)});
    EXPECT_EQ(transfer.Record.Transfer.Period, util::EncodeDate(2024, 2, 29));
}

// Records what the save hands the stock side; fails when told to.
class RecordingStock : public StockDeliveries {
public:
    std::vector<PositionStockState> GiveBackAtLoad(SectionCode, const std::string&, const LoadedPrices&) override
    {
        return {};
    }
    // The prefix makes the result differ from the request, so a test can see that the returned
    // text, not the record's own, ends up in the positions store.
    std::string ApplyDocumentStock(const DocumentStockRequest& request) override
    {
        requests.push_back(request);
        return "tied:" + request.UsedDeliveries;
    }
    // The call is noted before the failure is thrown, so a failing write-back still counts as
    // made.
    void WriteBack(bool keepGeneralPrices) override
    {
        writeBacks.push_back(keepGeneralPrices);
        if (failWriteBack)
            throw orv::Error("goods store locked");
    }
    std::vector<DocumentStockRequest> requests;
    std::vector<bool> writeBacks;
    bool failWriteBack = false;
};

class RecordingTitles : public TransferTitleMemory {
public:
    void RememberTitle(int transferKind, const std::string& title) override
    {
        remembered.push_back(std::to_string(transferKind) + ":" + title);
    }
    std::vector<std::string> remembered;
};

class DocumentSaverSideValuesTest : public DocumentSaverTest {
protected:
    DocumentSaveResult SaveWith(const DocumentRecord& record, SectionCode kind, const std::string& key,
                                DocumentEditorValues editor, bool rr = false)
    {
        DocumentSaveRequest request{.Context = Context(kind), .Key = key, .Number = "1/2024", .Editor = editor};
        request.Context.Options.RrInvoices = rr;
        DocumentSaveServices services = Services();
        services.Stock = &stock_;
        services.TransferTitles = &titles_;
        // The clock is fixed at noon of 5 March 2024, so the delivery time an order gets can be
        // compared exactly.
        services.Now = [] { return util::EncodeDate(2024, 3, 5) + 0.5; };
        return SaveDocument(Stores(), services, request, record);
    }
    RecordingStock stock_;
    RecordingTitles titles_;
};

TEST_F(DocumentSaverSideValuesTest, RrInvoiceKeepsTheFarmersDocumentInAnExistingCompanyRecord)
{
    const FarmerIdentity farmer{.Series = "ABC",
                                .Number = "123456",
                                .Date = util::EncodeDate(2020, 5, 4),
                                .IssuedBy = "Prezydent Łodzi"_w};
    // Without this company record the identity document would not be stored, as the Kowalski row
    // below shows.
    db_.companies.WriteString("Rolnik", "Nazwa", "Jan Rolnik");
    DocumentRecord record = Sample("Rolnik");
    record.RrInvoice = true;
    ASSERT_TRUE(SaveWith(record, SectionCode::kOrder, "2024031/2024", {.Farmer = farmer}, true).Saved);
    auto rolnik = [&](const char* key) { return db_.companies.ReadString("Rolnik", key, "<none>"); };
    EXPECT_EQ(rolnik("rr-seria"), "ABC");
    EXPECT_EQ(rolnik("rr-nr"), "123456");
    EXPECT_EQ(rolnik("rr-data"), "44%$");  // 20 20 05 04 as packed digit pairs
    EXPECT_EQ(rolnik("rr-przez"), "Prezydent Łodzi"_w);
    EXPECT_EQ(db_.header.ReadString("2024031/2024", "RR", ""), "1");

    // Not an RR invoice, the option off, or no company record: nothing.
    struct Case {
        std::string counterparty;
        bool rrInvoice;
        bool option;
    };
    // One condition is broken in each row: Kowalski has no company record, Nowak's document is no
    // RR invoice, and for Wiśniewski the option is off.
    for (const Case& c :
         {Case{"Kowalski", true, true}, Case{"Nowak", false, true}, Case{"Wiśniewski"_w, true, false}}) {
        SCOPED_TRACE(c.counterparty);
        if (c.counterparty != "Kowalski")
            db_.companies.WriteString(c.counterparty, "Nazwa", c.counterparty);
        record = Sample(c.counterparty);
        record.RrInvoice = c.rrInvoice;
        ASSERT_TRUE(SaveWith(record, SectionCode::kOrder, "2024032/2024", {.Farmer = farmer}, c.option).Saved);
        EXPECT_FALSE(db_.companies.ValueExists(c.counterparty, "rr-seria"));
        EXPECT_FALSE(db_.companies.ValueExists(c.counterparty, "rr-data"));
    }
}

// The RR number is taken by the save that makes the document an RR invoice,
// inside its transaction; saving it again takes nothing more.  The refund
// rate goes with the document and leaves it when it stops being one.
TEST_F(DocumentSaverTest, RrInvoiceTakesItsNumberOnceAndKeepsItsRefundRate)
{
    // The stores are a parameter so that the same request can run against the broken header store
    // and then against the good one. The key is the same in each call; oldKey says whether the
    // document was stored before.
    auto save = [&](const DocumentRecord& record, const std::string& oldKey, std::optional<Currency> rate,
                    DocumentStores stores) {
        DocumentSaveRequest request{.Context = Context(SectionCode::kOrder),
                                    .Key = "2024031/2024",
                                    .OldKey = oldKey,
                                    .Number = "1/2024",
                                    .Editor = {.RrRefundRate = rate}};
        request.Context.Options.RrInvoices = true;
        return SaveDocument(stores, Services(), request, record);
    };
    DocumentRecord record = Sample("Rolnik");
    record.RrInvoice = true;
    record.InvoiceNumber = "8/2026";
    // The last number taken is 7/2026 and the invoice carries 8/2026, so this setting tells by
    // itself whether the number was taken.
    db_.settings.WriteString("ostatnie", "numer-rr", "7/2026");

    // A failing save takes no number.
    FailingStore failing(db_.Database(), "faktury");
    DocumentStores broken = Stores();
    broken.Header = &failing;
    EXPECT_FALSE(save(record, "", C(65000), broken).RrNumberTaken);
    EXPECT_EQ(db_.settings.ReadString("ostatnie", "numer-rr", ""), "7/2026");

    const DocumentSaveResult first = save(record, "", C(65000), Stores());
    ASSERT_TRUE(first.Saved);
    EXPECT_TRUE(first.RrNumberTaken);
    EXPECT_EQ(db_.settings.ReadString("ostatnie", "numer-rr", ""), "8/2026");
    EXPECT_DOUBLE_EQ(db_.header.ReadFloat("2024031/2024", "StawkaRR", 0), 6.5);

    // Saved again (the number moved on meanwhile by another RR invoice).
    db_.settings.WriteString("ostatnie", "numer-rr", "9/2026");
    // The record still says 8/2026; taking it again would set the counter back from 9/2026. No
    // rate is passed, which keeps the stored 6.5 rather than clearing it.
    const DocumentSaveResult second = save(record, "2024031/2024", std::nullopt, Stores());
    ASSERT_TRUE(second.Saved);
    EXPECT_FALSE(second.RrNumberTaken);
    EXPECT_EQ(db_.settings.ReadString("ostatnie", "numer-rr", ""), "9/2026");
    EXPECT_DOUBLE_EQ(db_.header.ReadFloat("2024031/2024", "StawkaRR", 0), 6.5);

    record.RrInvoice = false;
    // A rate of 5 is passed along here: once the document is no RR invoice, the rate is removed
    // and not updated, and the counter is not turned back.
    ASSERT_TRUE(save(record, "2024031/2024", C(50000), Stores()).Saved);
    EXPECT_FALSE(db_.header.ValueExists("2024031/2024", "StawkaRR"));
    EXPECT_FALSE(db_.header.ValueExists("2024031/2024", "RR"));
    EXPECT_EQ(db_.settings.ReadString("ostatnie", "numer-rr", ""), "9/2026");
}

// A farmer typed into the RR invoice gets his record from the company
// block in the same save; his identity document goes into it.
TEST_F(DocumentSaverSideValuesTest, RrInvoiceKeepsTheFarmersDocumentOfACompanyMadeByTheSave)
{
    DocumentRecord record = Sample("Nowy Rolnik");
    record.RrInvoice = true;
    DocumentEditorValues editor{.Farmer = FarmerIdentity{.Series = "XYZ", .Number = "42"}};
    // The save has to run this callback before it looks for the farmer's company, since the
    // identity document goes only into an existing record.
    editor.SaveCompany = [this] { db_.companies.WriteString("Nowy Rolnik", "Nazwa", "Nowy Rolnik"); };
    ASSERT_TRUE(SaveWith(record, SectionCode::kOrder, "2024031/2024", editor, true).Saved);
    EXPECT_EQ(db_.companies.ReadString("Nowy Rolnik", "rr-seria", ""), "XYZ");
    EXPECT_EQ(db_.companies.ReadString("Nowy Rolnik", "rr-nr", ""), "42");
}

TEST_F(DocumentSaverSideValuesTest, CompanyFolderIsRememberedPerKind)
{
    for (int code : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        SCOPED_TRACE(code);
        const std::string key = "202403" + std::to_string(code) + "/2024";
        // A different folder for each code would show a key mixed up between kinds. The second
        // save passes no folder, which means no change and not clearing.
        const std::string folder = "Hurtownie " + std::to_string(code);
        ASSERT_TRUE(SaveWith(Sample(), kind, key, {.CompanyFolder = folder}).Saved);
        EXPECT_EQ(db_.settings.ReadString("ostatnie", "firfold" + std::to_string(code), ""), folder);
        // Folders off or the company frame disabled: the key stays.
        ASSERT_TRUE(SaveWith(Sample(), kind, key, {}).Saved);
        EXPECT_EQ(db_.settings.ReadString("ostatnie", "firfold" + std::to_string(code), ""), folder);
    }
}

TEST_F(DocumentSaverSideValuesTest, TransferTitleIsRememberedWithItsKind)
{
    DocumentRecord record = Sample("Urząd Skarbowy"_w);
    record.Transfer.TransferKind = 1;
    record.Transfer.Title = "VAT-7 03/2024";
    ASSERT_TRUE(SaveWith(record, SectionCode::kTransfer, "t1", {}).Saved);
    // Kind 0 is remembered like kind 1, so zero is a valid transfer kind and not a sign of no
    // title.
    record.Transfer.TransferKind = 0;
    record.Transfer.Title = "Faktura 1/2024";
    ASSERT_TRUE(SaveWith(record, SectionCode::kTransfer, "t2", {}).Saved);
    EXPECT_EQ(titles_.remembered, (std::vector<std::string>{"1:VAT-7 03/2024", "0:Faktura 1/2024"}));
    // Other kinds remember no title.
    ASSERT_TRUE(SaveWith(Sample(), SectionCode::kSalesInvoice, "2024031/2024", {}).Saved);
    EXPECT_EQ(titles_.remembered.size(), 2u);
}

TEST_F(DocumentSaverSideValuesTest, StockSideGetsThePositionsAndItsUsedDeliveriesAreStored)
{
    DocumentRecord record = Sample();
    // Raw 20000, 15000 and 10000 are quantities of 2, 1.5 and 1; the stock request has to unpack
    // them and give each to the position of the same index.
    record.UsedDeliveries = PackPositionQuantities({C(20000), C(15000), C(10000)});
    record.SaleDate = util::EncodeDate(2024, 3, 5);
    record.UpdateStock = true;
    record.OwnDeliveries = true;
    DocumentEditorValues editor;
    // Only the first of three positions has a state: the others must get the defaults, an empty
    // delivery id and a current price, instead of being read past the end.
    editor.PositionStock = {{.DeliveryId = "a1", .Warehouse = 2, .PriceCurrent = false}};
    ASSERT_TRUE(SaveWith(record, SectionCode::kOrder, "2024031/2024", editor).Saved);

    ASSERT_EQ(stock_.requests.size(), 1u);
    const DocumentStockRequest& request = stock_.requests[0];
    EXPECT_EQ(request.Key, "2024031/2024");
    EXPECT_EQ(request.Kind, SectionCode::kOrder);
    EXPECT_EQ(request.Counterparty, "Firma");
    ASSERT_EQ(request.Positions.size(), 3u);
    EXPECT_EQ(request.Positions[0].Goods, "Kawa");
    EXPECT_EQ(request.Positions[0].Quantity, C(20000));
    EXPECT_EQ(request.Positions[0].State.DeliveryId, "a1");
    EXPECT_EQ(request.Positions[0].State.Warehouse, 2);
    EXPECT_FALSE(request.Positions[0].State.PriceCurrent);
    EXPECT_EQ(request.Positions[2].State.DeliveryId, "");
    EXPECT_TRUE(request.Positions[2].State.PriceCurrent);
    // The order is dated today: the delivery gets the current time.
    EXPECT_EQ(request.DeliveryDate, util::EncodeDate(2024, 3, 5) + 0.5);
    EXPECT_TRUE(request.OwnDeliveries);
    // The stored text is the stock side's answer, so the stock side has to be asked before this
    // value is finally written.
    EXPECT_EQ(db_.positions.ReadString("2024031/2024", "uz", ""), "tied:" + record.UsedDeliveries);
    EXPECT_EQ(stock_.writeBacks, (std::vector<bool>{false}));

    // An order of another day keeps its date; other kinds are asked too and
    // write the caches back, with the general prices kept when "NieZm".
    record.SaleDate = util::EncodeDate(2024, 3, 1);
    ASSERT_TRUE(SaveWith(record, SectionCode::kOrder, "2024031/2024", editor).Saved);
    EXPECT_EQ(stock_.requests.back().DeliveryDate, util::EncodeDate(2024, 3, 1));
    record.Pricing.KeepGeneralPrices = true;
    ASSERT_TRUE(SaveWith(record, SectionCode::kSalesInvoice, "2024032/2024", editor).Saved);
    EXPECT_EQ(stock_.requests.size(), 3u);
    EXPECT_EQ(stock_.requests.back().Kind, SectionCode::kSalesInvoice);
    EXPECT_EQ(db_.positions.ReadString("2024032/2024", "uz", ""), "tied:" + record.UsedDeliveries);
    // There is one write-back for each save with positions, in order; the last is true because
    // KeepGeneralPrices was switched on just before.
    EXPECT_EQ(stock_.writeBacks, (std::vector<bool>{false, false, true}));
    // A transfer has no positions and no caches.
    ASSERT_TRUE(SaveWith(Sample(), SectionCode::kTransfer, "t", {}).Saved);
    EXPECT_EQ(stock_.writeBacks.size(), 3u);
    EXPECT_EQ(stock_.requests.size(), 3u);
}

TEST_F(DocumentSaverSideValuesTest, FailingStockWriteBackUndoesTheRecordAndTheSideValues)
{
    db_.companies.WriteString("Rolnik", "Nazwa", "Jan Rolnik");
    // The first save is no RR invoice and names no folder, so the second one would add the
    // identity document and the folder as well; the dump shows whether anything of that survives.
    ASSERT_TRUE(SaveWith(Sample("Rolnik"), SectionCode::kOrder, "2024031/2024", {}, true).Saved);
    const auto before = db_.Dump();

    stock_.failWriteBack = true;
    DocumentRecord changed = Sample("Rolnik");
    changed.RrInvoice = true;
    changed.PlaceOfIssue = "Gdańsk"_w;
    const DocumentSaveResult result =
        SaveWith(changed, SectionCode::kOrder, "2024031/2024",
                 {.Farmer = FarmerIdentity{.Series = "XY", .Number = "1"}, .CompanyFolder = "Rolnicy"}, true);
    EXPECT_FALSE(result.Saved);
    EXPECT_EQ(db_.Dump(), before);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_NE(prompts_.shown[0].Text.find("goods store locked"), std::string::npos);
}

}  // namespace
}  // namespace orv::trade
