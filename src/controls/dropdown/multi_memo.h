#pragma once

// TMultiMemo: a drop-down memo in which the user chooses several of its
// suggestions (Items): by ticking them in the menu its arrow opens, or by
// typing them separated by Separator.  The chosen values (Values) are kept
// sorted and spelt as the suggestions; anything typed that is no suggestion
// is dropped.  With no value chosen the memo shows AllCaption ("Wszystkie").
//
// While the user types, the values follow the text and the text stays as
// typed; on leaving the memo it is rewritten from the values ("A, B").
// OnChanging sees every new set of values first; multiChanged() fires when
// the values changed other than in letter case.

#include "controls/dropdown/pull_down_memo.h"
#include "util/lists/string_list.h"

#include <functional>
#include <string>

class QAction;

namespace orv::controls {

class TImageList;

// The values before and after a change; the handler may change the new ones.
using TChangingEvent = std::function<void(const util::TStringList& oldValues, util::TStringList& newValues)>;
// One item of the drop-down menu, before it is shown.
using TUpdateItemEvent = std::function<void(QAction& item)>;

class TMultiMemo : public TPullDownMemo {
    Q_OBJECT

public:
    explicit TMultiMemo(QWidget* parent = nullptr);

    char Separator() const { return separator_; }
    void SetSeparator(char separator) { separator_ = separator; }
    // Pictures of the menu items (not owned).
    const TImageList* Images() const { return images_; }
    void SetImages(const TImageList* images) { images_ = images; }
    const std::string& AllCaption() const { return allCaption_; }
    void SetAllCaption(const std::string& caption);
    // The caption of a first menu item that unticks everything; '' for none.
    const std::string& ClearCaption() const { return clearCaption_; }
    void SetClearCaption(const std::string& caption) { clearCaption_ = caption; }

    const util::TStringList& Values() const { return values_; }
    // The values become a copy of the list and the memo shows them; no event
    // fires.
    void SetValues(const util::TStringList& values);
    // The values from a list of captions or, without one, from the text split
    // at Separator: each part that is a suggestion (letter case aside) in the
    // suggestion's spelling, sorted.  With notify the text is rewritten from
    // the values; without it the typed text stays.
    void SetValuesFromText(bool notify, const util::TStringList* list = nullptr);
    // Writes the values into the text (AllCaption for none).
    void ShowValues();

    // Gives a menu item the picture of the index in Images.
    void SetItemImage(QAction& item, int index) const;

    TChangingEvent OnChanging;

signals:
    void multiChanged();

public:
    TUpdateItemEvent OnUpdateItem;

protected:
    virtual void DoChanging(const util::TStringList& oldValues, util::TStringList& newValues);
    virtual void DoUpdateItem(QAction& item);
    virtual void DoMultiChanged();
    // The menu of ticked suggestions under the memo.
    void FillList() override;
    void Change() override;

private:
    util::TStringList values_;
    char separator_ = ',';
    const TImageList* images_ = nullptr;
    std::string allCaption_;
    std::string clearCaption_;
    bool updating_ = false;
};

}  // namespace orv::controls
