#pragma once

// The handlers of the positions panel's fields: each change of a field is
// written into the selected position (PositionEntry) and the grid row shows
// it at once; leaving a field runs its rules (unit, PKWiU, VAT, correction
// reason); the grid's row selection loads the row into the fields, and its
// Delete and Insert keys remove and add positions.  While the program fills
// the fields, their change handlers do nothing.

#include "trade/amounts/price_modes.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/position_handlers.h"

#include <QObject>

namespace orv::trade::ui {

class TPozycje;

// The options the handlers read.
struct FieldHandlerOptions {
    PkwiuOptions Pkwiu{};
    // "towary"/"uzup-vat".
    bool ProposeVat = true;
    // "inne"/"przyppkwiu", "inne"/"wylpkwiud", "inne"/"domyslnyvat",
    // "inne"/"domyslnyvat2".
    bool AskPkwiu = true;
    bool SkipPkwiuForDefaultVat = true;
    std::string DefaultVat = "23 %";
    std::string DefaultVat2{};
};

class PositionFieldHandlers : public QObject {
    Q_OBJECT

public:
    PositionFieldHandlers(TPozycje& frame, PositionEntry& entry, const VatRateList& rates,
                          FieldHandlerOptions options = {});

    // The document's kind and price modes: captions, the price column and
    // every row computed again.
    void SetDocument(model::SectionCode kind, const PriceModes& modes, bool goodsCard = false);

    // Which fields and buttons take input for the current position.
    void ApplyControlStates(const ControlStateContext& context);

    // The rows of the entry into the grid and the entry into the fields.
    void ShowRows();
    void LoadFields();
    void Add();
    // No row selected and empty fields: the next position is typed.
    void StartNewPosition();
    void Remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind();
    void ShowRow(int row);
    void AfterChange();
    void UpdatePkwiuTabStop();
    void FieldLeft(QObject* field);

    TPozycje& frame_;
    PositionEntry& entry_;
    const VatRateList& rates_;
    FieldHandlerOptions options_;
    // Above 0 while the program fills the fields.
    int filling_ = 0;
    // The last key pressed in the PKWiU field was Backspace.
    bool pkwiuBackspace_ = false;
    // The row selected when the focus came into a watched field.
    int enteredRow_ = -1;
};

}  // namespace orv::trade::ui
