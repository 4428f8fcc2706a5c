#pragma once

// Saved search criteria.  Every list of the main window and of the organizer
// has a search field; beside plain words the user keeps named criteria per
// kind of entry (filter values of the kind together with search words).
// Typing the name of a saved criterion applies it whole; one saved criterion
// can be chosen as the secondary criterion, which is combined with whatever
// words are typed.  The field remembers the last 50 texts searched.
//
// TSzukacz is one criterion (the base of the criteria of each kind);
// TSzukaczeLista holds the criteria of one kind with the criterion applied
// now (Current), the secondary one, an empty one (Blank) and the recent
// texts.  The search field and the criteria editor of the control kit work
// on these classes; the entries of a kind apply Current in their filters.

#include "model/search/criteria_editor.h"
#include "model/search/search_words.h"
#include "model/section_codes.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

class TSzukacz : public util::TStrObj {
public:
    // Stored, in this order: the name, the words, the date of last use (a
    // date-time of 7 packed characters).
    std::string Nazwa;
    TSzukajSlow Slowa;
    DateTime Data = 0;

    void ExchangeFields() override;
    // Compares every stored field except Data.
    bool IsEqual(const util::TStrObj& other) const override;

    // From the form: Nazwa takes the trimmed name memo, the words the
    // trimmed words memo; to the form: the two memos show Nazwa and the
    // words' Text.  Kinds exchange their own fields after their parent's.
    virtual void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction);
    // Whether the criterion lets every entry through, so that a list need
    // not test each entry.  False here.
    virtual bool MatchesAll() const { return false; }

    // Data := now.
    void Touch(DateTime now = util::Now()) { Data = now; }
};

// The state kept while the criteria editor is open, to put back on cancel.
struct TSzukaczeListaSnapshot {
    std::string Text;
    int SecondaryIndex = -1;
};

class TSzukaczeLista : public util::TStrObjList {
public:
    static constexpr int kMaxRecent = 50;

    TSzukaczeLista() = default;
    ~TSzukaczeLista() override;

    // A criterion of the kind; a plain TSzukacz here.
    std::unique_ptr<util::TStrObj> NewItem() const override;
    // The section code of the kind; 0 here.
    virtual SectionCode GetKindCode() const { return SectionCodeFromInt(0); }
    // The controls the editor shows for the kind, in order: the names of
    // labels and check boxes, each of which brings the control it labels
    // (criteria_editor.h).  Here the name and the words.
    virtual std::vector<std::string> CreateControlList() const;
    // Empties the recent texts and the saved criteria, drops the secondary
    // criterion and applies the empty text.  Kinds then add their defaults.
    virtual void ResetToDefaults();
    // The help context of the secondary-criteria chooser or of the editor;
    // 0 here.
    virtual int GetHelpContext(bool forSecondaryChooser) const;

    TSzukacz* Criterion(int index) const { return static_cast<TSzukacz*>(Items(index)); }
    // What the search applies now; made with NewItem on first use.
    TSzukacz& Current() const;
    // An empty criterion of the kind.
    TSzukacz& Blank() const;
    // The saved criterion combined with typed words; none when none.
    TSzukacz* Secondary() const { return secondary_; }
    // The search text last applied.
    const std::string& LastText() const { return lastText_; }
    // Recent search texts, newest first; each item's integer object is the
    // DOS date-time of the search.
    const util::TStringList& Recent() const { return recent_; }
    util::TStringList& Recent() { return recent_; }

    // Frees the criteria, forgets the secondary one, reads the criteria.
    void SetAsString(std::string_view text) override;

    // None for a text that is empty once trimmed; else the first saved
    // criterion other than except, not letting everything through, whose
    // trimmed name equals the trimmed text, case ignored.
    [[nodiscard]] TSzukacz* FindOtherWithName(std::string_view text, const TSzukacz* except) const;
    // Only when the text differs from LastText: a text naming a saved
    // criterion applies that criterion; any other text applies the
    // secondary criterion (when one is chosen and the text is not blank) or
    // the blank one, with the trimmed text as its words.  LastText := text.
    void SetSearchText(std::string_view text);
    // The text applied again even when it equals LastText.
    void ReapplySearchText(std::string_view text);
    // The named saved criteria that do not let everything through (each
    // with its criterion as the item's object) and, withRecent, the recent
    // texts (no object), newest first.
    util::TStringList GetCaptions(bool withRecent) const;
    // A search ended: a text naming a saved criterion touches that
    // criterion; any other non-blank text becomes the newest recent text (an
    // equal older one is dropped, and so is the 51st).
    void RememberSearch(std::string_view text, DateTime now = util::Now());

    // A new criterion of the kind last used now, appended.
    TSzukacz* AddCriterion(DateTime now = util::Now());
    // Frees a saved criterion; the secondary choice goes with it.
    void DeleteCriterion(TSzukacz* criterion);
    // The secondary criterion (none: no criterion), last used now; LastText
    // is emptied so that the next search text applies again.
    void ChooseSecondary(TSzukacz* criterion, DateTime now = util::Now());

    // The editor: the saved state before editing, put back on cancel.
    TSzukaczeListaSnapshot TakeSnapshot() const;
    void RestoreSnapshot(const TSzukaczeListaSnapshot& snapshot);
    // After the editor closed with OK: recent texts that now name a saved
    // criterion are dropped, and a secondary criterion no longer saved.
    void AcceptEdit();
    // The editor's check of a criterion before it leaves it: the warnings
    // "Nie podano nazwy kryteriów. ", "Nazwa kryteriów powtarza się. ",
    // "Nie sprecyzowano kryteriów. " (the criterion equals a new one with
    // its name) joined; empty when none applies.
    std::string ValidationMessage(const TSzukacz& criterion) const;

protected:
    // NewItem as a criterion.
    std::unique_ptr<TSzukacz> NewCriterion() const;

private:
    mutable std::unique_ptr<TSzukacz> current_;
    mutable std::unique_ptr<TSzukacz> blank_;
    TSzukacz* secondary_ = nullptr;
    std::string lastText_;
    util::TStringList recent_;
};

}  // namespace orv::model
