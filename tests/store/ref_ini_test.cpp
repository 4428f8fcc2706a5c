// The reference store: equal values of a key stored once, read through the
// companion key, and never lost when the section that holds them changes.
#include "platform/win1250.h"
#include "store/ref_ini.h"
#include "store/sqlite_file.h"
#include "store_test_support.h"
#include "util/records/packed_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::store;
using namespace orv::store::test;
using namespace orv::literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Rows = std::vector<std::string>;

// Gives the text expected after "k#=": the CRC-32 of the value's bytes, packed into a string. It
// depends on the value alone, so equal values carry equal companions in different sections.
std::string Hash(std::string_view value) { return orv::util::Int64ToPacked(orv::util::StringCrc32(value)); }

// A long text such as the ledger repeats, with every byte but zero.
std::string LongText()
{
    std::string text = "Zdarzenia gospodarcze: "_w;
    // Counting starts at 1 because a value is read back only up to its first zero byte, so a zero
    // here would cut the text short. The other 255 bytes include line breaks and "=", which must
    // survive as part of one value.
    for (int b = 1; b < 256; ++b)
        text.push_back(static_cast<char>(b));
    return text;
}

class RefIniTest : public ::testing::Test {
protected:
    RefIniTest() { Open(); }
    void Open()
    {
        db_ = std::make_unique<TSqliteFile>(folder_ / "data.db");
        ini_ = std::make_unique<TRefIni>(*db_, "skarb");
    }
    // The order matters: ini_ is built on *db_, so it must go before the database it uses. Open
    // then builds both again from the file alone, so a read after Reopen shows what really reached
    // the disk.
    void Reopen()
    {
        ini_.reset();
        db_.reset();
        Open();
    }
    // The stored rows of a section, as they are.
    Rows Stored(std::string_view section)
    {
        orv::util::TStringList lines;
        // The qualified name calls the base class's reader directly, whatever TRefIni does with
        // the call. The rows therefore come with their companions, in the order in which they were
        // first written.
        ini_->TSqliteBiggerIniFile::ReadSectionValues(section, lines);
        return lines.ToVector();
    }
    // Gives the text of the error that a read raises, or "read" when it raises none. The value
    // itself is dropped, so a key answered with the default also counts as "read".
    std::string LostMessage(std::string_view section, std::string_view key)
    {
        try {
            ini_->ReadString(section, key, "default");
        } catch (const orv::Error& e) {
            return e.what();
        }
        return "read";
    }
    // SQLite counts the rows inserted, updated and deleted since the connection was opened, so
    // only the difference between two calls means something.
    int Changes() { return sqlite3_total_changes(db_->Handle()); }

    // Members are destroyed in reverse order: first ini_, then the database it uses, then the
    // folder holding the open file. Keep them declared this way round.
    TempFolder folder_;
    std::unique_ptr<TSqliteFile> db_;
    std::unique_ptr<TRefIni> ini_;
};

TEST_F(RefIniTest, EqualValuesAreStoredOnceAndReadThroughTheCompanion)
{
    const std::string text = LongText();
    ini_->WriteString("202401", "zdarz", text);
    ini_->WriteString("202402", "zdarz", text);
    ini_->WriteString("202403", "inny", text);  // another key is not shared
    // The first section to write the text holds it in full next to its checksum. The second finds
    // it there and stores only the checksum, so "202402" has one row where "202401" has two.
    EXPECT_THAT(Stored("202401"), ElementsAre("zdarz=" + text, "zdarz#=" + Hash(text)));
    EXPECT_THAT(Stored("202402"), ElementsAre("zdarz#=" + Hash(text)));
    EXPECT_THAT(Stored("202403"), ElementsAre("inny=" + text, "inny#=" + Hash(text)));
    EXPECT_EQ(ini_->ReadString("202402", "ZDARZ", ""), text);
    // KeyExists goes by the companion and RawValueExists by the plain row. A section that borrows
    // its value therefore has the key without having the raw value.
    EXPECT_TRUE(ini_->KeyExists("202402", "zdarz"));
    EXPECT_FALSE(ini_->RawValueExists("202402", "zdarz"));
    EXPECT_FALSE(ini_->KeyExists("202402", "inny"));
    EXPECT_EQ(ini_->ReadString("202402", "inny", "brak"), "brak");
    EXPECT_EQ(ini_->ReadString("brak", "zdarz", "brak"), "brak");
    Reopen();
    EXPECT_EQ(ini_->ReadString("202402", "zdarz", ""), text);
}

