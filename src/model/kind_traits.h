#pragma once

// What a kind of entry has: the fields its header stores, the frames its
// editor shows, the parts its printout carries.  Each predicate answers for
// every section code; one that names what most kinds have ("every kind but
// ...") answers true also for codes that are no trade document, as the
// editor and the printout ask it for goods and ledgers too.

#include "model/section_codes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace orv::model {

namespace kind_traits_detail {

constexpr bool IsOneOf(SectionCode kind, std::initializer_list<SectionCode> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace kind_traits_detail

// The codes 1 to 13 in ascending order, for walking the trade documents'
// stores.
inline constexpr std::array<SectionCode, 13> kDocumentCodes = {SectionCode::kSalesInvoice,  SectionCode::kReceipt,
                                                               SectionCode::kDeliveryNote,  SectionCode::kCostEstimate,
                                                               SectionCode::kBill,          SectionCode::kOrder,
                                                               SectionCode::kExportInvoice, SectionCode::kCorrection,
                                                               SectionCode::kTransfer,      SectionCode::kEuInvoice,
                                                               SectionCode::kPurchase,      SectionCode::kProforma,
                                                               SectionCode::kAdvanceInvoice};

// The trade documents: the codes 1 to 13.
constexpr bool IsTradeDocument(SectionCode kind)
{
    return std::find(kDocumentCodes.begin(), kDocumentCodes.end(), kind) != kDocumentCodes.end();
}

// ---- Kinds by side --------------------------------------------------------

// Orders, purchases and the waste register: they take purchase prices, have
// no sale price levels, and their delivery date always stands in the header
// and shows its whole date.
constexpr bool IsPurchaseSide(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kOrder, kPurchase, kWaste});
}

// Orders and purchases, without the waste register: linked documents summed
// for a correction or a final invoice price with purchase prices by it, and
// their printed sale date shows its whole date.
constexpr bool IsOrderOrPurchase(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kOrder, kPurchase});
}

// The sales invoices that settle a receivable in a currency: invoices, bills,
// export, EU and advance invoices.
constexpr bool IsSalesInvoice(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kBill, kExportInvoice, kEuInvoice, kAdvanceInvoice});
}

// Export and EU invoices: positions carry packaging, the buyer and receiver
// addresses are one field.
constexpr bool IsForeignTradeInvoice(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kExportInvoice, kEuInvoice});
}

// Invoices and proformas: their issuer stands only while the setting asks
// for it.
constexpr bool IsInvoiceOrProforma(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kProforma});
}

// Transfers and purchases: an amount without goods, made again by the repeat
// button; the editor shows neither the header frame nor the positions.
constexpr bool IsEntryWithoutGoods(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kTransfer, kPurchase});
}

// Receipts, delivery notes, cost estimates, proformas and advance invoices:
// made into other documents, and locked once they are.
constexpr bool IsMadeIntoOthers(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kReceipt, kDeliveryNote, kCostEstimate, kProforma, kAdvanceInvoice});
}

// Invoices, bills, export, EU and advance invoices: "Koryguj" makes a
// correction of them, and the corrections' rows stand beneath theirs.
constexpr bool IsCorrectable(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kBill, kExportInvoice, kEuInvoice, kAdvanceInvoice});
}

// ---- What a document's header has ---------------------------------------

// The position columns in the positions store (the cost estimate keeps its
// own positions).
constexpr bool HasPositionColumns(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kReceipt, kDeliveryNote, kBill, kOrder, kExportInvoice,
                                              kCorrection, kEuInvoice, kProforma, kAdvanceInvoice});
}

// A buyer with an address: every kind but receipts and the waste register.
constexpr bool HasBuyer(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kReceipt, kWaste});
}

// A receiver apart from the buyer: every kind but receipts, purchases and
// the waste register.
constexpr bool HasReceiver(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kReceipt, kPurchase, kWaste});
}

// The stock options stored with the header (keep general prices, update the
// stock): every kind but purchases and the waste register.
constexpr bool HasStockOptions(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kPurchase, kWaste});
}

// The editor's stock check boxes: every kind but transfers, purchases and
// the waste register.
constexpr bool HasStockCheckBoxes(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kTransfer, kPurchase, kWaste});
}

// The sale price levels: every kind but the purchase side and the waste
// register.
constexpr bool HasSalePriceLevels(SectionCode kind) { return !IsPurchaseSide(kind); }

// The components of composite goods are edited from a position (and from
// the goods card): the sales documents, cost estimates and corrections,
// not orders, transfers, purchases or the waste register.
constexpr bool EditsComponents(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind,
                                       {kSalesInvoice, kReceipt, kDeliveryNote, kCostEstimate, kBill, kExportInvoice,
                                        kCorrection, kEuInvoice, kProforma, kAdvanceInvoice, kGoods});
}

// The JPK procedure marks.
constexpr bool HasJpkProcedures(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kBill, kOrder, kExportInvoice, kCorrection, kEuInvoice,
                                              kPurchase, kAdvanceInvoice});
}

