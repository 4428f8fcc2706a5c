/*
 * Decides which document kinds may form a series and builds the Polish texts shown for one,
 * joining Windows-1250 literals to the caller's values; nothing here keeps state.
 */
#include "trade/series/invoice_series.h"

#include "platform/win1250.h"
#include "util/dates/dates.h"

namespace orv::trade {

using namespace orv::literals;

bool IsSeriesKind(model::SectionCode kind)
{
    // A kind not named here gives false.
    return kind == model::SectionCode::kSalesInvoice || kind == model::SectionCode::kBill;
}

std::string TemplateDateQuestion(DateTime issueDate)
{
    return "Data wystawienia faktury wzorcowej to "_w + util::FormatDateLong({}, issueDate) + ". " +
           "\n\nCzy mimo wszystko chcesz kontynuować?"_w;
}

std::string RecipientProgressText(std::string_view recipient)
{
    return "Odbiorca „"_w + std::string(recipient) + "”"_w;
}

}  // namespace orv::trade
