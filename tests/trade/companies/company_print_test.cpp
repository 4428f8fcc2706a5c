// One company's print data: which address, which account, which name, and
// the forms every printout takes it in.

#include "trade/companies/company_print.h"

#include "model/bank_accounts.h"
#include "model/document_kinds.h"
#include "model/named_addresses.h"
#include "model/organizer/company_cards.h"
#include "model/organizer/own_fields.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include "test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;

struct AddressRow {
    std::string Street, PostCode, City, Name;
};

// Turns rows into the stored text of an address list; the position of a row becomes the index that
// keys such as OstOdb refer to.
std::string AddressList(const std::vector<AddressRow>& rows)
{
    model::TAdresyLista list;
    list.SetAsString("");
    for (size_t i = 0; i < rows.size(); ++i) {
        // A list set from empty text may already hold a first item. Row 0 fills that item if it is
        // there, since adding another would shift every index by one.
        model::TAdres* address = i == 0 ? list.GetItem(0) : nullptr;
        if (!address) {
            auto item = list.NewItem();
            // The pointer is taken before the item is moved into the list and used afterwards,
            // which relies on the list keeping that same object.
            address = static_cast<model::TAdres*>(item.get());
            list.Add(std::move(item));
        }
        address->Street = rows[i].Street;
        address->PostalCode = rows[i].PostCode;
        address->City = rows[i].City;
        address->AddressName = rows[i].Name;
    }
    return list.GetAsString();
}

struct AccountRow {
    std::string Number, Currency, Bank;
};

// Turns rows into the stored text of an account list. An empty currency marks a złoty account.
std::string AccountList(const std::vector<AccountRow>& rows)
{
    model::TKontaLista list;
    for (const AccountRow& row : rows) {
        auto item = list.NewItem();
        auto* account = static_cast<model::TKonto*>(item.get());
        account->Number = row.Number;
        account->Currency = row.Currency;
        account->Bank = row.Bank;
        list.Add(std::move(item));
    }
    return list.GetAsString();
}

class CompanyPrintTest : public ::testing::Test {
protected:
    // The own company has one address, a złoty account and a euro account. Żuraw has two addresses
    // and no account, so the tests can tell buyer from shipping address and own company from
    // counterparty.
    void SetUp() override
    {
        companies.WriteString("Moja firma", "Nazwa", "Stolarnia Dąb Sp. z o.o."_w);
        companies.WriteString("Moja firma", "NIP", "676-246-85-42");
        companies.WriteString("Moja firma", "REGON", "351558390");
        companies.WriteString("Moja firma", "BDO", "000123456");
        companies.WriteString("Moja firma", "Adr", AddressList({{"ul. Św. Filipa 17"_w, "31-150", "Kraków"_w, ""}}));
        companies.WriteString("Moja firma", "Konta",
                              AccountList({{"12 1020 2892 0000 5102 0123 4567", "", "PKO BP"},
                                           {"61 1090 1014 0000 0712 1981 2874", "EUR", "Santander"}}));
        // The byte 0x95 parts the entries. The literal is split after it because "E" is a
        // hexadecimal digit and would otherwise be read as part of the escape; the damaged address
        // list further down is split for the same reason.
        companies.WriteString("Moja firma", "Tel",
                              "Telefon=12 345 67 89\x95"
                              "E-mail=mailto:biuro@dab.pl");
        companies.WriteString("Żuraw"_w, "Nazwa", "Zakłady Meblowe Żuraw S.A."_w);
        // A NIP mask that was left unfilled: blanks and dashes without a digit.
        companies.WriteString("Żuraw"_w, "NIP", "   -   -  -  ");
        companies.WriteString("Żuraw"_w, "Adr",
                              AddressList({{"ul. Piotrkowska 1", "90-001", "Łódź"_w, ""},
                                           {"ul. Zgierska 9", "91-002", "Łódź"_w, "Magazyn Żuraw"_w}}));
        // The index counts from zero, so 1 picks "ul. Zgierska 9" for shipping. No buyer index is
        // stored, and the buyer gets the first address.
        companies.WriteInteger("Żuraw"_w, "OstOdb", 1);
    }

    // Without an argument the document currency is empty, which the tests treat as a złoty
    // document.
    CompanyPrintServices Services(std::string currency = {})
    {
        return {.Companies = &companies, .DocumentCurrency = std::move(currency)};
    }

