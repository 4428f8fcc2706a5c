/*
 * Keeps one delivery lot as text fields and two pairs of parallel arrays, and turns it into a
 * packed record and back. Quantities and prices are whole numbers found by a text key: the key's
 * index in one array is its value's index in the other, so both must grow and shrink together.
 * Price calls build a key, look it up and, failing that, convert the opposite net or gross form
 * with Vat. Changes to prices, texts and the date stamp Zmiana through Touch, while quantity
 * changes go to the rules' log and leave that time alone.
 */
#include "trade/stock/delivery.h"

#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::trade {

using namespace orv::literals;

namespace {

// Splits key lists and value lists alike, so the n-th key belongs to the n-th value.
constexpr char kKeySeparator = '\x97';
constexpr char kReservedMark = '\x88';
constexpr int kStoredFields = 10;
// Shorter records are refused; fields 7 to 9 may be missing and are padded before they are read.
constexpr int kRequiredFields = 7;
// One millisecond in days.
constexpr double kMillisecond = 1.0 / 86400000.0;

// Compares keys byte for byte and returns the first match, so for a duplicated key only the first
// value counts. Callers test for -1 before they use the index.
int FindKey(const std::vector<std::string>& keys, std::string_view key)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return static_cast<int>(i);
    return -1;
}

// Quantities are thousandths and prices hundredths in 32 bits, so the largest value is 2147483647,
// that is 2 147 483.647 pieces or a price of 21 474 836.47. A larger number raises an error rather
// than being cut to a wrong one.
std::int32_t ReadStoredInt(std::string_view text)
{
    const std::int64_t value = util::PackedToInt64(text);
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw util::ConvertError("Liczba dostawy poza zakresem"_w);
    return static_cast<std::int32_t>(value);
}

std::vector<std::string> SplitKeys(std::string_view text)
{
    std::vector<std::string> keys;
    for (const util::TStringItem& part : util::SplitToList(text, kKeySeparator))
        keys.push_back(part.Str);
    return keys;
}

std::vector<std::int32_t> SplitValues(std::string_view text)
{
    std::vector<std::int32_t> values;
    for (const util::TStringItem& part : util::SplitToList(text, kKeySeparator))
        values.push_back(ReadStoredInt(part.Str));
    return values;
}

std::string JoinKeys(const std::vector<std::string>& keys)
{
    return util::JoinEach(keys.size(), kKeySeparator, [&keys](size_t i) { return keys[i]; });
}

std::string JoinValues(const std::vector<std::int32_t>& values)
{
    return util::JoinEach(values.size(), kKeySeparator, [&values](size_t i) { return util::IntToPacked(values[i]); });
}

// The mark is the only thing that tells a reserved quantity from stock, and the sums over all
// warehouses rely on it.
bool IsReservedKey(std::string_view key) { return key.find(kReservedMark) != std::string_view::npos; }

}  // namespace

// The order here is the order of the indexes SetAsString reads, from 0 for Id to 9 for Zmiana.
// Moving a field would make stored records read into the wrong members.
std::string TDostawa::GetAsString() const
{
    const std::string fields[kStoredFields] = {
        Id,
        Producent,
        util::DateTimeToPacked(Data),
        JoinKeys(QuantityKeys),
        JoinValues(Quantities),
        JoinKeys(PriceKeys),
        JoinValues(Prices),
        Dostawca,
        MojeUwagi,
        util::DateTimeToPacked(Zmiana),
    };
    return util::JoinEach(kStoredFields, util::kFieldSeparator, [&fields](size_t i) { return fields[i]; });
}

