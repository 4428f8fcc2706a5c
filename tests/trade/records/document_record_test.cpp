/*
 * Checks how a document record becomes text keys in two ini stores and comes back from them, by
 * stored bytes as well as by value. Write puts header fields and position columns into sections of
 * the same key, and Read rebuilds the record; the context given to both carries the kind, field
 * rules and options that decide which keys exist. Positions are stored by column, one key per
 * property, with entries parted by byte \x95, so an entry's place ties it to its position. Dates,
 * times and amounts are packed as base-100 digits, each written as the byte 0x20 above its value.
 */
#include "trade/records/document_record.h"
#include "trade/records/earlier_goods_texts.h"
#include "trade/records/position_columns.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Raw units are ten-thousandths: C(100050) is 10.005. The stored columns hold hundredths, so an
// amount comes back unchanged only if its raw value is a multiple of 100.
Currency C(std::int64_t raw) { return Currency::FromRaw(raw); }

// GoogleTest builds a new fixture for each TEST_F, so keys left by one test can't reach another.
// Inside a test both stores live on, and a second Write to the same key meets whatever the first
// one left there.
class DocumentRecordTest : public testing::Test {
protected:
    DocumentRecordContext Context(SectionCode kind) const { return test::RecordContext(kind, fields_, rates_, 3); }
    // Several values are chosen for what Write does to them: the spaces round the invoice number
    // are dropped, a receiver address equal to the buyer's gets no key, and the prices and the
    // first discount end in half a hundredth to show the rounding.
    static DocumentRecord Sample()
    {
        DocumentRecord r;
        r.PlaceOfIssue = "Kraków"_w;
        r.IssueDate = util::EncodeDate(2024, 3, 5);
        r.SaleDate = util::EncodeDate(2024, 3, 4);
        r.PaymentMethod = "przelew";
        r.TimeFrom = util::EncodeTime(8, 30, 0, 0);
        r.InvoiceNumber = " 12/2024 ";
        r.Remarks = "Uwaga";
        r.Remarks2 = "druga";
        r.Counterparty = "Firma";
        r.BuyerAddress = "ul. Długa 1"_w;
        r.ReceiverAddress = r.BuyerAddress;
        r.Positions = {{.Name = "Kawa", .Discount = C(123450), .Price = C(100050), .VatLabel = "23 %", .PriceIndex = 2},
                       {.Name = "Herbata", .Price = C(100150), .VatLabel = "zw.", .Gtu = "GTU_01"}};
        r.UsedDeliveries = "uz-text";
        return r;
    }

    test::AllFieldsUsed fields_;
    VatRateList rates_;
    store::TTextIniFile header_{""};
    store::TTextIniFile positions_{""};
};

