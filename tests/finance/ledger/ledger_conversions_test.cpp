/*
 * Checks two conversions that rewrite a stored ledger in place: one normalises the event lists and
 * drops remembered values that hold nothing, the other puts the JPK marks of a factory file into
 * the registers. Each test fills a new database through TRefIni, runs a conversion and reads the
 * sections back. ReadString gives a section's value even where an equal one is stored under
 * another section, while the Raw calls see just what the section itself holds; the tests use both
 * to tell shared values from own ones.
 */
#include "finance/ledger/ledger_conversions.h"

#include "app/session/session.h"
#include "platform/win1250.h"
#include "store/ref_ini.h"
#include "store/sqlite_file.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"
#include "ledger_test_data.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

using namespace orv::literals;
namespace fs = std::filesystem;
using orv::store::TRefIni;
using namespace orv::test::ledger;

namespace {

// Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of its
// statement, so the file is complete when a conversion opens it.
void WriteFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every stored row of the store, as it is, for "nothing changed".
std::string Dump(TRefIni& ledger)
{
    std::string text;
    orv::util::TStringList sections;
    ledger.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        text += "[" + sections[i] + "]\n";
        orv::util::TStringList lines;
        // The qualified call takes the base class's version, so the rows come out as that class
        // reads them and not as TRefIni would present them. A shared value that became an own copy
        // could otherwise pass for unchanged.
        ledger.TSqliteBiggerIniFile::ReadSectionValues(sections[i], lines);
        for (int j = 0; j < lines.Count(); ++j)
            text += lines[j] + "\n";
    }
    return text;
}

// A remembered-values record: the key and eight lists.
std::string Remembered(const std::string& key, const std::string& documents = {}, const std::string& sales = {})
{
    // Eight separators make nine fields: the key, the documents as list 1, five empty lists, the
    // sales as list 7 and an empty list 8. Records are joined with \x96 by the callers.
    return key + "\x95" + documents + "\x95\x95\x95\x95\x95\x95" + sales + "\x95";
}

class LedgerConversionTest : public ::testing::Test {
protected:
    LedgerConversionTest() : database_(folder_.Path() / "data.db"), ledger_(database_, "skarb") {}

    // The order of the members matters: each is built from the one above it and destroyed before
    // it, so the database object is gone before its folder object.
    orv::test::TempDir folder_;
    orv::store::TSqliteFile database_;
    TRefIni ledger_;
};

TEST_F(LedgerConversionTest, NormalisesEventsAndDropsWhatRemembersNothing)
{
    // A posting stored with its percent of 100 written out, as older
    // versions did, and the same events in a second month, stored twice.
    const std::string old = "S1\x95" + "Sprzedaż"_w + "\x95" +
                            "200\x9A"
                            "a\x9A"
                            "0\x9A" +
                            orv::util::CurrToPacked(orv::Currency::FromUnits(100)) +
                            "\x98"
                            "201\x9A"
                            "sk\x9A"
                            "1";
    // Written raw, so that both months start with a full copy of their own.
    ledger_.RawWriteString("202401", "zdarz", old);
    ledger_.RawWriteString("202402", "zdarz", old);
    // S1 remembers a document and stays; Z9 has eight empty lists and must go.
    ledger_.RawWriteString("202401", "zdarzost", Remembered("S1", "FV 1") + "\x96" + Remembered("Z9"));
    // Neither record remembers anything, so the whole key is to disappear, not stay behind with an
    // empty value.
    ledger_.RawWriteString("202401", "izdarzost", Remembered("Czynsz") + "\x96" + Remembered("Opłata"_w));
    ledger_.RawWriteString("202402", "izdarzost", Remembered("Czynsz", {}, "sk=,R"));
    // What cannot be read stays as it is stored.
    const std::string damaged = "A1\x95N\x95"
                                "x\x9A"
                                "a\x9A"
                                "0";
    // A posting starts with the number of its book, such as 200 or 201 above; "x" is no number, so
    // the list cannot be read.
    ledger_.RawWriteString("202403", "zdarz", damaged);

    orv::finance::NormaliseStoredLedgerEvents(ledger_);

    EXPECT_EQ(ledger_.ReadString("202401", "zdarz", ""), kSale);
    EXPECT_EQ(ledger_.ReadString("202402", "zdarz", ""), kSale);
    // Equal events are stored once.
    EXPECT_TRUE(ledger_.RawValueExists("202401", "zdarz"));
    EXPECT_FALSE(ledger_.RawValueExists("202402", "zdarz"));
    EXPECT_EQ(ledger_.RawReadString("202401", "zdarzost", ""), Remembered("S1", "FV 1"));
    EXPECT_FALSE(ledger_.RawValueExists("202401", "izdarzost"));
    EXPECT_FALSE(ledger_.KeyExists("202401", "izdarzost"));
    EXPECT_EQ(ledger_.RawReadString("202402", "izdarzost", ""), Remembered("Czynsz", {}, "sk=,R"));
    EXPECT_EQ(ledger_.RawReadString("202403", "zdarz", ""), damaged);

    // A second run must find nothing left to do. The dump compares stored rows, so a change in how
    // values are shared would show as well.
    const std::string once = Dump(ledger_);
    orv::finance::NormaliseStoredLedgerEvents(ledger_);
    EXPECT_EQ(Dump(ledger_), once);
}

