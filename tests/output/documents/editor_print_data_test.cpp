// The print data of an editor's document: companies from the companies
// store, header from the record, positions and per-rate totals from the
// draft.

#include "output/documents/editor_print_data.h"

#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"

#include "test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Builds the text of an address list as a company's "Adr" value holds it. Each inner vector must
// have at least three strings, in the order street, postal code, city, because they are read by
// index without a check.
std::string AddressList(const std::vector<std::vector<std::string>>& addresses)
{
    model::TAdresyLista list;
    list.SetAsString("");
    for (size_t i = 0; i < addresses.size(); ++i) {
        // A list set from an empty text may already have an item 0. It is filled rather than added
        // to, as a blank address would otherwise stand before the first real one and shift the
        // indexes that the tests store.
        model::TAdres* address = i == 0 ? list.GetItem(0) : nullptr;
        if (!address) {
            auto item = list.NewItem();
            // The pointer is taken before the item is moved into the list. The move hands over
            // ownership but leaves the object where it is, so the fields can still be filled
            // below.
            address = static_cast<model::TAdres*>(item.get());
            list.Add(std::move(item));
        }
        address->Street = addresses[i][0];
        address->PostalCode = addresses[i][1];
        address->City = addresses[i][2];
    }
    return list.GetAsString();
}

// Every test gets a fresh database with two companies: the own firm under "Moja firma" and the
// customer "Żuraw". Tests overwrite single values of these sections where they need another case.
class EditorPrintDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        companies.WriteString("Moja firma", "Nazwa", "Stolarnia Dąb Sp. z o.o."_w);
        companies.WriteString("Moja firma", "NIP", "676-246-85-42");
        // The own firm has two addresses and no stored choice between them, which lets a test see
        // that the first one is printed.
        companies.WriteString("Moja firma", "Adr",
                              AddressList({{"ul. Św. Filipa 17"_w, "31-150", "Kraków"_w},
                                           {"ul. Boczna 2", "31-151", "Kraków"_w}}));
        companies.WriteString("Żuraw"_w, "Nazwa", "Zakłady Meblowe Żuraw S.A."_w);
        companies.WriteString("Żuraw"_w, "NIP", "725-18-01-126");
        companies.WriteString("Żuraw"_w, "Adr", AddressList({{"ul. Piotrkowska 1", "90-001", "Łódź"_w}}));
    }

    // The order of these members matters: the database file lies in dir and companies works on
    // database. Destruction runs in reverse, so the database goes before its folder is removed.
    orv::test::TempDir dir{"orv-editor-print"};
    store::TSqliteFile database{dir.Path() / "data.db"};
    store::TSqliteBiggerIniFile companies{database, "adresy"};
    trade::VatRateList rates;
};

