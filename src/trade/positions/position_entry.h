#pragma once

// The positions of the edited document and the entry that edits the
// selected one.  The grid row is the position: every change of an entry
// field is written into the selected row at once and the row's amounts are
// computed again (trade/amounts).  With no row selected the entry holds the
// position being typed, which "Dodaj" adds as a new row.
//
// Besides the visible columns each row keeps the values the grid does not
// show: the warehouse, the price name, the base price, the price-current
// and VAT-current marks and the packaging.

#include "model/section_codes.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "trade/levels/price_levels.h"
#include "trade/positions/goods_facts.h"
#include "trade/positions/position_handlers.h"
#include "util/amounts/currency.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class PositionsHost;

struct PositionPackaging {
    std::string Name{};
    Currency PackageWeight{};
    Currency GoodsWeight{};
    Currency Count{};
    friend bool operator==(const PositionPackaging&, const PositionPackaging&) = default;
};

struct PositionRow {
    std::string Name{};
    std::string Pkwiu{};
    std::string Unit{};
    std::string VatLabel{};
    std::string Gtu{};
    std::string Remark{};
    Currency Quantity{};
    // Percent.
    Currency Discount{};
    // The unit price, net or gross as the document's sale (or purchase)
    // prices are.
    Currency Price{};
    PositionKind Kind = PositionKind::kGoods;
    PositionAmounts Amounts{};

    int Warehouse = 0;
    int PriceName = 0;
    // The row's price level, an index into the editor's level table; -1:
    // none chosen (the base level).  The price is the base price with the
    // level applied.
    int PriceLevel = -1;
    Currency BasePrice = Currency::NoData();
    bool PriceCurrent = false;
    bool VatCurrent = false;
    PositionPackaging Packaging{};
    // The stock deliveries the quantity is taken from (a packed
    // TUzyteDostawy record, the column "uz"; empty: none assigned), and in
    // orders the delivery the position adds to.
    std::string UsedLots{};
    std::string LotId{};
    // The name, unit and code a stored document keeps for the position in
    // place of its goods' (the texts it had before its goods changed): the
    // grid shows them; none: the row's own.  The user's change of the
    // name, unit or code drops the kept text.
    std::optional<std::string> KeptName{};
    std::optional<std::string> KeptUnit{};
    std::optional<std::string> KeptPkwiu{};
    // A collective order's row: the supplier it is ordered from (a trailing
    // space marks a supplier filled in for it by a choice on another row).
    std::string Supplier{};
    // The goods' choices the entry shows and the goods keep when the
    // position is left: "Zamów jako:" of an order (empty while the field is
    // not shown) and "Zawsze zamawiaj:" (none while it is not shown).
    std::string OrderAs{};
    std::optional<bool> AlwaysOrder{};
};

// The editor state of the positions panel.
struct PositionsState {
    // The selected row; -1 for none.
    int CurrentRow = -1;
    bool DocumentOpen = false;
    // Above 0 while the program changes the fields.
    int SuppressCount = 0;
    // The sale price was set by a cost-estimate section's sum.
    bool PriceLocked = false;
    // 0: the document itself.
    int ComponentLevel = 0;
};

// The grid's columns.
enum class PositionColumn : std::uint8_t {
    kNumber,    // "L.p."
    kName,      // "Nazwa"
    kPkwiu,     // "PKWiU"
    kUnit,      // "J.m."
    kDiscount,  // "Rabat"
    kQuantity,  // "Ilość"
    kPrice,     // "C. netto" / "C. brutto"
    kNet,       // "W. netto"
    kVatRate,   // "VAT"
    kVat,       // "W. VAT"
    kGross,     // "Wart. brutto"
};
inline constexpr int kPositionColumnCount = 11;

