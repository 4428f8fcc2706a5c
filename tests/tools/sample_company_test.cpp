/*
 * Writes a generated sample company to disk, starts the program on it and checks that the program
 * takes it for real data. The fixture writes the factory data and the database first; Start then
 * creates the session, so session_ is null until a test has called it. Tests read the session's
 * stores directly and, where the entry list matters, open the company in a main window as well.
 * One fixed day is given to both the writer and the window, so the expected months and document
 * numbers do not depend on the clock.
 */
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "app/startup/startup.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/lists/vst_list_box.h"
#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "model/section_codes.h"
#include "platform/folders.h"
#include "platform/system_language.h"
#include "recording_prompts.h"
#include "sample_company_writer.h"
#include "shell/companies/own_company_card.h"
#include "shell/main_window/main_window.h"
#include "store/sqlite_big_ini.h"
#include "test_env.h"
#include "trade/amounts/vat_rates.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/records/position_columns.h"
#include "trade/stock/delivery_list.h"
#include "util/company/company_data.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using orv::model::SectionCode;

// A sample company of five documents per kind, made in the first own
// company's data folder before start-up, so that the program opens it.
class SampleCompany : public ::testing::Test {
protected:
    // The expected keys and months below are worked out from this day; another day moves them all.
    static orv::DateTime Today() { return orv::util::EncodeDate(2024, 3, 10); }

    // The data must be on disk before start-up, so it is written here and not in Start. The
    // database object ends with this constructor, before any test opens the same file through a
    // session.
    SampleCompany()
    {
        orv::sample::WriteSampleFactoryData(program_.Path());
        const auto data = orv::platform::AppDataFolder() / "data";
        std::filesystem::create_directories(data);
        orv::store::TSqliteFile db(data / "data.db");
        summary_ = orv::sample::WriteSampleCompany(db, {.DocumentsPerKind = 5, .Today = Today(), .Goods = 20});
    }
    // True only when start-up ended as started; otherwise tests print the first recorded prompt as
    // the likely reason. The language is fixed to Polish so that the result does not depend on the
    // machine's setting.
    bool Start()
    {
        session_ = std::make_unique<orv::app::Session>(
            orv::app::SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
        return orv::app::RunStartup(*session_, {.Prompts = &prompts_, .LanguageId = [] {
                                                    return orv::platform::kPolishLanguageId;
                                                }}) == orv::app::StartupOutcome::kStarted;
    }

    orv::test::TempHome home_;
    orv::test::TempDir program_{"orv-program"};
    orv::test::RecordingPrompts prompts_;
    orv::sample::SampleCompanySummary summary_;
    // Declared last and so destroyed first, while the prompts and folders it was started with
    // still exist.
    std::unique_ptr<orv::app::Session> session_;
};

TEST_F(SampleCompany, OpensInTheProgramWithItsDocumentsInTheEntryList)
{
    // DocumentsPerKind counts for each kind separately, so the total grows with the list of kinds.
    EXPECT_EQ(summary_.Documents, 5 * static_cast<int>(orv::sample::SampleKinds().size()));
    ASSERT_TRUE(Start()) << (prompts_.shown.empty() ? "" : prompts_.shown.front().Text);
    // The invoices come with module 3.
    session_->SetModules(orv::app::TModuly(orv::app::ParseModuleSelection("m3")));
    orv::app::OpenCompany company(*session_);
    orv::shell::MainWindow window(company, {.Prompts = &prompts_, .Today = Today});
    window.show();

    // Five documents over the twelve months that end in March 2024, one
    // each in June, August and November 2023, January and March 2024; the
    // window opens on the current month.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    EXPECT_EQ(window.ShownMonth(), orv::util::EncodeDate(2024, 3, 1));
    // A key is the year and month followed by the document number: "202403" and "1/03/2024".
    // Numbering starts again each month, so the only document of March is number 1 although it is
    // the fifth of its kind.
    EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"2024031/03/2024"});
    auto* list = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items().Count(), 1);
    // Counterparties are counted from 0: the fifth document, in March, has number 4, and the
    // first, in June, has number 0.
    EXPECT_EQ(list->Items()[0], orv::app::DocumentRowText("1/03/2024", orv::sample::SampleCounterpartyName(4)));
    window.ShowMonth(orv::util::EncodeDate(2023, 6, 1));
    // Changing the month replaces the entries: only the June document is left.
    EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"2023061/06/2023"});

    // The row names the counterparty; the document is a real one: its
    // header and positions read back through the program's stores.
    auto& faktury = session_->Faktury();
    EXPECT_EQ(faktury.ReadString("2023061/06/2023", "Odbior", ""), orv::sample::SampleCounterpartyName(0));
    // Positions are kept in a store of their own under the same section name as the header, so one
    // key finds both halves of a document.
    const auto columns =
        orv::trade::ReadPositionColumns(session_->Faktpoz(), "2023061/06/2023", orv::trade::VatRateList());
    // Stops the test here, because the lines below index the first element.
    ASSERT_EQ(columns.Names.size(), 1u);
    EXPECT_EQ(columns.Names[0], orv::sample::SampleGoodsName(0));
    EXPECT_GT(columns.Prices[0], 0);
    // Gross above net shows that the sample's totals carry VAT.
    EXPECT_GT(summary_.Totals.Gross.Raw(), summary_.Totals.Net.Raw());
}

