/*
 * Checks how the folder trees of goods, companies and transfers are turned into text, loaded and
 * saved; the text is kept under the key foldat in the sections towary, firmy and przelewy. On
 * loading, a missing or unreadable goods or company tree is built from the entries of its store.
 * On saving, the modified flag decides what is written unless writing is forced. The fixture gives
 * each of its tests a fresh session with two goods and two address entries, one of them temporary.
 */
#include "app/kinds/folder_trees.h"
#include "app/queries/list_row_look.h"
#include "app_test_support.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::literals;
using orv::app::FolderTreeKind;

// Byte 95 hex is the bullet in Windows-1250. It stands here beside angle brackets, ampersands and
// quotes, so that neither a separator nor a markup character in the user's text may split or cut
// an entry: two values go in and two must come back.
TEST(FolderTrees, AValueWithABulletComesBackWhole)
{
    orv::util::TTrTree tree;
    auto folder = std::make_unique<orv::util::TTrItem>();
    folder->SetName("Narzędzia <ręczne> & \x95 inne"_w);
    folder->Values().Add("Młotek \x95 duży"_w);
    folder->Values().Add("Klucz \"10\" & <M6>"_w);
    // Ownership passes to the tree here, so the folder has to be filled before this line and its
    // pointer not used after it.
    tree.Root().Children().Add(std::move(folder));
    tree.Root().Values().Add("Śruba"_w);

    const std::string stored = orv::app::FolderTreeToStored(tree);
    // The tree is stored as one value under one key, so its text has to stay on a single line.
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    EXPECT_EQ(stored.find('\r'), std::string::npos);

    orv::util::TTrTree back;
    orv::app::FolderTreeFromStored(back, stored);
    ASSERT_EQ(back.Root().Children().Count(), 1);
    const orv::util::TTrItem& read = *back.Root().Children().Items(0);
    EXPECT_EQ(read.Name(), "Narzędzia <ręczne> & \x95 inne"_w);
    ASSERT_EQ(read.Values().Count(), 2);
    // Looked up by text, not by position, so the test does not fix the order of the values.
    EXPECT_TRUE(read.Values().IndexOf("Młotek \x95 duży"_w) >= 0);
    EXPECT_TRUE(read.Values().IndexOf("Klucz \"10\" & <M6>"_w) >= 0);
    EXPECT_EQ(back.Root().Values().Count(), 1);
}

class FolderTreeStore : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed start just returns
    // here and each test asserts Started() itself.
    FolderTreeStore()
    {
        if (!session_.Started())
            return;
        session_.Get().Towary().WriteString("Młotek"_w, "Cena", "1");
        session_.Get().Towary().WriteString("Klucz", "Cena", "1");
        session_.Get().Adresy().WriteString("Alfa", "NIP", "1");
        session_.Get().Adresy().WriteString(orv::app::TemporaryEntryName(), "NIP", "");
    }
    orv::app::FolderTreeLoad Load()
    {
        // Now is fixed at 10 March 2024 plus half a day, that is 12:00:00, because this time
        // becomes part of the key under which an unreadable text is kept.
        return {.Ovconfig = session_.Get().Ovconfig(),
                .Goods = session_.Get().Towary(),
                .Companies = session_.Get().Adresy(),
                .Prompts = session_.Prompts(),
                .ReportError = [this](const std::exception&) { ++reported_; },
                .Now = orv::util::EncodeDate(2024, 3, 10) + 0.5};
    }
    orv::test::StartedSession session_;
    orv::util::TTrTree goods_, companies_, transfers_;
    int reported_ = 0;
};

TEST_F(FolderTreeStore, MissingTreesAreBuiltFromTheStores)
{
    ASSERT_TRUE(session_.Started());
    orv::app::LoadFolderTrees(Load(), {&goods_, &companies_, &transfers_});
    EXPECT_EQ(goods_.Root().Values().Count(), 2);
    EXPECT_EQ(companies_.Root().Values().Count(), 1) << "the temporary entry is no company";
    // Load is given no store for transfers, so this tree stays empty.
    EXPECT_EQ(transfers_.Root().Values().Count(), 0);
    EXPECT_TRUE(session_.Prompts().shown.empty());
}

TEST_F(FolderTreeStore, AnUnreadableTreeIsKeptReportedAndRebuilt)
{
    ASSERT_TRUE(session_.Started());
    auto& ovconfig = session_.Get().Ovconfig();
    // The text breaks off inside a closing tag. Only two sections are spoiled; the missing
    // transfers tree is no error, hence two prompts and two reports, with goods first.
    for (const char* section : {"towary", "firmy"})
        ovconfig.WriteString(section, "foldat", "<node><node text=\"a\">x</nod");
    orv::app::LoadFolderTrees(Load(), {&goods_, &companies_, &transfers_});

    ASSERT_EQ(session_.Prompts().shown.size(), 2U);
    EXPECT_NE(session_.Prompts().shown[0].Text.find("nazw towarów"_w), std::string::npos);
    EXPECT_NE(session_.Prompts().shown[1].Text.find("identyfikatorów firm"_w), std::string::npos);
    EXPECT_EQ(reported_, 2);
    for (const char* section : {"towary", "firmy"})
        EXPECT_EQ(ovconfig.ReadString(section, "foldat-error-10.03.2024 12:00:00", ""), "<node><node text=\"a\">x</nod")
            << section;
    EXPECT_EQ(goods_.Root().Values().Count(), 2);
    // The company tree was left empty by the failed reading, so it is built anew.
    EXPECT_EQ(companies_.Root().Values().Count(), 1);
}

TEST_F(FolderTreeStore, OnlyModifiedTreesAreWrittenUnlessForced)
{
    ASSERT_TRUE(session_.Started());
    auto& ovconfig = session_.Get().Ovconfig();
    goods_.Root().Values().Add("Nowy");
    goods_.SetModified(true);
    // Only goods carries the flag, so firmy must get no key at all.
    orv::app::SaveFolderTrees(ovconfig, {&goods_, &companies_, &transfers_}, false);
    EXPECT_TRUE(ovconfig.KeyExists("towary", "foldat"));
    EXPECT_FALSE(ovconfig.KeyExists("firmy", "foldat"));
    // A successful save clears the flag, so the tree no longer counts as changed.
    EXPECT_FALSE(goods_.Modified());
    // Forcing writes the empty, unmodified trees as well.
    orv::app::SaveFolderTrees(ovconfig, {&goods_, &companies_, &transfers_}, true);
    EXPECT_TRUE(ovconfig.KeyExists("firmy", "foldat"));
    EXPECT_TRUE(ovconfig.KeyExists("przelewy", "foldat"));
}

}  // namespace
