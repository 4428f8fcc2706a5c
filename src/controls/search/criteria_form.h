#pragma once

// TSzukaczForm: the editor of the saved search criteria of one kind.  The
// list at the left shows the named criteria; the panel at the right shows
// the criterion chosen in the list with the name and words fields and the
// fields the kind uses, borrowed from the control host (TSzukaczUtilsForm)
// while the editor is open.  What is typed is copied into the shown
// criterion at once (every 10 ms, and before every check).
//
// "Dodaj" (Insert in the list) adds a criterion, "Usuń" (Delete in the
// list) deletes the chosen one after a question, "OK" (also a double click
// on a criterion) closes with OK after the shown criterion is checked,
// "Anuluj" closes without a check.  Leaving a criterion warns of a missing
// or repeated name and of a criterion that filters nothing; the user may
// keep it all the same.
//
// The editor is the criteria's TCriteriaEditor: it reaches the controls by
// their object names, its own name and words memos and the host's fields.

#include "controls/forms/my_form.h"
#include "model/search/criteria.h"
#include "model/search/criteria_editor.h"
#include "util/prompts/user_prompts.h"

#include <QPointer>
#include <QTimer>

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace orv::controls {

class TFitButton;
class TMyLabel;
class TPullMemo3;
class TSzukaczUtilsForm;
class TVSTListBox;

class TSzukaczForm : public TMyForm, public model::TCriteriaEditor {
    Q_OBJECT

public:
    // Asks its questions through `prompts`.
    TSzukaczForm(TSzukaczUtilsForm& host, util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TSzukaczForm() override;

    // Borrows the controls of the list's kind, fills the criteria list and
    // shows the initial criterion (none: nothing is shown).
    void Prepare(model::TSzukaczeLista& list, model::TSzukacz* initial);
    // Gives the borrowed controls back and stops copying; nothing is shown.
    void RestoreControls();

    model::TSzukaczeLista* List() const { return list_; }
    // The criterion shown now; none when none.
    model::TSzukacz* CurrentCriterion() const { return current_; }
    model::TSzukacz* InitialCriterion() const { return initial_; }
    // Copies the fields into the shown criterion and refreshes its row.
    void CopyFormToCriterion();
    // Checks the shown criterion; false when the user chose to fix it.
    [[nodiscard]] bool ValidateCurrent();

    // The buttons and the list.
    void AddCriterion();
    void DeleteCriterion();
    void Accept();

    // TCriteriaEditor.
    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, std::string_view text) override;
    bool Checked(std::string_view control) const override;
    void SetChecked(std::string_view control, bool checked) override;
    int ItemIndex(std::string_view control) const override;
    void SetItemIndex(std::string_view control, int index) override;
    util::TStringList Values(std::string_view control) const override;
    void SetValues(std::string_view control, const util::TStringList& values) override;
    Currency Amount(std::string_view control) const override;
    void SetAmount(std::string_view control, Currency value) override;
    DateTime Date(std::string_view control) const override;
    void SetDate(std::string_view control, DateTime date) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A control lent by the host with its label, and where they stood.
    struct Borrowed {
        QPointer<QWidget> Item;
        QPointer<QWidget> Partner;
        QPointer<QWidget> FormerParent;
        QPoint ItemPos;
        QPoint PartnerPos;
        std::string Caption;
        bool WasHidden = false;
    };

    QWidget* FindControl(std::string_view name) const;
    // Shows the criterion (none: hides the panel).
    void ShowCriterion(model::TSzukacz* criterion);
    void ListClicked();
    // The name and words typed join their remembered entries ("sznaz",
    // "szszu") as the user leaves a criterion or accepts the editor.
    void RememberEntries();
    int RowOf(const model::TSzukacz* criterion) const;
    void SelectRow(int row);
    void SetItemCaption(QWidget* item, const std::string& caption);
    std::string ItemCaption(const QWidget* item) const;

    TSzukaczUtilsForm& host_;
    util::UserPrompts& prompts_;
    TVSTListBox* lxSzukacze_;
    TFitButton* btnDodaj_;
    TFitButton* btnUsun_;
    TFitButton* btnOK_;
    TFitButton* btnCancel_;
    QWidget* pnl_;
    QWidget* pnlRepozytorium_;
    TMyLabel* lbNazwa_;
    TPullMemo3* cbNazwa_;
    TMyLabel* lbSzukaj_;
    TPullMemo3* cbSzukaj_;
    QTimer tmChange_;

    model::TSzukaczeLista* list_ = nullptr;
    model::TSzukacz* current_ = nullptr;
    model::TSzukacz* initial_ = nullptr;
    std::vector<Borrowed> borrowed_;
    bool selecting_ = false;
};

}  // namespace orv::controls
