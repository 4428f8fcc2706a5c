#pragma once

// TZaznaczWieleForm: a copy of the entry list with multiple selection, and
// the three operations on every selected entry: delete it, save it again
// (printing it where saving prints) or mark it current.  Each entry is
// opened in the editor and handled by the editor's own actions.

#include "model/section_codes.h"
#include "trade/selection/multiple_selection.h"
#include "util/progress.h"
#include "util/prompts/user_prompts.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace orv::controls {
class TBottomLine;
class TVSTListBox;
}  // namespace orv::controls

namespace orv::trade::ui {

// Opens the progress window of a run (its title and number of steps); it
// closes when the object goes.
using BatchProgressFactory =
    std::function<std::unique_ptr<util::ProgressReporter>(const std::string& title, int steps)>;

struct MultipleSelectionSetup {
    model::SectionCode Section = model::SectionCode::kSalesInvoice;
    // Ctrl+A in the entry list opened the window: every row is selected.
    bool SelectAll = false;
    // The option "biezace" (section "inne").
    bool CurrentDocumentsOption = true;
    util::UserPrompts* Prompts = nullptr;
    BatchHost* Host = nullptr;
    // Required for a run.
    BatchProgressFactory Progress{};
};

class TZaznaczWieleForm : public QDialog {
    Q_OBJECT

public:
    explicit TZaznaczWieleForm(MultipleSelectionSetup setup, QWidget* parent = nullptr);

    // The texts of the selected rows in list order.
    std::vector<std::string> SelectedRows() const;
    // What the last run did.
    const BatchResult& LastRun() const { return lastRun_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void FillList(bool selectAll);
    bool AnySelected();
    bool Ask(const BatchQuestion& question, int defaultIndex = 0);
    void DeleteClick();
    void SaveClick();
    void MarkClick();
    void Process(BatchMode mode, QPushButton* button);

    MultipleSelectionSetup setup_;
    BatchResult lastRun_{};

    QLabel* lbInfo_ = nullptr;
    controls::TVSTListBox* lxLista_ = nullptr;
    controls::TBottomLine* BottomLine1_ = nullptr;
    QPushButton* btnUsun_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnBiezace_ = nullptr;
    QPushButton* btnZamknij_ = nullptr;
};

// The window's caption of a button without "&" and ":": the title of the
// progress window.
std::string ProgressTitle(const std::string& caption);

}  // namespace orv::trade::ui
