#pragma once

// TPozycje: the positions of the edited document in a grid and, below it,
// the entry panel that edits the selected position.  The frame lays out its
// controls and keeps the set of optional field groups that are shown; what
// a field does is PositionFieldHandlers' (position_field_handlers.h).

#include "trade/positions/position_groups.h"
#include "trade/positions/position_handlers.h"

#include <QWidget>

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

namespace orv::controls {
class TMemo2;
class TMyCalc;
class TMyComboBox;
class TVSTGrid;
}  // namespace orv::controls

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
    controls::TMemo2* cbNazwa = nullptr;
    controls::TMyCalc* edIlosc = nullptr;
    controls::TMyCalc* edRabat = nullptr;
    controls::TMyCalc* edSprzedaz = nullptr;
    QLabel* imSprzedaz = nullptr;
    controls::TMemo2* cbPKWiU = nullptr;
    controls::TMyComboBox* cbGTU = nullptr;
    controls::TMemo2* cbJm = nullptr;
    controls::TMyComboBox* cbStawkaVAT = nullptr;
    QPushButton* btnDodaj = nullptr;
    QPushButton* btnUsun = nullptr;
    QPushButton* btnImportuj = nullptr;
    QPushButton* btnPowrot = nullptr;
    QPushButton* btnSkladniki = nullptr;
    QCheckBox* cxInne = nullptr;
    QLabel* lbInfoIloscLeft = nullptr;
    QLabel* lbInfoIloscRight = nullptr;
    QLabel* lbInfoMarza = nullptr;
    controls::TMyCalc* edZakup = nullptr;
    controls::TMyCalc* edMarza = nullptr;
    controls::TMyComboBox* cbRodzaj = nullptr;
    controls::TMemo2* cbFolder = nullptr;
    controls::TMemo2* cbUwagi = nullptr;
    controls::TMemo2* cbZamowJako = nullptr;
    controls::TMemo2* cbProducent = nullptr;
    controls::TMemo2* cbMojeUwagi = nullptr;
    controls::TMyCalc* edRezerwacja = nullptr;
    controls::TMyComboBox* cbMagazyn = nullptr;
    controls::TMyComboBox* cbCena = nullptr;
    controls::TMyComboBox* cbDostawa = nullptr;
    controls::TMyComboBox* cbPoziom = nullptr;
    QPushButton* btnZalaczniki = nullptr;
    controls::TMemo2* cbDostawca = nullptr;
    controls::TMyComboBox* cbZawszeZamawiaj = nullptr;
    controls::TMyComboBox* cbDolicz = nullptr;
    controls::TMyComboBox* cbLunexa = nullptr;
    controls::TMyCalc* edIloscOpakowan = nullptr;
    controls::TMemo2* cbOpakowanie = nullptr;
    controls::TMyCalc* edWagaOpakowania = nullptr;
    controls::TMyCalc* edWagaTowaru = nullptr;

    QGroupBox* gb = nullptr;
    QLabel* imHead = nullptr;
    QWidget* pnlPozycja = nullptr;

signals:
    // "Opcje »" clicked by the user.
    void optionsClicked(bool checked);

private:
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
};

}  // namespace orv::trade::ui
