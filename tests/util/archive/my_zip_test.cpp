/*
 * Drives TMyZip, an archive kept as two files: a data file with the items' bytes and a header file
 * listing name, offset, size and compressed flag. The tests add, replace, delete and extract
 * items, then compare the container's own view with the raw bytes of both files. Many state exact
 * offsets, because space is handed out by first fit among the gaps between listed items. Others
 * write a header by hand before opening, to show what is accepted, what is refused on opening and
 * what is refused on extraction. The last two make the header read-only and follow the pending
 * change through Flush and the destructor.
 */
#include "util/archive/my_zip.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "util/archive/zip_archive.h"
#include "util/errors.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"

#include "../common/recording_prompts.h"
#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::test::ReadFileBytes;
using orv::test::TempDir;

namespace {

// gtest builds a new fixture object for each test, so each starts with its own folder and neither
// file present. A test may write either file itself before the first Open.
class MyZip : public ::testing::Test {
protected:
    fs::path Data() const { return dir_.Path() / "text.dat"; }
    fs::path Header() const { return dir_.Path() / "text.lst"; }
    // Each call builds a new container over the same two paths, so calling it again amounts to a
    // restart of the program. Errors of the constructor pass through, which lets a test write
    // EXPECT_THROW(Open(), ...).
    std::unique_ptr<TMyZip> Open() { return std::make_unique<TMyZip>(Data(), Header()); }

    // The empty path as second argument makes Extract deliver into the string; with a path given,
    // the string is left alone.
    static std::string Get(TMyZip& zip, std::string_view name)
    {
        std::string data;
        zip.Extract(name, {}, data);
        return data;
    }
    // The reference points at the header's own entry, so the tests finish reading it before they
    // change or close the container.
    static const TMyZipHeaderItem& Item(const TMyZip& zip, std::string_view name)
    {
        const TMyZipHeaderItem* item = zip.Header().Find(name);
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }

