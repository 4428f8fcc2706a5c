#include "trade/series/series_issue.h"

namespace orv::trade {

SeriesIssueResult IssueInvoiceSeries(const SeriesIssueServices& services, const DocumentRecord& model,
                                     const std::vector<std::string>& recipients)
{
    SeriesIssueResult result;
    if (!services.Maker || !services.Stores.Header)
        return result;
    for (const std::string& recipient : recipients) {
        const NewDocumentResult made = services.Maker->Make({.Kind = services.Context.Kind, .NoPrompt = true});
        if (!made.Created)
            return result;
        DocumentRecord record = model;
        record.Counterparty = recipient;
        if (model.SaleDate == model.IssueDate)
            record.SaleDate = made.Date;
        record.IssueDate = made.Date;
        if (services.CompanyAddress) {
            record.BuyerAddress = services.CompanyAddress(recipient);
            record.ReceiverAddress = record.BuyerAddress;
        }
        const DocumentSaveRequest request{.Context = services.Context,
                                          .Key = made.Key,
                                          .OldKey = made.Key,
                                          .Number = made.Number,
                                          .Editor = {.IsNew = true, .Changed = true}};
        const DocumentSaveResult saved = SaveDocument(services.Stores, services.Save, request, record);
        if (!saved.Saved) {
            // No half-made invoice stays behind the series.
            services.Stores.Header->EraseSection(made.Key);
            if (services.Stores.Positions)
                services.Stores.Positions->EraseSection(made.Key);
            return result;
        }
        result.Issued.push_back({.Key = saved.Key, .Number = made.Number, .Counterparty = recipient});
    }
    result.Complete = true;
    return result;
}

}  // namespace orv::trade
