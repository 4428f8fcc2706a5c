/*
 * Exercises merging a source document's positions into the rows of an open document, and reading
 * such a source out of stored records. The merge tests build a target and a source in memory, pass
 * them with a fixture's goods lookups to the merge, and then inspect the target, which is changed
 * in place, together with the returned outcome. One fixture supplies goods facts and prices, and a
 * second one builds on it to add deliveries. The reading tests first write a document record, then
 * alter or add single keys in the stores, and read it back under the same key and context.
 */
#include "trade/imports/position_import.h"
#include "trade/imports/position_merge.h"

#include "model/packagings.h"
#include "platform/win1250.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/records/document_record.h"
#include "trade/stock/stock_rules.h"
#include "trade/stock/used_deliveries.h"
#include "util/text/locale_compare.h"

#include "../trade_test_support.h"
#include "stock/stock_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Currency's raw value counts ten-thousandths, hence the factor 100: Zl(1234) is raw 123400, that
// is 12.34.
Currency Zl(std::int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }
// Whole units of the same type, used for quantities, package counts and level percents alike, so
// Units(4) equals Zl(400).
Currency Units(std::int64_t units) { return Currency::FromUnits(units); }

// Goods of the fixture: a chair at 23 %, a table at 8 %, a service and a
// composite set.  Prices recomputed for the other side: sale 100.00 and
// purchase 60.00 from the deliveries.
class ImportFixture {
public:
    // The expected VAT labels and PKWiU codes in the merge tests come from these facts, so
    // changing one here changes what those cases must expect. The service and the set have no
    // PKWiU.
    ImportFixture()
    {
        goods_["Krzesło"_w] = {.Exists = true, .Pkwiu = "31.01", .Unit = "szt.", .VatLabel = "23 %"};
        goods_["Stół"_w] = {.Exists = true, .Pkwiu = "31.09", .Unit = "szt.", .VatLabel = "8 %"};
        goods_["Montaż"_w] = {.Exists = true, .IsService = true, .Unit = "usł.", .VatLabel = "23 %"};
        goods_["Zestaw"] = {.Exists = true, .Unit = "kpl.", .VatLabel = "23 %"};
    }

    // The lookups capture this and Rates points at a member, so the returned goods must not
    // outlive the fixture. SidePrice ignores the position and answers 60.00 or 100.00, so finding
    // one of these in a row whose source price was 5.00 proves that the price was recomputed.
    ImportGoods Goods() const
    {
        return {.Facts =
                    [this](std::string_view name) {
                        // The names are scanned one by one instead of looked up in the map,
                        // because the comparison ignores case while the map's own ordering does
                        // not.
                        for (const auto& [known, facts] : goods_)
                            if (util::AnsiSameText(known, name))
                                return facts;
                        // A name outside the fixture, such as "Suma", gets default facts instead
                        // of an error.
                        return GoodsFacts{};
                    },
                .IsComposite = [](std::string_view name) { return name == "Zestaw"; },
                .SidePrice = [](const ImportedPosition&, bool purchase) { return purchase ? Zl(6000) : Zl(10000); },
                .Rates = &rates_};
    }

private:
    std::map<std::string, GoodsFacts> goods_;
    VatRateList rates_;
};

// The label is the one stored in the source document. It may differ from the goods' own label on
// purpose, which shows which of the two the merge goes by.
ImportedPosition Position(std::string name, Currency price, Currency quantity, std::string vat = "23 %")
{
    return {.Name = std::move(name), .Price = price, .VatLabel = std::move(vat), .Quantity = quantity};
}

// A row that is already in the target. Pkwiu stays empty here, so an expected row with an empty
// code in a domestic document is one the import did not touch.
PositionRow Row(std::string name, Currency price, Currency quantity, std::string vat = "23 %")
{
    return {.Name = std::move(name), .VatLabel = std::move(vat), .Quantity = quantity, .Price = price};
}

// A position of an export or EU source with its packaging.
ImportedPosition Packed(ImportedPosition position, PositionPackaging packaging)
{
    // An imported position's packaging is optional, and setting it marks the source as one that
    // keeps packagings.
    position.Packaging = std::move(packaging);
    return position;
}

PositionRow Packed(PositionRow row, PositionPackaging packaging)
{
    row.Packaging = std::move(packaging);
    return row;
}

// The two packagings differ in every field, so a mixed-up field or the wrong packaging shows in
// the comparison.
const PositionPackaging kPallet{.Name = "Paleta", .PackageWeight = Zl(2550), .GoodsWeight = Zl(125), .Count = Units(4)};
const PositionPackaging kBox{.Name = "Karton", .PackageWeight = Zl(50), .GoodsWeight = Zl(300), .Count = Units(1)};

struct ExpectedRow {
    std::string Name;
    Currency Quantity;
    Currency Price;
    std::string Vat;
    std::string Pkwiu;
    // A case that names no packaging expects an empty one; the domestic target relies on this to
    // show that nothing was carried over.
    PositionPackaging Packaging{};
};