struct PositionsContext {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    bool GoodsCard = false;
    PriceCalculation Calculation{};
    // "towary"/"ilosc3": the quantity column shows three decimals.
    bool Quantity3 = false;
    // "inne"/"domyslnyvat": the rate of goods that store none.
    std::string DefaultVat = "23 %";
    // The document's exchange rate per currency unit (1 for złoty): base
    // prices are kept in złoty and shown divided by it.
    Currency CurrencyRate = Currency::FromUnits(1);
    // The document's currency code; empty for złoty.
    std::string CurrencyCode{};
    // The packaging fields apply (export and EU invoices at the top level).
    bool UsesPackaging() const
    {
        return Kind == model::SectionCode::kExportInvoice || Kind == model::SectionCode::kEuInvoice;
    }
};

// How a new position starts.
struct NewPositionOptions {
    // "towary"/"jednaszt": quantity 1.
    bool OneUnit = true;
    // The discount carried over from the position before.
    Currency Discount{};
};

// Which rows "Nowe ceny" renews.
enum class RepriceRows : std::uint8_t {
    // Rows whose price or rate is no longer the goods' current one.
    kStale,
    // Every row, with its amounts recomputed even where the price stays.
    kAll,
    // Only rows that still follow their goods.
    kOnlyCurrent,
    // Only the selected row.
    kSelected,
};

struct RepriceResult {
    bool Changed = false;
    // The selected row was renewed (the entry shows its new price).
    bool EntryChanged = false;
};

// After a price or rate of the goods name was typed: the other rows of
// those goods (all but skip) lose their price mark when their base price
// differs from basePrice (not 0), and their rate mark when their label
// differs from label (not empty); they become candidates for "Nowe ceny".
void ClearRowMarks(std::vector<PositionRow>& rows, int skip, const std::string& name, const std::string& label,
                   Currency basePrice);

class PositionEntry {
public:
    PositionEntry(const VatRateList& rates, PositionsHost& host);

    const PositionsContext& Context() const { return context_; }
    // A new context computes every row again.
    void SetContext(const PositionsContext& context);
    // A document (or the goods card) is loaded and its positions take
    // entries: the kind choice, the VAT proposal, repricing and the stock
    // of the position follow the fields only then.
    void SetDocumentOpen(bool open) { state_.DocumentOpen = open; }

    PositionsState& State() { return state_; }
    const PositionsState& State() const { return state_; }

    const std::vector<PositionRow>& Rows() const { return rows_; }
    // The entry: the selected row, or the position being typed.
    const PositionRow& Entry() const { return entry_; }

    // Selects a row (-1: none) and loads it into the entry.
    void SelectRow(int row);
    // Replaces the rows (a loaded document); none is selected.
    void SetRows(std::vector<PositionRow> rows);
    // The rows take new prices (the document's rate changed), one per row,
    // and the position being typed its own when given; their amounts
    // follow, the selection stays.  Raises AmountOutOfRange and changes
    // nothing when an amount would not fit.
    void SetConvertedPrices(const std::vector<Currency>& rowPrices, std::optional<Currency> typedPrice);

