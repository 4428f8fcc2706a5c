/*
 * Checks the headline over the open entry and the set of buttons shown with it. Both are computed
 * from a small description of the entry: its kind, its key and flags such as the collective order.
 * The tables run over kinds by number, and the last test shows what overrides the kind.
 */
#include "app/sections/editor_frame.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::literals;
using orv::app::EditorButtons;
using orv::app::EditorButtonsFor;
using orv::app::EditorHeadlineText;
using orv::model::SectionCode;

namespace {

SectionCode Code(int value) { return orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(value)); }

TEST(EditorHeadline, NamesTheOpenEntryByItsKind)
{
    // Keys of documents start with a six-digit month that the headline drops: "2024101/K/2024" is
    // 202410 followed by the number 1/K/2024. A goods key has no month and is quoted whole. The
    // waste and fixed assets keys are a month alone, so nothing is left to name.
    struct Case {
        int Kind;
        std::string Key;
        bool CollectiveOrder;
        std::string Expected;
    };
    const Case cases[] = {
        {1, "202409FV 9/2024", false, "Edycja faktury nr FV 9/2024:"},
        {8, "2024101/K/2024", false, "Edycja korekty nr 1/K/2024:"},
        {11, "202410Z 3", false, "Edycja zakupu nr Z 3:"_w},
        {6, "202410Zamówienie Zbiorcze"_w, true, "Edycja Zamówienia Zbiorczego:"_w},
        {100, "Pióro"_w, false, "Edycja towaru „Pióro”:"_w},
        {204, "202410", false, "Edycja odpadów:"_w},
        {203, "202410", false, "Edycja środków trwałych:"_w},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorHeadlineText({.Kind = Code(c.Kind), .Key = c.Key, .CollectiveOrder = c.CollectiveOrder}),
                  c.Expected)
            << c.Kind;
    // A ledger entry is named by its row, and the key stays empty.
    EXPECT_EQ(EditorHeadlineText({.Kind = SectionCode::kTaxBook, .LedgerRow = 12}), "Edycja pozycji nr 12:");
}

TEST(EditorButtonsTable, ShowsEachKindsButtons)
{
    struct Case {
        int Section;
        bool CollectiveOrder;
        EditorButtons Expected;
    };
    // Buttons not named in a row are false, and the whole struct is compared, so a button that
    // appears unexpectedly fails the case too.
    const Case cases[] = {
        // An invoice: everything but the renewal, which waits for stale prices.
        {1, false, {.Ceny = true, .Duplikat = true, .Korekta = true, .ZmienNr = true, .Kategorie = true}},
        // A purchase: its number, categories and "Kopiuj".
        {11, false, {.ZmienNr = true, .Kategorie = true, .Kopiuj = true}},
        // A correction is printed again but not corrected.
        {8, false, {.Ceny = true, .Duplikat = true, .ZmienNr = true, .Kategorie = true}},
        // The collective order keeps its name and has no categories.
        {6, true, {.Ceny = true}},
        {100, false, {.Ceny = true, .Kategorie = true}},
        {150, false, {.Kategorie = true}},
        {204, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorButtonsFor(
                      {.Section = Code(c.Section), .EntryOpen = true, .CollectiveOrder = c.CollectiveOrder}),
                  c.Expected)
            << c.Section;
}

TEST(EditorButtonsTable, NothingWithoutAnOpenEntryOrUnderAView)
{
    // The same kind shows five buttons in the table above; here the closed entry, and below it the
    // overlay view, takes them all away.
    EXPECT_EQ(EditorButtonsFor({.Section = SectionCode::kSalesInvoice, .EntryOpen = false}), EditorButtons{});
    EXPECT_EQ(EditorButtonsFor({.Section = SectionCode::kSalesInvoice, .EntryOpen = true, .OverlayView = true}),
              EditorButtons{});
    // "Nowe ceny" shows only while a row no longer follows its goods.
    EXPECT_TRUE(
        EditorButtonsFor({.Section = SectionCode::kSalesInvoice, .EntryOpen = true, .OffersNewPrices = true}).NoweCeny);
    // The offer alone is not enough: a purchase does not show the button even with the flag set.
    EXPECT_FALSE(
        EditorButtonsFor({.Section = SectionCode::kPurchase, .EntryOpen = true, .OffersNewPrices = true}).NoweCeny);
}

}  // namespace