// A position joins a row when name, price and VAT label agree, the name without regard to case,
// and its quantity is added; otherwise it becomes a new row behind the others. Before that
// settles, price, label and PKWiU take the form the target document needs.
TEST(PositionMerge, PositionsJoinEqualRowsOrBecomeRowsInTheOpenDocumentsForm)
{
    const ImportFixture fixture;
    const struct Case {
        const char* what;
        // The target and source kinds decide the price. Between an order and a sales invoice, in
        // either direction, the stored 5.00 gives way to the other side's price: 100.00 into the
        // invoice, 60.00 into the order. From order to order the 5.00 stays.
        SectionCode target;
        bool targetNet;
        std::vector<PositionRow> rows;
        SectionCode source;
        // When this differs from targetNet the price is converted at the goods' rate. The table's
        // gross 108.00 becomes 100.00 net at its 8 %; the stored 23 % would have given 87.80. The
        // other way, a net 100.00 at 23 % becomes 123.00.
        bool sourceNet;
        std::vector<ImportedPosition> positions;
        // With 2 the same source is merged again into the result of the first run, which shows
        // that rows just appended are found as equal: 2 chairs become 4.
        int imports;
        // Listed in row order: existing rows keep their places and new ones follow in the order of
        // the source.
        std::vector<ExpectedRow> expected;
    } cases[] = {
        {"an invoice imported twice doubles the quantities",
         SectionCode::kSalesInvoice,
         true,
         {},
         SectionCode::kSalesInvoice,
         true,
         {Position("Krzesło"_w, Zl(1234), Units(2)), Position("Stół"_w, Zl(50000), Units(1), "8 %")},
         2,
         {{"Krzesło"_w, Units(4), Zl(1234), "23 %", "31.01"}, {"Stół"_w, Units(2), Zl(50000), "8 %", "31.09"}}},
        {"a name differing only in case joins that row, which shows the imported spelling",
         SectionCode::kSalesInvoice,
         true,
         {Row("krzesło "_w, Zl(1234), Units(1))},
         SectionCode::kSalesInvoice,
         true,
         {Position("Krzesło"_w, Zl(1234), Units(2))},
         1,
         {{"Krzesło"_w, Units(3), Zl(1234), "23 %", "31.01"}}},
        {"another VAT label makes a row of its own",
         SectionCode::kSalesInvoice,
         true,
         {Row("Krzesło"_w, Zl(1234), Units(1), "8 %")},
         SectionCode::kSalesInvoice,
         true,
         {Position("Krzesło"_w, Zl(1234), Units(2), "23 %")},
         1,
         {{"Krzesło"_w, Units(1), Zl(1234), "8 %", ""}, {"Krzesło"_w, Units(2), Zl(1234), "23 %", "31.01"}}},
        {"another price makes a row of its own",
         SectionCode::kSalesInvoice,
         true,
         {Row("Krzesło"_w, Zl(1000), Units(1))},
         SectionCode::kSalesInvoice,
         true,
         {Position("Krzesło"_w, Zl(1234), Units(2))},
         1,
         {{"Krzesło"_w, Units(1), Zl(1000), "23 %", ""}, {"Krzesło"_w, Units(2), Zl(1234), "23 %", "31.01"}}},
        {"an order into an invoice takes the sale price of the deliveries",
         SectionCode::kSalesInvoice,
         true,
         {},
         SectionCode::kOrder,
         true,
         {Position("Krzesło"_w, Zl(500), Units(3))},
         1,
         {{"Krzesło"_w, Units(3), Zl(10000), "23 %", "31.01"}}},
        {"an invoice into an order takes the purchase price of the deliveries",
         SectionCode::kOrder,
         true,
         {},
         SectionCode::kSalesInvoice,
         true,
         {Position("Krzesło"_w, Zl(500), Units(3))},
         1,
         {{"Krzesło"_w, Units(3), Zl(6000), "23 %", "31.01"}}},
        {"an order into an order keeps its stored price",
         SectionCode::kOrder,
         true,
         {},
         SectionCode::kOrder,
         true,
         {Position("Krzesło"_w, Zl(500), Units(3))},
         1,
         {{"Krzesło"_w, Units(3), Zl(500), "23 %", "31.01"}}},
        {"a gross source into a net document converts at the goods' rate, not the stored one",
         SectionCode::kSalesInvoice,
         true,
         {},
         SectionCode::kReceipt,
         false,
         {Position("Stół"_w, Zl(10800), Units(1), "23 %")},
         1,
         {{"Stół"_w, Units(1), Zl(10000), "23 %", "31.09"}}},
        {"a net source into a gross document converts at the goods' rate",
         SectionCode::kReceipt,
         false,
         {},
         SectionCode::kSalesInvoice,
         true,
         {Position("Krzesło"_w, Zl(10000), Units(1))},
         1,
         {{"Krzesło"_w, Units(1), Zl(12300), "23 %", "31.01"}}},
        {"an export target gets 0 % and no PKWiU",
         SectionCode::kExportInvoice,
         true,
         {},
         SectionCode::kSalesInvoice,
         true,
         {Position("Stół"_w, Zl(20000), Units(1), "8 %")},
         1,
         {{"Stół"_w, Units(1), Zl(20000), "0 %", ""}}},
        {"an EU target gets 0 % and no PKWiU",
         SectionCode::kEuInvoice,
         true,
         {},
         SectionCode::kSalesInvoice,
         true,
         {Position("Krzesło"_w, Zl(20000), Units(1))},
         1,
         {{"Krzesło"_w, Units(1), Zl(20000), "0 %", ""}}},
        {"an export source's rates are replaced by the goods' rates",
         SectionCode::kSalesInvoice,
         true,
         {},
         SectionCode::kExportInvoice,
         true,
         {Position("Stół"_w, Zl(20000), Units(1), "0 %")},
         1,
         {{"Stół"_w, Units(1), Zl(20000), "8 %", "31.09"}}},
        {"an EU source's packaging reaches an export target's new rows field by field",
         SectionCode::kExportInvoice,
         true,
         {},
         SectionCode::kEuInvoice,
         true,
         {Packed(Position("Krzesło"_w, Zl(20000), Units(2), "0 %"), kPallet),
          Packed(Position("Stół"_w, Zl(30000), Units(1), "0 %"), kBox)},
         1,
         {{"Krzesło"_w, Units(2), Zl(20000), "0 %", "", kPallet}, {"Stół"_w, Units(1), Zl(30000), "0 %", "", kBox}}},
        {"an equal row of an EU target keeps its own packaging",
         SectionCode::kEuInvoice,
         true,
         {Packed(Row("Krzesło"_w, Zl(20000), Units(1), "0 %"), kBox)},
         SectionCode::kExportInvoice,
         true,
         {Packed(Position("Krzesło"_w, Zl(20000), Units(2), "0 %"), kPallet)},
         1,
         {{"Krzesło"_w, Units(3), Zl(20000), "0 %", "", kBox}}},
        {"a domestic target takes no packaging from an export source",
         SectionCode::kSalesInvoice,
         true,
         {},
         SectionCode::kExportInvoice,
         true,
         {Packed(Position("Krzesło"_w, Zl(20000), Units(1), "0 %"), kPallet)},
         1,
         {{"Krzesło"_w, Units(1), Zl(20000), "23 %", "31.01"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy of the rows, since the merge writes into the target.
        ImportTarget target{.Kind = c.target, .NetPrices = c.targetNet, .Rows = c.rows};
        const ImportSource source{.Kind = c.source, .NetPrices = c.sourceNet, .Positions = c.positions};
        for (int i = 0; i < c.imports; ++i)
            MergeImportedPositions(target, source, fixture.Goods());
        // The loop below indexes the target's rows by the expected ones, so a wrong count has to
        // end the test here.
        ASSERT_EQ(target.Rows.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const PositionRow& row = target.Rows[i];
            const ExpectedRow& want = c.expected[i];
            EXPECT_EQ(row.Name, want.Name) << i;
            EXPECT_EQ(row.Quantity, want.Quantity) << i;
            EXPECT_EQ(row.Price, want.Price) << i;
            EXPECT_EQ(row.VatLabel, want.Vat) << i;
            EXPECT_EQ(row.Pkwiu, want.Pkwiu) << i;
            EXPECT_EQ(row.Packaging, want.Packaging) << i;
        }
    }
}

// A table of one cell, in its text form.
std::string Table(const char* cell)
{
    TSpecyfikacjaPozycja table;
    table.SetCell(0, 0, cell);
    return table.GetAsString();
}

// The itemised list's tables go with the rows: an appended row takes its
// source position's table (an empty one when it has none, whatever an
// earlier row left at that index); a row found equal keeps its own; with
// the "Specyfikacja" button hidden the list is not touched.
TEST(PositionMerge, AnAppendedRowTakesItsSourcePositionsTable)
{
    const ImportFixture fixture;
    ImportedPosition chair = Position("Krzesło"_w, Zl(1234), Units(2));
    chair.Specification = Table("nr 1");
    // This is the piece of furniture, not a specification: its Specification stays empty, which
    // makes it the position without a table of its own.
    ImportedPosition bareTable = Position("Stół"_w, Zl(50000), Units(1), "8 %");
    const struct Case {
        const char* what;
        bool buttonShown;
        std::vector<PositionRow> rows;
        // The list may be longer than the rows. The surplus entry stands for what a removed row
        // left behind, and a new row landing on that index must overwrite it.
        std::vector<const char*> listBefore;
        // In the case with two positions the furniture is first in the source but lands at row 1,
        // while the chair joins row 0. Filing tables by source position would put the empty table
        // at index 0 and wipe out "stara".
        std::vector<ImportedPosition> positions;
        std::vector<const char*> listAfter;
    } cases[] = {
        {"a new row takes the position's table", true, {}, {}, {chair}, {"nr 1"}},
        {"an equal row keeps its own", true, {Row("Krzesło"_w, Zl(1234), Units(1))}, {"stara"}, {chair}, {"stara"}},
        {"a new row takes the index of its row, not of its position",
         true,
         {Row("Krzesło"_w, Zl(1234), Units(1))},
         {"stara"},
         {bareTable, chair},
         {"stara", ""}},
        {"a new row without a table drops what a removed row left there",
         true,
         {Row("Krzesło"_w, Zl(1234), Units(1))},
         {"stara", "po usunietej"},
         {bareTable},
         {"stara", ""}},
        {"the button hidden: nothing is carried", false, {}, {"po usunietej"}, {chair}, {"po usunietej"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSpecyfikacja list;
        for (size_t i = 0; i < c.listBefore.size(); ++i)
            list.GetItem(static_cast<int>(i)).SetCell(0, 0, c.listBefore[i]);
        ImportTarget target{.Kind = SectionCode::kSalesInvoice, .Rows = c.rows};
        // With the button hidden the target gets no list at all, and the list outside must come
        // out as it went in.
        if (c.buttonShown)
            target.ItemisedList = &list;
        const ImportSource source{.Kind = SectionCode::kSalesInvoice, .Positions = c.positions};
        MergeImportedPositions(target, source, fixture.Goods());
        // The count is checked before the items are read; the list may hold more items than the
        // case looks at.
        ASSERT_GE(list.Count(), static_cast<int>(c.listAfter.size()));
        for (size_t i = 0; i < c.listAfter.size(); ++i)
            EXPECT_EQ(list.GetItem(static_cast<int>(i)).GetCell(0, 0), c.listAfter[i]) << i;
    }
}

TEST(PositionMerge, ServicesAndCompositesNeverReachPurchaseSideDocuments)
{
    const ImportFixture fixture;
    // The chair comes last, so the merge has to skip the two unsuitable positions and carry on,
    // not stop at the first.
    const std::vector<ImportedPosition> positions = {Position("Montaż"_w, Zl(5000), Units(1)),
                                                     Position("Zestaw", Zl(9000), Units(1)),
                                                     Position("Krzesło"_w, Zl(1234), Units(2))};
    // Each target kind starts with an empty document, so exactly one row, the chair, may result.
    for (const SectionCode target : {SectionCode::kOrder, SectionCode::kPurchase, SectionCode::kWaste}) {
        SCOPED_TRACE(model::ToInt(target));
        ImportTarget into{.Kind = target};
        MergeImportedPositions(into, {.Kind = SectionCode::kSalesInvoice, .Positions = positions}, fixture.Goods());
        ASSERT_EQ(into.Rows.size(), 1U);
        EXPECT_EQ(into.Rows[0].Name, "Krzesło"_w);
    }
    // A sale document takes all three.
    ImportTarget invoice{.Kind = SectionCode::kSalesInvoice};
    MergeImportedPositions(invoice, {.Kind = SectionCode::kSalesInvoice, .Positions = positions}, fixture.Goods());
    EXPECT_EQ(invoice.Rows.size(), 3U);
    // The source position says nothing about being a service; the row's kind comes from the goods'
    // facts.
    EXPECT_EQ(invoice.Rows[0].Kind, PositionKind::kService);
}

// The entries of a packed used-deliveries record: id and quantity.
std::vector<std::pair<std::string, Currency>> Entries(const std::string& packed)
{
    TUzyteDostawy used;
    used.SetAsString(packed);
    std::vector<std::pair<std::string, Currency>> entries;
    for (int i = 0; i < used.Count(); ++i)
        entries.emplace_back(used.GetEntryId(i), used.GetEntryQuantity(i));
    return entries;
}

// The chair's deliveries: "AA" sold out, "BB" with 10 and "CC" with 6, all
// of one supplier; the table has no delivery list.
class LotsFixture : public ImportFixture {
public:
    LotsFixture()
    {
        test::StockFixture::Add(*chairs_, "AA", 0, 12, "DOST");
        test::StockFixture::Add(*chairs_, "BB", 10, 12, "DOST");
        test::StockFixture::Add(*chairs_, "CC", 6, 12, "DOST");
    }
    // This hides the base method and does not override it, as that one is not virtual: called
    // through an ImportFixture reference, the goods would come without deliveries. Lots returns a
    // pointer to a list the fixture still owns, or null for goods other than the chair, whose name
    // has to match exactly here.
    ImportGoods Goods() const
    {
        ImportGoods goods = ImportFixture::Goods();
        goods.Lots = [this](const std::vector<PositionRow>& rows, int index) -> const TDostawyLista* {
            return rows[static_cast<size_t>(index)].Name == "Krzesło"_w ? chairs_.get() : nullptr;
        };
        // The member is read when the merge asks, not when the goods are built.
        goods.LastLot = [this](std::string_view) { return lastLot; };
        return goods;
    }
    // Set by a case before merging; empty means that no last sold delivery is known.
    std::string lastLot{};

private:
    test::StockFixture stock_;
    // Declared after stock_ because it is created from it, and so also destroyed before it.
    std::unique_ptr<TDostawyLista> chairs_ = stock_.NewList("Krzesło"_w);
};

// Names the delivery the source document sold from, which may be sold out or gone by now.
ImportedPosition FromLot(ImportedPosition position, std::string lot)
{
    position.LotId = std::move(lot);
    return position;
}

PositionRow WithLots(PositionRow row, std::string packed)
{
    row.UsedLots = std::move(packed);
    return row;
}

// Builds a record of one delivery through the class itself, so the packed format stays its own
// affair.
std::string Record(const char* id, Currency quantity)
{
    TUzyteDostawy used;
    used.AddQuantity(id, 0, quantity);
    return used.GetAsString();
}

// The stock is taken anew for the row's whole quantity, starting with the delivery the source
// names and going on to the goods' others. Twelve chairs from "BB" take its 10 and then 2 from
// "CC". The sold-out "AA" gives nothing, so 4 chairs come from "BB".
TEST(PositionMerge, AnImportedRowTakesItsDeliveriesFromTheGoodsStockAsItStandsNow)
{
    using Lots = std::vector<std::pair<std::string, Currency>>;
    const struct Case {
        const char* what;
        SectionCode target;
        // Component rows, like rows of an order, only name a delivery and take no quantity from
        // it, so their record stays empty.
        bool componentsShown;
        // When a row is joined its old record is not extended but replaced: 3 chairs from "CC"
        // plus 5 imported make 8, taken as 6 from "CC" and 2 from "BB".
        std::vector<PositionRow> rows;
        ImportedPosition position;
        // Used when the source's delivery no longer exists, as with "ZZ": the last sold one is
        // named instead. If that is empty too, the first delivery with stock is taken, which
        // passes over "AA" and gives "BB".
        std::string lastLot;
        Currency quantity;
        Lots used;
        // The delivery the row names, which need not be one it takes from: the row naming "AA" is
        // filled from "BB". Goods without a delivery list keep "XX" in the record while this stays
        // empty.
        std::string lotId;
    } cases[] = {
        {"the source's delivery sold out: the quantity comes from the goods' other delivery",
         SectionCode::kSalesInvoice,
         false,
         {},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(4)), "AA"),
         "",
         Units(4),
         {{"BB", Units(4)}},
         "AA"},
        {"more than the delivery has: the rest from the next one",
         SectionCode::kSalesInvoice,
         false,
         {},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(12)), "BB"),
         "",
         Units(12),
         {{"BB", Units(10)}, {"CC", Units(2)}},
         "BB"},
        {"an equal row's record is recomputed for its whole quantity",
         SectionCode::kSalesInvoice,
         false,
         {WithLots(Row("Krzesło"_w, Zl(1234), Units(3)), Record("CC", Units(3)))},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(5)), "CC"),
         "",
         Units(8),
         {{"CC", Units(6)}, {"BB", Units(2)}},
         "CC"},
        {"a delivery the goods no longer have: the last sold one",
         SectionCode::kSalesInvoice,
         false,
         {},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(2)), "ZZ"),
         "CC",
         Units(2),
         {{"CC", Units(2)}},
         "CC"},
        {"neither: the first delivery with stock",
         SectionCode::kSalesInvoice,
         false,
         {},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(2)), "ZZ"),
         "",
         Units(2),
         {{"BB", Units(2)}},
         "BB"},
        {"goods without deliveries keep the source's delivery",
         SectionCode::kSalesInvoice,
         false,
         {},
         FromLot(Position("Stół"_w, Zl(50000), Units(2), "8 %"), "XX"),
         "",
         Units(2),
         {{"XX", Units(2)}},
         ""},
        {"an order names the delivery and takes nothing",
         SectionCode::kOrder,
         false,
         {},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(4)), "AA"),
         "",
         Units(4),
         {},
         "AA"},
        {"components name their delivery and take nothing",
         SectionCode::kSalesInvoice,
         true,
         {},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(4)), "AA"),
         "",
         Units(4),
         {},
         "AA"},
        {"a component row found by the delivery it names",
         SectionCode::kSalesInvoice,
         true,
         {[] {
             // Row cannot set a delivery, so the row is finished in a lambda called on the spot.
             // It names "CC" without any record, and the import must still find it and add 4 to
             // its 1.
             PositionRow row = Row("Krzesło"_w, Zl(1234), Units(1));
             row.LotId = "CC";
             return row;
         }()},
         FromLot(Position("Krzesło"_w, Zl(1234), Units(4)), "CC"),
         "",
         Units(5),
         {},
         "CC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LotsFixture fixture;
        fixture.lastLot = c.lastLot;
        ImportTarget target{.Kind = c.target, .Rows = c.rows, .ComponentsShown = c.componentsShown};
        const ImportOutcome outcome =
            MergeImportedPositions(target, {.Kind = SectionCode::kSalesInvoice, .Positions = {c.position}},
                                   fixture.Goods());
        EXPECT_TRUE(outcome.StockRangeMessage.empty());
        // The outcome lists the indexes of the rows the import touched, be they appended or
        // joined; here that is row 0 either way.
        EXPECT_EQ(outcome.Rows, std::vector<int>{0});
        ASSERT_EQ(target.Rows.size(), 1U);
        const PositionRow& row = target.Rows[0];
        EXPECT_EQ(row.Quantity, c.quantity);
        EXPECT_EQ(Entries(row.UsedLots), c.used);
        EXPECT_EQ(row.LotId, c.lotId);
    }
}