    // ---- Field changes: written into the entry and the selected row --------
    // A change whose amounts would exceed an amount's range raises
    // AmountOutOfRange and leaves the entry and the rows as they were.
    void SetName(const std::string& name);
    void SetQuantity(Currency quantity);
    // Limited to −100..100, except for the "Dodaj:" field of the goods card.
    void SetDiscount(Currency discount);
    void SetPrice(Currency price);
    // The row's base price in złoty (the no-data amount: none yet); kept
    // beside the price, so the document is not marked changed by it.
    void SetBasePrice(Currency basePrice);
    // The index of the goods' named price the row uses.
    void SetPriceName(int index);
    // The row's price is the goods' current one.
    void SetPriceCurrent(bool current);
    // Orders and waste records price their rows by the purchase price
    // ("edZakup"); every other document, and the goods card, by the sale
    // price.
    bool PricedByPurchase() const;
    // The rate that turns the purchase price of a row into złoty: the
    // document's rate in orders, 1 in waste records (kept in złoty).
    Currency PurchaseRate() const;
    // A purchase price typed or derived in the panel, in the document's
    // currency: the row's price; its base price r2(F × price) in złoty; the
    // price is the goods' current one.
    void SetPurchasePrice(Currency price);
    void SetPkwiu(const std::string& code);
    void SetUnit(const std::string& unit);
    void SetVatLabel(const std::string& label);
    void SetGtu(const std::string& gtu);
    void SetRemark(const std::string& remark);
    void SetOrderAs(const std::string& orderAs);
    void SetAlwaysOrder(std::optional<bool> alwaysOrder);
    void SetKind(PositionKind kind);
    // ---- View settings: the kind a new position starts with, the one last
    // chosen in the frame (goods until set).
    void SetNewPositionKind(PositionKind kind) { newKind_ = kind; }
    PositionKind NewPositionKind() const { return newKind_; }
    void SetPackaging(const PositionPackaging& packaging);
    // The position's warehouse and deliveries (the stock side of the
    // entry).
    void SetWarehouse(int warehouse);
    void SetLots(const std::string& usedLots, const std::string& lotId);
    // A collective order: the supplier of the entry, and of any row (the
    // entry's too when the row is the selected one).
    void SetSupplier(const std::string& supplier);
    void SetRowSupplier(int row, const std::string& supplier);

    // ---- Fields entered --------------------------------------------------------
    // Entering the name, unit or code field takes over the row's own text:
    // the selected row of the document itself (not of a composite's
    // components) drops the texts the document kept for it, and the
    // document is changed.  Answers whether a kept text was dropped.
    struct KeptTexts {
        bool Name = false;
        bool Unit = false;
        bool Pkwiu = false;
    };
    bool ForgetOld(KeptTexts which);
    // Every row of the document itself drops the texts kept for it ("Nowe
    // ceny"); the document is changed when any was dropped.
    bool ForgetAllOld();
    // Whether some row keeps an earlier name, unit or code.
    bool KeepsOldTexts() const;

    // ---- Fields left ---------------------------------------------------------
    void LeaveQuantity();
    void LeaveUnit();
    // The VAT label the code proposes was chosen (none: nothing changed).
    std::optional<std::string> LeavePkwiu(const VatProposalContext& proposal);
    void LeaveVat();

    // ---- Rows -----------------------------------------------------------------
    // Adds the entry as a new row and selects it; returns its index.
    int AddRow();
    // Removes the selected row; the next one (or the last) is selected.
    bool RemoveRow();

    // Empties the entry for the next position (no row selected).
    void StartNewPosition(const NewPositionOptions& options);
    // Adds an empty row after the last one and selects it; its price name
    // is the one of the position before.
    int AddEmptyRow(const NewPositionOptions& options);
    // "Usuń" in a correction: the quantity becomes 0 and the row stays;
    // false when it is 0 already.
    bool ZeroQuantity();

    // The kind prices at "0 %" whatever the goods say (export and EU
    // invoices, when the rate list has "0 %").
    bool ForcesZeroRate() const;
    // Fills the entry from the goods card of its name: PKWiU, GTU, unit and
    // VAT rate, packaging.  False (nothing filled) without a card.
    bool CompleteFromGoods();
    // The goods card of the entry's name.
    GoodsFacts GoodsOfEntry() const;
    // The kind the entry's goods give it (goods, service, outside the offer).
    void UpdateKindFromGoods();

