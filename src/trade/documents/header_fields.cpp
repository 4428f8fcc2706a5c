/*
 * Decides from the kind of document, the stored options and the states of the program whether a
 * header field applies. ReadHeaderFieldSettings collects the options, and its caller sets the
 * program states on the result before the table is asked. IsHeaderFieldUsed holds the rules,
 * IsHeaderFieldShown narrows its answer by the user's rights, and HeaderFieldTable binds the
 * settings and the payable test so that callers can ask with kind and field alone.
 */
#include "trade/documents/header_fields.h"

#include "model/kind_traits.h"
#include "platform/error.h"
#include "store/company_settings.h"

namespace orv::trade {

using model::SectionCode;

HeaderFieldSettings ReadHeaderFieldSettings(store::TBiggerIniFile& settings, bool moduleFourOn)
{
    const store::DocumentSettings documents = store::CompanySettings(settings).Documents();
    HeaderFieldSettings s;
    s.InvoiceFieldsOnDeliveryNotes = documents.InvoiceFieldsOnDeliveryNotes(moduleFourOn);
    s.DeliveryNotePrices = documents.DeliveryNotePrices();
    s.DeliveryNoteTitle = documents.DeliveryNoteTitle();
    s.DeliveryNoteInvoiceNeeded = documents.DeliveryNoteInvoiceNeeded(moduleFourOn);
    s.Transport = documents.MeansOfTransport();
    s.IssuerOnInvoices = documents.IssuerAndReceiver();
    s.DeliveryNoteHour = documents.DeliveryNoteHour();
    s.DeliveryNoteDriver = documents.DriverField();
    s.DeliveryNoteOwnRemarks = documents.DeliveryNoteOwnRemarks(moduleFourOn);
    s.InvoiceContainers = documents.InvoiceContainers();
    // These two options are cut off here when module 4 is off, whatever is stored; the options
    // above that depend on the module take moduleFourOn as an argument instead.
    s.Specyfikacje = moduleFourOn && documents.Specyfikacje();
    s.OrderSpecyfikacje = moduleFourOn && documents.OrderSpecyfikacje();
    s.RrPurchases = documents.RrInvoices();
    s.DeliveryDateType = documents.DeliveryDateType();
    return s;
}

bool IsHeaderFieldUsed(HeaderField field, SectionCode kind, const HeaderFieldSettings& s, bool payable)
{
    const bool deliveryNote = kind == SectionCode::kDeliveryNote;
    const bool invoiceFieldsOnNote = deliveryNote && s.InvoiceFieldsOnDeliveryNotes;
    const bool orderWithInvoice = kind == SectionCode::kOrder && (s.LedgerOn || s.RrPurchases);
    // Lets one field's rule build on another's. The fields asked for this way decide without
    // asking further, so the recursion ends after one step; a new rule must not ask back in a
    // circle.
    auto used = [&](HeaderField other) { return IsHeaderFieldUsed(other, kind, s, payable); };
    switch (field) {
    case HeaderField::kIssueDate: return kind != SectionCode::kWaste;
    case HeaderField::kPlaceOfIssue:
    case HeaderField::kRemarks: return model::HasIssueDetails(kind);
    case HeaderField::kSaleDate:
        // A DeliveryDateType of 0 removes the field on the sales side only; purchase-side kinds
        // keep it.
        return (model::HasSaleDate(kind) || orderWithInvoice || invoiceFieldsOnNote) &&
               (model::IsPurchaseSide(kind) || s.DeliveryDateType != 0);
    case HeaderField::kPrintPrices: return deliveryNote && s.DeliveryNotePrices && !s.InvoiceFieldsOnDeliveryNotes;
    case HeaderField::kPaymentMethod: return model::HasPaymentMethod(kind) || invoiceFieldsOnNote;
    case HeaderField::kTitle: return deliveryNote && s.DeliveryNoteTitle && !s.InvoiceFieldsOnDeliveryNotes;
    case HeaderField::kDueDate: return payable && kind != SectionCode::kTransfer;
    case HeaderField::kInvoiceNeeded: return deliveryNote && s.DeliveryNoteInvoiceNeeded;
    case HeaderField::kInvoiceNumber:
    case HeaderField::kInvoiceDate: return orderWithInvoice;
    case HeaderField::kCorrectionReason: return kind == SectionCode::kCorrection;
    case HeaderField::kTransport:
        // On a delivery note the invoice-needed field displaces the transport field, even when the
        // transport option is on.
        return s.Transport && (model::HasTransport(kind) || invoiceFieldsOnNote) &&
               !(deliveryNote && s.DeliveryNoteInvoiceNeeded);
    case HeaderField::kIssuer:
        return model::HasIssueDetails(kind) && (s.IssuerOnInvoices || !model::IsInvoiceOrProforma(kind));
    case HeaderField::kTimeRange: return deliveryNote && s.DeliveryNoteHour;
    case HeaderField::kBusinessEvent: return model::HasBusinessEvent(kind) && s.LedgerOn;
    case HeaderField::kDriver: return deliveryNote && s.DeliveryNoteDriver;
    case HeaderField::kRemarks2:
        // The second remarks field gives way to the business event, to the own remarks, or to time
        // range and driver together; just one of those last two leaves it in place.
        return used(HeaderField::kRemarks) && !used(HeaderField::kBusinessEvent) && !used(HeaderField::kOwnRemarks) &&
               !(used(HeaderField::kTimeRange) && used(HeaderField::kDriver));
    case HeaderField::kOwnRemarks: return deliveryNote && s.DeliveryNoteOwnRemarks;
    case HeaderField::kSadNumber:
    case HeaderField::kSadDate:
    case HeaderField::kSadRate: return kind == SectionCode::kExportInvoice && s.LedgerOn;
    case HeaderField::kContainerCount: return kind == SectionCode::kSalesInvoice && s.InvoiceContainers;
    case HeaderField::kSpecyfikacjaButton:
        // An order has an option of its own, but when that is off it still falls through to the
        // general option and the kind's trait.
        if (kind == SectionCode::kOrder && s.OrderSpecyfikacje)
            return true;
        return s.Specyfikacje && model::HasSpecyfikacja(kind);
    case HeaderField::kAuxiliaryPurchaseButton:
        // Asking for the invoice number brings in the order's condition that a ledger or
        // RrPurchases is on.
        return kind == SectionCode::kOrder && s.PurchasesOn && !s.CollectiveOrder && used(HeaderField::kInvoiceNumber);
    case HeaderField::kOrderButton: return kind == SectionCode::kCostEstimate && s.OrdersOn;
    }
    // The switch has no default, so a compiler can warn about a field added without a rule; a
    // value outside the enumeration ends here.
    throw orv::Error("Unexpected field");
}

bool IsHeaderFieldShown(HeaderField field, SectionCode kind, const HeaderFieldSettings& settings, bool payable,
                        const HeaderFieldRights& rights)
{
    // Rights can only hide a field: one that does not apply stays hidden whatever is granted.
    if (!IsHeaderFieldUsed(field, kind, settings, payable))
        return false;
    switch (field) {
    case HeaderField::kPaymentMethod: return rights.PaymentMethod;
    case HeaderField::kDueDate: return rights.DueDate;
    case HeaderField::kInvoiceNeeded: return rights.InvoiceNeeded;
    default: return true;
    }
}

bool HeaderFieldTable::IsHeaderFieldUsed(SectionCode kind, HeaderField field) const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    // Without a payable function the kind counts as not payable, as calling an empty std::function
    // would throw.
    return trade::IsHeaderFieldUsed(field, kind, settings_, payable_ && payable_(kind));
}

}  // namespace orv::trade
