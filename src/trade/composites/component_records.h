#pragma once

// The components of composite goods.
//
// TSkladnik, one component: the goods name, its quantity in one unit of the
// composite (stored in thousandths), a discount in percent (hundredths) and
// the key of the stock delivery it is taken from; a document's copy also
// keeps the unit price (hundredths) and the VAT rate.  Packed: the fields
// joined by byte 0x95 in the order name, quantity, discount, delivery, and
// in the document form also price and the VAT-rate label (the rate's label
// in the labels followed by "Składniki"; empty for no rate).  A label that
// is not in the list is read as the packed index older records kept.
//
// TSkladnikiLista: the components joined by byte 0x96.  The goods record's
// key "sklad" holds the goods form; a document's copy the document form.
//
// TZlozony: a composite as a document keeps it, fields joined by 0x95: the
// name, its component list in the document form with 0x95 turned into 0x97
// and then 0x96 into 0x98, and "1"/"0" for net prices when the copy was
// taken.  Goods names never hold the bytes 0x95..0x98 (they are replaced
// where names enter the program, CleanGoodsName), so the copy reads back
// unchanged.
//
// TZlozoneLista: the composites of a document, joined by 0x96, in the
// document's header key "sklad".
//
// A record shorter than its form reads the missing fields as their
// defaults.

#include "util/amounts/currency.h"
#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class CompositePath;
class TDostawyListaLista;
class TSkladnikiUtils;
class TZamienniki;
class VatRateList;

// Which form a component list is read or written in.
enum class ComponentForm : std::uint8_t { kGoods, kDocument };

// The name with every byte 0x95..0x98 (the separators and escapes of the
// stored records) replaced by a space.
std::string CleanGoodsName(std::string_view name);
// Whether the name holds any of those bytes.
bool HasSeparatorBytes(std::string_view name);

// The quantity rounded to thousandths (ties to even), as stored.
Currency RoundQuantity(Currency quantity);

class TSkladnik : public util::TStrClass {
public:
    std::string Name{};
    Currency Quantity{};
    // Percent.
    Currency Discount{};
    // Document form only: unit price in the document's net or gross form.
    Currency Price{};
    // Document form only: index into the VAT-rate labels followed by
    // "Składniki"; -1: none.
    int VatRate = -1;
    // The key of the stock delivery; empty: none.
    std::string Delivery{};

    // The record in the given form; labels: the VAT-rate labels followed by
    // "Składniki" (document form only).
    std::string Pack(ComponentForm form, const std::vector<std::string>& labels) const;
    // Reads the record; missing fields keep their defaults.  A label not in
    // the list and not empty is read as a packed index (raises ConvertError
    // when it is none).
    void Unpack(std::string_view text, ComponentForm form, const std::vector<std::string>& labels);

    // The record operations use the form and labels of the owning list.
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

private:
    friend class TSkladnikiLista;
    ComponentForm form_ = ComponentForm::kGoods;
    const std::vector<std::string>* labels_ = nullptr;
};

class TSkladnikiLista : public util::TStrList {
public:
    // labels: the VAT-rate labels followed by "Składniki", for the document
    // form; none: the default rates'.
    explicit TSkladnikiLista(std::vector<std::string> labels = {});

    std::unique_ptr<util::TStrClass> NewItem() const override;
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    const std::vector<std::string>& Labels() const { return labels_; }
    void SetLabels(std::vector<std::string> labels) { labels_ = std::move(labels); }

    void LoadFromString(std::string_view text, ComponentForm form);
    std::string SaveToString(ComponentForm form) const;

