/*
 * Tests the small decisions made while a position is edited, from cleaning the unit and masking
 * the PKWiU code to choosing the position kind and enabling controls. The functions take plain
 * values or a context and return the decision; several return an optional, where nullopt means
 * that the field stays as it is. The VAT proposal also asks a host for the rate of a code, here a
 * fake one. No state passes from one test to the next.
 */
#include "trade/positions/position_handlers.h"

#include "fake_positions_host.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Quantities are Currency values too, so the tables can hold plain numbers and convert them at the
// call.
Currency Units(double value) { return Currency::FromDouble(value); }

TEST(PositionUnit, LosesOneTrailingFullStop)
{
    // One stop goes, and only from the end: "kg.." keeps its first one and "." becomes empty. An
    // empty unit has no last character to look at and must come back empty.
    const std::pair<const char*, const char*> cases[] = {
        {"szt.", "szt"}, {"kg..", "kg."}, {"m", "m"}, {"", ""}, {".", ""}};
    for (const auto& [typed, left] : cases)
        EXPECT_EQ(RemoveTrailingFullStop(typed), left) << typed;
}

TEST(PkwiuMask, DigitsTakeTheMaskLettersStayAsTyped)
{
    // The mask comes from the field's own default, so the cases below and the field share one
    // mask. The next check pins its shape, on which the expected texts depend.
    const std::string mask = GetPkwiuField({}).Mask;
    EXPECT_EQ(mask, "nn.nn.nn-nn.nn");
    EXPECT_EQ(GetPkwiuField({}).Caption, "PKWi&U");
    struct Case {
        const char* typed;
        // Set when the text was just shortened by Backspace. If the literal were added then,
        // deleting it would bring it back at once and the user could not get past it.
        bool backspace;
        const char* shown;
    };
    // Digits fill the "n" places in turn. A literal is added as soon as the group before it is
    // full, so "1234" shows "12.34." and "12345678" ends in a full stop, while "12345" already has
    // a digit of the third group. A text that starts with a letter is left alone.
    const Case cases[] = {
        {"12345", false, "12.34.5"},
        {"1234", false, "12.34."},
        // After Backspace the literal is not put back.
        {"1234", true, "12.34"},
        {"12345678", false, "12.34.56-78."},
        {"A-123", false, "A-123"},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyPkwiuMask(c.typed, mask, {.AfterBackspace = c.backspace}), c.shown) << c.typed;
    // An own mask not beginning with "n" also masks a letter.
    EXPECT_EQ(ApplyPkwiuMask("ab1", "ll-n", {}), "ab-1");
    // An empty mask turns masking off, and the text passes through unchanged.
    EXPECT_EQ(ApplyPkwiuMask("xyz", "", {}), "xyz");
}

