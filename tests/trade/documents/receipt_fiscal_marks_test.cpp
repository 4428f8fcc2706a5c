/*
 * Checks that ReceiptFiscalMarks passes the issue date of a receipt to its callback from two
 * sources: a document saved here, through DocumentEvents, and a change record applied from another
 * workstation, through CardRecordEffectsList. The callback only collects the dates, so one list
 * compared at the end shows both what was handed on and in which order.
 */
#include "trade/documents/receipt_fiscal_marks.h"

#include "app/network/change_records.h"
#include "model/section_codes.h"
#include "trade/documents/document_events.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using orv::DateTime;
using orv::model::SectionCode;
using orv::util::EncodeDate;

// A receipt saved here or received from another workstation hands its issue
// date on; other kinds, a save not yet committed and a receipt without a
// readable date hand nothing.
TEST(ReceiptFiscalMarks, ReceiptsHandTheirIssueDateOnWhetherSavedOrReceived)
{
    orv::trade::DocumentEvents events;
    orv::app::CardRecordEffectsList records;
    std::vector<DateTime> checked;
    {
        // The inner block ends the life of marks while events, records and checked live on, so the
        // last step can raise an event after the listener is gone.
        orv::trade::ReceiptFiscalMarks marks(events, records, [&](DateTime date) { checked.push_back(date); });

        struct Saved {
            SectionCode kind;
            DateTime issued;
        };
        for (const Saved& save : {Saved{SectionCode::kReceipt, EncodeDate(2024, 3, 5)},
                                  Saved{SectionCode::kSalesInvoice, EncodeDate(2024, 3, 6)}}) {
            orv::trade::DocumentRecord record;
            record.IssueDate = save.issued;
            const orv::trade::SavedDocument saved{.Kind = save.kind, .Key = "202403PA 1", .Record = &record};
            // Inside the save's transaction nothing is handed on yet.
            const std::size_t before = checked.size();
            events.RaiseSaved(saved);
            EXPECT_EQ(checked.size(), before);
            events.RaiseSaveCommitted(saved);
        }

        struct Received {
            SectionCode kind;
            std::string issued;
        };
        for (const Received& received :
             {Received{SectionCode::kReceipt, orv::util::DateToPacked(EncodeDate(2024, 2, 28))},
              Received{SectionCode::kSalesInvoice, orv::util::DateToPacked(EncodeDate(2024, 2, 27))},
              Received{SectionCode::kReceipt, ""}}) {
            orv::app::ChangeRecord record;
            record.Kind = received.kind;
            record.Name = "202402PA 7";
            // The date is not the first line, so it has to be found by its DWyst name and not by
            // position. The third record has no such line and adds nothing.
            record.Main.Add("Odbior=Alfa");
            if (!received.issued.empty())
                record.Main.Add("DWyst=" + received.issued);
            records.DocumentApplied(record, false);
        }
    }
    // Five inputs leave two dates: both invoices and the undated receipt are missing.
    EXPECT_EQ(checked, (std::vector<DateTime>{EncodeDate(2024, 3, 5), EncodeDate(2024, 2, 28)}));

    // Gone, it is no longer told.
    orv::trade::DocumentRecord record;
    record.IssueDate = EncodeDate(2024, 4, 1);
    events.RaiseSaveCommitted({.Kind = SectionCode::kReceipt, .Key = "x", .Record = &record});
    EXPECT_EQ(checked.size(), 2u);
}

}  // namespace
