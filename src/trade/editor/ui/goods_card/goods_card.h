#pragma once

// The goods card: a goods item of the goods section (100) opened in the
// position entry in its goods-card mode, laid where the document editor is
// laid.  It shows the item's unit, PKWiU, GTU mark, VAT rate and kind, its
// stock ("Ilość w magazynie": all its deliveries), and its deliveries in
// the delivery choice: the chosen one gives the price, the quantity field
// ("Ilość:", that delivery's own), the reservation and the field "Dodaj:",
// which adds to that delivery (each delivery keeps what was typed for it
// until the save).  The price menu beside the sale price shows the prices
// net or gross.  OK ("btnTowaryOK"), Ctrl+S of the main window and leaving
// it with changes save it through SaveGoods (trade/goods/goods_save.h);
// the card's price goes into its delivery first; OK and Ctrl+S close it.
// The card works on the open company's working set of deliveries, which it
// empties when it opens and when it closes.

#include "trade/amounts/price_modes.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_walks.h"
#include "trade/editor/editor_positions_host.h"
#include "trade/goods/goods_save.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/position_options.h"
#include "trade/stock/waste_register.h"

#include <QDialog>

#include <functional>
#include <string>

class QBoxLayout;
class QPoint;
class QPushButton;

namespace orv::controls {
class TFolderChangeSink;
class TTreeCombo;
}  // namespace orv::controls

namespace orv::trade {
class TDostawa;
class TDostawyUtils;
class TSkladnikiUtils;
}  // namespace orv::trade

namespace orv::trade::ui {

class ComponentDrillDown;
class PositionFieldHandlers;
class PositionPrices;
class PriceMenuController;
class PositionStockControls;
class TPozycje;

struct GoodsCardServices {
    store::TBiggerIniFile* Goods = nullptr;
    // The company settings.
    store::TBiggerIniFile* Settings = nullptr;
    store::TSqliteFile* Database = nullptr;
    const VatRateList* Rates = nullptr;
    util::UserPrompts* Prompts = nullptr;
    // The open company's deliveries; null: no stock kept.
    TDostawyUtils* Deliveries = nullptr;
    // The companies' store: the suppliers named by the delivery choice.
    store::TBiggerIniFile* Companies = nullptr;
    // Cost estimates reserve stock: the reservation figures show.
    bool ReservationsInUse = false;
    // Where the folder picker reports folder changes; null: none.
    controls::TFolderChangeSink* FolderChanges = nullptr;
    PositionEntryOptions Positions{};
    GoodsFactsOptions GoodsOptions{};
    // The main window's goods tree and questions; required.
    const GoodsSaveLinks* Links = nullptr;
    // The positions stores of the kinds, for the renames in documents.
    PositionStoreOf PositionsOf{};
    // The card was saved under the name: its list row shows it.
    std::function<void(const std::string& name)> Saved{};
    // The company's composite goods: a composite's price and rate come
    // from its components; null: none is composite.
    TSkladnikiUtils* Composites = nullptr;
    // ---- Goods maintenance: the card's order and waste buttons.
    // "Zamów": a new order with the card's item; null: the button stays
    // hidden.
    std::function<void()> Order{};
    // Whether a section is on (orders 6, waste 204); null: every one is.
    std::function<bool(model::SectionCode section)> SectionOn{};
    // ---- Waste ("Odpad", goods_card_waste.cpp)
    // The ledger positions store that keeps the waste register; null:
    // "Odpad" does nothing.
    store::TBiggerIniFile* LedgerPositions = nullptr;
    // Today, the booking's month; null: the clock's.
    std::function<DateTime()> Today{};
};

class TGoodsCard : public QDialog {
    Q_OBJECT

public:
    TGoodsCard(GoodsCardServices services, std::string name, QWidget* parent = nullptr);
    ~TGoodsCard() override;

    // The name the card was opened with (after a save: the name saved).
    const std::string& Name() const { return name_; }
    bool IsChanged() const { return changed_; }
    TPozycje* Pozycje() const { return Pozycje_; }
    const PositionEntry& Entry() const { return entry_; }

    void FocusFirstField();
    // OK: saves the card and closes it; true when saved.
    bool Confirm();
    // Saves the card and shows it again, saved; true when saved.
    bool Save();
    // "Ceny" of the main window: the price menu at the screen point.
    void OpenPriceMenuAt(const QPoint& global);
    // The save-changes question when the card changed; false when the user
    // cancelled or the save did not go through.
    bool FinishEditing();
    // The card closes: what it changed and did not save goes from the
    // working lists.  Called before the card is hidden for good; the
    // deliveries may be gone by the time the window itself is destroyed.
    void Release();
    void done(int result) override;

