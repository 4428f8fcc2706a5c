/*
 * Answers questions about goods names from sources handed in as functions, which are asked anew at
 * each call and tested for null first. Lists take one path: FolderValues copies a folder's names
 * and FilterGoodsValues trims them for the section, while the offer, composite and price lists
 * build on that result. The last filtered list is shared state in cache_, dropped when the
 * ordered-only list or the component answers change. MoveItemToFolder stands apart and works only
 * on the tree it is given.
 */
#include "trade/goods/goods_queries.h"

#include "store/bigger_ini_file.h"
#include "util/folders/folder_change.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace orv::trade {

using model::SectionCode;

namespace {

// The separator of the ordered-only list's names.
constexpr char kSeparator = '\x95';

// Compares with AnsiSameText rather than byte by byte and returns the first match, or -1. The
// root, folder and ordered-only lookups here go through it, so they agree on what counts as the
// same name.
int IndexOfName(const util::TStringList& lines, std::string_view name)
{
    for (int i = 0; i < lines.Count(); ++i)
        if (util::AnsiSameText(lines[i], name))
            return i;
    return -1;
}

// Makes units written with and without the dot sort as one group: "szt" and "szt." both give
// "szt.", and an empty unit gives ".".
std::string WithDot(std::string unit)
{
    if (unit.empty() || unit.back() != '.')
        unit += '.';
    return unit;
}

}  // namespace

bool IsPurchaseLikeSection(SectionCode section)
{
    return section == SectionCode::kOrder || section == SectionCode::kPurchase || section == SectionCode::kWaste;
}

GoodsQueries::GoodsQueries(GoodsQuerySources sources) : s_(std::move(sources)) {}

GoodsQueryOptions GoodsQueries::Options() const { return s_.Options ? s_.Options() : GoodsQueryOptions{}; }

std::string GoodsQueries::GetCurrentGoodsName() const
{
    const std::optional<OpenGoodsEntry> open = s_.Open ? s_.Open() : std::nullopt;
    return open ? util::Trim(open->Name) : std::string();
}

// Only the open entry's name is trimmed; the name asked about is compared as it comes.
bool GoodsQueries::IsOpenName(std::string_view name) const
{
    const std::optional<OpenGoodsEntry> open = s_.Open ? s_.Open() : std::nullopt;
    return open && util::AnsiSameText(util::Trim(open->Name), name);
}

// The open entry's kind wins over the stored record, so a kind changed in the editor counts before
// it is saved.
bool GoodsQueries::IsService(std::string_view name) const
{
    if (IsOpenName(name))
        return s_.Open()->Kind == 2;
    store::TBiggerIniFile* goods = s_.Goods ? s_.Goods() : nullptr;
    // Serves as the default for a record without "usluga" and as the answer when no store is open:
    // with stock keeping off, such an item counts as a service.
    const bool noStock = !Options().StockKeeping;
    return goods ? goods->ReadBool(name, "usluga", noStock) : noStock;
}

bool GoodsQueries::GoodsExists(std::string_view name, bool checkOpen) const
{
    if (checkOpen && IsOpenName(name)) {
        store::TBiggerIniFile* goods = s_.Goods ? s_.Goods() : nullptr;
        // For the open entry the tree is not consulted: it needs a stored record and a kind other
        // than 3, even if the root holds its name.
        return goods && goods->SectionExists(name) && s_.Open()->Kind != 3;
    }
    util::TTrTree* tree = s_.Tree ? s_.Tree() : nullptr;
    return tree && IndexOfName(tree->Root().Values(), name) >= 0;
}

// Both options must be on, the name must be in the offer and have components, and it must not be a
// service. A null HasComponents means nothing is composite.
bool GoodsQueries::IsCompositeGoods(std::string_view name) const
{
    const GoodsQueryOptions options = Options();
    if (!options.StockKeeping || !options.CompositeGoods || !s_.HasComponents || !GoodsExists(name, true))
        return false;
    return s_.HasComponents(name) && !IsService(name);
}

app::GoodsFacts GoodsQueries::RowFacts(std::string_view name) const
{
    app::GoodsFacts facts;
    store::TBiggerIniFile* goods = s_.Goods ? s_.Goods() : nullptr;
    if (!goods || !goods->SectionExists(name))
        return facts;
    facts.Exists = true;
    facts.Service = IsService(name);
    facts.Composite = IsCompositeGoods(name);
    facts.ServicesOnly = facts.Composite && servicesOnly_ && servicesOnly_(name);
    facts.Categories = goods->ReadString(name, "Kateg", "");
    // Without the stock part's answers the stock is not known: the item
    // shows as plain goods rather than as out of stock.
    if (s_.Stock.HasAnyStock) {
        facts.HasDeliveries = goods->ValueExists(name, "dost");
        // Each fact depends on the one before: an item with a "dost" key but no quantity left has
        // HasDeliveries true, InStock false and DistinctDeliveries false, and its lots are not
        // compared.
        facts.InStock = facts.HasDeliveries && s_.Stock.HasAnyStock(name);
        facts.DistinctDeliveries = facts.InStock && s_.Stock.HasDistinctLots && s_.Stock.HasDistinctLots(name);
    }
    return facts;
}

