#pragma once

// TSzukaczMemo: the search field above a list of entries.  It is bound to
// the criteria list of the kind the list shows (SetKind) and applies what
// is typed: the name of a saved criterion applies that criterion, any other
// text is searched for as words together with the secondary criterion.
// Its drop-down offers the saved criteria and the recent texts, newest
// first, then "<Edytuj kryteria>" (opens the criteria editor) and
// "<Kryteria pomocnicze: %s>" (chooses the secondary criterion, then opens
// the drop-down again); the saved criteria and, while one is chosen, the
// secondary-criterion item are bold.  Closing the drop-down remembers the
// text; the button at the right and Esc empty the field.
//
// The lists ask GetActiveCriteria and IsEmpty when they fill themselves and
// fill themselves again on changed().

#include "controls/dropdown/pull_memo3.h"
#include "model/search/criteria.h"
#include "model/section_codes.h"

#include "util/prompts/user_prompts.h"

#include <functional>
#include <string>

namespace orv::model {
class TSzukaczeListaLista;
}

namespace orv::controls {

class TSzukaczForm;
class TrmSpeedButton2;

class TSzukaczMemo : public TPullMemo3 {
    Q_OBJECT

public:
    static constexpr std::string_view kEditItem = "<Edytuj kryteria>";

    // Asks its questions through `prompts`.
    explicit TSzukaczMemo(util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TSzukaczMemo() override;

    // The register the field finds the lists of the kinds in, and the
    // editor "<Edytuj kryteria>" opens.  Neither is owned.  The editor may
    // come from a source asked only when it is first opened (it holds the
    // controls of every kind, which a start need not build).
    void SetRegister(model::TSzukaczeListaLista* criteria) { register_ = criteria; }
    void SetEditor(TSzukaczForm* editor)
    {
        editor_ = editor ? std::function<TSzukaczForm*()>([editor] { return editor; }) : nullptr;
    }
    void SetEditor(std::function<TSzukaczForm*()> editor) { editor_ = std::move(editor); }

    // Binds the field to the list of the kind (none when the register has
    // none); the field shows the list's last search text without applying
    // it again.
    void SetKind(model::SectionCode kind);
    model::TSzukaczeLista* List() const { return list_; }
    // What the search applies now; none when no list is bound.
    model::TSzukacz* GetActiveCriteria() const;
    // The field is hidden or holds only blanks.
    bool IsEmpty() const;

signals:
    // The applied criterion changed.
    void changed();

public:
    // The drop-down entries: the saved criteria and the recent texts, then
    // the editor and secondary-criterion items.
    void RefreshItems();
    // The caption of the secondary-criterion item as it stands.
    std::string SecondaryItem() const;
    // Whether the drop-down paints the item bold: a saved criterion, or the
    // secondary-criterion item while a secondary criterion is chosen.
    bool IsBoldItem(int row) const;
    // Opens the criteria editor on the list; see the .cpp.  Returns the
    // criterion the editor showed last (not from the drop-down) or the
    // secondary criterion after a cancel.
    model::TSzukacz* EditCriteria(bool fromDropDown);
    // Asks for the secondary criterion; true when one (or none) was chosen.
    bool ChooseSecondary();

    TrmSpeedButton2* ClearButton() const { return clearButton_; }
    // The prompts the field asks through (its criteria editor asks through them too).
    util::UserPrompts& Prompts() const { return prompts_; }
    int GetRightExtraWidth() const override;
    void AdjustLayout() override;

private:
    void TextChanged();
    void ClosedUp();
    // Writes the text without reacting to it.
    void ShowText(const std::string& text);

    model::TSzukaczeListaLista* register_ = nullptr;
    std::function<TSzukaczForm*()> editor_;
    model::TSzukaczeLista* list_ = nullptr;
    util::UserPrompts& prompts_;
    TrmSpeedButton2* clearButton_;
    std::string lastText_;
    bool updating_ = false;
    bool quiet_ = false;
};

}  // namespace orv::controls
