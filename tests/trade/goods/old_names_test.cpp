/*
 * Exercises renaming goods in stored documents, keeping the name, unit and code they had before a
 * change, and deleting a document's positions together with goods that nothing else needs. A
 * shared fixture holds a position store per document kind and hands it to the tested functions
 * through a callback. Position names sit in "naz", or in "grupy" for cost estimates, and the kept
 * texts in "snaz" beside them. The tests write these values, run an operation and read the same
 * stores back.
 */
#include "trade/goods/old_names.h"

#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/records/document_record.h"
#include "trade/records/earlier_goods_texts.h"
#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

const std::string kKey = "2024031/3/2024";

// Three positions, the goods in the middle one spelt in its own case.
const std::string kNames = "Herbata\x95kawa ziarnista\x95"
                           "Cukier";

class OldNamesTest : public testing::Test {
protected:
    // Creates a store on first request and returns the same one later, so the tests read back what
    // the tested functions wrote. Kinds without positions here, such as transfers and purchases,
    // give nullptr.
    PositionStoreOf PositionsOf()
    {
        return [this](SectionCode kind) -> store::TBiggerIniFile* {
            if (!model::IsTradeDocument(kind) || kind == SectionCode::kTransfer || kind == SectionCode::kPurchase)
                return nullptr;
            return &positions_.try_emplace(kind, "").first->second;
        };
    }
    // Expects a kind that has a store; for kTransfer and kPurchase the pointer is null and must
    // not be dereferenced.
    store::TBiggerIniFile& Positions(SectionCode kind) { return *PositionsOf()(kind); }
    std::string Value(SectionCode kind, const std::string& key, const char* name)
    {
        return Positions(kind).ReadString(key, name, "<none>");
    }

    // Inserting into a std::map leaves references to its other elements valid, so a test can hold
    // on to one store while stores for more kinds are added.
    std::map<SectionCode, store::TTextIniFile> positions_;
};

struct RenameCase {
    SectionCode Kind;
    bool Keeps;
};

class RenameInKindTest : public OldNamesTest, public testing::WithParamInterface<RenameCase> {};

TEST_P(RenameInKindTest, TheNameChangesAndSalesKindsKeepThePrintedOne)
{
    const RenameCase c = GetParam();
    // The middle name is stored as "kawa ziarnista" while the rename asks for "Kawa ziarnista", so
    // the match has to ignore case.
    Positions(c.Kind).WriteString(kKey, "naz", kNames);
    Positions(c.Kind).WriteString("2024032/3/2024", "naz", "Herbata");

    EXPECT_TRUE(RenameGoodsInDocuments(PositionsOf(), "Kawa ziarnista", "Kawa mielona"));

    // The literal is split before Cukier because a hex escape takes in all the hex digits that
    // follow, and C is one of them.
    EXPECT_EQ(Value(c.Kind, kKey, "naz"), "Herbata\x95Kawa mielona\x95"
                                          "Cukier");
    // Position 1 keeps the name it printed (packed index '!', the name, no
    // unit or code, only the name's flag set).
    EXPECT_EQ(Value(c.Kind, kKey, "snaz"), c.Keeps ? "!\x95kawa ziarnista\x95\x95\x95 \x95\x95" : "<none>");
    // A document that does not name the goods is not touched.
    EXPECT_EQ(Value(c.Kind, "2024032/3/2024", "naz"), "Herbata");
    EXPECT_FALSE(Positions(c.Kind).ValueExists("2024032/3/2024", "snaz"));
}

// Generated test names have to be unique and free of punctuation, so they are built from the
// number of the kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenameInKindTest,
    testing::Values(RenameCase{SectionCode::kSalesInvoice, true}, RenameCase{SectionCode::kBill, true},
                    RenameCase{SectionCode::kExportInvoice, true}, RenameCase{SectionCode::kCorrection, true},
                    RenameCase{SectionCode::kEuInvoice, true}, RenameCase{SectionCode::kAdvanceInvoice, true},
                    RenameCase{SectionCode::kReceipt, false}, RenameCase{SectionCode::kDeliveryNote, false},
                    RenameCase{SectionCode::kOrder, false}, RenameCase{SectionCode::kProforma, false}),
    [](const testing::TestParamInfo<RenameCase>& info) {
        return "Kind" + std::to_string(static_cast<int>(info.param.Kind));
    });

