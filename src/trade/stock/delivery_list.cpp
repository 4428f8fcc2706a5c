/*
 * Manages the delivery lots of one goods item: reads them from the goods store, searches and
 * values them, merges them with another list and writes them back. Load fills the list, sets the
 * VAT rate, which the record lacks, and makes the template a copy of the last lot. A failed read
 * is remembered in readProblem_, and from then on Zapisz refuses to write, so the stored value
 * survives. Flags set on lots while working, Dotknieta and DoUsuniecia, steer the sorting and
 * pruning done before a save.
 */
#include "trade/stock/delivery_list.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/random_bytes.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orv::trade {

using namespace orv::literals;

namespace {

// Two characters of 32..131: 10 000 ids.
constexpr int kIdCount = 100 * 100;
// Pruning of empty lots that are not marked for deletion stops when the list is down to this many
// lots, empty or not.
constexpr int kKeptEmpty = 5;
// Differs from -1, which GetAvailable already takes as all listed warehouses together.
constexpr int kNoStockCondition = -2;

// Turns days into whole milliseconds, 0.5 into 43200000, so that dates can be compared exactly.
std::int64_t Milliseconds(DateTime date) { return std::llround(date * 86400000.0); }

// The general price list with price index 0, that is the key "n" or "b".
PriceAsked BaseSalePrice(bool grossPrices) { return {.Net = !grossPrices}; }

}  // namespace

TDostawyLista::TDostawyLista(SharedStockRules rules, util::TRandomState* random)
    : rules_(std::move(rules)), random_(random), template_(std::make_unique<TDostawa>(rules_))
{}

std::unique_ptr<util::TStrClass> TDostawyLista::NewItem() const
{
    auto delivery = std::make_unique<TDostawa>(rules_);
    delivery->Towar = Towar;
    return delivery;
}

void TDostawyLista::SetAsString(std::string_view text)
{
    try {
        util::TStrList::SetAsString(text);
    } catch (const orv::Error&) {
        // Drops lots read before the failure, so that a half-read list is not taken for the whole;
        // the error goes on to Load, which records it.
        Clear();
        throw;
    }
}

void TDostawyLista::Load(const StockSources& sources, std::string_view goodsName)
{
    // Set before the record is read because NewItem copies it into the lots it makes.
    Towar = std::string(goodsName);
    readProblem_.reset();
    store::TBiggerIniFile& goods = sources.Goods();
    try {
        SetAsString(goods.ReadString(goodsName, "dost", ""));
    } catch (const orv::Error& error) {
        readProblem_ = "Nie można odczytać dostaw towaru „"_w + Towar +
                       "”. Zapisane dostawy zostają bez zmian, a zmiany stanu tego towaru nie będą zapisywane."_w;
        platform::LogLine("TDostawyLista.Load: " + Towar + ": " + error.what());
    }
    // Lots come out of the record without a rate, and without it a price held in the other form
    // could not be converted properly. The rate is set before the template copies a lot, so the
    // copy has it too.
    SetVatRate(sources.VatRate ? sources.VatRate(goods.ReadString(goodsName, "vat", "")) : Currency());
    if (Count() > 0)
        template_->Assign(*GetDelivery(Count() - 1));
    template_->Towar = Towar;
}

// Cleanup runs before the checks, so the list in memory is pruned and sorted even when nothing
// gets written. Pruning goes first and therefore picks empty lots by their order before the sort.
DeliverySave TDostawyLista::Zapisz(const StockSources& sources, bool cleanup)
{
    if (cleanup) {
        Prune();
        SortForSave();
    }
    if (readProblem_) {
        platform::LogLine("TDostawyLista.Zapisz: " + Towar + ": not written, the stored value could not be read");
        return DeliverySave::kRefused;
    }
    store::TBiggerIniFile& goods = sources.Goods();
    // Goods without a record are reported back to the caller and get no record here.
    if (!goods.SectionExists(Towar))
        return DeliverySave::kNoRecord;
    const std::string value = GetAsString();
    goods.WriteString(Towar, "dost", value);
    if (rules_->Log)
        rules_->Log->ListWritten(Towar, "TDostawyLista.Zapisz", value);
    return DeliverySave::kWritten;
}

std::string TDostawyLista::NewId() const
{
    // With all 10 000 ids taken the loop below would never find a free one.
    if (Count() >= kIdCount)
        throw orv::Error("Towar „"_w + Towar + "” ma już największą możliwą liczbę dostaw."_w);
    while (true) {
        std::string id = random_ ? util::BytesToPrintable(random_->GetRandomBytes(2)) : util::RandomPrintableString(2);
        if (!FindById(id))
            return id;
    }
}