    // The order matters: the store uses the database and the database lies in the directory, so
    // they are destroyed in the reverse order, the directory last.
    orv::test::TempDir dir{"orv-company-print"};
    store::TSqliteFile database{dir.Path() / "data.db"};
    store::TSqliteBiggerIniFile companies{database, "adresy"};
};

// Each row asks for one form by its number and compares the complete text. Rows with the same
// number differ in company or currency, which shows the rule that chooses.
TEST_F(CompanyPrintTest, SingleFormsTakeTheAddressAccountAndNameTheRulesChoose)
{
    struct Case {
        const char* what;
        std::string identifier;
        std::string currency;
        int form;
        std::string wanted;
    };
    // Form 3 shows the account rule: an empty currency and "PLN" both give the account stored
    // without a currency, unchanged, while "EUR" gives the euro account with "PL " put in front.
    const std::vector<Case> cases = {
        {"buyer address", "Żuraw"_w, "", 8, "Zakłady Meblowe Żuraw S.A."_w},
        {"buyer street", "Żuraw"_w, "", 9, "ul. Piotrkowska 1"},
        {"shipping address with its own name", "Żuraw"_w, "", 2, "Magazyn Żuraw\r\nul. Zgierska 9\r\n91-002 Łódź"_w},
        {"złoty document, złoty account", "Moja firma", "", 3, "12 1020 2892 0000 5102 0123 4567"},
        {"home currency spelled out", "Moja firma", "PLN", 3, "12 1020 2892 0000 5102 0123 4567"},
        {"euro document takes the euro account in IBAN form", "Moja firma", "EUR", 3,
         "PL 61 1090 1014 0000 0712 1981 2874"},
        {"the NIP mask prints empty", "Żuraw"_w, "", 12, ""},
        {"a NIP prints trimmed", "Moja firma", "", 12, "676-246-85-42"},
        {"REGON", "Moja firma", "", 13, "351558390"},
        {"e-mail without mailto", "Moja firma", "", 14, "biuro@dab.pl"},
        {"telephone", "Moja firma", "", 15, "12 345 67 89"},
        {"full name defaults to the name", "Moja firma", "", 16, "Stolarnia Dąb Sp. z o.o."_w},
        {"one-line address", "Żuraw"_w, "", 7, "90-001 Łódź, ul. Piotrkowska 1"_w},
        {"registry key absent", "Żuraw"_w, "", 17, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetCompanyForPrint(Services(c.currency), c.identifier, c.form), c.wanted);
    }
    // Form 25 has nothing to write, and the text passed in must then stay as it was rather than be
    // emptied.
    std::string untouched = "bez zmian";
    WriteCompanyForPrint(untouched, Services(), "Moja firma", true, 25);
    EXPECT_EQ(untouched, "bez zmian");
}

// The stored list is overwritten first, so the euro account from SetUp is gone and only the złoty
// one is left to fall back on.
TEST_F(CompanyPrintTest, AForeignDocumentWithoutAnAccountInItsCurrencyPrintsTheZlotyAccountAsIban)
{
    companies.WriteString("Moja firma", "Konta", AccountList({{"12 1020 2892 0000 5102 0123 4567", "", "PKO BP"}}));
    EXPECT_EQ(GetCompanyForPrint(Services("EUR"), "Moja firma", 3), "PL 12 1020 2892 0000 5102 0123 4567");
    // A number already in IBAN form gets no second prefix.
    companies.WriteString("Moja firma", "Konta", AccountList({{"PL12 1020 2892 0000 5102 0123 4567", "", "PKO"}}));
    // The number starts with "PL" already, so the result is the stored text and not "PL PL12 ...".
    EXPECT_EQ(GetCompanyForPrint(Services("EUR"), "Moja firma", 3), "PL12 1020 2892 0000 5102 0123 4567");
    // A counterparty's account is printed as stored.
    companies.WriteString("Żuraw"_w, "Konta", AccountList({{"98 1140 2004 0000 3002 0000 0001", "", "mBank"}}));
    // The document is in euro here too, yet no "PL " is added: the prefix is for the own company's
    // accounts.
    EXPECT_EQ(GetCompanyForPrint(Services("EUR"), "Żuraw"_w, 3), "98 1140 2004 0000 3002 0000 0001");
    // An account given by the caller replaces the stored one.
    EXPECT_EQ(GetCompanyForPrint(Services(), "Moja firma", 3, "00 1111"), "00 1111");
}

