/*
 * Tests how old data are carried over, first as whole installations on disk, then as one-time
 * conversions inside a company database. The OldStoresTest cases write old-style files into a
 * temporary home, make one import, copy or migration call, and read the results back through text
 * and SQLite stores. The ConversionTest cases fill stores that share one SQLite file and run the
 * conversions through RunConversionOnce, whose mark in the settings store decides whether a later
 * call does anything. Expected values are compared as Windows-1250 bytes, so Polish literals carry
 * the _w suffix wherever the stores hold that encoding.
 */
#include "app/migration/data_conversions.h"
#include "app/migration/old_installation.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store/text_ini_file.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, const std::string& bytes)
{
    // An ofstream does not create missing folders, and its failure to open would pass unnoticed
    // here.
    fs::create_directories(file.parent_path());
    // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before the tested call reads them.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Keeps each version a downgrade point was asked for, in order, so that a test can check both the
// text and the number of requests.
class RecordingPoints : public orv::app::DowngradePoints {
public:
    void MakeDowngradePoint(const std::string& version) override { made.push_back(version); }
    std::vector<std::string> made;
};

class OldStoresTest : public ::testing::Test {
protected:
    OldStoresTest()
    {
        // Only the paths are set; no folder is created, because the copying test relies on Base
        // being absent at first.
        session_.Folders().Base = home_.Path() / "base";
        session_.Folders().Common = session_.Folders().Base / "data";
        // A company with default fields keeps its data in the common folder itself, while Id "2"
        // gives the other one a folder of its own. The import test needs both kinds.
        session_.Companies().Items().push_back({});
        orv::app::TMojaFirma second;
        second.Id = "2";
        session_.Companies().Items().push_back(second);
    }
    // Must name the same folder as Folders().Common set in the constructor.
    fs::path Common() const { return home_.Path() / "base" / "data"; }

    // Declared before session_, whose initialiser takes the program folder from it; members are
    // built in this order and destroyed in reverse.
    orv::test::TempHome home_;
    orv::app::Session session_{orv::app::SessionOptions{.VersionText = "9.1", .ProgramFolder = home_.Path()}};
    RecordingPoints points_;
};

TEST_F(OldStoresTest, ImportsEveryCompanysStoresKeyByKeyAndMovesThemAside)
{
    const fs::path second = orv::app::CompanyDataFolder(Common(), session_.Companies().Items()[1]);
    // Each section has a different fate: [last] stays in the text file, [przel.zus] goes to
    // przeltyt.dat and [inne] goes to common.db.
    WriteFile(Common() / "parametry.dat",
              "[last]\r\nversion=4.0\r\n[przel.zus]\r\nSpołeczne=składka\r\n[inne]\r\nx=1\r\n"_w);
    WriteFile(Common() / "ovconfig.dat", "[inne]\r\nautozapis=1\r\n");
    WriteFile(Common() / "adresy.dat", "[Żółw Sp. z o.o.]\r\nMiasto=Łódź\r\nNIP=123\r\n"_w);
    // The same file name as in the common folder, so that the two collide when they are moved
    // aside.
    WriteFile(second / "ovconfig.dat", "[firma]\r\nNazwa=Ćma\r\n"_w);

    orv::app::ImportOldStoreFiles(session_, points_);

    // The version is the one read from [last] before the import overwrites it with 9.1, and it is
    // asked for once although two companies are imported.
    EXPECT_EQ(points_.made, std::vector<std::string>{"4.0"});
    {
        // The braces close each database before the next one is opened.
        orv::store::TSqliteFile common(Common() / "common.db");
        orv::store::TSqliteBiggerIniFile parametry(common, "parametry");
        EXPECT_EQ(parametry.ReadString("inne", "x", ""), "1");
        EXPECT_FALSE(parametry.SectionExists("przel.zus"));
    }
    {
        orv::store::TSqliteFile data(Common() / "data.db");
        orv::store::TSqliteBiggerIniFile adresy(data, "adresy");
        orv::store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
        EXPECT_EQ(adresy.ReadString("Żółw Sp. z o.o."_w, "Miasto", ""), "Łódź"_w);
        EXPECT_EQ(adresy.ReadString("Żółw Sp. z o.o."_w, "NIP", ""), "123");
        EXPECT_EQ(ovconfig.ReadString("inne", "autozapis", ""), "1");
    }
    {
        // The value must be in the second company's own database, not in the common folder's.
        orv::store::TSqliteFile data(second / "data.db");
        orv::store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
        EXPECT_EQ(ovconfig.ReadString("firma", "Nazwa", ""), "Ćma"_w);
    }
    orv::store::TTextIniFile titles(Common() / "przeltyt.dat");
    EXPECT_EQ(titles.ReadString("przel.zus", "Społeczne"_w, ""), "składka"_w);

    // Files from all company folders land in this one folder, so the second ovconfig.dat gets a
    // number instead of replacing the first.
    const fs::path inibak = session_.Folders().Base / "inibak";
    EXPECT_TRUE(fs::exists(inibak / "ovconfig.dat"));
    EXPECT_TRUE(fs::exists(inibak / "ovconfig (1).dat"));
    EXPECT_TRUE(fs::exists(inibak / "adresy.dat"));
    EXPECT_FALSE(fs::exists(Common() / "ovconfig.dat"));
    EXPECT_FALSE(fs::exists(second / "ovconfig.dat"));
    // Unlike the other files, parametry.dat is not moved aside: it stays with [last] alone, now
    // holding the running version.
    orv::store::TTextIniFile left(Common() / "parametry.dat");
    orv::util::TStringList sections;
    left.ReadSections(sections);
    EXPECT_EQ(sections.Count(), 1);
    EXPECT_EQ(left.ReadString("last", "version", ""), "9.1");
    // The test wrote no skarb.dat, yet after the import one exists with exactly these two
    // characters.
    std::ifstream skarb(Common() / "skarb.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(skarb), {}), "[]");
}

TEST_F(OldStoresTest, CopiesOnlyAnInstallationFromTheNamedFolderWithoutLogoSheets)
{
    const fs::path old = home_.Path() / "old";
    // Templates alone do not make the folder an installation, so the first call must not even
    // create Base.
    WriteFile(old / "szablony" / "logo.xsl", "x");
    WriteFile(old / "szablony" / "faktura.xsl", "f");
    orv::app::CopyOldInstallation(old, session_.Folders().Base);
    EXPECT_FALSE(fs::exists(session_.Folders().Base)) << "no dirs or ovconfig: not an installation";

    // This one file is enough for the same folder to be accepted; the second call then copies the
    // templates too, except logo.xsl.
    WriteFile(old / "data" / "ovconfig.dat", "[inne]\r\n");
    orv::app::CopyOldInstallation(old, session_.Folders().Base);
    EXPECT_TRUE(fs::exists(session_.Folders().Base / "szablony" / "faktura.xsl"));
    EXPECT_TRUE(fs::exists(session_.Folders().Base / "data" / "ovconfig.dat"));
    EXPECT_FALSE(fs::exists(session_.Folders().Base / "szablony" / "logo.xsl"));
}

// An XML settings file of the XML era: sections of named values.
std::string XmlStore(const std::string& root, const std::vector<std::pair<std::string, std::string>>& sections)
{
    // Names and values are pasted in without escaping, so callers pass finished value elements and
    // names free of markup characters. The text is declared as UTF-8, which is why callers use
    // literals without _w.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + ">";
    for (const auto& [name, values] : sections)
        text += "<section name=\"" + name + "\">" + values + "</section>";
    return text + "</" + root + ">";
}

// An installation of the XML era in the program folder: the first start
// carries it over (its data folder found through "\dane\" read as
// "\data\"), converts its stores to .dat files that start-up then imports,
// and prices the positions from the goods.
TEST_F(OldStoresTest, AnXmlEraInstallationIsConvertedToTextStoresWithPricedPositions)
{
    const fs::path program = home_.Path() / "program";
    const fs::path data = home_.Path() / "stare" / "data";
    // The recorded path ends in "dane/", but only "data" exists on disk, so the stores are found
    // only if the name is translated.
    WriteFile(program / "dirs.xml",
              XmlStore("dirs", {{"katalogi",
                                 "<value name=\"data\">" + (home_.Path() / "stare" / "dane").string() + "/</value>"}}));
    WriteFile(data / "ovconfig.xml", XmlStore("ovconfig", {{"inne", "<value name=\"autozapis\">1</value>"}}));
    // Covers both sources of a price: the first item has a net price of 0 and so gets its gross
    // price 1,23, the second uses its net price 2,5.
    WriteFile(data / "towary.xml",
              XmlStore("towary", {{"Śruba", "<value name=\"netto\">0</value><value name=\"brutto\">1,23</value>"},
                                  {"Nakrętka", "<value name=\"netto\">2,5</value>"}}));
    // One position has five fields and the other two; both must end up as quantity, unit and
    // price.
    WriteFile(data / "faktpoz.xml", XmlStore("faktpoz", {{"FV 1/2003", "<value name=\"Śruba\">10•szt•x•y•z</value>"
                                                                       "<value name=\"Nakrętka\">4•kg</value>"}}));
    // A store already in text form, which must still be there after the migration.
    WriteFile(data / "adresy.dat", "[older]\r\n");
    orv::app::Session session{orv::app::SessionOptions{.VersionText = "9.1", .ProgramFolder = program}};
    // The fixture's session_ is not used, since this case needs another program folder; Base
    // starts out missing.
    session.Folders().Base = home_.Path() / "base";

    orv::app::MigrateOldInstallation(session);

    EXPECT_FALSE(fs::exists(session.Folders().Base / "dirs.xml"));
    orv::store::TTextIniFile dirs(session.Folders().Base / "dirs.dat");
    // The XML named only "data", yet both entries are expected, with the real folder and without
    // the closing slash.
    EXPECT_EQ(dirs.ReadString("katalogi", "data", ""), orv::platform::PathToWin1250(data));
    EXPECT_EQ(dirs.ReadString("katalogi", "common", ""), orv::platform::PathToWin1250(data));
    orv::store::TTextIniFile faktpoz(data / "faktpoz.dat");
    // The fields x, y and z are gone and the price takes the third place. The literal is split
    // because "\x951" would be read as one longer hex escape.
    EXPECT_EQ(faktpoz.ReadString("FV 1/2003", "Śruba"_w, ""), "10\x95szt\x95"
                                                              "1,23");
    EXPECT_EQ(faktpoz.ReadString("FV 1/2003", "Nakrętka"_w, ""), "4\x95kg\x95"
                                                                 "2,5");
    EXPECT_EQ(orv::store::TTextIniFile(data / "ovconfig.dat").ReadString("inne", "autozapis", ""), "1");
    // The converted originals stay beside the text files under the ending .bak.
    for (const char* kept : {"ovconfig.bak", "towary.bak", "faktpoz.bak", "adresy.dat"})
        EXPECT_TRUE(fs::exists(data / kept)) << kept;
    for (const char* gone : {"ovconfig.xml", "towary.xml", "faktpoz.xml"})
        EXPECT_FALSE(fs::exists(data / gone)) << gone;
}

// A company database of stores in memory of one file.
class ConversionTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_.Path() / "data.db"; }
    // The order of the members matters: File() needs dir_, db_ opens that file, and the stores
    // below work on db_. Destruction runs backwards, so the database closes before its folder
    // goes.
    orv::test::TempDir dir_{"orv-conv"};
    orv::store::TSqliteFile db_{File()};
    orv::store::TSqliteBiggerIniFile settings_{db_, "ovconfig"};
    orv::store::TSqliteBiggerIniFile faktury_{db_, "faktury"};
    orv::store::TSqliteBiggerIniFile faktpoz_{db_, "faktpoz"};
};

