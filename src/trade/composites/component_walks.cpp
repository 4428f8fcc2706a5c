/*
 * Walks the nesting of composite goods: down to the components with FlattenInto, up to the
 * composites that use an item with WhereUsedInto. Both recurse with a shared CompositePath holding
 * the names on the way from the start, so a loop in the data ends in a CompositeCycle exception
 * and not in endless recursion. HasComponents and the upward walk ask the document's own copies in
 * document_ before the goods records, so an answer can change with the document loaded. The goods
 * store, the rates and the key cache are fetched through callbacks at each use and may be null.
 */
#include "trade/composites/component_walks.h"

#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/key_exists_preload.h"
#include "trade/amounts/money_rounding.h"
#include "util/text/locale_compare.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;

namespace {

std::string CycleMessage(const std::vector<std::string>& path)
{
    std::string chain;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0)
            chain += " > ";
        chain += path[i];
    }
    const std::string name = path.empty() ? std::string() : path.back();
    return "Towar złożony „"_w + name + "” zawiera sam siebie ("_w + chain + ")."_w;
}

// The quantity in thousandths, as list items carry it.
std::intptr_t Thousandths(Currency quantity) { return static_cast<std::intptr_t>(RoundQuantity(quantity).Raw() / 10); }

}  // namespace

Currency CompositeLevels::ApplyTo(int level, Currency price) const
{
    return Apply ? Apply(level, price) : RoundMoney(price);
}

// ---- CompositeCycle, CompositePath

CompositeCycle::CompositeCycle(std::vector<std::string> path) : orv::Error(CycleMessage(path)), path_(std::move(path))
{}

bool CompositePath::Contains(std::string_view name) const
{
    return std::any_of(names_.begin(), names_.end(),
                       [name](const std::string& entered) { return util::AnsiSameText(entered, name); });
}

// Throws before adding the name, so a failed Enter needs no Leave. Only the loop is reported, not
// the way to it: with A, B, C entered, entering B gives B, C, B.
void CompositePath::Enter(std::string_view name)
{
    if (Contains(name)) {
        std::vector<std::string> cycle;
        auto first = std::find_if(names_.begin(), names_.end(),
                                  [name](const std::string& entered) { return util::AnsiSameText(entered, name); });
        cycle.assign(first, names_.end());
        cycle.emplace_back(name);
        throw CompositeCycle(std::move(cycle));
    }
    names_.emplace_back(name);
}

void CompositePath::Leave()
{
    if (!names_.empty())
        names_.pop_back();
}

// ---- TSkladnikiUtils

TSkladnikiUtils::TSkladnikiUtils(CompositeServices services)
    : s_(std::move(services)), substitutes_([this] { return Goods(); }, [this] { return s_.CardChanges; }),
      document_(std::make_unique<TZlozoneLista>())
{
    document_->SetLabels(RateLabels());
}

const VatRateList& TSkladnikiUtils::Rates() const
{
    const VatRateList* rates = s_.Rates ? s_.Rates() : nullptr;
    return rates ? *rates : defaultRates_;
}

std::vector<std::string> TSkladnikiUtils::RateLabels() const { return Rates().LabelsWithComponents(); }

CompositeDocument TSkladnikiUtils::CurrentDocument() const
{
    CompositeDocument document = s_.Document ? s_.Document() : CompositeDocument{};
    // While homeCurrency_ is above zero the rate is replaced in the returned copy only; the other
    // settings still come from the document.
    if (homeCurrency_ > 0)
        document.CurrencyRate = Currency::FromUnits(1);
    return document;
}

store::TBiggerIniFile* TSkladnikiUtils::Goods() const { return s_.Goods ? s_.Goods() : nullptr; }

void TSkladnikiUtils::ClearDocument()
{
    document_->Clear();
    document_->SetLabels(RateLabels());
}

void TSkladnikiUtils::LoadDocument(std::string_view text)
{
    ClearDocument();
    document_->SetAsString(text);
}

