/*
 * Checks the repair that puts deleted customers back from the buyers named on invoices. The
 * fixture keeps invoices and address records as two tables of one database, the customers' folders
 * as a tree, and records prompts instead of showing them. A buyer absent from the tree is added to
 * its root and, where no address record exists, gets one from the invoice; a single message then
 * sums up the result. The last test reaches the same repair through the menu.
 */
#include "app/repair/repairs.h"

#include "app_test_support.h"
#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"
#include "util/folders/folder_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orv::literals;
using orv::app::TRepairs;
using orv::test::RecordingPrompts;
using orv::test::TempDir;
using orv::util::PromptKind;

// A company database with invoices, companies and the companies' folders.
class RepairDeletedCustomersTest : public ::testing::Test {
protected:
    RepairDeletedCustomersTest()
        : home_("orv-repair"), db_(home_.Path() / "data.db"), faktury(db_, "faktury"), adresy(db_, "adresy")
    {
        // Add takes the folder over, so the tests find it again by name.
        auto folder = std::make_unique<orv::util::TTrItem>();
        folder->SetName("Stali");
        tree.Root().Children().Add(std::move(folder));
    }

    void Invoice(const std::string& key, const std::string& buyer, const std::string& address = "")
    {
        faktury.WriteString(key, "Odbior", buyer);
        faktury.WriteString(key, "Adr", address);
    }

    orv::app::RepairedCustomers Repair()
    {
        TRepairs repairs(prompts, {.Faktury = faktury, .Adresy = adresy, .CompanyFolders = tree});
        return repairs.RepairDeletedCustomers();
    }

    // Gives "?" when the record holds no address or more than one, so that a comparison fails with
    // a visible value.
    std::string AddressOf(const std::string& company)
    {
        orv::model::TAdresyLista list;
        list.SetAsString(adresy.ReadString(company, "Adr", ""));
        return list.Count() == 1 ? orv::model::AddressListTextToTabText(*list.GetItem(0)) : "?";
    }

    TempDir home_;
    // Declared after home_ and before the two tables, because members are built in this order and
    // each step uses the one before.
    orv::store::TSqliteFile db_;

    orv::store::TSqliteBiggerIniFile faktury, adresy;
    orv::util::TTrTree tree;
    RecordingPrompts prompts;
};