// The id is drawn before the lot joins the list, and a full list raises an error with nothing
// added. The rate comes from the template, because a lot made here does not pass through Load.
TDostawa* TDostawyLista::AddDelivery(std::string_view producer, DateTime date)
{
    auto delivery = std::make_unique<TDostawa>(rules_);
    delivery->Id = NewId();
    delivery->Towar = Towar;
    delivery->Vat = template_->Vat;
    delivery->SetProducent(producer);
    delivery->SetDate(date);
    TDostawa* added = delivery.get();
    Add(std::move(delivery));
    return added;
}

TDostawa* TDostawyLista::FindById(std::string_view id) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetDelivery(i)->Id == id)
            return GetDelivery(i);
    return nullptr;
}

Currency TDostawyLista::GetStock(int warehouse) const
{
    Currency sum;
    for (int i = 0; i < Count(); ++i)
        sum += GetDelivery(i)->GetLotStock(warehouse);
    return sum;
}

Currency TDostawyLista::GetReserved(int warehouse) const
{
    Currency sum;
    for (int i = 0; i < Count(); ++i)
        sum += GetDelivery(i)->GetLotReserved(warehouse);
    return sum;
}

// Returns the first non-zero price in list order, from lots other than delivery. With sameSupplier
// delivery must not be null, which FindPrice checks before it asks for that. A lot whose available
// quantity is 0 or less is skipped unless the stock condition is off.
Currency TDostawyLista::FirstOtherPrice(const TDostawa* delivery, const PriceAsked& asked, int warehouse,
                                        bool sameSupplier) const
{
    const std::string key = TDostawa::PriceKey(asked);
    const std::string otherKey = TDostawa::OtherFormKey(key);
    for (int i = 0; i < Count(); ++i) {
        const TDostawa* other = GetDelivery(i);
        if (other == delivery)
            continue;
        if (sameSupplier && !util::AnsiSameText(other->Dostawca, delivery->Dostawca))
            continue;
        if (warehouse != kNoStockCondition && other->GetAvailable(warehouse) <= Currency())
            continue;
        const Currency price = other->GetPriceByKeys(key, otherKey, asked.Net);
        if (price != Currency())
            return price;
    }
    return {};
}

// Tries the lot's own price, then other lots of the same supplier, then any other lot. Each
// fallback is a fresh call with one condition fewer: first the stock condition goes, then the
// price list name. Asked for list "X" in warehouse 2, it searches "X" with stock in 2, then "X"
// without regard to stock, then the general list, also without regard to stock. It ends because
// each call drops a condition for good; 0 means no price was found.
Currency TDostawyLista::FindPrice(const TDostawa* delivery, const PriceAsked& asked, int warehouse) const
{
    Currency price = delivery ? delivery->GetPrice(asked) : Currency();
    if (price == Currency() && delivery && !delivery->Dostawca.empty())
        price = FirstOtherPrice(delivery, asked, warehouse, true);
    if (price == Currency())
        price = FirstOtherPrice(delivery, asked, warehouse, false);
    if (price == Currency() && warehouse != kNoStockCondition)
        return FindPrice(delivery, asked, kNoStockCondition);
    if (price == Currency() && !asked.Kind.empty()) {
        PriceAsked withoutKind = asked;
        withoutKind.Kind.clear();
        return FindPrice(delivery, withoutKind, warehouse);
    }
    return price;
}

// With anyNonZero a lot with a negative available quantity qualifies as well.
TDostawa* TDostawyLista::FindFirstAvailable(int warehouse, bool anyNonZero) const
{
    for (int i = 0; i < Count(); ++i) {
        const Currency available = GetDelivery(i)->GetAvailable(warehouse);
        if (anyNonZero ? available != Currency() : available > Currency())
            return GetDelivery(i);
    }
    return nullptr;
}

TDostawa* TDostawyLista::FindOldestAvailable(int warehouse) const
{
    TDostawa* oldest = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TDostawa* delivery = GetDelivery(i);
        // The strict comparison keeps the lot that stands earlier in the list when two dates are
        // equal.
        if (delivery->GetAvailable(warehouse) > Currency() && (!oldest || delivery->Data < oldest->Data))
            oldest = delivery;
    }
    return oldest;
}