TEST_F(ConversionTest, MonthKeysKeepDocumentsWithoutADateOfIssue)
{
    // The three documents cover the choice of month: from DWyst, from DSprz when DWyst is missing,
    // and from the current date when there is neither.
    faktury_.WriteString("FV/1", "DWyst", "2024-03-15");
    faktpoz_.WriteString("FV/1", "naz", "a");
    faktury_.WriteString("FV/2", "DSprz", "2023-11-02");
    faktpoz_.WriteString("FV/2", "naz", "b");
    faktury_.WriteString("FV/3", "Odbior", "c");
    // Three days past the date of key 202501, so still within that month.
    const double now = orv::util::YearMonthKeyToDate("202501") + 3;

    std::vector<orv::app::RefiledDocument> refiled;
    EXPECT_TRUE(orv::app::RunConversionOnce(db_, settings_, "imp.mies",
                                            [&] { refiled = orv::app::AddMonthKeys(faktury_, &faktpoz_, now); }));
    EXPECT_EQ(faktury_.ReadString("202403FV/1", "DWyst", ""), "2024-03-15");
    // The positions must be renamed with their document, since the section name is what joins the
    // two stores.
    EXPECT_EQ(faktpoz_.ReadString("202403FV/1", "naz", ""), "a");
    EXPECT_EQ(faktpoz_.ReadString("202311FV/2", "naz", ""), "b");
    EXPECT_EQ(faktury_.ReadString("202501FV/3", "Odbior", ""), "c");
    // Only documents whose month did not come from DWyst are reported, so FV/1 is absent.
    ASSERT_EQ(refiled.size(), 2u);
    EXPECT_EQ(refiled[0].NewName, "202311FV/2");
    EXPECT_EQ(refiled[1].NewName, "202501FV/3");

    // The second run does nothing.
    EXPECT_FALSE(orv::app::RunConversionOnce(db_, settings_, "imp.mies",
                                             [&] { refiled = orv::app::AddMonthKeys(faktury_, &faktpoz_, now); }));
    EXPECT_TRUE(faktury_.SectionExists("202403FV/1"));
    EXPECT_EQ(faktury_.SectionCount(), 3);
}