    // The goods record's components (goods form) when the goods item is
    // composite, else none; then the current recipient's substitutes are
    // applied forwards.
    void LoadFromGoods(TSkladnikiUtils& utils, std::string_view goodsName);
    // Turns substitutes back into the names they stand for (this list
    // changes), writes "sklad" in goods form inside the shared folder's
    // bracket, refreshes the "sklad" cache and records the local change.
    // An empty list deletes the key.
    void SaveToGoods(TSkladnikiUtils& utils, std::string_view goodsName);
    // Renames components by the current recipient's substitute pairs of
    // the goods item: forwards replaced → substitute, else back.
    void ApplySubstitutes(TZamienniki& table, std::string_view goodsName, bool forwards);

    TSkladnik* Get(int index) const { return static_cast<TSkladnik*>(Items(index)); }
    TSkladnik* AddComponent();
    // The first component named so (letter case ignored); none when absent.
    [[nodiscard]] TSkladnik* FindByName(std::string_view name) const;
    // A component whose name is in oldNames takes the name of the same index
    // in newNames.
    void RenameComponents(const util::TStringList& oldNames, const util::TStringList& newNames);
    // Whether a component named oldName (letter case ignored) exists; unless
    // onlyCheck every such component is renamed.
    bool ReplaceName(std::string_view oldName, std::string_view newName, bool onlyCheck);
    // Chooses the delivery of every component that is not composite from
    // the set (lists made when missing) and distributes its quantity.
    void AssignLots(TSkladnikiUtils& utils, TDostawyListaLista& deliveries, bool takeFlag);

    void Assign(const TSkladnikiLista& source);

private:
    std::vector<std::string> labels_;
    mutable ComponentForm form_ = ComponentForm::kGoods;
};

class TZlozony : public util::TStrClass {
public:
    explicit TZlozony(std::vector<std::string> labels = {}) : Components(std::move(labels)) {}

    std::string Name{};
    TSkladnikiLista Components;
    bool PricesNet = true;

    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;
};

// A component list for a name: the document's own (not to be freed), or a
// list read from the goods record (owned here).
struct ComponentsRef {
    TSkladnikiLista* List = nullptr;
    std::unique_ptr<TSkladnikiLista> Owned{};

    explicit operator bool() const { return List != nullptr; }
    TSkladnikiLista* operator->() const { return List; }
    TSkladnikiLista& operator*() const { return *List; }
};

class TZlozoneLista : public util::TStrList {
public:
    explicit TZlozoneLista(std::vector<std::string> labels = {}) : labels_(std::move(labels)) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    void SetLabels(std::vector<std::string> labels) { labels_ = std::move(labels); }
    const std::vector<std::string>& Labels() const { return labels_; }

    // Above 0 while the list is rebuilt.
    int Building = 0;

    TZlozony* Get(int index) const { return static_cast<TZlozony*>(Items(index)); }
    // The first entry of the name (letter case ignored); none when absent.
    [[nodiscard]] TZlozony* Find(std::string_view name) const;
    TZlozony* AddEntry(std::string name, bool pricesNet);
    // While not building, the document entry's list; otherwise, with
    // loadIfMissing or while building, a list read from the goods record;
    // else none.
    ComponentsRef GetComponents(TSkladnikiUtils& utils, std::string_view name, bool loadIfMissing);
    // The list belongs to one of the entries (never while building).
    bool Owns(const TSkladnikiLista* list) const;
    // The net flag of the entry owning the list; else (or while building)
    // the document's.
    bool IsNetFor(const TSkladnikiLista* list, bool documentNet) const;
    // Copies of the source's entries whose name is not here yet.
    void AddMissing(const TZlozoneLista& source);
    // Rebuilds the copies from the names of the positions: every composite
    // among them (and, recursively, among their components) gets an entry
    // priced from its current components in home currency.
    void BuildFromPositions(TSkladnikiUtils& utils, const std::vector<std::string>& positionNames);
    // One composite and its composite components, priced as above.
    void AddComposite(TSkladnikiUtils& utils, std::string_view name);

private:
    void AddComposite(TSkladnikiUtils& utils, std::string_view name, CompositePath& path);

    std::vector<std::string> labels_;
};

}  // namespace orv::trade
