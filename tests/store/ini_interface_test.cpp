// The ini-file interface, the same cases over both stores that implement
// it: a virtual file in a database and a text ini file.
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store/text_ini_file.h"
#include "store_test_support.h"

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

using Lines = std::vector<std::string>;
using orv::util::TStringList;

// Opens a store; Reopen() makes it durable and opens it again.
class DatabaseStore {
public:
    DatabaseStore() { Open(); }
    TBiggerIniFile& Ini() { return *ini_; }
    void Reopen()
    {
        // The virtual file goes before the database it was opened on. Both are gone before Open()
        // runs, so what is read afterwards comes from the file on disk and not from an object
        // still alive.
        ini_.reset();
        db_.reset();
        Open();
    }

private:
    void Open()
    {
        db_ = std::make_unique<TSqliteFile>(folder_ / "data.db");
        ini_ = std::make_unique<TSqliteBiggerIniFile>(*db_, "towary");
    }
    // Declared first and so destroyed last: the database must be closed before its folder is
    // removed.
    TempFolder folder_;
    std::unique_ptr<TSqliteFile> db_;
    std::unique_ptr<TSqliteBiggerIniFile> ini_;
};

// The same three members as DatabaseStore has, so that the fixture can take either as its Store.
// There is one object here instead of two, as a text file holds a single set of sections.
class TextStore {
public:
    TextStore() { Open(); }
    TBiggerIniFile& Ini() { return *ini_; }
    void Reopen()
    {
        // The old object must be gone before the new one is made. With the assignment in Open()
        // alone, the new object would be built while the old one still lived, and could read the
        // file too early.
        ini_.reset();
        Open();
    }

private:
    void Open() { ini_ = std::make_unique<TTextIniFile>(folder_ / "towary.dat"); }
    TempFolder folder_;
    std::unique_ptr<TTextIniFile> ini_;
};

// The tests reach the store through TBiggerIniFile&, so they can use nothing that one kind of
// store has and the other lacks. The fixture is a template, and its members are therefore called
// through this-> in the tests. A new fixture is made for each test and store type, so each starts
// with an empty folder.
template <class Store> class IniInterfaceTest : public ::testing::Test {
protected:
    // Reopen() replaces the object behind this reference: a test must call Ini() again afterwards
    // and not use the reference it took before.
    TBiggerIniFile& Ini() { return store_.Ini(); }
    void Reopen() { store_.Reopen(); }
    Lines Values(std::string_view section)
    {
        TStringList lines;
        Ini().ReadSectionValues(section, lines);
        return lines.ToVector();
    }
    Store store_;
};

using Stores = ::testing::Types<DatabaseStore, TextStore>;
TYPED_TEST_SUITE(IniInterfaceTest, Stores);

// The default stands for a missing section or key, not for an empty value: "pusty" is stored as ""
// and reads as "", not as "d".
TYPED_TEST(IniInterfaceTest, MissingSectionOrKeyReadsAsTheDefault)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("s", "pusty", "");
    EXPECT_EQ(ini.ReadString("brak", "k", "domyślna"_w), "domyślna"_w);
    EXPECT_EQ(ini.ReadString("s", "brak", "d"), "d");
    EXPECT_EQ(ini.ReadString("s", "pusty", "d"), "");
    EXPECT_EQ(ini.ReadInteger("brak", "k", 7), 7);
    EXPECT_EQ(ini.ReadFloat("s", "brak", 2.5), 2.5);
    EXPECT_TRUE(ini.ReadBool("s", "brak", true));
}

TYPED_TEST(IniInterfaceTest, TypedValuesAreStoredAsTextAndReadBack)
{
    TBiggerIniFile& ini = this->Ini();
    // Written as a subtraction because 2147483648 does not fit in an int; this is the least 32-bit
    // value.
    ini.WriteInteger("s", "int", -2147483647 - 1);
    ini.WriteBool("s", "yes", true);
    ini.WriteBool("s", "no", false);
    ini.WriteFloat("s", "float", 1234.5);
    // The sum is 0.30000000000000004 as a double. Written with fifteen digits it becomes "0,3", so
    // it reads back as 0.3 and not as the sum that was written.
    ini.WriteFloat("s", "small", 0.1 + 0.2);
    EXPECT_THAT(this->Values("s"), ElementsAre("int=-2147483648", "yes=1", "no=0", "float=1234,5", "small=0,3"));
    this->Reopen();
    TBiggerIniFile& again = this->Ini();
    EXPECT_EQ(again.ReadInteger("s", "int", 0), -2147483647 - 1);
    EXPECT_TRUE(again.ReadBool("s", "yes", false));
    EXPECT_FALSE(again.ReadBool("s", "no", true));
    EXPECT_EQ(again.ReadFloat("s", "float", 0), 1234.5);
    EXPECT_EQ(again.ReadFloat("s", "small", 0), 0.3);
}