TEST(PkwiuTabStop, ByKindOptionsAndDefaultRate)
{
    struct Case {
        PkwiuTabStopContext context;
        bool tabStop;
    };
    // The field is skipped when the chosen rate equals either default rate: 8 % stops the Tab key
    // while 23 % is the one default, and no longer does once 8 % is the second. Turning
    // SkipForDefaultVat off brings the stop back. Export and EU invoices skip the field, but an
    // own symbol restores the stop on an export invoice.
    const Case cases[] = {
        {{.Kind = SectionCode::kSalesInvoice, .DefaultVat = "23 %", .ChosenVat = "8 %"}, true},
        {{.Kind = SectionCode::kSalesInvoice, .DefaultVat = "23 %", .ChosenVat = "23 %"}, false},
        {{.Kind = SectionCode::kSalesInvoice, .SkipForDefaultVat = false, .DefaultVat = "23 %", .ChosenVat = "23 %"},
         true},
        {{.Kind = SectionCode::kSalesInvoice, .DefaultVat = "23 %", .DefaultVat2 = "8 %", .ChosenVat = "8 %"}, false},
        {{.Kind = SectionCode::kSalesInvoice, .AskPkwiu = false, .ChosenVat = "8 %"}, false},
        {{.Kind = SectionCode::kExportInvoice, .ChosenVat = "0 %"}, false},
        {{.Kind = SectionCode::kEuInvoice, .ChosenVat = "0 %"}, false},
        {{.Kind = SectionCode::kExportInvoice, .OwnSymbol = true}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(IsPkwiuTabStop(cases[i].context), cases[i].tabStop) << i;
}

TEST(PkwiuVatProposal, ProposesAListedDifferentRate)
{
    test::FakePositionsHost host;
    // This is the one listed code, so another code in the table has no rate and must give no
    // proposal.
    host.pkwiuRates["10.71.11-00.00"] = "5 %";
    const VatProposalContext open{.EntryOpen = true, .ChosenVat = "23 %"};
    struct Case {
        const char* code;
        VatProposalContext context;
        std::optional<std::string> proposed;
    };
    // The variants start from the open entry, where a rate is proposed, and change one condition,
    // so a missing proposal can be put down to that condition.
    VatProposalContext closed = open;
    closed.EntryOpen = false;
    VatProposalContext same = open;
    same.ChosenVat = "5 %";
    VatProposalContext composite = open;
    // For composite goods the VAT field holds this word instead of a rate. It differs from "5 %",
    // but a proposal must not replace it.
    composite.ChosenVat = "Składniki"_w;
    VatProposalContext own = open;
    own.OwnSymbol = true;
    VatProposalContext off = open;
    off.ProposeVat = false;
    VatProposalContext notAdded = open;
    // The field is shown and enabled in both of these variants. "Nie" stops the proposal and "Tak"
    // lets it through, so it is the answer that decides, not the flags.
    notAdded.AddToTotalShown = notAdded.AddToTotalEnabled = true;
    notAdded.AddToTotal = "Nie";
    VatProposalContext added = notAdded;
    added.AddToTotal = "Tak";
    // The third code is the mask with no digits typed. It is not an empty text, yet it has to
    // count as no code.
    const Case cases[] = {
        {"10.71.11-00.00", open, "5 %"},
        {"99.99.99-99.99", open, std::nullopt},
        {"  .  .  -  .  ", open, std::nullopt},
        {"10.71.11-00.00", closed, std::nullopt},
        {"10.71.11-00.00", same, std::nullopt},
        {"10.71.11-00.00", composite, std::nullopt},
        {"10.71.11-00.00", own, std::nullopt},
        {"10.71.11-00.00", off, std::nullopt},
        {"10.71.11-00.00", notAdded, std::nullopt},
        {"10.71.11-00.00", added, "5 %"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ProposeVatForPkwiu(cases[i].code, cases[i].context, host), cases[i].proposed) << i;
}

TEST(CorrectionReason, FilledOnlyWhileEmpty)
{
    const auto reasons = DefaultCorrectionReasons();
    // The reason is looked up in the given list by its text, not by its place. A list without a
    // match gives nullopt, not a built-in reason, and a reason already typed is kept.
    EXPECT_EQ(ReasonAfterPositionChange("", reasons), "Pomyłka"_w);
    EXPECT_EQ(ReasonAfterPositionChange("Zmiana ceny", reasons), std::nullopt);
    EXPECT_EQ(ReasonAfterPositionChange("", {"Zwrot towaru", "Inna pomyłka"_w}), std::nullopt)
        << "the search keeps the letter case";
    EXPECT_EQ(ReasonAfterPositionChange("", {"Zwrot", "Pomyłka w cenie"_w}), "Pomyłka w cenie"_w);
    EXPECT_EQ(ReasonAfterPositionChange("", {"Zwrot towaru"}), std::nullopt);

    struct Case {
        const char* reason;
        double source;
        double typed;
        std::optional<std::string> result;
    };
    // A return is assumed only when the quantity falls below the source: 5 to 3 is one, 5 to 5 and
    // 5 to 7 are not. With a source of 0, a typed 3 is a rise.
    const Case cases[] = {
        {"", 5, 3, "Zwrot towaru"},
        {"", 5, 5, std::nullopt},
        {"", 5, 7, std::nullopt},
        {"Zmiana ceny", 5, 3, std::nullopt},
        // No source: it compares with 0.
        {"", 0, 3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReasonAfterQuantityExit(c.reason, Units(c.source), Units(c.typed)), c.result)
            << c.reason << c.source << c.typed;
}

TEST(PositionKinds, ListIndexesWithAndWithoutGoods)
{
    // Without goods the first entry goes and the others move up by one, so an index has a meaning
    // only together with the list it came from.
    const PositionKindList full(true);
    const PositionKindList noGoods(false);
    EXPECT_EQ(full.Items(), (std::vector<std::string>{"Towar", "Usługa"_w, "Spoza oferty"}));
    EXPECT_EQ(noGoods.Items(), (std::vector<std::string>{"Usługa"_w, "Spoza oferty"}));
    struct Case {
        PositionKind kind;
        int fullIndex;
        int noGoodsIndex;
    };
    // The short list has no goods, so kGoods maps to 0, the index of the service. The way back is
    // therefore not exact: KindAt(0) gives a service there.
    const Case cases[] = {{PositionKind::kGoods, 0, 0},
                          {PositionKind::kService, 1, 0},
                          {PositionKind::kOutsideOffer, 2, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(full.IndexOf(c.kind), c.fullIndex);
        EXPECT_EQ(noGoods.IndexOf(c.kind), c.noGoodsIndex);
    }
    EXPECT_EQ(full.KindAt(1), PositionKind::kService);
    EXPECT_EQ(noGoods.KindAt(0), PositionKind::kService);
    EXPECT_EQ(noGoods.KindAt(1), PositionKind::kOutsideOffer);
}

TEST(PositionKinds, DeterminedFromTheGoods)
{
    using K = PositionKind;
    struct Case {
        PositionKindFacts facts;
        K kind;
    };
    // Goods that exist decide for themselves: shown as a service they still become kGoods, unless
    // they are a service and the service check applies. Without them a shown service or outside
    // offer is kept, and NameOutsideOffer needs a name that is more than spaces. Otherwise kGoods
    // is the fallback.
    const Case cases[] = {
        {{.GoodsExists = false, .Shown = K::kService}, K::kService},
        {{.GoodsExists = true, .GoodsIsService = true}, K::kService},
        {{.GoodsExists = true, .GoodsIsService = true, .ServiceCheckApplies = false}, K::kGoods},
        {{.GoodsExists = true, .Shown = K::kService}, K::kGoods},
        {{.GoodsExists = false, .Shown = K::kOutsideOffer}, K::kOutsideOffer},
        {{.GoodsExists = false, .NameOutsideOffer = true, .Name = "Kabel"}, K::kOutsideOffer},
        {{.GoodsExists = false, .NameOutsideOffer = true, .Name = "   "}, K::kGoods},
        {{.GoodsExists = false}, K::kGoods},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(DeterminePositionKind(cases[i].facts), cases[i].kind) << i;
}

TEST(Packaging, CountInWholePackages)
{
    struct Case {
        double quantity;
        std::optional<double> perPackage;
        double count;
    };
    // A started package counts as a whole one: with 12 in a package, 25 needs 3, 24 needs 2 and
    // 0.5 needs 1. No package size returns the quantity unrounded, so 2.5 stays 2.5. A size of 0
    // is a different case and gives 0 rather than dividing by it.
    const Case cases[] = {
        {25, 12, 3}, {24, 12, 2}, {25, std::nullopt, 25}, {2.5, std::nullopt, 2.5}, {25, 0, 0}, {0.5, 12, 1},
    };
    for (const Case& c : cases) {
        const std::optional<Currency> per = c.perPackage ? std::optional(Units(*c.perPackage)) : std::nullopt;
        EXPECT_EQ(DefaultPackageCount(Units(c.quantity), per), Units(c.count)) << c.quantity;
    }
}

TEST(OrderAs, NamesOnlyAnUnnamedPosition)
{
    // The text becomes the name only if there is no name yet and the text is not empty. An
    // existing name is never overwritten.
    EXPECT_EQ(NameFromOrderAs("", "Śruba M6"_w), "Śruba M6"_w);
    EXPECT_EQ(NameFromOrderAs("Wkręt", "Śruba M6"_w), std::nullopt);
    EXPECT_EQ(NameFromOrderAs("", ""), std::nullopt);
}

}  // namespace
}  // namespace orv::trade

namespace orv::trade {
namespace {

TEST(PositionControls, StatesForTheCurrentPosition)
{
    struct Case {
        const char* what;
        ControlStateContext context;
        PositionControlStates expected;
    };
    // One warehouse: the warehouse choice takes no input.
    const PositionControlStates all{.Warehouse = false};
    // Builds an expected state from the plain one, so a case spells out just what differs. The
    // states are compared whole, so a control that a case does not mention must keep its plain
    // state.
    const auto with = [&](auto change) {
        PositionControlStates s = all;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"a plain invoice position", {}, all},
        {"a locked price", {.PriceLocked = true}, with([](auto& s) {
             // A locked price closes the margin, purchase price and price level as well, not just
             // the sale price.
             s.SalePrice = s.Margin = s.PurchasePrice = s.PriceLevel = false;
         })},
        {"composite goods in a document", {.Composite = true, .ComponentNavigation = true}, with([](auto& s) {
             s.PurchasePrice = s.Reservation = false;
             // Bold needs ComponentNavigation: the composite goods in the next case lack it and
             // stay plain. BackBold follows the same rule inside components.
             s.ComponentsBold = true;
         })},
        {"composite goods priced by its components", {.Composite = true, .VatIsComponents = true}, with([](auto& s) {
             s.SalePrice = s.Margin = s.PurchasePrice = s.Reservation = false;
         })},
        {"inside components", {.ComponentLevel = 1, .ComponentNavigation = true}, with([](auto& s) {
             s.PriceLevel = s.Reservation = s.Packaging = s.AddToTotal = false;
             s.BackBold = true;
         })},
        {"the goods card", {.GoodsCard = true}, with([](auto& s) {
             // These blocks hold at the top level of the goods card. One level down, in the next
             // case, adding and removing work again and DiscountAddsStock is off.
             s.Add = s.Import = s.Remove = s.NameDropButton = s.NameCompletion = false;
             s.DiscountAddsStock = true;
             s.AddHint = s.RemoveHint = "Pozycje karty towaru to jego składniki: zmienia się je po „Składniki >”."_w;
         })},
        {"a component on the goods card", {.GoodsCard = true, .ComponentLevel = 1}, with([](auto& s) {
             s.PriceLevel = s.Reservation = s.Packaging = s.AddToTotal = false;
         })},
        {"a correction", {.Correction = true}, with([](auto& s) {
             s.Add = s.Import = false;
             // The hint tells the user why the control is blocked. A correction still allows
             // removing, so it sets no RemoveHint.
             s.AddHint = "Korekta zmienia pozycje korygowanej faktury: nowych się w niej nie dodaje."_w;
         })},
        {"positions taken over", {.PositionsLocked = true}, with([](auto& s) {
             s.Add = s.Import = s.Remove = false;
             s.AddHint = s.RemoveHint = "Z dokumentu wystawiono inne dokumenty: jego pozycje są już ustalone."_w;
         })},
        {"two warehouses, a service", {.WarehouseCount = 2, .Kind = PositionKind::kService}, all},
        {"one warehouse", {.WarehouseCount = 1}, all},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPositionControlStates(c.context), c.expected) << c.what;
    // The kind is the default here and the choice opens. The table has a service with the same two
    // warehouses where it stays closed, so a second warehouse alone is not enough.
    EXPECT_TRUE(GetPositionControlStates({.WarehouseCount = 2}).Warehouse);
    EXPECT_FALSE(GetPositionControlStates({.WarehouseCount = 1}).Warehouse);
}

TEST(QuantityFormats, FollowTheUnitAndTheDiscountsMeaning)
{
    struct Case {
        // The unit is trimmed before it joins the format, so " kg " leaves a single space before
        // it, and an empty unit leaves no space at the end.
        const char* unit;
        QuantityFormatOptions options;
        // The values are the quantity's format and decimals, then those of the discount.
        // ThreeDecimals applies to quantities: the discount keeps 2 decimals as a percentage and
        // gets 3 when it is a quantity to add. The format text has three optional places either
        // way.
        QuantityFormats formats;
    } const cases[] = {
        {"szt", {}, {",0.### szt", 2, ",0.###%", 2}},
        {" kg ", {.ThreeDecimals = true}, {",0.### kg", 3, ",0.###%", 2}},
        {"", {}, {",0.###", 2, ",0.###%", 2}},
        // "Dodaj:" of the goods card is a quantity.
        {"szt", {.DiscountAddsStock = true, .ThreeDecimals = true}, {",0.### szt", 3, ",0.### szt", 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetQuantityFormats(c.unit, c.options), c.formats) << c.unit;
}

}  // namespace
}  // namespace orv::trade
