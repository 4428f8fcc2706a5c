/*
 * Exercises the list of recipients for a series of invoices together with the ini file that
 * remembers it. Edits go into SeriesRecipients, which keeps the rows and the edited position;
 * SeriesListFile stores the last series in the unnamed section and each saved list in a section of
 * its own. Start has to run before the remembered rows can be seen. Names come back sorted,
 * whatever order they were entered in.
 */
#include "trade/series/series_list_file.h"
#include "trade/series/series_recipients.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include "test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace orv::trade {
namespace {

using namespace orv::literals;

// Binary mode keeps "\r\n" as it is on each platform, which a comparison byte for byte needs.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class SeriesListTest : public testing::Test {
protected:
    std::filesystem::path Path() const { return dir_.Path() / kSeriesListFileName; }
    SeriesRecipientServices Services()
    {
        // The lookup is exact, so "alfa" is unknown here although "Alfa" exists.
        return {.CompanyExists = [this](std::string_view name) { return companies_.contains(std::string(name)); }};
    }

    test::TempDir dir_;
    std::set<std::string> companies_{"Alfa", "Beta", "Gamma", "Delta", "Moja firma"};
};

TEST_F(SeriesListTest, TheFileIsWrittenAndReadBackByteForByte)
{
    // The byte \x95 separates recipients. The literal breaks off before "Beta" because B is a hex
    // digit and would be read into the escape.
    const std::string expected = "[]\r\nodb=Alfa\x95"
                                 "Beta\r\nlista=Stali\r\n\r\n[Stali]\r\nodb=Alfa\x95"
                                 "Beta\r\n";
    {
        // The block calls no UpdateFile; the bytes are read only after its end has destroyed ini.
        store::TTextIniFile ini(Path());
        SeriesListFile file(ini);
        SeriesRecipients recipients(file, Services());
        recipients.Start();
        recipients.SetEditedText("Beta");
        recipients.AppendEmptyRow();
        recipients.SetEditedText("Alfa");
        recipients.SaveAs("Stali");
        recipients.RememberSeries();
    }
    EXPECT_EQ(ReadBytes(Path()), expected);

    store::TTextIniFile ini(Path());
    SeriesListFile file(ini);
    SeriesRecipients again(file, Services());
    again.Start();
    EXPECT_EQ(again.Rows(), (std::vector<std::string>{"Alfa", "Beta"}));
    EXPECT_EQ(again.ListName(), "Stali");
    // Remembering an unchanged series must leave the file exactly as it was.
    again.RememberSeries();
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path()), expected);
}

TEST_F(SeriesListTest, AMissingFileOrAListOfUnknownNamesStartsWithOneEmptyRow)
{
    // One case has no names, the other two names the company lookup does not know; both must end
    // in a single empty row that is being edited.
    for (const std::string& last : {std::string(), std::string("Nieznana\x95Inna")}) {
        store::TTextIniFile ini("");
        SeriesListFile file(ini);
        file.WriteLast(SplitRecipients(last), "");
        SeriesRecipients recipients(file, Services());
        recipients.Start();
        EXPECT_EQ(recipients.Rows(), std::vector<std::string>{""});
        EXPECT_EQ(recipients.EditedRow(), 0);
    }
}

TEST_F(SeriesListTest, ValidationCollectsEveryProblemOfTheEditedRow)
{
    store::TTextIniFile ini("");
    SeriesListFile file(ini);
    SeriesRecipients r(file, Services());
    r.SetModelCounterparty("Alfa");
    r.Start();
    r.SetEditedText("alfa");
    r.AppendEmptyRow();
    // "ALFA" is unknown because the lookup minds case, but it repeats "alfa" and equals the
    // model's "Alfa" because those comparisons do not. The messages are joined in a fixed order,
    // each ending in a space.
    r.SetEditedText("ALFA");
    EXPECT_EQ(r.FindProblem({}), "Nie ma odbiorcy „ALFA”. Odbiorca „ALFA” powtarza się. "_w);
    EXPECT_EQ(
        r.FindProblem({.TestModelCounterparty = true}),
        "Nie ma odbiorcy „ALFA”. Odbiorca „ALFA” powtarza się. Podany odbiorca jest już na fakturze wzorcowej. "_w);
    r.SetEditedText("Beta");
    EXPECT_EQ(r.FindProblem({.TestModelCounterparty = true}), std::nullopt);
    // Blanks count as an empty row, not as an unknown name.
    r.SetEditedText("  ");
    EXPECT_EQ(r.FindProblem({}), std::nullopt);
}