// Purchase-side lists in the cache were filtered with the old HasComponents, so they go along with
// it.
void GoodsQueries::SetComponentAnswers(std::function<bool(std::string_view name)> hasComponents,
                                       std::function<bool(std::string_view name)> servicesOnly)
{
    s_.HasComponents = std::move(hasComponents);
    servicesOnly_ = std::move(servicesOnly);
    DropGoodsFilterCache();
}

std::string GoodsQueries::MarkServiceName(std::string_view name) const
{
    if (Options().ServiceMark && IsService(name))
        return "U/" + std::string(name);
    return std::string(name);
}

util::TStringList GoodsQueries::OrderedOnlyLines() const
{
    util::TStringList lines;
    const std::string* text = s_.OrderedOnly ? s_.OrderedOnly() : nullptr;
    if (!text)
        return lines;
    // One name between separators; a list written one name a line reads too.
    std::string name;
    // Empty names are dropped, so CR LF counts as one break: A, 0x95, B, CR, LF, C gives A, B and
    // C. The exchange also empties name for the next one.
    auto flush = [&] {
        if (!name.empty())
            lines.Add(std::exchange(name, {}));
    };
    for (char c : *text) {
        if (c == kSeparator || c == '\r' || c == '\n')
            flush();
        else
            name += c;
    }
    flush();
    return lines;
}

// Replaces the whole stored text and joins with 0x95 only, so a list read one name a line changes
// to that form at its first write.
void GoodsQueries::WriteOrderedOnly(const util::TStringList& lines)
{
    std::string* text = s_.OrderedOnly ? s_.OrderedOnly() : nullptr;
    if (!text)
        return;
    std::string joined;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            joined += kSeparator;
        joined += lines[i];
    }
    *text = std::move(joined);
}

bool GoodsQueries::IsInGoodsNameList(std::string_view name) const { return IndexOfName(OrderedOnlyLines(), name) >= 0; }

void GoodsQueries::AddToGoodsNameList(std::string_view name)
{
    util::TStringList lines = OrderedOnlyLines();
    if (IndexOfName(lines, name) >= 0)
        return;
    lines.Add(std::string(name));
    WriteOrderedOnly(lines);
    // The lists made before still show the name.
    DropGoodsFilterCache();
}

void GoodsQueries::RemoveFromGoodsNameList(std::string_view name)
{
    util::TStringList lines = OrderedOnlyLines();
    const int index = IndexOfName(lines, name);
    if (index < 0)
        return;
    lines.Delete(index);
    WriteOrderedOnly(lines);
    DropGoodsFilterCache();
}

void GoodsQueries::RemoveNamesFromGoodsNameList(const util::TStringList& names)
{
    util::TStringList lines = OrderedOnlyLines();
    const int before = lines.Count();
    for (int i = 0; i < names.Count(); ++i)
        if (const int index = IndexOfName(lines, names[i]); index >= 0)
            lines.Delete(index);
    // An unchanged count means no name was found, so neither the stored text nor the cache is
    // touched.
    if (lines.Count() == before)
        return;
    WriteOrderedOnly(lines);
    DropGoodsFilterCache();
}

void GoodsQueries::FilterGoodsValues(util::TStringList& values, const util::TTrItem& folder, SectionCode section)
{
    if (section == SectionCode::kGoods && s_.SearchResult) {
        // A search result replaces the incoming names whatever the folder, and returns before the
        // cache, which therefore holds only folder lists. An empty result still counts as a search
        // and shows an empty list.
        if (std::optional<util::TStringList> found = s_.SearchResult()) {
            values.Assign(*found);
            values.Sort();
            return;
        }
    }
    const bool purchaseLike = IsPurchaseLikeSection(section);
    const int inputCount = values.Count();
    // The key holds the folder's address and the number of names, not the names themselves. A
    // change that leaves the count alike, such as one name swapped for another, is not noticed
    // here and needs DropGoodsFilterCache.
    if (cache_ && cache_->PurchaseLike == purchaseLike && cache_->Folder == &folder &&
        cache_->InputCount == inputCount) {
        values.Assign(cache_->Names);
        return;
    }
    if (model::ToInt(section) != 0) {
        const util::TStringList orderedOnly = OrderedOnlyLines();
        util::TStringList kept;
        for (int i = 0; i < values.Count(); ++i) {
            const std::string& name = values[i];
            // The two sides drop different goods: a composite item is left out of an order but
            // kept for an invoice, and an ordered-only item the other way round.
            const bool out = purchaseLike ? IsCompositeGoods(name) : IndexOfName(orderedOnly, name) >= 0;
            if (!out)
                kept.Add(name);
        }
        values.Assign(kept);
    }
    cache_ = Cache{.PurchaseLike = purchaseLike, .Folder = &folder, .InputCount = inputCount, .Names = {}};
    cache_->Names.Assign(values);
}

