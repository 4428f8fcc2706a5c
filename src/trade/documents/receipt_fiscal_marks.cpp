/*
 * Passes the issue dates of receipts to the check given at construction. Dates come in two ways,
 * from a committed save and from an applied change record, and both end in Mark, which drops a
 * date of 0. The object registers itself with both sources, which must therefore outlive it.
 */
#include "trade/documents/receipt_fiscal_marks.h"

#include "model/section_codes.h"
#include "util/records/packed_record.h"

#include <utility>

namespace orv::trade {

using model::SectionCode;

ReceiptFiscalMarks::ReceiptFiscalMarks(DocumentEvents& events, app::CardRecordEffectsList& records, Check check)
    : events_(events), records_(records), check_(std::move(check))
{
    events_.Subscribe(*this);
    records_.Add(*this);
}

ReceiptFiscalMarks::~ReceiptFiscalMarks()
{
    records_.Remove(*this);
    events_.Unsubscribe(*this);
}

void ReceiptFiscalMarks::Mark(DateTime issueDate) const
{
    // A receipt without an issue date names no month.
    if (issueDate != 0 && check_)
        check_(issueDate);
}

void ReceiptFiscalMarks::SaveCommitted(const SavedDocument& document)
{
    if (document.Kind == SectionCode::kReceipt && document.Record)
        Mark(document.Record->IssueDate);
}

void ReceiptFiscalMarks::DocumentApplied(const app::ChangeRecord& record, bool /*wasStored*/)
{
    if (record.Kind != SectionCode::kReceipt)
        return;
    // A record without this field is passed over, and the check is not called.
    const int index = record.Main.IndexOfName("DWyst");
    if (index >= 0)
        Mark(util::PackedToDate(record.Main.ValueFromIndex(index), 0));
}

}  // namespace orv::trade
