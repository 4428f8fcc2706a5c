/*
 * Builds delivery notes and receipts in a temporary SQLite database, turns them into one invoice
 * with BuildFromSourceDocuments, and checks what the stores and the recording hooks hold
 * afterwards. A Build fixture goes through AddSource, which writes a source, then Run, which wires
 * the services to the stores and makes the invoice, then reads of the result. Its switches levels
 * and failAfterGiveBacks are plain members that have to be set before the call they should affect.
 * The last two tests leave the building aside and check which of a buyer's documents
 * ListAcceptanceSources picks to go with an open one.
 */
#include "trade/imports/source_build.h"

#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/stock/used_deliveries.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include "../../common/test_env.h"
#include "../trade_test_support.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;
using test::AllFieldsUsed;

// The hex escape ends before the o, which is no hex digit, so one byte 0xB3 stands for the ł, as
// in Windows-1250.
const std::string kChair = "Krzes\xb3o";  // "Krzesło"
// Serves as issue and sale date of the sources and as issue date of the made invoice, so expected
// due dates can be counted from it.
const DateTime kIssue = util::EncodeDate(2024, 3, 15);

// One position of a source: its goods, prices and the deliveries its
// quantity came from.
struct Pos {
    // The cases fill this struct by position and stop at the last field that matters to them, so
    // {kChair, 10} is a chair with discount 10, price 100 and one piece from AA. Changing the
    // order of the fields changes the meaning of those lists.
    std::string Name;
    double Discount = 0;
    double Price = 100;
    std::string Vat = "23 %";
    // Pairs of delivery id and quantity. The position has no quantity of its own: {"AA", 1} with
    // {"AB", 1} makes it 2.
    std::vector<std::pair<std::string, double>> Lots = {{"AA", 1}};
};

// Delivery notes, receipts and advance invoices in stores of their own,
// invoices in theirs, one company database.
class Build {
public:
    Build()
        : db_(dir_.Path() / "data.db"), invoices_(db_, "faktury"), invoicePositions_(db_, "faktpoz"),
          notes_(db_, "dowody"), notePositions_(db_, "dowpoz"), settings_(db_, "ovconfig"), companies_(db_, "adresy"),
          goods_(db_, "towary")
    {}

    // Only a sales invoice has its own header and position stores; any other kind falls through to
    // the notes. Settings and companies are the same for both. The pointers lead to members, so
    // they hold as long as this object lives.
    DocumentStores Stores(SectionCode kind)
    {
        if (kind == SectionCode::kSalesInvoice)
            return {&db_, &invoices_, &invoicePositions_, &settings_, &companies_};
        return {&db_, &notes_, &notePositions_, &settings_, &companies_};
    }
    DocumentRecordContext Context(SectionCode kind) const
    {
        // Made afresh on each call, so a change of levels counts from the next read or write on.
        DocumentRecordContext context = test::RecordContext(kind, fields_, rates_, 1);
        context.Options.PriceLevels = levels;
        return context;
    }

    // Writes one source document under the key. Header values in the map are raw store entries,
    // for settings a case wants to force without going through the record.
    void AddSource(SectionCode kind, const std::string& key, const std::vector<Pos>& positions,
                   const std::map<std::string, std::string>& header = {})
    {
        DocumentRecord record = DocumentRecord::Read(Context(kind), *Stores(kind).Header, Stores(kind).Positions, key);
        record.IssueDate = kIssue;
        record.SaleDate = kIssue;
        record.Counterparty = "Firma";
        record.BuyerAddress = "Adres";
        // Runs parallel to record.Positions: each position adds exactly one entry here, in the
        // same order, even if its lots are empty.
        TUzyteDostawyLista used;
        for (const Pos& p : positions) {
            DocumentPosition position;
            position.Name = p.Name;
            position.Discount = Currency::FromDouble(p.Discount);
            position.Price = Currency::FromDouble(p.Price);
            position.VatLabel = p.Vat;
            record.Positions.push_back(position);
            TUzyteDostawy* lots = used.AddNew();
            for (const auto& [id, quantity] : p.Lots)
                lots->AddQuantity(id, 0, Currency::FromDouble(quantity));
        }
        // The record carries the whole list of lots as one string, so it has to be complete before
        // the write below.
        record.UsedDeliveries = used.GetAsString();
        record.Write(Context(kind), *Stores(kind).Header, Stores(kind).Positions, key);
        // Comes after the record's own write so that a case's value wins over one stored under the
        // same name, as "ul. Polna 1" does over the address "Adres".
        for (const auto& [name, value] : header)
            Stores(kind).Header->WriteString(key, name, value);
    }

