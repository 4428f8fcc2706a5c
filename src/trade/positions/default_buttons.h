#pragma once

// Which buttons of the editor the Enter key presses: in the positions
// "Dodaj" (or, in a correction, "Usuń"), elsewhere the OK button of the
// page shown.  Set again whenever the focus enters the positions, a
// document is loaded or another window of the program becomes active.

#include "model/section_codes.h"

namespace orv::trade {

struct DefaultButtonContext {
    // The focus is in the positions frame.
    bool InPositions = false;
    // Another window of the program is active.
    bool OtherWindow = false;
    model::SectionCode Section = model::SectionCode::kSalesInvoice;
    // The goods card's components are being edited.
    bool InComponents = false;
    // "Dodaj" and "Usuń" work (the positions are not locked).
    bool AddWorks = true;
};

struct DefaultButtons {
    bool Add = false;         // btnDodaj
    bool Remove = false;      // btnUsun
    bool DocumentOk = false;  // btnFakturyOK
    bool GoodsOk = false;     // btnTowaryOK
    bool CompanyOk = false;   // btnFirmyOK
    friend bool operator==(const DefaultButtons&, const DefaultButtons&) = default;
};

DefaultButtons GetDefaultButtons(const DefaultButtonContext& context);

}  // namespace orv::trade