    // The goods' current price in the form the document's prices take
    // (net or gross, sale or purchase side); none when it is not known.  A
    // composite's (by its name) is the price of its components.
    [[nodiscard]] std::optional<Currency> FindCurrentPrice(const GoodsFacts& goods, std::string_view name = {}) const;
    // The label a position of the goods takes now.
    std::string CurrentVatLabel(const GoodsFacts& goods) const;
    // The counterparty's price list key the sale prices are asked under;
    // empty: the general prices.
    std::string PriceKind() const;
    // "Nowe ceny": renews the prices and VAT rates of the chosen rows from
    // their goods.
    RepriceResult Reprice(RepriceRows rows);
    // Whether every row still follows its goods' price and VAT rate.
    bool AllPricesCurrent() const;

    // ---- Price levels ------------------------------------------------------------
    // The level table the rows' levels index (the editor's); null: none.
    void SetPriceLevels(const PriceLevelTable* levels) { levels_ = levels; }
    // The table, the kind and whether components are open, and the selected
    // position's level.
    PriceLevelContext Levels() const;
    // The level of the entry (and of the selected row); its price is the
    // caller's to renew.
    void SetPriceLevel(int level);
    // The table changed: every row takes a level of the new table (the
    // selected one forcedLevel, every row with forceAll, unless it is -1;
    // else a name that is unique in both tables keeps its level, else the
    // level of the nearest percent), and rows whose percent changed are
    // priced again from their base price.  Answers whether a price changed.
    bool ReapplyLevels(const PriceLevelTable& previous, int forcedLevel, bool forceAll);

    // The packaging count of the entry's quantity and goods.
    void SetDefaultPackaging();

    // ---- Composite goods ---------------------------------------------------------
    // The pricing of positions at "Składniki" from their components, and
    // which goods are composite; none: such positions are 0 and no goods is
    // composite.  The rows are computed again.
    void SetComposites(const CompositePricing* pricing, std::function<bool(std::string_view name)> isComposite);
    // The document's computed goods: a row of such goods at such a price
    // took it from a cost-estimate section's sum, and "Nowe ceny" leaves it,
    // whatever the entry fields hold.  None: no row is computed.
    void SetComputedGoods(std::function<bool(const std::string& name, Currency price)> isComputed)
    {
        isComputed_ = std::move(isComputed);
    }
    // The rows kept beside the grid's (a cost estimate's other sections)
    // lose their marks as the grid's rows do when a price or rate of their
    // goods is typed (ClearRowMarks); none: there are no other rows.
    void
    SetOtherRowsMarks(std::function<void(const std::string& name, const std::string& label, Currency basePrice)> clear)
    {
        clearOtherMarks_ = std::move(clear);
    }
    const CompositePricing* Composites() const { return composite_; }
    bool IsComposite(std::string_view name) const { return isComposite_ && !name.empty() && isComposite_(name); }

    // A grid cell's text; row is the index of the position.
    std::string CellText(int row, PositionColumn column) const;
    // The sum of the rows' amounts.
    PositionAmounts Totals() const;

private:
    template <typename Fn> void Change(Fn&& change);
    void Recompute(PositionRow& row) const;
    void ApplyReason(const std::optional<std::string>& reason);
    void KorektaChange();
    // A price, rate or discount typed in a correction gives the reason.
    void FillReasonOnChange(std::string_view reason);
    // Other rows of the goods that now have another base price or rate no
    // longer follow their goods.
    void ClearCurrentMarks(const std::string& name, const std::string& label, Currency basePrice);
    bool IsCorrection() const { return context_.Kind == model::SectionCode::kCorrection; }

    const VatRateList& rates_;
    PositionsHost& host_;
    PositionsContext context_{};
    PositionsState state_{};
    std::vector<PositionRow> rows_;
    PositionRow entry_{};
    PositionKind newKind_ = PositionKind::kGoods;
    const CompositePricing* composite_ = nullptr;
    std::function<bool(std::string_view name)> isComposite_{};
    std::function<void(const std::string& name, const std::string& label, Currency basePrice)> clearOtherMarks_{};
    std::function<bool(const std::string& name, Currency price)> isComputed_{};
    const PriceLevelTable* levels_ = nullptr;
};

}  // namespace orv::trade
