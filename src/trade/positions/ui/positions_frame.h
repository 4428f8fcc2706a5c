#pragma once

// TPozycje: the positions of the edited document in a grid and, below it,
// the entry panel that edits the selected position.  The frame lays out its
// controls and keeps the set of optional field groups that are shown; what
// a field does is PositionFieldHandlers' (position_field_handlers.h).

#include "controls/dropdown/pull_memo.h"
#include "trade/positions/position_groups.h"
#include "trade/positions/position_handlers.h"
#include "trade/positions/position_stock.h"
#include "util/amounts/currency.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStandardItemModel;

namespace orv::controls {
class TChoiceCombo;
class TMemo2;
class TMyCalc;
class TMyComboBox;
class TPullMemo3;
class TVSTGrid;
}  // namespace orv::controls

namespace orv::trade {
// The goods card's marketplace choice (goods_facts.h).
enum class MarketplaceChoice : std::uint8_t;
}  // namespace orv::trade

namespace orv::trade::ui {

class TPozycje : public QWidget {
    Q_OBJECT

public:
    explicit TPozycje(QWidget* parent = nullptr);

    PositionGroupSet Groups() const { return groups_; }
    void SetGroupShown(PositionGroup group, bool shown);
    // Lays the panel out again with the same set.
    void Relayout();
    // Lays the panel out for the set; nothing when it is unchanged.
    void ArrangeFields(PositionGroupSet set);
    const PanelLayout& Layout() const { return layout_; }

    // "Rodzaj": the kinds list with or without "Towar".
    void FillPositionKinds(bool withGoods);
    bool HasGoodsKind() const;
    PositionKind GetPositionKind() const;
    void SetPositionKind(PositionKind kind);

    void ShowStockInfo(const std::string& first, const std::string& second, const std::string& third);
    // The stock labels in the warning colours (orange) or the normal ones
    // (blue).
    void SetStockWarning(bool warning);
    bool StockWarning() const { return stockWarning_; }
    QLabel* lbInfoIloscLeft() const { return lbInfoIloscLeft_; }

    // The delivery choice: the short date when closed, six columns open.
    void SetLotChoice(const LotChoice& choice);
    // The selected item's delivery id; empty without one.
    std::string SelectedLotId() const;
    // The choice's background orange: its delivery has too little stock.
    void SetLotChoiceWarning(bool warning);
    bool LotChoiceWarning() const { return lotChoiceWarning_; }
    // The warehouse choice lists the names.
    void SetWarehouses(const std::vector<std::string>& names);
    // The captions of the price fields and the price column.
    void SetPriceCaptions(const std::string& sale, const std::string& purchase, const std::string& column);
    // "Pozycje", or inside components the composite goods' name in bold.
    void SetPositionsCaption(const std::string& caption, bool inComponents);
    // "Rabat:" limited to −100..100, or "Dodaj:" on the goods card.
    void SetDiscountLabel(bool addsStock);
    void SetPkwiuCaption(const std::string& caption);
    // The texts of the remembering fields (PKWiU, unit, remarks, order-as,
    // producer, own remarks) join their remembered entries: a position was
    // accepted.
    void RememberEntries();

