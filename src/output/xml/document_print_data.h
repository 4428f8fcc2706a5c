#pragma once

// What the print XML of a trade document is written from: a snapshot of the
// document editor's live state (header fields, position rows, company
// blocks, per-rate totals, receivable), the company settings the writer
// reads, and the services of other parts of the program it asks.  The
// editor fills the snapshot; tests build one by hand.

#include "model/section_codes.h"
#include "trade/amounts/vat_rates.h"
#include "trade/amounts/vat_totals.h"
#include "trade/companies/company_print.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::output {

// ---- Company block -------------------------------------------------------------

// The fields of a company as printed (own company, buyer, receiver).
using PrintCompany = trade::CompanyPrintData;

// ---- Itemised list tables -----------------------------------------------------

enum class ColumnAlign : int { kRight = 0, kLeft = 1, kCenter = 2 };

struct ItemisedListColumn {
    ColumnAlign Align = ColumnAlign::kLeft;
    int Width = 0;
};

struct ItemisedListTable {
    std::vector<ItemisedListColumn> Columns{};
    // Rows of cells, one cell per column.
    std::vector<std::vector<std::string>> Rows{};
    bool Empty() const { return Rows.empty(); }
};

// The document's own itemised list (font, title, table, notes).
struct DocumentItemisedList {
    std::string Font{};
    int FontSize = 0;
    std::string Title{};
    ItemisedListTable Table{};
    std::string Notes{};
};

// ---- Positions -----------------------------------------------------------------

struct PositionPackaging {
    std::string Name{};
    Currency GoodsWeight{};
    Currency PackagingWeight{};
    Currency Packages{};
};

// One row of the positions grid.
struct PrintPosition {
    // The row's texts.
    std::string Name{};
    std::string Pkwiu{};
    std::string Unit{};
    // The texts kept with the document for the position in place of its
    // goods'; none: the row's.
    std::optional<std::string> KeptName{};
    std::optional<std::string> KeptPkwiu{};
    std::optional<std::string> KeptUnit{};
    // The goods item is a service and services are printed with "U/".
    bool MarkAsService = false;
    // Percent (12.5 % is 12.5000).
    Currency Discount{};
    // As the grid shows it ("1.234,5").
    std::string QuantityText{};
    // The unit price as entered (net or gross by the document's pricing).
    Currency Price{};
    std::string VatLabel{};
    int PriceLevel = 0;
    // Orders: the goods' order-as name ("jako"; for the row in editing the
    // editor's field).
    std::string OrderAsName{};
    std::string Remarks{};
    ItemisedListTable ItemisedList{};
    // Export and EU invoices.
    PositionPackaging Packaging{};
    std::string Gtu{};
    // The computed-goods list holds this goods name at this converted price:
    // the calculation gets no goods name.
    bool ComputedGoods = false;
};

// One position of a stored document (the corrected document of a
// correction).
struct StoredPrintPosition {
    std::string Name{};
    std::string Pkwiu{};
    std::string Unit{};
    bool MarkAsService = false;
    Currency Discount{};
    Currency Quantity{};
    // The stored unit price converted into the pricing of the editor's
    // document.
    Currency Price{};
    std::string VatLabel{};
    int PriceLevel = 0;
};

// One section of a cost estimate.
struct CostEstimateGroup {
    std::vector<PrintPosition> Positions{};
    // Shown as the attribute Nagłówek when set.
    std::optional<std::string> Header{};
};

// ---- Receivable ----------------------------------------------------------------

struct PrintRepayment {
    Currency Amount{};
    DateTime Date = 0;
    std::string Title{};
    std::string Number{};
};

struct PrintReceivable {
    // Empty for złoty.
    std::string CurrencyCode{};
    Currency Amount{};
    Currency Remaining{};
    bool Paid = false;
    std::vector<PrintRepayment> Repayments{};
};

// ---- The document --------------------------------------------------------------

// What the renderer asks for.
struct PrintRequest {
    // The print-template kind ("faktura", "dowod", "rr", "revvat" ...).
    std::string TemplateKind{};
    // The zero-based range of positions of one page; -1 for all positions.
    int FirstPos = -1;
    int LastPos = -1;
    // The three flags callers set around the call.
    bool Duplicate = false;
    bool Copy = false;
    bool ToFileOrPreview = false;
};

// The derived-documents record: the documents made from this one (or, for a
// correction, the corrected document first).
struct RelatedDocument {
    model::SectionCode Kind{};
    std::string Heading{};  // Polish printed heading
    std::string Number{};
    DateTime IssueDate = 0;
};

