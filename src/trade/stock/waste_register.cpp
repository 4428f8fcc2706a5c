/*
 * Keeps a month's waste as three packed texts whose parts pair up by index, and turns them into
 * line records, into a document and back. Read splits and checks the texts, Write joins them
 * again; BookWaste finds or appends a line and merges the booked deliveries into it.
 * PendingWaste::Write runs read, book and write for each booking in turn, so bookings of the same
 * month build on each other through the store. A record that does not decode throws out of Read,
 * before its month is written back.
 */
#include "trade/stock/waste_register.h"

#include "platform/log.h"
#include "trade/stock/stock_rules.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/format_settings.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <cstdint>

namespace orv::trade {

using namespace orv::literals;

namespace {

// These two separate the levels inside one line's used record: fields first, then the numbers
// within a field. The records of different lines are parted by util::kRecordSeparator.
constexpr char kUsedFields = '\x9A';
constexpr char kUsedNumbers = '\x9D';

// The parts of a packed text: n separators delimit n + 1 parts, the empty
// text holds none.
std::vector<std::string> Parts(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        // When no separator is left, the rest of the text becomes the last part, even if it is
        // empty. With ; as separator "a;b;" gives a, b and an empty part, so a last line without
        // deliveries still holds its index.
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// Undoes Parts with one exception: a single empty part joins to the empty text, which Parts reads
// as no parts at all. Read makes allowance for this in the deliveries of a single line.
std::string Joined(const std::vector<std::string>& parts, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

std::string DamagedMessage(std::string_view monthKey, std::string_view what)
{
    return "Rejestr odpadów za "_w + WasteMonthText(monthKey) + " jest uszkodzony ("_w + std::string(what) +
           "). Pozycje rejestru nie zostały wczytane i nie zostaną zapisane."_w;
}

// The used deliveries' numbers must all decode (their own reading would
// take a damaged one as 0, and the register would lose stock unseen).
void CheckUsedRecord(std::string_view record, std::string_view monthKey, std::size_t line)
{
    const std::vector<std::string> fields = Parts(record, kUsedFields);
    // The index counts from 0, the message from 1: index 0 is reported as position 1.
    const std::string what = "nieczytelne dostawy pozycji "_w + std::to_string(line + 1);
    if (fields.size() > 3)
        throw WasteRecordDamaged(DamagedMessage(monthKey, what));
    // The first field is not checked as a number, so the loop starts at 1. An empty record has no
    // fields and an empty field has no numbers; both pass.
    for (std::size_t f = 1; f < fields.size(); ++f)
        for (const std::string& number : Parts(fields[f], kUsedNumbers))
            try {
                (void)util::PackedToInt64(number);
            } catch (const util::ConvertError&) {
                // The conversion error is replaced so that callers meet one exception type, with
                // the month and the position in its message.
                throw WasteRecordDamaged(DamagedMessage(monthKey, what));
            }
}

}  // namespace

std::string WasteKey(std::string_view suffix) { return "204" + std::string(suffix); }

std::string WasteMonthKey(DateTime date) { return util::DateToYearMonthKey(date); }

std::string WasteMonthText(std::string_view monthKey)
{
    const DateTime month = util::TryYearMonthKeyToDate(monthKey);
    // A key that is no month comes back as it stands, so DamagedMessage can still name the record
    // it complains about.
    if (month == 0)
        return std::string(monthKey);
    const int number = util::MonthOfDate(month);
    // The month names are indexed from 0: December, number 12, is taken from index 11.
    return util::FormatSettings().LongMonthNames[static_cast<std::size_t>(number - 1)] + " " +
           std::to_string(util::YearOfDate(month));
}

WasteMonthRecord WasteMonthRecord::Read(store::TBiggerIniFile& ledgerPositions, std::string_view monthKey)
{
    WasteMonthRecord record;
    // Missing keys read as empty texts, which split into no parts. A month that was never stored
    // therefore passes both count checks with 0 equal to 0 and gives no lines.
    const std::string namesText = ledgerPositions.ReadString(monthKey, WasteKey("-naz"), "");
    const std::string usedText = ledgerPositions.ReadString(monthKey, WasteKey("-uz"), "");
    const std::string pricesText = ledgerPositions.ReadString(monthKey, WasteKey("-cen"), "");
    const std::vector<std::string> names = Parts(namesText, util::kFieldSeparator);
    const std::vector<std::string> used = Parts(usedText, util::kRecordSeparator);
    const std::vector<std::string> prices = Parts(pricesText, util::kFieldSeparator);
    // A single line without deliveries stores an empty "-uz".
    if (used.size() != names.size() && !(usedText.empty() && names.size() == 1))
        throw WasteRecordDamaged(DamagedMessage(monthKey, "liczba dostaw nie zgadza się z liczbą towarów"_w));
    if (prices.size() != names.size())
        throw WasteRecordDamaged(DamagedMessage(monthKey, "liczba cen nie zgadza się z liczbą towarów"_w));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The index can run past the deliveries only in the single-line case let through above;
        // that line gets an empty record.
        WasteLine line{.Goods = names[i], .Used = i < used.size() ? used[i] : std::string()};
        CheckUsedRecord(line.Used, monthKey, i);
        try {
            line.Price = StoredToPrice(util::PackedToInt64(prices[i]));
        } catch (const util::ConvertError&) {
            throw WasteRecordDamaged(DamagedMessage(monthKey, "nieczytelna cena pozycji "_w + std::to_string(i + 1)));
        }
        record.Lines.push_back(std::move(line));
    }
    return record;
}

void WasteMonthRecord::Write(store::TBiggerIniFile& ledgerPositions, std::string_view monthKey) const
{
    if (Lines.empty()) {
        // With the keys gone, the next Read falls back to its empty defaults and finds no lines.
        for (const char* suffix : {"-naz", "-uz", "-cen"})
            ledgerPositions.DeleteKey(monthKey, WasteKey(suffix));
        return;
    }
    // The three lists grow together, one entry per line, because Read pairs them by index and
    // refuses a month whose counts differ.
    std::vector<std::string> names, used, prices;
    for (const WasteLine& line : Lines) {
        names.push_back(line.Goods);
        used.push_back(line.Used);
        prices.push_back(util::IntToPacked(PriceToStored(line.Price)));
    }
    ledgerPositions.WriteString(monthKey, WasteKey("-naz"), Joined(names, util::kFieldSeparator));
    ledgerPositions.WriteString(monthKey, WasteKey("-uz"), Joined(used, util::kRecordSeparator));
    ledgerPositions.WriteString(monthKey, WasteKey("-cen"), Joined(prices, util::kFieldSeparator));
}

Currency WasteMonthRecord::Quantity(int i) const
{
    // The quantity is not stored on its own but summed from the packed deliveries at each call. An
    // index out of range, a negative one included, makes at() throw.
    TUzyteDostawy used;
    used.SetAsString(Lines.at(static_cast<std::size_t>(i)).Used);
    return used.GetQuantity(-1);
}

int FindWasteLine(const WasteMonthRecord& record, std::string_view goods, std::string_view deliveryId, Currency price)
{
    for (std::size_t i = 0; i < record.Lines.size(); ++i) {
        const WasteLine& line = record.Lines[i];
        // Goods and price are compared first, so only lines that pass have their deliveries
        // unpacked.
        if (!util::AnsiSameText(line.Goods, goods) || line.Price != price)
            continue;
        TUzyteDostawy used;
        used.SetAsString(line.Used);
        // A line without deliveries accepts whichever delivery is asked for. The first match in
        // line order wins.
        if (used.Count() == 0 || used.FirstId() == deliveryId)
            return static_cast<int>(i);
    }
    return -1;
}

void TakeWasteFromLots(WasteBooking& booking, const TDostawyLista* lots)
{
    TUzyteDostawy taken;
    if (lots) {
        const TDostawa* chosen = booking.DeliveryId.empty() ? nullptr : lots->FindById(booking.DeliveryId);
        taken.TakeFromLots(*lots, chosen, booking.Warehouse, booking.Quantity, {});
    } else {
        taken.AddQuantity(booking.DeliveryId, booking.Warehouse, booking.Quantity);
    }
    // The split is fixed in the booking now. BookWaste later merges this text and does not look at
    // the lots again, however they have changed by the time the card is saved.
    booking.Used = taken.GetAsString();
}

void BookWaste(WasteMonthRecord& record, const WasteBooking& booking)
{
    int i = FindWasteLine(record, booking.Goods, booking.DeliveryId, booking.Price);
    if (i < 0) {
        record.Lines.push_back({.Goods = booking.Goods, .Used = {}, .Price = booking.Price});
        i = static_cast<int>(record.Lines.size()) - 1;
    }
    // The reference is taken only after the possible push_back, which may move the lines in
    // memory.
    WasteLine& line = record.Lines[static_cast<std::size_t>(i)];
    TUzyteDostawy used;
    used.SetAsString(line.Used);
    TUzyteDostawy taken;
    if (booking.Used.empty())
        taken.AddQuantity(booking.DeliveryId, booking.Warehouse, booking.Quantity);
    else
        taken.SetAsString(booking.Used);
    // Entries are merged one by one, so each keeps its own delivery and warehouse instead of going
    // onto the line as one total.
    for (int e = 0; e < taken.Count(); ++e)
        used.AddQuantity(taken.GetEntryId(e), taken.GetEntryWarehouse(e), taken.GetEntryQuantity(e));
    line.Used = used.GetAsString();
}

std::optional<Currency> IsValidWasteQuantity(std::string_view packedValue, Currency cardQuantity, Currency cardAdd,
                                             bool threeDecimals)
{
    Currency amount;
    try {
        amount = util::PackedToCurr(packedValue, {.ThreeDecimals = threeDecimals});
    } catch (const util::ConvertError& error) {
        platform::LogLine(std::string("IsValidWasteQuantity: ") + error.what());
        return std::nullopt;
    }
    // The limit itself is accepted: with 10 on the card and 2.5 to add, 12.5 passes and 12.51 is
    // refused, as are zero and negative amounts.
    if (!(amount > Currency()) || amount > cardQuantity + cardAdd)
        return std::nullopt;
    return amount;
}

void FillWasteDocument(DocumentRecord& document, const WasteMonthRecord& month, store::TBiggerIniFile* goods,
                       std::string_view defaultVat)
{
    document.Positions.clear();
    std::vector<std::string> used;
    for (const WasteLine& line : month.Lines) {
        DocumentPosition position{.Name = line.Goods, .Discount = {}, .Price = line.Price};
        // Without a goods store each position takes the default rate, and its unit and PKWiU stay
        // empty.
        position.VatLabel = goods ? goods->ReadString(line.Goods, "vat", defaultVat) : std::string(defaultVat);
        if (goods) {
            position.GoodsUnit = goods->ReadString(line.Goods, "jm", "");
            position.GoodsPkwiu = goods->ReadString(line.Goods, "sww", "");
        }
        document.Positions.push_back(std::move(position));
        used.push_back(line.Used);
    }
    document.VatFromGoods = true;
    // One record per position in the same order, empty ones included; WasteRecordOfDocument relies
    // on this to find each position's deliveries.
    document.UsedDeliveries = Joined(used, util::kRecordSeparator);
}

WasteMonthRecord WasteRecordOfDocument(const DocumentRecord& document)
{
    WasteMonthRecord month;
    const std::vector<std::string> used = Parts(document.UsedDeliveries, util::kRecordSeparator);
    for (std::size_t i = 0; i < document.Positions.size(); ++i) {
        const DocumentPosition& position = document.Positions[i];
        // Only the output skips the nameless position, the index still counts it. With positions
        // A, nameless, C, the last one takes record 2 and not record 1.
        if (position.Name.empty())
            continue;
        month.Lines.push_back(
            {.Goods = position.Name, .Used = i < used.size() ? used[i] : std::string(), .Price = position.Price});
    }
    return month;
}

void PendingWaste::Write(store::TBiggerIniFile& ledgerPositions)
{
    for (const WasteBooking& booking : bookings_) {
        const std::string month = WasteMonthKey(booking.Date);
        // The record is read afresh for each booking, since the one before may have just changed
        // the same month.
        WasteMonthRecord record = WasteMonthRecord::Read(ledgerPositions, month);
        BookWaste(record, booking);
        record.Write(ledgerPositions, month);
    }
    // Reached only when every booking was written. If Read throws, all bookings stay pending,
    // while months already written are left for the surrounding transaction to undo.
    bookings_.clear();
}

}  // namespace orv::trade