// A quantity beyond the range of a record must not stop the import. The row is kept with its full
// quantity, only without deliveries, and the message comes back in the outcome, a single one
// although two rows are affected.
TEST(PositionMerge, AQuantityNoRecordCanHoldLeavesTheRowWithoutDeliveriesAndIsToldOnce)
{
    const LotsFixture fixture;
    ImportTarget target{.Kind = SectionCode::kSalesInvoice};
    // Above what QuantityToStored accepts, which the call further down confirms by throwing.
    const Currency tooMuch = Units(3000000);
    const ImportOutcome outcome =
        MergeImportedPositions(target,
                               {.Kind = SectionCode::kSalesInvoice,
                                .Positions = {FromLot(Position("Krzesło"_w, Zl(1234), tooMuch), "BB"),
                                              FromLot(Position("Stół"_w, Zl(50000), tooMuch, "8 %"), "XX"),
                                              FromLot(Position("Krzesło"_w, Zl(999), Units(2)), "BB")}},
                               fixture.Goods());
    ASSERT_EQ(target.Rows.size(), 3U);
    // Rows 0 and 1 are the oversized ones, one of goods with a delivery list and one without. The
    // second chair costs 9.99 instead of 12.34, so it does not join row 0 but becomes row 2.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(target.Rows[static_cast<size_t>(i)].Quantity, tooMuch);
        EXPECT_TRUE(target.Rows[static_cast<size_t>(i)].UsedLots.empty());
        EXPECT_TRUE(target.Rows[static_cast<size_t>(i)].LotId.empty());
    }
    // The other rows still take their deliveries.
    EXPECT_EQ(Entries(target.Rows[2].UsedLots), (std::vector<std::pair<std::string, Currency>>{{"BB", Units(2)}}));
    // The quantity's own message, naming it.
    std::string expected;
    // The expected text is taken from the error itself, so the test does not repeat its wording.
    try {
        (void)QuantityToStored(tooMuch);
    } catch (const StockRangeError& error) {
        expected = error.what();
    }
    // If nothing had been thrown, the expected text would be empty and could match an empty
    // message; this rules that out.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(outcome.StockRangeMessage, expected);
}