// Address, number and bank elements are written even when empty, while contacts and marks are left
// out altogether. The unfilled NIP mask appears here as stored, although form 12 prints it empty.
TEST_F(CompanyPrintTest, TheXmlBlockWritesItsElementsInOrderAndLeavesOutEmptyContactsAndMarks)
{
    const std::string counterparty = GetCompanyForPrint(Services(), "Żuraw"_w, 0);
    EXPECT_EQ(counterparty, "<Nazwa>Zakłady Meblowe Żuraw S.A.</Nazwa><Ulica>ul. Piotrkowska 1</Ulica>"
                            "<Kod>90-001</Kod><Miasto>Łódź</Miasto><NIP>   -   -  -  </NIP><Regon></Regon>"
                            "<Bdo></Bdo><NumerKonta></NumerKonta><Bank></Bank><SWIFT></SWIFT>"_w);
    // Form 1 is the block for the shipping address and takes the name stored with that address.
    // The 28 bytes are 7 for the opening tag, 13 for "Magazyn Żuraw" at one byte a letter, and 8
    // for the closing tag.
    EXPECT_EQ(GetCompanyForPrint(Services(), "Żuraw"_w, 1).substr(0, 28), "<Nazwa>Magazyn Żuraw</Nazwa>"_w);

    CompanyPrintServices services = Services("EUR");
    // The four fields cover the rules for marks: a named value is printed, one not meant for print
    // is dropped, one without a name prints its value alone, and an empty value is dropped.
    services.CardFields = [](std::string_view identifier) {
        return identifier == "Moja firma" ? std::vector<CompanyCardField>{{"Kapitał"_w, "5000 zł"_w, true},
                                                                          {"Ukryte", "nie drukować", false},
                                                                          {"", "Sąd Rejonowy"_w, true},
                                                                          {"Puste", "", true}}
                                          : std::vector<CompanyCardField>{};
    };
    const std::string own = GetCompanyForPrint(services, "Moja firma", 0);
    const size_t account = own.find("<NumerKonta>PL 61 1090");
    const size_t phone = own.find("<Telefon>Telefon: \xA0 12 345 67 89");
    const std::string nbsp3 = "\xA0\xA0\xA0";
    // A name is followed by a colon and three no-break spaces; six of them part the two marks that
    // remain.
    const size_t marks =
        own.find("<Oznaczenia>Kapitał:"_w + nbsp3 + "5000 zł"_w + nbsp3 + nbsp3 + "Sąd Rejonowy"_w + "</Oznaczenia>");
    // The positions are asserted before they are compared: npos is the largest value, so a missing
    // marks element would still pass as standing after the telephone.
    ASSERT_NE(account, std::string::npos) << own;
    ASSERT_NE(phone, std::string::npos) << own;
    ASSERT_NE(marks, std::string::npos) << own;
    EXPECT_LT(account, phone);
    EXPECT_LT(phone, marks);
    EXPECT_NE(own.find("<Regon>351558390</Regon><Bdo>000123456</Bdo>"), std::string::npos);
}

