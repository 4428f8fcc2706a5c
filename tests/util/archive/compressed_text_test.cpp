/*
 * Checks where a TTextZip keeps its text: in the record value itself, or in a shared archive with
 * only a tab and an entry name left in the record. SetText marks a change, GetAsString stores it
 * and returns the record value, and SetAsString followed by GetText goes the other way, reading
 * the archive only when the text is asked for. The archive and the inline mode are global, so the
 * fixture sets up a new archive for each test and resets both afterwards.
 */
#include "util/archive/compressed_text.h"

#include "platform/win1250.h"
#include "util/archive/my_zip.h"
#include "util/archive/zip_archive.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <memory>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::test::ReadFileBytes;
using orv::test::TempDir;

namespace {

// A shared archive in a temporary folder for each test.
class TextZip : public ::testing::Test {
protected:
    void SetUp() override
    {
        archive_ = std::make_unique<TMyZip>(dir_.Path() / "text.dat", dir_.Path() / "text.lst");
        SetSharedTextArchive(archive_.get());
    }
    void TearDown() override
    {
        // The global pointer is cleared before the fixture destroys the archive, so it never
        // dangles. The inline mode is reset as well, or it would leak into the next test.
        SetSharedTextArchive(nullptr);
        SetTextZipInline(false);
    }
    TMyZip& Archive() { return *archive_; }
    const TMyZipHeaderItem* Item(const std::string& name) { return archive_->Header().Find(name); }

    // The folder is declared before the archive, so it is destroyed after it and still exists
    // while the archive closes.
    TempDir dir_;
    std::unique_ptr<TMyZip> archive_;
};

std::string Stored(const std::string& value, bool alwaysArchived = false)
{
    TTextZip text;
    text.SetAlwaysArchived(alwaysArchived);
    text.SetText(value);
    return text.GetAsString();
}

TEST_F(TextZip, LongValuesGoToTheArchive)
{
    // 1024 characters is the longest text that stays in the record; one more sends it to the
    // archive.
    EXPECT_EQ(Stored(std::string(1024, 'x')), std::string(1024, 'x'));
    EXPECT_EQ(Archive().Header().Count(), 0);

    TTextZip text;
    text.SetText(std::string(1025, 'y'));
    EXPECT_TRUE(text.Modified());
    // Asking for the record value is what writes the pending text to the archive, so it must come
    // before the item is looked up.
    const std::string stored = text.GetAsString();
    EXPECT_FALSE(text.Modified());
    ASSERT_EQ(stored, "\t" + text.EntryName());
    EXPECT_EQ(text.EntryName().size(), 5u);
    const TMyZipHeaderItem* item = Item(text.EntryName());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Compressed);

    // Read back lazily from the archive.
    TTextZip loaded;
    loaded.SetAsString(stored);
    EXPECT_EQ(loaded.EntryName(), text.EntryName());
    EXPECT_EQ(loaded.GetText(), std::string(1025, 'y'));
    EXPECT_FALSE(loaded.Modified());
}

TEST_F(TextZip, AlwaysArchivedKeepsShortTextsUncompressed)
{
    TTextZip text;
    text.SetAlwaysArchived(true);
    text.SetText("krótki"_w);
    const std::string stored = text.GetAsString();
    ASSERT_EQ(stored, "\t" + text.EntryName());
    ASSERT_NE(Item(text.EntryName()), nullptr);
    EXPECT_FALSE(Item(text.EntryName())->Compressed);

    // A changed text overwrites its item under the same name, so the record value stays the same
    // while the item turns from plain to compressed.
    text.SetText(std::string(2000, 'z'));
    EXPECT_EQ(text.GetAsString(), stored);
    EXPECT_TRUE(Item(text.EntryName())->Compressed);

    // The empty value stays in the record and removes the item.
    text.SetText("");
    EXPECT_EQ(text.GetAsString(), "");
    EXPECT_EQ(Archive().Header().Count(), 0);
}

TEST_F(TextZip, AnUnreadValueIsWrittenBackWithoutTouchingTheArchive)
{
    // The archive does not hold the item: reading it would fail.
    TTextZip text;
    text.SetAsString("\tABCDE");
    EXPECT_EQ(text.GetAsString(), "\tABCDE");
    EXPECT_EQ(Archive().Header().Count(), 0);
    EXPECT_THROW(text.GetText(), AssertionFailed);
}

TEST_F(TextZip, ShrinkingRemovesTheItemAndGrowingReusesTheName)
{
    TTextZip text;
    text.SetText(std::string(1500, 'a'));
    text.GetAsString();
    const std::string name = text.EntryName();

    // A second object that gets only the record value stands for the record being loaded again. It
    // keeps the entry name even after the item is removed, which lets the longer text below return
    // to the same name.
    TTextZip loaded;
    loaded.SetAsString("\t" + name);
    loaded.SetText("krótko"_w);
    EXPECT_EQ(loaded.GetAsString(), "krótko"_w);
    EXPECT_EQ(Item(name), nullptr);

    loaded.SetText(std::string(1500, 'b'));
    EXPECT_EQ(loaded.GetAsString(), "\t" + name);
    std::string data;
    Archive().Extract(name, {}, data);
    EXPECT_EQ(data, std::string(1500, 'b'));

    // A record deleted by its owner takes its text along.
    loaded.DeleteFromArchive();
    EXPECT_EQ(Item(name), nullptr);
    EXPECT_EQ(loaded.EntryName(), name);
}

TEST_F(TextZip, InlineTextsTravelInsideTheRecord)
{
    SetTextZipInline(true);
    for (const std::string& value : {std::string("Zażółć\r\ngęślą"_w), std::string(5000, 'q'), std::string()}) {
        TTextZip text;
        text.SetText(value);
        const std::string stored = text.GetAsString();
        // A tab would make the value look like a reference to an archive entry.
        EXPECT_EQ(stored.find_first_of("\t\x95\x96"), std::string::npos);
        EXPECT_EQ(stored, ZipString(value, "", true));

        TTextZip read;
        read.SetAsString(stored);
        EXPECT_EQ(read.GetText(), value);
        // Text received inline counts as changed, because it is not in the local archive yet; an
        // empty text has nothing to store.
        EXPECT_EQ(read.Modified(), !value.empty());
    }
    EXPECT_EQ(Archive().Header().Count(), 0);

    // A text received that way is stored in the local archive on the next
    // ordinary write.
    TTextZip received;
    received.SetAsString(ZipString(std::string(3000, 'r'), "", true));
    SetTextZipInline(false);
    const std::string stored = received.GetAsString();
    EXPECT_EQ(stored, "\t" + received.EntryName());
    EXPECT_NE(Item(received.EntryName()), nullptr);
}

TEST(TextZipWithoutArchive, ShortTextsNeedNoArchiveAndLongOnesReportIt)
{
    SetSharedTextArchive(nullptr);
    EXPECT_EQ(Stored("krótki"_w), "krótki"_w);
    EXPECT_THROW(Stored(std::string(2000, 'x')), orv::Error);
}

}  // namespace
