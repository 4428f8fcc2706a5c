#pragma once

// TSkladnikiUtils: the components object of an open company.  It keeps the
// services the composite routines use, the substitutes table of the last
// composite read and the composite list of the document being edited, and
// walks the component trees: where a goods item is used, the flattened
// components of a composite, the kinds of its leaves and the goods of a
// document widened by their components.
//
// Every walk guards against a composite that contains itself through
// other composites: the names on the current path are kept (CompositePath),
// and entering a name already on it raises CompositeCycle naming the goods.
// A component named like its own composite is skipped by every walk.

#include "platform/error.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_services.h"
#include "trade/composites/component_substitutes.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::trade {

// A composite reached again below itself:
// "Towar złożony „A” zawiera sam siebie (A > B > A)."
class CompositeCycle : public orv::Error {
public:
    // path: the names from the outermost down to the repeated one.
    explicit CompositeCycle(std::vector<std::string> path);
    const std::vector<std::string>& Path() const { return path_; }

private:
    std::vector<std::string> path_;
};

// The composites on the path of a tree walk, outermost first.
class CompositePath {
public:
    // Raises CompositeCycle when the name (letter case ignored) is on the
    // path already.
    void Enter(std::string_view name);
    void Leave();
    bool Contains(std::string_view name) const;
    int Depth() const { return static_cast<int>(names_.size()); }

    // Enter in the constructor, Leave in the destructor.
    class Step {
    public:
        Step(CompositePath& path, std::string_view name) : path_(path) { path_.Enter(name); }
        ~Step() { path_.Leave(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        CompositePath& path_;
    };

private:
    std::vector<std::string> names_;
};

// What the leaves under a composite are.
struct ComponentKinds {
    bool HasGoods = false;
    bool HasServices = false;
};

class TSkladnikiUtils {
public:
    explicit TSkladnikiUtils(CompositeServices services = {});
    TSkladnikiUtils(const TSkladnikiUtils&) = delete;
    TSkladnikiUtils& operator=(const TSkladnikiUtils&) = delete;

    CompositeServices& Services() { return s_; }
    const CompositeServices& Services() const { return s_; }
    TZamienniki& Substitutes() { return substitutes_; }
    // The current recipient of the substitutes (lower-cased).
    void SetRecipient(std::string_view recipient) { substitutes_.SetRecipient(recipient); }

    // The composite list of the document being edited.
    TZlozoneLista& Document() { return *document_; }
    // Emptied when a document is created or loaded, or the components
    // editor opens.
    void ClearDocument();
    // Fills the list from a document's header key "sklad".
    void LoadDocument(std::string_view text);

    // The company's VAT rates (the default rates without a company).
    const VatRateList& Rates() const;
    // The rate labels followed by "Składniki".
    std::vector<std::string> RateLabels() const;
    // The document being edited; its rate is 1 inside a HomeCurrencyScope.
    CompositeDocument CurrentDocument() const;
    // The goods store; null while no company is open.
    store::TBiggerIniFile* Goods() const;

    // Whether the goods item has components: the document's entry when the
    // document list is not empty and not being built and has one, else the
    // goods records that hold "sklad".
    bool HasComponents(std::string_view name);
    // The function is on, the goods exists, has components and is no
    // service.
    bool IsCompositeGoods(std::string_view name);
    // The stored goods-form components of the goods record ("sklad").
    std::string StoredComponents(std::string_view name) const;
    // Tells the "sklad" cache that the goods record changed.
    void RefreshComponentKey(std::string_view name);

    // The goods containing name directly or through other composites, depth
    // first (a name may occur more than once).
    util::TStringList WhereUsed(std::string_view name);
    // The components under name (not name itself), each with its total
    // quantity per unit of name in thousandths as the item's integer
    // object; one item per path.
    util::TStringList Flatten(std::string_view name, bool withComposites, bool withLeaves);
    ComponentKinds GetComponentKinds(std::string_view name);
    // Names widened by the components (composites and leaves) stored in the
    // document's header key "sklad" (and the goods records), sorted, without
    // duplicates; the editor's list is kept.
    void ExpandDocumentGoods(util::TStringList& names, store::TBiggerIniFile& headers, std::string_view documentKey);
    // The same from the document's packed copies (the header's "sklad").
    void ExpandDocumentGoods(util::TStringList& names, std::string_view storedCopies);
    // For each index of before whose name is not in after while after has
    // that index: before's name into oldNames, after's into newNames.
    static void DiffComponentNames(const TSkladnikiLista& before, const TSkladnikiLista& after,
                                   util::TStringList& oldNames, util::TStringList& newNames);

private:
    friend class HomeCurrencyScope;

    void WhereUsedInto(std::string_view name, util::TStringList& result, CompositePath& path,
                       const std::vector<std::pair<std::string, std::string>>& stored);
    void FlattenInto(std::string_view name, Currency multiplier, bool withComposites, bool withLeaves,
                     util::TStringList& result, CompositePath& path);

    CompositeServices s_;
    TZamienniki substitutes_;
    std::unique_ptr<TZlozoneLista> document_;
    VatRateList defaultRates_;
    int homeCurrency_ = 0;
};

// While it lives the components are priced in home currency (the
// document's rate counts as 1): the document's copies keep home prices.
class HomeCurrencyScope {
public:
    explicit HomeCurrencyScope(TSkladnikiUtils& utils) : utils_(utils) { ++utils_.homeCurrency_; }
    ~HomeCurrencyScope() { --utils_.homeCurrency_; }
    HomeCurrencyScope(const HomeCurrencyScope&) = delete;
    HomeCurrencyScope& operator=(const HomeCurrencyScope&) = delete;

private:
    TSkladnikiUtils& utils_;
};

}  // namespace orv::trade
