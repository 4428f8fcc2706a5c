/*
 * Checks the itemised list without any window: its cell tables, its options, the stored templates
 * and the tables kept by goods name. Most tests fill an object, write it with GetAsString, load
 * the text into a fresh one with SetAsString and compare the values. The text forms separate their
 * parts with single bytes, so user text has to be cleaned of these before it is stored. Options
 * are tied to a list and write nothing while that list is empty, so a round trip of options needs
 * a list with content.
 */
#include "trade/itemised_list/itemised_list.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;

TEST(ItemisedList, DefaultWidthsRoundHalvesToEven)
{
    struct Case {
        int columns, width;
    };
    // 676/8 = 84.5 -> 84; 676/3 = 225.33 -> 225; 676/24 = 28.17 -> 28;
    // 676/7 = 96.57 -> 97; 676/40 = 16.9 -> 17; 676/25 = 27.04 -> 27.
    for (const Case c : {Case{5, 135}, Case{8, 84}, Case{3, 225}, Case{24, 28}, Case{7, 97}, Case{40, 17}, Case{25, 27},
                         Case{1, 676}}) {
        SCOPED_TRACE(c.columns);
        EXPECT_EQ(DefaultColumnWidth(c.columns), c.width);
        TSpecyfikacjaOpcje options;
        // A width of 1 matches no default, so it would show if SetColumns left old widths
        // standing. The case of 5 columns is also the count that new options start with, so the
        // widths are reset even when the count stays the same.
        options.SetWidth(0, 1);
        options.SetColumns(c.columns);
        EXPECT_EQ(options.Width(0), c.width);
        EXPECT_EQ(options.Width(c.columns - 1), c.width);
    }
    // 676 / 104 = 6.5 -> 6 (even below), 676 / 208 = 3.25 -> 3.
    EXPECT_EQ(DefaultColumnWidth(104), 6);
}

TEST(ItemisedList, ClearedTrailingCellsAndRowsShrinkTheTable)
{
    TSpecyfikacjaPozycja table;
    // The column comes first, then the row, both from 0: row 3 makes a table of four rows.
    table.SetCell(2, 3, "x");
    EXPECT_EQ(table.RowCount(), 4);
    // Cells are joined by byte 0x97, so two empty cells before the x leave two separators.
    EXPECT_EQ(table.Rows()[3], "\x97\x97x");
    table.SetCell(0, 1, "a");
    // A lone blank counts as empty. Row 3 then has no text, the empty row 2 goes with it, and row
    // 1 with its "a" becomes the last.
    table.SetCell(2, 3, " ");
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.GetCell(0, 1), "a");
    // Reading outside the table gives an empty text and is no error.
    EXPECT_EQ(table.GetCell(5, 9), "");
    table.SetCell(0, 1, "");
    EXPECT_EQ(table.RowCount(), 0);
}

// Text typed into a cell, the title or the remarks may hold the bytes the
// text forms separate with; stored, they would split a cell, a row, a
// position or an option field.
TEST(ItemisedList, SeparatorBytesInUserTextNeverBreakTheStoredRecord)
{
    TSpecyfikacja spec;
    TSpecyfikacjaOpcje options(&spec);
    // The literal is cut into pieces because b, c and d are hex digits and would be read as part
    // of the escape before them. Byte 0x95 becomes *, 0x96 and 0x97 become -, and the tab a blank.
    spec.GetItem(0).SetCell(0, 0,
                            "a\x95"
                            "b\x96"
                            "c\x97"
                            "d\te");
    // In Windows-1250 the en dash is byte 0x96, one of the separators, so an ordinary typed dash
    // needs the cleaning too.
    spec.GetItem(1).SetCell(1, 0, "Rozmiar – XL"_w);
    // Remarks and title are cleaned by the caller here, while SetCell gets the raw text and cleans
    // it itself. Line breaks in the remarks survive.
    spec.SetRemarks(CleanStoredText("uwaga\x96\r\ndruga\x95"));
    options.SetTitle(CleanStoredText("Tytu\x95\x97"));
    options.Headings().SetCell(0, 0, "Nr\x96");

    TSpecyfikacja readSpec;
    readSpec.SetAsString(spec.GetAsString());
    ASSERT_EQ(readSpec.Count(), 2);
    EXPECT_EQ(readSpec.GetItem(0).GetCell(0, 0), "a*b-c-d e");
    EXPECT_EQ(readSpec.GetItem(1).GetCell(1, 0), "Rozmiar - XL");
    EXPECT_EQ(readSpec.Remarks(), "uwaga-\r\ndruga*");

    TSpecyfikacjaOpcje readOptions(&readSpec);
    readOptions.SetAsString(options.GetAsString());
    EXPECT_EQ(readOptions.Title(), "Tytu*-");
    EXPECT_EQ(readOptions.Headings().GetCell(0, 0), "Nr-");
    EXPECT_EQ(readOptions.FontName(), "Tahoma");
    EXPECT_EQ(readOptions.Columns(), 5);
}