TEST_F(DocumentRecordTest, StoredKeysByteForByte)
{
    Sample().Write(Context(SectionCode::kSalesInvoice), header_, &positions_, "20240312/2024");
    const std::string k = "20240312/2024";
    // '4' is 20, '8' is 24, '#' is 3 and '%' is 5: the year takes two bytes, month and day one
    // each.
    EXPECT_EQ(header_.ReadString(k, "DWyst", ""), "48#%");  // 2024-03-05
    EXPECT_EQ(header_.ReadString(k, "DSprz", ""), "48#$");
    // '(' is 8, '>' is 30 and the space is 0.
    EXPECT_EQ(header_.ReadString(k, "Godz", ""), "(> ");  // 08:30:00
    EXPECT_FALSE(header_.ValueExists(k, "GodzDo"));       // no end
    EXPECT_EQ(header_.ReadString(k, "Fakt", ""), "12/2024");
    EXPECT_EQ(header_.ReadString(k, "Uwagi", ""), "Uwaga|druga");
    EXPECT_EQ(header_.ReadString(k, "MWyst", ""), "Kraków"_w);
    EXPECT_EQ(header_.ReadString(k, "ceny", ""), "0200");
    EXPECT_EQ(header_.ReadString(k, "DruCen", ""), "1");
    // Defaults leave no key: title, PotFa, receiver = buyer, pricing flags.
    for (const char* key : {"Tytul", "PotFa", "Odb", "DOdb", "Netto", "NDruk", "NieZm", "RR"})
        EXPECT_FALSE(header_.ValueExists(k, key)) << key;
    // 12.345 % is 1234 (tie to even), 10.005 is 1000 and 10.015 is 1002.
    EXPECT_EQ(positions_.ReadString(k, "naz", ""), "Kawa\x95Herbata");
    // ',' is 12 and 'B' is 34, giving 1234. The second position has no discount and still gets an
    // entry, a zero written as one space, so that the column keeps one entry per position.
    EXPECT_EQ(positions_.ReadString(k, "rab", ""), ",B\x95 ");
    // '*' and a space are 10 and 0, giving 1000; '*' and '"' are 10 and 2, giving 1002.
    EXPECT_EQ(positions_.ReadString(k, "cen", ""), "*\x20\x95*\"");
    EXPECT_EQ(positions_.ReadString(k, "vat", ""), "23 %\x95zw.");
    // The first position has no Gtu; its empty entry before \x95 keeps GTU_01 with the second.
    EXPECT_EQ(positions_.ReadString(k, "gtu", ""), "\x95GTU_01");
    EXPECT_EQ(positions_.ReadString(k, "uz", ""), "uz-text");
}

TEST_F(DocumentRecordTest, MissingKeysReadAsTheirDefaults)
{
    header_.WriteString("k", "Odbior", "Firma");
    header_.WriteString("k", "DWyst", "48#%");
    header_.WriteString("k", "Adr", "Adres");
    positions_.WriteString("k", "naz", "a");
    // The packed prices are 1, 2 and 3 hundredths, raw 100, 200 and 300. With only one name
    // stored, it is this column that makes three positions.
    positions_.WriteString("k", "cen", "!\x95\"\x95#");
    const DocumentRecord r = DocumentRecord::Read(Context(SectionCode::kDeliveryNote), header_, &positions_, "k");
    // Neither the sale date nor the invoice date has a key, so both take the issue date, 5 March
    // 2024.
    EXPECT_EQ(r.SaleDate, r.IssueDate);
    EXPECT_EQ(r.InvoiceDate, r.IssueDate);
    EXPECT_EQ(r.Title, "Dowód dostawy"_w);
    EXPECT_EQ(r.InvoiceNeeded, 1);
    EXPECT_TRUE(r.PrintPrices);
    // With no receiver key the address from Adr is taken, the counterpart of Write leaving out a
    // receiver equal to the buyer.
    EXPECT_EQ(r.ReceiverAddress, "Adres");
    // A missing start time doesn't read as plain zero: 'I' is 41, so it holds 41 seconds. The text
    // shows only hours and minutes, which hides them, but a comparison of TimeFrom with 0 would
    // take it for a set time.
    EXPECT_EQ(util::TimeToPacked(r.TimeFrom), "  I");  // 00:00:41, shown 00:00
    EXPECT_EQ(FormatTimeRange({r.TimeFrom, r.TimeTo}), "00:00");
    EXPECT_TRUE(r.Pricing.NetCalculation && r.Pricing.SalePricesNet);
    // More prices than names: empty names; no "rab": zero discounts; no
    // "vat": each position takes its goods' rate.
    ASSERT_EQ(r.Positions.size(), 3u);
    EXPECT_EQ(r.Positions[2].Name, "");
    EXPECT_EQ(r.Positions[1].Price, C(200));
    EXPECT_EQ(r.Positions[2].Discount, Currency{});
    EXPECT_TRUE(r.VatFromGoods);
}