// Parses whatever can fail into locals first and assigns the members only afterwards, so a record
// that raises a conversion error leaves the delivery as it was. Vat, Towar and the flags are not
// part of the record and keep their values.
void TDostawa::SetAsString(std::string_view text)
{
    util::TStringList parts = util::SplitToList(text, util::kFieldSeparator);
    if (parts.Count() < kRequiredFields)
        throw util::ConvertError("Za mało pól dostawy"_w);
    // A seven-field record ends at index 6; the padding makes indexes 7, 8 and 9 valid below.
    util::PadStringsToCount(parts, kStoredFields);
    std::vector<std::string> quantityKeys = SplitKeys(parts[3]);
    std::vector<std::int32_t> quantities = SplitValues(parts[4]);
    std::vector<std::string> priceKeys = SplitKeys(parts[5]);
    std::vector<std::int32_t> prices = SplitValues(parts[6]);
    // Later code indexes the values by the position of their key without a check of its own, so
    // unequal lengths must not get past this point.
    if (quantityKeys.size() != quantities.size() || priceKeys.size() != prices.size())
        throw util::ConvertError("Klucze i wartości dostawy nie tworzą par"_w);
    const DateTime date = util::PackedToDateTime(parts[2], 0);
    const DateTime changed = util::PackedToDateTime(parts[9], 0);
    Id = parts[0];
    Producent = parts[1];
    Data = date;
    QuantityKeys = std::move(quantityKeys);
    Quantities = std::move(quantities);
    PriceKeys = std::move(priceKeys);
    Prices = std::move(prices);
    Dostawca = parts[7];
    MojeUwagi = parts[8];
    Zmiana = changed;
}

// A gross sale price of the list "Hurt" with index 0 gets the key "bHurt", and the general net
// price just "n". For a purchase price Kind and PriceIndex are ignored. Kind has its reserved
// characters replaced because a separator inside a key would split it in two when the record is
// read.
std::string TDostawa::PriceKey(const PriceAsked& asked)
{
    if (asked.Purchase)
        return asked.Net ? "N" : "B";
    std::string key = asked.Net ? "n" : "b";
    key += util::ReplaceReservedChars(asked.Kind);
    if (asked.PriceIndex != 0)
        key += util::IntToPacked(asked.PriceIndex);
    return key;
}

// Swaps only the first letter, so "nHurt" becomes "bHurt" and a second call gives "nHurt" again.
// An empty key, or one that starts with another letter, comes back unchanged.
std::string TDostawa::OtherFormKey(std::string_view key)
{
    std::string other(key);
    if (!other.empty()) {
        switch (other.front()) {
        case 'n': other.front() = 'b'; break;
        case 'b': other.front() = 'n'; break;
        case 'N': other.front() = 'B'; break;
        case 'B': other.front() = 'N'; break;
        default: break;
        }
    }
    return other;
}

std::string TDostawa::QuantityKey(int warehouse, bool reserved)
{
    std::string key = util::IntToPacked(warehouse);
    if (reserved)
        key += kReservedMark;
    return key;
}

Currency TDostawa::GetPrice(const PriceAsked& asked) const
{
    const std::string key = PriceKey(asked);
    return GetPriceByKeys(key, OtherFormKey(key), asked.Net);
}

// A price stored in the asked form is returned even when it is 0; the other form is tried only
// when the key is missing. net must describe key, not otherKey, since it picks the direction of
// the conversion.
Currency TDostawa::GetPriceByKeys(std::string_view key, std::string_view otherKey, bool net) const
{
    if (const int i = FindKey(PriceKeys, key); i >= 0)
        return StoredToPrice(Prices[static_cast<size_t>(i)]);
    if (const int i = FindKey(PriceKeys, otherKey); i >= 0) {
        const Currency other = StoredToPrice(Prices[static_cast<size_t>(i)]);
        // Asked for net, the price found is gross: with Vat 0.23, 123.00 gives 100.00. Asked for
        // gross, 100.00 gives 123.00.
        return net ? DivideOnePlusRounded(other, Vat) : MultiplyOnePlusRounded(other, Vat);
    }
    return {};
}

// Stores the new price before it drops the other form, so a price refused as out of range leaves
// the old one in place. A lot holding "b" at 123.00 that is given a net price of 100.00 ends with
// "n" alone.
void TDostawa::SetPrice(const PriceAsked& asked, Currency value)
{
    const std::string key = PriceKey(asked);
    SetPriceByKey(key, value);
    const std::string other = OtherFormKey(key);
    if (FindKey(PriceKeys, other) >= 0)
        DeletePrice(other);
}

// The conversion comes first, so a refused value adds no key. Values are compared in stored units,
// and a difference lost in that conversion does not count as a change. A new key starts at 0, so
// adding a price of 0 leaves the change time as it was.
void TDostawa::SetPriceByKey(std::string_view key, Currency value)
{
    const std::int32_t stored = PriceToStored(value);
    int i = FindKey(PriceKeys, key);
    if (i < 0) {
        PriceKeys.emplace_back(key);
        Prices.push_back(0);
        i = static_cast<int>(Prices.size()) - 1;
    }
    if (Prices[static_cast<size_t>(i)] != stored) {
        Prices[static_cast<size_t>(i)] = stored;
        Touch();
    }
}

