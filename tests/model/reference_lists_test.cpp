/*
 * Checks three stored lists: minimum earnings, packagings and colours by identifier. The
 * byte-exact tests pin the text form, with fields joined by 0x95, records joined by 0x96 and
 * numbers written as base-100 digits, each offset by 32. They compare the written text with a
 * hand-built string, then read text into a second list and write it again. The other tests cover
 * lenient reading, weight totals, name lookup and the order of recently used packagings.
 */
#include "model/color_ids.h"
#include "model/minimum_earnings.h"
#include "model/packagings.h"

#include "../util/test_bytes.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::Currency;
using orv::test::Bytes;

namespace {

Currency C(double units) { return Currency::FromDouble(units); }

// The count is a Currency too, which is why a test below can use half a package.
TOpakowanie Packaging(const std::string& name, double packageWeight = 0, double goodsWeight = 0, double count = 0)
{
    TOpakowanie p;
    p.Name = name;
    p.PackageWeight = C(packageWeight);
    p.GoodsWeight = C(goodsWeight);
    p.PackageCount = C(count);
    return p;
}

}  // namespace

// ---- Minimum earnings ------------------------------------------------------------------

TEST(MinimumEarnings, TextFormIsByteExactAndRoundTrips)
{
    TZarobkiMinimalneLista list;
    auto entry = std::make_unique<TZarobekMinimalny>();
    entry->Text1 = "Płaca"_w;
    entry->Text2 = "2024";
    entry->Amount1 = C(4242);
    entry->Amount2 = C(28.1);
    entry->Enabled = true;
    list.Add(std::move(entry));
    list.Add(std::make_unique<TZarobekMinimalny>());

    // 4242.00 and 28.10 as packed hundredths; "1"/"0"; records joined by 0x96.
    const std::string expected = "Płaca"_w + Bytes({0x95}) + "2024" + Bytes({0x95}) + "JJ " + Bytes({0x95}) + "<*" +
                                 Bytes({0x95}) + "1" + Bytes({0x96, 0x95, 0x95, 32, 0x95, 32, 0x95}) + "0";
    // 4242.00 is 424200 hundredths, digits 42, 42 and 0, so bytes 74, 74 and 32. 28.10 is 2810,
    // digits 28 and 10, so bytes 60 and 42. The untouched second entry still writes all its
    // separators: its texts are empty, and a zero amount is the single byte 32.
    EXPECT_EQ(list.GetAsString(), expected);

    TZarobkiMinimalneLista back;
    back.SetAsString(expected);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItem(0)->Text1, "Płaca"_w);
    EXPECT_EQ(back.GetItem(0)->Amount2, C(28.1));
    EXPECT_TRUE(back.GetItem(0)->Enabled);
    EXPECT_FALSE(back.GetItem(1)->Enabled);
    EXPECT_EQ(back.GetAsString(), expected);
}

TEST(MinimumEarnings, LenientReading)
{
    const std::string sep = Bytes({0x95});
    struct Case {
        std::string flag;
        bool enabled;
    };
    // Letter case does not matter for "true", but the flag is not trimmed, so " 1" reads as false,
    // like "tak" and the empty field.
    for (const Case& c : {Case{"1", true}, Case{"true", true}, Case{"TRUE", true}, Case{"True", true}, Case{"0", false},
                          Case{"", false}, Case{"tak", false}, Case{" 1", false}}) {
        TZarobekMinimalny entry;
        entry.SetAsString("a" + sep + "b" + sep + sep + sep + c.flag);
        EXPECT_EQ(entry.Enabled, c.enabled) << c.flag;
    }

    // Missing fields read as empty.
    TZarobekMinimalny entry;
    // The values set here show that reading clears fields absent from the text instead of leaving
    // the old ones. "tylko" has no separator, so it is the first field alone.
    entry.Text2 = "old";
    entry.Amount1 = C(5);
    entry.Enabled = true;
    entry.SetAsString("tylko");
    EXPECT_EQ(entry.Text1, "tylko");
    EXPECT_EQ(entry.Text2, "");
    EXPECT_EQ(entry.Amount1, C(0));
    EXPECT_FALSE(entry.Enabled);
}

// ---- Packaging -----------------------------------------------------------------------------

TEST(Packaging, WeightsRoundedToTwoDecimals)
{
    // The package total uses the entry's own count, 3 * 0.35, while the goods total takes the
    // count as an argument, 4 * 1.25.
    EXPECT_EQ(Packaging("Karton", 0.35, 0, 3).TotalPackageWeight(), C(1.05));
    EXPECT_EQ(Packaging("Karton", 0, 1.25).TotalGoodsWeight(C(4)), C(5.00));
    EXPECT_EQ(Packaging("Paleta", 0.33, 0, 0.5).TotalPackageWeight(), C(0.17));  // 0.165 half away from zero
    EXPECT_EQ(Packaging("Paleta", 0, 0.07).TotalGoodsWeight(C(0.5)), C(0.04));   // 0.035
}

