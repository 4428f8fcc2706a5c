#pragma once

// The rows of the template editor's kind list: every print kind that has a
// sheet list and whose current sheet file exists, in the editor's order.
// First the kinds of the sections in use by section code (a report found in
// the report list counts as the reports section), then the other sheet
// families in the order of the sheet lists.

#include "model/section_codes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::app {
class KindContext;
}

namespace orv::output {
class TArkuszeDokLista;
}

namespace orv::output::ui {

enum class TemplateKindIcon {
    // The picture of the row's section (IconSection).
    kSection,
    // The one picture of the payment printouts ("zestplatn", "kpkw", "wezwanie").
    kPayments,
    // The editor's own first toolbar picture.
    kEditor,
};

struct TemplateKindRow {
    // The template kind ("faktura", "utils").
    std::string Kind;
    // The name shown (Windows-1250).
    std::string DisplayName;
    TemplateKindIcon Icon = TemplateKindIcon::kEditor;
    model::SectionCode IconSection = model::SectionCode::kReports;
    bool operator==(const TemplateKindRow&) const = default;
};

struct TemplateKindSources {
    // The section names and which sections are on.
    const app::KindContext& Context;
    // The reports of the main window's report list (codes 211 to 217).
    std::vector<model::SectionCode> Reports = {};
    // RR invoices are in use (the company option "rr").
    bool RrInUse = false;
};

// The rows of the kinds whose current sheet lies in the templates folder.
std::vector<TemplateKindRow> BuildTemplateKinds(const TemplateKindSources& sources, TArkuszeDokLista& sheets,
                                                const std::filesystem::path& templatesFolder);

}  // namespace orv::output::ui