TEST_F(SampleCompany, FillsAMonthOfEveryListedKindWithNumbersFromOne)
{
    ASSERT_TRUE(Start());
    // Every kind has its first document in June 2023, so the same key must be found in each kind's
    // own store. The stores are asked directly, without choosing modules or opening a window.
    for (const SectionCode kind : orv::sample::SampleKinds()) {
        auto* headers = session_->GetKindStore(kind);
        ASSERT_NE(headers, nullptr) << orv::model::ToInt(kind);
        EXPECT_EQ(headers->SectionCount(), 5) << orv::model::ToInt(kind);
        EXPECT_TRUE(headers->HasSection("2023061/06/2023")) << orv::model::ToInt(kind);
    }
}

// The goods are offered (the goods tree's root holds them, the goods
// section lists them) and carry what the program reads: a unit, a VAT label
// and readable deliveries with stock and prices.
TEST_F(SampleCompany, GoodsAreOfferedWithUnitRateAndDeliveries)
{
    ASSERT_TRUE(Start()) << (prompts_.shown.empty() ? "" : prompts_.shown.front().Text);
    auto& towary = session_->Towary();
    const orv::trade::VatRateList rates;
    // The first, the second and the last of the 20 goods.
    for (int i : {0, 1, 19}) {
        const std::string name = orv::sample::SampleGoodsName(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(towary.ReadString(name, "jm", ""), "szt.");
        // The label has to be one the program's own rate list knows; -1 means it was not found.
        EXPECT_NE(rates.IndexOf(towary.ReadString(name, "vat", "")), -1);
        orv::trade::TDostawyLista deliveries;
        deliveries.SetAsString(towary.ReadString(name, "dost", ""));
        // Every third of the goods has two deliveries: 0 % 3 is 0 and gives two, while 1 and 19
        // both leave 1 and give one.
        ASSERT_EQ(deliveries.Count(), i % 3 == 0 ? 2 : 1);
        EXPECT_TRUE(deliveries.HasAnyStock());
        EXPECT_GT(deliveries.GetDelivery(0)->GetPrice({.Net = true}).Raw(), 0);
        // The price is read from the deliveries above; the goods have no separate "Cena" key.
        EXPECT_FALSE(towary.ValueExists(name, "Cena"));
    }

    session_->SetModules(orv::app::TModuly(orv::app::ParseModuleSelection("m3")));
    orv::app::OpenCompany company(*session_);
    orv::shell::MainWindow window(company, {.Prompts = &prompts_, .Today = Today});
    window.show();
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    auto* list = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    ASSERT_NE(list, nullptr);
    // The same 20 as the Goods option in the fixture.
    EXPECT_EQ(list->Items().Count(), 20);
}

TEST_F(SampleCompany, CompaniesHaveNameNipAddressAndAccountAndAreListed)
{
    ASSERT_TRUE(Start()) << (prompts_.shown.empty() ? "" : prompts_.shown.front().Text);
    auto& adresy = session_->Adresy();
    // Covers both cases of the account rule below: 0 and 3 divide by 3 and have an account, 1 and
    // 2 have none.
    for (int i : {0, 1, 2, 3}) {
        const std::string name = orv::sample::SampleCounterpartyName(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(adresy.ReadString(name, "Nazwa", ""), name);
        EXPECT_TRUE(orv::util::IsValidNip(adresy.ReadString(name, "NIP", ""))) << adresy.ReadString(name, "NIP", "");
        orv::model::TAdresyLista addresses;
        addresses.SetAsString(adresy.ReadString(name, "Adr", ""));
        ASSERT_EQ(addresses.Count(), 1);
        EXPECT_EQ(addresses.GetItem(0)->PostalCode, "90-001");
        // The address is held only in the "Adr" list, not also in a "Ulica" key.
        EXPECT_FALSE(adresy.ValueExists(name, "Ulica"));
        EXPECT_EQ(adresy.ValueExists(name, "Konta"), i % 3 == 0);
        if (i % 3 == 0) {
            orv::model::TKontaLista accounts;
            accounts.SetAsString(adresy.ReadString(name, "Konta", ""));
            ASSERT_EQ(accounts.Count(), 1);
            // With Verify on, the number has to pass the program's own check, not just be present.
            EXPECT_TRUE(accounts.GetItem(0)->IsValidNumber({.Verify = true})) << accounts.GetItem(0)->Number;
        }
    }

    orv::app::OpenCompany company(*session_);
    orv::shell::MainWindow window(company, {.Prompts = &prompts_, .Today = Today});
    window.show();
    ASSERT_TRUE(window.GoToSection(SectionCode::kCompanies));
    EXPECT_NE(std::find(window.EntryKeys().begin(), window.EntryKeys().end(), orv::sample::SampleCounterpartyName(0)),
              window.EntryKeys().end());
}

// The own company has a name, a NIP and an address: the program opens
// without asking for its data, the own-company card shows them, and it is
// not listed among the companies.  A sample written into a database that
// has an own company keeps that one.
TEST_F(SampleCompany, OwnCompanyHasItsAddressSoTheFirstStartAsksNothing)
{
    {
        // A second database in its own folder, so the sample the fixture wrote stays as it is for
        // the start below.
        orv::test::TempDir folder{"orv-sample-again"};
        orv::store::TSqliteFile db(folder.Path() / "data.db");
        orv::store::TSqliteBiggerIniFile adresy(db, "adresy");
        // Gives the own company a name but no address, so that anything the writer adds to it can
        // be seen.
        adresy.WriteString("Moja firma", "Nazwa", "Stolarnia Buk");
        (void)orv::sample::WriteSampleCompany(db, {.DocumentsPerKind = 0, .Today = Today(), .Goods = 1});
        EXPECT_EQ(adresy.ReadString("Moja firma", "Nazwa", ""), "Stolarnia Buk");
        // The writer leaves an own company it finds entirely alone: it does not even fill in the
        // missing address.
        EXPECT_FALSE(adresy.KeyExists("Moja firma", "Adr"));
    }
    ASSERT_TRUE(Start()) << (prompts_.shown.empty() ? "" : prompts_.shown.front().Text);

    auto& adresy = session_->Adresy();
    EXPECT_EQ(adresy.ReadString("Moja firma", "Nazwa", ""), orv::sample::SampleOwnCompanyName());
    EXPECT_TRUE(orv::util::IsValidNip(adresy.ReadString("Moja firma", "NIP", "")));
    orv::model::TAdresyLista addresses;
    addresses.SetAsString(adresy.ReadString("Moja firma", "Adr", ""));
    ASSERT_EQ(addresses.Count(), 1);
    // Refers to the list's item and is used again for the card below, so the list must live until
    // then.
    const orv::model::TAdres& address = *addresses.GetItem(0);
    EXPECT_FALSE(address.Street.empty());
    // Differs from the 90-001 of the counterparties, so a mix-up of the two addresses would show.
    EXPECT_EQ(address.PostalCode, "90-006");
    EXPECT_FALSE(address.City.empty());

    orv::shell::OwnCompanyCard card(*session_, prompts_);
    EXPECT_FALSE(card.LacksAddress());
    card.BeginOwnCompany();
    // The card's fields are compared between BeginOwnCompany and EndOwnCompany, while it is
    // showing the own company.
    EXPECT_EQ(card.Frame().cbNazwa()->GetText(), orv::sample::SampleOwnCompanyName());
    EXPECT_EQ(card.Frame().cbUlica()->GetText(), address.Street);
    card.EndOwnCompany();

    orv::app::OpenCompany company(*session_);
    orv::shell::MainWindow window(company, {.Prompts = &prompts_, .Today = Today});
    window.show();
    ASSERT_TRUE(window.GoToSection(SectionCode::kCompanies));
    const auto keys = window.EntryKeys();
    // The own company is a section of the same store as the counterparties, so the list has to
    // leave it out by itself.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Moja firma"), 0);
}

}  // namespace
