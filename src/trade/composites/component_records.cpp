/*
 * Reads and writes the component lists of composite goods and keeps the copies a document carries.
 * Lists read from a goods record get the recipient's substitutes applied, and saving turns them
 * back first, so the record holds base names. Building a document's copies prices each composite
 * through a grid and then recurses into its composite components. Meanwhile the Building counter
 * is above 0, which makes lookups read the goods records instead of entries that are still being
 * filled.
 */
#include "trade/composites/component_records.h"

#include "store/bigger_ini_file.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_grid.h"
#include "trade/composites/component_walks.h"
#include "trade/goods/goods_save.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/used_deliveries.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>

namespace orv::trade {

namespace {

constexpr char kEscapedField = '\x97';
constexpr char kEscapedRecord = '\x98';

bool IsSeparatorByte(char c)
{
    // char may be signed, and then 0x95 would compare as a negative number and miss the range.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x95 && byte <= 0x98;
}

const std::vector<std::string>& DefaultLabels()
{
    static const std::vector<std::string> labels = VatRateList().LabelsWithComponents();
    return labels;
}

std::vector<std::string> LabelsOrDefault(std::vector<std::string> labels)
{
    return labels.empty() ? DefaultLabels() : std::move(labels);
}

// Keeps empty fields, so a text ending in a separator gives an empty last part. Empty text gives
// no parts, so it loads as an empty list and not as one nameless component. The parts are views
// into text and must not outlive it.
std::vector<std::string_view> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string_view Field(const std::vector<std::string_view>& fields, size_t index)
{
    return index < fields.size() ? fields[index] : std::string_view();
}

std::string Replace(std::string_view text, char from, char to)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

}  // namespace

std::string CleanGoodsName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (IsSeparatorByte(c))
            c = ' ';
    return out;
}

bool HasSeparatorBytes(std::string_view name) { return std::any_of(name.begin(), name.end(), IsSeparatorByte); }

// Raw counts ten-thousandths, so whole is in thousandths and rest decides the rounding. Raw 12345
// gives 1234 and rest 5; 1234 is even and stays, giving 12340. Raw 12355 gives 1235, which is odd
// and moves up, giving 12360. Division truncates towards zero, so negative amounts have a negative
// rest and need the second branch: -12355 becomes -12360.
Currency RoundQuantity(Currency quantity)
{
    const std::int64_t raw = quantity.Raw();
    std::int64_t whole = raw / 10;
    const std::int64_t rest = raw % 10;
    if (rest > 5 || (rest == 5 && whole % 2 != 0))
        ++whole;
    else if (rest < -5 || (rest == -5 && whole % 2 != 0))
        --whole;
    return Currency::FromRaw(whole * 10);
}

// ---- TSkladnik

std::string TSkladnik::Pack(ComponentForm form, const std::vector<std::string>& labels) const
{
    std::string text = Name;
    text += util::kFieldSeparator;
    text += util::CurrToPacked(RoundQuantity(Quantity), {.ThreeDecimals = true});
    text += util::kFieldSeparator;
    text += util::CurrToPacked(Discount);
    text += util::kFieldSeparator;
    text += Delivery;
    if (form == ComponentForm::kDocument) {
        text += util::kFieldSeparator;
        text += util::CurrToPacked(Price);
        text += util::kFieldSeparator;
        // The rate is stored as its label, so the record still finds its rate when the labels
        // change order. An index outside the labels, -1 included, leaves the field empty, which
        // reads back as -1.
        if (VatRate >= 0 && VatRate < static_cast<int>(labels.size()))
            text += labels[static_cast<size_t>(VatRate)];
    }
    return text;
}

void TSkladnik::Unpack(std::string_view text, ComponentForm form, const std::vector<std::string>& labels)
{
    const std::vector<std::string_view> fields = SplitFields(text, util::kFieldSeparator);
    Name = std::string(Field(fields, 0));
    Quantity = util::PackedToCurr(Field(fields, 1), {.ThreeDecimals = true});
    Discount = util::PackedToCurr(Field(fields, 2));
    Delivery = std::string(Field(fields, 3));
    // Reset before the early return, so an object used for a second record does not keep the price
    // and rate of the first.
    Price = Currency();
    VatRate = -1;
    if (form != ComponentForm::kDocument)
        return;
    Price = util::PackedToCurr(Field(fields, 4));
    const std::string_view label = Field(fields, 5);
    if (label.empty())
        return;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (util::AnsiSameText(labels[i], label)) {
            VatRate = static_cast<int>(i);
            return;
        }
    }
    // Records of older versions kept the index itself.
    VatRate = static_cast<int>(util::PackedToInt64(label));
}

