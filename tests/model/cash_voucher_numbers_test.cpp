/*
 * Checks how the next cash voucher number is found from the numbers already used. Two kinds of
 * voucher have separate lists, chosen by a bool, and a number is a counter followed by the period,
 * such as "9/2024" or "1/03/2024". NextNumber only proposes a number; Record and Release change
 * the lists, and two files in a data folder carry them between runs. Entries of another period do
 * not count, so a new period starts at 1.
 */
#include "model/cash_voucher_numbers.h"

#include "model_test_support.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace orv::model;
using orv::DateTime;
using orv::model::test::TempFolder;
using orv::util::EncodeDate;
using orv::util::TStringList;

namespace {

// Passed in as today's date, so the expected numbers do not depend on the clock.
const DateTime kMarch2024 = EncodeDate(2024, 3, 15);

std::string ReadBytes(const std::filesystem::path& file)
{
    // Binary mode keeps "\r\n" as it is on Windows, where text mode would turn it into "\n". A
    // file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST(CashVoucherNumbers, FirstNumberOfTodaysPeriod)
{
    // twoDigitMonth chooses between "03" and "3" and has no effect when the month is left out.
    struct Case {
        bool withMonth;
        std::uint8_t twoDigitMonth;
        const char* expected;
    };
    const Case cases[] = {
        {true, 1, "1/03/2024"},
        {true, 0, "1/3/2024"},
        {false, 1, "1/2024"},
    };
    for (const Case& c : cases) {
        TKpwNr numbers(c.withMonth, c.twoDigitMonth, false);
        EXPECT_EQ(numbers.NextNumber(true, nullptr, nullptr, kMarch2024), c.expected);
        EXPECT_EQ(numbers.NextNumber(false, nullptr, nullptr, kMarch2024), c.expected);
    }
}

TEST(CashVoucherNumbers, NextNumberFollowsTheHighestUsedOne)
{
    TKpwNr numbers(false, 0, false);
    numbers.KpNumbers = TStringList{"7/2024", "8/2024"};
    numbers.KwNumbers = TStringList{"3/2024"};
    EXPECT_EQ(numbers.NextNumber(true, nullptr, nullptr, kMarch2024), "9/2024");
    EXPECT_EQ(numbers.NextNumber(false, nullptr, nullptr, kMarch2024), "4/2024");

    // The number of the voucher being edited is left out; numbers of other
    // open vouchers are added.
    const TStringList without{"8/2024"};
    const TStringList with{"12/2024"};
    // Without 8 the highest number is 7, so 8 is offered again. With 12 added the answer is 13,
    // whether 8 is left out or not. Both extra lists count for the one call only, as the unchanged
    // KpNumbers shows below.
    EXPECT_EQ(numbers.NextNumber(true, &without, nullptr, kMarch2024), "8/2024");
    EXPECT_EQ(numbers.NextNumber(true, nullptr, &with, kMarch2024), "13/2024");
    EXPECT_EQ(numbers.NextNumber(true, &without, &with, kMarch2024), "13/2024");
    EXPECT_EQ(numbers.KpNumbers.ToVector(), (std::vector<std::string>{"7/2024", "8/2024"}));

    // A new year starts again at 1.
    EXPECT_EQ(numbers.NextNumber(true, nullptr, nullptr, EncodeDate(2025, 1, 2)), "1/2025");
    // The monthly counter restarts in a new month.
    TKpwNr monthly(true, 1, true);
    monthly.KpNumbers = TStringList{"5/02/2024"};
    EXPECT_EQ(monthly.NextNumber(true, nullptr, nullptr, kMarch2024), "1/03/2024");
    EXPECT_EQ(monthly.NextNumber(true, nullptr, nullptr, EncodeDate(2024, 2, 20)), "6/02/2024");
}

TEST(CashVoucherNumbers, RecordKeepsTheCurrentPeriodOnly)
{
    TKpwNr numbers(false, 0, false);
    numbers.KpNumbers = TStringList{"7/2024", "8/2024"};
    EXPECT_TRUE(numbers.Record("9/2024", true));
    EXPECT_EQ(numbers.KpNumbers.ToVector(), (std::vector<std::string>{"7/2024", "8/2024", "9/2024"}));
    // A number from a later period replaces the whole list. One from an earlier period is refused
    // with false and changes nothing, so "10/2024" cannot bring the old year back.
    EXPECT_TRUE(numbers.Record("1/2025", true));
    EXPECT_EQ(numbers.KpNumbers.ToVector(), std::vector<std::string>{"1/2025"});
    EXPECT_FALSE(numbers.Record("10/2024", true));
    EXPECT_EQ(numbers.KpNumbers.ToVector(), std::vector<std::string>{"1/2025"});
    EXPECT_TRUE(numbers.KwNumbers.Empty());
    EXPECT_TRUE(numbers.Record("4/2024", false));
    EXPECT_EQ(numbers.KwNumbers.ToVector(), std::vector<std::string>{"4/2024"});
}

TEST(CashVoucherNumbers, ReleaseForgetsTheFirstEqualEntry)
{
    TKpwNr numbers(false, 0, false);
    numbers.KwNumbers = TStringList{"1/2024", "2/2024", "1/2024"};
    // Only the first of the two equal entries goes, and the order of the rest is kept. An unknown
    // number, or one looked for in the other kind's list, is ignored without an error.
    numbers.Release("1/2024", false);
    EXPECT_EQ(numbers.KwNumbers.ToVector(), (std::vector<std::string>{"2/2024", "1/2024"}));
    numbers.Release("7/2024", false);
    numbers.Release("2/2024", true);
    EXPECT_EQ(numbers.KwNumbers.ToVector(), (std::vector<std::string>{"2/2024", "1/2024"}));
}

TEST(CashVoucherNumbers, AssignCopiesTheListsNotTheSettings)
{
    TKpwNr source(true, 1, true);
    source.KpNumbers = TStringList{"1/03/2024"};
    source.KwNumbers = TStringList{"2/03/2024"};
    TKpwNr target(false, 0, false);
    // An old entry that must disappear: the lists are replaced, not merged. The three settings of
    // the target stay as they were constructed.
    target.KpNumbers = TStringList{"x"};
    target.Assign(source);
    EXPECT_EQ(target.KpNumbers.ToVector(), std::vector<std::string>{"1/03/2024"});
    EXPECT_EQ(target.KwNumbers.ToVector(), std::vector<std::string>{"2/03/2024"});
    EXPECT_FALSE(target.WithMonth);
    EXPECT_EQ(target.TwoDigitMonth, 0);
    EXPECT_FALSE(target.MonthlyPeriod);
}

TEST(CashVoucherNumbers, ListFilesInTheDataFolder)
{
    TempFolder folder;
    TKpwNr numbers(false, 0, false);
    numbers.KpNumbers = TStringList{"7/2024", "8/2024"};
    numbers.SaveToFolder(folder.Path());
    // Each entry ends with "\r\n", the last one too, so an empty list gives an empty file.
    EXPECT_EQ(ReadBytes(folder.Path() / "last.kp.lst"), "7/2024\r\n8/2024\r\n");
    EXPECT_EQ(ReadBytes(folder.Path() / "last.kw.lst"), "");

    // Reading is more lenient than writing: plain "\n" and a last line without a line break are
    // accepted as well.
    WriteBytes(folder.Path() / "last.kw.lst", "3/2024\n4/2024");
    TKpwNr loaded(false, 0, false);
    loaded.LoadFromFolder(folder.Path());
    EXPECT_EQ(loaded.KpNumbers.ToVector(), (std::vector<std::string>{"7/2024", "8/2024"}));
    EXPECT_EQ(loaded.KwNumbers.ToVector(), (std::vector<std::string>{"3/2024", "4/2024"}));
}

TEST(CashVoucherNumbers, MissingFilesAndFileErrors)
{
    TempFolder folder;
    TKpwNr numbers(false, 0, false);
    numbers.KpNumbers = TStringList{"1/2024"};
    // No KP file: both lists stay as they are, even with a KW file.
    WriteBytes(folder.Path() / "last.kw.lst", "9/2024\r\n");
    // The KP file is looked for first, and without it nothing is loaded, so "9/2024" from the KW
    // file must not appear.
    numbers.LoadFromFolder(folder.Path());
    EXPECT_EQ(numbers.KpNumbers.ToVector(), std::vector<std::string>{"1/2024"});
    EXPECT_TRUE(numbers.KwNumbers.Empty());

    // A KP file without its KW file is an error.
    std::filesystem::remove(folder.Path() / "last.kw.lst");
    WriteBytes(folder.Path() / "last.kp.lst", "2/2024\r\n");
    EXPECT_THROW(numbers.LoadFromFolder(folder.Path()), orv::Error);

    // Saving does not create the folder; it reports the failure by throwing and leaves nothing
    // behind.
    EXPECT_THROW(numbers.SaveToFolder(folder.Path() / "missing"), orv::Error);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}