TEST_F(EditorPrintDataTest, CompaniesComeFromTheStoreAndTheDocumentsOwnAddress)
{
    companies.WriteString("Moja firma", "REGON", "351558390");
    companies.WriteString("Moja firma", "BDO", "000123456");
    model::TKontaLista accounts;
    // The first character tells the two accounts apart when the bank and SWIFT code are set: '1'
    // gives PKO BP, and 'P' gives Santander.
    for (const char* number : {"12 1020 2892 0000 5102 0123 4567", "PL61109010140000071219812874"}) {
        auto account = accounts.NewItem();
        static_cast<model::TKonto*>(account.get())->Number = number;
        static_cast<model::TKonto*>(account.get())->Bank = number[0] == '1' ? "PKO BP" : "Santander";
        static_cast<model::TKonto*>(account.get())->SWIFT = number[0] == '1' ? "BPKOPLPW" : "WBKPPLPP";
        accounts.Add(std::move(account));
    }
    companies.WriteString("Moja firma", "Konta", accounts.GetAsString());
    // The index counts from zero, so 1 chooses the second account, the one starting with PL61.
    companies.WriteInteger("Moja firma", "Konto", 1);
    // The byte 0x95 separates the contact entries. The literal is split after it because the "e"
    // of "e-mail" is a hexadecimal digit and would otherwise be read as part of the escape.
    companies.WriteString("Moja firma", "Tel",
                          "tel.=12 345 67 89\x95"
                          "e-mail=biuro@dab.pl");
    // This index also counts from zero and is used for shipping only: 1 means "ul. Zgierska 9",
    // while a row of the table that does not ask for shipping still gets "ul. Piotrkowska 1".
    companies.WriteInteger("Żuraw"_w, "OstOdb", 1);
    companies.WriteString("Żuraw"_w, "Adr",
                          AddressList(
                              {{"ul. Piotrkowska 1", "90-001", "Łódź"_w}, {"ul. Zgierska 9", "91-002", "Łódź"_w}}));
    // An address text comes in two forms. With tabs it is street, postal code, city and two more
    // fields, left blank here. With line breaks it is free text: three lines give name, street and
    // "91-002 Łódź", which is split into code and city; two lines give street and city, with no
    // name and no code.
    const struct {
        const char* identifier;
        std::string addressText;
        bool shipping;
        PrintCompany wanted;
        // "NazNIP" of the document.
        std::string nameAndNip = {};
    } cases[] = {
        // The first address of the list, the chosen account.
        {"Moja firma",
         "",
         false,
         {.Name = "Stolarnia Dąb Sp. z o.o."_w,
          .Street = "ul. Św. Filipa 17"_w,
          .PostCode = "31-150",
          .City = "Kraków"_w,
          .Nip = "676-246-85-42",
          .Regon = "351558390",
          .Bdo = "000123456",
          .AccountNumber = "PL61109010140000071219812874",
          .Bank = "Santander",
          .Swift = "WBKPPLPP"}},
        // The shipping address is the one last chosen for shipping.
        {"Żuraw",
         "",
         true,
         {.Name = "Zakłady Meblowe Żuraw S.A."_w,
          .Street = "ul. Zgierska 9",
          .PostCode = "91-002",
          .City = "Łódź"_w,
          .Nip = "725-18-01-126"}},
        // The address the document keeps replaces the company's.
        {"Żuraw",
         "ul. Zgierska 9\t91-002\tŁódź\t\t"_w,
         false,
         {.Name = "Zakłady Meblowe Żuraw S.A."_w,
          .Street = "ul. Zgierska 9",
          .PostCode = "91-002",
          .City = "Łódź"_w,
          .Nip = "725-18-01-126"}},
        // Typed by hand: lines, the first naming the address.
        {"Żuraw",
         "Magazyn Żuraw\r\nul. Zgierska 9\r\n91-002 Łódź"_w,
         false,
         {.Name = "Magazyn Żuraw"_w,
          .Street = "ul. Zgierska 9",
          .PostCode = "91-002",
          .City = "Łódź"_w,
          .Nip = "725-18-01-126"}},
        // The name and NIP the document was issued with come before the
        // card's, the address named by hand before both.
        {"Żuraw",
         "",
         false,
         {.Name = "Żuraw Meble S.A."_w,
          .Street = "ul. Piotrkowska 1",
          .PostCode = "90-001",
          .City = "Łódź"_w,
          .Nip = "725-00-00-000"},
         "Żuraw Meble S.A.\t725-00-00-000"_w},
        {"Żuraw",
         "Magazyn Żuraw\r\nul. Zgierska 9\r\n91-002 Łódź"_w,
         false,
         {.Name = "Magazyn Żuraw"_w,
          .Street = "ul. Zgierska 9",
          .PostCode = "91-002",
          .City = "Łódź"_w,
          .Nip = "725-00-00-000"},
         "Żuraw Meble S.A.\t725-00-00-000"_w},
        // A company typed but not stored prints under its identifier.
        {"Jan Nowak",
         "ul. Polna 3\t00-001\tWarszawa\t\t",
         false,
         {.Name = "Jan Nowak", .Street = "ul. Polna 3", .PostCode = "00-001", .City = "Warszawa"}},
        {"Jan Nowak",
         "ul. Polna 3\r\nWarszawa",
         false,
         {.Name = "Jan Nowak", .Street = "ul. Polna 3", .City = "Warszawa"}},
    };
    for (const auto& c : cases) {
        // Identifiers are kept as UTF-8 in the table so that they can be shown in the trace, and
        // are converted here because the store's sections are written in Windows-1250.
        const std::string identifier = platform::Utf8ToWin1250(c.identifier);
        SCOPED_TRACE(std::string(c.identifier) + " / " + platform::Win1250ToUtf8(c.addressText));
        const PrintCompany company = ReadPrintCompany(&companies, {.Identifier = identifier,
                                                                   .AddressText = c.addressText,
                                                                   .Shipping = c.shipping,
                                                                   .NameAndNip = c.nameAndNip});
        // Each field is compared on its own, so a failure names the field. Fields a case leaves
        // out are expected to be empty, which also catches an account or a REGON leaking into a
        // customer's data.
        EXPECT_EQ(company.Name, c.wanted.Name);
        EXPECT_EQ(company.Street, c.wanted.Street);
        EXPECT_EQ(company.PostCode, c.wanted.PostCode);
        EXPECT_EQ(company.City, c.wanted.City);
        EXPECT_EQ(company.Nip, c.wanted.Nip);
        EXPECT_EQ(company.Regon, c.wanted.Regon);
        EXPECT_EQ(company.Bdo, c.wanted.Bdo);
        EXPECT_EQ(company.AccountNumber, c.wanted.AccountNumber);
        EXPECT_EQ(company.Bank, c.wanted.Bank);
        EXPECT_EQ(company.Swift, c.wanted.Swift);
    }
    // Contacts are checked by substring, as they arrive as markup: the phone number must appear in
    // it, and the e-mail address must have become a mailto link.
    const PrintCompany own = ReadPrintCompany(&companies, {.Identifier = "Moja firma"});
    EXPECT_NE(own.ContactsMarkup.find("12 345 67 89"), std::string::npos);
    EXPECT_NE(own.ContactsMarkup.find("mailto:biuro@dab.pl"), std::string::npos);
}

