#pragma once

// What the program asks about goods names: whether a name is a service, is
// in the offer (the root of the goods folder tree), is composite; the
// ordered-only goods ("towary"/"towzam": goods that exist only to be
// ordered, left out of every list but those of the purchase side); the
// lists of goods names the drop-downs and the price list offer, filtered
// for the section they are made for; and the moves of a name between the
// folders of the goods tree.

#include "app/queries/goods_questions.h"
#include "app/queries/list_row_look.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/folders/folder_tree.h"
#include "util/lists/string_list.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::trade {

// The entry open in the editor, as the goods questions see it.
struct OpenGoodsEntry {
    // The name of the goods item open on the goods card (section 100), or
    // the name last chosen in a document's position.
    std::string Name{};
    // The position kind of the open entry: 1 goods, 2 service, 3 outside
    // the offer.
    int Kind = 1;
};

// The options the questions read ("towary" of the company settings).
struct GoodsQueryOptions {
    // "wlmag": stock keeping.
    bool StockKeeping = true;
    // "wlsklad": composite goods (only with stock keeping).
    bool CompositeGoods = true;
    // "dodaju": services print with "U/" before their name.
    bool ServiceMark = false;
};

// What the stock part answers about a goods item's deliveries, for the
// pictures of the goods list.  Until the stock part hands its answers in,
// both are null: no item counts as in stock or with several deliveries, and
// the list shows the plain goods picture instead of "out of stock".
struct GoodsStockAnswers {
    // A delivery of the item has a quantity above 0.
    std::function<bool(std::string_view name)> HasAnyStock{};
    // The item's deliveries differ in price or texts.
    std::function<bool(std::string_view name)> HasDistinctLots{};
    // The item's stored deliveries as the search criteria read them.
    std::function<std::unique_ptr<model::TGoodsLots>(std::string_view name)> Lots{};
};

struct GoodsQuerySources {
    // The goods store "towary"; null while no company is open.
    std::function<store::TBiggerIniFile*()> Goods{};
    // The goods folder tree; null while none is loaded.
    std::function<util::TTrTree*()> Tree{};
    // The ordered-only list's stored text; null: no list is kept.
    std::function<std::string*()> OrderedOnly{};
    std::function<GoodsQueryOptions()> Options{};
    // The entry open in the editor; null or nothing: none is open.
    std::function<std::optional<OpenGoodsEntry>()> Open{};
    // Whether the goods item has components.  Composite goods come with
    // the components part; until it is there this is null and no goods
    // item is composite.
    std::function<bool(std::string_view name)> HasComponents{};
    // The goods search of the goods list: the names the search field finds
    // while it holds criteria; null or nothing: no search.
    std::function<std::optional<util::TStringList>()> SearchResult{};
    GoodsStockAnswers Stock{};
};

// A row of the price list.
struct PriceListGoods {
    std::string Name{};
    // The unit ("jm") ending in "."; mode 1 only.
    std::string UnitKey{};
    Currency Price{};
};

enum class PriceListOrder { kByName = 0, kByUnit = 1, kByPrice = 2 };

// Orders (6), purchases (11) and waste records (204): the purchase side,
// whose lists leave composite goods out and keep the ordered-only ones.
bool IsPurchaseLikeSection(model::SectionCode section);

class GoodsQueries : public app::GoodsQuestions {
public:
    explicit GoodsQueries(GoodsQuerySources sources);
    GoodsQueries(const GoodsQueries&) = delete;
    GoodsQueries& operator=(const GoodsQueries&) = delete;