    // Builds invoice "F" from the sources; the stock hooks record what
    // they are asked.
    void Run(SectionCode sourceKind, const std::vector<std::string>& sources, DateTime dueDate = 0)
    {
        // The invoice's issue date is put in the store before the build starts. This write is
        // therefore outside anything a failed build takes back.
        invoices_.WriteString(kMade, "DWyst", util::DateToPacked(kIssue));
        // The callbacks capture this object and the two recorders are its members, so the services
        // may not outlive it. StockUpdated and UsesPaymentSchedule answer true for whatever they
        // are asked.
        SourceBuildServices services{.Database = &db_,
                                     .Stores = [this](SectionCode kind) { return Stores(kind); },
                                     .Context = [this](SectionCode kind) { return Context(kind); },
                                     .Companies = &companies_,
                                     .Settings = &settings_,
                                     .StockUpdated = [](const DocumentRef&) { return true; },
                                     .UpdateStock =
                                         [this](const DocumentRef& document, bool giveBack) {
                                             // The stock lives in the goods store: what a failure
                                             // must take back.
                                             goods_.WriteString(kChair, document.Key, giveBack ? "back" : "taken");
                                             // Gives and takes go into one list, so their order
                                             // relative to each other can be checked.
                                             stock.push_back((giveBack ? "back " : "apply ") + document.Key);
                                             // The entry is added before this test, so the failing
                                             // call counts itself. With a limit of 2 the first
                                             // give-back passes at size 1 and the second throws at
                                             // size 2, after its goods row has been written.
                                             if (failAfterGiveBacks && giveBack &&
                                                 static_cast<int>(stock.size()) == *failAfterGiveBacks)
                                                 throw orv::Error("injected");
                                         },
                                     .Receivables = &receivables,
                                     .Links = &links,
                                     .UsesPaymentSchedule = [](SectionCode) { return true; }};
        BuildFromSourceDocuments(services, {.SourceKind = sourceKind,
                                            .Sources = sources,
                                            .Made = {SectionCode::kSalesInvoice, kMade},
                                            .DueDate = dueDate});
    }

    // Reads the invoice back from the stores, so the tests see what was saved and not what the
    // build held in memory.
    DocumentRecord Made()
    {
        return DocumentRecord::Read(Context(SectionCode::kSalesInvoice), invoices_, &invoicePositions_, kMade);
    }
    // Quantities are kept in the position store under "uz", apart from the positions that Made
    // returns; they come back as one value for each position, in position order.
    std::vector<Currency> MadeQuantities()
    {
        return ReadPositionQuantities(invoicePositions_.ReadString(kMade, "uz", ""));
    }