// Percents and names are parallel lists in which one index is one level, so they are emptied and
// filled together. A row's PriceLevel is such an index.
PriceLevelTable Levels(std::vector<std::pair<std::string, std::int64_t>> levels)
{
    PriceLevelTable table;
    table.Percents.clear();
    table.Names.Clear();
    for (const auto& [name, percent] : levels) {
        table.Percents.push_back(Units(percent));
        table.Names.Add(name);
    }
    return table;
}

// Sorting the table changes the indexes, so the tests compare the percent a row ends up with, not
// its level number. An index outside the table throws here.
Currency PercentOf(const PriceLevelTable& table, const PositionRow& row)
{
    return table.Percents.at(static_cast<size_t>(row.PriceLevel));
}

// Source levels are matched by percent, not by name: the source's "B" at 10 % finds the target's
// "Hurt". Only 5 % is missing, and although two positions use it, it is added once, so 3 levels
// become 4.
TEST(PositionMerge, AMissingLevelIsAddedOnceAndTheTableSortedWithEveryRowOnItsPercent)
{
    const ImportFixture fixture;
    // The same row is put in twice and gets a different level each time. It is a table while the
    // imports are chairs, so nothing joins it.
    PositionRow kept = Row("Stół"_w, Zl(900), Units(1), "8 %");
    ImportTarget target{.Kind = SectionCode::kSalesInvoice,
                        .PriceLevels = true,
                        .Rows = {kept, kept},
                        .Levels = Levels({{"", 0}, {"Hurt", 10}, {"Zzz", -5}})};
    target.Rows[0].PriceLevel = 1;  // 10 %
    target.Rows[1].PriceLevel = 2;  // -5 %
    // The source's level 1 (5 %) is missing twice over; its level 2 (10 %)
    // is there.
    ImportSource source{.Kind = SectionCode::kSalesInvoice, .Levels = Levels({{"", 0}, {"Detal", 5}, {"B", 10}})};
    // Three different prices keep the chairs apart, so each becomes a row with a level of its own
    // to check.
    source.Positions = {Position("Krzesło"_w, Zl(1000), Units(1)), Position("Krzesło"_w, Zl(2000), Units(1)),
                        Position("Krzesło"_w, Zl(3000), Units(1))};
    source.Positions[0].Level = 1;
    source.Positions[1].Level = 1;
    source.Positions[2].Level = 2;

    const ImportOutcome outcome = MergeImportedPositions(target, source, fixture.Goods());

    EXPECT_TRUE(outcome.LevelsAdded);
    ASSERT_EQ(target.Levels.Count(), 4);
    // The level editor's order on accept: by surcharge, equal ones by name.
    PriceLevelTable sorted = target.Levels;
    // Sorting a copy must change nothing if the merge has already sorted the table; the packed
    // texts compare percents and names in one go.
    SortPriceLevels(sorted);
    EXPECT_EQ(PackPriceLevels(target.Levels), PackPriceLevels(sorted));
    // The highest percent now comes first, so the first old row has to move from level 1 to level
    // 0 to stay at 10 %.
    EXPECT_EQ(target.Levels.Percents[0], Units(10));
    // The two old rows come first with the percents they had before the import, then the three
    // imported ones.
    const std::int64_t expected[] = {10, -5, 5, 5, 10};
    ASSERT_EQ(target.Rows.size(), 5U);
    for (size_t i = 0; i < target.Rows.size(); ++i)
        EXPECT_EQ(PercentOf(target.Levels, target.Rows[i]), Units(expected[i])) << i;
    // The added level also takes over its name from the source.
    EXPECT_EQ(target.Levels.Names.Strings(target.Rows[2].PriceLevel), "Detal");
}