TEST_F(EditorPrintDataTest, ADamagedListPrintsTheCompanyWithoutItAndIsLogged)
{
    companies.WriteString("Zepsuta", "Nazwa", "Zepsuta");
    // The text is no valid address list: a street and a code with only the 0x95 byte between them.
    // The literal is split because "0" would otherwise continue the escape.
    companies.WriteString("Zepsuta", "Adr",
                          "ul. Polna 3\x95"
                          "00-001");
    std::vector<std::string> logged;
    // The sink is global and the lambda refers to the local vector, so the earlier sink is kept
    // here and must be put back before the vector is gone.
    const platform::LogSink before =
        platform::SetLogSink([&logged](std::string_view line) { logged.emplace_back(line); });
    PrintCompany company;
    // The damaged list must not stop the printout: the company is still returned, with its name
    // and an empty street.
    EXPECT_NO_THROW(company = ReadPrintCompany(&companies, {.Identifier = "Zepsuta"}));
    platform::SetLogSink(before);
    EXPECT_EQ(company.Name, "Zepsuta");
    EXPECT_EQ(company.Street, "");
    // Exactly one line is expected. The assertion is fatal because the next check reads logged[0],
    // which would be out of range for an empty vector.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Zepsuta"), std::string::npos);
}

TEST_F(EditorPrintDataTest, TheEditorsDocumentBecomesPrintData)
{
    trade::DocumentRecord record;
    record.IssueDate = util::EncodeDate(2026, 12, 14);
    record.PlaceOfIssue = "Kraków"_w;
    record.PaymentMethod = "Przelew";
    record.Issuer = "Anna Wiśniewska"_w;
    record.Counterparty = "Żuraw"_w;
    record.Pricing = {.SalePricesNet = true, .NetCalculation = true};
    // The document's data is spread over two lists in the same order: the record's positions bring
    // the remark and the GTU code, while the rows bring quantity, price, VAT, unit and discount.
    // Position 0 of the result is checked for values from both.
    record.Positions = {{.Name = "Stół dębowy"_w, .Remark = "lakierowany", .Gtu = "07"}, {.Name = "Krzesło"_w}};
    const std::vector<trade::PositionRow> rows = {
        {.Name = "Stół dębowy"_w,
         .Pkwiu = "31.01.12-",
         .Unit = "szt.",
         .VatLabel = "23 %",
         .Quantity = Currency::FromDouble(1.5),
         .Price = Currency::FromUnits(2400)},
        {.Name = "Krzesło"_w,
         .Unit = "szt.",
         .VatLabel = "8 %",
         .Quantity = Currency::FromUnits(4),
         .Discount = Currency::FromUnits(10),
         .Price = Currency::FromUnits(300),
         .KeptUnit = "kpl."},
    };

    // The key is 202612 followed by the number, so "20261212/12/2026" must print as "12/12/2026".
    // Today is set one day after the issue date so that a due date counted from the wrong day
    // would show.
    const DocumentPrintData data = MakeEditorPrintData({.Kind = SectionCode::kSalesInvoice,
                                                        .Key = "20261212/12/2026",
                                                        .Record = record,
                                                        .Rows = rows,
                                                        .Rates = rates,
                                                        .Calculation = {.PriceIsNet = true, .NetCalculation = true},
                                                        .Companies = &companies,
                                                        .Today = util::EncodeDate(2026, 12, 15),
                                                        .PaymentDays = 14});
    EXPECT_EQ(data.Number, "12/12/2026");
    EXPECT_EQ(data.IssueDate, record.IssueDate);
    // A record without a sale date was sold on its issue date.
    EXPECT_EQ(data.SaleDate, record.IssueDate);
    // The payment days run from the issue date: 14 December plus 14 gives 28 December, although
    // today is given as the 15th.
    EXPECT_EQ(data.DueDate, record.IssueDate + 14);
    EXPECT_EQ(data.PlaceOfIssue, "Kraków"_w);
    EXPECT_EQ(data.Issuer, "Anna Wiśniewska"_w);
    EXPECT_EQ(data.OwnCompany.Name, "Stolarnia Dąb Sp. z o.o."_w);
    // The record names the buyer only by the identifier "Żuraw"; the full name and the city are
    // looked up in the companies store.
    EXPECT_EQ(data.Buyer.Name, "Zakłady Meblowe Żuraw S.A."_w);
    EXPECT_EQ(data.Buyer.City, "Łódź"_w);
    // The record has no receiver address, so no second party is printed.
    EXPECT_FALSE(data.SeparateReceiver);

    ASSERT_EQ(data.Positions.size(), 2u);
    // The quantity as the positions grid shows it.
    EXPECT_EQ(data.Positions[0].QuantityText, "1,50");
    EXPECT_EQ(data.Positions[0].Price, Currency::FromUnits(2400));
    EXPECT_EQ(data.Positions[0].Remarks, "lakierowany");
    EXPECT_EQ(data.Positions[0].Gtu, "07");
    // The unit and code of the goods, and the unit the document keeps.
    EXPECT_EQ(data.Positions[0].Unit, "szt.");
    EXPECT_EQ(data.Positions[0].Pkwiu, "31.01.12-");
    // No value means that the document keeps no unit of its own, which differs from keeping an
    // empty one. The second row keeps "kpl." beside the row's own "szt.".
    EXPECT_EQ(data.Positions[0].KeptUnit, std::nullopt);
    EXPECT_EQ(data.Positions[1].KeptUnit, "kpl.");
    EXPECT_EQ(data.Positions[1].QuantityText, "4");
    EXPECT_EQ(data.Positions[1].Discount, Currency::FromUnits(10));

    // 1.5 x 2400 = 3600 at 23 %; 4 x 270 = 1080 at 8 %.
    EXPECT_EQ(data.Totals.TotalNet, Currency::FromUnits(4680));
    // VAT is worked out per rate: 23 % of 3600 is 828 and 8 % of 1080 is 86.40, together 914.40.
    EXPECT_EQ(data.Totals.TotalVat, Currency::FromDouble(828 + 86.4));
    // No receivable is passed in, so the whole gross amount is still due: 4680 + 914.40 = 5594.40.
    EXPECT_EQ(data.Receivable.Remaining, data.Totals.TotalGross());
}

