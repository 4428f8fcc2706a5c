/*
 * Runs a payment demand from stored choices to stored answers. The choices are read first, since
 * the rows fall back on them for interest; the window then edits both in place, and only a
 * confirmed window leads to any writing. The company record, the last used values and the document
 * headers are the stores involved, all reached by string keys that the reading and writing halves
 * must spell alike.
 */
#include "finance/receivables/payment_demand.h"

#include "finance/receivables/receivable.h"
#include "store/company_settings.h"
#include "util/records/packed_record.h"

#include <optional>
#include <utility>

namespace orv::finance {

namespace {

constexpr const char* kLastUsed = "ostatnie";

// The company record's value of the key, else the last one used; none
// when neither has one (a value counting as none is skipped).
template <typename Read, typename Absent>
auto FirstOf(store::TBiggerIniFile& companies, const std::string& company, store::TBiggerIniFile& settings,
             const char* key, Read read, Absent absent) -> std::optional<decltype(read(companies, company, key))>
{
    // The order of this list is the precedence: the company's own value is tried before the last
    // used one.
    for (const auto& [store, section] : {std::pair<store::TBiggerIniFile*, std::string>{&companies, company},
                                         std::pair<store::TBiggerIniFile*, std::string>{&settings, kLastUsed}}) {
        if (!store->ValueExists(section, key))
            continue;
        auto value = read(*store, section, key);
        // A value that counts as none does not end the search, so an empty title in the company
        // record still lets the last used title through.
        if (!absent(value))
            return value;
    }
    return std::nullopt;
}

// This reader and the two below share one signature so that FirstOf can take any of them. FirstOf
// tests that the key exists before calling, so a missing key never gets as far as the default
// given here.
int ReadInt(store::TBiggerIniFile& store, const std::string& section, const char* key)
{
    return store.ReadInteger(section, key, 0);
}

Currency ReadPercent(store::TBiggerIniFile& store, const std::string& section, const char* key)
{
    return Currency::FromDouble(store.ReadFloat(section, key, 0));
}

std::string ReadText(store::TBiggerIniFile& store, const std::string& section, const char* key)
{
    return store.ReadString(section, key, "");
}

}  // namespace

PaymentDemandChoices ReadPaymentDemandChoices(ReceivableContext& context, store::TBiggerIniFile& settings,
                                              const std::string& company, const PaymentDemandWindow& window)
{
    store::TBiggerIniFile& companies = context.Companies();
    const auto never = [](const auto&) { return false; };
    PaymentDemandChoices choices;
    // With 0 days in the company record and 21 in the last used values the result is 21; with 0 or
    // nothing in both, the payment term of the company settings is taken.
    choices.Days = FirstOf(companies, company, settings, "wezdn", ReadInt, [](int days) {
                       return days == 0;
                   }).value_or(store::CompanySettings(settings).Documents().PaymentTermDays());
    // From here a stored 0 is a real choice: a company with 0 keeps it even when the last used
    // value is 2.
    choices.InterestChoice = FirstOf(companies, company, settings, "wezods", ReadInt, never).value_or(0);
    choices.DemandKind = FirstOf(companies, company, settings, "wezro", ReadInt, never).value_or(0);
    choices.InterestPercent = FirstOf(companies, company, settings, "wezpr", ReadPercent, never).value_or(Currency{});
    choices.Title = FirstOf(companies, company, settings, "wezty", ReadText, [](const std::string& t) {
                        return t.empty();
                    }).value_or(std::string());
    // The window decides from the choices filled in so far whether a box is shown, so both options
    // have to be read after the other choices. A hidden box gives false without reading the store.
    choices.OptionPrz =
        window.OptionShown(PaymentDemandOption::kPrz, choices) && settings.ReadBool(kLastUsed, "wezprz", false);
    choices.OptionHis =
        window.OptionShown(PaymentDemandOption::kHis, choices) && settings.ReadBool(kLastUsed, "wezhis", false);
    return choices;
}

std::vector<PaymentDemandRow> BuildPaymentDemandRows(TDokiFirmy& documents, const PaymentDemandChoices& choices)
{
    std::vector<PaymentDemandRow> rows;
    for (int i = 0; i < documents.Count(); ++i) {
        store::TBiggerIniFile* header = documents.GetStore(i);
        if (!header)
            continue;
        const model::SectionCode kind = documents.GetKind(i);
        const std::string& key = documents.Key(i);
        const TDlug* dlug = documents.GetDlug(i, true, true);
        // Paid means that the repayments equal the amount exactly. An incoming document of 100
        // with 120 repaid therefore still gets a row, with -20 remaining.
        if (dlug->IsPaid() || !documents.Context().IsIncomingAmount(kind, key, dlug->Amount))
            continue;
        // The percent is looked up by existence, so that a document's own 0 percent is kept and
        // not replaced by the company's.
        rows.push_back({.Key = key,
                        .Kind = kind,
                        .IssueDate = util::PackedToDate(header->ReadString(key, "DWyst", ""), 0),
                        .DueDate = dlug->DueDate,
                        .Remaining = dlug->GetRemaining(),
                        .CurrencyCode = dlug->Waluta ? dlug->Waluta->Code : std::string(),
                        .RateFactor = documents.GetRateFactor(i),
                        .InterestChoice = header->ReadInteger(key, "wezods", choices.InterestChoice),
                        .InterestPercent = header->ValueExists(key, "wezpr")
                                               ? Currency::FromDouble(header->ReadFloat(key, "wezpr", 0))
                                               : choices.InterestPercent});
    }
    return rows;
}

bool PaymentDemand(TDokiFirmy& documents, store::TBiggerIniFile& settings, PaymentDemandWindow& window)
{
    ReceivableContext& context = documents.Context();
    const std::string& company = documents.Company();
    PaymentDemandChoices choices = ReadPaymentDemandChoices(context, settings, company, window);
    std::vector<PaymentDemandRow> rows = BuildPaymentDemandRows(documents, choices);
    // The empty test comes first and keeps the window from opening without rows. Leaving here,
    // also on cancel, happens before the first write.
    if (rows.empty() || !window.ShowModal(choices, rows))
        return false;
    store::TBiggerIniFile& companies = context.Companies();
    // Written to both places, so the company finds its own values next time and a company without
    // any starts from these.
    for (const auto& [store, section] : {std::pair<store::TBiggerIniFile*, std::string>{&companies, company},
                                         std::pair<store::TBiggerIniFile*, std::string>{&settings, kLastUsed}}) {
        store->WriteInteger(section, "wezdn", choices.Days);
        store->WriteInteger(section, "wezods", choices.InterestChoice);
        store->WriteInteger(section, "wezro", choices.DemandKind);
        store->WriteFloat(section, "wezpr", static_cast<double>(choices.InterestPercent.ToLongDouble()));
        store->WriteString(section, "wezty", choices.Title);
    }
    settings.WriteBool(kLastUsed, "wezprz", choices.OptionPrz);
    settings.WriteBool(kLastUsed, "wezhis", choices.OptionHis);
    // Each document gets its interest values even if the user left the proposed ones. From then on
    // they are its own, and a later change of the company's choices no longer reaches it.
    for (const PaymentDemandRow& row : rows) {
        store::TBiggerIniFile* header = context.HeaderStore(row.Kind);
        if (!header)
            continue;
        header->WriteInteger(row.Key, "wezods", row.InterestChoice);
        header->WriteFloat(row.Key, "wezpr", static_cast<double>(row.InterestPercent.ToLongDouble()));
    }
    return true;
}

}  // namespace orv::finance