TDostawa* TDostawyLista::FindLastBySupplier(std::string_view supplier) const
{
    // Goes from the end, where SortForSave puts the latest dates.
    for (int i = Count() - 1; i >= 0; --i)
        if (util::AnsiSameText(GetDelivery(i)->Dostawca, supplier))
            return GetDelivery(i);
    return nullptr;
}

TDostawa* TDostawyLista::FindAutoCreated() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetDelivery(i)->Utworzona)
            return GetDelivery(i);
    return nullptr;
}

TDostawa* TDostawyLista::FindCardLot() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetDelivery(i)->NowaKarty)
            return GetDelivery(i);
    return nullptr;
}

// Compares each lot that is not empty with the first such lot, so fewer than two of them give
// false. Prices go through GetPrice, so a net and a gross price that convert to the same amount
// count as equal.
bool TDostawyLista::HasDistinctLots(bool grossPrices) const
{
    const TDostawa* first = nullptr;
    for (int i = 0; i < Count(); ++i) {
        const TDostawa* delivery = GetDelivery(i);
        if (delivery->IsEmpty())
            continue;
        if (!first) {
            first = delivery;
            continue;
        }
        if (delivery->GetPrice(BaseSalePrice(grossPrices)) != first->GetPrice(BaseSalePrice(grossPrices)) ||
            !util::AnsiSameText(delivery->Dostawca, first->Dostawca) ||
            !util::AnsiSameText(delivery->Producent, first->Producent))
            return true;
    }
    return false;
}

// Tests each lot's sum over all its warehouses, listed or not. A lot with 5 in one and -5 in
// another sums to 0 and does not count.
bool TDostawyLista::HasAnyStock() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetDelivery(i)->GetLotStock(-1) > Currency())
            return true;
    return false;
}

// With a null delivery the list is emptied and nothing is merged.
void TDostawyLista::KeepOnly(TDostawa* delivery, bool merge)
{
    // Runs backwards so that a deletion does not shift the lots still to be visited.
    for (int i = Count() - 1; i >= 0; --i) {
        if (GetDelivery(i) == delivery)
            continue;
        if (merge && delivery)
            delivery->AddQuantities(*GetDelivery(i));
        DeleteAt(i);
    }
}

// A lot known by its id takes over the newer data but keeps its own quantities; a lot added as
// missing arrives with the quantities of source. The result tells whether anything changed.
bool TDostawyLista::MergeNewer(const TDostawyLista& source, bool withPrices, bool addMissing,
                               ReceivedDeliveries* received)
{
    constexpr double kMillisecond = 1.0 / 86400000.0;
    bool changed = false;
    for (int i = 0; i < source.Count(); ++i) {
        const TDostawa* incoming = source.GetDelivery(i);
        if (TDostawa* own = FindById(incoming->Id)) {
            // The incoming lot must be newer by more than a millisecond, so equal times and tiny
            // differences between floating-point dates do not trigger a copy.
            if (incoming->Zmiana - own->Zmiana > kMillisecond) {
                own->CopyFrom(*incoming, withPrices, false);
                changed = true;
            }
        } else if (addMissing) {
            auto copy = std::make_unique<TDostawa>(rules_);
            copy->Assign(*incoming);
            // Assign has just brought in the rules of the source lot; this list's rules must
            // replace them.
            copy->SetRules(rules_);
            copy->Towar = Towar;
            Add(std::move(copy));
            if (received)
                (void)received->IsReceivedLot(Towar, incoming->Id, false, true);
            changed = true;
        }
    }
    return changed;
}

// The read problem is copied as well, so a copy of an unreadable list is refused by Zapisz too.
// Each copied lot, and the template, gets this list's rules back after its own Assign.
void TDostawyLista::Assign(const TDostawyLista& source)
{
    if (this == &source)
        return;
    Clear();
    Towar = source.Towar;
    for (int i = 0; i < source.Count(); ++i) {
        auto copy = std::make_unique<TDostawa>(rules_);
        copy->Assign(*source.GetDelivery(i));
        copy->SetRules(rules_);
        Add(std::move(copy));
    }
    template_->Assign(source.Template());
    template_->SetRules(rules_);
    readProblem_ = source.readProblem_;
}

void TDostawyLista::SetVatRate(Currency rate)
{
    for (int i = 0; i < Count(); ++i)
        GetDelivery(i)->Vat = rate;
    template_->Vat = rate;
}

