#pragma once

// Saving a goods item from the position entry: on the goods card (section
// 100) the entry shows the item itself; in a document it describes the
// position being entered and, through it, the goods item of that name.  The
// save decides whether the name is new, existing or renamed, asks what is
// needed ("Nowy towar" with its stock question), writes the keys of the
// goods record ("towary"), files the name in the goods folder tree and keeps
// the stock deliveries in step.  Everything it writes is one transaction of
// the company database: a failure leaves the record, the documents, the
// folders and the deliveries as they were.

#include "model/packagings.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/goods/old_names.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TSqliteFile;
}
namespace orv::util {
class TTrTree;
class UserPrompts;
}  // namespace orv::util

namespace orv::trade {

class GoodsQueries;
class TDostawyUtils;

// The "Rodzaj:" of an entry: 1 goods, 2 service, 3 outside the offer.
enum class GoodsKind : int { kGoods = 1, kService = 2, kOutsideOffer = 3 };

// The entry fields the save reads.
struct GoodsEntry {
    // The name field (trimmed by the save).
    std::string Name{};
    GoodsKind Kind = GoodsKind::kGoods;
    std::string Unit{};
    std::string Pkwiu{};
    std::string Gtu{};
    std::string VatLabel{};
    // The position follows the goods' VAT rate.
    bool RateCurrent = true;
    // In a document the quantity field; on the card the stock shown.
    Currency Quantity{};
    // "Dodaj:" of the card: added to the stock of the card's delivery.
    Currency Add{};
    // The card's additions per delivery of its list (in the list's order),
    // each added to its delivery; when empty, Add goes to the card's
    // delivery.
    std::vector<Currency> Additions{};
    // The stock figure the entry shows is known (not "n/d").
    bool StockKnown = true;
    // The warehouse of the edited position.
    int Warehouse = 0;
    // Export and EU invoices: the packaging fields and "Ilość opakowań:".
    std::string PackagingName{};
    Currency PackageWeight{};
    Currency GoodsWeight{};
    Currency PackageCount{};
    // "Zamów jako:".
    std::string OrderAs{};
    // The attachments as edited, packed ("zalacz"); none: the stored ones
    // stay (a document's position does not edit them).
    std::optional<std::string> Attachments{};
    // "Zawsze zamawiaj:" while the order function is shown.
    std::optional<bool> AlwaysOrder{};
    // "Dolicz:" while it is shown and enabled.
    std::optional<bool> AddOn{};
    // The folder field of the card.
    std::string Folder{};
    // The card's sale prices, written into its delivery by the card itself
    // (through the working set) before the save.
};

// The editor state the save reads.
struct GoodsEditorState {
    model::SectionCode Section = model::SectionCode::kSalesInvoice;
    // Above 0 while the components of a composite item are edited.
    int ComponentLevel = 0;
    // The card: the name it was opened with and its folder then.
    std::string OpenName{};
    std::string LoadedFolder{};
    // The name field differs (letter case included) from the open name.
    bool NameChanged = false;
    // Export and EU invoices whose rate list holds "0 %".
    bool KindForcesRate = false;
    // "inne"/"symb-wlasny".
    bool OwnSymbols = false;
    // The delivery the edited position uses (on the card: the card's).
    std::string PositionDeliveryId{};
    // The open document's names of positions outside the offer; null: the
    // document keeps no such list.
    std::vector<std::string>* OutsideOffer = nullptr;
    // The document's "Nie zmieniaj ogólnych cen".
    bool KeepGeneralPrices = false;
    // The document open in the editor keeps its own texts in memory.
    std::function<bool(model::SectionCode kind, std::string_view key)> IsOpenInEditor{};
};

// The shared network folder's record of a goods save: the record as it
// stood is taken before the save, and after it (also after a failure) the
// change goes out when there is one, with a rename's old name and the
// stock differences the save made.  Empty functions: no shared folder.
struct GoodsCardChanges {
    std::function<bool()> Active{};
    std::function<void(const std::string& name)> Begin{};
    std::function<void(const std::string& name, const std::string& oldName, const std::string& stockDifference)> End{};
};

// Runs a change of the goods item's record inside the shared folder's
// bracket (the record before, the change after); without one it just runs.
void RecordGoodsChange(const GoodsCardChanges* changes, const std::string& name, const std::function<void()>& change);

struct GoodsSaveServices {
    store::TBiggerIniFile& Goods;
    // The company settings ("ovconfig").
    store::TBiggerIniFile& Settings;
    // The company database the stores live in; null: no transaction.
    store::TSqliteFile* Database = nullptr;
    GoodsQueries& Queries;
    util::TTrTree& Tree;
    // The stored text of the ordered-only list (the queries' own).
    std::string* OrderedOnly = nullptr;
    // The open company's deliveries; null: no stock kept.
    TDostawyUtils* Deliveries = nullptr;
    PositionStoreOf PositionsOf{};
    util::UserPrompts& Prompts;
    // Right 15, "Tworzenie towarów przy edycji dokumentów"; null: granted.
    std::function<bool()> MayCreateGoods{};
    // The goods list shows the folders again; null: nothing to show.
    std::function<void()> ReloadGoodsList{};
    // Now; null: the clock's.
    std::function<DateTime()> Now{};
    // Null: nothing recorded for the shared folder.
    const GoodsCardChanges* CardChanges = nullptr;
    // The recently used packagings an export or EU invoice's packaging
    // joins; null: none kept.
    model::TOpakowaniaLista* RecentPackagings = nullptr;
    // The goods card's change of a composite's own stock reaches its
    // components (they are taken when it grows, given back when it falls
    // and the user agrees) and their lists are written; null: the
    // components stay as they are.
    std::function<void(const std::string& name, Currency change)> CompositeCardChange{};
};

// The company's stores and the entry's deliveries and prompts a goods
// save works with.
struct GoodsSaveStores {
    store::TBiggerIniFile& Goods;
    store::TBiggerIniFile& Settings;
    store::TSqliteFile* Database = nullptr;
    TDostawyUtils* Deliveries = nullptr;
    PositionStoreOf PositionsOf{};
    util::UserPrompts& Prompts;
    // The goods card's change of a composite's own stock reaches its
    // components (they are taken when it grows, given back when it falls
    // and the user agrees) and their lists are written; null: the
    // components stay as they are.
    std::function<void(const std::string& name, Currency change)> CompositeCardChange{};
};

// What a goods save takes from the main window: its goods questions (over
// the goods folder tree and the ordered-only list), the user's right to
// create goods, the goods list's reload, the shared folder's record and
// the recently used packagings.
struct GoodsSaveLinks {
    GoodsQueries* Queries = nullptr;
    util::TTrTree* Tree = nullptr;
    // The ordered-only list's stored text, the one the queries keep.
    std::string* OrderedOnly = nullptr;
    std::function<bool()> MayCreateGoods{};
    std::function<void()> ReloadGoodsList{};
    const GoodsCardChanges* CardChanges = nullptr;
    model::TOpakowaniaLista* RecentPackagings = nullptr;

