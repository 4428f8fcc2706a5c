/*
 * Pins down how a set of position groups is built and then turned into a panel.
 * ApplyStartupGroups, ApplyDocumentGroups and ApplyOptionsCheck take a set and return a changed
 * one, following the options and the document kind. ArrangePositionFields turns a set into rows,
 * places and label forms, and FormatStockInfo writes the label texts for the same set. The layout
 * tests use literal sets, so they do not depend on the rules. ApplyOptionsCheck also writes to the
 * settings, so the steps of its test must keep their order.
 */
#include "trade/positions/position_groups.h"

#include "platform/win1250.h"
#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using G = PositionGroup;
using model::SectionCode;

TEST(PositionPanelLayout, RowsAndHeightFollowTheShownGroups)
{
    struct Case {
        PositionGroupSet set;
        int rows;
    };
    // Two rows are the base, and the purchase and packaging rows add one each. The single fields
    // add a row for each started four: the purchase row with five single fields gives 2 + 1 + 2 =
    // 5, and four single fields alone give 2 + 1 = 3.
    const Case cases[] = {
        {{}, 2},
        // Information groups take no row.
        {{G::kComponentNavigation, G::kStockInfo, G::kMarginWarning}, 2},
        {{G::kPurchaseRow}, 3},
        {{G::kPurchaseRow, G::kPackagingRow}, 4},
        // Five single fields take two rows of four.
        {{G::kPurchaseRow, G::kAttachments, G::kRemarks, G::kOrderAs, G::kProducer, G::kSupplier}, 5},
        {{G::kAttachments, G::kMyRemarks, G::kRemarks, G::kOrderAs}, 3},
    };
    for (const Case& c : cases) {
        const PanelLayout layout = ArrangePositionFields(c.set);
        // The cases have no names, so a failure prints the bits of the set to tell which one it
        // was.
        EXPECT_EQ(layout.Rows, c.rows) << c.set.Bits();
        EXPECT_EQ(layout.Height, c.rows * 31 - 8) << c.set.Bits();
    }
    // The formula above is repeated in the test, so one literal height backs it up: the empty set
    // has two rows, 2 * 31 - 8 = 54.
    EXPECT_EQ(ArrangePositionFields({}).Height, 54);
}

TEST(PositionPanelLayout, SingleFieldsKeepTheirOrderFourToARow)
{
    // The groups are passed in mixed order, while the expected places follow a fixed one. The
    // order in which a caller names them must not move the fields.
    const PanelLayout layout = ArrangePositionFields(
        {G::kMarketplace, G::kPackagingRow, G::kReservation, G::kAttachments, G::kAddToTotal, G::kMyRemarks});
    // Rows count from 0. The base takes 0 and 1, so without a purchase row the packaging row moves
    // up to 2 and the single fields start at 3.
    EXPECT_EQ(layout.PackagingRow, 2);
    EXPECT_FALSE(layout.PurchaseRow);
    // An entry is the field, its row and its column. Four fields fill columns 0 to 3 of row 3, and
    // the fifth opens row 4 at column 0.
    const std::vector<SingleFieldPlace> expected = {
        {SingleField::kAttachments, 3, 0}, {SingleField::kMyRemarks, 3, 1},   {SingleField::kReservation, 3, 2},
        {SingleField::kAddToTotal, 3, 3},  {SingleField::kMarketplace, 4, 0},
    };
    EXPECT_EQ(layout.SingleFields, expected);
}

TEST(PositionPanelLayout, WarehouseAndSeveralPricesGiveWayToDeliveryAndPriceLevel)
{
    // Alone, these two groups sit in the name row and the price row, so they are not single fields
    // and add no height.
    const PanelLayout alone = ArrangePositionFields({G::kWarehouse, G::kSeveralPrices});
    EXPECT_EQ(alone.NameRow, NameRowChoice::kWarehouse);
    EXPECT_EQ(alone.PriceRow, PriceRowChoice::kSeveralPrices);
    EXPECT_TRUE(alone.SingleFields.empty());
    EXPECT_EQ(alone.Rows, 2);

    // Delivery and price level take over those two places. The groups they push out are not
    // dropped but become single fields in row 2, the first row after the base.
    const PanelLayout both =
        ArrangePositionFields({G::kWarehouse, G::kSeveralPrices, G::kDeliveryChoice, G::kPriceLevel});
    EXPECT_EQ(both.NameRow, NameRowChoice::kDelivery);
    EXPECT_EQ(both.PriceRow, PriceRowChoice::kPriceLevel);
    const std::vector<SingleFieldPlace> expected = {{SingleField::kWarehouse, 2, 0},
                                                    {SingleField::kSeveralPrices, 2, 1}};
    EXPECT_EQ(both.SingleFields, expected);
}

