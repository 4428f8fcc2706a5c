#pragma once

// The command "Seria Faktur": the series window over a stored invoice (the
// model), then one new invoice per recipient, each a copy of the model.

#include "model/section_codes.h"
#include "trade/series/series_issue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace orv::trade {
class DocumentWorkspace;
}

namespace orv::trade::ui {

class SeriesPrompts;

struct SeriesCommandRequest {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The model invoice.
    std::string Key{};
    // The transfers section is on: the window offers to print them too.
    bool TransfersOn = false;
};

struct SeriesCommandServices {
    DocumentWorkspace* Workspace = nullptr;
    // Null: the program's dialogs ask.
    SeriesPrompts* Prompts = nullptr;
    QWidget* Parent = nullptr;
    // Shows the window and returns its result; null: exec().
    std::function<int(QWidget& window)> Show{};
};

// What the series window answered on OK.
struct SeriesChoice {
    std::vector<std::string> Recipients{};
    bool PrintTransfers = false;
};

// The series window over the company list, for a template whose buyer is
// modelCounterparty; none when it was cancelled.  The list file is written
// back on OK.
std::optional<SeriesChoice> AskSeriesRecipients(const SeriesCommandServices& services,
                                                const std::string& modelCounterparty, bool transfersOn);

// What the series made; nothing when the window was cancelled.
SeriesIssueResult RunSeriesCommand(const SeriesCommandServices& services, const SeriesCommandRequest& request);

}  // namespace orv::trade::ui