void TDostawa::DeletePrice(std::string_view key)
{
    if (const int i = FindKey(PriceKeys, key); i >= 0) {
        PriceKeys.erase(PriceKeys.begin() + i);
        Prices.erase(Prices.begin() + i);
    }
    Touch();
}

// Looks for the asked form only: a lot with just a gross price has no net price here, though
// GetPrice would compute one.
bool TDostawa::HasPrice(const PriceAsked& asked) const { return FindKey(PriceKeys, PriceKey(asked)) >= 0; }

Currency TDostawa::GetQuantity(int warehouse, bool reserved) const
{
    const int i = FindKey(QuantityKeys, QuantityKey(warehouse, reserved));
    return i < 0 ? Currency() : StoredToQuantity(Quantities[static_cast<size_t>(i)]);
}

// Setting 0 keeps the key with a zero value. The log receives the quantity read back from its
// stored form, under Towar and Id, so both should be set before the call.
void TDostawa::SetQuantity(int warehouse, bool reserved, Currency value)
{
    const std::int32_t stored = QuantityToStored(value);
    const std::string key = QuantityKey(warehouse, reserved);
    const int i = FindKey(QuantityKeys, key);
    if (i < 0) {
        QuantityKeys.push_back(key);
        Quantities.push_back(stored);
    } else {
        Quantities[static_cast<size_t>(i)] = stored;
    }
    if (rules_->Log)
        rules_->Log->QuantitySet(Towar, Id, key, StoredToQuantity(stored));
}

Currency TDostawa::GetLotStock(int warehouse) const
{
    if (warehouse >= 0)
        return GetQuantity(warehouse, false);
    // Summed in 64 bits, because several 32-bit quantities together can exceed 32 bits.
    std::int64_t sum = 0;
    for (size_t i = 0; i < QuantityKeys.size(); ++i)
        if (!IsReservedKey(QuantityKeys[i]))
            sum += Quantities[i];
    return StoredToQuantity(sum);
}

Currency TDostawa::GetLotReserved(int warehouse) const
{
    if (warehouse >= 0)
        return GetQuantity(warehouse, true);
    std::int64_t sum = 0;
    for (size_t i = 0; i < QuantityKeys.size(); ++i)
        if (IsReservedKey(QuantityKeys[i]))
            sum += Quantities[i];
    return StoredToQuantity(sum);
}

// For a negative warehouse it counts indexes 0 to WarehouseCount - 1 only. With two listed
// warehouses holding 5 and 3, and 7 left under index 4, GetLotStock(-1) gives 15 but this gives 8
// when nothing is reserved.
Currency TDostawa::GetAvailable(int warehouse) const
{
    if (warehouse >= 0)
        return GetQuantity(warehouse, false) - GetQuantity(warehouse, true);
    Currency sum;
    for (int w = 0; w < rules_->WarehouseCount; ++w)
        sum += GetQuantity(w, false) - GetQuantity(w, true);
    return sum;
}

// Looks at each value, reserved ones included, and not at a sum: 5 in one warehouse and -5 in
// another is not empty. A lot without quantity keys is empty.
bool TDostawa::IsEmpty() const
{
    return std::all_of(Quantities.begin(), Quantities.end(), [](std::int32_t q) { return q == 0; });
}

void TDostawa::SetProducent(std::string_view text)
{
    // The cleaned text is what gets compared, so setting the same raw text again does not mark a
    // change.
    std::string clean = util::ReplaceReservedChars(text);
    if (clean != Producent) {
        Producent = std::move(clean);
        Touch();
    }
}

void TDostawa::SetSupplier(std::string_view text)
{
    std::string clean = util::ReplaceReservedChars(text);
    if (clean != Dostawca) {
        Dostawca = std::move(clean);
        Touch();
    }
}

void TDostawa::SetRemarks(std::string_view text)
{
    std::string clean = util::ReplaceReservedChars(text);
    if (clean != MojeUwagi) {
        MojeUwagi = std::move(clean);
        Touch();
    }
}

void TDostawa::SetDate(DateTime date)
{
    if (std::fabs(date - Data) >= kMillisecond) {
        Data = date;
        Touch();
    }
}