// An invoice imported into the shown section of an estimate: a level it
// adds sorts the table, and the rows of the section not shown stay on
// their levels too.
TEST(PositionMerge, AnAddedLevelCarriesTheRowsOfTheSectionsNotShown)
{
    const ImportFixture fixture;
    PositionRow table = Row("Stół"_w, Zl(900), Units(1), "8 %");
    table.PriceLevel = 1;  // 20 %
    ImportTarget target{.Kind = SectionCode::kCostEstimate,
                        .PriceLevels = true,
                        .Levels = Levels({{"", 0}, {"Zzz", 20}})};
    target.Sections = {{.Name = "A", .Rows = {}}, {.Name = "B", .Rows = {table}}};
    // The shown section's rows live in target.Rows, which is where the imported chair goes;
    // section "B" is reached only through Sections.
    target.ShownSection = 0;
    ImportSource source{.Kind = SectionCode::kSalesInvoice, .Levels = Levels({{"", 0}, {"Hurt", 10}})};
    source.Positions = {Position("Krzesło"_w, Zl(1000), Units(1))};
    source.Positions[0].Level = 1;

    const ImportOutcome outcome = MergeImportedPositions(target, source, fixture.Goods());

    EXPECT_TRUE(outcome.LevelsAdded);
    ASSERT_EQ(target.Levels.Count(), 3);
    ASSERT_EQ(target.Rows.size(), 1U);
    EXPECT_EQ(PercentOf(target.Levels, target.Rows[0]), Units(10));
    const std::vector<PositionRow>& b = target.Sections[1].Rows;
    ASSERT_EQ(b.size(), 1U);
    // With the highest percent sorted first, 20 % moves from index 1 to 0. The row of the hidden
    // section has to be renumbered with it, or it would end up on another level.
    EXPECT_EQ(PercentOf(target.Levels, b[0]), Units(20));
    EXPECT_EQ(target.Levels.Names.Strings(b[0].PriceLevel), "Zzz");
}

