#include "trade/goods/position_goods.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/records/earlier_goods_texts.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <map>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

class PositionGoodsTest : public testing::Test {
protected:
    StorePositionGoodsContext Context(SectionCode kind, bool forcesRate = false, bool ownSymbols = false)
    {
        return {.Rules = {.Kind = kind, .KindForcesRate = forcesRate, .OwnSymbols = ownSymbols},
                .PositionsOf = [this](SectionCode of) -> store::TBiggerIniFile* {
                    const auto it = positions_.find(of);
                    return it == positions_.end() ? nullptr : &it->second;
                },
                .OpenKey = "2024031/3/2024"};
    }
    // A document of the kind naming the goods at its second position.
    void StoreDocument(SectionCode kind, const std::string& key)
    {
        positions_.try_emplace(kind, "").first->second.WriteString(key, "naz",
                                                                   "Herbata\x95"
                                                                   "Kawa ziarnista");
    }
    std::string Kept(SectionCode kind, const std::string& key)
    {
        const auto it = positions_.find(kind);
        return it == positions_.end() ? std::string() : it->second.ReadString(key, "snaz", "");
    }

    store::TTextIniFile goods_{""};
    std::map<SectionCode, store::TTextIniFile> positions_;
};

TEST_F(PositionGoodsTest, ANewNameGetsItsRecordAndAnExistingOneIsUpdatedKeepingItsOtherKeys)
{
    StorePositionGoods(
        goods_,
        {.Name = " Kawa ziarnista ", .Unit = "kg", .Pkwiu = "10.83.11-", .VatLabel = "8 %", .RateCurrent = true},
        Context(SectionCode::kSalesInvoice));
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "jm", "<none>"), "kg");
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "sww", "<none>"), "10.83.11-");
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "vat", "<none>"), "8 %");

    // Another unit and code, the rate no longer following the goods, a
    // price the record had: the unit and code change, the rest stays.
    goods_.WriteString("Kawa ziarnista", "cena", "abc");
    StorePositionGoods(goods_, {.Name = "Kawa ziarnista", .Unit = "opak", .Pkwiu = "10.83.12-", .VatLabel = "23 %"},
                       Context(SectionCode::kBill));
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "jm", ""), "opak");
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "sww", ""), "10.83.12-");
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "vat", ""), "8 %");
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "cena", ""), "abc");

    // A code that is only its edit mask removes the stored one.
    StorePositionGoods(goods_, {.Name = "Kawa ziarnista", .Unit = "opak", .Pkwiu = "  .  .  -  .  "},
                       Context(SectionCode::kSalesInvoice));
    EXPECT_FALSE(goods_.ValueExists("Kawa ziarnista", "sww"));
}

TEST_F(PositionGoodsTest, TransfersPurchasesAndEmptyNamesStoreNothingAndAForcedRateKeepsCodeAndRate)
{
    const PositionGoods position{
        .Name = "Cukier", .Unit = "kg", .Pkwiu = "10.81.12-", .VatLabel = "0 %", .RateCurrent = true};
    StorePositionGoods(goods_, position, Context(SectionCode::kTransfer));
    StorePositionGoods(goods_, position, Context(SectionCode::kPurchase));
    StorePositionGoods(goods_, {.Name = "  ", .Unit = "kg"}, Context(SectionCode::kSalesInvoice));
    EXPECT_FALSE(goods_.SectionExists("Cukier"));
    EXPECT_FALSE(goods_.SectionExists(""));

    // An export invoice with its forced "0 %": the unit is written, the
    // goods' own code and rate stay.
    goods_.WriteString("Cukier", "sww", "10.81.11-");
    goods_.WriteString("Cukier", "vat", "5 %");
    StorePositionGoods(goods_, position, Context(SectionCode::kExportInvoice, true));
    EXPECT_EQ(goods_.ReadString("Cukier", "jm", ""), "kg");
    EXPECT_EQ(goods_.ReadString("Cukier", "sww", ""), "10.81.11-");
    EXPECT_EQ(goods_.ReadString("Cukier", "vat", ""), "5 %");
}

