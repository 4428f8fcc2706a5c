// A rename or merge of categories reaches the stored documents, goods,
// companies and organizer cards that carry the old names.

#include "app/options/category_renames.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "model/organizer/tasks.h"
#include "model/people/employees.h"
#include "model/services/card_services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orv::util::TStringList;

// The companies whose cards the test stores.
class TwoCompanies : public orv::model::TCompanyDirectory {
public:
    TStringList CompanyNames() const override { return TStringList{"Alfa", "Moja firma"}; }
    void CompanyChanged(std::string_view) override {}
    std::string CompanyDisplayName(std::string_view name) const override { return std::string(name); }
};

TEST(CategoryRenames, RenamesAndMergesReachEveryStoredEntryAndLeaveTheOthersAsTheyWere)
{
    orv::test::StartedSession started;
    ASSERT_TRUE(started.Started());
    orv::app::Session& session = started.Get();
    auto& faktury = session.Faktury();
    faktury.WriteString("2024031/03/2024", "Kateg", "Pilne\tStali");  // rename
    faktury.WriteString("2024032/03/2024", "Kateg", "Pilne\tVIP");    // merge
    faktury.WriteString("2024033/03/2024", "Kateg", "Inne");
    faktury.WriteString("2024034/03/2024", "Odbior", "Beta");  // none
    session.GetKindStore(orv::model::SectionCode::kGoods)->WriteString("Kawa", "Kateg", "Stali");
    session.GetKindStore(orv::model::SectionCode::kCompanies)->WriteString("Alfa", "Kateg", "Pilne");
    session.GetKindStore(orv::model::SectionCode::kPurchase)->WriteString("2024031/03/2024", "Kateg", "Pilne");

    // Cards of two companies: a task of Alfa, an employee of the own company.
    TwoCompanies companies;
    const orv::model::TCardServices services{.Companies = &companies, .OrganizerStore = &session.Notatnik()};
    {
        orv::model::TZadaniaLista tasks(&services);
        auto task = tasks.CreateItem(false);
        task->SetFirma("Alfa");
        task->Categories = "Stali";
        tasks.AddItem(std::move(task));
        tasks.Save();
        orv::model::TPracownicyLista employees(&services);
        orv::model::TPracownik* anna = employees.FindOrCreate("Anna Nowak", "Moja firma", orv::model::kMarker0);
        anna->Categories = "Inne";
        employees.Save();
    }
    const std::string employeesBefore = session.Notatnik().ReadString("Moja firma", "152", "");

    // "Pilne" merged into "VIP", "Stali" renamed "Stali klienci".
    const orv::app::CategoryRenameResult result =
        orv::app::RenameStoredCategories(session, TStringList{"Pilne", "Stali"}, TStringList{"VIP", "Stali klienci"});
    EXPECT_EQ(faktury.ReadString("2024031/03/2024", "Kateg", ""), "VIP\tStali klienci");
    EXPECT_EQ(faktury.ReadString("2024032/03/2024", "Kateg", ""), "VIP");
    EXPECT_EQ(faktury.ReadString("2024033/03/2024", "Kateg", ""), "Inne");
    EXPECT_FALSE(faktury.ValueExists("2024034/03/2024", "Kateg"));
    EXPECT_EQ(session.GetKindStore(orv::model::SectionCode::kGoods)->ReadString("Kawa", "Kateg", ""), "Stali klienci");
    EXPECT_EQ(session.GetKindStore(orv::model::SectionCode::kCompanies)->ReadString("Alfa", "Kateg", ""), "VIP");
    EXPECT_EQ(session.GetKindStore(orv::model::SectionCode::kPurchase)->ReadString("2024031/03/2024", "Kateg", ""),
              "VIP");
    EXPECT_EQ(result.Records, 5);

    orv::model::TZadaniaLista tasks(&services);
    tasks.Load();
    ASSERT_EQ(tasks.Count(), 1);
    EXPECT_EQ(tasks.GetItem(0)->Categories, "Stali klienci");
    // The own company's cards carried no old name: written as they were.
    EXPECT_EQ(session.Notatnik().ReadString("Moja firma", "152", ""), employeesBefore);
    EXPECT_EQ(result.Cards, 1);

    // Renames apply in order: a chain ends at its last name.
    orv::app::RenameStoredCategories(session, TStringList{"Inne", "Pozostale"}, TStringList{"Pozostale", "Reszta"});
    EXPECT_EQ(faktury.ReadString("2024033/03/2024", "Kateg", ""), "Reszta");
}

}  // namespace