// A full table takes no further level, so a missing percent is replaced by the closest one present
// and the table stays as it is.
TEST(PositionMerge, AtSixteenLevelsTheNearestPercentIsTaken)
{
    // Sixteen levels, not in order: the nearest percent is computed over
    // all of them.
    std::vector<std::pair<std::string, std::int64_t>> sixteen;
    // As 7 and 16 have no common factor, i * 7 % 16 meets each number from 0 to 15 once. The
    // percents are therefore the multiples of 3 from 0 to 45, beginning 0, 21, 42, 15.
    for (int i = 0; i < kMaxPriceLevels; ++i)
        sixteen.emplace_back("L" + std::to_string(i), (i * 7) % 16 * 3);
    // 22 is 1 away from 21 and 2 away from 24, so it takes 21, while 23 takes 24. Beyond the ends,
    // 100 takes 45 and -4 takes 0. Whole percents cannot fall midway between multiples of 3, so no
    // case depends on how a tie is settled.
    const struct {
        std::int64_t sourcePercent;
        std::int64_t expectedPercent;
    } cases[] = {{21, 21}, {22, 21}, {23, 24}, {100, 45}, {-4, 0}};
    const ImportFixture fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourcePercent);
        ImportTarget target{.Kind = SectionCode::kSalesInvoice, .PriceLevels = true, .Levels = Levels(sixteen)};
        ImportSource source{.Kind = SectionCode::kSalesInvoice, .Levels = Levels({{"", 0}, {"X", c.sourcePercent}})};
        source.Positions = {Position("Krzesło"_w, Zl(1000), Units(1))};
        source.Positions[0].Level = 1;
        const ImportOutcome outcome = MergeImportedPositions(target, source, fixture.Goods());
        EXPECT_FALSE(outcome.LevelsAdded);
        EXPECT_EQ(target.Levels.Count(), kMaxPriceLevels);
        ASSERT_EQ(target.Rows.size(), 1U);
        EXPECT_EQ(PercentOf(target.Levels, target.Rows[0]), Units(c.expectedPercent));
    }
}