// Each row of an export or EU invoice prints its own packaging.
TEST_F(EditorPrintDataTest, ARowsPackagingReachesThePrintout)
{
    trade::DocumentRecord record;
    record.Positions = {{.Name = "Stół dębowy"_w}, {.Name = "Krzesło"_w}};
    const std::vector<trade::PositionRow> rows = {
        {.Name = "Stół dębowy"_w,
         .VatLabel = "0 %",
         .Quantity = Currency::FromUnits(3),
         .Price = Currency::FromUnits(2400),
         .Packaging = {.Name = "Skrzynia",
                       .PackageWeight = Currency::FromDouble(12.5),
                       .GoodsWeight = Currency::FromUnits(30),
                       .Count = Currency::FromUnits(3)}},
        {.Name = "Krzesło"_w, .VatLabel = "0 %", .Quantity = Currency::FromUnits(4), .Price = Currency::FromUnits(300)},
    };
    // No companies store is given, as packaging depends only on the rows; the print data must be
    // built without one.
    const DocumentPrintData data = MakeEditorPrintData(
        {.Kind = SectionCode::kEuInvoice, .Key = "2026121/1/2026", .Record = record, .Rows = rows, .Rates = rates});
    ASSERT_EQ(data.Positions.size(), 2u);
    // The printed names differ from the row's: PackageWeight becomes PackagingWeight and Count
    // becomes Packages. The weights 12.5 and 30 differ, so swapping them would fail the checks
    // below.
    const PositionPackaging& packed = data.Positions[0].Packaging;
    EXPECT_EQ(packed.Name, "Skrzynia");
    EXPECT_EQ(packed.PackagingWeight, Currency::FromDouble(12.5));
    EXPECT_EQ(packed.GoodsWeight, Currency::FromUnits(30));
    EXPECT_EQ(packed.Packages, Currency::FromUnits(3));
    // The second row has no packaging and must not inherit the first one's: its name stays empty
    // and its count zero.
    EXPECT_TRUE(data.Positions[1].Packaging.Name.empty());
    EXPECT_EQ(data.Positions[1].Packaging.Packages, Currency());
}