std::string TSkladnik::GetAsString() const { return Pack(form_, labels_ ? *labels_ : DefaultLabels()); }

void TSkladnik::SetAsString(std::string_view text) { Unpack(text, form_, labels_ ? *labels_ : DefaultLabels()); }

// ---- TSkladnikiLista

TSkladnikiLista::TSkladnikiLista(std::vector<std::string> labels) : labels_(LabelsOrDefault(std::move(labels))) {}

std::unique_ptr<util::TStrClass> TSkladnikiLista::NewItem() const
{
    auto item = std::make_unique<TSkladnik>();
    item->form_ = form_;
    // Points at the list's own vector, so the item sees later SetLabels calls and must not outlive
    // the list.
    item->labels_ = &labels_;
    return item;
}

std::string TSkladnikiLista::GetAsString() const { return SaveToString(form_); }

void TSkladnikiLista::SetAsString(std::string_view text) { LoadFromString(text, form_); }

void TSkladnikiLista::LoadFromString(std::string_view text, ComponentForm form)
{
    // Set before the components are added, because AddComponent copies the list's form into each
    // item.
    form_ = form;
    Clear();
    for (std::string_view part : SplitFields(text, util::kRecordSeparator)) {
        TSkladnik* item = AddComponent();
        item->Unpack(part, form, labels_);
    }
}

std::string TSkladnikiLista::SaveToString(ComponentForm form) const
{
    return util::JoinEach(static_cast<size_t>(Count()), util::kRecordSeparator,
                          [&](size_t i) { return Get(static_cast<int>(i))->Pack(form, labels_); });
}

TSkladnik* TSkladnikiLista::AddComponent()
{
    auto item = std::make_unique<TSkladnik>();
    item->form_ = form_;
    item->labels_ = &labels_;
    TSkladnik* added = item.get();
    Add(std::move(item));
    return added;
}

void TSkladnikiLista::LoadFromGoods(TSkladnikiUtils& utils, std::string_view goodsName)
{
    Clear();
    if (utils.IsCompositeGoods(goodsName))
        LoadFromString(utils.StoredComponents(goodsName), ComponentForm::kGoods);
    if (Count() > 0)
        ApplySubstitutes(utils.Substitutes(), goodsName, true);
}

void TSkladnikiLista::SaveToGoods(TSkladnikiUtils& utils, std::string_view goodsName)
{
    store::TBiggerIniFile* goods = utils.Goods();
    if (!goods)
        return;
    // Comes after the check for the goods file, so a list that can't be saved keeps its names, and
    // before the text is made, so base names are stored. The list still holds the base names
    // afterwards.
    ApplySubstitutes(utils.Substitutes(), goodsName, false);
    const std::string name(goodsName);
    const std::string text = SaveToString(ComponentForm::kGoods);
    RecordGoodsChange(utils.Services().CardChanges, name, [&] {
        if (text.empty())
            goods->DeleteKey(name, "sklad");
        else
            goods->WriteString(name, "sklad", text);
    });
    utils.RefreshComponentKey(name);
    if (utils.Services().TrackLocalChange)
        utils.Services().TrackLocalChange(name);
}

void TSkladnikiLista::ApplySubstitutes(TZamienniki& table, std::string_view goodsName, bool forwards)
{
    // Leaves the shared table loaded for this goods item; a caller working on another item must
    // load that one again.
    table.Load(goodsName);
    const SubstitutePairs pairs = table.GetPairs();
    if (pairs.Replaced.Empty())
        return;
    const util::TStringList& from = forwards ? pairs.Replaced : pairs.Substitutes;
    const util::TStringList& to = forwards ? pairs.Substitutes : pairs.Replaced;
    // Each name is looked up once, so pairs do not chain: with A→B and B→C, a component A becomes
    // B and not C. The count check skips a name that has no partner in the other list.
    for (int i = 0; i < Count(); ++i) {
        TSkladnik* item = Get(i);
        const int index = from.IndexOf(item->Name);
        if (index >= 0 && index < to.Count())
            item->Name = to[index];
    }
}

