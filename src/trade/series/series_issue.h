#pragma once

// Issuing a series of invoices: one new invoice per recipient, each a copy
// of the model invoice with its own number, date and counterparty, created
// and saved like a document the user confirmed.

#include "trade/documents/document_saver.h"
#include "trade/documents/new_document.h"
#include "trade/records/document_record.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct SeriesIssueServices {
    NewDocumentMaker* Maker = nullptr;
    DocumentStores Stores{};
    DocumentSaveServices Save{};
    DocumentRecordContext Context{};
    // The recipient's address for the new invoice; none keeps the model's.
    std::function<std::string(std::string_view)> CompanyAddress{};
};

struct IssuedInvoice {
    std::string Key{};
    std::string Number{};
    std::string Counterparty{};
};

struct SeriesIssueResult {
    std::vector<IssuedInvoice> Issued{};
    // Every recipient got an invoice; otherwise the series stopped at the
    // first one that could not be made or saved.
    bool Complete = false;
};

SeriesIssueResult IssueInvoiceSeries(const SeriesIssueServices& services, const DocumentRecord& model,
                                     const std::vector<std::string>& recipients);

}  // namespace orv::trade