TEST_F(OldNamesTest, AnInvoiceAndAnOrderNamingTheGoods)
{
    Positions(SectionCode::kSalesInvoice).WriteString(kKey, "naz", "Kawa ziarnista");
    Positions(SectionCode::kOrder).WriteString(kKey, "naz", "Kawa ziarnista");

    ASSERT_TRUE(RenameGoodsInDocuments(PositionsOf(), "Kawa ziarnista", "Kawa mielona"));

    for (const SectionCode kind : {SectionCode::kSalesInvoice, SectionCode::kOrder})
        EXPECT_EQ(Value(kind, kKey, "naz"), "Kawa mielona");
    TStaraNazwaTowaru kept;
    kept.Load(Positions(SectionCode::kSalesInvoice), kKey);
    ASSERT_EQ(kept.Count(), 1);
    EXPECT_EQ(kept.Items(0)->Name, "Kawa ziarnista");
    EXPECT_TRUE(kept.Items(0)->NameKept);
    EXPECT_FALSE(Positions(SectionCode::kOrder).ValueExists(kKey, "snaz"));

    // The document as the editor and its printout read it: the position is
    // the new goods and prints the old name.
    const test::AllFieldsUsed fields;
    const VatRateList rates;
    store::TTextIniFile header("");
    for (const SectionCode kind : {SectionCode::kSalesInvoice, SectionCode::kOrder}) {
        const DocumentRecord record =
            DocumentRecord::Read(test::RecordContext(kind, fields, rates, 1), header, &Positions(kind), kKey);
        // Ends the test on a mismatch, because the next lines index the first position.
        ASSERT_EQ(record.Positions.size(), 1u);
        EXPECT_EQ(record.Positions[0].Name, "Kawa mielona");
        // The invoice position carries the old name beside its new Name; the order kept nothing
        // and gives nullopt.
        EXPECT_EQ(record.Positions[0].KeptName,
                  kind == SectionCode::kSalesInvoice ? std::optional<std::string>("Kawa ziarnista") : std::nullopt);
    }
}

// The second rename finds the coffee under its new name, but position 1 already has a kept name,
// so "kawa ziarnista" is not replaced by "Kawa mielona".
TEST_F(OldNamesTest, ASecondRenameKeepsTheFirstNameAndTheKeptUnitAndCodeStay)
{
    store::TBiggerIniFile& invoices = Positions(SectionCode::kSalesInvoice);
    invoices.WriteString(kKey, "naz", kNames);
    TStaraNazwaTowaru earlier;
    // Positions count from zero: 1 is the coffee and 2 is Cukier. Entry 1 exists before the
    // rename, so the old name has to join it without clearing its unit and code.
    earlier.KeepOldUnit(1, "kg");
    earlier.KeepOldPkwiu(1, "10.83.11-");
    earlier.KeepOldUnit(2, "opak");
    earlier.Save(invoices, kKey);

    ASSERT_TRUE(RenameGoodsInDocuments(PositionsOf(), "Kawa ziarnista", "Kawa mielona"));
    ASSERT_TRUE(RenameGoodsInDocuments(PositionsOf(), "kawa mielona", "Kawa palona"));

    EXPECT_EQ(Value(SectionCode::kSalesInvoice, kKey, "naz"), "Herbata\x95Kawa palona\x95"
                                                              "Cukier");
    TStaraNazwaTowaru kept;
    kept.Load(invoices, kKey);
    ASSERT_EQ(kept.Count(), 2);
    const TStaraNazwa& coffee = *kept.FindEntry(1, false);
    EXPECT_EQ(coffee.Name, "kawa ziarnista");
    EXPECT_EQ(coffee.Unit, "kg");
    EXPECT_EQ(coffee.Pkwiu, "10.83.11-");
    EXPECT_TRUE(coffee.NameKept && coffee.UnitKept && coffee.PkwiuKept);
    EXPECT_EQ(kept.FindEntry(2, false)->Unit, "opak");
    EXPECT_FALSE(kept.FindEntry(2, false)->NameKept);
}

// Both matching records are renamed, one in each section and one of them stored in capitals, while
// the bytes around them stay as they were.
TEST_F(OldNamesTest, ACostEstimateRenamesTheComponentOfItsSectionByteForByte)
{
    // Two sections (0x98), records 0x96, fields 0x95, the name first.
    const std::string grupy = "Farba\x95\x21\x95\x95\x95\x22\x95"
                              "23 %\x96KAWA ZIARNISTA\x95\x23\x95\x95\x95\x24\x95"
                              "8 %\x98Kawa ziarnista\x95\x25\x95\x95\x95\x26\x95"
                              "8 %";
    Positions(SectionCode::kCostEstimate).WriteString(kKey, "grupy", grupy);

    // Check mode answers whether a rename would find the goods. It returns true here and leaves
    // "grupy" alone, so "x" is not written.
    EXPECT_TRUE(RenameGoodsInDocuments(PositionsOf(), "Kawa ziarnista", "x", {.CheckOnly = true}));
    EXPECT_EQ(Value(SectionCode::kCostEstimate, kKey, "grupy"), grupy);
    EXPECT_TRUE(RenameGoodsInDocuments(PositionsOf(), "Kawa ziarnista", "Kawa mielona"));

    EXPECT_EQ(Value(SectionCode::kCostEstimate, kKey, "grupy"), "Farba\x95\x21\x95\x95\x95\x22\x95"
                                                                "23 %\x96Kawa mielona\x95\x23\x95\x95\x95\x24\x95"
                                                                "8 %\x98Kawa mielona\x95\x25\x95\x95\x95\x26\x95"
                                                                "8 %");
    EXPECT_FALSE(Positions(SectionCode::kCostEstimate).ValueExists(kKey, "snaz"));
}