// A text that is no number gives the caller's default for both types: "12abc" is not cut down to
// 12. For a boolean, a number other than 0 is true, so "2" and "0x1F" are true whatever the
// default.
TYPED_TEST(IniInterfaceTest, IntegerAndBooleanTextsAreReadLeniently)
{
    TBiggerIniFile& ini = this->Ini();
    struct Case {
        const char* text;
        int32_t integer;  // with the default -1
        bool boolean;     // with the default true
    };
    const Case cases[] = {
        {"0x1F", 31, true}, {"0X1F", 31, true},  {"$1F", 31, true}, {"2", 2, true},
        {"0", 0, false},    {"12abc", -1, true}, {"", -1, true},    {"tak", -1, true},
    };
    for (const Case& c : cases) {
        ini.WriteString("s", "k", c.text);
        EXPECT_EQ(ini.ReadInteger("s", "k", -1), c.integer) << c.text;
        EXPECT_EQ(ini.ReadBool("s", "k", true), c.boolean) << c.text;
    }
    ini.WriteString("s", "k", "0");
    EXPECT_FALSE(ini.ReadBool("s", "k", true));
    ini.WriteString("s", "k", "słowo"_w);
    // The table asks with the default true; here a word read with the default false must give
    // false, so it is the default that comes back and not a fixed true.
    EXPECT_FALSE(ini.ReadBool("s", "k", false));
}

// Writing the default removes a key that was there before, so the section ends without keys but
// still exists. A later read with the same default then gives the same value.
TYPED_TEST(IniInterfaceTest, ValueEqualToItsDefaultIsNotStored)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("s", "a", "x");
    ini.WriteInteger("s", "b", 5);
    ini.WriteBool("s", "c", true);
    ini.WriteStringDefault("s", "a", "x", "x");
    ini.WriteIntegerDefault("s", "b", 3, 3);
    ini.WriteBoolDefault("s", "c", false, false);
    EXPECT_THAT(this->Values("s"), IsEmpty());
    EXPECT_TRUE(ini.SectionExists("s"));
    ini.WriteStringDefault("s", "a", "Tak", "tak");  // case counts here
    ini.WriteIntegerDefault("s", "b", 4, 3);
    ini.WriteBoolDefault("s", "c", true, false);
    EXPECT_THAT(this->Values("s"), ElementsAre("a=Tak", "b=4", "c=1"));
}

// Case is folded for the Polish letters too, so the first two writes reach one key. Folding case
// does not drop the accents: "Lodz" is another section than "Łódź", which makes two.
TYPED_TEST(IniInterfaceTest, NamesMatchWhateverTheirCase)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("Łódź"_w, "Żółć"_w, "1");
    ini.WriteString("ŁÓDŹ"_w, "żÓŁĆ"_w, "2");
    ini.WriteString("Lodz", "Zolc", "3");
    EXPECT_EQ(ini.SectionCount(), 2);
    EXPECT_EQ(ini.ReadString("łódź"_w, "ŻÓŁĆ"_w, ""), "2");
    EXPECT_TRUE(ini.ValueExists("łÓdŹ"_w, "żółć"_w));
    EXPECT_EQ(ini.ReadString("LODZ", "zolc", ""), "3");
    // The key keeps the spelling of the first write, "Żółć", with the value of the second.
    EXPECT_THAT(this->Values("ŁódŹ"_w), ElementsAre("Żółć=2"_w));
    // The store is called "towary" but has no section of that name, so both calls must say false.
    EXPECT_TRUE(ini.HasSection("TOWARY") == ini.SectionExists("towary"));
}

