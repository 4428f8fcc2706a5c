#pragma once

// The stock side of the positions panel: the stock labels and their
// warning colours, the warehouse choice, the delivery choice with its
// default and colour, the position's deliveries (which the document keeps
// in the column "uz"), the price renewed from the chosen delivery and, on
// the goods card, its delivery and the reservation field.  Without the
// company's deliveries the stock controls stay hidden.

#include "store/bigger_ini_file.h"
#include "trade/composites/composite_stock.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/position_stock.h"
#include "util/prompts/user_prompts.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::trade {
class TSkladnikiUtils;
}

namespace orv::trade::ui {

class PositionFieldHandlers;
class TPozycje;

struct PositionStockServices {
    // The open company's deliveries; none: the stock controls are hidden.
    TDostawyUtils* Deliveries = nullptr;
    // The goods store ("ostdost", whether a goods record exists).
    store::TBiggerIniFile* Goods = nullptr;
    // The companies' store: the suppliers' names.
    store::TBiggerIniFile* Companies = nullptr;
    PositionStockOptions Options{};
    // Cost estimates reserve stock and are in use.
    bool ReservationsInUse = false;
    // The editor loads, rebuilds or saves: no warning, no new figures.
    std::function<bool()> Busy{};
    // The document has derived documents: the delivery choice has no data.
    std::function<bool()> HasDerived{};
    // The document changed.
    std::function<void()> MarkChanged{};
    // Orders: the identifier of the document's company (the supplier whose
    // last delivery a new position starts on); none: no company.
    std::function<std::string()> OrderCompany{};
    // Orders: a delivery was chosen for position i (0 the first), or the
    // choice was emptied; its supplier ("Dostawca", empty: none).
    std::function<void(const std::string& supplier, int position)> OrderDeliveryChosen{};
    // Where a quantity no delivery can hold is refused (required with
    // Deliveries).
    util::UserPrompts* Prompts = nullptr;
    // Runs a change of the goods item's record (the delivery chosen last)
    // so that the shared folder records it; none: the change just runs.
    std::function<void(const std::string& goods, const std::function<void()>& change)> GoodsRecordChange{};
    // The components object of the open company: a composite's stock is
    // the units its components allow; null: composites show as plain goods.
    TSkladnikiUtils* Components = nullptr;
    // While components are edited: the levels under the rows shown, the
    // document's (or the card's) first, each with the row opened; empty
    // or null: none is open.  What they take leaves the stock shown.
    std::function<std::vector<StockGrid>()> DrillLevels{};
};

class PositionStockControls : public QObject {
    Q_OBJECT

public:
    // Binds the frame's warehouse, delivery and reservation controls and
    // shows or hides the stock groups.
    PositionStockControls(TPozycje& frame, PositionEntry& entry, PositionFieldHandlers& handlers,
                          PositionStockServices services);

    // The figures of the entered position, the labels and the delivery
    // choice; the position's deliveries follow its quantity and warehouse.
    void UpdatePositionStock();
    void UpdateStockWarning();
    const PositionStock& Stock() const { return stock_; }

    // Orders: the producer of position i's price delivery (for its goods
    // name and delivery id); setting another one marks the price delivery
    // changed, so the save hands it on to the position's delivery.
    std::string GetRowProducent(int i);
    void SetRowProducent(const std::string& text, int i);

    // An order's position the program enters (a collective order's row):
    // the warehouse and the delivery become the entry's and the position
    // takes that delivery's price, as choosing them in the entry does.
    void EnterOrderDelivery(int warehouse, const std::string& lotId);

    // The goods card of the name: its delivery (PrepareCardLot) becomes the
    // entry's one.
    void PrepareCard(const std::string& goods);
    // The goods card's "Dodaj:" for its delivery.
    void SetPendingAddition(Currency quantity);
    // What "Dodaj:" holds for each delivery of the card's list, in the
    // list's order.
    const std::vector<Currency>& PendingAdditions() const { return pending_; }

private:
    void cbMagClick();
    void cbDostawyChange();
    void edRezChange();
    void cbProducentChange();
    // The row of position i: the entry for the selected or typed one.
    const PositionRow& RowAt(int i) const;
    // The index of the entered position (a typed one follows the rows).
    int EnteredPosition() const;
    bool ShowsOrderProducer() const;
    void UpdateLotChoiceColour();
    // The entry's price from its delivery in the list (orders: the
    // purchase price, kept in złoty and shown in the document's currency).
    void TakeLotPrice(TDostawyLista& lots);
    void Assign(const std::string& selectedId);
    StockSituation Situation() const;
    bool KnownGoods(const PositionRow& row) const;
    // The list the entry works on (orders: the working set's, or one read
    // for the purpose).
    TDostawyLista* Lots(const PositionRow& row);
    PriceAsked PriceForm() const;
    bool IsCardTop() const;
    TDostawa* CardLot();
    bool Busy() const { return services_.Busy && services_.Busy(); }
    // A composite's figures: the units its components allow, its own
    // stock the third figure.
    void ReadCompositeStock(const PositionRow& row, const StockSituation& situation);
    // The view set: the working set with the document's other rows applied.
    void RebuildView(model::SectionCode kind);

    TPozycje& frame_;
    PositionEntry& entry_;
    PositionFieldHandlers& handlers_;
    PositionStockServices services_;
    PositionStock stock_{};
    LotChoice choice_{};
    std::unique_ptr<TDostawyLista> readForOrder_;
    // The goods card's pending additions, per delivery of its list.
    std::vector<Currency> pending_;
    // Set while the figures are rebuilt: the handlers they cause do nothing.
    bool updating_ = false;
};

}  // namespace orv::trade::ui