TEST(ItemisedList, TextFormsKeepEveryValue)
{
    TSpecyfikacja spec;
    // Asking for item 2 also creates items 0 and 1, hence the count of 3 after reading.
    spec.GetItem(2).SetCell(1, 1, "S");
    spec.SetRemarks("linia 1\nlinia 2");
    const std::string text = spec.GetAsString();
    // The remarks come first, with 0x97 for the line break and 0x96 at their end: 7 + 1 + 7 + 1 =
    // 16 bytes. Reading turns the break into \r\n even though it was set as \n.
    EXPECT_EQ(text.substr(0, 16), "linia 1\x97linia 2\x96");
    TSpecyfikacja read;
    read.SetAsString(text);
    EXPECT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Remarks(), "linia 1\r\nlinia 2");
    EXPECT_EQ(read.GetItem(2).GetCell(1, 1), "S");
    EXPECT_EQ(read.GetItem(0).RowCount(), 0);

    TSpecyfikacjaOpcje options(&spec);
    // Set before the width of 300 below, since a new column count resets all widths.
    options.SetColumns(3);
    options.SetRows(4);
    options.SetFontSizeCode(16);
    options.SetAlignment(2, SpecyfikacjaAlign::kCenter);
    options.SetWidth(1, 300);
    options.SetTitle("Lista\r\nczęści"_w);
    options.SetFontName("Arial");
    options.Headings().SetCell(1, 0, "Ilość"_w);
    TSpecyfikacjaOpcje back(&spec);
    back.SetAsString(options.GetAsString());
    EXPECT_EQ(back.GetAsString(), options.GetAsString());
    EXPECT_EQ(back.Alignment(2), SpecyfikacjaAlign::kCenter);
    EXPECT_EQ(back.Width(1), 300);
    EXPECT_EQ(back.Title(), "Lista\r\nczęści"_w);
    EXPECT_EQ(back.Headings().GetCell(1, 0), "Ilość"_w);
}

TEST(ItemisedList, AnEmptyItemisedListAndItsOptionsWriteNothingButCopiesKeepAll)
{
    TSpecyfikacja spec;
    // Creates four tables without a single cell, which still counts as an empty list.
    spec.GetItem(3);
    TSpecyfikacjaOpcje options(&spec);
    options.SetColumns(8);
    EXPECT_EQ(spec.GetAsString(), "");
    EXPECT_EQ(options.GetAsString(), "");
    // An empty text leaves the options as they are, so the 8 columns stay.
    options.SetAsString("");
    EXPECT_EQ(options.Columns(), 8);

    TSpecyfikacjaSzablony templates;
    templates.Store("Rozmiary", options);
    // Names are compared without case, so this replaces the first entry and does not add a second.
    templates.Store("rozmiary", options);
    ASSERT_EQ(templates.Count(), 1);
    EXPECT_EQ(templates.Items(0)->Columns(), 8);
    EXPECT_EQ(templates.Items(0)->Width(0), 84);
    TSpecyfikacjaSzablony read;
    // Templates write their options even though the list these came from is empty.
    read.SetAsString(templates.GetAsString());
    ASSERT_NE(read.FindByName("ROZMIARY"), nullptr);
    EXPECT_EQ(read.FindByName("ROZMIARY")->Columns(), 8);
    read.Remove("Rozmiary");
    EXPECT_EQ(read.Count(), 0);
}

TEST(ItemisedList, PrintXmlGivesWidthsOnlyToTheHeadingTable)
{
    TSpecyfikacja spec;
    TSpecyfikacjaOpcje options(&spec);
    options.SetColumns(2);
    options.SetAlignment(0, SpecyfikacjaAlign::kRight);
    options.Headings().SetCell(0, 0, "A&B");
    spec.GetItem(0).SetCell(1, 0, "x");
    // Both columns are written although the first is empty, because the column count of the
    // options decides. The last argument leaves the widths out.
    EXPECT_EQ(BuildTableXml(spec.GetItem(0), options, false),
              "<Specyfikacja><Row><Col Align=\"right\"></Col><Col Align=\"left\">x</Col></Row></Specyfikacja>");
    EXPECT_EQ(BuildTableXml(TSpecyfikacjaPozycja(), options, false), "");
    // Only the heading table carries widths, here 676 / 2 = 338 for each column, and & is escaped.
    EXPECT_EQ(options.BuildXml(spec), "<Specyfikacja Czcionka=\"Tahoma\" Rozmiar=\"10.5\">"
                                      "<Specyfikacja><Row><Col Align=\"right\" Width=\"338\">A&amp;B</Col>"
                                      "<Col Align=\"left\" Width=\"338\"></Col></Row></Specyfikacja>"
                                      "</Specyfikacja>");
    TSpecyfikacja remarksOnly;
    remarksOnly.SetRemarks("r");
    options.SetTitle("T");
    // With remarks but no position table, neither the heading table nor the title T is printed.
    EXPECT_EQ(options.BuildXml(remarksOnly),
              "<Specyfikacja Czcionka=\"Tahoma\" Rozmiar=\"10.5\"><Uwagi>r</Uwagi></Specyfikacja>");
}

TEST(ItemisedList, GoodsTablesAreFoundByTrimmedNameWithoutCase)
{
    TTowSpecyfikacja goods;
    // With false the search only looks and gives null for unknown goods; with true it adds a
    // table.
    EXPECT_EQ(goods.FindByGoods("Kawa", false), nullptr);
    TTowSpecyfikacjaPozycja* made = goods.FindByGoods("Kawa ", true);
    ASSERT_NE(made, nullptr);
    made->SetCell(0, 0, "1");
    // The same pointer comes back, so blanks at either end and letter case do not lead to a second
    // table.
    EXPECT_EQ(goods.FindByGoods(" KAWA", false), made);
    TTowSpecyfikacja read;
    read.SetAsString(goods.GetAsString());
    ASSERT_NE(read.FindByGoods("kawa", false), nullptr);
    EXPECT_EQ(read.FindByGoods("kawa", false)->GetCell(0, 0), "1");
}

}  // namespace
}  // namespace orv::trade