TEST_F(ConversionTest, EachConversionRunsOnceAndAgainAfterAnInterruption)
{
    orv::store::TSqliteBiggerIniFile skarb(db_, "skarb");
    // The months stand on either side of the change: 202009 keeps K_45, while from 202010 K_45
    // becomes K_42 and K_46 becomes K_43. The section "domyslne", which is no month, is converted
    // as well.
    skarb.WriteString("202009", "202", "<k j=\"tns:K_45\"/>");
    skarb.WriteString("202010", "202", "<k j=\"tns:K_45\"/><k j=\"tns:K_46\"/>");
    skarb.WriteString("domyslne", "202", "<k j=\"tns:K_46\"/>");
    settings_.WriteString("przejdzdo", "pokaz", "12");

    const auto runAll = [&] {
        int ran = 0;
        // The bool result adds 1 when the conversion ran and 0 when its mark was already set.
        ran += orv::app::RunConversionOnce(db_, settings_, "imp.jpkv7", [&] { orv::app::ConvertJpkV7Marks(skarb); });
        ran += orv::app::RunConversionOnce(db_, settings_, "imp.goto", [&] { orv::app::ConvertGoToRows(settings_); });
        return ran;
    };
    EXPECT_EQ(runAll(), 2);
    EXPECT_EQ(skarb.ReadString("202009", "202", ""), "<k j=\"tns:K_45\"/>");
    EXPECT_EQ(skarb.ReadString("202010", "202", ""), "<k j=\"tns:K_42\"/><k j=\"tns:K_43\"/>");
    EXPECT_EQ(skarb.ReadString("domyslne", "202", ""), "<k j=\"tns:K_43\"/>");
    const std::string rows = settings_.ReadString("przejdzdo", "pokaz", "");
    // Raw counts ten-thousandths, so the plain text "12" has become a packed 12.5.
    EXPECT_EQ(orv::util::PackedToCurr(rows).Raw(), 125000);
    EXPECT_EQ(runAll(), 0);
    EXPECT_EQ(settings_.ReadString("przejdzdo", "pokaz", ""), rows);
}

