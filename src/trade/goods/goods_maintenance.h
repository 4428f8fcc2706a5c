#pragma once

// The goods page's own commands: a new goods item made by name ("Nowy
// towar"), the open goods item deleted into the recycle bin, and the open
// goods item ordered ("Zamów" of the goods card).  The rules here decide
// what happens and in which order; the main window's parts (the card, the
// sections, the change records) are reached through small hosts.
//
// A name typed for a new item may belong to a record that lies outside
// the offer (its stock, prices and attachments kept).  Such a record is
// never erased without a question: the user may put that item back into
// the offer as it is, start a fresh record in its place, or stop.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/prompts/user_prompts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::store {
class TSqliteFile;
}
namespace orv::util {
class TTrTree;
}

namespace orv::trade {

class GoodsQueries;

// What is wrong with a name typed for an entry of a list that is stored
// as lines joined by separators (goods names, company identifiers).  The
// text is judged trimmed.
enum class ListNameFault : std::uint8_t {
    kNone,
    kEmpty,      // nothing, or only blanks
    kLineBreak,  // a line break inside it
    kSeparator,  // one of the list separators 0x95-0x97
};
ListNameFault CheckListName(std::string_view text);

// The Polish message for a goods name that cannot be one; empty when it
// can.
std::string NewGoodsRefusal(std::string_view name);

// The stores a new goods item is made in.
struct NewGoodsStores {
    store::TBiggerIniFile* Goods = nullptr;  // "towary"
    // The company database the goods live in; null: no transaction.
    store::TSqliteFile* Database = nullptr;
    GoodsQueries* Queries = nullptr;
    // The main window's goods tree.
    util::TTrTree* Tree = nullptr;
    // A record of the name was erased: the caches that know its keys
    // follow.  Null: nothing to tell.
    std::function<void(const std::string& name)> RecordErased{};
    // The new (or restored) card is recorded for the shared folder.
    std::function<void(const std::string& name)> CardRecorded{};
};

struct NewGoodsRequest {
    // The kind field shows a service: the record is one.
    bool Service = false;
    // The folder the goods list shows: the item joins it (and the root).
    std::string Folder{};
};

struct NewGoodsResult {
    // The name as stored.
    std::string Name;
    // The record that lay outside the offer was put back, as it was.
    bool PutBack = false;
};

// The question's own buttons when the typed name has a record outside the
// offer.
inline constexpr int kPutBackIntoOffer = util::kPromptFirstCustom;
inline constexpr int kReplaceRecord = util::kPromptFirstCustom + 1;

// "Nowy towar": asks for the name (the offer's names suggested) and makes
// the goods item.  None when nothing was made: the question cancelled,
// the name already in the offer, or the question about a record outside
// the offer cancelled.  A name that cannot be one is told and asked
// again.
std::optional<NewGoodsResult> AddGoods(const NewGoodsStores& stores, util::UserPrompts& prompts,
                                       const NewGoodsRequest& request);

// ---- Deleting the open goods item --------------------------------------------------

// What the deletion asks of the main window.
class GoodsDeletionHost {
public:
    virtual ~GoodsDeletionHost() = default;
    // "Czy na pewno chcesz usunąć towar „…”?"
    virtual bool ConfirmDelete(const std::string& name) = 0;
    virtual bool IsComposite(const std::string& name) = 0;
    // The open card saved through its save; the stock differences of the
    // item's deliveries that the deletion's record is to carry (packed;
    // empty when the save's own record carried them), or none when the
    // save did not go through.
    virtual std::optional<std::string> SaveCardForDeletion() = 0;
    // The open card goes without a question.
    virtual void CloseCard() = 0;
    // The change record of the deletion: the card into the recycle bin,
    // the record and its name in the folders gone.
    virtual void RemoveGoods(const std::string& name, const std::string& stockDifference) = 0;
    // The headline stops repainting while the deletion runs, and repaints
    // after it.
    virtual void HoldHeadline(bool /*held*/) {}
};

enum class GoodsDeleteOutcome : std::uint8_t {
    kNothing,   // no row selected, or no item open
    kDeclined,  // the user answered No
    kKept,      // the composite's card could not be saved: nothing deleted
    kDeleted,
};

GoodsDeleteOutcome DeleteGoods(GoodsDeletionHost& host, const std::string& name, bool rowSelected);

// ---- "Zamów" of the goods card -------------------------------------------------------

// What ordering the open goods item asks of the main window.
class GoodsOrderHost {
public:
    virtual ~GoodsOrderHost() = default;
    virtual bool IsComposite(const std::string& name) = 0;
    // The section becomes the current one; false when it cannot.
    virtual bool GoToSection(model::SectionCode section) = 0;
    // The new command of the orders section; true when an entry is open
    // afterwards.
    virtual bool NewOrder() = 0;
    // The new order's position takes the goods item (completed from its
    // record) and the quantity field gets the focus.
    virtual void FillPosition(const std::string& name) = 0;
    // The goods page shown again: its list chooses the item's row and the
    // item opens on its card, as it was before "Zamów".
    virtual void SelectGoods(const std::string& key) = 0;
};

enum class GoodsOrderOutcome : std::uint8_t { kNothing, kRefused, kOrdered };

// btnTowaryZamowClick: the open item (key), its name field as typed.
GoodsOrderOutcome OrderGoods(GoodsOrderHost& host, const std::string& key, const std::string& nameField,
                             bool rowSelected);

}  // namespace orv::trade