bool TSkladnikiUtils::HasComponents(std::string_view name)
{
    // A document copy settles the answer even when it is empty: an item with components in its
    // record but none in its copy gives false. While Building is not zero the copies are passed
    // over.
    if (document_->Count() > 0 && document_->Building == 0)
        if (const TZlozony* entry = document_->Find(name))
            return entry->Components.Count() > 0;
    if (store::TKeyExistsPreload* keys = s_.ComponentKeys ? s_.ComponentKeys() : nullptr)
        return keys->Contains(name);
    store::TBiggerIniFile* goods = Goods();
    return goods && goods->KeyExists(name, "sklad");
}

bool TSkladnikiUtils::IsCompositeGoods(std::string_view name)
{
    if (name.empty() || (s_.FunctionOn && !s_.FunctionOn()))
        return false;
    // Whether it has components is asked first: the answer is at hand (the
    // key cache), while the goods list is searched name by name, which
    // every row of a long document would otherwise pay for.
    if (!HasComponents(name))
        return false;
    if (s_.GoodsExists) {
        if (!s_.GoodsExists(name))
            return false;
    } else {
        store::TBiggerIniFile* goods = Goods();
        if (!goods || !goods->SectionExists(name))
            return false;
    }
    // An item that has components but is a service does not count as composite, so FlattenInto
    // treats it as a leaf.
    if (s_.IsService)
        return !s_.IsService(name);
    store::TBiggerIniFile* goods = Goods();
    return !(goods && goods->ReadBool(name, "usluga", false));
}

std::string TSkladnikiUtils::StoredComponents(std::string_view name) const
{
    store::TBiggerIniFile* goods = Goods();
    return goods ? goods->ReadString(name, "sklad", "") : std::string();
}

void TSkladnikiUtils::RefreshComponentKey(std::string_view name)
{
    if (store::TKeyExistsPreload* keys = s_.ComponentKeys ? s_.ComponentKeys() : nullptr)
        keys->Refresh(name);
}

util::TStringList TSkladnikiUtils::WhereUsed(std::string_view name)
{
    util::TStringList result;
    store::TBiggerIniFile* goods = Goods();
    if (!goods)
        return result;
    // Only goods whose record holds components (or whose document copy
    // does) can contain another; read their components once.
    std::vector<std::pair<std::string, std::string>> stored;
    for (auto& [section, value] : goods->ReadKeyOfSections("", "sklad", ""))
        if (!value.empty() || (document_->Count() > 0 && document_->Find(section)))
            stored.emplace_back(std::move(section), std::move(value));
    CompositePath path;
    try {
        WhereUsedInto(name, result, path, stored);
    } catch (const CompositeCycle& cycle) {
        // The path climbs from a component to its composites: told from the
        // outermost composite down.
        std::vector<std::string> down = cycle.Path();
        // Example: A holds B, B holds C and C holds A. Climbing from C meets C, B, A, C; reversed
        // it reads C > A > B > C, each name holding the next.
        std::reverse(down.begin(), down.end());
        throw CompositeCycle(std::move(down));
    }
    return result;
}

void TSkladnikiUtils::WhereUsedInto(std::string_view name, util::TStringList& result, CompositePath& path,
                                    const std::vector<std::pair<std::string, std::string>>& stored)
{
    CompositePath::Step step(path, name);
    TSkladnikiLista components(document_->Labels());
    for (const auto& [candidate, value] : stored) {
        bool found = false;
        if (const TZlozony* entry = document_->Find(candidate)) {
            found = entry->Components.FindByName(name) != nullptr;
        } else if (value.find(name) != std::string::npos) {
            // The plain text search spares parsing the records without the name; the parse is
            // still needed, because the name may be just a part of a longer one.
            components.LoadFromString(value, ComponentForm::kGoods);
            found = components.FindByName(name) != nullptr;
        }
        // An item that lists itself directly is left out; entering it again would throw, so only
        // loops through another item are reported.
        if (!found || util::AnsiSameText(candidate, name))
            continue;
        result.Add(candidate);
        WhereUsedInto(candidate, result, path, stored);
    }
}

util::TStringList TSkladnikiUtils::Flatten(std::string_view name, bool withComposites, bool withLeaves)
{
    util::TStringList result;
    CompositePath path;
    FlattenInto(name, Currency::FromUnits(1), withComposites, withLeaves, result, path);
    return result;
}

