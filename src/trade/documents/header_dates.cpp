/*
 * Keeps the linked dates of a document header in step and works out which date is to be used for
 * the document and its stock movements. FollowIssueDate carries memory from call to call in
 * IssueDateState, so one state has to live through the whole edit. ReadStoredDocumentDates turns a
 * stored record into plain values in which 0 stands for no date, and GetDocumentDate builds its
 * fallbacks on that 0.
 */
#include "trade/documents/header_dates.h"

#include "platform/log.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <cmath>

namespace orv::trade {

namespace {

// The whole part of a DateTime is the day and the fraction the time, so 45000.25 and 45000.75 are
// the same day.
bool SameDay(DateTime a, DateTime b) { return std::trunc(a) == std::trunc(b); }

// A stored date that does not read counts as 0 (the caller falls back);
// the damaged record is noted in the log.
DateTime ReadPackedDate(store::TBiggerIniFile& header, std::string_view key, const char* name, DateTime defaultValue)
{
    const std::string text = header.ReadString(key, name, "");
    try {
        return util::PackedToDate(text, defaultValue);
    } catch (const util::ConvertError& error) {
        platform::LogLine(std::string("ReadStoredDocumentDates: ") + std::string(key) + " " + name + ": " +
                          error.what());
        return 0;
    }
}

}  // namespace

IssueDateFollowers FollowIssueDate(IssueDateState& state, DateTime newDate, bool paymentsFollow)
{
    IssueDateFollowers moved;
    // Measured against the last accepted date, not the date on entering:
    // a change back to the date on entering moves the followers back too.
    if (SameDay(newDate, state.LastDate))
        return moved;
    // This test and the next need the old LastDate, so it may be updated only after both.
    if (SameDay(state.SaleDate, state.LastDate)) {
        state.SaleDate = newDate;
        moved.SaleDate = newDate;
    }
    if (paymentsFollow && state.PaymentDate && SameDay(*state.PaymentDate, state.LastDate)) {
        state.PaymentDate = newDate;
        moved.PaymentDate = newDate;
    }
    state.LastDate = newDate;
    // The payment term is the gap on entering: with issue day 100 and due day 114, a change to 103
    // gives 117.
    moved.DueDate = newDate + (state.DueAtEnter - state.DocumentDateAtEnter);
    return moved;
}

StoredDocumentDates ReadStoredDocumentDates(store::TBiggerIniFile& header, std::string_view key)
{
    StoredDocumentDates dates;
    dates.IssueDate = ReadPackedDate(header, key, "DWyst", 0);
    dates.InvoiceDate = ReadPackedDate(header, key, "DFakt", dates.IssueDate);
    dates.InvoiceNumber = header.ReadString(key, "Fakt", "");
    return dates;
}

DateTime GetDocumentDate(const DocumentDateFields& fields, const std::optional<StoredDocumentDates>& stored,
                         DocumentDateQuery query)
{
    const DateTime storedIssue = stored ? stored->IssueDate : 0;
    DateTime date = 0;
    if (query.InvoiceDateUsed) {
        if (storedIssue == 0) {
            if (!query.InvoiceOnly || !util::Trim(fields.InvoiceNumber).empty())
                date = fields.InvoiceDate;
        } else if (!query.InvoiceOnly || !stored->InvoiceNumber.empty()) {
            date = stored->InvoiceDate;
        }
    }
    // An invoice date that was skipped above, or is itself 0, ends up here.
    if (date == 0)
        date = storedIssue != 0 ? storedIssue : fields.IssueDate;
    return date;
}

DateTime GetStockTimestamp(bool saleDateUsed, DateTime saleDate, DateTime issueDate, DateTime now)
{
    const DateTime date = saleDateUsed ? saleDate : issueDate;
    return SameDay(date, now) ? now : date;
}

}  // namespace orv::trade