TEST_F(PositionGoodsTest, StockedGoodsLeaveTheirFormerUnitAndCodeWithTheSalesDocumentsNamingThem)
{
    goods_.WriteString("Kawa ziarnista", "jm", "kg");
    goods_.WriteString("Kawa ziarnista", "sww", "10.83.11-");
    goods_.WriteString("Kawa ziarnista", "dost", "x");
    StoreDocument(SectionCode::kSalesInvoice, "2024021/2/2024");
    StoreDocument(SectionCode::kSalesInvoice, "2024031/3/2024");  // open in the editor
    StoreDocument(SectionCode::kOrder, "2024026/2/2024");

    // Only the letter case and spaces differ: nothing is kept.
    StorePositionGoods(goods_, {.Name = "Kawa ziarnista", .Unit = " KG", .Pkwiu = "10.83.11-"},
                       Context(SectionCode::kSalesInvoice));
    EXPECT_EQ(Kept(SectionCode::kSalesInvoice, "2024021/2/2024"), "");

    StorePositionGoods(goods_, {.Name = "Kawa ziarnista", .Unit = "opak", .Pkwiu = "10.83.12-"},
                       Context(SectionCode::kSalesInvoice));
    EXPECT_EQ(goods_.ReadString("Kawa ziarnista", "jm", ""), "opak");
    // Position 1 keeps the former unit (" KG" as just stored) and code.
    EXPECT_EQ(Kept(SectionCode::kSalesInvoice, "2024021/2/2024"), util::IntToPacked(1) + "\x95\x95 KG\x95"
                                                                                         "10.83.11-\x95\x95 \x95 ");
    EXPECT_EQ(Kept(SectionCode::kSalesInvoice, "2024031/3/2024"), "");
    EXPECT_EQ(Kept(SectionCode::kOrder, "2024026/2/2024"), "");

    // A kept text is never overwritten by a later change.
    StorePositionGoods(goods_, {.Name = "Kawa ziarnista", .Unit = "szt.", .Pkwiu = "10.83.12-"},
                       Context(SectionCode::kSalesInvoice));
    EXPECT_EQ(Kept(SectionCode::kSalesInvoice, "2024021/2/2024"), util::IntToPacked(1) + "\x95\x95 KG\x95"
                                                                                         "10.83.11-\x95\x95 \x95 ");
}

TEST_F(PositionGoodsTest, LoadingReadsTheUnitAndCodeOfTheRecordAndWhetherTheRateFollowsIt)
{
    goods_.WriteString("Kawa", "jm", "kg");
    goods_.WriteString("Kawa", "sww", "10.83.11-");
    goods_.WriteString("Kawa", "vat", "8 %");
    goods_.WriteString("Maska", "sww", "  .  .  -  .  ");
    const struct {
        const char* name;
        const char* rate;
        PositionGoodsRules rules;
        const char* unit;
        const char* code;
        bool follows;
    } cases[] = {
        {"Kawa", "8 %", {}, "kg", "10.83.11-", true},
        {" Kawa ", "23 %", {}, "kg", "10.83.11-", false},
        {"Kawa", "23 %", {.OwnSymbols = true}, "kg", "", false},
        {"Kawa", "0 %", {.Kind = SectionCode::kExportInvoice, .KindForcesRate = true}, "kg", "", true},
        {"Maska", "23 %", {}, "", "", true},
        {"Brak", "23 %", {}, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.rate);
        const PositionGoodsTexts texts = ReadPositionGoods(goods_, c.name, c.rate, c.rules);
        EXPECT_EQ(texts.Unit, c.unit);
        EXPECT_EQ(texts.Pkwiu, c.code);
        EXPECT_EQ(texts.RateFollowsGoods, c.follows);
    }
}

}  // namespace
}  // namespace orv::trade
