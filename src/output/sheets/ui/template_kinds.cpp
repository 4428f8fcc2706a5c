/*
 * Builds the kind list in two passes that share one set of kinds already listed, so a kind shown
 * by the first pass cannot come up again in the second. The first pass walks the section codes and
 * may add a standard sheet list to the lists passed in; the second walks those lists afterwards
 * and adds none. Both passes ask the family rule whether a kind is listed and check that its
 * current sheet file exists.
 */
#include "output/sheets/ui/template_kinds.h"

#include "app/kinds/kind_maps.h"
#include "output/sheets/print_sheets.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace orv::output::ui {

namespace {

using model::SectionCode;

// With create, a kind without a stored list gets its standard one, as its
// first printout gives it.
bool HasSheetFile(TArkuszeDokLista& sheets, std::string_view kind, const fs::path& templatesFolder, bool create = false)
{
    TArkuszeDok* entry = sheets.FindOrAdd(kind, {.Create = create});
    if (entry == nullptr || entry->Sheets.Count() == 0)
        return false;
    // Without a current sheet the first one stands in; the count check above guarantees that item
    // 0 exists.
    const TArkusz* sheet = entry->Sheets.GetCurrent();
    if (sheet == nullptr)
        sheet = entry->Sheets.GetItem(0);
    // The overload with an error code makes a missing folder or an unreadable path answer false
    // instead of throwing.
    std::error_code error;
    return fs::is_regular_file(sheet->GetFileName(templatesFolder), error);
}

bool IsReportCode(int code) { return code >= 211 && code <= 217; }

// The defaults are the answer for a kind without a special rule: listed, with the editor's
// picture. The second pass relies on that picture to recognise such a kind.
struct FamilyRule {
    // Listed at all.
    bool Listed = true;
    TemplateKindIcon Icon = TemplateKindIcon::kEditor;
    SectionCode IconSection = SectionCode::kReports;
};

FamilyRule RuleOfFamily(std::string_view kind, const TemplateKindSources& sources)
{
    const app::KindContext& context = sources.Context;
    if (kind == "skroty" || kind == "certyfikat" || kind == "porady")
        return {.Listed = false};
    if (kind == "zeszyt")
        return {.Listed = context.IsSectionOn(SectionCode::kTaxBook) || context.IsSectionOn(SectionCode::kFixedAssets),
                .Icon = TemplateKindIcon::kSection,
                .IconSection = SectionCode::kTaxBook};
    if (kind == "srodkitrwodp" || kind == "srodkitrwlikw")
        return {.Listed = context.IsSectionOn(SectionCode::kFixedAssets),
                .Icon = TemplateKindIcon::kSection,
                .IconSection = SectionCode::kFixedAssets};
    if (kind == "adres" || kind == "mojafirma")
        return {.Icon = TemplateKindIcon::kSection, .IconSection = SectionCode::kCompanies};
    // Both conditions must hold: with the company option on but the order section off, the kind
    // stays hidden.
    if (kind == "rr")
        return {.Listed = sources.RrInUse && context.IsSectionOn(SectionCode::kOrder),
                .Icon = TemplateKindIcon::kSection,
                .IconSection = SectionCode::kOrder};
    if (kind == "zestplatn" || kind == "kpkw" || kind == "wezwanie")
        return {.Icon = TemplateKindIcon::kPayments};
    return {};
}

}  // namespace

std::vector<TemplateKindRow> BuildTemplateKinds(const TemplateKindSources& sources, TArkuszeDokLista& sheets,
                                                const fs::path& templatesFolder)
{
    const app::KindContext& context = sources.Context;
    std::vector<TemplateKindRow> rows;
    std::set<std::string, std::less<>> listed;
    for (int value = 1; value <= 217; ++value) {
        const std::optional<SectionCode> code = model::TrySectionCodeFromInt(value);
        if (!code)
            continue;
        SectionCode look = *code;
        if (IsReportCode(value)) {
            // A report needs its own code in the report list and then the reports section switched
            // on: code 213 is tested as kReports below, not as 213.
            if (std::find(sources.Reports.begin(), sources.Reports.end(), *code) == sources.Reports.end())
                continue;
            look = SectionCode::kReports;
        }
        if (!context.IsSectionOn(look))
            continue;
        const std::string kind = app::GetKindFileName(*code, context);
        // Codes that share a kind give one row, with the title and picture of the lowest such code
        // that passes the checks.
        if (kind.empty() || listed.contains(kind) || RuleOfFamily(kind, sources).Listed == false)
            continue;
        // A section in use prints with its standard sheet before any list
        // of it is stored.
        if (!HasSheetFile(sheets, kind, templatesFolder, true))
            continue;
        // Changed after the section check, so the calendar's own switch decides about the row and
        // just the picture is the tasks' one.
        if (look == SectionCode::kCalendar)
            look = SectionCode::kTask;
        listed.insert(kind);
        rows.push_back({.Kind = kind,
                        .DisplayName = app::GetSectionTitle(*code, context),
                        .Icon = TemplateKindIcon::kSection,
                        .IconSection = look});
    }
    for (int index = 0; index < sheets.Count(); ++index) {
        const std::string kind = sheets.GetItem(index)->Kind;
        if (kind.empty() || listed.contains(kind))
            continue;
        const FamilyRule rule = RuleOfFamily(kind, sources);
        // A kind that belongs to a section is dropped here if it has no special rule, even when
        // that section is off. Kinds with a section or payment picture go on to the checks below.
        const SectionCode code = app::KindFromFileName(kind, context);
        // A section's own kind is listed above while the section is in use.
        if (model::ToInt(code) != 0 && rule.Icon == TemplateKindIcon::kEditor)
            continue;
        if (!rule.Listed || !HasSheetFile(sheets, kind, templatesFolder))
            continue;
        listed.insert(kind);
        rows.push_back({.Kind = kind,
                        .DisplayName = model::ToInt(code) != 0 ? app::GetSectionTitle(code, context)
                                                               : app::GetPrintoutTitle(kind, "", context),
                        .Icon = rule.Icon,
                        .IconSection = rule.IconSection});
    }
    return rows;
}

}  // namespace orv::output::ui