    TempDir dir_;
};

TEST_F(MyZip, ItemsAreCompressedUnlessStoredOrAlreadyArchives)
{
    // The long run of one letter shrinks well, and the Polish tail adds bytes above 127.
    const std::string text = std::string(3000, 'a') + "Zażółć"_w;
    struct Case {
        std::string name;
        std::string data;
        bool storeOnly;
        bool compressed;
    };
    // The first four bytes decide whether data counts as an archive already. "krotki" is the first
    // three bytes of a signature and "prawie" differs from one in its last byte, so both are
    // compressed like ordinary text.
    const std::vector<Case> cases = {
        {"tekst", text, false, true},
        {"surowy", text, true, false},
        {"zip", std::string("PK\x03\x04", 4) + text, false, false},
        {"rar", "Rar!" + text, false, false},
        {"chm", "ITSF" + text, false, false},
        {"cab", "MSCF" + text, false, false},
        {"krotki", "Rar", false, true},
        {"prawie", std::string("PK\x03\x05", 4) + text, false, true},
    };
    auto zip = Open();
    for (const Case& c : cases)
        zip->Add(c.data, c.name, {.StoreOnly = c.storeOnly, .IsData = true});
    // The checks start after all eight items are in, so an item damaged by a later Add would show
    // up here.
    for (const Case& c : cases) {
        const TMyZipHeaderItem& item = Item(*zip, c.name);
        EXPECT_EQ(item.Compressed, c.compressed) << c.name;
        // Size is the number of bytes taken in the data file, not the length of the original. The
        // slice cut out here is therefore a complete archive for a compressed item, and the data
        // itself for the rest.
        const std::string stored =
            ReadFileBytes(Data()).substr(static_cast<size_t>(item.Offset), static_cast<size_t>(item.Size));
        EXPECT_EQ(c.compressed ? UnzipString(stored, "", false) : stored, c.data) << c.name;
        EXPECT_EQ(Get(*zip, c.name), c.data) << c.name;
    }
}

TEST_F(MyZip, FilesGoInAndComeOutAsFiles)
{
    const fs::path source = dir_.Path() / "źródło.txt";
    std::ofstream(source, std::ios::binary) << std::string(2000, 'x');
    auto zip = Open();
    // Without IsData the first argument is the path of a file to read, in Windows-1250, and
    // without StoreOnly its content is compressed.
    zip->Add(orv::platform::PathToWin1250(source), "plik");
    EXPECT_TRUE(Item(*zip, "plik").Compressed);
    zip->Add("niespakowane", "surowy", {.StoreOnly = true, .IsData = true});

    // The same string is passed to both extractions into files and must still hold this text
    // afterwards.
    std::string untouched = "bez zmian";
    zip->Extract("plik", dir_.Path() / "out1.txt", untouched);
    EXPECT_EQ(ReadFileBytes(dir_.Path() / "out1.txt"), std::string(2000, 'x'));
    zip->Extract("surowy", dir_.Path() / "out2.txt", untouched);
    EXPECT_EQ(ReadFileBytes(dir_.Path() / "out2.txt"), "niespakowane");
    EXPECT_EQ(untouched, "bez zmian");

    // An unknown item name is treated as an error of the caller, a missing source file as an
    // ordinary file error.
    EXPECT_THROW(zip->Extract("brak", {}, untouched), AssertionFailed);
    EXPECT_THROW(zip->Add("/nie/ma/takiego/pliku", "x"), FileError);
}

TEST_F(MyZip, NewItemsTakeTheFirstGapThatFits)
{
    auto zip = Open();
    zip->Add(std::string(100, 'A'), "A", {.StoreOnly = true, .IsData = true});
    zip->Add(std::string(50, 'B'), "B", {.StoreOnly = true, .IsData = true});
    // A takes bytes 0..99, so B follows directly at 100 and ends at 150.
    EXPECT_EQ(Item(*zip, "B").Offset, 100);

    zip->Delete("A");
    // Deleting A freed 0..99. C takes 0..79 of it and leaves a gap of 20 bytes, which the next two
    // items try.
    zip->Add(std::string(80, 'C'), "C", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(Item(*zip, "C").Offset, 0);
    zip->Add(std::string(30, 'E'), "E", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(Item(*zip, "E").Offset, 150);  // the gap 80..99 is too small
    zip->Add(std::string(20, 'D'), "D", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(Item(*zip, "D").Offset, 80);  // ... and fits this one exactly
    // Each item was filled with the letter of its name, so a wrong offset or an overwritten byte
    // changes the comparison.
    for (const char* name : {"B", "C", "D", "E"})
        EXPECT_EQ(Get(*zip, name), std::string(static_cast<size_t>(Item(*zip, name).Size), name[0]));
    // The last item in the file is E, at 150 with 30 bytes: 150 + 30 = 180.
    EXPECT_EQ(fs::file_size(Data()), 180u);

    // With every item gone the next one starts at 0 again; the file keeps
    // its length.
    for (const char* name : {"B", "C", "D", "E"})
        zip->Delete(name);
    // Deleting a name that is not listed raises nothing.
    zip->Delete("nie ma");
    zip->Add("nowy", "F", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(Item(*zip, "F").Offset, 0);
    EXPECT_EQ(fs::file_size(Data()), 180u);
}

TEST_F(MyZip, ReplacingAnItemKeepsItsOldBytesUntilTheHeaderIsWritten)
{
    auto zip = Open();
    zip->Add(std::string(100, 'A'), "A", {.StoreOnly = true, .IsData = true});
    zip->Add(std::string(50, 'B'), "B", {.StoreOnly = true, .IsData = true});
    // Add with a name already in use replaces the item. The new bytes are placed while the old
    // ones still count as taken: otherwise the 100 bytes at 0 would fit exactly, and the offset
    // would be 0 instead of 150.
    zip->Add(std::string(100, 'a'), "A", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(zip->Header().Count(), 2);
    EXPECT_EQ(Get(*zip, "A"), std::string(100, 'a'));
    EXPECT_EQ(Item(*zip, "A").Offset, 150);
    // The header on disk names the old place until it is rewritten, so overwriting these bytes
    // earlier would leave it pointing at half-changed data after a crash.
    EXPECT_EQ(ReadFileBytes(Data()).substr(0, 100), std::string(100, 'A'));

    // The old place is free for the next item.
    zip->Add(std::string(60, 'c'), "C", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(Item(*zip, "C").Offset, 0);
}

TEST_F(MyZip, HeaderFileIsTheItemListWrittenAfterEveryChange)
{
    auto zip = Open();
    // Opening creates the data file at once, before there is any item.
    EXPECT_TRUE(fs::exists(Data()));
    zip->Add(std::string(500, 'x'), "pierwszy", {.IsData = true});
    // The compressed size is read back instead of being fixed here; it is also the offset expected
    // for the second item.
    const std::int32_t size1 = Item(*zip, "pierwszy").Size;
    zip->Add("dane", "drugi", {.StoreOnly = true, .IsData = true});
    // Fields are separated by 0x95 and items by 0x96, with nothing after the last item. The
    // literals are split because a hex escape takes all hex digits that follow: "\x95" joined to
    // "1" or "\x96" joined to "drugi" would be read as one longer escape.
    EXPECT_EQ(ReadFileBytes(Header()), "pierwszy\x95" + IntToPacked(0) + "\x95" + IntToPacked(size1) +
                                           "\x95"
                                           "1\x96"
                                           "drugi\x95" +
                                           IntToPacked(size1) + "\x95" + IntToPacked(4) +
                                           "\x95"
                                           "0");
    zip->Delete("pierwszy");
    // The remaining item keeps its offset although nothing lies before it now: deleting changes
    // the list and moves no data.
    EXPECT_EQ(ReadFileBytes(Header()), "drugi\x95" + IntToPacked(size1) + "\x95" + IntToPacked(4) +
                                           "\x95"
                                           "0");
    zip->Delete("drugi");
    EXPECT_EQ(ReadFileBytes(Header()), "");
}

TEST_F(MyZip, ReopensWithWhatACrashLeavesOnDisk)
{
    auto zip = Open();
    zip->Add(std::string(3000, 'a'), "a", {.IsData = true});
    zip->Add("bbb", "b", {.StoreOnly = true, .IsData = true});
    zip->Add("ccc", "c", {.StoreOnly = true, .IsData = true});
    // This leaves a gap of 3 bytes between a and c, too small for the compressed item added next.
    zip->Delete("b");
    // The new a goes behind c, and the place of the old one becomes free. "ddd" then lands at
    // offset 0, over the old bytes of a, so a header still naming the old place would give wrong
    // data.
    zip->Add(std::string(2000, 'A'), "a", {.IsData = true});
    zip->Add("ddd", "d", {.StoreOnly = true, .IsData = true});

    // The files as they are while the container is still open.
    const fs::path crashed = dir_.Path() / "po awarii";
    // The copies go to a folder of their own, so the container still open keeps working on its own
    // files. Neither Flush nor the destructor has run by now.
    fs::create_directories(crashed);
    fs::copy_file(Data(), crashed / "text.dat");
    fs::copy_file(Header(), crashed / "text.lst");

    TMyZip reopened(crashed / "text.dat", crashed / "text.lst");
    EXPECT_EQ(reopened.Header().Count(), 3);
    EXPECT_EQ(Get(reopened, "a"), std::string(2000, 'A'));
    EXPECT_EQ(Get(reopened, "c"), "ccc");
    EXPECT_EQ(Get(reopened, "d"), "ddd");
    EXPECT_TRUE(reopened.IsNameFree("b"));
}

TEST_F(MyZip, ReadsHeaderRecords)
{
    std::ofstream(Data(), std::ios::binary) << "0123456789";
    // "TRUE" and "true" are read as set flags just like "1", while another word such as "tak"
    // means not compressed. Empty number fields are read as 0.
    std::ofstream(Header(), std::ios::binary) << "a\x95" + IntToPacked(0) + "\x95" + IntToPacked(2) +
                                                     "\x95TRUE\x96"
                                                     "b\x95" +
                                                     IntToPacked(2) + "\x95" + IntToPacked(3) +
                                                     "\x95true\x96"
                                                     "c\x95\x95\x95"
                                                     "tak";
    auto zip = Open();
    ASSERT_EQ(zip->Header().Count(), 3);
    EXPECT_TRUE(Item(*zip, "a").Compressed);
    EXPECT_TRUE(Item(*zip, "b").Compressed);
    const TMyZipHeaderItem& c = Item(*zip, "c");
    EXPECT_EQ(c.Offset, 0);
    EXPECT_EQ(c.Size, 0);
    EXPECT_FALSE(c.Compressed);
    // Closed before the header is replaced, so that the next container is alone with the new one.
    // The reference c is not used after this.
    zip.reset();

    // Three fields instead of four: the flag is missing, and the item is refused instead of
    // getting a default.
    std::ofstream(Header(), std::ios::binary) << "a\x95" + IntToPacked(0) + "\x95" + IntToPacked(2);
    EXPECT_THROW(Open(), StringListError);
}

// A header item: name, offset, size, compressed flag.
std::string HeaderItem(const std::string& name, std::int32_t offset, std::int32_t size, bool compressed = false)
{
    // No 0x96 is added at the end; callers put it between items themselves.
    return name + "\x95" + IntToPacked(offset) + "\x95" + IntToPacked(size) + "\x95" + (compressed ? "1" : "0");
}

TEST_F(MyZip, AnItemBeyondTheDataFileIsRefusedBeforeItIsRead)
{
    // An 11-byte header claiming 2147483647 bytes of a 5-byte data file.
    std::ofstream(Data(), std::ios::binary) << "12345";
    std::ofstream(Header(), std::ios::binary) << HeaderItem("A", 0, 2147483647);
    // One byte of name, three separators and one flag leave six bytes for the two packed numbers.
    ASSERT_EQ(ReadFileBytes(Header()).size(), 11u);
    // With 5 bytes of data the last three pairs each end at 6, one byte too far: 0 + 6, 4 + 2 and
    // 5 + 1.
    for (const auto& [offset, size] : {std::pair{0, 2147483647}, std::pair{0, 6}, std::pair{4, 2}, std::pair{5, 1}}) {
        std::ofstream(Header(), std::ios::binary) << HeaderItem("A", offset, size);
        // Opening succeeds with such a header. The length of the data file is compared when an
        // item is extracted.
        auto zip = Open();
        try {
            std::string data;
            zip->Extract("A", {}, data);
            FAIL() << offset << " " << size;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("krótszy"_w), std::string::npos) << e.what();
        }
        std::string unused;
        // Extracting into a file goes through the same refusal as extracting into a string.
        EXPECT_THROW(zip->Extract("A", dir_.Path() / "out.bin", unused), FileError);
    }
    // 1 + 4 = 5 ends exactly at the end of the data and is allowed.
    std::ofstream(Header(), std::ios::binary) << HeaderItem("A", 1, 4);
    EXPECT_EQ(Get(*Open(), "A"), "2345");
}

TEST_F(MyZip, DamagedHeadersAreRefusedWhenRead)
{
    std::ofstream(Data(), std::ios::binary) << std::string(100, 'x');
    // In "overlapping" A covers 0..9 and B starts at 9, so one shared byte is enough. In "beyond
    // 32 bits" the end would be 2147483000 + 1000 = 2147484000, above the largest 32-bit value
    // 2147483647. The two items named A do not overlap, so that case fails by its name alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"overlapping", HeaderItem("A", 0, 10) + "\x96" + HeaderItem("B", 9, 5)},
        {"nested", HeaderItem("A", 0, 10) + "\x96" + HeaderItem("B", 2, 2)},
        {"same place", HeaderItem("A", 4, 3) + "\x96" + HeaderItem("B", 4, 3)},
        {"negative offset", HeaderItem("A", -4, 3)},
        {"negative size", HeaderItem("A", 4, -3)},
        {"beyond 32 bits", HeaderItem("A", 2147483000, 1000)},
        {"one name twice", HeaderItem("A", 0, 1) + "\x96" + HeaderItem("A", 5, 1)},
    };
    for (const auto& [what, header] : cases) {
        std::ofstream(Header(), std::ios::binary) << header;
        EXPECT_THROW(Open(), FileError) << what;
    }
    // Empty items take no bytes: they may stand anywhere, also inside
    // another item.
    std::ofstream(Header(), std::ios::binary) << HeaderItem("A", 0, 10) + "\x96" + HeaderItem("B", 2, 0) + "\x96" +
                                                     HeaderItem("C", 10, 0) + "\x96" + HeaderItem("D", 10, 5);
    // B lies inside A and C shares offset 10 with D, yet all four are loaded.
    EXPECT_EQ(Open()->Header().Count(), 4);
}

TEST_F(MyZip, AnEmptyOrNestedItemNeverMovesTheEndBack)
{
    // A at 0 size 1 and B at 0 size 0: the next item goes after A, in
    // whichever order the two are sorted.
    for (const std::string& header : {HeaderItem("A", 0, 1) + "\x96" + HeaderItem("B", 0, 0),
                                      HeaderItem("B", 0, 0) + "\x96" + HeaderItem("A", 0, 1)}) {
        std::ofstream(Data(), std::ios::binary) << "a";
        std::ofstream(Header(), std::ios::binary) << header;
        auto zip = Open();
        zip->Add("c", "C", {.StoreOnly = true, .IsData = true});
        // Taking the end of whichever item comes last could give 0, the end of the empty B, and
        // the new byte would overwrite A.
        EXPECT_EQ(Item(*zip, "C").Offset, 1);
        EXPECT_EQ(Get(*zip, "A"), "a");
        EXPECT_EQ(Get(*zip, "C"), "c");
    }

    // The search itself keeps the furthest end of a list made in memory.
    TMyZipHeader header;
    // SetAsString takes the nested B that Open refuses, so the search can be tried on such a list.
    // B ends at 4, before the end of A at 10.
    header.SetAsString(HeaderItem("A", 0, 10) + "\x96" + HeaderItem("B", 2, 2) + "\x96" + HeaderItem("C", 20, 5));
    // The gap runs from 10 to 19 and holds exactly 10 bytes. An eleventh does not fit, so the
    // answer moves to 20 + 5 = 25.
    EXPECT_EQ(header.FindFreeOffset(10), 10);
    EXPECT_EQ(header.FindFreeOffset(11), 25);
}

TEST_F(MyZip, NamesAreCaseSensitiveAndNewNamesAreFree)
{
    auto zip = Open();
    zip->Add("1", "Nazwa", {.StoreOnly = true, .IsData = true});
    zip->Add("2", "nazwa", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(Get(*zip, "Nazwa"), "1");
    EXPECT_EQ(Get(*zip, "nazwa"), "2");
    EXPECT_FALSE(zip->IsNameFree("Nazwa"));
    EXPECT_TRUE(zip->IsNameFree("NAZWA"));

    // Each name found is used at once, so the following rounds have to avoid it.
    for (int i = 0; i < 20; ++i) {
        std::string name;
        ASSERT_TRUE(zip->NewName(name));
        ASSERT_EQ(name.size(), 5u);
        for (char ch : name) {
            const auto byte = static_cast<unsigned char>(ch);
            // This range leaves out 0x95 and 0x96 (149 and 150), the separators of the header
            // file, so a generated name cannot break the list.
            EXPECT_TRUE(byte >= 32 && byte <= 131) << int(byte);
        }
        EXPECT_TRUE(zip->IsNameFree(name));
        zip->Add("x", name, {.StoreOnly = true, .IsData = true});
    }
}

// A header file the program may not write (read-only): the item's bytes go
// in, the header stays as it was and the change is pending.  Flush raises it
// to an owner that can tell the user; the destructor asks nobody, raises
// nothing and leaves the failure in the log.
TEST_F(MyZip, AHeaderThatCannotBeWrittenIsRaisedByFlushAndOnlyLoggedAtTheEnd)
{
    auto zip = Open();
    zip->Add("pierwszy", "a", {.StoreOnly = true, .IsData = true});
    const std::string written = ReadFileBytes(Header());
    // Permission bits do not bind root, so the test needs an ordinary user for the write to fail.
    fs::permissions(Header(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Add returns normally although the header cannot be written; the new item is found through
    // the list in memory.
    zip->Add("drugi", "b", {.StoreOnly = true, .IsData = true});
    EXPECT_EQ(Get(*zip, "b"), "drugi");
    EXPECT_EQ(ReadFileBytes(Header()), written);
    // Flush tries the write again and passes the error on. The change stays pending, so the
    // destructor below meets the same failure.
    EXPECT_THROW(zip->Flush(), FileError);
    EXPECT_EQ(ReadFileBytes(Header()), written);

    std::vector<std::string> logged;
    const auto oldSink = orv::platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    orv::test::RecordingPrompts prompts;
    // Were the user asked, "Zamknij" would be pressed.
    prompts.answer = kPromptFirstCustom + 1;
    // Installed so that a question to the user would be recorded in prompts.shown, which must stay
    // empty.
    UserPrompts* oldPrompts = SetFileWritePrompts(&prompts);
    EXPECT_NO_THROW(zip.reset());
    // Both hooks are put back before prompts and logged, which they refer to, go out of scope.
    SetFileWritePrompts(oldPrompts);
    orv::platform::SetLogSink(oldSink);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("text.lst"), std::string::npos) << logged[0];
    EXPECT_EQ(ReadFileBytes(Header()), written);
}

// Once the header can be written again, Flush writes the pending change and
// the item is there after reopening.
TEST_F(MyZip, FlushWritesAPendingHeaderOnceItCanBeWritten)
{
    auto zip = Open();
    zip->Add("pierwszy", "a", {.StoreOnly = true, .IsData = true});
    // Remembered so that exactly the same permissions can be restored below.
    const fs::perms writable = fs::status(Header()).permissions();
    fs::permissions(Header(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    zip->Add("drugi", "b", {.StoreOnly = true, .IsData = true});
    fs::permissions(Header(), writable);
    // No item has changed since the failed write, so Flush has to remember by itself that the
    // header is out of date.
    zip->Flush();
    // Closed before reopening, so that b can come from the files alone and not from the old list
    // in memory.
    zip.reset();

    auto reopened = Open();
    EXPECT_EQ(Get(*reopened, "a"), "pierwszy");
    EXPECT_EQ(Get(*reopened, "b"), "drugi");
}

}  // namespace
