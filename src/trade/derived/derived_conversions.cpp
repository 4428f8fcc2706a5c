/*
 * Carries older stored data into the derived-documents register and recomputes the "Wyn" marks
 * from it. Both functions load the register text from the settings store; the first adds links and
 * saves the text back, the second only rewrites marks in the document headers.
 */
#include "trade/derived/derived_conversions.h"

#include "app/migration/data_conversions.h"
#include "app/migration/store_walk.h"
#include "app/session/session.h"
#include "trade/derived/derived_register.h"

namespace orv::trade {

using model::SectionCode;

namespace {

constexpr std::string_view kSettingsSection = "inne";
constexpr std::string_view kRegisterKey = "wynikowe";

}  // namespace

void LinkCorrections(app::Session& session, DateTime now)
{
    store::TBiggerIniFile* corrections = session.GetKindStore(SectionCode::kCorrection);
    store::TBiggerIniFile* invoices = session.GetKindStore(SectionCode::kSalesInvoice);
    if (!corrections || !invoices)
        return;
    store::TBiggerIniFile& settings = session.Ovconfig();
    // The register alone: the invoices' "Wyn" goes under their present names.
    TWynikoweLista links;
    links.SetAsString(settings.ReadString(kSettingsSection, kRegisterKey, ""));
    for (const std::string& correction : app::SectionNames(*corrections)) {
        const std::string invoice = corrections->ReadString(correction, "Fakt", "");
        if (invoice.empty() || !invoices->SectionExists(invoice))
            continue;
        // The links use the keys the documents will have, so DerivedKindsText must be asked with
        // invoiceKey; a name that yields no month key is kept as it is.
        const std::string invoiceKey = app::MonthKeyedName(*invoices, invoice, now).value_or(invoice);
        const std::string correctionKey = app::MonthKeyedName(*corrections, correction, now).value_or(correction);
        links.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, invoiceKey, correctionKey);
        invoices->WriteString(invoice, kDerivedKindsKey,
                              links.DerivedKindsText(SectionCode::kSalesInvoice, invoiceKey));
        // Without "Fakt" a repeated pass reads an empty invoice name and skips this correction.
        corrections->DeleteKey(correction, "Fakt");
    }
    if (links.Modified())
        settings.WriteString(kSettingsSection, kRegisterKey, links.GetAsString());
}

void RebuildDerivedMarks(app::Session& session)
{
    // The session supplies the header stores; without them RebuildDerivedKinds returns at once.
    TWynikoweLista links(&session);
    links.SetAsString(session.Ovconfig().ReadString(kSettingsSection, kRegisterKey, ""));
    links.RebuildDerivedKinds();
}

}  // namespace orv::trade