TEST_F(OldNamesTest, CheckModeWritesNothingAndNamesMatchOnlyWhole)
{
    Positions(SectionCode::kBill).WriteString(kKey, "naz", "Kawa ziarnista 1 kg");
    Positions(SectionCode::kSalesInvoice).WriteString(kKey, "naz", "Kawa ziarnista");

    // No document names Herbata, so the answer is false; the next call finds the invoice's coffee
    // in spite of the different case.
    EXPECT_FALSE(RenameGoodsInDocuments(PositionsOf(), "Herbata", "", {.CheckOnly = true}));
    EXPECT_TRUE(RenameGoodsInDocuments(PositionsOf(), "kawa ZIARNISTA", "", {.CheckOnly = true}));
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, kKey, "naz"), "Kawa ziarnista");
    EXPECT_FALSE(Positions(SectionCode::kSalesInvoice).ValueExists(kKey, "snaz"));

    // A name that only begins with the goods' name is other goods; bytes
    // that would break the list are replaced in the new name.
    EXPECT_TRUE(RenameGoodsInDocuments(PositionsOf(), "Kawa ziarnista", "Kawa\x95mielona"));
    EXPECT_EQ(Value(SectionCode::kBill, kKey, "naz"), "Kawa ziarnista 1 kg");
    // The byte 0x95 separates names, so one left in the new name would turn this single position
    // into two.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, kKey, "naz").find('\x95'), std::string::npos);
}

struct UnitCase {
    std::string Name;
    std::string NewUnit;
    std::string NewCode;
    bool OwnSymbols;
    // Gives the goods record a "dost" value. Without it nothing is kept, even when the unit
    // changes from "szt" to "kg".
    bool WithDeliveries;
    // The kept unit and code of position 1; "<none>": nothing kept.
    std::string Unit;
    std::string Code;
};

class KeepOldUnitsTest : public OldNamesTest, public testing::WithParamInterface<UnitCase> {};

// The goods record still holds the old unit and code during the call, and the new ones come as
// arguments. The call therefore belongs before the record is overwritten, while the old texts can
// still be read.
TEST_P(KeepOldUnitsTest, KeepsWhatTheGoodsHadBeforeTheChange)
{
    const UnitCase& c = GetParam();
    store::TTextIniFile goods("");
    goods.WriteString("Kawa ziarnista", "jm", "szt");
    goods.WriteString("Kawa ziarnista", "sww", "10.83.11-");
    if (c.WithDeliveries)
        goods.WriteString("Kawa ziarnista", "dost", "x");
    for (const SectionCode kind : {SectionCode::kSalesInvoice, SectionCode::kOrder})
        Positions(kind).WriteString(kKey, "naz", kNames);

    KeepOldUnitsInDocuments({.Goods = goods,
                             .Name = "Kawa ziarnista",
                             .NewUnit = c.NewUnit,
                             .NewCode = c.NewCode,
                             .OwnSymbols = c.OwnSymbols,
                             .PositionsOf = PositionsOf()});

    EXPECT_FALSE(Positions(SectionCode::kOrder).ValueExists(kKey, "snaz"));
    TStaraNazwaTowaru kept;
    kept.Load(Positions(SectionCode::kSalesInvoice), kKey);
    // Null when nothing was kept for the position, so it is tested before its fields are read.
    const TStaraNazwa* entry = kept.FindEntry(1, false);
    EXPECT_EQ(entry && entry->UnitKept ? entry->Unit : "<none>", c.Unit);
    EXPECT_EQ(entry && entry->PkwiuKept ? entry->Pkwiu : "<none>", c.Code);
    // Also shows that the lookup adds no entry of its own: after a null result the count has to be
    // 0.
    EXPECT_EQ(kept.Count(), entry ? 1 : 0);
}

