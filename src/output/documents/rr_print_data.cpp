/*
 * Adds the RR data to a document's print data and chooses the printout template from the result.
 * FillRrPrintData sets data.Rr only for an order whose record has RrInvoice, and
 * DocumentTemplateKind tests that same field, so the fill has to run first for "rr" to be chosen.
 * The reverse-charge check needs neither of them and reads only the section kind and the position
 * labels.
 */
#include "output/documents/rr_print_data.h"

#include "output/log_category.h"
#include "platform/win1250.h"
#include "trade/orders/rr_utils.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <algorithm>

namespace orv::output {

void FillRrPrintData(DocumentPrintData& data, model::SectionCode kind, const trade::DocumentRecord& record,
                     store::TBiggerIniFile& header, std::string_view key, store::TBiggerIniFile* companies,
                     Currency fallbackRate)
{
    if (kind != model::SectionCode::kOrder || !record.RrInvoice)
        return;
    RrData rr;
    rr.RefundRate = trade::ReadDocumentRefundRate(header, key, fallbackRate);
    const std::string& farmer = record.Counterparty;
    if (companies && !farmer.empty() && companies->SectionExists(farmer)) {
        rr.IdSeries = companies->ReadString(farmer, "rr-seria", "");
        rr.IdNumber = companies->ReadString(farmer, "rr-nr", "");
        rr.IdIssuedBy = companies->ReadString(farmer, "rr-przez", "");
        try {
            // The date is read last, so a ConvertError leaves the series, number and issuer filled
            // and only the date at its default.
            rr.IdIssueDate = util::PackedToDate(companies->ReadString(farmer, "rr-data", ""), 0);
        } catch (const util::ConvertError& error) {
            // The printout goes on without the date.
            qCWarning(output::Log) << "the farmer's identity document date:"
                                   << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    data.Rr = rr;
    // With an empty invoice number the data keeps the number it came with.
    if (!record.InvoiceNumber.empty())
        data.Number = record.InvoiceNumber;
}

std::string DocumentTemplateKind(const DocumentPrintData& data, std::string kindTemplate)
{
    return data.Rr ? std::string("rr") : std::move(kindTemplate);
}

bool NeedsReverseChargePrintout(model::SectionCode kind, const DocumentPrintData& data)
{
    if (kind != model::SectionCode::kSalesInvoice)
        return false;
    // The comparison is exact: \xA0 is the no-break space of Windows-1250, so a label with an
    // ordinary space does not match. Without positions the answer is false.
    return std::any_of(data.Positions.begin(), data.Positions.end(),
                       [](const PrintPosition& p) { return p.VatLabel == "odwr.\xA0obc."; });
}

}  // namespace orv::output