struct RrData {
    std::string IdSeries{};
    std::string IdNumber{};
    DateTime IdIssueDate = 0;
    std::string IdIssuedBy{};
    Currency RefundRate{};
};

struct DocumentPrintData {
    // The editor's section (10 turns an export template into an EU invoice,
    // 12 and 13 an invoice template into a pro forma or advance invoice).
    model::SectionCode EditorSection = model::SectionCode::kSalesInvoice;
    // The key of the open document (month key and number).
    std::string Key{};
    // The number as printed: the key less the month key, the correction's
    // own number, the RR invoice's number field.
    std::string Number{};
    // The printout language ("pl", "en" ...).
    std::string Language = "pl";

    DateTime IssueDate = 0;
    DateTime SaleDate = 0;
    // Today, for the duplicate's issue date.
    DateTime Today = 0;
    std::string PlaceOfIssue{};
    std::string Issuer{};
    std::string ReceivedBy{};
    std::string Transport{};
    bool TransportUsed = false;
    std::string CorrectionReason{};
    std::string PaymentMethod{};
    DateTime DueDate = 0;
    // Delivery notes: "Drukuj" or "Nie drukuj"; "Faktura", "Zbiorcza", "Bez".
    std::string PrintPricesField = "Drukuj";
    std::string InvoiceNeededField = "Faktura";
    bool InvoiceNeededUsed = false;
    bool BillsSectionOn = false;
    Currency Containers{};
    bool ContainersUsed = false;
    // The remarks field and the second one ("" when it does not apply).
    std::string Remarks{};
    std::string Remarks2{};
    // The full month name of the main window's month (waste register).
    std::string MonthName{};
    std::vector<std::string> InvoiceMarks{};
    bool ItemisedListShown = false;
    DocumentItemisedList ItemisedList{};

    PrintCompany OwnCompany{};
    PrintCompany Buyer{};
    PrintCompany Receiver{};
    // The receiver address differs from the buyer's, or "DOdb" is set.
    bool SeparateReceiver = false;

    std::optional<RrData> Rr{};
    // The document's exchange rate (EU invoices in a currency).
    Currency ExchangeRate = Currency::FromUnits(1);
    PrintReceivable Receivable{};
    // The derived-documents record of the document, if any.
    std::vector<RelatedDocument> Related{};

    // Pricing: the entered prices are net; the printout shows net prices.
    bool PricesNet = true;
    bool PrintedPricesNet = true;
    // The composite copies the document keeps (header key "sklad").
    std::string Composites{};

    std::vector<PrintPosition> Positions{};
    // Corrections: the corrected document's positions.
    std::vector<StoredPrintPosition> BeforePositions{};
    std::vector<CostEstimateGroup> Groups{};

    // Per-rate sums and totals of the document, and of the state before (the
    // corrected document, or the advance invoices settled).
    trade::VatTotals Totals{};
    trade::VatTotals BeforeTotals{};
};

// The company settings the writer reads.
struct PrintXmlSettings {
    int Copies = 1;                                 // drukowanie/kopi
    bool OriginalCopyAlways = false;                // drukowanie/origcopy
    Currency ReceiverX = Currency::FromUnits(120);  // drukowanie/okienko-x
    Currency ReceiverY = Currency::FromUnits(55);   // drukowanie/okienko-y
    bool IssuerAndReceiver = true;                  // inne/issuer-and-rec
    bool ListSourceDocuments = false;               // inne/drukzrodlo
    bool PrintGtu = false;                          // inne/druk-gtu
    int SaleDateType = 0;                           // inne/dely-date-type
    std::string SaleDateLabel{};                    // inne/dely-date
    bool PrintDueDate = true;                       // inne/druk-tzapl
    bool SplitRepayments = false;                   // inne/splatyvat
    bool ExtendedRepayments = false;                // inne/splatywl
    bool Module2Installed = false;
    bool DeliveryNotePrintPrices = true;       // inne/drucen-dow
    bool OwnSymbol = false;                    // inne/symb-wlasny
    std::string OwnSymbolName{};               // inne/symb-naz
    bool ThreeDecimals = false;                // towary/ilosc3
    bool WholeQuantities = false;              // towary/ilcal
    bool SumQuantities = false;                // inne/sumil-fakt
    bool PricesOnOrders = false;               // inne/priceorder
    bool OrderAsNames = true;                  // inne/pozjako-zam
    bool OrderPositionRemarks = true;          // inne/pozuwagi-zam
    bool DeliveryNotePositionRemarks = false;  // inne/pozuwagi-dow
    bool DeliveryNoteWithoutGross = false;     // inne/dowbbrutto
};

}  // namespace orv::output