    // Every row of every table of the database.
    std::vector<std::string> Content()
    {
        // Two results compare equal only if the tables, their rows and the values are the same,
        // which is how a complete rollback is proved. Sorting tables by name and rows by first
        // column keeps the order from depending on how they were stored.
        std::vector<std::string> rows;
        std::vector<std::string> tables;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_.Handle(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                           &statement, nullptr);
        // SQLite's text pointer is valid only until the next step, so the name is copied into the
        // vector at once.
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // The same statement pointer is reused for each table below, so the finished statement has
        // to be released first.
        sqlite3_finalize(statement);
        for (const std::string& table : tables) {
            sqlite3_prepare_v2(db_.Handle(), ("SELECT * FROM \"" + table + "\" ORDER BY 1").c_str(), -1, &statement,
                               nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                // Starting with the table name keeps equal rows of different tables apart.
                std::string row = table;
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    // SQLite gives a null pointer for NULL and for a zero-length value, and a
                    // std::string may not be built from null, hence the empty literal in its
                    // place.
                    const void* blob = sqlite3_column_blob(statement, c);
                    // The length comes from SQLite and not from a terminator, so values with zero
                    // bytes inside are compared in full.
                    row += '|' + std::string(static_cast<const char*>(blob ? blob : ""),
                                             static_cast<size_t>(sqlite3_column_bytes(statement, c)));
                }
                rows.push_back(row);
            }
            sqlite3_finalize(statement);
        }
        return rows;
    }

    // Stands in for the receivables and keeps a copy of each request, so a test can check both how
    // many came and what they asked.
    struct Receivables : SourceReceivables {
        void WriteMadeReceivable(const MadeReceivableRequest& request) override { asked.push_back(request); }
        std::vector<MadeReceivableRequest> asked;
    } receivables;
    struct Links : DerivedDocumentLinks {
        void AddLink(const DocumentRef& source, const DocumentRef& made) override
        {
            // Recorded as "source>made", for example "2024031>202403F". The list lives in memory,
            // so a database rollback does not empty it.
            added.push_back(source.Key + ">" + made.Key);
        }
        std::vector<std::string> added;
    } links;

    static constexpr const char* kMade = "202403F";
    bool levels = true;
    // Number of the hook call that throws, counted from 1, if that call is a give-back. Left
    // empty, no call throws.
    std::optional<int> failAfterGiveBacks;
    std::vector<std::string> stock;
    store::TSqliteBiggerIniFile& Companies() { return companies_; }
    store::TSqliteBiggerIniFile& Invoices() { return invoices_; }
    store::TSqliteBiggerIniFile& InvoicePositions() { return invoicePositions_; }

private:
    // Members are built in this order and destroyed in reverse: the directory must exist before
    // the database opens in it, and the stores must go before the database they use.
    orv::test::TempDir dir_{"orv-source-build"};
    store::TSqliteFile db_;
    store::TSqliteBiggerIniFile invoices_, invoicePositions_, notes_, notePositions_, settings_, companies_, goods_;
    AllFieldsUsed fields_;
    VatRateList rates_;
};