TEST(PositionPanelLayout, StockLabelsAndTheirTexts)
{
    struct Case {
        PositionGroupSet set;
        StockLabelsForm form;
        bool rightVisible;
        const char* left;
        const char* right;
    };
    // Stock alone uses the left label, and one more group, reservation or composite, goes to the
    // right one. With both there are three figures for two labels, so the left one spans the row
    // with shorter captions and the right one is hidden.
    const Case cases[] = {
        {{G::kStockInfo}, StockLabelsForm::kSplit, false, "Ilość w magazynie: 5", ""},
        {{G::kStockInfo, G::kReservationInfo},
         StockLabelsForm::kSplit,
         true,
         "Ilość w magazynie: 5",
         "Po rezerwacji: 3"},
        {{G::kStockInfo, G::kCompositeInfo},
         StockLabelsForm::kSplit,
         true,
         "Ilość składników: 5",
         "Ilość złożonych: 2"},
        {{G::kStockInfo, G::kReservationInfo, G::kCompositeInfo},
         StockLabelsForm::kLeftSpansRow,
         false,
         "Składniki: 5    Po rezerwacji: 3    Złożone: 2",
         ""},
    };
    for (const Case& c : cases) {
        const PanelLayout layout = ArrangePositionFields(c.set);
        EXPECT_EQ(layout.StockLabels, c.form);
        EXPECT_EQ(layout.RightStockLabelVisible, c.rightVisible);
        // The figures go in as ready text in the order stock, after reservation, composite. All
        // three are passed each time, and the set decides which of them appear.
        const StockLabelTexts texts = FormatStockInfo(c.set, "5", "3", "2");
        // The expected texts are UTF-8 and the function returns Windows-1250. Compared without the
        // conversion, the texts with Polish letters would differ.
        EXPECT_EQ(texts.Left, platform::Utf8ToWin1250(c.left));
        EXPECT_EQ(texts.Right, platform::Utf8ToWin1250(c.right));
    }
}

TEST(PositionGroupRules, StartupGroupsFollowTheStockOptions)
{
    PositionGroupOptions options{.StockModule = true, .KeepStock = true, .Attachments = true};
    options.WarehouseCount = 2;
    options.PriceNameCount = 2;
    // The rule takes groups away as well as adding them, so it can start from the same initial set
    // whatever the options are.
    const PositionGroupSet on = ApplyStartupGroups(kInitialPositionGroups, options);
    for (G group : {G::kComponentNavigation, G::kStockInfo, G::kDeliveryChoice, G::kAttachments, G::kWarehouse,
                    G::kSeveralPrices})
        EXPECT_TRUE(on.Has(group)) << static_cast<int>(group);

    // Without the stock module the initial navigation and stock groups go.
    const PositionGroupSet off = ApplyStartupGroups(kInitialPositionGroups, {});
    // Comparing with the empty set is stricter than asking for single groups: a new initial group
    // that no rule takes away would fail here.
    EXPECT_EQ(off, PositionGroupSet{});
}

TEST(PositionGroupRules, DocumentGroupsPerKind)
{
    const PositionGroupOptions options{.StockModule = true, .KeepStock = true, .PriceLevels = true};
    struct Case {
        SectionCode kind;
        bool goodsCard;
        // The two lists name only the groups that matter for a kind. A group in neither list is
        // not checked.
        std::vector<G> shown;
        std::vector<G> hidden;
    };
    // Price levels are switched on in these options, yet an order, a purchase and the goods card
    // still hide them: the document kind can overrule an enabled option.
    const Case cases[] = {
        {SectionCode::kOrder, false, {G::kRemarks, G::kOrderAs, G::kProducer}, {G::kPackagingRow, G::kPriceLevel}},
        {SectionCode::kExportInvoice, false, {G::kPackagingRow, G::kPriceLevel}, {G::kRemarks, G::kProducer}},
        {SectionCode::kEuInvoice, false, {G::kPackagingRow}, {G::kOrderAs}},
        {SectionCode::kDeliveryNote, false, {G::kPriceLevel}, {G::kRemarks, G::kPackagingRow}},
        {SectionCode::kPurchase, false, {}, {G::kPriceLevel, G::kProducer}},
        {SectionCode::kGoods, true, {G::kProducer}, {G::kPriceLevel, G::kRemarks}},
    };
    for (const Case& c : cases) {
        // Starting from an empty set means that a shown group can only have been added by this
        // call.
        const PositionGroupSet set = ApplyDocumentGroups({}, {.Kind = c.kind, .GoodsCard = c.goodsCard}, options);
        for (G group : c.shown)
            EXPECT_TRUE(set.Has(group)) << static_cast<int>(c.kind) << " " << static_cast<int>(group);
        for (G group : c.hidden)
            EXPECT_FALSE(set.Has(group)) << static_cast<int>(c.kind) << " " << static_cast<int>(group);
    }
    // Price levels need the user's right.
    PositionGroupOptions noRight = options;
    // The table above leaves this right at its default and price levels do show there, so the
    // right is granted unless it is taken away.
    noRight.UserMayPriceLevels = false;
    EXPECT_FALSE(ApplyDocumentGroups({}, {.Kind = SectionCode::kSalesInvoice}, noRight).Has(G::kPriceLevel));
}