// The names and print flags come from the settings, the values from the company's card in the
// organizer. They are joined by position, so the order of the definitions decides which value
// belongs to which name.
TEST_F(CompanyPrintTest, TheMarksComeFromTheCompanysOwnFieldsCardAndItsPrintedDefinitions)
{
    // Both stores are opened on the fixture's database, next to the companies store.
    store::TSqliteBiggerIniFile organizer{database, "notatnik"};
    store::TSqliteBiggerIniFile settings{database, "ovconfig"};
    model::TMojePolaLista definitions;
    for (const auto& [name, print] : std::vector<std::pair<std::string, bool>>{
             {"Kapitał"_w, true}, {"Uwagi", false}, {"  ", true}, {"Sąd", true}}) {
        auto item = definitions.NewItem();
        auto* field = static_cast<model::TMojePole*>(item.get());
        field->Name = name;
        field->Print = print;
        definitions.Add(std::move(item));
    }
    model::WriteOwnFields(settings, model::SectionCode::kCompanies, definitions);
    model::TMojeLista cards(nullptr);
    // The values are one text separated by tabs, in the order of the definitions: the second
    // belongs to "Uwagi", the third to the blank name, and "Sąd" gets none.
    auto item = cards.NewItem();
    // Three values for four definitions: the last one is empty.
    static_cast<model::TMoje*>(item.get())->OwnFields = "5000 zł\tnie drukować\tKRS 0000123456"_w;
    cards.Add(std::move(item));
    // The card is found by company identifier and by the key of its document kind; both must match
    // what the reader looks up.
    organizer.WriteString("Moja firma", model::DocumentKindKey(model::SectionCode::kMyEntries), cards.GetAsString());

    const std::vector<CompanyCardField> fields = ReadCompanyCardFields(organizer, settings, "Moja firma");
    // One field for each definition, including the one not printed and the one without a value.
    // Leaving those out is up to CompanyMarksText.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[3].Value, "");
    // A name of blanks prints the value alone.
    const std::string nbsp3 = "\xA0\xA0\xA0";
    EXPECT_EQ(CompanyMarksText(fields), "Kapitał:"_w + nbsp3 + "5000 zł"_w + nbsp3 + nbsp3 + "KRS 0000123456");
    // A company without a card gives an empty list, not four fields with empty values.
    EXPECT_TRUE(ReadCompanyCardFields(organizer, settings, "Żuraw"_w).empty());

    CompanyPrintServices services = Services();
    // Holds references to the two local stores, so the services must not be used after this test's
    // scope ends.
    services.CardFields = [&](std::string_view identifier) {
        return ReadCompanyCardFields(organizer, settings, identifier);
    };
    EXPECT_NE(GetCompanyForPrint(services, "Moja firma", 0).find("<Oznaczenia>Kapitał:"_w), std::string::npos);
    // With no fields the element itself is missing, rather than present and empty.
    EXPECT_EQ(GetCompanyForPrint(services, "Żuraw"_w, 0).find("<Oznaczenia>"), std::string::npos);
}

// Own company and counterparty are filled into one text in two passes. The first replaces the
// plain tags and must leave those starting with "o", which the second pass replaces with Żuraw's
// data.
TEST_F(CompanyPrintTest, TextPrinterTagsOfACounterpartyCarryTheLetterO)
{
    const std::string templateText = "[<nazwa d=10][<onazwa d=12][<nip d=0][<oul d=0][<tel d=0]";
    std::string text = templateText;
    WriteCompanyForPrint(text, Services(), "Moja firma", false, 0);
    EXPECT_EQ(text.find("<nazwa"), std::string::npos) << text;
    EXPECT_NE(text.find("<onazwa d=12"), std::string::npos) << text;
    EXPECT_NE(text.find("676-246-85-42"), std::string::npos) << text;
    // The text printer gets ordinary blanks and the e-mail as stored, with "mailto:", which form
    // 14 removes.
    EXPECT_NE(text.find("Telefon:   12 345 67 89      E-mail:   mailto:biuro@dab.pl"), std::string::npos) << text;
    WriteCompanyForPrint(text, Services(), "Żuraw"_w, false, 0);
    // Covers both the name and the street tag of the counterparty, since each begins with "<o".
    EXPECT_EQ(text.find("<o"), std::string::npos) << text;
    EXPECT_NE(text.find("ul. Piotrkowska 1"), std::string::npos) << text;
    // The letters go out in the Mazovia code page: "ł" is 0x92 there.
    EXPECT_NE(text.find("Zak\x92"
                        "ady"),
              std::string::npos)
        << text;
}

