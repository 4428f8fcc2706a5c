/*
 * Checks a list of postal code and city pairs that lives in one byte string in memory and in a
 * file between runs. Put places a pair at the front of that string, and the most recent pair wins
 * in Get and in the city lists. The object reads its file when it is created and writes it when it
 * is destroyed, so the file tests wrap it in inner scopes and look at the bytes afterwards. Entry
 * and kEnd spell out the expected bytes.
 */
#include "model/postal_codes.h"

#include "platform/win1250.h"
#include "util/files/files.h"

#include "../common/recording_prompts.h"
#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::test::ReadFileBytes;
using orv::test::TempDir;

namespace {

// The zero byte is built with a count because the literal "\0" would convert to an empty string.
// Entry("1", "A") gives four bytes: 0, '1', 1, 'A'.
std::string Entry(const std::string& key, const std::string& value)
{
    return std::string(1, '\0') + key + '\1' + value;
}

const std::string kEnd(1, '\0');

void WriteFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// The entries of the data, each checked to be whole (one key, one value).
std::vector<std::string> Entries(const std::string& data)
{
    std::vector<std::string> entries;
    EXPECT_EQ(data.back(), '\0');
    size_t pos = 0;
    // Each entry starts at a zero byte and runs up to the next one. The last zero byte has nothing
    // behind it, so pos + 1 equals the size there and the loop stops.
    while (pos + 1 < data.size()) {
        const size_t next = data.find('\0', pos + 1);
        const std::string entry = data.substr(pos, next - pos);
        EXPECT_EQ(std::count(entry.begin(), entry.end(), '\1'), 1);
        entries.push_back(entry);
        pos = next;
    }
    return entries;
}

}  // namespace

TEST(PostalCodes, PutMovesPairsToTheFrontAndGetTakesTheMostRecent)
{
    TempDir dir;
    TKodInfo codes(dir.Path() / "kodinfo.lst");
    EXPECT_EQ(codes.Data(), "");

    codes.Put("00-950", "Warszawa");
    // Key and value are trimmed before the comparison, so this is the same pair again and no
    // second entry appears.
    codes.Put(" 00-950 ", "Warszawa  ");
    EXPECT_EQ(codes.Data(), Entry("00-950", "Warszawa") + kEnd);

    codes.Put("30-001", "Kraków"_w);
    codes.Put("00-950", "Warszawa Śródmieście"_w);
    EXPECT_EQ(codes.Data(), Entry("00-950", "Warszawa Śródmieście"_w) + Entry("30-001", "Kraków"_w) +
                                Entry("00-950", "Warszawa") + kEnd);
    EXPECT_EQ(codes.Get("00-950"), "Warszawa Śródmieście"_w);
    EXPECT_EQ(codes.Get(" 30-001"), "Kraków"_w);
    // Part of a stored key must not match: this text is the start of 30-001, the next one the tail
    // of 00-950.
    EXPECT_EQ(codes.Get("30-00"), "");
    EXPECT_EQ(codes.Get("0-950"), "");

    // The older pair moves to the front again, the newer one stays behind it.
    codes.Put("00-950", "Warszawa");
    EXPECT_EQ(codes.Get("00-950"), "Warszawa");
    EXPECT_EQ(Entries(codes.Data()).size(), 3u);
}

TEST(PostalCodes, EmptyValueAndKey)
{
    TempDir dir;
    TKodInfo codes(dir.Path() / "kodinfo.lst");
    // A value of spaces alone adds nothing, not even the end mark.
    codes.Put("00-950", "   ");
    EXPECT_EQ(codes.Data(), "");
    codes.Put("", "Gdańsk"_w);
    EXPECT_EQ(codes.Data(), Entry("", "Gdańsk"_w) + kEnd);
    // The entry with the empty key is stored, yet a search for an empty key finds nothing.
    EXPECT_EQ(codes.Get(""), "");
    EXPECT_EQ(codes.Get("  "), "");
}