// A quantity whose tenfold lies beyond 64 bits, or that cannot be read, is
// left as it stands (damaged data); every other one is converted and the
// conversion completes.
TEST_F(ConversionTest, QuantitiesThatCannotBeMultipliedByTenStayAsTheyWere)
{
    const auto packed = [](std::int64_t value) { return orv::util::Int64ToPacked(value); };
    // The first value past the limit: 922337203685477581 times ten is 9223372036854775810, three
    // above INT64_MAX. INT64_MAX / 10 below is the largest that still fits.
    const std::string tooLarge = packed(INT64_MAX / 10 + 1);
    const std::string tooSmall = packed(INT64_MIN / 10 - 1);
    const std::string unreadable = "\x01\x02";
    // \x96 parts the groups, \x9A ends a group's name and \x9D parts its quantities. Good values
    // stand next to bad ones, so a bad value must not stop its neighbours or the next group.
    faktpoz_.WriteString("FV/1", "uz",
                         "ab\x9A" + packed(250) + "\x9D" + tooLarge + "\x9D" + packed(INT64_MAX / 10) +
                             "\x96"
                             "cd\x9A" +
                             unreadable + "\x9D" + tooSmall + "\x9D" + packed(-3));
    faktpoz_.WriteString("FV/2", "uz", "ab\x9A" + packed(7));
    orv::store::TSqliteBiggerIniFile towary(db_, "towary");
    towary.WriteString("Śruba"_w, "dost", "d1\x95\x95\x95\x95" + tooLarge + "\x97" + packed(3));

    // True although some values were left alone: damaged data do not count as a failure. Both
    // rescalings share one mark, so neither can be repeated without the other.
    EXPECT_TRUE(orv::app::RunConversionOnce(db_, settings_, "imp.ilosc3", [&] {
        orv::app::RescaleUsedQuantities(faktpoz_);
        orv::app::RescaleStockQuantities(towary);
    }));
    EXPECT_EQ(faktpoz_.ReadString("FV/1", "uz", ""), "ab\x9A" + packed(2500) + "\x9D" + tooLarge + "\x9D" +
                                                         packed(INT64_MAX / 10 * 10) +
                                                         "\x96"
                                                         "cd\x9A" +
                                                         unreadable + "\x9D" + tooSmall + "\x9D" + packed(-30));
    EXPECT_EQ(faktpoz_.ReadString("FV/2", "uz", ""), "ab\x9A" + packed(70));
    EXPECT_EQ(towary.ReadString("Śruba"_w, "dost", ""), "d1\x95\x95\x95\x95" + tooLarge + "\x97" + packed(30));
}