TEST_F(SeriesListTest, TheModelCounterpartyAndEmptyRowsGetNoInvoice)
{
    store::TTextIniFile ini("");
    SeriesListFile file(ini);
    SeriesRecipients r(file, Services());
    r.SetModelCounterparty("Alfa");
    ASSERT_TRUE(r.LoadRecipients("Gamma\x95"
                                 "ALFA\x95"
                                 "Beta"));
    r.AppendEmptyRow();
    EXPECT_EQ(r.SeriesRecipientsList(), (std::vector<std::string>{"Beta", "Gamma"}));
    EXPECT_EQ(SeriesQuestion(2), "Czy chcesz utworzyć Faktur: 2?"_w);
}

TEST_F(SeriesListTest, AddAllNeverAddsTheOwnCompanyNorARepeatedName)
{
    store::TTextIniFile ini("");
    SeriesListFile file(ini);
    SeriesRecipients r(file, Services());
    ASSERT_TRUE(r.LoadRecipients("Beta"));
    r.AppendEmptyRow();
    // Three of the four names test something: the own company is left out although it exists, and
    // "BETA" adds nothing beside "Beta". The empty row is gone afterwards too.
    r.AddAll({"Moja firma", "Alfa", "BETA", "Gamma"});
    EXPECT_EQ(r.Rows(), (std::vector<std::string>{"Alfa", "Beta", "Gamma"}));
}

TEST_F(SeriesListTest, RemovingKeepsARowToEdit)
{
    store::TTextIniFile ini("");
    SeriesListFile file(ini);
    SeriesRecipients r(file, Services());
    ASSERT_TRUE(r.LoadRecipients("Alfa\x95"
                                 "Beta\x95"
                                 "Gamma"));
    // Row 2 is the last one, so removing it moves the edited position back to 1.
    r.SetEditedRow(2);
    r.RemoveEdited(false);
    EXPECT_EQ(r.Rows(), (std::vector<std::string>{"Alfa", "Beta"}));
    EXPECT_EQ(r.EditedRow(), 1);
    // True removes all rows, but one empty row remains, and that one cannot be removed.
    r.RemoveEdited(true);
    EXPECT_EQ(r.Rows(), std::vector<std::string>{""});
    EXPECT_FALSE(r.CanRemove());
}

TEST_F(SeriesListTest, TheTwentyFirstSavedListErasesTheLeastRecentlyUsedOne)
{
    store::TTextIniFile ini("");
    SeriesListFile file(ini);
    SeriesRecipients r(file, Services());
    ASSERT_TRUE(r.LoadRecipients("Alfa"));
    // Fills the unnamed section, which must survive when an old list is erased to make room.
    r.RememberSeries();
    for (int i = 1; i <= 20; ++i)
        r.SaveAs("Lista " + std::to_string(i));
    // Using list 1 makes it the most recent; list 2 is then the oldest.
    ASSERT_TRUE(r.ChooseSavedList("Lista 1"));
    // After list 1 is chosen the order is 2, 3 to 20, 1. Saving list 21 drops list 2, leaving 3 to
    // 20, 1 and 21, again twenty names.
    r.SaveAs("Lista 21");
    const std::vector<std::string> names = file.SavedListNames();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(ini.SectionCount(), kSeriesListMaxSections);
    EXPECT_EQ(names.front(), "Lista 3");
    EXPECT_EQ(names[names.size() - 2], "Lista 1");
    EXPECT_EQ(names.back(), "Lista 21");
    EXPECT_EQ(file.LastRecipients(), "Alfa");
}

TEST_F(SeriesListTest, ASavedListWhoseNamesAreGoneLoadsNothing)
{
    store::TTextIniFile ini("");
    SeriesListFile file(ini);
    // Written straight to the file, since the name is unknown to the company lookup.
    file.SaveList("Stara", "Nieznana");
    SeriesRecipients r(file, Services());
    ASSERT_TRUE(r.LoadRecipients("Beta"));
    EXPECT_FALSE(r.ChooseSavedList("Stara"));
    // A refused choice must leave the rows and the list name as they were.
    EXPECT_EQ(r.Rows(), std::vector<std::string>{"Beta"});
    EXPECT_EQ(r.ListName(), "");
}

}  // namespace
}  // namespace orv::trade