    controls::TVSTGrid* Grid() const { return grid_; }
    // The grid keeps room for its header and two rows at its row height
    // (again after its rows were made compact or normal).
    void FitGridHeight();
    // The fields, which PositionFieldHandlers, the price menu and the
    // editor drive.
    // The goods name: the memo of the drop-down "pnlNazwa", whose list and
    // completion offer the goods names the host puts into its Items.
    controls::TMemo2* cbNazwa() const { return cbNazwa_; }
    controls::TPullMemo3* pnlNazwa() const { return pnlNazwa_; }
    controls::TMyCalc* edIlosc() const { return edIlosc_; }
    controls::TMyCalc* edRabat() const { return edRabat_; }
    controls::TMyCalc* edSprzedaz() const { return edSprzedaz_; }
    QLabel* imSprzedaz() const { return imSprzedaz_; }
    controls::TMemo2* cbPKWiU() const { return cbPKWiU_; }
    controls::TMyComboBox* cbGTU() const { return cbGTU_; }
    controls::TMemo2* cbJm() const { return cbJm_; }
    controls::TPullMemo3* cbFolder() const { return cbFolder_; }
    controls::TMyComboBox* cbStawkaVAT() const { return cbStawkaVAT_; }
    QPushButton* btnDodaj() const { return btnDodaj_; }
    QPushButton* btnUsun() const { return btnUsun_; }
    QPushButton* btnImportuj() const { return btnImportuj_; }
    QPushButton* btnPowrot() const { return btnPowrot_; }
    // The arrow beside the caption inside components (a click goes up).
    QLabel* imHead() const { return imHead_; }
    QPushButton* btnSkladniki() const { return btnSkladniki_; }
    QCheckBox* cxInne() const { return cxInne_; }
    controls::TMyCalc* edZakup() const { return edZakup_; }
    controls::TMyCalc* edMarza() const { return edMarza_; }
    controls::TMyComboBox* cbRodzaj() const { return cbRodzaj_; }
    controls::TMemo2* cbUwagi() const { return cbUwagi_; }
    controls::TMemo2* cbZamowJako() const { return cbZamowJako_; }
    controls::TMyCalc* edRezerwacja() const { return edRezerwacja_; }
    controls::TMyComboBox* cbMagazyn() const { return cbMagazyn_; }
    controls::TMyComboBox* cbDostawa() const { return cbDostawa_; }
    controls::TMemo2* cbProducent() const { return cbProducent_; }
    controls::TMemo2* cbMojeUwagi() const { return cbMojeUwagi_; }
    controls::TChoiceCombo* cbPoziom() const { return cbPoziom_; }
    // "Wiele cen:": the goods' named price the position uses.
    controls::TMyComboBox* cbCena() const { return cbCena_; }
    controls::TMyComboBox* cbZawszeZamawiaj() const { return cbZawszeZamawiaj_; }
    // A collective order's supplier of the position: typed, or chosen
    // from the companies.
    controls::TMyComboBox* cbDostawca() const { return cbDostawca_; }
    // The collective order's grid: the code, net value and VAT columns
    // hidden and the column "Dostawca" (the last one) shown; off: the
    // usual columns.
    void ShowSupplierColumn(bool on);
    // The grid has the collective order's supplier column (shown or not).
    bool HasSupplierColumn() const { return supplierColumn_ >= 0; }
    // "Dolicz:" shows the goods' choice and takes none: the document's
    // totals count every position.
    controls::TMyComboBox* cbDolicz() const { return cbDolicz_; }
    // "Załączniki:" names the goods' attachments (the browser it would open
    // is not there yet: disabled).
    QPushButton* btnZalaczniki() const { return btnZalaczniki_; }
    // "Lunexa:" of a goods card shows the goods' marketplace choice.
    void ShowMarketplaceChoice(MarketplaceChoice choice);
    controls::TMyCalc* edIloscOpakowan() const { return edIloscOpakowan_; }
    controls::TMemo2* cbOpakowanie() const { return cbOpakowanie_; }
    controls::TMyCalc* edWagaOpakowania() const { return edWagaOpakowania_; }
    controls::TMyCalc* edWagaTowaru() const { return edWagaTowaru_; }
    QWidget* pnlPozycja() const { return pnlPozycja_; }

signals:
    // "Opcje »" clicked by the user.
    void optionsClicked(bool checked);
    // What was done in a field of the entry panel, one signal a field,
    // with the value the field shows now.  A value the program writes into
    // a field is told too; the listeners keep their own guards for it.
    // Each field has one owner listening: PositionFieldHandlers for the
    // entry's fields (it tells the sale and purchase prices on to the price
    // rules, and the discount to its host, after the row has taken them),
    // PositionPrices for the margin, the named price and the own remarks,
    // PositionStockControls for the warehouse, the delivery and the
    // reservation.  Two are heard twice, in a stated order: the kind (first
    // the editor's kind for new positions, connected before the handlers)
    // and the producer (the goods card's price rules or an order's stock
    // controls, never both for one document).
    void nameEdited(const std::string& name);
    void quantityEdited(Currency quantity);
    void discountEdited(Currency discount);
    void priceEdited(Currency price);
    void purchasePriceEdited(Currency price);
    void marginEdited(Currency margin);
    void pkwiuEdited(const std::string& pkwiu);
    void gtuChosen(const std::string& gtu);
    void unitEdited(const std::string& unit);
    void rateChosen(const std::string& label);
    void remarkEdited(const std::string& remark);
    void orderAsEdited(const std::string& name);
    void alwaysOrderChosen(bool always);
    void kindChosen(PositionKind kind);
    void packagingNameEdited(const std::string& name);
    // The package count, the package weight or the goods weight.
    void packagingAmountsEdited();
    // "Wiele cen:": the index of the goods' named price.
    void namedPriceChosen(int index);
    void ownRemarksEdited(const std::string& remarks);
    void producerEdited(const std::string& producer);
    void warehouseChosen(int index);
    void deliveryChosen(int index);
    void reservationEdited(Currency quantity);

private:
    // The fields' own change signals become the panel's.
    void TellEdits();
    // A field with its caption, moved as one.
    QWidget* Pair(const char* labelName, const std::string& caption, QWidget* field);
    QLabel* CaptionOf(QWidget* field) const;
    void PlaceFields();
    void UpdateTabOrder();

