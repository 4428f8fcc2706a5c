#pragma once

// The handlers of the positions panel's fields: each change of a field is
// written into the selected position (PositionEntry) and the grid row shows
// it at once; leaving a field runs its rules (unit, PKWiU, VAT, correction
// reason); the grid's row selection loads the row into the fields, and its
// Delete and Insert keys remove and add positions.  While the program fills
// the fields, their change handlers do nothing.

#include "model/packagings.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/price_modes.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/position_groups.h"
#include "trade/positions/position_handlers.h"
#include "trade/positions/position_options.h"
#include "util/prompts/user_prompts.h"

#include <QObject>

#include <functional>
#include <string>

namespace orv::trade::ui {

class TPozycje;

// The options the handlers read.
using FieldHandlerOptions = PositionEntryOptions;

// The question before a position is removed.  Inside components, with
// more than one position, it offers "Usuń wszystkie" as well.
struct RemoveQuestion {
    std::string Text{};
    bool OffersAll = false;
};
enum class RemoveAnswer : std::uint8_t { kNo, kYes, kAll };

// What the handlers ask of the editor around them.
struct FieldHandlerHooks {
    // The entered position may be left (its checks passed and its goods
    // data could be stored); none: always.
    std::function<bool()> MayLeavePosition{};
    // The answer to the remove question; none: always yes.
    std::function<RemoveAnswer(const RemoveQuestion& question)> ConfirmRemove{};
    // The rows or their amounts changed: the document's totals are computed
    // again.
    std::function<void()> PositionsChanged{};
    // A typed position became a row; none: the new row stays selected.
    std::function<void()> TypedPositionAdded{};
    // The entry was loaded into the fields, or a field changed it: the stock
    // side follows.
    std::function<void()> EntryShown{};
    // The row of this index is about to be removed.
    std::function<void(int row)> RowRemoving{};
    // Tells the user why a typed value gives no amount; none: the error goes
    // on to the caller.
    util::UserPrompts* Prompts = nullptr;
};

class PositionFieldHandlers : public QObject {
    Q_OBJECT

public:
    PositionFieldHandlers(TPozycje& frame, PositionEntry& entry, const VatRateList& rates,
                          FieldHandlerOptions options = {}, FieldHandlerHooks hooks = {});

    // The document's kind and price modes: captions, the price column and
    // every row computed again.
    void SetDocument(model::SectionCode kind, const PriceModes& modes, bool goodsCard = false);

    void SetHooks(FieldHandlerHooks hooks) { hooks_ = std::move(hooks); }
    // The header's order button ("Zamów") applies to the document: with
    // "Opcje »" the entry shows "Zawsze zamawiaj".  Set before SetDocument.
    void SetOrderButtonApplies(bool applies) { orderButtonApplies_ = applies; }
    void SetEntryShown(std::function<void()> shown) { hooks_.EntryShown = std::move(shown); }
    void SetRowRemoving(std::function<void(int row)> removing) { hooks_.RowRemoving = std::move(removing); }
    // "Opcje »" shows the purchase row (purchase price, margin, kind and
    // folder) and the options that follow it, and is remembered in the
    // company settings; without settings it does nothing.
    void SetOptionsSettings(store::TBiggerIniFile* settings);
    // The packaging types "Opakowanie:" offers (the recently used ones,
    // with their package weights); null: none offered.
    void SetPackagingTypes(const model::TOpakowaniaLista* types) { packagingTypes_ = types; }
    // Shows the selected row's cells again.
    void ShowCurrentRow() { ShowRow(entry_.State().CurrentRow); }

    // Which fields and buttons take input for the current position.
    void ApplyControlStates(const ControlStateContext& context);

    // The rows of the entry into the grid and the entry into the fields.
    void ShowRows();
    void LoadFields();
    void Add();
    // No row selected and empty fields: the next position is typed.
    void StartNewPosition();
    void Remove();
    // "Nowe ceny": the chosen rows renewed from their goods and shown; the
    // entry follows its row.
    RepriceResult Reprice(RepriceRows rows);

signals:
    // The entry was loaded into every field (a row selected, a position
    // started, a field refused).
    void entryLoaded();
    // A typed name completed the entry from its goods card.
    void goodsCompleted();
    // The price fields and the discount as their owner tells them on, after
    // the row has taken the value (or kept its own: a field the program
    // fills, the price field that does not price the row's kind).
    void salePriceEdited(Currency price);
    void purchasePriceEdited(Currency price);
    void discountEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind();
    void ShowRow(int row);
    // Every field, or those the goods fill when the name completes the
    // entry (the typed name and amounts stay as they are).
    enum class FieldSet : std::uint8_t { kAll, kFromGoods };
    void FillFields(FieldSet set);
    // "Zamów jako", "Zawsze zamawiaj", "Dolicz", "Załączniki" and "Lunexa"
    // from the goods card (a row shown again keeps its own choices).
    void LoadGoodsExtraFields(FieldSet set);
    // The quantity and discount fields' display formats for the unit.
    void ApplyQuantityFormats();
    bool MayLeavePosition() const;
    void TellPositionsChanged() const;
    // Runs a change of the entry; a value whose amounts are out of range is
    // refused with a warning and the fields show the entry again (false).
    bool TakeChange(const std::function<void()>& change);
    void AfterChange();
    void UpdatePkwiuTabStop();
    // The VAT choice offers "Składniki" after the rates: only for the goods
    // of a composite position (or a row that has that rate).
    void ShowComponentsRate(bool shown);
    void FieldLeft(QObject* field);
    void ApplyOptions(bool checked, bool fromSettings);
    // "Ilość opakowań:" shows the packages the quantity gave the position.
    void ShowPackageCount();
    // "Opakowanie:" entered: its list offers the packaging types' names.
    void PackagingEntered();
    // The packaging fields into the position; a changed name of a known
    // packaging type first brings that type's package weight.
    void PackagingChanged(bool nameChanged);

    TPozycje& frame_;
    PositionEntry& entry_;
    const VatRateList& rates_;
    FieldHandlerOptions options_;
    FieldHandlerHooks hooks_;
    // Set while rows are removed: a row selection does nothing meanwhile.
    bool deleting_ = false;
    // Above 0 while the program fills the fields.
    int filling_ = 0;
    // The last key pressed in the PKWiU field was Backspace.
    bool pkwiuBackspace_ = false;
    // The row selected when the focus came into a watched field.
    int enteredRow_ = -1;
    store::TBiggerIniFile* settings_ = nullptr;
    const model::TOpakowaniaLista* packagingTypes_ = nullptr;
    // The packaging field, whose focus offers the packaging types.
    const QObject* packagingField_ = nullptr;
    PositionGroupOptions groupOptions_{};
    // The document the groups follow.
    PositionGroupContext groupContext_{};
    bool orderButtonApplies_ = false;
};

}  // namespace orv::trade::ui
