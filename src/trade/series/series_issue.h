#pragma once

// Issuing a series of invoices: one new invoice per recipient, each a copy
// of the template invoice numbered for the template's issue date under its
// month key, with the template's dates, positions and amounts, and the
// recipient's own company keys written as a save of the document writes
// them.  Each copy is created and saved like a document the user confirmed.

#include "store/bigger_ini_file.h"
#include "trade/documents/document_saver.h"
#include "trade/documents/new_document.h"
#include "trade/records/document_record.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// The keys a document keeps of its counterparty, as the company block
// writes them for a company chosen in it: the buyer and shipping addresses
// last used with the company (tab form; "Adr", "Odb"), and its name and NIP
// joined by a tab as the document prints them ("NazNIP").
struct RecipientKeys {
    std::string BuyerAddress{};
    std::string ShippingAddress{};
    std::string NameAndNip{};
};

// The recipient's keys from its company record: the addresses at the
// stored indexes "OstAdr" and "OstOdb" (the first address for an index that
// points nowhere), "Nazwa" and "NIP".  None when the record is missing; a
// record whose address list cannot be read raises util::StringListError.
struct RecipientKeyOptions {
    // Off: the record's address list is not read (no addresses).
    bool WithAddresses = true;
};
std::optional<RecipientKeys> ReadRecipientKeys(store::TBiggerIniFile& companies, std::string_view recipient,
                                               RecipientKeyOptions options = {});

struct SeriesIssueServices {
    NewDocumentMaker* Maker = nullptr;
    DocumentStores Stores{};
    DocumentSaveServices Save{};
    DocumentRecordContext Context{};
    // The template's due date (its receivable's term); none: the save's
    // own rule.
    std::optional<DateTime> DueDate{};
    // Told before each copy (index from 0); false stops the series before
    // that copy.  None: every recipient gets a copy.
    std::function<bool(int index, const std::string& recipient)> BeforeCopy{};
};

struct IssuedInvoice {
    std::string Key{};
    std::string Number{};
    std::string Counterparty{};
};

struct SeriesIssueResult {
    std::vector<IssuedInvoice> Issued{};
    // Every recipient got an invoice; otherwise the series stopped at the
    // first one that could not be made or saved, or was stopped.
    bool Complete = false;
    // BeforeCopy asked to stop.
    bool Stopped = false;
};

// The template is the stored record; the recipients in order (a name twice
// gets two invoices).
SeriesIssueResult IssueInvoiceSeries(const SeriesIssueServices& services, const DocumentRecord& model,
                                     const std::vector<std::string>& recipients);

}  // namespace orv::trade
