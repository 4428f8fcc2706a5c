#pragma once

// The dates of a document's header that hang together: the issue date
// carries the delivery/service date, the payment date of the receivable
// and the due date with it; the date other parts count from (the document
// date); and the time stamp its stock movements get.

#include "store/bigger_ini_file.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::trade {

// The dates as they stood when the issue date (or the invoice date) was
// entered; LastDate follows every accepted change.
struct IssueDateState {
    DateTime DateAtEnter = 0;
    DateTime DocumentDateAtEnter = 0;
    DateTime LastDate = 0;
    DateTime SaleDate = 0;
    DateTime DueAtEnter = 0;
    // The receivable frame's payment date; none without such a frame.
    std::optional<DateTime> PaymentDate{};
};

// What a change of the issue date moves; a field left out stays.
struct IssueDateFollowers {
    std::optional<DateTime> SaleDate{};
    std::optional<DateTime> PaymentDate{};
    std::optional<DateTime> DueDate{};
};

// The issue date became newDate.  When it is another day than the last
// accepted one: the delivery date and the payment date that stood on that
// day go with it (the payment date only when paymentsFollow: the document
// is payable and payments are kept), and the due date keeps the payment
// term it had on entering.  Changing the date back to its value on
// entering therefore moves them back as well.
IssueDateFollowers FollowIssueDate(IssueDateState& state, DateTime newDate, bool paymentsFollow);

// The open document's date fields.
struct DocumentDateFields {
    DateTime IssueDate = 0;
    DateTime InvoiceDate = 0;
    std::string InvoiceNumber{};
};

// A stored document's dates ("DWyst", "DFakt" defaulting to the issue date,
// "Fakt"); an unreadable date counts as 0.
struct StoredDocumentDates {
    DateTime IssueDate = 0;
    DateTime InvoiceDate = 0;
    std::string InvoiceNumber{};
};
StoredDocumentDates ReadStoredDocumentDates(store::TBiggerIniFile& header, std::string_view key);

struct DocumentDateQuery {
    // The invoice-date field applies to the kind.
    bool InvoiceDateUsed = false;
    // Only a date of a related invoice that is named counts.
    bool InvoiceOnly = false;
};

// The date of a document: the related invoice's date where the kind has
// one, else its issue date.  With stored dates (another document than the
// open one, or read from the store on purpose) those count, and the open
// document's fields stand in while the stored issue date is 0.  With
// InvoiceOnly an invoice date counts only when the invoice is named; the
// issue date stands in otherwise.
DateTime GetDocumentDate(const DocumentDateFields& fields, const std::optional<StoredDocumentDates>& stored,
                         DocumentDateQuery query);

// The time stamp of a document's stock movements: its delivery date when
// the kind uses one, else its issue date; a date of today is the current
// date and time.
DateTime GetStockTimestamp(bool saleDateUsed, DateTime saleDate, DateTime issueDate, DateTime now);

}  // namespace orv::trade
