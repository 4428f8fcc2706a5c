#pragma once

// TAdresCombo: the picker of a company's named addresses (main, delivery,
// buyer's address ...).  The combo shows the chosen address's caption; the
// address itself is edited in three drop-down memos beside it: street
// (Ulica), postal code (Kod) and city (Miasto).  Its drop-down is a menu of
// all addresses with "Dodaj adres", "Usuń adres", "Zmień nazwę" and an
// optional check item.
//
// While the user types, the combo helps: a postal code gets the mask
// "nn-nnn" and fills an empty city from the postal-code memory of the list
// (TKodInfo), the city memo offers the cities typed before, and a whole
// address block pasted into the street or postal-code memo is split over
// the three memos.
//
// Binding: several combos may share one group of memos (a recipient and a
// buyer combo over one street, code and city).  The memos belong to the
// combo that last took the focus (BindEdits), which sets their change,
// exit, key, validation and enter handlers: an owner must not give these
// memos handlers of its own for these events.  Edits are taken into the
// address when the focus leaves the group, and every combo that shows the
// same address object follows.
//
// A temporary address is one the combo added only to show it
// (SetAddressText): it carries the deleted mark of TAdres, so a saving of
// the list leaves it out, and DropTemporary removes it.

#include "controls/fields/glyph_combo_box.h"
#include "util/prompts/user_prompts.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {
class TAdres;
class TAdresyLista;
class TKodInfo;
}  // namespace orv::model

namespace orv::controls {

class TMyPopupMenu;
class TPullMemo3;

// When CommitEdits takes the memos' texts.
enum class TCommitWhen {
    kAlways,
    // Only while one of the memos has the focus (otherwise their exit has
    // taken the texts already).
    kOnlyWhileEditing,
};

class TAdresCombo : public TGlyphComboBox {
    Q_OBJECT

public:
    // Asks its questions through `prompts`.
    explicit TAdresCombo(util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TAdresCombo() override;

    // The memos (not owned).
    TPullMemo3* Ulica() const { return ulica_; }
    void SetUlica(TPullMemo3* memo) { ulica_ = memo; }
    TPullMemo3* Kod() const { return kod_; }
    void SetKod(TPullMemo3* memo) { kod_ = memo; }
    TPullMemo3* Miasto() const { return miasto_; }
    void SetMiasto(TPullMemo3* memo) { miasto_ = memo; }

    // The caption of the menu's check item; empty for none.
    const std::string& Opcja() const { return opcja_; }
    void SetOpcja(std::string caption) { opcja_ = std::move(caption); }
    bool OptionChecked() const { return optionChecked_; }
    void SetOptionChecked(bool checked) { optionChecked_ = checked; }
    // Postal codes typed into Kod get the mask "nn-nnn".
    bool PostalMask() const { return postalMask_; }
    void SetPostalMask(bool on) { postalMask_ = on; }

    // The list shown (not owned); its postal-code memory serves the city
    // help.  An address that is not in the new list stops being current.
    model::TAdresyLista* Addresses() const { return addresses_; }
    void SetAddresses(model::TAdresyLista* addresses);
    model::TAdres* Current() const { return current_; }
    // The address that was current when a temporary address was added.
    model::TAdres* PreviousCurrent() const { return previousCurrent_; }
    // Set while the combo writes the memos itself.
    bool Updating() const { return updating_; }

signals:
    // One of the memos changed by the user (not while Updating).
    void editChanged(TPullMemo3* sender);
    // Another address was chosen or the current one replaced.
    void wybranoAdres();
    // The menu's check item was clicked.
    void opcjaClicked();

public:
    // May change the caption before the combo shows it.
    std::function<void(std::string& text)> OnSetText;

signals:
    // The city suggestions were filled: sender is the city memo when the
    // user entered it, nullptr when a check of the street or code did it.
    void miastoEntered(TPullMemo3* sender);

public:
    // Whether the three memos are set and bound to this combo.
    bool IsBound() const;
    // Binds the memos to this combo (nothing unless all three are set and
    // another combo, or none, holds them).
    void BindEdits();
    // Takes the memos' texts into Current now (when bound).
    void CommitEdits(TCommitWhen when);

    // Current in tab form: its five fields joined by tabs.
    std::string GetAddressText() const;
    // Shows an address that comes from elsewhere: an equal address of the
    // list (fields compared trimmed, case ignored) or a new temporary one.
    void SetAddressText(std::string_view text);
    void SetCurrent(model::TAdres* adr);
    // Sorts the list; the index of Current (of PreviousCurrent while a
    // temporary address is shown), -1 when absent.
    int GetCurrentIndex() const;
    // The address at the index clamped to the list.
    void SetCurrentIndex(int index);
    // Removes the temporary addresses.  False when Current stays; true when
    // Current had to change (to PreviousCurrent, else the first address,
    // after adding an empty one to an empty list).
    bool DropTemporary();
    // The caption, and the memos when bound; with fire wybranoAdres() and,
    // when bound, the focus to the street memo.
    void Refresh(bool fire);
    void UpdateCaption();

    // Menu commands.
    void AddAddress();
    // Asks first; refuses to delete the only address.
    void DeleteAddress();
    void RenameAddress();

    // The drop-down menu as the combo shows it; the caller owns it.
    std::unique_ptr<TMyPopupMenu> CreateMenu();
    void DoPullDown() override;

protected:
    void FocusChanged() override;

private:
    util::UserPrompts& prompts_;

    void EditChange(TPullMemo3* sender);
    // sender: the memo the focus left; nullptr when the program commits.
    void CommitOnExit(TPullMemo3* sender);
    void FillCityFromCode(const std::string& code);
    void RememberCity();
    void FillCitySuggestions(TPullMemo3* sender);
    void ValidateKod(std::string& text);
    void ValidateUlica(std::string& text);
    // The memos' handlers set by BindEdits, removed again.
    void UnbindEdits();
    bool AnyMemoFocused() const;
    model::TKodInfo* KodInfo() const;
    bool InList(const model::TAdres* adr) const;
    // Current after the temporary addresses went: PreviousCurrent, else the
    // first address (an empty one added to an empty list).
    model::TAdres* FallbackAddress();
    // Every live address combo, this one included.
    static std::vector<TAdresCombo*> LiveCombos();

    QPointer<TPullMemo3> ulica_;
    QPointer<TPullMemo3> kod_;
    QPointer<TPullMemo3> miasto_;
    std::string opcja_;
    model::TAdresyLista* addresses_ = nullptr;
    model::TAdres* current_ = nullptr;
    model::TAdres* previousCurrent_ = nullptr;
    bool updating_ = false;
    bool postalMask_ = true;
    bool optionChecked_ = false;
    bool lastKeyBackspace_ = false;
};

}  // namespace orv::controls
