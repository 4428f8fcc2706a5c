#pragma once

// The state of a series of invoices from a template invoice: set up from
// the template's output dialog (or the invoice list's "Seria Faktur"), it
// waits for the template's next save by OK, then issues one copy per
// recipient and prints the template with every copy.  Texts are
// Windows-1250.

#include "model/section_codes.h"
#include "util/dates/date_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct InvoiceSeriesState {
    // A series is set up or running (the collective-invoicing flag).
    bool Pending = false;
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // Item 0 the template's own buyer, then the recipients chosen.
    std::vector<std::string> Recipients{};
    // Item 0 the template's key, then one per issued copy.
    std::vector<std::string> Keys{};
    // The recipient being processed.
    std::string CurrentRecipient{};
    // The series document being printed: -1 when started, 0 after the run.
    int PrintIndex = -1;
    // "Drukuj również przelewy".
    bool PrintTransfers = false;

    // The template whose save the series waits for.
    bool IsPendingFor(model::SectionCode kind, std::string_view key) const
    {
        return Pending && kind == Kind && !Keys.empty() && Keys.front() == key;
    }
    void Clear() { *this = InvoiceSeriesState{}; }
};

// Prints a series through the output dialog: every document of the keys,
// in order (the template first), each from its stored record.  The output
// layer fills it.
class SeriesPrintout {
public:
    virtual ~SeriesPrintout() = default;
    virtual void PrintSeries(model::SectionCode kind, const std::vector<std::string>& keys) = 0;
};

// Kinds a series is made of: sales invoices and bills.
bool IsSeriesKind(model::SectionCode kind);

// The question asked when the template is dated otherwise than a new
// document would be: its issue date in the long form ("5 marca 2024").
std::string TemplateDateQuestion(DateTime issueDate);

// The progress text of one recipient.
std::string RecipientProgressText(std::string_view recipient);

}  // namespace orv::trade