// A receiver address stored in the document is enough to make the receiver a separate party on the
// printout.
TEST_F(EditorPrintDataTest, AReceiverAddressOfItsOwnIsPrintedApart)
{
    trade::DocumentRecord record;
    record.Counterparty = "Żuraw"_w;
    record.BuyerAddress = "ul. Piotrkowska 1\t90-001\tŁódź\t\t"_w;
    // This address is on no company card, so it can only reach the printout from the record.
    record.ReceiverAddress = "ul. Magazynowa 4\t95-100\tZgierz\t\t";
    const std::vector<trade::PositionRow> rows;
    const DocumentPrintData data = MakeEditorPrintData(
        {.Key = "2026121/1/2026", .Record = record, .Rows = rows, .Rates = rates, .Companies = &companies});
    EXPECT_TRUE(data.SeparateReceiver);
    EXPECT_EQ(data.Buyer.Street, "ul. Piotrkowska 1");
    EXPECT_EQ(data.Receiver.Street, "ul. Magazynowa 4");
    // The receiver's address text carries no name, so the name comes from the counterparty's card,
    // just as for the buyer.
    EXPECT_EQ(data.Receiver.Name, "Zakłady Meblowe Żuraw S.A."_w);
    // No issue date stored: the month key's.
    EXPECT_EQ(data.IssueDate, util::EncodeDate(2026, 12, 1));
}