void GoodsQueries::DropGoodsFilterCache() { cache_.reset(); }

// An unknown folder or a missing tree gives an empty list. The filter works on the copy from
// GetValues, so the folder in the tree keeps its names.
util::TStringList GoodsQueries::FolderValues(std::string_view folder, bool recursive, SectionCode section)
{
    util::TStringList values;
    util::TTrTree* tree = s_.Tree ? s_.Tree() : nullptr;
    util::TTrItem* item = tree ? tree->FindByName(folder) : nullptr;
    if (!item)
        return values;
    std::unique_ptr<util::TStringList> copy = item->GetValues(recursive);
    FilterGoodsValues(*copy, *item, section);
    values.Assign(*copy);
    return values;
}

util::TStringList GoodsQueries::CreateGoodsNameList(bool sorted, SectionCode section)
{
    // Subfolders need not be read, as the root itself holds every name of the offer.
    util::TStringList names = FolderValues("", false, section);
    if (sorted)
        names.Sort();
    return names;
}

// The list is made as for a sales invoice because the purchase side would filter out the very
// composites wanted here. Ordered-only goods are therefore missing from it.
util::TStringList GoodsQueries::CreateCompositeGoodsNameList()
{
    const util::TStringList offer = CreateGoodsNameList(false, SectionCode::kSalesInvoice);
    util::TStringList composite;
    for (int i = 0; i < offer.Count(); ++i)
        if (IsCompositeGoods(offer[i]))
            composite.Add(offer[i]);
    composite.Sort();
    return composite;
}

std::vector<PriceListGoods>
GoodsQueries::CollectPriceListGoods(PriceListOrder order, const std::function<Currency(const std::string&)>& priceOf)
{
    const util::TStringList names = CreateGoodsNameList(false, SectionCode::kSalesInvoice);
    store::TBiggerIniFile* goods = s_.Goods ? s_.Goods() : nullptr;
    std::vector<PriceListGoods> rows;
    for (int i = 0; i < names.Count(); ++i) {
        // The sort key is read once per row, before sorting, so comparisons call neither the store
        // nor priceOf. A key the chosen order does not use stays at its default.
        PriceListGoods row{.Name = names[i], .UnitKey = {}, .Price = {}};
        if (order == PriceListOrder::kByUnit && goods)
            row.UnitKey = WithDot(goods->ReadString(row.Name, "jm", ""));
        if (order == PriceListOrder::kByPrice && priceOf)
            row.Price = priceOf(row.Name);
        rows.push_back(std::move(row));
    }
    // Equal units or prices fall through to the name: at prices 5, 3 and 3 the two items at 3 come
    // first, ordered by name. Rows equal in that too keep the order of the offer.
    std::stable_sort(rows.begin(), rows.end(), [order](const PriceListGoods& a, const PriceListGoods& b) {
        if (order == PriceListOrder::kByUnit)
            if (const int unit = util::AnsiCompareStr(a.UnitKey, b.UnitKey); unit != 0)
                return unit < 0;
        if (order == PriceListOrder::kByPrice && a.Price != b.Price)
            return a.Price < b.Price;
        return util::AnsiCompareStr(a.Name, b.Name) < 0;
    });
    return rows;
}

bool MoveItemToFolder(util::TTrTree& tree, const FolderMove& move)
{
    if (!move.InOffer) {
        bool changed = false;
        // Repeated because the name may stand in several folders; the loop ends when RemoveValue
        // finds none left.
        while (tree.RemoveValue(move.Name))
            changed = true;
        return changed;
    }
    util::TTrItem* oldFolder = tree.FindByName(move.OldFolder);
    util::TTrItem* newFolder = tree.FindByName(move.NewFolder);
    bool changed = false;
    util::TStringList& root = tree.Root().Values();
    if (IndexOfName(root, move.Name) < 0) {
        root.Add(move.Name);
        changed = true;
    }
    // Without Force, a name the root already held stays in its present folders, even when
    // OldFolder and NewFolder differ.
    if (!changed && !move.Force)
        return false;
    if (move.CreateFolder && !newFolder && !move.NewFolder.empty()) {
        (void)util::TDodajUsunFolder(util::TFolderChangeKind::Add, "", move.NewFolder, "").ApplyTo(tree);
        // The pointer was null, so the folder is looked up again. This lookup, not the ignored
        // result of ApplyTo, tells whether the folder now exists.
        newFolder = tree.FindByName(move.NewFolder);
    }
    if (newFolder && !move.NewFolder.empty() && IndexOfName(newFolder->Values(), move.Name) < 0) {
        newFolder->Values().Add(move.Name);
        changed = true;
    }
    // The root is left out because it must keep each name of the offer. If NewFolder was not
    // found, the name still leaves OldFolder and then remains in the root.
    if (oldFolder && oldFolder != newFolder && oldFolder != &tree.Root()) {
        if (const int index = IndexOfName(oldFolder->Values(), move.Name); index >= 0) {
            oldFolder->Values().Delete(index);
            changed = true;
        }
    }
    return changed;
}

}  // namespace orv::trade
