#pragma once

// TWalutaFrame: the currencies and their rates edited over the document's
// header box ("Edycja walut").  The frame works on a copy of the program's
// currency list, which replaces the program's list only when the user
// leaves it with OK; until then the document is only marked changed.

#include "model/currencies.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <QGroupBox>
#include <QPointer>

#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orv::controls {
class TMyCalc;
class TMyComboBox;
class TMyDateTimePicker;
}  // namespace orv::controls

namespace orv::trade::ui {

struct CurrencyFrameSetup {
    // Copied by the frame.
    const model::TWalutyLista* Currencies = nullptr;
    // The rate the list and the rate field show (model::TRateKind).
    int RateKind = model::kSellRate;
    // The day whose rates are shown.
    DateTime Date = 0;
    // The currency selected first (by code); none: the first currency.
    std::string SelectedCode{};
    util::UserPrompts* Prompts = nullptr;
    // The program fetches missing rates; without it the fetch's controls
    // say that the rate is typed here.
    bool RatesFetched = false;
};

class TWalutaFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit TWalutaFrame(CurrencyFrameSetup setup, QWidget* parent = nullptr);
    ~TWalutaFrame() override;

    // The frame's copy of the currencies.
    model::TWalutyLista& Currencies() { return currencies_; }
    // The selected currency of the copy; null: none.
    model::TWaluta* Selected() const { return selected_; }
    DateTime Date() const;

    // OK (or a double click in the list): when the selected currency passes
    // validation, accepted() is raised.
    void Accept();
    // The list shows the copy's currencies with their rates for the date;
    // with reread the selection is taken from the list again.
    void RefreshList(bool reread);
    // True without a selection or when the selected currency is complete;
    // otherwise the user is asked whether to go on anyway.
    bool ValidateSelected();
    // The date, without the handler of its change.
    void SetDateQuietly(DateTime date);
    // The copy becomes the given currencies (after a download), keeping the
    // selection by code.
    void TakeCurrencies(const model::TWalutyLista& currencies);
    // The list takes the focus.
    void FocusList();

signals:
    // OK was accepted: the owner takes the copy over.
    void accepted();
    // The user changed a currency, its rate or the date.
    void changed();

private:
    void BuildFrame();
    void btnDodajClick();
    void btnUsunClick();
    void btnPowrotClick() { Accept(); }
    void cbKodChange();
    void edDataChange();
    void EditChange();
    void lxWalutyClick();
    // The edit panel from the selected currency's record for the date.
    void ShowSelected();
    void SelectInList(bool quietly);
    // Entering the frame makes "Dodaj walutę" the default button of the
    // window; leaving it gives the window its default back.
    void FocusMoved(QWidget* now);

    CurrencyFrameSetup setup_;
    model::TWalutyLista currencies_;
    model::TWaluta* selected_ = nullptr;
    int loading_ = 0;
    QPointer<QPushButton> windowDefault_;
    bool ownDefault_ = false;

    controls::TMyDateTimePicker* edData_ = nullptr;
    QListWidget* lxWaluty_ = nullptr;
    QPushButton* btnDodaj_ = nullptr;
    QPushButton* btnUsun_ = nullptr;
    QWidget* pnlEdit_ = nullptr;
    controls::TMyComboBox* cbKod_ = nullptr;
    controls::TMyCalc* edJednostka_ = nullptr;
    QLabel* lbKurs_ = nullptr;
    controls::TMyCalc* edKurs_ = nullptr;
    QCheckBox* cxPobierz_ = nullptr;
    QPushButton* btnPowrot_ = nullptr;
};

// The rate field's label for the rate kind.
std::string RateLabel(int rateKind);

}  // namespace orv::trade::ui
