#pragma once

// TSzukaczUtilsForm: the window that is never shown and only holds the
// controls the criteria editor (TSzukaczForm) borrows for the kinds of
// entries: each field with the label or check box that names it.  The
// editor takes the controls a kind uses while it is open and gives them
// back when it closes; the controls keep the values last shown, which is
// harmless because a criterion writes all of its controls before it is
// edited.
//
// Labels (TMyLabel) and check boxes (TMyCheckBox) carry the captions, combos
// (TMyComboBox) the items; amounts are TMyCalc fields, dates TMyDateTimePicker
// fields in the long date form.  The fields of several values (users,
// categories, folders, priorities, occupancy) are drop-down memos whose
// values are typed separated by commas, chosen from their suggestions.

#include "util/lists/string_list.h"

#include <QPointer>
#include <QWidget>

#include <map>

#include <string>
#include <string_view>

namespace orv::controls {

class TPullMemo3;

class TSzukaczUtilsForm : public QWidget {
    Q_OBJECT

public:
    explicit TSzukaczUtilsForm(QWidget* parent = nullptr);
    ~TSzukaczUtilsForm() override;

    // The control or label of that name wherever it is now (here or lent
    // to the editor); nullptr for an unknown name.
    QWidget* Control(std::string_view name) const;

    // The suggestions of the users' field: the names of the own company's
    // employees.
    void SetUserSuggestions(const util::TStringList& names);

private:
    void AddControls();

    // Every field, label and check box by name.
    std::map<std::string, QPointer<QWidget>, std::less<>> controls_;
};

// The values of a memo of several values: its text split at commas, each
// part trimmed, empty parts and parts that are no suggestion (when the memo
// has suggestions) dropped, the suggestion's own spelling kept, in the
// order typed and without repeats.
util::TStringList MemoValues(const TPullMemo3& memo);
// Shows values in such a memo, joined with a comma and a space.
void ShowMemoValues(TPullMemo3& memo, const util::TStringList& values);

}  // namespace orv::controls