// The callback gives the company's values as they stand on screen. When it returns one, the forms
// below use it in place of the stored record; nullopt sends the reading back to the store.
TEST_F(CompanyPrintTest, AShownBlockPrintsItsUnsavedEdits)
{
    CompanyPrintServices services = Services();
    services.Shown = [](std::string_view identifier) -> std::optional<ShownCompany> {
        if (identifier != "Żuraw"_w)
            return std::nullopt;
        // What is not set here stays empty. The shipping address gets only a name, the account
        // only a number.
        ShownCompany shown{.Name = "Żuraw po zmianie"_w, .Nip = "725-18-01-126"};
        shown.BuyerAddress.Street = "ul. Nowa 5";
        shown.BuyerAddress.PostalCode = "90-002";
        shown.BuyerAddress.City = "Łódź"_w;
        shown.ShippingAddress.AddressName = "Hala B";
        model::TKonto account;
        account.Number = "11 2222";
        shown.Account = account;
        return shown;
    };
    EXPECT_EQ(GetCompanyForPrint(services, "Żuraw"_w, 8), "Żuraw po zmianie"_w);
    EXPECT_EQ(GetCompanyForPrint(services, "Żuraw"_w, 7), "90-002 Łódź, ul. Nowa 5"_w);
    EXPECT_EQ(GetCompanyForPrint(services, "Żuraw"_w, 12), "725-18-01-126");
    // Żuraw has no stored account, so this number can only come from the shown block.
    EXPECT_EQ(GetCompanyForPrint(services, "Żuraw"_w, 3), "11 2222");
    // The shipping form begins with the address's own name; the six characters are exactly "Hala
    // B".
    EXPECT_EQ(GetCompanyForPrint(services, "Żuraw"_w, 2).substr(0, 6), "Hala B");
    // The own company is not shown: read from its record.
    EXPECT_EQ(GetCompanyForPrint(services, "Moja firma", 8), "Stolarnia Dąb Sp. z o.o."_w);
}

// A bad index or a missing address may cost the address, but must not take the name and NIP with
// it.
TEST_F(CompanyPrintTest, AnAddressIndexPointingNowhereOrNoAddressStillPrintsTheNameAndNip)
{
    // The buyer's second address was deleted after the index was stored.
    companies.WriteInteger("Żuraw"_w, "OstAdr", 3);
    companies.WriteString("Żuraw"_w, "NIP", "725-18-01-126");
    // Żuraw has addresses 0 and 1, so index 3 finds nothing and the first address is printed
    // instead.
    EXPECT_EQ(GetCompanyForPrint(Services(), "Żuraw"_w, 9), "ul. Piotrkowska 1");
    EXPECT_EQ(GetCompanyForPrint(Services(), "Żuraw"_w, 12), "725-18-01-126");

    companies.WriteString("Bez adresu", "Nazwa", "Firma Bez Adresu");
    companies.WriteString("Bez adresu", "NIP", "111-111-11-11");
    // No address list is stored at all: the elements are still written, with the street empty
    // right after the name.
    const std::string block = GetCompanyForPrint(Services(), "Bez adresu", 0);
    EXPECT_NE(block.find("<Nazwa>Firma Bez Adresu</Nazwa><Ulica></Ulica>"), std::string::npos) << block;
    EXPECT_NE(block.find("<NIP>111-111-11-11</NIP>"), std::string::npos) << block;
}

// The list text holds just two values, too few to be read as an address. Both blocks must still
// carry name and NIP, and the damage must be logged once, not once for each block.
TEST_F(CompanyPrintTest, ADamagedAddressListPrintsTheNameAndNipAndIsReportedOncePerPrintout)
{
    companies.WriteString("Zepsuta", "Nazwa", "Zepsuta Sp. j.");
    companies.WriteString("Zepsuta", "NIP", "222-222-22-22");
    companies.WriteString("Zepsuta", "Adr",
                          "ul. Polna 3\x95"
                          "00-001");
    // The sink writes into this local list by reference, so it may stay installed only while the
    // list exists.
    std::vector<std::string> logged;
    const platform::LogSink before =
        platform::SetLogSink([&logged](std::string_view line) { logged.emplace_back(line); });
    CompanyPrintServices services = Services();
    // One set is shared by both calls through the same services, so the shipping block finds that
    // the buyer block has already reported this company.
    services.Reported = std::make_shared<std::set<std::string>>();
    const std::string buyer = GetCompanyForPrint(services, "Zepsuta", 0);
    const std::string shipping = GetCompanyForPrint(services, "Zepsuta", 1);
    // Put back before any assertion: a failing ASSERT leaves the test at once, and the sink would
    // then point to a list that is gone.
    platform::SetLogSink(before);
    for (const std::string& block : {buyer, shipping}) {
        EXPECT_NE(block.find("<Nazwa>Zepsuta Sp. j.</Nazwa>"), std::string::npos) << block;
        EXPECT_NE(block.find("<NIP>222-222-22-22</NIP>"), std::string::npos) << block;
    }
    // Two entries would mean that the second block reported again. It is an assertion because the
    // next line reads the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Zepsuta"), std::string::npos);
}

}  // namespace
}  // namespace orv::trade