TEST_F(RefIniTest, NamesMatchWhateverTheirCase)
{
    const std::string value = "wspólny"_w;
    ini_->WriteString("Łódź"_w, "Żółć"_w, value);
    ini_->WriteString("ŁÓDŹ"_w, "żółć"_w, value);  // the same section: nothing to do
    ini_->WriteString("Kraków"_w, "ŻÓŁĆ"_w, value);
    EXPECT_EQ(ini_->SectionCount(), 2);
    EXPECT_THAT(Stored("łódź"_w), ElementsAre("Żółć="_w + value, "Żółć#="_w + Hash(value)));
    // The borrowing section keeps its own spelling of the key in the companion, and still finds
    // the value held under "Żółć".
    EXPECT_THAT(Stored("KRAKÓW"_w), ElementsAre("ŻÓŁĆ#="_w + Hash(value)));
    EXPECT_EQ(ini_->ReadString("kraków"_w, "żółć"_w, ""), value);
}

TEST_F(RefIniTest, WritingTheValueASectionAlreadyReadsWritesNothing)
{
    ini_->WriteString("a", "k", "tekst");
    ini_->WriteString("b", "k", "tekst");
    const int before = Changes();
    ini_->WriteString("b", "k", "tekst");
    ini_->WriteString("a", "k", "tekst");
    EXPECT_EQ(Changes(), before);
}

TEST_F(RefIniTest, EmptyValueIsSharedLikeAnyOther)
{
    ini_->WriteString("a", "k", "");
    ini_->WriteString("b", "k", "");
    // An empty companion marks a value that is not shared, as the checksum clash test shows with
    // "k#=". The empty text must therefore have a checksum that is not empty itself.
    EXPECT_FALSE(Hash("").empty());
    EXPECT_THAT(Stored("b"), ElementsAre("k#=" + Hash("")));
    EXPECT_EQ(ini_->ReadString("b", "k", "default"), "");
    EXPECT_TRUE(ini_->KeyExists("b", "k"));
}

// "plumless" and "buckeroo" have the same CRC-32.
TEST_F(RefIniTest, DifferentValuesWithOneChecksumAreBothStoredInFull)
{
    ASSERT_EQ(Hash("plumless"), Hash("buckeroo"));
    ini_->WriteString("a", "k", "plumless");
    ini_->WriteString("b", "k", "buckeroo");
    ini_->WriteString("c", "k", "buckeroo");
    ini_->WriteString("d", "k", "plumless");
    // "a" already holds another value under this checksum, so "b" keeps its own in full with an
    // empty companion. "c" cannot find the equal value of "b" through an empty companion and
    // stores it again, while "d" still borrows from "a".
    EXPECT_THAT(Stored("b"), ElementsAre("k=buckeroo", "k#="));
    EXPECT_THAT(Stored("c"), ElementsAre("k=buckeroo", "k#="));
    EXPECT_THAT(Stored("d"), ElementsAre("k#=" + Hash("plumless")));
    EXPECT_EQ(ini_->ReadString("b", "k", ""), "buckeroo");
    EXPECT_EQ(ini_->ReadString("d", "k", ""), "plumless");
}

// The section that holds a value changes it: the old value goes first to
// one section that borrowed it, which then holds it for the others.  The
// holder is recognised whatever case its name is given in.
TEST_F(RefIniTest, OverwritingTheHolderHandsTheOldValueOver)
{
    int run = 0;
    for (const std::string& holder : {"Ćwiczenia"_w, "ĆWICZENIA"_w}) {
        SCOPED_TRACE(orv::platform::Win1250ToUtf8(holder));
        // Each run gets a virtual file of its own, "skarb0" and then "skarb1", so the second
        // starts without sections although the database is the same.
        ini_ = std::make_unique<TRefIni>(*db_, "skarb" + std::to_string(run++));
        ini_->WriteString("Ćwiczenia"_w, "k", "stary");
        ini_->WriteString("b", "k", "stary");
        ini_->WriteString("c", "k", "stary");
        ini_->WriteString(holder, "k", "nowy");
        EXPECT_THAT(Stored("ćwiczenia"_w), ElementsAre("k=nowy", "k#=" + Hash("nowy")));
        // The companion comes first because "b" had it from the start, and the plain row was added
        // only when "b" took the value over. The row of "c" did not change: its checksum now leads
        // to "b".
        EXPECT_THAT(Stored("b"), ElementsAre("k#=" + Hash("stary"), "k=stary"));
        EXPECT_THAT(Stored("c"), ElementsAre("k#=" + Hash("stary")));
        EXPECT_EQ(ini_->ReadString("c", "k", ""), "stary");
        // Changing the new holder hands over once more.
        ini_->WriteString("b", "k", "inny");
        EXPECT_EQ(ini_->ReadString("c", "k", ""), "stary");
        EXPECT_EQ(ini_->ReadString("b", "k", ""), "inny");
        EXPECT_EQ(ini_->ReadString(holder, "k", ""), "nowy");
    }
}