// Positions are joined when goods, price, discount, VAT rate and their single delivery agree, and
// then the quantities add up: 2 and 3 from AA give one position of 5. Positions taken from two
// deliveries stay apart even when both sources list the same two.
TEST(BuildFromSourceDocuments, EqualPositionsOfTheSourcesAreJoined)
{
    const struct {
        const char* what;
        std::vector<Pos> first, second;
        // Names and quantities describe the expected invoice position by position, so both lists
        // have the same length.
        std::vector<std::string> names;
        std::vector<double> quantities;
    } cases[] = {
        {"equal goods, price, discount, VAT, level and one delivery",
         {{kChair, 10, 100, "23 %", {{"AA", 2}}}},
         {{kChair, 10, 100, "23 %", {{"AA", 3}}}},
         {kChair},
         {5}},
        {"another discount", {{kChair, 10}}, {{kChair, 5}}, {kChair, kChair}, {1, 1}},
        {"another price", {{kChair, 0, 100}}, {{kChair, 0, 90}}, {kChair, kChair}, {1, 1}},
        {"another VAT rate", {{kChair, 0, 100, "23 %"}}, {{kChair, 0, 100, "8 %"}}, {kChair, kChair}, {1, 1}},
        {"another delivery",
         {{kChair, 0, 100, "23 %", {{"AA", 1}}}},
         {{kChair, 0, 100, "23 %", {{"AB", 1}}}},
         {kChair, kChair},
         {1, 1}},
        {"taken from two deliveries",
         {{kChair, 0, 100, "23 %", {{"AA", 1}, {"AB", 1}}}},
         {{kChair, 0, 100, "23 %", {{"AA", 1}, {"AB", 1}}}},
         {kChair, kChair},
         {2, 2}},
        {"letter case and trailing blanks; the first text stays",
         {{kChair, 0, 100, "23 %", {{"AA", 1}}}},
         {{"krzes\xb3o  ", 0, 100, "23 %", {{"AA", 4}}}},
         {kChair},
         {5}},
        {"joined across a third goods item, order kept",
         {{kChair}, {"St\xf3\xb3"}},
         {{"St\xf3\xb3"}, {kChair}},
         {kChair, "St\xf3\xb3"},
         {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, so that no document of the case before can be joined in.
        Build build;
        build.AddSource(SectionCode::kDeliveryNote, "2024031", c.first);
        build.AddSource(SectionCode::kDeliveryNote, "2024032", c.second);
        // The order of the keys matters: the first source sets the order of the positions and the
        // spelling that a joined one keeps.
        build.Run(SectionCode::kDeliveryNote, {"2024031", "2024032"});
        std::vector<std::string> names;
        for (const DocumentPosition& p : build.Made().Positions)
            names.push_back(p.Name);
        EXPECT_EQ(names, c.names);
        std::vector<Currency> quantities;
        // Converted to Currency so that the comparison is exact and not one of floating-point
        // values.
        for (double q : c.quantities)
            quantities.push_back(Currency::FromDouble(q));
        EXPECT_EQ(build.MadeQuantities(), quantities);
    }
}

// Each case writes one source, builds the invoice and lets its own check look at the stores.
// Reading with "" as the default tells a stored "0" from a value that is absent.
TEST(BuildFromSourceDocuments, TheNewDocumentInheritsFromItsSources)
{
    const struct {
        const char* what;
        SectionCode kind;
        bool levels;
        // Days. Left empty, the buyer gets no "TZapl" entry at all, which is not the same as a
        // term of 0.
        std::optional<int> paymentTerm;
        std::map<std::string, std::string> header;
        std::function<void(Build&)> check;
    } cases[] = {
        {"a receipt keeps gross prices and gives the address it keeps",
         SectionCode::kReceipt,
         true,
         {},
         {{"Adr", "ul. Polna 1"}},
         [](Build& b) {
             // Gross prices are stored as an explicit "0" in both entries.
             EXPECT_EQ(b.Invoices().ReadString(Build::kMade, "Netto", ""), "0");
             EXPECT_EQ(b.Invoices().ReadString(Build::kMade, "NDruk", ""), "0");
             EXPECT_EQ(b.Invoices().ReadString(Build::kMade, "Adr", ""), "ul. Polna 1");
         }},
        {"a receipt that stored net prices keeps them",
         SectionCode::kReceipt,
         true,
         {},
         {{"Netto", "1"}, {"NDruk", "1"}},
         [](Build& b) {
             // Net prices show as the absence of both entries, so a stored "1" would fail here
             // too.
             EXPECT_FALSE(b.Invoices().ValueExists(Build::kMade, "Netto"));
             EXPECT_FALSE(b.Invoices().ValueExists(Build::kMade, "NDruk"));
         }},
        {"price levels off: no level anywhere",
         SectionCode::kDeliveryNote,
         false,
         {},
         {{"pzm", "table"}},
         [](Build& b) {
             // The source does carry a "pzm" entry, yet with levels off it must reach neither the
             // header nor the positions.
             EXPECT_FALSE(b.Invoices().ValueExists(Build::kMade, "pzm"));
             EXPECT_FALSE(b.InvoicePositions().ValueExists(Build::kMade, "pzm"));
         }},
        {"price levels on: the last source's table",
         SectionCode::kDeliveryNote,
         true,
         {},
         {{"pzm", "table"}},
         [](Build& b) {
             EXPECT_EQ(b.Invoices().ReadString(Build::kMade, "pzm", ""), "table");
             EXPECT_TRUE(b.InvoicePositions().ValueExists(Build::kMade, "pzm"));
         }},
        {"the buyer's payment term of 14 days",
         SectionCode::kDeliveryNote,
         true,
         14,
         {},
         [](Build& b) {
             ASSERT_EQ(b.receivables.asked.size(), 1U);
             // 15 March plus 14 days is 29 March, which replaces the 1 April handed to Run.
             EXPECT_EQ(b.receivables.asked[0].DueDate, kIssue + 14);
         }},
        {"no payment term: the due date stays",
         SectionCode::kDeliveryNote,
         true,
         {},
         {},
         [](Build& b) {
             ASSERT_EQ(b.receivables.asked.size(), 1U);
             EXPECT_EQ(b.receivables.asked[0].DueDate, util::EncodeDate(2024, 4, 1));
         }},
        {"the buyer, payment method and business event of the sources",
         SectionCode::kDeliveryNote,
         true,
         {},
         {{"SpZap", "przelew"}, {"Zdarz", "Z1"}, {"ZdarzK", "copy"}},
         [](Build& b) {
             EXPECT_EQ(b.Invoices().ReadString(Build::kMade, "Odbior", ""), "Firma");
             EXPECT_EQ(b.Invoices().ReadString(Build::kMade, "Adr", ""), "Adres");
             EXPECT_EQ(b.Invoices().ReadString(Build::kMade, "SpZap", ""), "przelew");
             // Delivery notes pass no business event.
             EXPECT_FALSE(b.Invoices().ValueExists(Build::kMade, "ZdarzK"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build build;
        // Has to come before AddSource, which already writes the source through a context that
        // holds this switch.
        build.levels = c.levels;
        // Stored under "Firma", the name AddSource gives as counterparty, because the term is
        // looked up by the buyer.
        if (c.paymentTerm)
            build.Companies().WriteInteger("Firma", "TZapl", *c.paymentTerm);
        build.AddSource(c.kind, "2024031", {{kChair}}, c.header);
        // Every case passes 1 April as due date, so the cases with and without a payment term
        // differ only in the buyer's entry.
        build.Run(c.kind, {"2024031"}, util::EncodeDate(2024, 4, 1));
        c.check(build);
    }
}

TEST(BuildFromSourceDocuments, GivesTheSourcesStockBackThenLinksAndTakesTheNewDocumentsStockOnce)
{
    Build build;
    build.AddSource(SectionCode::kDeliveryNote, "2024031", {{kChair}});
    build.AddSource(SectionCode::kDeliveryNote, "2024032", {{kChair}});
    build.Run(SectionCode::kDeliveryNote, {"2024031", "2024032"});
    // All sources give back in the order they were named before the invoice takes its stock, and
    // it takes it once, not once for each source.
    EXPECT_EQ(build.stock, (std::vector<std::string>{"back 2024031", "back 2024032", "apply 202403F"}));
    EXPECT_EQ(build.links.added, (std::vector<std::string>{"2024031>202403F", "2024032>202403F"}));
    // One request covers the whole invoice and names both sources, although each source has a link
    // of its own.
    ASSERT_EQ(build.receivables.asked.size(), 1U);
    EXPECT_EQ(build.receivables.asked[0].Sources, (std::vector<std::string>{"2024031", "2024032"}));
}

// The hook throws on the second of three sources, when two goods rows are already written and the
// third source is still untouched.
TEST(BuildFromSourceDocuments, AnErrorAfterTheSecondSourcesStockLeavesTheDatabaseAsItWas)
{
    Build build;
    for (const char* key : {"2024031", "2024032", "2024033"})
        build.AddSource(SectionCode::kDeliveryNote, key, {{kChair}});
    // Run writes this same value before it builds. Writing it here first puts it into the
    // snapshot, so that only the build's own changes could make a difference.
    build.Invoices().WriteString(Build::kMade, "DWyst", util::DateToPacked(kIssue));
    const std::vector<std::string> before = build.Content();
    build.failAfterGiveBacks = 2;
    EXPECT_THROW(build.Run(SectionCode::kDeliveryNote, {"2024031", "2024032", "2024033"}), orv::Error);
    // Covers the goods rows the hook wrote for the first two sources as well: they have to share
    // the transaction of the build.
    EXPECT_EQ(build.Content(), before);
    // The recorder is not part of the database, so an empty list means that no link was asked for
    // before the error.
    EXPECT_TRUE(build.links.added.empty());
}

// ---- The documents that take part ----

class BuyerIndex : public CompanyDocumentIndex {
public:
    // An empty optional says that the company has no index, which differs from an index with no
    // documents. The kind is ignored, since the tests ask for one kind only.
    std::optional<std::vector<std::string>> DocumentsOfKind(const std::string& company, SectionCode) const override
    {
        if (company != "Firma")
            return std::nullopt;
        return keys;
    }
    std::vector<std::string> keys;
};

TEST(ListAcceptanceSources, TheBuyersOpenDocumentsOfTheKind)
{
    // The buyer's notes: the open one and another collective one, one
    // wanting an invoice of its own, one already invoiced.
    const struct {
        const char* what;
        // Written as "PotFa" of the open note N1: in these cases 1 is a collective invoice, 0 an
        // invoice of its own and 2 no invoice.
        int openNeeds;
        bool deliveryNoteChoice;
        bool refused;
        std::vector<std::string> keys;
    } cases[] = {
        {"collective notes while notes carry the choice", 1, true, false, {"N1", "N2"}},
        {"every open note while they do not", 1, false, false, {"N1", "N2", "N3"}},
        {"an invoice of its own: the open note alone", 0, true, false, {"N1"}},
        {"no invoice: nothing", 2, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::CompanyStores stores;
        // N2 gets no "PotFa" at all and still counts as collective, as the first case shows.
        for (const char* key : {"N1", "N2", "N3", "N4"})
            stores.header.WriteString(key, "Odbior", "Firma");
        stores.header.WriteInteger("N1", "PotFa", c.openNeeds);
        // N3 wants its own invoice, so it drops out while the notes carry the choice and comes
        // back in the second case, where the choice is not used.
        stores.header.WriteInteger("N3", "PotFa", 0);
        BuyerIndex index;
        index.keys = {"N1", "N2", "N3", "N4"};
        // HasDerived reports N4 as already invoiced, which keeps it out of every expected list
        // although the index names it.
        const AcceptanceSources sources =
            ListAcceptanceSources({.Header = &stores.header,
                                   .Companies = &index,
                                   .HasDerived = [](const std::string& key) { return key == "N4"; },
                                   .InvoiceNeededUsed = true,
                                   .DeliveryNoteInvoiceNeeded = c.deliveryNoteChoice},
                                  SectionCode::kDeliveryNote, "N1");
        EXPECT_EQ(sources.Refused, c.refused);
        // Separate depends on the open note's choice alone. A refusal gives no keys and is not
        // separate.
        EXPECT_EQ(sources.Separate, c.openNeeds == 0);
        EXPECT_EQ(sources.Keys, c.keys);
    }
}

// "Inna" is not the company the index knows, so it answers with an empty optional and the open
// note is taken by itself.
TEST(ListAcceptanceSources, ABuyerWithoutAnIndexGivesTheDocumentAlone)
{
    test::CompanyStores stores;
    stores.header.WriteString("N1", "Odbior", "Inna");
    BuyerIndex index;
    // N2 is listed here to show that the keys of an index that does not cover the buyer are not
    // picked up.
    index.keys = {"N1", "N2"};
    const AcceptanceSources sources =
        ListAcceptanceSources({.Header = &stores.header, .Companies = &index}, SectionCode::kDeliveryNote, "N1");
    EXPECT_EQ(sources.Keys, std::vector<std::string>{"N1"});
}

}  // namespace
}  // namespace orv::trade
