#pragma once

// TFComboNowy: the dialog that names a new folder and chooses the folder it
// goes into, or gives a folder a new name or place.  OK closes it always;
// what was entered counts (Confirmed) only while OK is the default button:
// while the name is not empty, names no other folder (letter case aside) and
// is not the top folder's caption, or - renaming - is the folder's own name
// with another place chosen (a pure move).

#include "controls/forms/my_form.h"
#include "util/lists/string_list.h"

#include <string>

class QTreeWidget;

namespace orv::util {
class TTrItem;
}

namespace orv::controls {

class TFitButton;
class TMyLabel;
class TPullMemo3;

enum class TFolderDialogMode { NewFolder, Rename };

class TFComboNowy : public TMyForm {
    Q_OBJECT

public:
    TFComboNowy(TFolderDialogMode mode, QWidget* parent = nullptr);
    ~TFComboNowy() override;

    TFolderDialogMode Mode() const { return mode_; }
    bool RenameMode() const { return mode_ == TFolderDialogMode::Rename; }

    // The names of the tree's folders (the name memo's suggestions).
    void SetFolderNames(const util::TStringList& names);
    void SetRootCaption(const std::string& caption) { rootCaption_ = caption; }
    // Renaming: the folder's name (also written into the memo) and its
    // place when the dialog opened.
    void SetFormer(const std::string& name, const util::TTrItem* parent);

    // The name as typed, trimmed.
    std::string Name() const;
    // The folder chosen in the location tree; none without a choice.
    util::TTrItem* Location() const;
    // Whether the name and the place may be taken now.
    bool OkIsDefault() const;
    // Closed by OK while OK was the default button.
    bool Confirmed() const { return confirmed_; }

    TPullMemo3* NameMemo() const { return cb_; }
    QTreeWidget* LocationTree() const { return tv_; }
    TFitButton* OkButton() const { return ok_; }

    void done(int result) override;

private:
    void UpdateOk();

    TFolderDialogMode mode_;
    TPullMemo3* cb_;
    QTreeWidget* tv_;
    TMyLabel* nameLabel_;
    TMyLabel* placeLabel_;
    TFitButton* ok_;
    TFitButton* cancel_;
    std::string rootCaption_;
    std::string formerName_;
    const util::TTrItem* formerParent_ = nullptr;
    bool confirmed_ = false;
};

}  // namespace orv::controls
