#pragma once

// Loading a stored document into the editor: its record with the defaults
// a missing key stands for, whether it is a new document, and the values the
// editor shows that the record does not hold as such.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_totals.h"
#include "trade/documents/document_links.h"
#include "trade/documents/last_used_values.h"
#include "trade/records/document_record.h"

#include <functional>
#include <optional>
#include <string>

namespace orv::trade {

struct KindStorePair {
    store::TBiggerIniFile* Header = nullptr;
    store::TBiggerIniFile* Positions = nullptr;
};

struct DocumentLoadOptions {
    // The last-used values: a new document takes "NieZmOgCen" and "DrukOdb"
    // from them instead of the record.
    LastUsedValues LastUsed{};
    // StockSettings::OrderStockAfterInvoice: an order updates the stock only
    // once its supplier's invoice number is given.
    bool OrderStockAfterInvoice = false;
    // The stored document has updated the stock.
    std::function<bool(model::SectionCode kind, std::string_view key)> IsStockUpdated{};
    // Today, for the period of an ordinary transfer.
    DateTime Today = 0;

    // The derived-documents register, the business events and the
    // receivables; null: the program keeps none.
    const DerivedDocuments* Derived = nullptr;
    const BusinessEvents* Events = nullptr;
    const DocumentReceivables* Receivables = nullptr;
    // The header and positions stores of a kind, for the documents a
    // correction or a settling invoice is measured against; null: none read.
    std::function<KindStorePair(model::SectionCode kind)> StoresOfKind{};
    const CompositePricing* Composite = nullptr;
    // Any ledger is on.
    bool LedgerOn = false;
    // The go-to list offers a kind whose positions a document may take over.
    bool ImportSourcesListed = true;
    // "inne"/"termin": days from the issue date to the due date.
    int DefaultPaymentDays = 14;
    // The price levels of the options, in the form of the header's "pzm".
    std::string OptionPriceLevels{};
    // The cost-estimate section list the editor holds (the settings'
    // "inne"/"grupy" until a cost estimate was loaded).
    std::string CurrentSections{};
    // The goods store "towary": the positions' units and codes (which the
    // record does not store) and whether their rates follow their goods;
    // null: none read (empty texts).
    store::TBiggerIniFile* Goods = nullptr;
};

struct LoadedDocument {
    std::string Key{};
    DocumentRecord Record{};
    // A document without positions ("naz"), or a transfer or purchase
    // without a counterparty.
    bool IsNew = false;
    // The stock check box is checked.
    bool UpdateStockChecked = false;
    // The invoice number as the field shows it: "n/d" for an order that
    // updated stock before its invoice.
    std::string InvoiceNumberShown{};
    // A correction's number text (the key without its month key), kept for
    // the next save.
    std::string CorrectionNumber{};

    // The first document it was made from is an advance invoice.
    bool AdvanceInvoiced = false;
    // Documents were made from it.
    bool HasDerived = false;
    // It has an entry of its own in the derived-documents register.
    bool HasOwnEntry = false;
    // The currency choice may be changed.
    bool CurrencyEnabled = true;
    // A correction or a settling invoice: the per-rate sums of the documents
    // it is measured against, and what its amount to pay is measured by.
    VatTotals LinkedTotals{};
    PaymentBase Base{};
    // Documents made from it lock its position names and stock check box.
    bool Locked = false;
    bool CanAccept = false;
    // The acceptance button's caption; empty while the button is hidden.
    std::string AcceptCaption{};
    // The document keeps price levels of its own (its "pzm" differs from
    // the options'); the levels in force, packed.
    bool OwnPriceLevels = false;
    std::string PriceLevels{};
    // A cost estimate's section list (stored text) and the selected section.
    std::string CostEstimateSections{};
    int SelectedSection = 0;
    // The business event chosen for it; none without a ledger or event.
    std::optional<BusinessEvent> Event{};
    std::optional<DocumentReceivable> Receivable{};
    // The due date, when the field applies.
    std::optional<DateTime> DueDate{};
    // The currency of its receivable; empty: the home currency.
    std::string CurrencyCode{};
};

LoadedDocument LoadDocument(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                            store::TBiggerIniFile* positions, std::string_view key, const DocumentLoadOptions& options);

// The same day one month earlier (the last day of the month when it has no
// such day).
DateTime SameDayMonthBefore(DateTime date);

}  // namespace orv::trade