TEST(Packaging, StoredFormIsByteExactAndRoundTrips)
{
    TOpakowaniaLista list;
    list.AddRecent(Packaging("Karton", 0.35, 1.25, 3));
    // 0.35 is the one digit 35, byte 67. 1.25 is 125, digits 1 and 25, bytes 33 and 57. The count
    // is in hundredths as well: 3 becomes 300, digits 3 and 0.
    const std::string expected = "Karton" + Bytes({0x95}) + "C" + Bytes({0x95}) + "!9" + Bytes({0x95}) + "# ";
    EXPECT_EQ(list.GetAsString(), expected);

    list.AddRecent(Packaging("Worek"_w));
    TOpakowaniaLista back;
    back.SetAsString(list.GetAsString());
    ASSERT_EQ(back.Count(), 2);
    // Karton is at index 1 because the later Worek went to the front.
    EXPECT_EQ(back.GetItem(1)->GoodsWeight, C(1.25));
    EXPECT_EQ(back.GetAsString(), list.GetAsString());
}

TEST(Packaging, AddRecentMovesSameNameToFrontAndKeepsTwenty)
{
    TOpakowaniaLista list;
    for (int i = 1; i <= 20; ++i)
        list.AddRecent(Packaging("Opak " + std::to_string(i)));
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list.GetItem(0)->Name, "Opak 20");

    // Another case of an existing name: moved to the front, no duplicate.
    list.AddRecent(Packaging("OPAK 7", 2));
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list.GetItem(0)->Name, "OPAK 7");
    EXPECT_EQ(list.GetItem(0)->PackageWeight, C(2));
    EXPECT_EQ(list.NameList().IndexOf("Opak 7"), 0);  // the names compare without case
    EXPECT_EQ(list.GetItem(19)->Name, "Opak 1");

    // A new name pushes the 21st entry out.
    list.AddRecent(Packaging("Skrzynia"));
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list.GetItem(0)->Name, "Skrzynia");
    EXPECT_EQ(list.FindByName("opak 1"), nullptr);
    EXPECT_EQ(list.GetItem(19)->Name, "Opak 2");

    // Adding an entry of the list itself keeps its values.
    list.AddRecent(*list.GetItem(5));
    EXPECT_EQ(list.Count(), 20);
}

TEST(Packaging, FindByNameIgnoresPolishCaseAndTakesTheLast)
{
    TOpakowaniaLista list;
    const std::string sep = Bytes({0x95});
    // Reading text accepts two names that differ only in case, which AddRecent would have merged,
    // so the lookup has to choose between them.
    list.SetAsString("Łódka"_w + sep + "C" + sep + sep + Bytes({0x96}) + "ŁÓDKA"_w + sep + "D" + sep + sep);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindByName("łódka"_w), list.GetItem(1));
    // Only case is folded: a name typed without its Polish letters does not match.
    EXPECT_EQ(list.FindByName("lodka"), nullptr);
    const TStringList names = list.NameList();
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names[0], "Łódka"_w);
}

// ---- Colours by identifier ----------------------------------------------------------------

TEST(ColorIds, DefaultForUnknownAndSetColorAdds)
{
    TKoloryIDLista list(TKoloryIDLista::kProgramDefaultColor);
    EXPECT_EQ(list.DefaultColor(), 0xE5D7A2);
    // Asking for an unknown colour gives the default without storing an entry, so the count stays
    // 0.
    EXPECT_EQ(list.ColorOf(7), 0xE5D7A2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find(7, false), nullptr);

    list.SetColor(7, 0x0000FF);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ColorOf(7), 0x0000FF);
    list.SetColor(7, 0x00FF00);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ColorOf(7), 0x00FF00);
    // Find with true adds the missing entry, and its colour starts at 0 rather than at the list's
    // default.
    EXPECT_EQ(list.Find(8, true)->Color, 0);
    EXPECT_EQ(list.Count(), 2);
}

TEST(ColorIds, StoredFormIsByteExactAndRoundTrips)
{
    TKoloryIDLista list(0);
    list.SetColor(5, 15062946);
    list.SetColor(-3, 0);
    // 15062946 splits into the digits 15, 6, 29 and 46. The minus of -3 is the leading byte 0x84,
    // followed by the digit 3 as byte 35.
    const std::string expected = "%" + Bytes({0x95}) + "/&=N" + Bytes({0x96, 0x84, 35, 0x95, 32});
    EXPECT_EQ(list.GetAsString(), expected);

    // A default of 1 tells a stored colour of 0 apart from an identifier that is not in the list.
    TKoloryIDLista back(1);
    back.SetAsString(expected);
    EXPECT_EQ(back.ColorOf(5), 15062946);
    EXPECT_EQ(back.ColorOf(-3), 0);
    EXPECT_EQ(back.ColorOf(4), 1);
    EXPECT_EQ(back.GetAsString(), expected);
}