// Quantities multiply on the way down: with 2 B in A and 3 C in B, flattening A gives 6 for C,
// carried as 6000 thousandths. The starting item itself is not listed, and a composite is added
// ahead of its components. An item reached by two ways is added for each, with the quantity of
// that way.
void TSkladnikiUtils::FlattenInto(std::string_view name, Currency multiplier, bool withComposites, bool withLeaves,
                                  util::TStringList& result, CompositePath& path)
{
    CompositePath::Step step(path, name);
    const ComponentsRef components = document_->GetComponents(*this, name, true);
    if (!components)
        return;
    for (int i = 0; i < components->Count(); ++i) {
        const TSkladnik* component = components->Get(i);
        if (util::AnsiSameText(component->Name, name))
            continue;
        const Currency quantity = MulDivKept(multiplier, component->Quantity, Currency::FromUnits(1));
        if (IsCompositeGoods(component->Name)) {
            if (withComposites)
                result.AddIntObject(component->Name, Thousandths(quantity));
            FlattenInto(component->Name, quantity, withComposites, withLeaves, result, path);
        } else if (withLeaves) {
            result.AddIntObject(component->Name, Thousandths(quantity));
        }
    }
}

ComponentKinds TSkladnikiUtils::GetComponentKinds(std::string_view name)
{
    ComponentKinds kinds;
    const util::TStringList leaves = Flatten(name, false, true);
    store::TBiggerIniFile* goods = Goods();
    // Stops once both kinds are seen. Only leaves are judged, so a nested composite does not
    // itself count as goods, and an item without components gives neither kind.
    for (int i = 0; i < leaves.Count() && !(kinds.HasGoods && kinds.HasServices); ++i) {
        const bool service =
            s_.IsService ? s_.IsService(leaves[i]) : (goods && goods->ReadBool(leaves[i], "usluga", false));
        (service ? kinds.HasServices : kinds.HasGoods) = true;
    }
    return kinds;
}

void TSkladnikiUtils::ExpandDocumentGoods(util::TStringList& names, store::TBiggerIniFile& headers,
                                          std::string_view documentKey)
{
    ExpandDocumentGoods(names, headers.ReadString(documentKey, "sklad", ""));
}

void TSkladnikiUtils::ExpandDocumentGoods(util::TStringList& names, std::string_view storedCopies)
{
    auto stored = std::make_unique<TZlozoneLista>(RateLabels());
    stored->SetAsString(storedCopies);
    // Flatten reads document_, so the stored document's copies take the place of the open ones
    // during the walk. putBack is declared after stored and thus destroyed before it: the open
    // document returns even when a cycle throws, and only then is the temporary one freed.
    std::swap(document_, stored);
    struct PutBack {
        std::unique_ptr<TZlozoneLista>& Current;
        std::unique_ptr<TZlozoneLista>& Saved;
        ~PutBack() { std::swap(Current, Saved); }
    } putBack{document_, stored};

    util::TStringList all;
    all.SetSorted(true);
    all.SetDuplicates(util::TDuplicates::dupIgnore);
    for (int i = 0; i < names.Count(); ++i) {
        all.Add(names[i]);
        const util::TStringList below = Flatten(names[i], true, true);
        for (int j = 0; j < below.Count(); ++j)
            all.Add(below[j]);
    }
    // The list is rewritten only after all the walks have succeeded, so a cycle leaves it as
    // given. The new order is the sorted one.
    names.Clear();
    for (int i = 0; i < all.Count(); ++i)
        names.Add(all[i]);
}

void TSkladnikiUtils::DiffComponentNames(const TSkladnikiLista& before, const TSkladnikiLista& after,
                                         util::TStringList& oldNames, util::TStringList& newNames)
{
    for (int i = 0; i < before.Count(); ++i) {
        const std::string& name = before.Get(i)->Name;
        // Names are paired by position: before A, B, C and after A, D, C gives B to D. A name
        // still found anywhere in after is no replacement, nor is one at an index past its end.
        // Both lists grow together, which keeps the matching indexes that RenameReplaced relies
        // on.
        if (after.FindByName(name) || i >= after.Count())
            continue;
        oldNames.Add(name);
        newNames.Add(after.Get(i)->Name);
    }
}

}  // namespace orv::trade
