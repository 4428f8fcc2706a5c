/*
 * Reads the values proposed for a new document from two places: the last-used section of the
 * company settings and the counterparty's own record. Keys kept per kind are built from the kind's
 * code, and both readers take the event key from LastEventKey, so they agree on its spelling.
 * Nothing is written here.
 */
#include "trade/documents/last_used_values.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "util/records/packed_record.h"

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

// Orders and purchases have a key each; the other kinds share one, so a method stored there serves
// them all.
std::string LastPaymentMethodKey(SectionCode kind)
{
    if (kind == SectionCode::kOrder)
        return "SposobZaplatyZam";
    if (kind == SectionCode::kPurchase)
        return "SposobZaplatyZak";
    return "SposobZaplaty";
}

std::string LastEventKey(SectionCode kind, LastUsedKeyOptions options)
{
    // With the lump-sum ledger a sales invoice reads "RZdarz" plus its code, while an order stays
    // with "Zdarz" plus 6.
    const bool lumpSum = options.LumpSumLedger && kind != SectionCode::kOrder && kind != SectionCode::kPurchase &&
                         kind != SectionCode::kWaste;
    return (lumpSum ? "RZdarz" : "Zdarz") + model::DocumentKindKey(kind);
}

LastUsedValues ReadLastUsedValues(store::TBiggerIniFile& settings, SectionCode kind, LastUsedKeyOptions options)
{
    const std::string section = "ostatnie";
    const std::string code = model::DocumentKindKey(kind);
    auto text = [&](const std::string& key) { return settings.ReadString(section, key, ""); };
    LastUsedValues v;
    v.Title = text("Tytuł"_w);
    v.InvoiceNeeded = settings.ReadInteger(section, "PotrzFakt", 1);
    v.PrintPrices = settings.ReadBool(section, "DrukujCeny", true);
    v.Current = settings.ReadBool(section, "Bieżący"_w + code, false);
    v.PlaceOfIssue = text("MiejsceWystawienia");
    v.PaymentMethod = text(LastPaymentMethodKey(kind));
    v.Transport = text("SrodekTransportu");
    v.Remarks = text("Uwagi" + code);
    v.Remarks2 = text("Uwagi" + code + "_2");
    v.BusinessEvent = text(LastEventKey(kind, options));
    v.Driver = text("Kierowca");
    const std::string time = text("Godzina");
    // An empty text is kept away from PackedToTime and gives 0.
    v.Time = time.empty() ? 0 : util::PackedToTime(time);
    v.Currency = text("Waluta" + code);
    v.SpecyfikacjaOptions = text("Specyfikacja");
    v.KeepGeneralPrices = settings.ReadBool(section, "NieZmOgCen", false);
    v.PrintReceiver = settings.ReadBool(section, "DrukOdb", false);
    return v;
}

CounterpartyDefaults ReadCounterpartyDefaults(store::TBiggerIniFile& companies, std::string_view counterparty,
                                              SectionCode kind, int defaultPaymentDays, LastUsedKeyOptions options,
                                              const CompanyDiscountOptions& discount)
{
    CounterpartyDefaults d;
    // Keeps a key that is missing (no value) apart from one stored as empty text, which counts as
    // a value of the record.
    auto optionalText = [&](std::string_view key) -> std::optional<std::string> {
        if (!companies.ValueExists(counterparty, key))
            return std::nullopt;
        return companies.ReadString(counterparty, key, "");
    };
    d.PaymentMethod = optionalText("SpZap");
    d.Driver = optionalText("Kier");
    // Given the default, this optional is filled even when the record has no term of its own,
    // unlike the other optionals read here.
    d.PaymentDays = companies.ReadInteger(counterparty, "TZapl", defaultPaymentDays);
    // Left without a value when the key is missing, so the caller can tell that the counterparty
    // has no preference.
    if (companies.ValueExists(counterparty, "PotFa"))
        d.InvoiceNeeded = companies.ReadInteger(counterparty, "PotFa", 1);
    d.TimeText = optionalText("Godz");
    d.BusinessEvent = optionalText(LastEventKey(kind, options));
    d.Currency = companies.ReadString(counterparty, "Walu", "");
    d.Discount = StoredCompanyDiscount(companies, counterparty, discount);
    d.TaxOffice = companies.ReadBool(counterparty, "Podatki", false);
    d.SocialInsurance = companies.ReadBool(counterparty, "Zus", false);
    return d;
}

int DefaultPaymentDays(store::TBiggerIniFile& settings)
{
    return store::CompanySettings(settings).Documents().PaymentTermDays();
}

}  // namespace orv::trade