// Takes over the source's change time and its rules too; a list that must keep its own rules calls
// SetRules afterwards.
void TDostawa::Assign(const TDostawa& source)
{
    if (this == &source)
        return;
    Id = source.Id;
    Producent = source.Producent;
    Data = source.Data;
    QuantityKeys = source.QuantityKeys;
    Quantities = source.Quantities;
    PriceKeys = source.PriceKeys;
    Prices = source.Prices;
    Dostawca = source.Dostawca;
    MojeUwagi = source.MojeUwagi;
    Zmiana = source.Zmiana;
    Vat = source.Vat;
    Towar = source.Towar;
    NowaKarty = source.NowaKarty;
    rules_ = source.rules_;
}

// Prices are merged, not replaced: keys missing in source stay, unless they are the other form of
// a copied price.
void TDostawa::CopyFrom(const TDostawa& source, bool withPrices, bool keepDate)
{
    if (withPrices) {
        // Copies, so that the loop does not depend on arrays it changes when source is this same
        // lot.
        const std::vector<std::string> keys = source.PriceKeys;
        const std::vector<std::int32_t> values = source.Prices;
        for (size_t i = 0; i < keys.size(); ++i) {
            SetPriceByKey(keys[i], StoredToPrice(values[i]));
            const std::string other = OtherFormKey(keys[i]);
            if (FindKey(PriceKeys, other) >= 0)
                DeletePrice(other);
        }
    }
    MojeUwagi = source.MojeUwagi;
    Producent = source.Producent;
    if (!keepDate)
        Data = source.Data;
    Dostawca = source.Dostawca;
    // Must come after the price loop, whose calls set the change time to now. Keeping the source's
    // time lets MergeNewer see the two lots as equally new next time.
    Zmiana = source.Zmiana;
}

void TDostawa::AddQuantities(const TDostawa& source)
{
    const std::vector<std::string> keys = source.QuantityKeys;
    const std::vector<std::int32_t> values = source.Quantities;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int own = FindKey(QuantityKeys, keys[i]);
        const std::int64_t sum =
            static_cast<std::int64_t>(values[i]) + (own < 0 ? 0 : Quantities[static_cast<size_t>(own)]);
        // The conversion back to stored form is made only for its range check. It runs before the
        // arrays are touched, so a total that does not fit adds no key; keys handled earlier in
        // the loop keep their new sums.
        const Currency total = StoredToQuantity(sum);
        (void)QuantityToStored(total);
        if (own < 0) {
            QuantityKeys.push_back(keys[i]);
            Quantities.push_back(0);
        }
        // Looked up again because own is still -1 for a key that was just added.
        Quantities[static_cast<size_t>(FindKey(QuantityKeys, keys[i]))] = static_cast<std::int32_t>(sum);
        if (rules_->Log)
            rules_->Log->QuantitySet(Towar, Id, keys[i], total);
    }
}

// Compares equal keys only and converts nothing between net and gross. The test is one-sided: a 0
// in other agrees with anything, but a 0 here against 5.00 there does not, so swapping the two
// lots can change the answer.
bool TDostawa::PricesAgree(const TDostawa& other) const
{
    for (size_t i = 0; i < PriceKeys.size(); ++i) {
        const int j = FindKey(other.PriceKeys, PriceKeys[i]);
        if (j >= 0 && other.Prices[static_cast<size_t>(j)] != 0 && other.Prices[static_cast<size_t>(j)] != Prices[i])
            return false;
    }
    return true;
}

std::string TDostawa::GetSupplierName(store::TBiggerIniFile& companies) const
{
    if (Dostawca.empty())
        return {};
    std::string name = companies.ReadString(Dostawca, "nazwa", "");
    return name.empty() ? Dostawca : name;
}

// Each entry starts with a TAB; TDostawyLista::DebugText cuts off the first one.
std::string TDostawa::DebugText() const
{
    std::string text;
    for (size_t i = 0; i < QuantityKeys.size(); ++i)
        text +=
            '\t' + Id + '\t' + QuantityKeys[i] + '\t' + util::FormatNumberSpec("%n", StoredToQuantity(Quantities[i]));
    return text;
}

// MergeNewer compares this time to decide which copy of a lot is newer.
void TDostawa::Touch() { Zmiana = util::Now(); }

}  // namespace orv::trade