// ReadSection and ReadSectionValues add to the list they are given, and a missing section adds
// nothing. ReadSections replaces the list: "earlier" is gone from the copy. Names come in the
// order they were first written, not sorted.
TYPED_TEST(IniInterfaceTest, SectionListsAppendAndKeepStoreOrder)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("b", "k2", "1");
    ini.WriteString("b", "k1", "2");
    ini.WriteString("a", "k", "3");
    ini.WriteString("b", "K2", "4");  // an update keeps the key's place
    TStringList keys{"earlier"};
    ini.ReadSection("b", keys);
    ini.ReadSection("missing", keys);
    EXPECT_THAT(keys.ToVector(), ElementsAre("earlier", "k2", "k1"));
    TStringList lines{"earlier"};
    ini.ReadSectionValues("b", lines);
    EXPECT_THAT(lines.ToVector(), ElementsAre("earlier", "k2=4", "k1=2"));

    // The list is held by reference and follows the store: a section added or erased later shows
    // in it without asking again. A caller who needs the names to stand still must take a copy.
    const TSectionList& live = ini.SectionList();
    EXPECT_EQ(&live, &ini.SectionList());
    EXPECT_THAT(live.Names(), ElementsAre("b", "a"));
    ini.WriteString("c", "k", "");
    EXPECT_THAT(live.Names(), ElementsAre("b", "a", "c"));
    ini.EraseSection("B");
    ini.EraseSection("missing");
    EXPECT_THAT(live.Names(), ElementsAre("a", "c"));
    EXPECT_FALSE(ini.SectionExists("b"));
    EXPECT_EQ(ini.ReadString("b", "k1", "gone"), "gone");
    TStringList copy{"earlier"};
    ini.ReadSections(copy);
    EXPECT_THAT(copy.ToVector(), ElementsAre("a", "c"));
    // The copied list carries the section's id beside each name, so the ids can be used without
    // the live list.
    EXPECT_EQ(copy.IntObjects(1), live.Id(1));

    this->Reopen();
    EXPECT_THAT(this->Ini().SectionList().Names(), ElementsAre("a", "c"));
}

// The key is found whatever its case. Deleting the last key does not remove the section, and
// deleting from a missing section does not create it.
TYPED_TEST(IniInterfaceTest, DeleteKeyLeavesTheSection)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("s", "k", "v");
    ini.DeleteKey("s", "K");
    ini.DeleteKey("s", "missing");
    ini.DeleteKey("missing", "k");
    EXPECT_FALSE(ini.KeyExists("s", "k"));
    EXPECT_TRUE(ini.SectionExists("s"));
    EXPECT_FALSE(ini.SectionExists("missing"));
}

// Renaming a missing section, or a section to its own name, changes nothing. The renamed section
// keeps its place at the front, also after the file is opened again.
TYPED_TEST(IniInterfaceTest, RenameSectionKeepsKeysAndPlace)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("a", "k", "1");
    ini.WriteString("b", "k", "2");
    ini.RenameSection("a", "nowa");
    ini.RenameSection("missing", "x");
    ini.RenameSection("b", "b");
    EXPECT_THAT(ini.SectionList().Names(), ElementsAre("nowa", "b"));
    EXPECT_EQ(ini.ReadString("NOWA", "k", ""), "1");
    EXPECT_FALSE(ini.SectionExists("a"));
    // The new name matches the section itself. This must not count as a clash with another
    // section, or a change of case could not be made.
    ini.RenameSection("nowa", "NOWA");  // only the case changes
    EXPECT_THAT(ini.SectionList().Names(), ElementsAre("NOWA", "b"));
    EXPECT_EQ(ini.ReadString("nowa", "k", ""), "1");
    this->Reopen();
    EXPECT_THAT(this->Ini().SectionList().Names(), ElementsAre("NOWA", "b"));
}