TEST_F(RefIniTest, DeletingAKeyHandsItsValueOverAndRemovesTheCompanion)
{
    ini_->WriteString("a", "k", "tekst");
    ini_->WriteString("b", "k", "tekst");
    ini_->WriteString("c", "k", "tekst");
    ini_->DeleteKey("A", "K");
    // Both rows are gone, the plain one and the companion. A companion left behind would make the
    // key still exist and read as the value now held by another section.
    EXPECT_THAT(Stored("a"), IsEmpty());
    EXPECT_FALSE(ini_->KeyExists("a", "k"));
    EXPECT_EQ(ini_->ReadString("a", "k", "usunięty"_w), "usunięty"_w);
    EXPECT_EQ(ini_->ReadString("b", "k", ""), "tekst");
    EXPECT_EQ(ini_->ReadString("c", "k", ""), "tekst");
    // A section that only borrowed loses the key and nothing else changes.
    ini_->DeleteKey("c", "k");
    EXPECT_EQ(ini_->ReadString("c", "k", "usunięty"_w), "usunięty"_w);
    EXPECT_EQ(ini_->ReadString("b", "k", ""), "tekst");
    ini_->DeleteKey("brak", "k");
    ini_->DeleteKey("b", "brak");
    EXPECT_EQ(ini_->ReadString("b", "k", ""), "tekst");
}

TEST_F(RefIniTest, ErasingASectionHandsEveryValueItHeldOver)
{
    ini_->WriteString("a", "k1", "pierwszy");
    ini_->WriteString("a", "k2", "drugi");
    ini_->WriteString("a", "k3", "własny"_w);
    ini_->WriteString("b", "k1", "pierwszy");
    ini_->WriteString("c", "k2", "drugi");
    ini_->WriteString("d", "k2", "drugi");
    // The three keys cover the possible cases: "k1" has one borrower, "k2" has two of which only
    // "c" receives the value, and "k3" has none, so its value goes with the section.
    ini_->EraseSection("A");
    ini_->EraseSection("brak");
    EXPECT_FALSE(ini_->SectionExists("a"));
    EXPECT_THAT(ini_->SectionNames().Names(), ElementsAre("b", "c", "d"));
    EXPECT_EQ(ini_->ReadString("b", "k1", ""), "pierwszy");
    EXPECT_EQ(ini_->ReadString("c", "k2", ""), "drugi");
    EXPECT_EQ(ini_->ReadString("d", "k2", ""), "drugi");
    EXPECT_THAT(Stored("d"), ElementsAre("k2#=" + Hash("drugi")));
    Reopen();
    EXPECT_EQ(ini_->ReadString("d", "k2", ""), "drugi");
}

// Removing the held value raw, as the ledger does for its plain keys,
// leaves the companions without a value: a read then raises instead of
// guessing, and so does a write; a raw write still goes through.
TEST_F(RefIniTest, ACompanionWithoutAHolderIsReportedLost)
{
    ini_->WriteString("a", "k", "tekst");
    ini_->WriteString("b", "k", "tekst");
    // The value equals the default given, so the call removes the plain row instead of writing it.
    // The companion is left alone, and now neither "a" nor "b" has the text that their checksum
    // stands for.
    ini_->RawWriteStringDefault("a", "k", "", "");
    EXPECT_THAT(Stored("a"), ElementsAre("k#=" + Hash("tekst")));
    EXPECT_EQ(LostMessage("a", "k"), "Lost reference at a (k) in skarb");
    EXPECT_EQ(LostMessage("b", "k"), "Lost reference at b (k) in skarb");
    EXPECT_THROW(ini_->WriteString("b", "k", "nowy"), orv::Error);
    EXPECT_THAT(Stored("b"), ElementsAre("k#=" + Hash("tekst")));
    ini_->RawWriteString("b", "k", "surowy");
    EXPECT_EQ(ini_->RawReadString("b", "k", ""), "surowy");
    // Both companions still carry the checksum of "tekst". The read from "a" follows it to "b",
    // the one section with a plain row beside that companion, and returns what stands there.
    EXPECT_EQ(ini_->ReadString("a", "k", ""), "surowy");  // no checksum is compared
    ini_->RawWriteStringDefault("b", "k", "inny", "");
    EXPECT_EQ(ini_->RawReadString("b", "k", ""), "inny");
}