TEST_F(EditorPrintDataTest, TheReceivablesCurrencyAndRateArePrinted)
{
    trade::DocumentRecord record;
    const std::vector<trade::PositionRow> rows;
    model::TKursWaluty rate;
    rate.Multiplier = Currency::FromUnits(1);
    // The rate is set and later compared as a raw value, which keeps floating-point rounding out
    // of the check.
    rate.SellRate = Currency::FromRaw(43000);
    const DocumentPrintData euro =
        MakeEditorPrintData({.Key = "2026121/1/2026",
                             .Record = record,
                             .Rows = rows,
                             .Rates = rates,
                             .Receivable = trade::DocumentReceivable{.CurrencyCode = "EUR", .Rate = rate}});
    EXPECT_EQ(euro.Receivable.CurrencyCode, "EUR");
    // The rate is quoted for one unit (Multiplier is 1), so the printed exchange rate equals the
    // selling rate.
    EXPECT_EQ(euro.ExchangeRate, Currency::FromRaw(43000));
    // Without a receivable (or in złoty) the document is in złoty.
    const DocumentPrintData zloty =
        MakeEditorPrintData({.Key = "2026121/1/2026", .Record = record, .Rows = rows, .Rates = rates});
    // A złoty document has an empty currency code, not "PLN", and an exchange rate of exactly 1,
    // so code that uses the rate needs no special case.
    EXPECT_EQ(zloty.Receivable.CurrencyCode, "");
    EXPECT_EQ(zloty.ExchangeRate, Currency::FromUnits(1));
}

TEST_F(EditorPrintDataTest, LinesWithoutTheirOwnUnitAndCodePrintTheGoodsOnesUnlessTheDocumentKeepsItsOwn)
{
    // The goods are a second set of sections in the same database file, kept apart from the
    // companies by the name "towary".
    store::TSqliteBiggerIniFile goods{database, "towary"};
    goods.WriteString("Usługa montażu"_w, "jm", "godz.");
    goods.WriteString("Usługa montażu"_w, "sww", "43.21.10-00.00");
    goods.WriteString("Deska"_w, "jm", "");
    // This is an input mask with nothing typed in. It is not an empty string, yet it has to count
    // as having no code, or it would win over the code the document keeps.
    goods.WriteString("Deska"_w, "sww", "  .  .  -  .  ");
    // The record has no positions at all. The printed positions still number five, so it is the
    // rows that decide how many there are.
    trade::DocumentRecord record;
    // The last two arguments default to no value, meaning that the document keeps no unit or code
    // of its own. Strings are taken by value and moved, as each one is used once.
    auto row = [](std::string name, std::string unit, std::string pkwiu, std::optional<std::string> keptUnit = {},
                  std::optional<std::string> keptPkwiu = {}) {
        trade::PositionRow position;
        position.Name = std::move(name);
        position.Unit = std::move(unit);
        position.Pkwiu = std::move(pkwiu);
        position.KeptUnit = std::move(keptUnit);
        position.KeptPkwiu = std::move(keptPkwiu);
        return position;
    };
    const std::vector<trade::PositionRow> rows = {
        // An older line: nothing of its own, the goods have both.
        row("Usługa montażu"_w, "", ""),
        // The same goods, the unit and code the document keeps from before
        // the goods changed: the kept ones.
        row("Usługa montażu"_w, "", "", "h", "43.21.10-00.01"),
        // Its own unit and code win over the goods'.
        row("Usługa montażu"_w, "h", "43.99.90-00.00"),
        // The goods hold an empty unit and the empty mask: the kept ones.
        row("Deska"_w, "", "", "m3", "16.10.10-00.00"),
        // No goods of that name: the kept ones.
        row("Nieznany"_w, "", "", "szt.", "01.01.01-00.00"),
    };
    // The goods are reached only through the GoodsTexts callback. It captures the local store by
    // reference, which is fine because the store outlives this call.
    const DocumentPrintData data = MakeEditorPrintData(
        {.Key = "2026121/1/2026",
         .Record = record,
         .Rows = rows,
         .Rates = rates,
         .Companies = &companies,
         .GoodsTexts = [&goods](std::string_view name) { return trade::ReadGoodsPrintTexts(goods, name); }});
    struct Wanted {
        std::string Unit, Pkwiu;
    };
    // These follow the order of the rows. The first gets both texts from the goods; the second has
    // the same goods but kept texts, which win; the third has its own; the last two can use only
    // the kept ones.
    const std::vector<Wanted> wanted = {{"godz.", "43.21.10-00.00"},
                                        {"h", "43.21.10-00.01"},
                                        {"h", "43.99.90-00.00"},
                                        {"m3", "16.10.10-00.00"},
                                        {"szt.", "01.01.01-00.00"}};
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(data.Positions.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(i);
        const PrintPosition& printed = data.Positions[i];
        // This is the choice a printout makes: the kept text if there is one, otherwise the
        // position's. For the second row the kept "h" hides the goods' "godz."; for the first
        // nothing is kept, so "godz." is printed.
        EXPECT_EQ(printed.KeptUnit.value_or(printed.Unit), wanted[i].Unit);
        EXPECT_EQ(printed.KeptPkwiu.value_or(printed.Pkwiu), wanted[i].Pkwiu);
    }
}

