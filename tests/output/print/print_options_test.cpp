/*
 * Checks the page setup of prints: margins picked by document kind and orientation, portrait
 * margins written to settings and read back, and footers built with codes that are then split over
 * the page band. Margins are compared as Currency, so no floating-point tolerance is needed. The
 * band texts are converted to Windows-1250 on both sides of the comparison.
 */
#include "output/print/print_options.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace orv;
using namespace orv::literals;
using output::ExpandPageBand;
using output::PortraitMargins;
using output::TPrintOptions;

Currency Mm(double value) { return Currency::FromDouble(value); }

TEST(PrintMargins, FollowKindAndOrientation)
{
    // Four different values, so that two sides mixed up would show.
    const PortraitMargins stored{.Left = Mm(20), .Right = Mm(10), .Top = Mm(12.5), .Bottom = Mm(3)};
    // Just the faktura row takes the stored margins; the other rows have fixed ones, whatever is
    // stored.
    const struct {
        const char* kind;
        bool portrait;
        double left, right, top, bottom;
    } cases[] = {
        {"przelew", true, 0, 5, 0, 5},
        {"przelew", false, 0, 5, 0, 5},
        {"zeszyt", false, 16, 16, 16, 16},
        {"faktura", true, 20, 10, 12.5, 3},
    };
    for (const auto& c : cases) {
        TPrintOptions options;
        options.Portrait = c.portrait;
        output::ApplyPrintMargins(options, c.kind, stored);
        SCOPED_TRACE(std::string(c.kind) + (c.portrait ? " portrait" : " landscape"));
        EXPECT_EQ(options.MarginLeft, Mm(c.left));
        EXPECT_EQ(options.MarginRight, Mm(c.right));
        EXPECT_EQ(options.MarginTop, Mm(c.top));
        EXPECT_EQ(options.MarginBottom, Mm(c.bottom));
    }
}

TEST(PrintMargins, StoredPortraitMarginsRoundTripAndDamagedValuesKeepDefaults)
{
    store::TTextIniFile settings{""};
    // Read before this test writes any margin, so the result holds the defaults.
    const PortraitMargins defaults = output::ReadPortraitMargins(settings);
    EXPECT_EQ(defaults.Left, Mm(16));
    EXPECT_EQ(defaults.Bottom, Mm(0));

    output::WritePortraitMargins(settings, {.Left = Mm(7), .Right = Mm(8), .Top = Mm(9), .Bottom = Mm(1.5)});
    // The settings hold the packed form of the amount and not its decimal text.
    EXPECT_EQ(settings.ReadString("drukowanie", "górny"_w, ""), util::CurrToPacked(Mm(9)));
    const PortraitMargins read = output::ReadPortraitMargins(settings);
    EXPECT_EQ(read.Left, Mm(7));
    EXPECT_EQ(read.Top, Mm(9));
    EXPECT_EQ(read.Bottom, Mm(1.5));

    settings.WriteString("drukowanie", "prawy", "\x01\xff zepsute");
    // The damaged side alone is asked for: 8 was stored on the right, and the unreadable text
    // brings back the default 16.
    EXPECT_EQ(output::ReadPortraitMargins(settings).Right, Mm(16));
}

TEST(PrintFooters, InvoicePagesListPagesAndDocuments)
{
    EXPECT_EQ(output::InvoicePageFooter(1, 2), "&b 1/2      Ciąg dalszy faktury na następnej stronie »"_w);
    EXPECT_EQ(output::InvoicePageFooter(2, 2), "&b 2/2      Ostatnia strona faktury");
    EXPECT_EQ(output::PageListFooter(3, 4), "&b&b Str 3/4");
    EXPECT_EQ(output::DocumentFooter("faktura", {.Mark = true, .PageNumbers = true}), "&b &p/&P");
    // The same flags that give an invoice its footer give a przelew none; the two lines after this
    // show that an invoice needs both flags.
    EXPECT_EQ(output::DocumentFooter("przelew", {.Mark = true, .PageNumbers = true}), "");
    EXPECT_EQ(output::DocumentFooter("faktura", {.Mark = false, .PageNumbers = true}), "");
    EXPECT_EQ(output::DocumentFooter("faktura", {.Mark = true, .PageNumbers = false}), "");
}

TEST(PrintFooters, CodesFillPartsOfTheBand)
{
    // A single &b parts left from right and leaves the centre empty; with two, the text between
    // them is the centre. A third is no longer a code and stays in the right part, as in "c&bd".
    // &p gives the page and &P the count, so "&b &p/&P" on page 2 of 11 ends as " 2/11", its blank
    // kept.
    const struct {
        const char* text;
        int page, count;
        const char* left;
        const char* centre;
        const char* right;
    } cases[] = {
        {"&b &p/&P", 2, 11, "", "", " 2/11"},
        {"&b&b Str 3/4", 1, 1, "", "", " Str 3/4"},
        {"Lewa&bŚrodek &p&bPrawa &P", 5, 9, "Lewa", "Środek 5", "Prawa 9"},
        {"tylko lewa", 1, 1, "tylko lewa", "", ""},
        {"a&bb&bc&bd", 1, 1, "a", "b", "c&bd"},
        {"", 1, 1, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const output::PageBandText band = ExpandPageBand(platform::Utf8ToWin1250(c.text), c.page, c.count);
        EXPECT_EQ(band.Left, platform::Utf8ToWin1250(c.left));
        EXPECT_EQ(band.Centre, platform::Utf8ToWin1250(c.centre));
        EXPECT_EQ(band.Right, platform::Utf8ToWin1250(c.right));
    }
}

}  // namespace
