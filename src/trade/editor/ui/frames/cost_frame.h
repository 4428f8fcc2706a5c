#pragma once

// The two frames of a purchase (a cost invoice received) in the document
// editor.  TKosztFrame ("Informacje ogólne") stands in place of the
// positions: whether the amounts are net or gross, up to three amounts each
// under its VAT rate, and the remarks.  TZakupOpcjonalneFrame
// ("Niewymagane") takes in the header fields a purchase does not require
// (currency, payment method, due date) while it is shown, and gives them
// back to the header when it is hidden.

#include "trade/amounts/vat_rates.h"
#include "trade/documents/purchase_values.h"

#include <QGroupBox>
#include <QPointer>

#include <array>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLayout;

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::controls {
class TMemo2;
class TMyCalc;
class TMyComboBox;
}  // namespace orv::controls

namespace orv::trade::ui {

class TOgolneFrame;

class TKosztFrame : public QGroupBox {
    Q_OBJECT

public:
    // The rate choices hold the labels of `rates`; lines beyond the number
    // of labels cannot be edited.
    explicit TKosztFrame(const VatRateList& rates, QWidget* parent = nullptr);

    // The remembered rate of each line ("ostatnie"/"koszt-vat1".."3") is
    // chosen, or written.
    void LoadDefaults(store::TBiggerIniFile& settings);
    void SaveDefaults(store::TBiggerIniFile& settings) const;

    // The stored values are shown: each line's rate (a stored label that is
    // no longer among the rates is added to its choice and kept), its
    // amount, the net/gross choice and the remarks.  Nothing is marked
    // changed.
    void LoadValues(const PurchaseValues& values, bool pricesNet);
    // The values as shown, each line's rate being the text of its choice.
    PurchaseValues Values() const;
    bool PricesNet() const;
    // The amounts' display format.
    void SetAmountFormat(const std::string& format);

    // The line's rate label and amount (line 0 to 2).
    std::string RateLabel(int line) const;
    Currency Amount(int line) const;

    controls::TMyComboBox* cbNettoBrutto() const { return cbNettoBrutto_; }
    controls::TMyComboBox* cbStawkaVAT(int line) const { return cbStawkaVAT_[static_cast<size_t>(line)]; }
    controls::TMyCalc* edNetto(int line) const { return edNetto_[static_cast<size_t>(line)]; }
    QLabel* lbNetto(int line) const { return lbNetto_[static_cast<size_t>(line)]; }
    controls::TMemo2* cbUwagi() const { return cbUwagi_; }

signals:
    // An amount, a rate or the remarks changed (the document is changed,
    // its totals follow).
    void changed();
    // "Rodzaj wartości:" switched between net and gross amounts.
    void pricesNetChanged(bool net);

private:
    // The rates choice of a line gets the rate labels again.
    void FillRates(int line);
    void EditChange();
    void cbStawkaVATChange();
    void cbNettoBruttoChange();
    // The amount labels read "Netto <rate>:" or "Brutto <rate>:".
    void UpdateCaptions();

    const VatRateList& rates_;
    int loading_ = 0;
    controls::TMyComboBox* cbNettoBrutto_ = nullptr;
    std::array<controls::TMyComboBox*, kPurchaseLineCount> cbStawkaVAT_{};
    std::array<controls::TMyCalc*, kPurchaseLineCount> edNetto_{};
    std::array<QLabel*, kPurchaseLineCount> lbNetto_{};
    controls::TMemo2* cbUwagi_ = nullptr;
};

class TZakupOpcjonalneFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit TZakupOpcjonalneFrame(QWidget* parent = nullptr);

    // Run whenever the editor is laid out for a kind: when the frame has
    // become shown, the header's currency, payment method and due date
    // (each with its caption) move into it; when it has become hidden, they
    // go back to their places in the header.  Nothing while its visibility
    // is what it was at the last run.
    void ArrangeFields(TOgolneFrame& header);
    // The fields are in the frame.
    bool FieldsMovedIn() const { return movedIn_; }

private:
    // Where a moved widget stood: its parent's layout and its cell.
    struct Place {
        QPointer<QWidget> Widget;
        QPointer<QLayout> Layout;
        int Row = 0;
        int Column = 0;
        int RowSpan = 1;
        int ColumnSpan = 1;
        int Index = -1;
        bool Hidden = false;
    };
    void Remember(QWidget* widget);
    void RestoreAll();

    QGridLayout* grid_ = nullptr;
    std::array<QLabel*, 3> lbTest_{};
    std::vector<Place> places_;
    bool movedIn_ = false;
};

}  // namespace orv::trade::ui
