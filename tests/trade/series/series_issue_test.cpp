/*
 * Issues series of invoices from one template record and reads the results back from the stores.
 * The fixture seeds one stored invoice, number 1 of March 2024, so the copies are expected from
 * number 2 on. A test fills in company records where it needs them, calls IssueInvoiceSeries with
 * the services the fixture bundles, and compares the returned keys with what the header and
 * position stores hold. Failure, a stop by the caller and a recipient without a record are covered
 * besides the plain run.
 */
#include "trade/series/series_issue.h"

#include "trade/documents/document_loader.h"
#include "trade/documents/header_fields.h"

#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Says yes to every section and field, so a value missing from a copy cannot be put down to a
// field rule.
struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

// A company's stored address list of these addresses (street, postal code,
// city each).
std::string AddressList(const std::vector<std::vector<std::string>>& rows)
{
    // The text is built by the model's own list class, so the tests need not spell out the stored
    // format.
    model::TAdresyLista list;
    list.SetAsString("");
    for (size_t i = 0; i < rows.size(); ++i) {
        // If the list already holds an item after being set from an empty text, the first row
        // reuses it. Adding a new one instead would put a blank address in front and shift the
        // positions that "OstAdr" and "OstOdb" refer to.
        model::TAdres* address = i == 0 ? list.GetItem(0) : nullptr;
        if (!address) {
            auto item = list.NewItem();
            // The pointer has to be taken before the move, because item gives up the address when
            // the list takes it over.
            address = static_cast<model::TAdres*>(item.get());
            list.Add(std::move(item));
        }
        address->Street = rows[i][0];
        address->PostalCode = rows[i][1];
        address->City = rows[i][2];
    }
    return list.GetAsString();
}

// The tab form a document keeps of one of those addresses.
std::string TabAddress(const std::string& street, const std::string& code, const std::string& city)
{
    // Four tabs make five fields; the last two stay empty.
    return street + "\t" + code + "\t" + city + "\t\t";
}

class SeriesIssueTest : public testing::Test {
protected:
    SeriesIssueTest()
    {
        // The key is year and month, "202403", followed by the number "1/3/2024". This entry
        // occupies number 1, which is why the first copy in each test is looked for under
        // "2024032/3/2024".
        db_.header.WriteString("2024031/3/2024", "Odbior", "Wzorzec");
        context_.Kind = SectionCode::kSalesInvoice;
        context_.Fields = &fields_;
        context_.Rates = &rates_;
        context_.Options.PriceNameCount = 3;
    }
    SeriesIssueServices Services()
    {
        // The bundle points at the fixture's own members, so a test sees what the series wrote,
        // and a listener subscribed to events_ takes part in the saves. It must not outlive the
        // fixture.
        return {.Maker = &maker_,
                .Stores = {.Database = &db_.Database(),
                           .Header = &db_.header,
                           .Positions = &db_.positions,
                           .Settings = &db_.settings,
                           .Companies = &db_.companies},
                .Save = {.Events = &events_, .Prompts = &prompts_},
                .Context = context_};
    }
    // A recipient's company record: its addresses, the ones last used with
    // it, its name and NIP.
    void Company(const std::string& name, const std::vector<std::vector<std::string>>& addresses, int lastBuyer = 0,
                 int lastShipping = 0)
    {
        db_.companies.WriteString(name, "Adr", AddressList(addresses));
        // Both values are positions in the address list counted from 0: a lastShipping of 1 means
        // the second address.
        db_.companies.WriteInteger(name, "OstAdr", lastBuyer);
        db_.companies.WriteInteger(name, "OstOdb", lastShipping);
        db_.companies.WriteString(name, "Nazwa", name + " Sp. z o.o.");
        db_.companies.WriteString(name, "NIP", "111-222-33-44");
    }
    static DocumentRecord Model()
    {
        // The template is a plain record with no address, name or NIP set, so a buyer address
        // found in a copy must come from the recipient's company record.
        DocumentRecord r;
        r.PlaceOfIssue = "Kraków"_w;
        r.IssueDate = util::EncodeDate(2024, 3, 1);
        r.SaleDate = r.IssueDate;
        r.PaymentMethod = "przelewem";
        r.Counterparty = "Wzorzec";
        r.Positions = {{.Name = "Abonament", .Price = Currency::FromRaw(1000000), .VatLabel = "23 %"},
                       {.Name = "Serwis", .Price = Currency::FromRaw(250000), .VatLabel = "8 %"}};
        return r;
    }