// WriteString, unlike the raw calls above, lets the store share the equal values of the two
// months. Rewriting one month must not leave the other with the old text or with none, so both are
// read back.
TEST_F(LedgerConversionTest, RememberedValuesSharedByTheStoreStayConsistent)
{
    ledger_.WriteString("202401", "zdarzost", Remembered("S1", "FV 1") + "\x96" + Remembered("Z9"));
    ledger_.WriteString("202402", "zdarzost", Remembered("S1", "FV 1") + "\x96" + Remembered("Z9"));
    orv::finance::NormaliseStoredLedgerEvents(ledger_);
    EXPECT_EQ(ledger_.ReadString("202401", "zdarzost", ""), Remembered("S1", "FV 1"));
    EXPECT_EQ(ledger_.ReadString("202402", "zdarzost", ""), Remembered("S1", "FV 1"));
}

// The same register without and with marks. The marks here differ from the K_42 and K_43 that the
// factory file gives this column, so an overwritten mark would show.
const std::string kPurchases = R"(<k><k i="po" n="Zakupy" t="3" p="0" v="23 %"/></k>)";
const std::string kPurchasesMarked = R"(<k><k i="po" n="Zakupy" t="3" p="0" v="23 %" j="tns:K_45|tns:K_46"/></k>)";

// The section "domyslne" decides for each register as a whole. Its 201 has no mark, so the months'
// 201 are marked too, even one with a mark of its own; its 202 has one, so the unmarked 202 of
// 202401 stays as it is.
TEST_F(LedgerConversionTest, JpkMarksReachEverySectionOfAnUnmarkedRegister)
{
    const fs::path factory = folder_.Path() / "skarb.imp";
    WriteFile(factory, kFactory);
    ledger_.WriteString("domyslne", "201", kSales);
    ledger_.WriteString("domyslne", "202", kPurchasesMarked);
    ledger_.WriteString("202401", "201", kSales);
    ledger_.WriteString("202401", "202", kPurchases);
    // A month whose own mark differs gets the factory's.
    ledger_.WriteString("202402", "201", R"(<k><k i="sk" n="Sprzedaż" t="3" p="0" v="23 %" j="tns:K_99"/></k>)"_w);
    // A month without register 201: the conversion must not create one.
    ledger_.WriteString("202403", "zdarz", kSale);
    // A broken tree is left as stored and must not stop the run or cost the other sections their
    // marks.
    ledger_.WriteString("202404", "201", "<k><k i=");

    orv::finance::AddFactoryJpkVatMarks(ledger_, factory);

    EXPECT_EQ(ledger_.ReadString("domyslne", "201", ""), kSalesMarked);
    EXPECT_EQ(ledger_.ReadString("202401", "201", ""), kSalesMarked);
    EXPECT_EQ(ledger_.ReadString("202402", "201", ""),
              R"(<k><k i="sk" n="Sprzedaż" t="3" p="0" v="23 %" j="tns:K_19|tns:K_20"/></k>)"_w);
    EXPECT_FALSE(ledger_.KeyExists("202403", "201"));
    EXPECT_EQ(ledger_.ReadString("202404", "201", ""), "<k><k i=");
    // The purchase register's default carries a mark: no section of it
    // changes.
    EXPECT_EQ(ledger_.ReadString("domyslne", "202", ""), kPurchasesMarked);
    EXPECT_EQ(ledger_.ReadString("202401", "202", ""), kPurchases);
}

// One mark anywhere in the default tree is enough to hold the register back. Here it sits on nz,
// while sk, the column the factory file would mark, has none.
TEST_F(LedgerConversionTest, AMarkInTheDefaultsLeavesTheRegisterAlone)
{
    const fs::path factory = folder_.Path() / "skarb.imp";
    WriteFile(factory, kFactory);
    // Only one of the factory's columns is marked in the defaults, with a
    // mark of the user's own.
    const std::string ownMark =
        R"(<k><k i="sk" n="Sprzedaż" t="3" p="0" v="23 %"/><k i="nz" n="Nazwa" t="8" j="tns:X"/></k>)"_w;
    ledger_.WriteString("domyslne", "201", ownMark);
    ledger_.WriteString("202401", "201", kSales);
    ledger_.WriteString("202401", "202", kPurchases);

    orv::finance::AddFactoryJpkVatMarks(ledger_, factory);

    EXPECT_EQ(ledger_.ReadString("domyslne", "201", ""), ownMark);
    EXPECT_EQ(ledger_.ReadString("202401", "201", ""), kSales);
    // Without a purchase register in the defaults its months are marked.
    EXPECT_EQ(ledger_.ReadString("202401", "202", ""),
              R"(<k><k i="po" n="Zakupy" t="3" p="0" v="23 %" j="tns:K_42|tns:K_43"/></k>)");
}

// The ledger holds an unmarked register, so there would be work to do. The error has to come
// before the first write: the dump taken beforehand must match the one after the throw.
TEST_F(LedgerConversionTest, MissingFactoryFileIsAnErrorAndChangesNothing)
{
    ledger_.WriteString("domyslne", "201", kSales);
    const std::string before = Dump(ledger_);
    EXPECT_THROW(orv::finance::AddFactoryJpkVatMarks(ledger_, folder_.Path() / "skarb.imp"), orv::Error);
    EXPECT_EQ(Dump(ledger_), before);
}

}  // namespace