// The section is an index into the source's SectionNames, not into the target's sections.
ImportedPosition InSection(ImportedPosition position, int section, bool sumLine = false)
{
    position.Section = section;
    position.SumLine = sumLine;
    return position;
}

// Source sections "A" and "B" into an estimate of "b" and "C": B's rows go
// into b (an equal row joined, the sum line's quantity into b's own sum
// line), A is left out, C keeps its rows, and a level B brings along is
// added with every section's rows carried over to the sorted table.
TEST(PositionMerge, AnEstimateMergesIntoTheSectionsOfTheSameName)
{
    const ImportFixture fixture;
    ImportTarget target{.Kind = SectionCode::kCostEstimate,
                        .PriceLevels = true,
                        .Levels = Levels({{"", 0}, {"Zzz", 20}})};
    PositionRow sum = Row("Suma"_w, Zl(50000), Units(1));
    PositionRow chair = Row("Krzesło"_w, Zl(1000), Units(2));
    PositionRow table = Row("Stół"_w, Zl(900), Units(1), "8 %");
    table.PriceLevel = 1;  // 20 %
    // SumLine is the index of the sum row within the section's own rows, here the first one.
    target.Sections = {{.Name = "b", .Rows = {sum, chair}, .SumLine = 0}, {.Name = "C", .Rows = {table}}};
    target.ShownSection = 1;
    // The shown section exists twice, in Sections and in Rows, and both have to agree before the
    // merge starts.
    target.Rows = target.Sections[1].Rows;

    ImportSource source{.Kind = SectionCode::kCostEstimate,
                        .Levels = Levels({{"", 0}, {"Hurt", 10}}),
                        .SectionNames = {"A", "B"}};
    // It belongs to "A", which has no section of that name in the target. Its 5 tables equal the
    // row in "C" by name, price and label, yet must not end up there.
    ImportedPosition leftOut = InSection(Position("Stół"_w, Zl(900), Units(5), "8 %"), 0);
    // The price of 123.45 differs from the 500.00 of the target's sum line, which would keep
    // ordinary rows apart. Sum lines meet by their role instead.
    ImportedPosition sumLine = InSection(Position("Suma"_w, Zl(12345), Units(2)), 1, true);
    ImportedPosition equal = InSection(Position("krzesło"_w, Zl(1000), Units(3)), 1);
    ImportedPosition leveled = InSection(Position("Stół"_w, Zl(900), Units(4), "8 %"), 1);
    leveled.Level = 1;  // 10 %: missing in the target
    source.Positions = {leftOut, sumLine, equal, leveled};

    const ImportOutcome outcome = MergeEstimateSections(target, source, fixture.Goods());

    // Of the four positions only the one from "A" is not counted.
    EXPECT_EQ(outcome.Imported, 3);
    EXPECT_TRUE(outcome.LevelsAdded);
    const std::vector<PositionRow>& b = target.Sections[0].Rows;
    ASSERT_EQ(b.size(), 3U);
    EXPECT_EQ(b[0].Name, "Suma"_w);
    // 1 + 2: the quantity is added while the target's own price stays.
    EXPECT_EQ(b[0].Quantity, Units(3));
    EXPECT_EQ(b[0].Price, Zl(50000));
    // A joined row shows the spelling of the import, here in lower case; its quantity is 2 + 3.
    EXPECT_EQ(b[1].Name, "krzesło"_w);
    EXPECT_EQ(b[1].Quantity, Units(5));
    EXPECT_EQ(b[2].Name, "Stół"_w);
    EXPECT_EQ(PercentOf(target.Levels, b[2]), Units(10));
    // C is untouched but its row follows its level into the sorted table.
    const std::vector<PositionRow>& c = target.Sections[1].Rows;
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].Quantity, Units(1));
    EXPECT_EQ(PercentOf(target.Levels, c[0]), Units(20));
    EXPECT_EQ(target.Levels.Names.Strings(c[0].PriceLevel), "Zzz");
    // The shown rows are the shown section's.
    ASSERT_EQ(target.Rows.size(), 1U);
    // The shown copy in Rows has to be renumbered together with its section, or the two would name
    // different levels.
    EXPECT_EQ(target.Rows[0].PriceLevel, c[0].PriceLevel);
}

