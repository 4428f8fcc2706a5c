#include "trade/series/series_issue.h"

#include "model/kind_traits.h"
#include "model/named_addresses.h"
#include "platform/log.h"
#include "platform/win1250.h"

#include <exception>

namespace orv::trade {

using namespace orv::literals;

namespace {

// The stored index into a list of count items; one that points nowhere is
// the first item.
int StoredIndex(store::TBiggerIniFile& companies, std::string_view recipient, std::string_view key, int count)
{
    const int index = companies.ReadInteger(recipient, key, 0);
    return index >= 0 && index < count ? index : 0;
}

}  // namespace

std::optional<RecipientKeys> ReadRecipientKeys(store::TBiggerIniFile& companies, std::string_view recipient,
                                               RecipientKeyOptions options)
{
    if (!companies.SectionExists(recipient))
        return std::nullopt;
    RecipientKeys keys;
    model::TAdresyLista addresses;
    const std::string stored = options.WithAddresses ? companies.ReadString(recipient, "Adr", "") : std::string();
    if (!stored.empty())
        addresses.SetAsString(stored);
    if (!stored.empty() && addresses.Count() > 0) {
        keys.BuyerAddress = model::AddressListTextToTabText(
            *addresses.GetItem(StoredIndex(companies, recipient, "OstAdr", addresses.Count())));
        keys.ShippingAddress = model::AddressListTextToTabText(
            *addresses.GetItem(StoredIndex(companies, recipient, "OstOdb", addresses.Count())));
    }
    keys.NameAndNip = companies.ReadString(recipient, "Nazwa", "") + "\t" + companies.ReadString(recipient, "NIP", "");
    return keys;
}

SeriesIssueResult IssueInvoiceSeries(const SeriesIssueServices& services, const DocumentRecord& model,
                                     const std::vector<std::string>& recipients)
{
    SeriesIssueResult result;
    if (!services.Maker || !services.Stores.Header)
        return result;
    const model::SectionCode kind = services.Context.Kind;
    for (size_t i = 0; i < recipients.size(); ++i) {
        const std::string& recipient = recipients[i];
        if (services.BeforeCopy && !services.BeforeCopy(static_cast<int>(i), recipient)) {
            result.Stopped = true;
            return result;
        }
        // The copy's key and number follow the template's issue date: the
        // series is dated like its template.
        const NewDocumentResult made = services.Maker->Make({.Kind = kind, .Date = model.IssueDate, .NoPrompt = true});
        if (!made.Created)
            return result;
        // The template's record with the recipient's own company keys: the
        // template's buyer's addresses and its kept name and NIP never go
        // into the copy, and neither does any key the record does not
        // write (the KSeF number, the receivable's marks).
        DocumentRecord record = model;
        record.Counterparty = recipient;
        record.BuyerAddress.clear();
        record.ReceiverAddress.clear();
        record.PrintReceiver = false;
        record.NameAndNip.clear();
        record.NameAndNipKept = false;
        std::optional<RecipientKeys> keys;
        try {
            if (services.Stores.Companies)
                keys = ReadRecipientKeys(*services.Stores.Companies, recipient);
        } catch (const std::exception& error) {
            // The copy is still issued, without the unreadable addresses.
            platform::LogLine("Nieczytelne adresy firmy „"_w + recipient + "”: "_w + error.what());
            keys = ReadRecipientKeys(*services.Stores.Companies, recipient, {.WithAddresses = false});
        }
        if (keys) {
            record.BuyerAddress = keys->BuyerAddress;
            record.ReceiverAddress = keys->ShippingAddress;
            record.NameAndNip = keys->NameAndNip;
            record.NameAndNipKept = model::HasNameAndNip(kind);
        }
        DocumentSaveRequest request{.Context = services.Context,
                                    .Key = made.Key,
                                    .OldKey = made.Key,
                                    .Number = made.Number,
                                    .Editor = {.IsNew = true, .Changed = true, .DueDate = services.DueDate}};
        // The name and NIP as the document prints them, in the save's
        // transaction (the record itself never writes them).
        if (record.NameAndNipKept)
            request.Editor.WriteKindValues = [nameAndNip = record.NameAndNip](store::TBiggerIniFile& header,
                                                                              const std::string& key) {
                header.WriteString(key, "NazNIP", nameAndNip);
            };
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