TEST(TimeRangeText, ReadsHoursAndMinutesAndZeroForAnythingElse)
{
    struct Case {
        const char* text;
        int fromHour, fromMinute, toHour, toMinute;
    };
    // The rows cover the limits: 23:59 is accepted, while hour 24 and minute 60 are refused. A
    // letter after a digit, a dot for the colon and a missing hour or minute give zero as well,
    // and a lone time leaves the end at zero.
    const Case cases[] = {
        {"9:05 - 17:30", 9, 5, 17, 30}, {" 08:00 ", 8, 0, 0, 0},     {"23:59 - 0:00", 23, 59, 0, 0},
        {"24:00 - 7:60", 0, 0, 0, 0},   {"9:5x - 9.30", 0, 0, 0, 0}, {"9 - :30", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TimeRange range = ParseTimeRange(c.text);
        EXPECT_EQ(range.From, util::EncodeTime(c.fromHour, c.fromMinute, 0, 0));
        // Midnight and refused text give the same value, so a caller can't tell "0:00" from an
        // entry that could not be read.
        EXPECT_EQ(range.To, util::EncodeTime(c.toHour, c.toMinute, 0, 0));
    }
}

// The base prices are kept while any position's level changes its price,
// whichever index that level has: a table ordered by surcharge may put a
// level of 10 % first.
TEST_F(DocumentRecordTest, BasePricesAreKeptWhileALevelChangesAPrice)
{
    // level is an index into percents, counted from 0. The last row's level 3 lies past its
    // one-entry table and counts as no price change.
    struct Case {
        std::vector<Currency> percents;
        int level;
        bool kept;
    };
    for (const Case& c : std::vector<Case>{{{Currency::FromUnits(10), Currency{}}, 0, true},
                                           {{Currency::FromUnits(10), Currency{}}, 1, false},
                                           {{Currency{}, Currency::FromUnits(5)}, 1, true},
                                           {{Currency{}}, 3, false}}) {
        DocumentRecordContext context = Context(SectionCode::kSalesInvoice);
        context.Options.PriceLevels = true;
        context.Options.LevelPercentages = c.percents;
        DocumentRecord r = Sample();
        for (DocumentPosition& p : r.Positions)
            p.PriceLevel = c.level;
        // The base price is set in all rows, so whether pds is stored depends on the level's
        // percentage alone.
        r.Positions[0].BasePrice = C(1000000);
        // All rows write to the same key, so the second and the fourth also need Write to delete
        // the pds column left by the row before.
        r.Write(context, header_, &positions_, "202403K");
        EXPECT_EQ(positions_.ValueExists("202403K", "pds"), c.kept) << c.level;
    }
}

TEST_F(DocumentRecordTest, WriteThenReadGivesTheRecordForEveryKind)
{
    for (int code : {1, 2, 3, 5, 6, 7, 8, 10, 12, 13}) {
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        DocumentRecordContext context = Context(kind);
        context.Options.OwnSymbols = true;
        context.Options.PriceLevels = true;
        // Level 1 has 5 %, which is what makes the base price set below be stored; at 0 % it would
        // not come back.
        context.Options.LevelPercentages = {Currency{}, Currency::FromUnits(5)};
        DocumentRecord r = Sample();
        r.TimeTo = util::EncodeTime(16, 0, 0, 0);
        r.Title = "Wydanie";
        r.InvoiceNeeded = 0;
        r.PrintReceiver = true;
        r.ReceiverAddress = "Magazyn";
        // SalePricesNet and NetCalculation read as true from a delivery note without their keys,
        // so false here shows that the value was really stored.
        r.Pricing = {.SalePricesNet = false,
                     .PurchasePricesNet = false,
                     .NetCalculation = false,
                     .KeepGeneralPrices = true};
        r.Positions[0].OwnSymbol = "S1";
        r.Positions[0].PriceLevel = 1;
        r.Positions[0].BasePrice = C(120000);
        // Sample's own amounts would be rounded to hundredths on writing and fail the comparison;
        // 10.01, 10.02 and a discount of 12.34 come back exactly.
        r.Positions[0].Price = C(100100);
        r.Positions[0].Discount = C(123400);
        r.Positions[1].Price = C(100200);
        r.Composites = "sklad-text";
        r.Positions[0].KeptName = "Stara nazwa";
        r.Positions[1].KeptUnit = "kg";
        r.Positions[1].KeptPkwiu = "10.11";
        r.Packaging = "opako-text";
        const std::string key = "202403" + std::to_string(code);
        r.Write(context, header_, &positions_, key);
        DocumentRecord back = DocumentRecord::Read(context, header_, &positions_, key);

        // Only the flags of the kind's side are stored.
        if (kind == SectionCode::kOrder) {
            EXPECT_FALSE(back.Pricing.PurchasePricesNet) << code;
            // The flag that isn't stored is copied over, so that the comparison below judges only
            // the others; the else branch does the same for the purchase flag.
            back.Pricing.SalePricesNet = r.Pricing.SalePricesNet;
        } else {
            back.Pricing.PurchasePricesNet = r.Pricing.PurchasePricesNet;
        }
        EXPECT_EQ(back.Pricing, r.Pricing) << code;
        EXPECT_EQ(back.Positions.size(), 2u) << code;
        for (size_t i = 0; i < back.Positions.size(); ++i) {
            // expected starts as the position that was written and loses what this kind doesn't
            // store. A field that comes back where it shouldn't therefore fails the test just like
            // one that was lost.
            DocumentPosition expected = r.Positions[i];
            if (kind == SectionCode::kOrder) {  // orders keep no levels or base prices
                expected.PriceLevel = 0;
                expected.BasePrice = Currency{};
            }
            // For these two kinds the remark is copied from the result, so the comparison below
            // doesn't judge it.
            if (kind == SectionCode::kOrder || kind == SectionCode::kDeliveryNote)
                expected.Remark = back.Positions[i].Remark;
            // Only the sales-side kinds keep earlier texts.
            if (!KeepsEarlierGoodsTexts(kind)) {
                expected.KeptName.reset();
                expected.KeptUnit.reset();
                expected.KeptPkwiu.reset();
            }
            EXPECT_EQ(back.Positions[i], expected) << code << " row " << i;
        }
        EXPECT_EQ(back.Title, "Wydanie") << code;
        EXPECT_EQ(back.InvoiceNumber, "12/2024") << code;
        EXPECT_EQ(back.Remarks2, "druga") << code;
        EXPECT_EQ(FormatTimeRange({back.TimeFrom, back.TimeTo}), "08:30 - 16:00") << code;
        if (kind != SectionCode::kReceipt) {
            EXPECT_EQ(back.ReceiverAddress, "Magazyn") << code;
            EXPECT_TRUE(back.PrintReceiver) << code;
        }
        EXPECT_EQ(back.Composites, kind == SectionCode::kOrder ? "" : "sklad-text") << code;
        // Of the codes tried, only 7 and 10 give the packaging text back; the others read it as
        // empty although it was set before writing.
        EXPECT_EQ(back.Packaging, code == 7 || code == 10 ? "opako-text" : "") << code;
    }
}

TEST_F(DocumentRecordTest, ResaveLeavesNoStaleKey)
{
    DocumentRecordContext context = Context(SectionCode::kSalesInvoice);
    context.Options.SpecyfikacjaVisible = true;
    DocumentRecord r = Sample();
    r.SpecyfikacjaOptions = "opcje";
    r.Specyfikacja = "spec";
    r.ReceiverAddress = "Magazyn";
    r.TimeTo = util::EncodeTime(9, 0, 0, 0);
    // One nonzero discount is enough for a rab column, but Sample's first position has one too, so
    // both are cleared before the second Write.
    r.Positions[1].Discount = C(50000);
    r.Write(context, header_, &positions_, "k");
    header_.WriteString("k", "Dlug", "receivable");  // kept by the receivable
    header_.WriteString("k", "Kateg", "kat");
    ASSERT_TRUE(header_.ValueExists("k", "Specyf") && positions_.ValueExists("k", "specyf"));

    // The specyfikacja button went away; the receiver became the buyer; no
    // end time and no discount any more.
    context.Options.SpecyfikacjaVisible = false;
    r.ReceiverAddress = r.BuyerAddress;
    r.TimeTo = 0;
    r.Positions[0].Discount = r.Positions[1].Discount = Currency{};
    // This was the only Gtu in the record, so the whole column must go and not just its entry.
    r.Positions[1].Gtu.clear();
    // Write has to delete its own keys where a value no longer needs one. Erasing the whole
    // section first would not do, because Dlug and Kateg, put there from outside the record, must
    // stay.
    r.Write(context, header_, &positions_, "k");
    for (const char* key : {"Specyf", "Odb", "GodzDo"})
        EXPECT_FALSE(header_.ValueExists("k", key)) << key;
    for (const char* key : {"specyf", "rab", "gtu"})
        EXPECT_FALSE(positions_.ValueExists("k", key)) << key;
    EXPECT_EQ(header_.ReadString("k", "Dlug", ""), "receivable");
    EXPECT_EQ(header_.ReadString("k", "Kateg", ""), "kat");

    // A field that no longer applies loses its key too.
    struct NoPlace : HeaderFieldRules {
        bool IsHeaderFieldUsed(SectionCode, HeaderField f) const override { return f != HeaderField::kPlaceOfIssue; }
    } noPlace;
    // Fields is a pointer, so noPlace has to live through the Write below. The record still has
    // its place of issue; the rules alone make the key go.
    context.Fields = &noPlace;
    r.Write(context, header_, &positions_, "k");
    EXPECT_FALSE(header_.ValueExists("k", "MWyst"));
}

TEST_F(DocumentRecordTest, SeparatorBytesInTypedTextDoNotBreakTheRecord)
{
    DocumentRecord r = Sample();
    // In Windows-1250 \x95, \x96 and \x97 are the bullet, the en dash and the em dash, so typed
    // text can hold them, while \x95 also parts the entries of a column. Write puts '*' for the
    // bullet and '-' for both dashes.
    r.Positions[0].Name = "Kawa \x95 ziarno \x96 1kg \x97 pakiet";
    // The literal is split because a hex escape takes in every hex digit after it: "\x9501" would
    // be one escape, not a byte followed by 01.
    r.Positions[1].Gtu = "GTU\x95"
                         "01";
    r.Remarks = "a\x95"
                "b";
    r.Marks = {"M\x96"
               "1",
               "M2"};
    r.Write(Context(SectionCode::kSalesInvoice), header_, &positions_, "k");
    EXPECT_EQ(positions_.ReadString("k", "naz", ""), "Kawa * ziarno - 1kg - pakiet\x95Herbata");
    EXPECT_EQ(header_.ReadString("k", "Uwagi", ""), "a*b|druga");
    EXPECT_EQ(header_.ReadString("k", "marks", ""), "M-1\x95M2");
    const DocumentRecord back = DocumentRecord::Read(Context(SectionCode::kSalesInvoice), header_, &positions_, "k");
    ASSERT_EQ(back.Positions.size(), 2u);
    EXPECT_EQ(back.Positions[1].Gtu, "GTU*01");
    EXPECT_EQ(back.Positions[1].Price, C(100200));  // the columns stay in step
}

TEST_F(DocumentRecordTest, TransferKeys)
{
    DocumentRecord r;
    r.Counterparty = "Urząd"_w;
    r.Transfer.Title = "VAT-7";
    // A transfer is written and read without a position store. At its default values it gets none
    // of the keys listed below.
    r.Write(Context(SectionCode::kTransfer), header_, nullptr, "t");
    for (const char* key : {"Zlec", "Rodz", "SpZap", "DoForm", "TOkr", "Okr"})
        EXPECT_FALSE(header_.ValueExists("t", key)) << key;
    r.Transfer.TransferKind = 1;
    r.Transfer.Period = util::EncodeDate(2024, 2, 1);
    r.Transfer.Form = "VAT-7";
    r.Write(Context(SectionCode::kTransfer), header_, nullptr, "t");
    EXPECT_EQ(header_.ReadString("t", "Rodz", ""), "1");
    // '4', '8', '"' and '!' are 20, 24, 2 and 1: 1 February 2024.
    EXPECT_EQ(header_.ReadString("t", "Okr", ""), "48\"!");
    const DocumentRecord back = DocumentRecord::Read(Context(SectionCode::kTransfer), header_, nullptr, "t");
    EXPECT_EQ(back.Transfer, r.Transfer);
    // Orderer is never set in this test, so the value read back is a default.
    EXPECT_EQ(back.Transfer.Orderer, "Moja firma");
}

// A stored price or discount beyond the amounts the program holds (it may
// come from a peer through a change record) is damaged data: it reads as 0,
// the record names its position, and nothing stored changes by reading.
TEST_F(DocumentRecordTest, PricesAndDiscountsBeyondTheAmountsReadAsZeroAndAreNamed)
{
    const auto packed = [](std::int64_t value) { return util::Int64ToPacked(value); };
    // Stored hundredths become raw units by a factor of 100, so INT64_MAX / 100, which is
    // 92233720368547758, is the largest price that fits. The entry one above it and INT64_MIN
    // would both overflow.
    const std::string prices = packed(1000) + "\x95" + packed(INT64_MAX / 100 + 1) + "\x95" + packed(INT64_MIN) +
                               "\x95" + packed(INT64_MAX / 100) + "\x95" + packed(5);
    // Only the last discount is out of range, one step below INT64_MIN / 100. Position 5 is
    // therefore named for its discount, positions 2 and 3 for their prices.
    const std::string discounts = packed(10) + "\x95" + packed(20) + "\x95" + packed(30) + "\x95" + packed(40) +
                                  "\x95" + packed(INT64_MIN / 100 - 1);
    positions_.WriteString("k", "naz",
                           "a\x95"
                           "b\x95"
                           "c\x95"
                           "d\x95"
                           "e");
    positions_.WriteString("k", "cen", prices);
    positions_.WriteString("k", "rab", discounts);
    const DocumentRecord r = DocumentRecord::Read(Context(SectionCode::kSalesInvoice), header_, &positions_, "k");
    ASSERT_EQ(r.Positions.size(), 5u);
    EXPECT_EQ(r.Positions[0].Price, C(100000));
    EXPECT_EQ(r.Positions[0].Discount, C(1000));
    EXPECT_EQ(r.Positions[1].Price, Currency{});
    // A damaged price doesn't take the discount of the same position with it: 20 hundredths still
    // read as raw 2000.
    EXPECT_EQ(r.Positions[1].Discount, C(2000));
    EXPECT_EQ(r.Positions[2].Price, Currency{});
    // The raw value is 9223372036854775800, only 7 below INT64_MAX; it is accepted and position 4
    // is not named.
    EXPECT_EQ(r.Positions[3].Price, C(INT64_MAX / 100 * 100));
    EXPECT_EQ(r.Positions[4].Price, C(500));
    EXPECT_EQ(r.Positions[4].Discount, Currency{});
    // Positions are numbered from 1 here, as the message shows them, while the vector is indexed
    // from 0.
    EXPECT_EQ(r.DamagedPositions, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(DamagedPositionsMessage(r, "Faktura VAT 1/2024"),
              "Faktura VAT 1/2024: cena lub rabat pozycji nr 2, 3, 5 są zapisane poza zakresem kwot programu (dane "
              "są uszkodzone) i pokazano je jako 0. Zapisanie dokumentu zapisze w tych pozycjach 0; bez zapisania "
              "dane pozostaną takie, jakie są."_w);
    EXPECT_EQ(positions_.ReadString("k", "cen", ""), prices);
    EXPECT_EQ(positions_.ReadString("k", "rab", ""), discounts);
    // A sound record names none.
    Sample().Write(Context(SectionCode::kSalesInvoice), header_, &positions_, "s");
    EXPECT_TRUE(
        DocumentRecord::Read(Context(SectionCode::kSalesInvoice), header_, &positions_, "s").DamagedPositions.empty());
}

TEST(PositionColumns, ReadsBothVatFormsAndWritesDiscountsOnlyWhenAny)
{
    const VatRateList rates;
    store::TTextIniFile positions("");
    positions.WriteString("a", "naz", "x\x95y");
    positions.WriteString("a", "cen", "!\x95\"");
    positions.WriteString("a", "vat",
                          "23 %\x95"
                          "8 %");
    positions.WriteString("b", "naz", "x\x95y");
    positions.WriteString("b", "cen", "!\x95\"");
    positions.WriteString("b", "vat", "$\x95#");  // the older form: indexes 4 and 3
    positions.WriteString("c", "naz", "z");
    positions.WriteString("c", "cen", "!");
    positions.WriteString("c", "vat", "$");  // one index
    const PositionColumns a = ReadPositionColumns(positions, "a", rates);
    // Labels are looked up in rates, where 23 % is index 4 and 8 % is index 3. The bytes '$' and
    // '#' in section b are those same indexes packed, so both forms end in equal vectors.
    EXPECT_EQ(a.VatIndexes, (std::vector<int>{4, 3}));
    EXPECT_EQ(ReadPositionColumns(positions, "b", rates).VatIndexes, a.VatIndexes);
    EXPECT_EQ(ReadPositionColumns(positions, "c", rates).VatIndexes, (std::vector<int>{4}));
    // Without a rab column each position gets a zero. The columns keep discounts in hundredths as
    // stored, unlike the raw Currency of the record.
    EXPECT_EQ(a.Discounts, (std::vector<std::int64_t>{0, 0}));
    // An unknown label reads as -1 and is written back empty.
    positions.WriteString("a", "vat",
                          "7 %\x95"
                          "8 %\x95"
                          "8 %\x95"
                          "8 %");
    PositionColumns four = ReadPositionColumns(positions, "a", rates);
    EXPECT_EQ(four.VatIndexes.front(), -1);
    // Section a still has two names and two prices but now four VAT labels; the longer column sets
    // the count, and the discounts are filled up to match.
    EXPECT_EQ(four.Discounts.size(), 4u);
    // The upload's own list gets the missing label appended.
    std::vector<std::string> upload = rates.LabelsWithComponents();
    // Given a list, the reader appends the unknown 7 % to it instead of returning -1. The list
    // held six labels, 0 to 5, so the new one gets index 6.
    EXPECT_EQ(ReadPositionColumns(positions, "a", rates, &upload).VatIndexes.front(), 6);
    EXPECT_EQ(upload.back(), "7 %");

    four.Discounts = {0, 0, 0, 0};
    WritePositionColumns(positions, "a", four, rates);
    EXPECT_FALSE(positions.ValueExists("a", "rab"));
    EXPECT_EQ(positions.ReadString("a", "vat", ""), "\x95"
                                                    "8 %\x95"
                                                    "8 %\x95"
                                                    "8 %");
    // One nonzero discount brings the whole column back, with the zeros as single spaces. 550 is 5
    // and 50, the bytes '%' and 'R'.
    four.Discounts = {0, 550, 0, 0};
    WritePositionColumns(positions, "a", four, rates);
    EXPECT_EQ(positions.ReadString("a", "rab", ""), " \x95%R\x95 \x95 ");
}

}  // namespace
}  // namespace orv::trade