TEST(PostalCodes, DataOverTheLimitLosesWholeEntriesFromItsEnd)
{
    TempDir dir;
    TKodInfo codes(dir.Path() / "kodinfo.lst");
    std::vector<std::string> added;
    // An entry takes 20 bytes plus the digits of i, 27690 bytes for all 1200, and the checks below
    // need that to exceed the limit.
    for (int i = 0; i < 1200; ++i) {
        const std::string key = std::to_string(10000 + i);
        codes.Put(key, "Miasto numer " + std::to_string(i));
        added.insert(added.begin(), Entry(key, "Miasto numer " + std::to_string(i)));
        ASSERT_LE(codes.Data().size(), TKodInfo::kMaxDataSize);
    }
    const std::vector<std::string> kept = Entries(codes.Data());
    ASSERT_LT(kept.size(), added.size());
    EXPECT_EQ(kept, std::vector<std::string>(added.begin(), added.begin() + static_cast<long>(kept.size())));
    // One more entry would not have fitted.
    EXPECT_GT(codes.Data().size() + added[kept.size()].size(), TKodInfo::kMaxDataSize);
    EXPECT_EQ(codes.Get("11199"), "Miasto numer 1199");
    EXPECT_EQ(codes.Get("10000"), "");

    // A value longer than the limit leaves nothing behind but the end mark.
    codes.Put("1", std::string(TKodInfo::kMaxDataSize, 'x'));
    EXPECT_EQ(codes.Data(), kEnd);
}

TEST(PostalCodes, FillListGivesEachCityOnceMostRecentFirst)
{
    TempDir dir;
    TKodInfo codes(dir.Path() / "kodinfo.lst");
    codes.Put("00-001", "Warszawa");
    codes.Put("30-001", "Kraków"_w);
    codes.Put("00-950", "WARSZAWA");
    codes.Put("80-001", "Gdańsk"_w);
    codes.Put("31-001", "Kraków"_w);

    TStringList list{"stary wpis"};
    // The old content of the list is replaced. Cities are compared without regard to case and the
    // newest spelling stays, so WARSZAWA hides the older Warszawa. A limit of 0 gives them all.
    codes.FillList(list, 200);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"Kraków"_w, "Gdańsk"_w, "WARSZAWA"}));
    EXPECT_EQ(codes.CreateList(0).Count(), 3);
    EXPECT_EQ(codes.CreateList(2).ToVector(), (std::vector<std::string>{"Kraków"_w, "Gdańsk"_w}));
}

TEST(PostalCodes, FileIsReadAtCreationAndWrittenAtTheEndByteForByte)
{
    TempDir dir;
    const fs::path file = dir.Path() / "kodinfo.lst";
    {
        TKodInfo codes(file);
        codes.Put("00-950", "Warszawa");
        codes.Put("30-001", "Kraków"_w);
        EXPECT_FALSE(fs::exists(file));  // only memory changes until the end
    }
    const std::string written = Entry("30-001", "Kraków"_w) + Entry("00-950", "Warszawa") + kEnd;
    EXPECT_EQ(ReadFileBytes(file), written);

    {
        TKodInfo codes(file);
        EXPECT_EQ(codes.Data(), written);
        EXPECT_EQ(codes.Get("00-950"), "Warszawa");
    }
    EXPECT_EQ(ReadFileBytes(file), written);
}

TEST(PostalCodes, ImportLinesAddsCitiesWithoutKey)
{
    TempDir dir;
    const fs::path old = dir.Path() / "miasta.lst";
    WriteFile(old, "Poznań\r\nŁódź\r\n\r\n  Opole \n"_w);
    TKodInfo codes(dir.Path() / "kodinfo.lst");
    codes.Put("00-950", "Warszawa");
    // Each line goes to the front, so the last one, Opole, comes out first; the blank line and the
    // outer spaces are dropped. The missing file on the next line changes nothing.
    codes.ImportLines(old);
    codes.ImportLines(dir.Path() / "brak.lst");
    EXPECT_EQ(codes.Data(),
              Entry("", "Opole") + Entry("", "Łódź"_w) + Entry("", "Poznań"_w) + Entry("00-950", "Warszawa") + kEnd);
    EXPECT_EQ(codes.Get(""), "");
    EXPECT_EQ(codes.CreateList(0).Count(), 4);
}

TEST(PostalCodes, FailedWriteAtTheEndAsksAndKeepsTheFile)
{
    TempDir dir;
    const fs::path file = dir.Path() / "kodinfo.lst";
    const std::string before = Entry("00-950", "Warszawa") + kEnd;
    WriteFile(file, before);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);

    orv::test::RecordingPrompts prompts;
    prompts.answer = orv::util::kPromptFirstCustom + 1;  // "Zamknij"
    // The old prompts return only after the inner scope ends, because the write and the question
    // about its failure come from the destructor.
    UserPrompts* previous = SetFileWritePrompts(&prompts);
    {
        TKodInfo codes(file);
        codes.Put("30-001", "Kraków"_w);
    }
    SetFileWritePrompts(previous);
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(ReadFileBytes(file), before);
}
