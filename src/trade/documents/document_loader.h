#pragma once

// Loading a stored document into the editor: its record with the defaults
// a missing key stands for, whether it is a new document, and the values the
// editor shows that the record does not hold as such.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/documents/last_used_values.h"
#include "trade/records/document_record.h"

#include <functional>
#include <string>

namespace orv::trade {

struct DocumentLoadOptions {
    // The last-used values: a new document takes "NieZmOgCen" and "DrukOdb"
    // from them instead of the record.
    LastUsedValues LastUsed{};
    // "inne"/"zam-aktu-po-fakt": an order updates stock before its invoice.
    bool OrderStockBeforeInvoice = false;
    // The stored document has updated the stock.
    std::function<bool(model::SectionCode kind, std::string_view key)> IsStockUpdated{};
    // Today, for the period of an ordinary transfer.
    DateTime Today = 0;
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
};

LoadedDocument LoadDocument(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                            store::TBiggerIniFile* positions, std::string_view key, const DocumentLoadOptions& options);

// The same day one month earlier (the last day of the month when it has no
// such day).
DateTime SameDayMonthBefore(DateTime date);

}  // namespace orv::trade
