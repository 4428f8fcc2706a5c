#pragma once

// TFComboPrzenies: the dialog "Przenieś" that moves or copies members of one
// folder (the sender) into another (the recipient).  The members are ticked
// in a check list; "Zaznacz" offers finding and ticking by text, ticking
// all and unticking all.  OK closes it always; the choice counts
// (Confirmed) only while OK is the default button: a recipient other than
// the sender is chosen and a member is ticked.  "Kopiuj" (keep the members
// in the sender too) is open only between two folders below the top.

#include "controls/forms/my_form.h"

#include <string>
#include <vector>

class QAction;
class QMenu;
class QTreeWidget;

namespace orv::util {
class TTrItem;
}

namespace orv::controls {

class TFindDialog;
class TFitButton;
class TMyCheckBox;
class TVSTCheckListBox;

class TFComboPrzenies : public TMyForm {
    Q_OBJECT

public:
    explicit TFComboPrzenies(QWidget* parent = nullptr);
    ~TFComboPrzenies() override;

    // The sender's name; '' for the top folder.
    void SetSourceName(const std::string& name) { sourceName_ = name; }
    const std::string& SourceName() const { return sourceName_; }
    // The find text offered when the find window opens with none.
    void SetDefaultFindText(const std::string& text) { defaultFindText_ = text; }

    // Appends a member to the list; a disabled one cannot be ticked.
    void AddMember(const std::string& name, bool enabled);
    // The ticked members, in list order.
    std::vector<std::string> CheckedMembers() const;
    // The recipient chosen in the tree; none without a choice.
    util::TTrItem* Target() const;
    bool Copy() const;
    bool OkIsDefault() const;
    bool Confirmed() const { return confirmed_; }

    // "Znajdź i zaznacz...": opens the find window.
    void FindAndCheck();
    // Ticks every enabled member whose text holds the find text (after
    // unticking all when all were ticked).
    void CheckFound();
    // "Zaznacz wszystko" (true) and "Usuń zaznaczenie" (false).
    void CheckAll(bool value);

    TVSTCheckListBox* Members() const { return cx_; }
    QTreeWidget* TargetTree() const { return tv_; }
    TMyCheckBox* CopyBox() const { return copy_; }
    TFitButton* OkButton() const { return ok_; }
    TFitButton* CheckButton() const { return check_; }
    QMenu* CheckMenu() const { return menu_; }
    TFindDialog* FindDialog() const { return find_; }

    void done(int result) override;

protected:
    void FormShow() override;

private:
    void UpdateOk();

    TVSTCheckListBox* cx_;
    QTreeWidget* tv_;
    TFitButton* check_;
    QMenu* menu_;
    TMyCheckBox* copy_;
    TFitButton* ok_;
    TFitButton* cancel_;
    TFindDialog* find_;
    std::string sourceName_;
    std::string defaultFindText_;
    bool confirmed_ = false;
};

}  // namespace orv::controls
