#pragma once

// Which field of the document header applies to which kind of document, and
// which of them the user may see.  The editor's layout, the validation, the
// record's reading and writing and the printouts all ask the same table.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/records/document_record.h"

#include <functional>

namespace orv::trade {

// The options of section "inne" and the states of the program the table
// depends on.
struct HeaderFieldSettings {
    bool InvoiceFieldsOnDeliveryNotes = false;  // "polafakt-dow"
    bool DeliveryNotePrices = true;             // "drucen-dow"
    bool DeliveryNoteTitle = true;              // "tyt-dow"
    bool DeliveryNoteInvoiceNeeded = false;     // "PotrzFakt-dow"
    bool Transport = true;                      // "srodektrans"
    bool IssuerOnInvoices = true;               // "issuer-and-rec"
    bool DeliveryNoteHour = false;              // "godz-dow"
    bool DeliveryNoteDriver = false;            // "Kier-dow"
    bool DeliveryNoteOwnRemarks = false;        // "mojeuwag-dow"
    bool InvoiceContainers = false;             // "ilpoj-fakt"
    bool Specyfikacje = false;                  // "specyf"
    bool OrderSpecyfikacje = false;             // "specyfzam"
    bool RrPurchases = false;                   // "rr"
    int DeliveryDateType = 0;                   // "dely-date-type"
    // Any ledger is on.
    bool LedgerOn = false;
    // The purchases (11) and orders (6) sections are on.
    bool PurchasesOn = true;
    bool OrdersOn = true;
    // The open entry is a collective order.
    bool CollectiveOrder = false;
};

// The settings as stored in section "inne" of the company settings store;
// defaults that follow module 4 take moduleFourOn.  The program states
// (ledger, sections, collective order) stay at their defaults.
HeaderFieldSettings ReadHeaderFieldSettings(store::TBiggerIniFile& settings, bool moduleFourOn);

// The field applies to the kind.  "payable" answers whether a document of the
// kind takes part in receivables (the due date applies only then).
bool IsHeaderFieldUsed(HeaderField field, model::SectionCode kind, const HeaderFieldSettings& settings, bool payable);

// The user's rights the shown fields depend on (payment method 10, due date
// 11, invoice needed 12).
struct HeaderFieldRights {
    bool PaymentMethod = true;
    bool DueDate = true;
    bool InvoiceNeeded = true;
};

// Used, and for the payment method, the due date and the invoice-needed
// field also granted by the user's rights.
bool IsHeaderFieldShown(HeaderField field, model::SectionCode kind, const HeaderFieldSettings& settings, bool payable,
                        const HeaderFieldRights& rights);

// The table behind the record's reading and writing.
class HeaderFieldTable : public HeaderFieldRules {
public:
    HeaderFieldTable(HeaderFieldSettings settings, std::function<bool(model::SectionCode)> payable)
        : settings_(settings), payable_(std::move(payable))
    {}
    bool IsHeaderFieldUsed(model::SectionCode kind, HeaderField field) const override;
    bool IsPayable(model::SectionCode kind) const { return payable_ && payable_(kind); }
    const HeaderFieldSettings& Settings() const { return settings_; }

private:
    HeaderFieldSettings settings_;
    std::function<bool(model::SectionCode)> payable_;
};

}  // namespace orv::trade
