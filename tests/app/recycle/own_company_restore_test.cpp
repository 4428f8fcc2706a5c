/*
 * Checks the texts a recycle bin entry shows, and the restoring of a deleted own company from its
 * zip archive. The fixture builds a small installation in a temporary folder: the bin under
 * "base", the common folder "data" and a company list with one unnamed row. Entries are made by
 * asking the bin for a path and writing an archive there. A restore then adds a row to the list
 * and unpacks into "data.<id>" beside the common folder, so the tests compare the ids and folder
 * names before and after.
 */
#include "app/recycle/recycle_bin.h"

#include "app/own_companies.h"
#include "platform/win1250.h"
#include "test_env.h"
#include "util/archive/zip_archive.h"
#include "util/dates/date_time.h"
#include "util/files/files.h"
#include "zip_test_support.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::app::RestoreResult;
using orv::app::TKosz;
using orv::app::TKoszRzecz;
using orv::model::SectionCode;
using orv::test::TempDir;

TEST(RecycleBinTexts, CaptionsAndQuestionsNameTheEntry)
{
    TKoszRzecz item;
    // Days are whole numbers and the time is the fraction: 9 * 60 + 7 = 547 minutes of 1440. The
    // divisor must stay a double, since integer division would give 0 and the caption 00:00.
    item.DeletedAt = orv::util::EncodeDate(2024, 3, 5) + (9 * 60 + 7) / 1440.0;
    struct Case {
        SectionCode kind;
        std::string key;
        std::string caption, restore, replace;
    } cases[] = {
        {SectionCode::kSalesInvoice, "202401FV 1/01/2024",
         "2024-03-05\xA0\xA0"
         "09:07\xA0\xA0"
         "Faktura nr FV 1/01/2024",
         "Czy na pewno chcesz przywrócić fakturę nr\u00A0FV 1/01/2024?"_w,
         "Faktura nr FV 1/01/2024 już istnieje.\r\nCzy chcesz ją zamienić?"_w},
        {SectionCode::kGoods, "Śruba"_w, "2024-03-05\u00A0\u00A009:07\u00A0\u00A0Towar „Śruba”"_w,
         "Czy na pewno chcesz przywrócić towar „Śruba”?"_w, "Towar „Śruba” już istnieje.\r\nCzy chcesz go zamienić?"_w},
    };
    for (const Case& c : cases) {
        item.Kind = c.kind;
        item.Key = c.key;
        EXPECT_EQ(item.Caption(), c.caption);
        EXPECT_EQ(orv::app::RestoreQuestionText(item), c.restore);
        EXPECT_EQ(orv::app::ReplaceQuestionText(item), c.replace);
    }
    // A kind without a word keeps its quoted key; the date and time stay.
    item.Kind = orv::model::SectionCodeFromInt(151);
    item.Key = "X";
    // The ordinary space before the quoted key stays even though there is no word in front of it.
    EXPECT_EQ(item.Caption(), "2024-03-05\u00A0\u00A009:07\u00A0\u00A0 „X”"_w);
}

// A bin holding a deleted own company, and the installation's companies.
class OwnCompanyRestoreTest : public ::testing::Test {
protected:
    OwnCompanyRestoreTest() : home_("orv-own"), bin_(home_.Path() / "base", "")
    {
        // The row with the empty id takes index 0, so the first restored company lands at index 1.
        companies_.Items().push_back({.Id = "", .Path = ""});
        fs::create_directories(Common());
    }

    fs::path Common() const { return home_.Path() / "data"; }

    // The bin entry of a deleted company whose folder held two files.
    void DeleteCompany(const std::string& id)
    {
        const fs::path folder = home_.Path() / "deleted";
        fs::create_directories(folder / "sub");
        std::ofstream(folder / "data.db", std::ios::binary) << "baza " << id;
        std::ofstream(folder / "sub" / "seria.lst", std::ios::binary) << "lista";
        // AddItem registers the entry and returns the path where its archive has to be written.
        // The id also goes into data.db, so a test can tell whose data was unpacked. A failing
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(
            orv::util::ZipFolderToFile(folder, bin_.AddItem(SectionCode::kCompanies, "Moja firma", id), true, ""));
        // Without this the leftover folder would show up in Folders().
        fs::remove_all(folder);
    }

    RestoreResult Restore(int index)
    {
        return bin_.Restore(index, {.Companies = &companies_, .CommonFolder = Common()}, {});
    }

    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& company : companies_.Items())
            ids.push_back(company.Id);
        return ids;
    }

    // Everything beside the common folder.
    std::vector<std::string> Folders() const
    {
        // Takes names one level down, without looking inside the folders. They are sorted because
        // directory_iterator gives no fixed order.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(home_.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before bin_, which is built from its path.
    TempDir home_;
    TKosz bin_;
    orv::app::TMojeFirmyLista companies_;
};

