#pragma once

// Saving the document open in the editor: its record under its key (moved
// when the document was renumbered), the last-used values and the
// counterparty's defaults, and the document events its other effects hang
// on.  Everything happens in one store transaction: when any step fails the
// stores are left exactly as they were and the user is told.

#include "model/exchange_rates.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_events.h"
#include "trade/documents/last_used_values.h"
#include "trade/documents/stock_deliveries.h"
#include "trade/records/document_record.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

// The stores a save writes.  All of them lie in the database, whose
// transaction makes the save one step; without a database (text stores in
// tools) the writes are not grouped.
struct DocumentStores {
    store::TSqliteFile* Database = nullptr;
    store::TBiggerIniFile* Header = nullptr;
    store::TBiggerIniFile* Positions = nullptr;
    store::TBiggerIniFile* Settings = nullptr;   // the company settings ("ostatnie")
    store::TBiggerIniFile* Companies = nullptr;  // "adresy"
};

// The farmer's identity document of an RR invoice, kept in the
// counterparty's record ("rr-seria", "rr-nr", "rr-data", "rr-przez").
struct FarmerIdentity {
    std::string Series{};
    std::string Number{};
    DateTime Date = 0;
    std::string IssuedBy{};
};

// What the editor holds besides the record.
struct DocumentEditorValues {
    // The document was never saved (the last-used "Bieżący" is written).
    bool IsNew = false;
    // The document was changed in this edit.
    bool Changed = false;
    // The check box "Bieżący" is visible.
    bool CurrentBoxVisible = false;
    // The due date of the header; none when it is empty.
    std::optional<DateTime> DueDate{};
    // The currency of the receivable; empty: the home currency.
    std::string Currency{};
    // The document's rate record of that currency; none in złoty.
    std::optional<model::TKursWaluty> CurrencyRate{};
    // The amount the document leaves to pay (its receivable's amount);
    // none: the receivable keeps the amount it has.
    std::optional<orv::Currency> AmountDue{};
    // The time range as typed ("08:30 - 16:00").
    std::string TimeText{};
    // The chosen business event is in the event list (otherwise the
    // last-used event is empty).
    bool EventListed = true;
    // The specyfikacja options were changed in this edit.
    bool SpecyfikacjaOptionsChanged = false;
    // The issuer is remembered in the own company's record ("Odeb"): users
    // are off, or the logged-in user holds right 13.
    bool RememberIssuer = true;
    // The farmer's identity document shown in the RR data panel of an RR
    // invoice (the record's RrInvoice); none while the panel is hidden.
    std::optional<FarmerIdentity> Farmer{};
    // The refund rate of an RR invoice, kept with it (header "StawkaRR");
    // none: the stored rate stays.
    std::optional<orv::Currency> RrRefundRate{};
    // The folder of the company frame's folder tree; none while company
    // folders are off or the frame is disabled.
    std::optional<std::string> CompanyFolder{};
    // Per position of an order, what the editor remembers of its stock.
    std::vector<PositionStockState> PositionStock{};
    // Writes the counterparty's record as the editor's company block holds
    // it (a company typed into the document is created with it), in the
    // save's transaction; none: the record keeps what it has.
    std::function<void()> SaveCompany{};
    // Writes the header keys the kind keeps besides the record (a
    // purchase's values) under the key written, in the save's transaction;
    // none: nothing more.
    std::function<void(store::TBiggerIniFile& header, const std::string& key)> WriteKindValues{};
};

// The answer to "which stored document of the kind carries this number in
// this numbering period, other than the old key": its key, or empty.
using DuplicateNumberFinder = std::function<std::string(model::SectionCode kind, std::string_view number,
                                                        DateTime issueDate, std::string_view oldKey)>;

struct DocumentSaveServices {
    DocumentEvents* Events = nullptr;
    util::UserPrompts* Prompts = nullptr;
    DuplicateNumberFinder FindDuplicateNumber{};
    LastUsedKeyOptions Keys{};
    // The option "inne"/"termin".
    int DefaultPaymentDays = 14;
    // The stock deliveries of orders and the cached delivery lists; null:
    // nothing is tied or written back.
    StockDeliveries* Stock = nullptr;
    // The titles the transfer frame remembers; null: none.
    TransferTitleMemory* TransferTitles = nullptr;
    // The current date and time; null: the clock's.
    std::function<DateTime()> Now{};
};

struct DocumentSaveRequest {
    DocumentRecordContext Context{};
    // The key to write under (month key and number, the correction's or the
    // transfer's key) and the key the document was opened under.
    std::string Key{};
    std::string OldKey{};
    // The document number, for the search of a duplicate in its period.
    std::string Number{};
    DocumentEditorValues Editor{};
};

struct DocumentSaveResult {
    bool Saved = false;
    // The key written under; the old key when the save failed.
    std::string Key{};
    // Another stored document was replaced (its list row goes).
    bool Overwritten = false;
    // The document became an RR invoice with this save: its number was
    // written as the last RR number ("ostatnie"/"numer-rr").
    bool RrNumberTaken = false;
};

// Writes the farmer's identity document to the counterparty's record when
// it has one.
void WriteFarmerIdentity(store::TBiggerIniFile& companies, const std::string& counterparty,
                         const FarmerIdentity& farmer);

// The stock request of a record's positions: each position's goods, its
// quantity as its used deliveries hold it, the delivery state the editor
// keeps for it (states, by position) and its price.
DocumentStockRequest PositionsStockRequest(model::SectionCode kind, const std::string& key,
                                           const DocumentRecord& record, const std::vector<PositionStockState>& states);

// Saves the record.  Shows no question; on a failure every write is undone
// and the error is shown through the prompts.
DocumentSaveResult SaveDocument(const DocumentStores& stores, const DocumentSaveServices& services,
                                const DocumentSaveRequest& request, const DocumentRecord& record);

// The most frequent discount of the positions (the first of equally frequent
// ones); none without positions.
std::optional<Currency> MostFrequentDiscount(const std::vector<DocumentPosition>& positions);

}  // namespace orv::trade
