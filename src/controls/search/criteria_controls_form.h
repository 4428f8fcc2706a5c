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
// fields in the long date form.  The fields of several values are
// multi-value memos, each inside a TPullMemo2 host: users and priorities and
// occupancy (TMultiMemo), categories (TMultiMemoKategoria) and folders
// (TMultiMemoFolder).

#include "model/section_codes.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orv::model {
class TKategorieLista;
}

namespace orv::util {
class TTrTree;
}

namespace orv::controls {

class TMultiMemo;

class TSzukaczUtilsForm : public QWidget {
    Q_OBJECT

public:
    // The category field's windows ask through `prompts`.
    explicit TSzukaczUtilsForm(util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TSzukaczUtilsForm() override;

    // The control or label of that name wherever it is now (here or lent
    // to the editor); nullptr for an unknown name.  A multi-value memo's name
    // gives its host, which is what its label names and the editor lays out.
    QWidget* Control(std::string_view name) const;
    // The multi-value memo of that name; nullptr for any other name.
    TMultiMemo* MultiMemo(std::string_view name) const;

    // The suggestions of the users' field: the names of the own company's
    // employees.
    void SetUserSuggestions(const util::TStringList& names);

    // The program's list of categories the category field offers (not
    // owned).
    void SetCategories(model::TKategorieLista* categories) { categories_ = categories; }
    // The folder tree of a kind of entries (none for kinds without folders).
    std::function<util::TTrTree*(model::SectionCode kind)> FolderTreeOf;

    // Before the editor borrows the controls for a kind: the category field
    // is bound to the program's categories and the folder field to the
    // kind's folder tree, both without values.
    void PrepareFor(model::SectionCode kind);

private:
    void AddControls();

    util::UserPrompts& prompts_;
    // Every field, label and check box by name.
    std::map<std::string, QPointer<QWidget>, std::less<>> controls_;
    // The multi-value memos by name.
    std::map<std::string, QPointer<TMultiMemo>, std::less<>> memos_;
    model::TKategorieLista* categories_ = nullptr;
};

}  // namespace orv::controls