    controls::TVSTGrid* grid_ = nullptr;
    PositionGroupSet groups_ = kInitialPositionGroups;
    PanelLayout layout_;
    bool laidOut_ = false;

    QHBoxLayout* nameRow_ = nullptr;
    QHBoxLayout* priceRow_ = nullptr;
    QWidget* purchaseRow_ = nullptr;
    QWidget* packagingRow_ = nullptr;
    QGridLayout* singles_ = nullptr;
    QWidget* singlesBox_ = nullptr;
    QWidget* parking_ = nullptr;
    QWidget* pairDostawa_ = nullptr;
    QWidget* pairMagazyn_ = nullptr;
    QWidget* pairPoziom_ = nullptr;
    QWidget* pairCena_ = nullptr;
    QWidget* singlePairs_[12] = {};
    // The fields with remembered entries.
    std::vector<controls::TMemo2*> remembering_;

    controls::TPullMemo3* pnlNazwa_ = nullptr;
    controls::TPullMemo* cbNazwa_ = nullptr;
    controls::TMyCalc* edIlosc_ = nullptr;
    controls::TMyCalc* edRabat_ = nullptr;
    controls::TMyCalc* edSprzedaz_ = nullptr;
    QLabel* imSprzedaz_ = nullptr;
    controls::TMemo2* cbPKWiU_ = nullptr;
    controls::TMyComboBox* cbGTU_ = nullptr;
    controls::TMemo2* cbJm_ = nullptr;
    controls::TMyComboBox* cbStawkaVAT_ = nullptr;
    QPushButton* btnDodaj_ = nullptr;
    QPushButton* btnUsun_ = nullptr;
    QPushButton* btnImportuj_ = nullptr;
    QPushButton* btnPowrot_ = nullptr;
    QPushButton* btnSkladniki_ = nullptr;
    QCheckBox* cxInne_ = nullptr;
    QLabel* lbInfoIloscLeft_ = nullptr;
    QLabel* lbInfoIloscRight_ = nullptr;
    QLabel* lbInfoMarza_ = nullptr;
    controls::TMyCalc* edZakup_ = nullptr;
    controls::TMyCalc* edMarza_ = nullptr;
    controls::TMyComboBox* cbRodzaj_ = nullptr;
    controls::TPullMemo3* cbFolder_ = nullptr;
    controls::TMemo2* cbUwagi_ = nullptr;
    controls::TMemo2* cbZamowJako_ = nullptr;
    controls::TMemo2* cbProducent_ = nullptr;
    controls::TMemo2* cbMojeUwagi_ = nullptr;
    controls::TMyCalc* edRezerwacja_ = nullptr;
    controls::TMyComboBox* cbMagazyn_ = nullptr;
    controls::TMyComboBox* cbCena_ = nullptr;
    controls::TMyComboBox* cbDostawa_ = nullptr;
    controls::TChoiceCombo* cbPoziom_ = nullptr;
    QPushButton* btnZalaczniki_ = nullptr;
    controls::TMyComboBox* cbDostawca_ = nullptr;
    // The collective order's "Dostawca" column: -1 until it is added.
    int supplierColumn_ = -1;
    controls::TMyComboBox* cbZawszeZamawiaj_ = nullptr;
    controls::TMyComboBox* cbDolicz_ = nullptr;
    controls::TMyComboBox* cbLunexa_ = nullptr;
    controls::TMyCalc* edIloscOpakowan_ = nullptr;
    controls::TMemo2* cbOpakowanie_ = nullptr;
    controls::TMyCalc* edWagaOpakowania_ = nullptr;
    controls::TMyCalc* edWagaTowaru_ = nullptr;
    QGroupBox* gb_ = nullptr;
    QLabel* imHead_ = nullptr;
    QWidget* pnlPozycja_ = nullptr;
    QStandardItemModel* lots_ = nullptr;
    bool stockWarning_ = false;
    bool lotChoiceWarning_ = false;
};

}  // namespace orv::trade::ui