TEST_F(ConversionTest, AnInterruptedConversionLeavesTheDataAsTheyWere)
{
    // Two documents, so that the first is already renamed when the second one fails.
    faktury_.WriteString("FV/1", "DWyst", "2024-03-15");
    faktury_.WriteString("FV/2", "DWyst", "2024-04-15");
    // The store fails in the middle: the second document cannot be renamed.
    ASSERT_EQ(sqlite3_exec(db_.Handle(),
                           "CREATE TRIGGER fail BEFORE UPDATE ON Section WHEN NEW.SectionName LIKE '%FV/2' "
                           "BEGIN SELECT RAISE(ABORT, 'disk gone'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto convert = [&] {
        return orv::app::RunConversionOnce(db_, settings_, "imp.mies",
                                           [&] { (void)orv::app::AddMonthKeys(faktury_, &faktpoz_, 0); });
    };
    EXPECT_THROW(convert(), orv::Error);
    // The rename that had succeeded is undone too, and the mark is not set; otherwise a later
    // start would skip a half-converted store.
    EXPECT_TRUE(faktury_.SectionExists("FV/1"));
    EXPECT_FALSE(faktury_.SectionExists("202403FV/1"));
    EXPECT_FALSE(settings_.ReadBool("inne", "imp.mies", false));

    ASSERT_EQ(sqlite3_exec(db_.Handle(), "DROP TRIGGER fail", nullptr, nullptr, nullptr), SQLITE_OK);
    // With the cause removed, the same call on the same connection converts everything.
    EXPECT_TRUE(convert());
    EXPECT_TRUE(faktury_.SectionExists("202403FV/1"));
    EXPECT_TRUE(faktury_.SectionExists("202404FV/2"));
}

}  // namespace