    // The name of the goods item being edited: on the goods card the card's
    // name; otherwise the last name chosen in a position.
    std::string GetCurrentGoodsName() const;
    // The open entry's kind for its own name; otherwise the record's
    // "usluga", which a record without it answers as "no stock keeping".
    bool IsService(std::string_view name) const override;
    // The name is in the offer: the root of the goods tree holds it.  With
    // checkOpen the open entry decides for its own name (its record exists
    // and it is not outside the offer).
    bool GoodsExists(std::string_view name, bool checkOpen) const;
    bool IsCompositeGoods(std::string_view name) const override;
    std::unique_ptr<model::TGoodsLots> LoadLots(std::string_view name) const override
    {
        return s_.Stock.Lots ? s_.Stock.Lots(name) : nullptr;
    }
    // What the goods list's row picture is made of.
    app::GoodsFacts RowFacts(std::string_view name) const;
    // The stock part's answers (see GoodsStockAnswers).
    void SetStockAnswers(GoodsStockAnswers answers) { s_.Stock = std::move(answers); }
    // The goods search of the goods list (see GoodsQuerySources); null: none.
    void SetSearchResult(std::function<std::optional<util::TStringList>()> result)
    {
        s_.SearchResult = std::move(result);
    }
    // The components part's answers: whether a goods item has components,
    // and whether the leaves of a composite are services only (its row
    // picture).  The lists filtered before are made again.
    void SetComponentAnswers(std::function<bool(std::string_view name)> hasComponents,
                             std::function<bool(std::string_view name)> servicesOnly);
    // "U/" + name for a service while the mark is on.
    std::string MarkServiceName(std::string_view name) const;

    // The ordered-only list.
    bool IsInGoodsNameList(std::string_view name) const;
    void AddToGoodsNameList(std::string_view name);
    void RemoveFromGoodsNameList(std::string_view name);
    void RemoveNamesFromGoodsNameList(const util::TStringList& names);

    // The copy of a folder's values as the section's lists see them: the
    // goods search's result while it holds one (in the goods section), else
    // less the composite goods on the purchase side and less the
    // ordered-only goods elsewhere (section 0: unfiltered).  The result of
    // the last call is kept for the same side, folder and number of names.
    void FilterGoodsValues(util::TStringList& values, const util::TTrItem& folder, model::SectionCode section);
    void DropGoodsFilterCache();

    // The names of the offer as the section's lists see them.
    util::TStringList CreateGoodsNameList(bool sorted, model::SectionCode section) override;
    // The names of the offer (as for invoices) that are composite, sorted.
    util::TStringList CreateCompositeGoodsNameList();
    // The price list's goods (names as for invoices).  The price of a goods
    // item (mode 2) comes from priceOf; null: no price.
    std::vector<PriceListGoods> CollectPriceListGoods(PriceListOrder order,
                                                      const std::function<Currency(const std::string&)>& priceOf);

    // The folder's values (the root: the whole offer), with its subfolders'
    // when recursive, through the filter of the section.
    util::TStringList FolderValues(std::string_view folder, bool recursive, model::SectionCode section);

private:
    GoodsQueryOptions Options() const;
    util::TStringList OrderedOnlyLines() const;
    void WriteOrderedOnly(const util::TStringList& lines);
    bool IsOpenName(std::string_view name) const;

    GoodsQuerySources s_;
    std::function<bool(std::string_view name)> servicesOnly_;
    // The last filter result.
    struct Cache {
        bool PurchaseLike = false;
        const util::TTrItem* Folder = nullptr;
        // How many names came in: a copy with the subfolders, or of a
        // folder that got a name since, is another copy.
        int InputCount = 0;
        util::TStringList Names;
    };
    std::optional<Cache> cache_;
};

// Moves a name between folders of a tree.  Not in the offer: the name
// leaves every folder (the root too); the answer is whether it was in any.
// In the offer: the root gets the name when it lacks it; then, when that
// changed the root or force is set, the new folder (created when it is
// missing and createFolder is set) gets it and the old folder below the
// root, when it is another, loses it.  A folder name that is not found
// stands for no folder; the empty name is the root.
struct FolderMove {
    std::string OldFolder{};
    std::string NewFolder{};
    std::string Name{};
    bool InOffer = true;
    bool Force = false;
    bool CreateFolder = false;
};
bool MoveItemToFolder(util::TTrTree& tree, const FolderMove& move);

}  // namespace orv::trade
