#pragma once

// The series of invoices from a template invoice: started from the
// template's output dialog ("Seria Faktur") or from the invoice list, it
// asks about a template dated otherwise than a new document, collects the
// recipients in the series window and waits for the template's next save
// by OK; then it issues one copy per recipient under a progress window
// with "Stop" and prints the template with every copy through one output
// dialog.  Its state is cleared however the run ends.

#include "controls/forms/my_dialogs.h"
#include "trade/editor/pending_series.h"
#include "trade/series/invoice_series.h"
#include "trade/series/series_issue.h"

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace orv::trade {
class DocumentWorkspace;
}

namespace orv::trade::ui {

class SeriesPrompts;

struct InvoiceSeriesServices {
    DocumentWorkspace* Workspace = nullptr;
    // The progress window.
    controls::TMyDialogs* Dialogs = nullptr;
    // Prints the series; null: nothing is printed.
    SeriesPrintout* Printout = nullptr;
    // The document open in the editor is this one (a series waits for its
    // save); null: none is.
    std::function<bool(model::SectionCode kind, std::string_view key)> IsOpenInEditor{};
    // The series window's owner; null: none.
    std::function<QWidget*()> Parent{};
    // The series window's questions; null: the program's dialogs.
    SeriesPrompts* Prompts = nullptr;
    // Shows the series window and returns its result; null: exec().
    std::function<int(QWidget& window)> ShowWindow{};
};

class InvoiceSeries : public PendingInvoiceSeries {
public:
    explicit InvoiceSeries(InvoiceSeriesServices services) : services_(std::move(services)) {}

    // The output dialog offers "Seria Faktur" for this printed document:
    // an invoice or bill open in the editor, while no series is set up.
    [[nodiscard]] bool IsOffered(model::SectionCode kind, std::string_view key) const;
    // Asks for a series over the stored template (the date question, the
    // series window); true when one was set up.
    bool StartInvoiceSeries(model::SectionCode kind, const std::string& key);
    const InvoiceSeriesState& State() const { return state_; }

    // PendingInvoiceSeries.
    bool IsPendingFor(model::SectionCode kind, std::string_view key) const override;
    void RunAfterSave(model::SectionCode kind, const std::string& key) override;
    void Abandon(model::SectionCode kind, std::string_view key) override;

private:
    void RunInvoiceSeries(const std::string& templateKey);

    InvoiceSeriesServices services_;
    InvoiceSeriesState state_;
};

}  // namespace orv::trade::ui