// Reads the stored lots into a temporary list and takes prices and change time from the lot with
// the same id. Lots not yet stored keep their prices, and when the record cannot be read the
// temporary list is empty and nothing changes here.
void TDostawyLista::RefreshPrices(const StockSources& sources)
{
    TDostawyLista stored(rules_, random_);
    stored.Load(sources, Towar);
    for (int i = 0; i < Count(); ++i) {
        TDostawa* delivery = GetDelivery(i);
        if (const TDostawa* kept = stored.FindById(delivery->Id)) {
            delivery->PriceKeys = kept->PriceKeys;
            delivery->Prices = kept->Prices;
            delivery->Zmiana = kept->Zmiana;
        }
    }
}

// Values one lot when deliveryIndex is 0 or more, otherwise the whole list. Reserved pieces are
// included, and a lot without a price of its own is valued at the price FindPrice takes from
// another lot.
Currency TDostawyLista::StockValue(bool net, bool purchase, int warehouse, int deliveryIndex) const
{
    const PriceAsked asked{.Net = net, .Purchase = purchase};
    long double sum = 0;
    const int first = deliveryIndex >= 0 ? deliveryIndex : 0;
    const int last = deliveryIndex >= 0 ? deliveryIndex : Count() - 1;
    Currency total;
    for (int i = first; i <= last; ++i) {
        const TDostawa* delivery = GetDelivery(i);
        const Currency quantity =
            warehouse >= 0 ? delivery->GetQuantity(warehouse, false) : delivery->GetLotStock(warehouse);
        const Currency price = FindPrice(delivery, asked, kNoStockCondition);
        // Both factors are scaled integers, so their product carries the scale twice and is
        // divided by it once. Floating point avoids a 64-bit overflow in the product. Each lot is
        // rounded before it is added, so the total equals the sum of the single lot values.
        sum = static_cast<long double>(quantity.Raw()) * static_cast<long double>(price.Raw()) / Currency::kScale;
        total += Currency::FromRaw(static_cast<std::int64_t>(std::nearbyint(sum)));
    }
    return total;
}

std::string TDostawyLista::DebugText() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i)
        text += GetDelivery(i)->DebugText();
    return text.empty() ? text : text.substr(1);
}

// The first pass removes empty lots marked for deletion but always leaves one lot. The second
// removes other empty lots from the front while more than five remain: of eight lots with four
// empty, the first three empty ones go.
void TDostawyLista::Prune()
{
    for (int i = 0; i < Count();) {
        const TDostawa* delivery = GetDelivery(i);
        if (Count() > 1 && delivery->DoUsuniecia && delivery->IsEmpty())
            DeleteAt(i);
        else
            ++i;
    }
    for (int i = 0; i < Count() && Count() > kKeptEmpty;) {
        if (GetDelivery(i)->IsEmpty())
            DeleteAt(i);
        else
            ++i;
    }
}

// Orders by date, then puts untouched lots before touched ones, then compares suppliers byte by
// byte. Load copies its template from the last lot, so this order also decides which lot that is.
void TDostawyLista::SortForSave()
{
    Sort([](const util::TStrClass& a, const util::TStrClass& b) {
        const auto& x = static_cast<const TDostawa&>(a);
        const auto& y = static_cast<const TDostawa&>(b);
        const std::int64_t dx = Milliseconds(x.Data), dy = Milliseconds(y.Data);
        if (dx != dy)
            return dx < dy ? -1 : 1;
        if (x.Dotknieta != y.Dotknieta)
            return x.Dotknieta ? 1 : -1;
        return x.Dostawca.compare(y.Dostawca) < 0 ? -1 : (x.Dostawca == y.Dostawca ? 0 : 1);
    });
}

// Takes the stock of one warehouse out of every touched lot except target and returns the sum for
// the caller to place. With a target, lots whose prices disagree with it keep their stock.
Currency TDostawyLista::DrainTouchedLots(int warehouse, const TDostawa* target)
{
    Currency drained;
    for (int i = 0; i < Count(); ++i) {
        TDostawa* delivery = GetDelivery(i);
        if (delivery == target || !delivery->Dotknieta)
            continue;
        if (target && !delivery->PricesAgree(*target))
            continue;
        drained += delivery->GetLotStock(warehouse);
        delivery->SetQuantity(warehouse, false, Currency());
        // Only a mark: Prune deletes the lot if its other warehouses and its reserved quantities
        // are 0 as well.
        delivery->DoUsuniecia = true;
    }
    return drained;
}

}  // namespace orv::trade