TEST_F(RefIniTest, ConvertingPlainKeysSharesEqualValues)
{
    const std::string text = LongText();
    ini_->RawWriteString("a", "zdarz", text);
    ini_->RawWriteString("b", "zdarz", text);
    ini_->RawWriteString("b", "uwagi", "zostaje");
    ini_->RawWriteString("c", "zdarz", "inny");
    ini_->RawWriteString("d", "zdarz", text);
    ini_->ConvertKeysToReferences({"zdarz", "brak"});
    EXPECT_EQ(ini_->ReadString("b", "uwagi", ""), "zostaje");
    EXPECT_FALSE(ini_->KeyExists("b", "uwagi"));  // a plain key has no companion
    EXPECT_THAT(Stored("a"), ElementsAre("zdarz=" + text, "zdarz#=" + Hash(text)));
    // The plain row was replaced by a companion written after "uwagi", so the order of the rows
    // changed too. The key "uwagi" was not in the list and stays as it was.
    EXPECT_THAT(Stored("b"), ElementsAre("uwagi=zostaje", "zdarz#=" + Hash(text)));
    EXPECT_THAT(Stored("c"), ElementsAre("zdarz=inny", "zdarz#=" + Hash("inny")));
    EXPECT_THAT(Stored("d"), ElementsAre("zdarz#=" + Hash(text)));
    // Converting again changes nothing that is read: the holder finds its
    // own value once more.
    ini_->ConvertKeysToReferences({"zdarz"});
    for (const char* section : {"a", "b", "d"})
        EXPECT_EQ(ini_->ReadString(section, "zdarz", ""), text) << section;
    EXPECT_EQ(ini_->ReadString("c", "zdarz", ""), "inny");
}

TEST_F(RefIniTest, WritesThatSkipTheDefaultAreNotImplemented)
{
    ini_->WriteString("a", "k", "1");
    // Runs a call and gives the text of its error, or "done" if it returns. The parameter is
    // generic because each lambda passed in has a type of its own.
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const orv::Error& e) {
            return std::string(e.what());
        }
        return std::string("done");
    };
    EXPECT_EQ(message([&] { ini_->WriteStringDefault("a", "k", "", ""); }), "Not implemented");
    EXPECT_EQ(message([&] { ini_->WriteIntegerDefault("a", "k", 0, 0); }), "Not implemented");
    EXPECT_EQ(message([&] { ini_->WriteBoolDefault("a", "k", false, false); }), "Not implemented");
    EXPECT_EQ(ini_->ReadString("a", "k", ""), "1");
}

// A write that fails half-way leaves the hand-over undone too.
TEST_F(RefIniTest, AFailedWriteChangesNothing)
{
    ini_->WriteString("a", "k", "stary");
    ini_->WriteString("b", "k", "stary");
    // Only the change of a companion row is refused, so plain rows can still be written before the
    // statement fails. A temporary trigger belongs to this connection and is not stored in the
    // file.
    Query(db_->Handle(), "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON KeyValue WHEN NEW.Key = 'k#' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(ini_->WriteString("a", "k", "nowy"), ESqliteIniFileException);
    Query(db_->Handle(), "CREATE TEMP TRIGGER refuse2 BEFORE DELETE ON KeyValue WHEN OLD.Key = 'k#' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(ini_->DeleteKey("a", "k"), ESqliteIniFileException);
    EXPECT_THROW(ini_->EraseSection("a"), ESqliteIniFileException);
    // "b" must not have gained a plain row: a value handed over before the failure has to be taken
    // back together with the rest of the write.
    EXPECT_THAT(Stored("a"), ElementsAre("k=stary", "k#=" + Hash("stary")));
    EXPECT_THAT(Stored("b"), ElementsAre("k#=" + Hash("stary")));
    EXPECT_TRUE(ini_->SectionExists("a"));
}

}  // namespace