// Two entries share one id. The first restore takes "abc"; the second finds it in the list and
// must choose another. Entry 1 is still reached by its old index after entry 0 has been restored.
TEST_F(OwnCompanyRestoreTest, ComesBackUnderItsIdentifierOrANewOneWhenTaken)
{
    DeleteCompany("abc");
    DeleteCompany("abc");
    ASSERT_TRUE(bin_.Items().Item(0).IsOwnCompany());

    EXPECT_EQ(Restore(0), RestoreResult::kRestored);
    ASSERT_EQ(Ids(), (std::vector<std::string>{"", "abc"}));
    EXPECT_EQ(orv::util::LoadFileToString(home_.Path() / "data.abc" / "data.db"), "baza abc");
    EXPECT_EQ(orv::util::LoadFileToString(home_.Path() / "data.abc" / "sub" / "seria.lst"), "lista");

    // The identifier is in use now: a new one, with its own folder.
    EXPECT_EQ(Restore(1), RestoreResult::kRestored);
    ASSERT_EQ(companies_.Items().size(), 3u);
    const std::string id = companies_.Items()[2].Id;
    // The new id is not predictable, so only its length and its difference from the taken one are
    // checked.
    EXPECT_NE(id, "abc");
    EXPECT_EQ(id.size(), 3u);
    EXPECT_TRUE(fs::exists(home_.Path() / ("data." + id) / "data.db"));
    EXPECT_EQ(orv::util::LoadFileToString(home_.Path() / "data.abc" / "data.db"), "baza abc");
}

TEST_F(OwnCompanyRestoreTest, ADamagedOrEscapingArchiveLeavesNoCompany)
{
    // Not an archive at all.
    std::ofstream(bin_.AddItem(SectionCode::kCompanies, "moja firma", "abc"), std::ios::binary) << "PK uszkodzony";
    // An emptied entry file.
    std::ofstream(bin_.AddItem(SectionCode::kCompanies, "moja firma", "ghi"), std::ios::binary);
    // An archive with an entry leading out of the folder.
    {
        int error = 0;
        zip_t* za = zip_open(bin_.AddItem(SectionCode::kCompanies, "Moja firma", "def").c_str(), ZIP_CREATE, &error);
        ASSERT_NE(za, nullptr);
        // The harmless entry comes first, so a refusal also has to leave no folder holding
        // data.db. The 0 passed to zip_source_buffer keeps libzip from freeing the literal.
        for (const char* name : {"data.db", "../evil.txt"})
            ASSERT_GE(zip_file_add(za, name, zip_source_buffer(za, "x", 1, 0), 0), 0);
        // libzip writes the archive on closing; until then the entry has no file to restore.
        ASSERT_EQ(zip_close(za), 0);
    }
    // An identifier that is no identifier.
    DeleteCompany("../x");

    const std::vector<std::string> before = Folders();
    // Entries 0 to 2 have unusable archives and are refused. Entry 3 has a sound archive and only
    // a bad id, so it comes back under a new one.
    for (int i = 0; i < bin_.Count(); ++i)
        EXPECT_EQ(Restore(i), i == 3 ? RestoreResult::kRestored : RestoreResult::kRefused) << i;

    ASSERT_EQ(companies_.Items().size(), 2u);
    const std::string id = companies_.Items()[1].Id;
    EXPECT_NE(id, "../x");
    EXPECT_EQ(id.size(), 3u);
    std::vector<std::string> expected = before;
    expected.push_back("data." + id);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Folders(), expected);
    // Unpacked into "data.def", the name "../evil.txt" would end up here.
    EXPECT_FALSE(fs::exists(home_.Path() / "evil.txt"));
}

// A small archive whose entries declare more than a company's data can be
// (a planted or damaged archive) is refused before anything is unpacked,
// and the bin says why.
TEST_F(OwnCompanyRestoreTest, AnArchiveDeclaringTooMuchLeavesNoCompanyAndSaysWhy)
{
    const fs::path folder = home_.Path() / "deleted";
    fs::create_directories(folder);
    // Five files matter: each will declare 0xF0000000 bytes, which is 3840 MB, so together they
    // claim 19200 MB. Four would claim 15360 MB and stay below the 16384 MB named in the message.
    for (int i = 0; i < 5; ++i)
        std::ofstream(folder / ("plik" + std::to_string(i)), std::ios::binary) << "dane";
    const fs::path entry = bin_.AddItem(SectionCode::kCompanies, "Moja firma", "abc");
    ASSERT_TRUE(orv::util::ZipFolderToFile(folder, entry, true, ""));
    fs::remove_all(folder);
    const std::string declaring = orv::test::WithDeclaredSizes(orv::util::LoadFileToString(entry), 0xF0000000u);
    // The same path is overwritten, so the bin entry now points at the altered archive. The
    // temporary stream closes at the end of the statement, before the restore reads the file.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << declaring;

    const std::vector<std::string> before = Folders();
    EXPECT_EQ(Restore(0), RestoreResult::kNotUnpacked);
    EXPECT_NE(bin_.UnpackMessage().find("więcej niż 16384 MB"_w), std::string::npos) << bin_.UnpackMessage();
    EXPECT_EQ(Ids(), std::vector<std::string>{""});
    EXPECT_EQ(Folders(), before);
}

}  // namespace