    // "Zamów" shown while the orders section is on, "Odpad" while the
    // waste register is.
    void UpdateGoodsButtons();

signals:
    // The card was marked changed (or, after the price menu, found
    // unchanged again): IsChanged tells which.
    void changeMarked();

private:
    void BuildWindow();
    void Load();
    // A composite's rate and price from its components; false for other
    // goods.
    bool LoadComposite(PositionRow& row);
    void MarkChanged();
    // The delivery chosen on the card (its price, quantity, reservation and
    // "Dodaj:" are the card's).
    TDostawa* CardDelivery() const;
    GoodsKind KindOf(std::string_view name) const;
    // The composite's stock changed by change on the card: its components
    // follow (the question when it fell) and are written.
    void ChangeComponents(const std::string& goods, Currency change);
    // The hints of the quantity field and the stock label: which quantity
    // is the delivery's and which the stock's.
    void ShowQuantityHints(bool ordinaryGoods);
    // The price menu switched the prices net or gross: the card's price is
    // shown in the new form, the card as changed as it was.
    void PriceFormSwitched();

    GoodsCardServices services_;
    std::string name_;
    EditorPositionsHost host_;
    PositionEntry entry_;
    // The company's price options and the card's modes (net or gross), as
    // the price menu switches them.
    PriceModeOptions priceOptions_{};
    PriceModes modes_{};
    // The form the card's sale price is shown in.
    bool priceShownNet_ = true;
    // Whether the card was changed when the price menu opened: a switch
    // of the form alone leaves it so.
    bool changedBeforeMenu_ = false;
    PriceMenuController* priceMenu_ = nullptr;
    TPozycje* Pozycje_ = nullptr;
    PositionFieldHandlers* handlers_ = nullptr;
    PositionStockControls* stock_ = nullptr;
    // The purchase price and margin of the card, kept in its delivery.
    PositionPrices* prices_ = nullptr;
    // The "Folder:" field as the folder picker of the goods tree.
    controls::TTreeCombo* FCombo_ = nullptr;
    QPushButton* btnTowaryOK_ = nullptr;
    QPushButton* btnAnuluj_ = nullptr;
    QPushButton* btnTowaryZamow_ = nullptr;
    // The folder chosen on the card, and the one it was loaded with.
    std::string folder_;
    std::string loadedFolder_;
    std::string deliveryId_;
    bool changed_ = false;
    int loading_ = 0;
    // Above 0 while the loaded card settles what it shows: nothing marks it
    // changed, though it is no longer loading.
    int settling_ = 0;
    // ---- Components drill-down (goods_card_drill.cpp)
    void BuildDrillDown();
    // The entry saved before a level opens or closes: the card itself at
    // the bottom, a component as the goods of its name above it.
    bool SaveDrillEntry();
    // Before the card is saved every open level goes up, saving; false:
    // one stays open.
    bool CloseComponentLevels();
    // The card is loaded anew: no level stays open; the name list offers
    // the goods components are chosen from.
    void ComponentsCardLoaded();
    // Inside components: a position left is saved as its goods, and a
    // typed one added makes room for the next.
    bool MayLeaveComponent();
    void ComponentTyped();
    ComponentDrillDown* drill_ = nullptr;

    // ---- Waste ("Odpad", goods_card_waste.cpp)
public:
    // "Odpad": a quantity of the card's delivery booked as waste of this
    // month; the card's quantity falls by it.  The line is written with
    // the card's save, in its transaction; leaving the card unsaved drops
    // it.
    void btnTowaryOdpadClick();
    // What "Odpad" booked and the card's save has not written yet.
    const PendingWaste& WastePending() const { return pendingWaste_; }

private:
    void BuildWasteButton(QBoxLayout& buttons);
    QPushButton* btnTowaryOdpad_ = nullptr;
    PendingWaste pendingWaste_;
    // What the bookings took off the card's delivery together with the
    // "Dodaj:" typed before each (the field itself is emptied): the save
    // adds it to the delivery with what "Dodaj:" holds then.
    Currency wasteCarried_{};
    // "Dodaj:" and the waste carried: the delivery's pending addition.
    Currency CardAddition() const;
};

}  // namespace orv::trade::ui