TSkladnik* TSkladnikiLista::FindByName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (util::AnsiSameText(Get(i)->Name, name))
            return Get(i);
    return nullptr;
}

void TSkladnikiLista::RenameComponents(const util::TStringList& oldNames, const util::TStringList& newNames)
{
    for (int i = 0; i < Count(); ++i) {
        TSkladnik* item = Get(i);
        const int index = oldNames.IndexOf(item->Name);
        if (index >= 0 && index < newNames.Count())
            item->Name = newNames[index];
    }
}

bool TSkladnikiLista::ReplaceName(std::string_view oldName, std::string_view newName, bool onlyCheck)
{
    bool found = false;
    for (int i = 0; i < Count(); ++i) {
        TSkladnik* item = Get(i);
        if (!util::AnsiSameText(item->Name, oldName))
            continue;
        found = true;
        if (onlyCheck)
            return true;
        item->Name = std::string(newName);
    }
    return found;
}

void TSkladnikiLista::AssignLots(TSkladnikiUtils& utils, TDostawyListaLista& deliveries, bool takeFlag)
{
    for (int i = 0; i < Count(); ++i) {
        TSkladnik* item = Get(i);
        if (utils.IsCompositeGoods(item->Name))
            continue;
        TDostawyLista* lots = deliveries.Get(item->Name, true);
        if (!lots)
            continue;
        // The delivery the component already names is preferred while the list still has it. The
        // deliveries taken live in a local, and just the first one's key goes into the component,
        // even when the quantity spreads over several. If nothing is taken, the old key stays.
        const TDostawa* delivery = lots->FindById(item->Delivery);
        if (!delivery)
            delivery = lots->FindFirstAvailable(0, !lots->Rules()->DeliveryMode);
        TUzyteDostawy used;
        used.TakeFromLots(*lots, delivery, 0, item->Quantity, {.AlwaysDistribute = takeFlag});
        if (used.Count() > 0)
            item->Delivery = used.GetEntryId(0);
    }
}

void TSkladnikiLista::Assign(const TSkladnikiLista& source)
{
    if (this == &source)
        return;
    // The labels come first, since rates travel as label text and must be resolved against the
    // same labels. The document form is used whatever the source's form, because the goods form
    // would drop prices and rates. Passing through text also rounds quantities to thousandths.
    labels_ = source.labels_;
    LoadFromString(source.SaveToString(ComponentForm::kDocument), ComponentForm::kDocument);
    form_ = source.form_;
}

// ---- TZlozony

std::string TZlozony::GetAsString() const
{
    // An entry is split at 0x95 and the document's list at 0x96, so separators left inside the
    // nested list would cut it apart. Each has its own replacement byte, so SetAsString can tell
    // them apart again.
    std::string list = Components.SaveToString(ComponentForm::kDocument);
    list = Replace(list, util::kFieldSeparator, kEscapedField);
    list = Replace(list, util::kRecordSeparator, kEscapedRecord);
    std::string text = Name;
    text += util::kFieldSeparator;
    text += list;
    text += util::kFieldSeparator;
    text += PricesNet ? "1" : "0";
    return text;
}

void TZlozony::SetAsString(std::string_view text)
{
    const std::vector<std::string_view> fields = SplitFields(text, util::kFieldSeparator);
    Name = std::string(Field(fields, 0));
    std::string list = Replace(Field(fields, 1), kEscapedField, util::kFieldSeparator);
    list = Replace(list, kEscapedRecord, util::kRecordSeparator);
    Components.LoadFromString(list, ComponentForm::kDocument);
    PricesNet = util::DigitTextToBool(Field(fields, 2), true);
}

// ---- TZlozoneLista

std::unique_ptr<util::TStrClass> TZlozoneLista::NewItem() const { return std::make_unique<TZlozony>(labels_); }

TZlozony* TZlozoneLista::Find(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (util::AnsiSameText(Get(i)->Name, name))
            return Get(i);
    return nullptr;
}