// " SZT " differs from "szt" just in case and outer spaces, so nothing is kept. "kg" keeps "szt"
// and "10.83.12-" keeps "10.83.11-", while a text that did not change is not kept. With own
// symbols the unit is kept but the code is not.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeepOldUnitsTest,
    testing::Values(UnitCase{"OnlyCaseAndSpaces", " SZT ", "10.83.11-", false, true, "<none>", "<none>"},
                    UnitCase{"AnotherUnit", "kg", "10.83.11-", false, true, "szt", "<none>"},
                    UnitCase{"AnotherCode", "szt", "10.83.12-", false, true, "<none>", "10.83.11-"},
                    UnitCase{"OwnSymbolsKeepNoCode", "kg", "S1", true, true, "szt", "<none>"},
                    UnitCase{"NoDeliveries", "kg", "", false, false, "<none>", "<none>"}),
    [](const testing::TestParamInfo<UnitCase>& info) { return info.param.Name; });

class DeleteDocumentPositionsTest : public OldNamesTest {
protected:
    DeleteDocumentPositionsTest()
    {
        // Herbata is in the offer, Kawa ziarnista in the offer and on the
        // ordered-only list, Cukier and Farba outside the offer.
        cleanup_.InOffer = [](const std::string& name) { return name == "Herbata" || name == "Kawa ziarnista"; };
        cleanup_.OrderedOnly = [](const std::string& name) { return name == "Kawa ziarnista"; };
        // Notes the names in call order in place of removing goods, so a test can compare them
        // with the returned list.
        cleanup_.RemoveGoods = [this](const std::string& name) { removed_.push_back(name); };
    }

    DocumentGoodsCleanup cleanup_;
    std::vector<std::string> removed_;
};

// Herbata stays because it is in the offer and not ordered-only. Kawa ziarnista goes once although
// it appears twice, Cukier is held back by the invoice, and the empty name is skipped.
TEST_F(DeleteDocumentPositionsTest, AnOrderTakesTheGoodsOnlyItKept)
{
    // An order of goods in the offer, ordered-only goods (twice, the second
    // time in another case), an empty name, and a name outside the offer
    // that an invoice still names.
    Positions(SectionCode::kOrder)
        .WriteString(kKey, "naz",
                     "Herbata\x95Kawa ziarnista\x95"
                     "Cukier\x95\x95kawa ziarnista");
    Positions(SectionCode::kSalesInvoice).WriteString(kKey, "naz", "Cukier");

    const std::vector<std::string> gone = DeleteDocumentPositions(PositionsOf(), SectionCode::kOrder, kKey, &cleanup_);

    EXPECT_EQ(gone, std::vector<std::string>{"Kawa ziarnista"});
    EXPECT_EQ(removed_, gone);
    EXPECT_FALSE(Positions(SectionCode::kOrder).SectionExists(kKey));
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, kKey, "naz"), "Cukier");
}

TEST_F(DeleteDocumentPositionsTest, AnInvoiceKeepsOrderedOnlyGoodsOfTheOfferAndWithoutCleanupOnlyItsPositionsGo)
{
    Positions(SectionCode::kSalesInvoice)
        .WriteString(kKey, "naz",
                     "Kawa ziarnista\x95"
                     "Cukier");
    Positions(SectionCode::kSalesInvoice).WriteString("2024032/3/2024", "naz", "Cukier");
    // Has to come before the second deletion: as long as this invoice names Cukier, another
    // document still uses it and it would stay. With a null cleanup no goods are weighed and the
    // result is empty.
    EXPECT_TRUE(DeleteDocumentPositions(PositionsOf(), SectionCode::kSalesInvoice, "2024032/3/2024", nullptr).empty());
    EXPECT_FALSE(Positions(SectionCode::kSalesInvoice).SectionExists("2024032/3/2024"));

    // The ordered-only list counts for orders and cost estimates alone;
    // goods outside the offer named by nothing else go.
    EXPECT_EQ(DeleteDocumentPositions(PositionsOf(), SectionCode::kSalesInvoice, kKey, &cleanup_),
              std::vector<std::string>{"Cukier"});
}

// Records are split at 0x96 and sections at 0x98, and the text before the first 0x95 of a record
// is the name. Kawa ziarnista goes as ordered-only and Farba as outside the offer, while Herbata
// stays.
TEST_F(DeleteDocumentPositionsTest, ACostEstimateNamesItsSectionsRecords)
{
    Positions(SectionCode::kCostEstimate)
        .WriteString(kKey, "grupy",
                     "Kawa ziarnista\x95\x21\x96"
                     "Farba\x95\x22\x98"
                     "Herbata\x95\x23");
    EXPECT_EQ(StoredPositionNames(Positions(SectionCode::kCostEstimate), SectionCode::kCostEstimate, kKey),
              (std::vector<std::string>{"Kawa ziarnista", "Farba", "Herbata"}));
    EXPECT_EQ(DeleteDocumentPositions(PositionsOf(), SectionCode::kCostEstimate, kKey, &cleanup_),
              (std::vector<std::string>{"Kawa ziarnista", "Farba"}));
}

}  // namespace
}  // namespace orv::trade