    // Members are built in the order they are declared. The numbering schemes, stores_ and maker_
    // take references or pointers to the ones above them, so db_, date_ and options_ have to stay
    // ahead of them.
    test::CompanyStores db_;
    test::FixedDate date_;
    model::TNumberingOptions options_;
    model::TNumeracjaKartotek schemes_{{.Settings = db_.settings, .Options = options_, .Services = date_}};
    test::OneStore stores_{db_.header};
    AllFields fields_;
    VatRateList rates_;
    DocumentRecordContext context_;
    DocumentEvents events_;
    test::RecordingPrompts prompts_;
    // New documents take their date from date_, which differs from the template's 1 March. A copy
    // dated by the maker instead of the template would therefore show up in the tests.
    NewDocumentMaker maker_{{.Schemes = &schemes_,
                             .Stores = &stores_,
                             .Settings = &db_.settings,
                             .Fields = &fields_,
                             .Prompts = &prompts_,
                             .NewDocumentDate = [this](SectionCode kind) { return date_.GetNewDocumentDate(kind); }}};
};

TEST_F(SeriesIssueTest, FiftyInvoicesAreIssuedInNumberOrderEachAWholeDocument)
{
    std::vector<std::string> recipients;
    for (int i = 1; i <= 50; ++i) {
        recipients.push_back("Odbiorca " + std::to_string(i));
        Company(recipients.back(), {{"ul. " + recipients.back() + " 1", "00-001", "Warszawa"}});
    }
    const SeriesIssueResult result = IssueInvoiceSeries(Services(), Model(), recipients);
    // Both assertions guard the indexing below: a series cut short would otherwise be read past
    // its end.
    ASSERT_TRUE(result.Complete);
    ASSERT_EQ(result.Issued.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        const IssuedInvoice& issued = result.Issued[static_cast<size_t>(i)];
        // The stored invoice 1/3/2024 comes first; the series follows it.
        const std::string number = std::to_string(i + 2) + "/3/2024";
        // For i = 0 this is "2/3/2024" under key "2024032/3/2024", and for i = 49 it is
        // "51/3/2024". The number is not padded, so as text "20240310/3/2024" sorts before
        // "2024032/3/2024"; the order is checked on the result, not on sorted keys.
        EXPECT_EQ(issued.Number, number);
        EXPECT_EQ(issued.Key, "202403" + number);
        EXPECT_EQ(issued.Counterparty, recipients[static_cast<size_t>(i)]);

        // Reading through the ordinary loader shows that header and positions were both stored and
        // belong together under the issued key.
        const LoadedDocument loaded = LoadDocument(context_, db_.header, &db_.positions, issued.Key, {});
        EXPECT_FALSE(loaded.IsNew);
        const DocumentRecord& r = loaded.Record;
        EXPECT_EQ(r.Counterparty, recipients[static_cast<size_t>(i)]);
        EXPECT_EQ(r.BuyerAddress, TabAddress("ul. " + recipients[static_cast<size_t>(i)] + " 1", "00-001", "Warszawa"));
        // Dated like the template, not like a new document (15 March).
        EXPECT_EQ(r.IssueDate, util::EncodeDate(2024, 3, 1));
        EXPECT_EQ(r.PlaceOfIssue, "Kraków"_w);
        ASSERT_EQ(r.Positions.size(), 2u);
        EXPECT_EQ(r.Positions[0].Name, "Abonament");
        EXPECT_EQ(r.Positions[1].Price, Currency::FromRaw(250000));
    }
    // The seeded invoice must keep its own counterparty, and a run without trouble must not
    // prompt.
    EXPECT_EQ(db_.header.ReadString("2024031/3/2024", "Odbior", ""), "Wzorzec");
    EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(SeriesIssueTest, AFailedSaveStopsTheSeriesAndLeavesNoHalfMadeInvoice)
{
    test::RecordingListener failing;
    // With this set, saving the first copy fails. Neither store may then keep a section under the
    // key it would have had, and the single prompt for two recipients shows that the series did
    // not go on to Beta.
    failing.failSaved = true;
    events_.Subscribe(failing);
    const SeriesIssueResult result = IssueInvoiceSeries(Services(), Model(), {"Alfa", "Beta"});
    EXPECT_FALSE(result.Complete);
    EXPECT_TRUE(result.Issued.empty());
    EXPECT_FALSE(db_.header.SectionExists("2024032/3/2024"));
    EXPECT_FALSE(db_.positions.SectionExists("2024032/3/2024"));
    EXPECT_EQ(prompts_.shown.size(), 1u);
}

TEST_F(SeriesIssueTest, ACopyCarriesTheRecipientsOwnCompanyKeysAndNoneOfTheTemplateBuyers)
{
    // The template as stored: its buyer's addresses, its kept name and NIP
    // and its KSeF number.
    const std::string templateKey = "2024031/3/2024";
    // The template gets a value under each key that must not reach a copy, so a key carried over
    // by mistake cannot go unnoticed.
    db_.header.WriteString(templateKey, "Adr", TabAddress("ul. Wzorcowa 5", "30-001", "Kraków"_w));
    db_.header.WriteString(templateKey, "Odb", TabAddress("ul. Magazynowa 9", "30-002", "Kraków"_w));
    db_.header.WriteBool(templateKey, "DOdb", true);
    db_.header.WriteString(templateKey, "NazNIP", "Wzorzec S.A.\t999-888-77-66");
    db_.header.WriteString(templateKey, "NrKsef", "1234567890-20240301-ABCDEF-12");
    db_.header.WriteString(templateKey, "DWyst", util::DateToPacked(util::EncodeDate(2024, 3, 1)));
    db_.positions.WriteString(templateKey, "naz", "Abonament");
    const DocumentRecord stored = DocumentRecord::Read(context_, db_.header, &db_.positions, templateKey);
    // Makes sure the name and NIP really were read into the record; otherwise their absence from
    // the copies would prove nothing.
    ASSERT_EQ(stored.NameAndNip, "Wzorzec S.A.\t999-888-77-66");

    // Beta last took goods to its second address; Gamma has no record.
    Company("Beta", {{"ul. Biurowa 1", "00-950", "Warszawa"}, {"ul. Składowa 2"_w, "00-951", "Warszawa"}}, 0, 1);
    const SeriesIssueResult result = IssueInvoiceSeries(Services(), stored, {"Beta", "Gamma"});
    ASSERT_TRUE(result.Complete);
    ASSERT_EQ(result.Issued.size(), 2u);

    const std::string beta = result.Issued[0].Key;
    EXPECT_EQ(db_.header.ReadString(beta, "Odbior", ""), "Beta");
    EXPECT_EQ(db_.header.ReadString(beta, "Adr", ""), TabAddress("ul. Biurowa 1", "00-950", "Warszawa"));
    // Position 1 in Beta's list is the second address, while "Adr" above uses position 0.
    EXPECT_EQ(db_.header.ReadString(beta, "Odb", ""), TabAddress("ul. Składowa 2"_w, "00-951", "Warszawa"));
    // The template has this flag set, yet the copy must not have the key at all, even though it
    // carries a shipping address of its own.
    EXPECT_FALSE(db_.header.ValueExists(beta, "DOdb"));
    // Name and NIP are joined by a tab and come from "Nazwa" and "NIP" of Beta's company record.
    EXPECT_EQ(db_.header.ReadString(beta, "NazNIP", ""), "Beta Sp. z o.o.\t111-222-33-44");
    EXPECT_FALSE(db_.header.ValueExists(beta, "NrKsef"));
    EXPECT_EQ(db_.header.ReadString(beta, "DWyst", ""), util::DateToPacked(util::EncodeDate(2024, 3, 1)));

    // Without a record the copy keeps no address and no name of anybody.
    const std::string gamma = result.Issued[1].Key;
    // A recipient without a company record still gets an invoice, with just the name filled in.
    EXPECT_EQ(db_.header.ReadString(gamma, "Odbior", ""), "Gamma");
    for (const char* key : {"Adr", "Odb", "NazNIP", "NrKsef"})
        EXPECT_EQ(db_.header.ReadString(gamma, key, ""), "") << key;
    // The template keeps its own.
    EXPECT_EQ(db_.header.ReadString(templateKey, "NrKsef", ""), "1234567890-20240301-ABCDEF-12");
}

TEST_F(SeriesIssueTest, ARecipientTwiceGetsTwoInvoicesAndAStopEndsTheSeriesBeforeTheNextCopy)
{
    SeriesIssueServices services = Services();
    std::vector<std::string> told;
    // The callback runs before each copy with a position counted from 0, and returning false ends
    // the series.
    services.BeforeCopy = [&told](int index, const std::string& recipient) {
        told.push_back(std::to_string(index) + ":" + recipient);
        return index < 2;
    };
    const SeriesIssueResult result = IssueInvoiceSeries(services, Model(), {"Alfa", "Alfa", "Beta"});
    EXPECT_TRUE(result.Stopped);
    EXPECT_FALSE(result.Complete);
    // Beta is announced although it gets no invoice, because the refusal at index 2 is the answer
    // to that very call.
    EXPECT_EQ(told, (std::vector<std::string>{"0:Alfa", "1:Alfa", "2:Beta"}));
    // Stopping does not take back what was already issued: both invoices for Alfa stay, under
    // numbers of their own.
    ASSERT_EQ(result.Issued.size(), 2u);
    EXPECT_EQ(result.Issued[0].Key, "2024032/3/2024");
    EXPECT_EQ(result.Issued[1].Key, "2024033/3/2024");
    for (const IssuedInvoice& issued : result.Issued)
        EXPECT_EQ(db_.header.ReadString(issued.Key, "Odbior", ""), "Alfa");
    // This is the key Beta's invoice would have had.
    EXPECT_FALSE(db_.header.SectionExists("2024034/3/2024"));
}

}  // namespace
}  // namespace orv::trade