TEST_F(EditorPrintDataTest, AnEuroDocumentPrintsTheOwnEuroAccountAndAStaleAddressIndexTheFirstAddress)
{
    model::TKontaLista accounts;
    // Only the second account has a currency, and no chosen account index is stored. The euro
    // account must therefore be found by its currency and not by its place in the list.
    for (const auto& [number, currency] :
         {std::pair{"12 1020 2892 0000 5102 0123 4567", ""}, std::pair{"61 1090 1014 0000 0712 1981 2874", "EUR"}}) {
        auto account = accounts.NewItem();
        static_cast<model::TKonto*>(account.get())->Number = number;
        static_cast<model::TKonto*>(account.get())->Currency = currency;
        accounts.Add(std::move(account));
    }
    companies.WriteString("Moja firma", "Konta", accounts.GetAsString());
    // The buyer's chosen address was deleted after the index was kept.
    companies.WriteString("Żuraw"_w, "Adr",
                          AddressList(
                              {{"ul. Piotrkowska 1", "90-001", "Łódź"_w}, {"ul. Zgierska 9", "91-002", "Łódź"_w}}));
    // The list has two addresses, so index 4 points past its end. The first address is printed
    // instead, and the name and NIP are unaffected.
    companies.WriteInteger("Żuraw"_w, "OstAdr", 4);
    trade::DocumentRecord record;
    record.Counterparty = "Żuraw"_w;
    const std::vector<trade::PositionRow> rows;
    const DocumentPrintData data =
        MakeEditorPrintData({.Key = "2026121/1/2026",
                             .Record = record,
                             .Rows = rows,
                             .Rates = rates,
                             .Companies = &companies,
                             .Receivable = trade::DocumentReceivable{.CurrencyCode = "EUR"}});
    // The account is stored without a country code, and "PL " is put before it here. In the
    // company test above, a number that already starts with PL is printed unchanged.
    EXPECT_EQ(data.OwnCompany.AccountNumber, "PL 61 1090 1014 0000 0712 1981 2874");
    EXPECT_EQ(data.Buyer.Name, "Zakłady Meblowe Żuraw S.A."_w);
    EXPECT_EQ(data.Buyer.Nip, "725-18-01-126");
    EXPECT_EQ(data.Buyer.Street, "ul. Piotrkowska 1");
}

}  // namespace
}  // namespace orv::output