// A stored invoice of three positions whose discounts column lost its last
// field: the two whole positions are imported, the third counted.
TEST(PositionImportSource, PositionsWithAMissingColumnFieldAreLeftOutAndCounted)
{
    test::CompanyStores stores;
    const VatRateList rates;
    DocumentRecordContext context;
    context.Kind = SectionCode::kSalesInvoice;
    context.Rates = &rates;
    const std::string key = "20240312/2024";
    DocumentRecord record;
    record.IssueDate = util::EncodeDate(2024, 3, 12);
    for (const char* name : {"A", "B", "C"})
        record.Positions.push_back({.Name = name, .Discount = Units(5), .Price = Zl(1000), .VatLabel = "23 %"});
    // The quantities are not part of the positions but are packed separately, one for each
    // position in the same order.
    record.UsedDeliveries = PackPositionQuantities({Units(2), Units(3), Units(4)});
    record.Write(context, stores.header, &stores.positions, key);

    // Reading the untouched record first shows that the later loss comes from the cut and not from
    // the way the record was written.
    const ImportSource whole = ReadImportSource(context, stores.header, &stores.positions, key, PriceLevelTable{});
    ASSERT_EQ(whole.Positions.size(), 3U);
    EXPECT_EQ(whole.LeftOut, 0);
    EXPECT_EQ(whole.Positions[2].Quantity, Units(4));

    // One string holds the discounts of all positions, separated by \x95. Cutting at the last
    // separator leaves two fields for three positions.
    const std::string discounts = stores.positions.ReadString(key, "rab", "");
    stores.positions.WriteString(key, "rab", discounts.substr(0, discounts.rfind('\x95')));
    const ImportSource cut = ReadImportSource(context, stores.header, &stores.positions, key, PriceLevelTable{});
    ASSERT_EQ(cut.Positions.size(), 2U);
    EXPECT_EQ(cut.Positions[1].Name, "B");
    // The quantity is checked too, as it shows that the remaining columns still line up.
    EXPECT_EQ(cut.Positions[1].Quantity, Units(3));
    EXPECT_EQ(cut.LeftOut, 1);
    EXPECT_EQ(LeftOutMessage(cut.LeftOut), "Pominięto pozycje dokumentu źródłowego, których dane są niepełne (1)."_w);
    // With nothing left out there is no message to show.
    EXPECT_EQ(LeftOutMessage(0), "");
}

// The packaging an export or EU document keeps per position ("opako"):
// read for each position, the positions beyond the list with an empty
// one; another kind's document gives none even where it stores the key.
TEST(PositionImportSource, ForeignTradeSourcesGiveTheirPackagingPerPosition)
{
    // The list gets one packaging while the documents have two positions, so the second position
    // lies beyond its end.
    model::TOpakowaniaLista stored;
    auto pallet = std::make_unique<model::TOpakowanie>();
    pallet->Name = kPallet.Name;
    pallet->PackageWeight = kPallet.PackageWeight;
    pallet->GoodsWeight = kPallet.GoodsWeight;
    pallet->PackageCount = kPallet.Count;
    stored.Add(std::move(pallet));
    const struct {
        SectionCode kind;
        bool carries;
    } cases[] = {{SectionCode::kExportInvoice, true},
                 {SectionCode::kEuInvoice, true},
                 {SectionCode::kSalesInvoice, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(model::ToInt(c.kind));
        // Every kind gets new stores because all of them write under the same key.
        test::CompanyStores stores;
        const VatRateList rates;
        DocumentRecordContext context;
        context.Kind = c.kind;
        context.Rates = &rates;
        const std::string key = "20240312/2024";
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 3, 12);
        for (const char* name : {"A", "B"})
            record.Positions.push_back({.Name = name, .Price = Zl(1000), .VatLabel = "0 %"});
        record.UsedDeliveries = PackPositionQuantities({Units(2), Units(3)});
        record.Write(context, stores.header, &stores.positions, key);
        // Written directly after the record, so that the sales invoice holds the key as well and
        // the test can tell that it is ignored because of the kind.
        stores.positions.WriteString(key, "opako", stored.GetAsString());

        const ImportSource source = ReadImportSource(context, stores.header, &stores.positions, key, PriceLevelTable{});
        ASSERT_EQ(source.Positions.size(), 2U);
        if (!c.carries) {
            // No value at all, unlike the empty packaging below: this is how the merge can tell a
            // source without packagings from a position that merely has none.
            EXPECT_FALSE(source.Positions[0].Packaging.has_value());
            continue;
        }
        ASSERT_TRUE(source.Positions[0].Packaging.has_value());
        EXPECT_EQ(*source.Positions[0].Packaging, kPallet);
        ASSERT_TRUE(source.Positions[1].Packaging.has_value());
        EXPECT_EQ(*source.Positions[1].Packaging, PositionPackaging{});
    }
}

// Each position's table is read from the source's "specyf", whether or not
// the source kind shows its own button; a position beyond the list has
// none.
TEST(PositionImportSource, EachPositionCarriesItsStoredTable)
{
    test::CompanyStores stores;
    const VatRateList rates;
    DocumentRecordContext context;
    context.Kind = SectionCode::kDeliveryNote;
    context.Rates = &rates;
    // Hides the button for the source kind; the tables must be read all the same.
    context.Options.SpecyfikacjaVisible = false;
    const std::string key = "20240312/2024";
    DocumentRecord record;
    record.IssueDate = util::EncodeDate(2024, 3, 12);
    for (const char* name : {"A", "B"})
        record.Positions.push_back({.Name = name, .Price = Zl(1000), .VatLabel = "23 %"});
    record.UsedDeliveries = PackPositionQuantities({Units(2), Units(3)});
    record.Write(context, stores.header, &stores.positions, key);
    TSpecyfikacja stored;
    stored.GetItem(0).SetCell(0, 0, "nr seryjny");
    // A second cell away from the first row and column shows that the whole table is carried, not
    // just its first cell.
    stored.GetItem(0).SetCell(1, 1, "12/A");
    // Only position 0 has a table in this list. It is stored after the record has been written,
    // under the same key.
    stores.positions.WriteString(key, "specyf", stored.GetAsString());

    const ImportSource source = ReadImportSource(context, stores.header, &stores.positions, key, PriceLevelTable{});
    ASSERT_EQ(source.Positions.size(), 2U);
    // The position carries the table as text, so it is unpacked again before its cells are
    // compared.
    TSpecyfikacjaPozycja first;
    first.SetAsString(source.Positions[0].Specification);
    EXPECT_EQ(first.GetCell(0, 0), "nr seryjny");
    EXPECT_EQ(first.GetCell(1, 1), "12/A");
    // A position beyond the list gets an empty string, just as a position built without a
    // specification has in the merge tests.
    EXPECT_EQ(source.Positions[1].Specification, "");
}

}  // namespace
}  // namespace orv::trade