// The buyer's name and NIP as they stood when the document was made.
constexpr bool HasNameAndNip(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kBill, kExportInvoice, kCorrection, kEuInvoice,
                                              kAdvanceInvoice});
}

// The place of issue, the remarks and the issuer: every kind but receipts,
// transfers, purchases and the waste register.
constexpr bool HasIssueDetails(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kReceipt, kTransfer, kPurchase, kWaste});
}

// The sale (delivery) date, whatever the settings.
constexpr bool HasSaleDate(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kBill, kExportInvoice, kCorrection, kEuInvoice, kPurchase,
                                              kProforma, kAdvanceInvoice});
}

// The payment method, whatever the settings.
constexpr bool HasPaymentMethod(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kReceipt, kBill, kOrder, kExportInvoice, kCorrection,
                                              kEuInvoice, kPurchase, kProforma, kAdvanceInvoice});
}

// The means of transport, whatever the settings.
constexpr bool HasTransport(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind,
                                       {kSalesInvoice, kBill, kExportInvoice, kEuInvoice, kProforma, kAdvanceInvoice});
}

// A business event while a ledger is on (the waste register takes the
// month's waste event instead).
constexpr bool HasBusinessEvent(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kBill, kOrder, kExportInvoice, kCorrection, kEuInvoice,
                                              kPurchase, kProforma, kAdvanceInvoice});
}

// The specyfikacja button: every kind but receipts, cost estimates, orders,
// corrections, transfers, purchases and the waste register.
constexpr bool HasSpecyfikacja(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind,
                                        {kReceipt, kCostEstimate, kOrder, kCorrection, kTransfer, kPurchase, kWaste});
}

// The receivable frame: every kind but cost estimates and goods.
constexpr bool HasReceivableFrame(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kCostEstimate, kGoods});
}

// The used deliveries ("uz") in the positions store: every code 1 to 13 but
// cost estimates.
constexpr bool HasUsedDeliveries(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind,
                                       {kSalesInvoice, kReceipt, kDeliveryNote, kBill, kOrder, kExportInvoice,
                                        kCorrection, kTransfer, kEuInvoice, kPurchase, kProforma, kAdvanceInvoice});
}

// The kinds whose documents an old program's stores kept without month
// keys, given theirs on import: every code 1 to 13 but receipts, export
// invoices, transfers and purchases.
constexpr bool GainsMonthKeysOnImport(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kDeliveryNote, kCostEstimate, kBill, kOrder, kCorrection,
                                              kEuInvoice, kProforma, kAdvanceInvoice});
}

// ---- Sections of the main window ---------------------------------------------

// The fixed assets, the waste records and the reports: lists whose entries
// are neither added nor deleted there and that have no entry menu.
constexpr bool IsFixedList(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kFixedAssets, kWaste, kReports});
}

// The fixed assets and the waste records: records kept with a ledger, whose
// month's positions the ledger counts, each opened from the list.
constexpr bool IsLedgerRecordList(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kFixedAssets, kWaste});
}

// The tax book, the VAT registers and the lump-sum ledger: ledgers printed
// for a whole month.
constexpr bool IsMonthlyLedger(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kTaxBook, kVatSalesRegister, kVatPurchaseRegister, kLumpSumLedger});
}

// ---- Reports ----------------------------------------------------------------

// The reports read from the stock: offered only while stock is kept.
constexpr bool IsStockReport(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kStock, kStockByInvoices, kMissingGoods});
}

// The reports read from the goods: offered only while the goods section is
// on.
constexpr bool IsGoodsReport(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kPriceList, kMonthSalePurchase});
}

// ---- What a printout carries ---------------------------------------------

// The original/copy mark on the printout: the codes 1 to 13 but cost
// estimates, orders and transfers.
constexpr bool PrintsOriginalCopyMark(SectionCode kind)
{
    using enum SectionCode;
    return kind_traits_detail::IsOneOf(kind, {kSalesInvoice, kReceipt, kDeliveryNote, kBill, kExportInvoice,
                                              kCorrection, kEuInvoice, kPurchase, kProforma, kAdvanceInvoice});
}

// The sale date, the means of transport and the VAT rate lines: every kind
// but delivery notes, cost estimates, bills and the waste register.
constexpr bool PrintsSaleDetails(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kDeliveryNote, kCostEstimate, kBill, kWaste});
}

// The payment method, the due date and the repayments: every kind but
// delivery notes, cost estimates and the waste register.
constexpr bool PrintsPaymentTerms(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kDeliveryNote, kCostEstimate, kWaste});
}

// The total in words: every kind but receipts, cost estimates and the waste
// register.
constexpr bool PrintsAmountInWords(SectionCode kind)
{
    using enum SectionCode;
    return !kind_traits_detail::IsOneOf(kind, {kReceipt, kCostEstimate, kWaste});
}

}  // namespace orv::model