    // The services of a save with these links (Queries and Tree required).
    GoodsSaveServices Services(const GoodsSaveStores& stores) const;
};

// Where the caller puts the focus after a refusal.
enum class GoodsSaveFocus : std::uint8_t { kNone, kName, kKind };

struct GoodsSaveResult {
    // False: the user said No or cancelled, or may not create goods; the
    // caller abandons its step.
    bool Ok = true;
    GoodsSaveFocus Focus = GoodsSaveFocus::kNone;
    // The kind "Nowy towar" chose ("Usługa", "Spoza oferty").
    std::optional<GoodsKind> ChosenKind{};
    // The options panel opens, so that the kind chosen is seen.
    bool OpenOptions = false;
    // The document changed (a new goods item was made from it).
    bool DocumentChanged = false;
    // The delivery the edited position uses now; empty: unchanged.
    std::string DeliveryId{};
    // The goods record was written.
    bool RecordWritten = false;
};

// TMain.SaveGoods.  Raises what the store raises (after rolling back).
GoodsSaveResult SaveGoods(const GoodsEntry& entry, const GoodsEditorState& state, const GoodsSaveServices& services);

// The "Nowy towar" question: the stock of a new goods item, or another kind.
struct NewGoodsAnswer {
    // Anuluj (also Esc or the window closed).
    bool Cancelled = false;
    GoodsKind Kind = GoodsKind::kGoods;
    Currency Quantity{};
};
NewGoodsAnswer AskNewGoods(util::UserPrompts& prompts, Currency quantity, bool threeDecimals);

}  // namespace orv::trade