// Renaming onto another section would drop one section's keys: refused.
TYPED_TEST(IniInterfaceTest, RenameSectionOntoAnotherIsRefused)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("a", "k", "1");
    ini.WriteString("Ćma"_w, "k", "2");
    using Names = std::pair<std::string, std::string>;
    // Both targets differ from the existing name by case alone, once in a Polish letter and once
    // in a plain one, so the clash must be found by the same comparison that finds sections.
    for (const auto& [from, to] : {Names{"a", "ĆMA"_w}, Names{"ćma"_w, "A"}}) {
        try {
            ini.RenameSection(from, to);
            FAIL() << "renamed";
        } catch (const orv::Error& e) {
            // The message repeats the names as the caller gave them, not as they are stored: "ĆMA"
            // and not "Ćma".
            EXPECT_EQ(std::string(e.what()), "Nie można zmienić nazwy sekcji \""_w + from + "\" na \"" + to +
                                                 "\" w pliku \"" + ini.FileName() +
                                                 "\": sekcja o tej nazwie już istnieje."_w);
        }
    }
    EXPECT_THAT(ini.SectionList().Names(), ElementsAre("a", "Ćma"_w));
    EXPECT_EQ(ini.ReadString("a", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("ćma"_w, "k", ""), "2");
}

TYPED_TEST(IniInterfaceTest, RenameKeyMovesTheValue)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("s", "old", "1");
    ini.WriteString("s", "other", "2");
    ini.WriteString("s", "keep", "3");
    // The value of "old" replaces that of "other", and one key is left. Unlike RenameSection,
    // RenameKey does not refuse a name already in use.
    ini.RenameKey("s", "OLD", "other");  // overwrites the existing key
    EXPECT_THAT(this->Values("s"), ElementsAre("other=1", "keep=3"));
    // Old and new name are the same key to the store. Writing the new one and then deleting the
    // old one would delete the value itself.
    ini.RenameKey("s", "keep", "Keep");  // only the case changes: the value stays
    EXPECT_THAT(this->Values("s"), ElementsAre("other=1", "Keep=3"));
    ini.RenameKey("s", "missing", "x");
    ini.RenameKey("missing", "other", "x");
    EXPECT_THAT(this->Values("s"), ElementsAre("other=1", "Keep=3"));
    ini.RenameKey("s", "other", "nowy");
    // A key renamed to a name not in use goes to the end of the section, whereas a renamed section
    // keeps its place.
    EXPECT_THAT(this->Values("s"), ElementsAre("Keep=3", "nowy=1"));
}

TYPED_TEST(IniInterfaceTest, WholeSectionWritesReplaceOrAdd)
{
    TBiggerIniFile& ini = this->Ini();
    ini.WriteString("s", "a", "1");
    ini.WriteString("s", "b", "2");
    // A line is split at its first equals sign, so "c=x=y" sets "c" to "x=y". A line without one
    // is skipped. Keys not mentioned, here "a", stay.
    ini.AppendSectionValues("s", {"b=3", "c=x=y", "no equals sign"});
    EXPECT_THAT(this->Values("s"), ElementsAre("a=1", "b=3", "c=x=y"));
    // The section is emptied first, so "a" goes. When a key comes twice the last line wins: "c" is
    // 6.
    ini.WriteSectionValues("s", {"b=4", "c=5", "c=6"});
    EXPECT_THAT(this->Values("s"), ElementsAre("b=4", "c=6"));
    ini.WriteSectionValues("new", {"k=v"});
    EXPECT_THAT(this->Values("new"), ElementsAre("k=v"));

    // The target is replaced, not added to: its old key "k" is gone.
    ini.CopySection("s", "new");
    EXPECT_THAT(this->Values("new"), ElementsAre("b=4", "c=6"));
    ini.CopySection("s", "copy");
    EXPECT_THAT(this->Values("copy"), ElementsAre("b=4", "c=6"));
    EXPECT_THAT(this->Values("s"), ElementsAre("b=4", "c=6"));
    EXPECT_THAT(ini.SectionList().Names(), ElementsAre("s", "new", "copy"));
}

TYPED_TEST(IniInterfaceTest, ValuesKeepTheirBytes)
{
    // Every byte but the line ends, which a text file cannot hold; packed
    // records may begin or end with a blank.
    std::string bytes = " ";
    // Counting begins at 1, so the zero byte is not in the value. The equals sign and the brackets
    // are, and must not be taken for the marks that part keys and sections in a text file.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes.push_back(static_cast<char>(b));
    bytes += " ";
    this->Ini().WriteString("s", "k", bytes);
    // Without opening the store again, the value could come from memory and say nothing about the
    // file.
    this->Reopen();
    EXPECT_EQ(this->Ini().ReadString("s", "k", ""), bytes);
}

}  // namespace