TEST_F(RepairDeletedCustomersTest, PutsMissingBuyersBackOnceAndLeavesKnownOnes)
{
    tree.FindByName("Stali")->Values().Add("Nowak Sp");
    adresy.WriteString("Zieliński"_w, "Adr", "stary");
    adresy.WriteString("Zieliński"_w, "Nazwa", "Zieliński i syn"_w);

    Invoice("k1", "Kowalski;2", "Polna 1\t00-950\tWarszawa\tBiuro\t");
    Invoice("k2", "Kowalski;2", "Inna 5\t11-111\tKraków"_w);
    Invoice("k3", "NOWAK SP");                   // in a folder, another case
    Invoice("k4", "Zieliński"_w, "Nowa\t1\t2");  // record kept, only the tree lacked it
    Invoice("k5", "");
    Invoice("k6", " \t");
    Invoice("k7", "Wiśniewski"_w, "Krótka 2");  // an address of one field

    const auto result = Repair();

    // Buyers are listed in the order of their invoices, each once: k2 repeats Kowalski;2 and k3
    // matches "Nowak Sp" regardless of case. The blank buyers of k5 and k6 are only counted,
    // spaces and tabs being the same as empty.
    EXPECT_EQ(result.Added, (std::vector<std::string>{"Kowalski;2", "Zieliński"_w, "Wiśniewski"_w}));
    EXPECT_EQ(result.WithoutBuyer, 2);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text,
              "Dodano odbiorców: Kowalski;2, Zieliński, Wiśniewski•Pominięto faktury bez odbiorcy: 2"_w);
    EXPECT_EQ(prompts.shown[0].Kind, orv::util::PromptKind::kInformation);

    // The first invoice's address; the name before the ";".
    EXPECT_EQ(AddressOf("Kowalski;2"), "Polna 1\t00-950\tWarszawa\tBiuro\t");
    EXPECT_EQ(adresy.ReadString("Kowalski;2", "Nazwa", "-"), "Kowalski");
    // An address with one field is filled up with empty ones to the usual five, hence the four
    // tabs.
    EXPECT_EQ(AddressOf("Wiśniewski"_w), "Krótka 2\t\t\t\t");
    // Without a ";" the key already is the name, so no separate one is stored.
    EXPECT_FALSE(adresy.ValueExists("Wiśniewski"_w, "Nazwa"));
    // An existing record wins over the invoice, whose address was "Nowa".
    EXPECT_EQ(adresy.ReadString("Zieliński"_w, "Adr", ""), "stary");
    EXPECT_EQ(adresy.ReadString("Zieliński"_w, "Nazwa", ""), "Zieliński i syn"_w);

    // Back in the root folder; nothing blank went in, nothing moved.
    EXPECT_EQ(tree.Root().Values().Text(), "Kowalski;2\r\nWiśniewski\r\nZieliński\r\n"_w);
    // Nowak Sp stays in its folder and is not copied to the root.
    EXPECT_EQ(tree.FindByName("Stali")->Values().Text(), "Nowak Sp\r\n");
    EXPECT_TRUE(tree.Modified());
    EXPECT_FALSE(adresy.SectionExists(""));
    EXPECT_FALSE(adresy.SectionExists("NOWAK SP"));
}

TEST_F(RepairDeletedCustomersTest, WithNothingMissingTheMessageNamesNobody)
{
    tree.Root().Values().Add("Kowalski");
    Invoice("k1", "kowalski");
    // Cleared after the setup, so a set flag at the end could come only from the repair.
    tree.SetModified(false);

    const auto result = Repair();

    EXPECT_TRUE(result.Added.empty());
    ASSERT_EQ(prompts.shown.size(), 1u);
    // With no blank buyers the second part of the message is left out as well.
    EXPECT_EQ(prompts.shown[0].Text, "Dodano odbiorców: "_w);
    EXPECT_FALSE(tree.Modified());
    EXPECT_EQ(adresy.SectionCount(), 0);
}

TEST_F(RepairDeletedCustomersTest, TheMenuRunsTheRepairOnlyForItsButton)
{
    Invoice("k1", "Kowalski");
    struct Case {
        // The button answers start at kPromptFirstCustom, so adding 1 means "Anuluj". The
        // repairing answer has to come last: the rounds share one database, and the record it
        // creates would spoil the check that the others create none.
        int answer;
        bool repaired;
    } cases[] = {{orv::util::kPromptFirstCustom + 1, false}, {2, false}, {orv::util::kPromptFirstCustom, true}};
    for (const Case& c : cases) {
        prompts.shown.clear();
        prompts.answers = {c.answer};
        TRepairs(prompts, {.Faktury = faktury, .Adresy = adresy, .CompanyFolders = tree}).ShowRepairsMenu();
        ASSERT_FALSE(prompts.shown.empty());
        EXPECT_EQ(prompts.shown[0].Text,
                  "Wybierz funkcję naprawczą.•1: Dodaj usuniętych odbiorców na podstawie faktur"_w);
        EXPECT_EQ(prompts.shown[0].Kind, orv::util::PromptKind::kWarning);
        EXPECT_EQ(prompts.shown[0].CustomButtons, "1,Anuluj");
        // The second prompt is the repair's own result message.
        EXPECT_EQ(prompts.shown.size(), c.repaired ? 2u : 1u) << c.answer;
        EXPECT_EQ(adresy.SectionExists("Kowalski"), c.repaired) << c.answer;
    }
}

}  // namespace