TEST(PositionGroupRules, OptionsCheckShowsItsGroupsAndRemembersPerKind)
{
    test::CompanyStores stores;
    const PositionGroupOptions options{.MyRemarks = true};

    // An order always shows the options: nothing is remembered.
    PositionGroupSet set =
        ApplyOptionsCheck({}, {.Kind = SectionCode::kOrder, .OptionsChecked = true, .OrderButtonApplies = false},
                          options, stores.settings);
    EXPECT_TRUE(set.Has(G::kPurchaseRow));
    EXPECT_TRUE(set.Has(G::kMyRemarks));
    EXPECT_FALSE(stores.settings.ValueExists("ostatnie", "pokZakF"));

    // An invoice remembers it in "pokZakF"; the goods card in "pokZakT".
    ApplyOptionsCheck({}, {.Kind = SectionCode::kSalesInvoice, .OptionsChecked = true}, options, stores.settings);
    EXPECT_EQ(stores.settings.ReadString("ostatnie", "pokZakF", ""), "1");
    // This reads back the key written just before, so both functions must agree on its name and on
    // "1" for checked.
    EXPECT_TRUE(InitialOptionsChecked(SectionCode::kSalesInvoice, false, stores.settings));
    ApplyOptionsCheck({}, {.Kind = SectionCode::kGoods, .GoodsCard = true, .OptionsChecked = true}, options,
                      stores.settings);
    EXPECT_EQ(stores.settings.ReadString("ostatnie", "pokZakT", ""), "1");

    // Back to the default ("towary"/"foldery" off): the key goes.
    set =
        ApplyOptionsCheck(set, {.Kind = SectionCode::kSalesInvoice, .OptionsChecked = false}, options, stores.settings);
    // Unchecked equals the default here, so the key is deleted rather than set to "0", and the
    // kind follows the default again.
    EXPECT_FALSE(stores.settings.ValueExists("ostatnie", "pokZakF"));
    // The set passed in still held the groups from the order's check, so unchecking has to remove
    // them, not merely leave them unadded.
    EXPECT_FALSE(set.Has(G::kPurchaseRow));
    EXPECT_FALSE(set.Has(G::kMyRemarks));

    // The settings action remembers nothing.
    ApplyOptionsCheck({}, {.Kind = SectionCode::kBill, .OptionsChecked = true}, options, stores.settings,
                      {.FromSettings = true});
    // This works only because the key was deleted above; otherwise the old value would still be
    // found.
    EXPECT_FALSE(stores.settings.ValueExists("ostatnie", "pokZakF"));

    // With no "pokZakF" stored the start depends on the kind: checked for a purchase, unchecked
    // for a sales invoice.
    EXPECT_TRUE(InitialOptionsChecked(SectionCode::kPurchase, false, stores.settings));
    EXPECT_FALSE(InitialOptionsChecked(SectionCode::kSalesInvoice, false, stores.settings));
}

TEST(PositionGroupRules, MarketplaceNeedsTheLinkAndTheGoodsCard)
{
    test::CompanyStores stores;
    struct Case {
        bool link;
        bool goodsCard;
        bool shown;
    };
    // Both conditions are needed: the goods card without the link, or the link without the card,
    // shows nothing.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        const PositionGroupOptions options{.MarketplaceLink = c.link};
        const PositionGroupContext context{.Kind = c.goodsCard ? SectionCode::kGoods : SectionCode::kSalesInvoice,
                                           .GoodsCard = c.goodsCard,
                                           .OptionsChecked = true};
        // Both functions decide on the marketplace group. Changing the rule in one alone would
        // make the group depend on which of them ran last.
        EXPECT_EQ(ApplyOptionsCheck({}, context, options, stores.settings).Has(G::kMarketplace), c.shown);
        EXPECT_EQ(ApplyDocumentGroups({}, context, options).Has(G::kMarketplace), c.shown);
    }
}

}  // namespace
}  // namespace orv::trade