TZlozony* TZlozoneLista::AddEntry(std::string name, bool pricesNet)
{
    auto entry = std::make_unique<TZlozony>(labels_);
    entry->Name = std::move(name);
    entry->PricesNet = pricesNet;
    TZlozony* added = entry.get();
    Add(std::move(entry));
    return added;
}

ComponentsRef TZlozoneLista::GetComponents(TSkladnikiUtils& utils, std::string_view name, bool loadIfMissing)
{
    ComponentsRef ref;
    // AddComposite adds an entry before its components are known, so a lookup during building
    // could meet an empty list. List points at the heap object held by Owned, so moving the result
    // keeps it valid; a List taken from an entry lives only as long as that entry.
    if (Building == 0) {
        if (TZlozony* entry = Find(name)) {
            ref.List = &entry->Components;
            return ref;
        }
    }
    if (loadIfMissing || Building > 0) {
        ref.Owned = std::make_unique<TSkladnikiLista>(labels_);
        ref.Owned->LoadFromGoods(utils, name);
        ref.List = ref.Owned.get();
    }
    return ref;
}

bool TZlozoneLista::Owns(const TSkladnikiLista* list) const
{
    if (Building > 0 || !list)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (&Get(i)->Components == list)
            return true;
    return false;
}

bool TZlozoneLista::IsNetFor(const TSkladnikiLista* list, bool documentNet) const
{
    if (Building > 0 || !list)
        return documentNet;
    for (int i = 0; i < Count(); ++i)
        if (&Get(i)->Components == list)
            return Get(i)->PricesNet;
    return documentNet;
}

void TZlozoneLista::AddMissing(const TZlozoneLista& source)
{
    for (int i = 0; i < source.Count(); ++i) {
        const TZlozony* entry = source.Get(i);
        if (Find(entry->Name))
            continue;
        auto copy = std::make_unique<TZlozony>(labels_);
        // Copied as text so that rates are matched by label against this list's labels, where the
        // same rate may have another index.
        copy->SetAsString(entry->GetAsString());
        Add(std::move(copy));
    }
}

namespace {

// A counter and not a flag, since scopes nest: BuildFromPositions and each AddComposite level
// raise it by one. The destructor lowers it also when an exception leaves the scope. Copying is
// barred because a copy would lower it twice.
class BuildingScope {
public:
    explicit BuildingScope(TZlozoneLista& list) : list_(list) { ++list_.Building; }
    ~BuildingScope() { --list_.Building; }
    BuildingScope(const BuildingScope&) = delete;
    BuildingScope& operator=(const BuildingScope&) = delete;

private:
    TZlozoneLista& list_;
};

}  // namespace

void TZlozoneLista::BuildFromPositions(TSkladnikiUtils& utils, const std::vector<std::string>& positionNames)
{
    BuildingScope building(*this);
    for (const std::string& name : positionNames)
        if (!name.empty() && utils.IsCompositeGoods(name))
            AddComposite(utils, name);
}

void TZlozoneLista::AddComposite(TSkladnikiUtils& utils, std::string_view name)
{
    CompositePath path;
    AddComposite(utils, name, path);
}

// Fills the composite's own entry first and then recurses, so a composite is added before those
// inside it. The whole recursion shares one path, which gets each level's name through a Step.
void TZlozoneLista::AddComposite(TSkladnikiUtils& utils, std::string_view name, CompositePath& path)
{
    CompositePath::Step step(path, name);
    BuildingScope building(*this);
    const CompositeDocument document = utils.CurrentDocument();
    TZlozony* entry = AddEntry(std::string(name), document.PricesNet);
    TGrid grid;
    {
        HomeCurrencyScope home(utils);
        grid.LoadComponents(utils, name, nullptr, false);
    }
    const std::unique_ptr<TSkladnikiLista> components =
        grid.ToComponents(utils.Rates(), ComponentForm::kDocument, true);
    entry->Components.Assign(*components);
    for (int i = 0; i < components->Count(); ++i) {
        const std::string& component = components->Get(i)->Name;
        // A composite that names itself as a component is skipped, or the recursion would enter it
        // again at once.
        if (util::AnsiSameText(component, name))
            continue;
        if (utils.IsCompositeGoods(component))
            AddComposite(utils, component, path);
    }
}

}  // namespace orv::trade
