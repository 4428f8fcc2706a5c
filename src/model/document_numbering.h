#pragma once

// Document numbering.  Every entry kind has a numbering scheme: an ordered
// list of parts (counters, date parts, fixed texts, free text) from which a
// new document's number is proposed, a typed number is checked and split
// into one edit field per part and assembled again.  The schemes live in the
// company settings, section "numery", one key per kind (the kind's settings
// key); a scheme equal to the kind's default has no key.
//
// Document keys (the section names of the kind's header store) are a month
// key followed by the number ("2024037/3/2024").

#include "model/document_services.h"
#include "model/kind_stores.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/dates/date_time.h"
#include "util/lists/object_list.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

// The numbering options of the company settings, section "inne".
struct TNumberingOptions {
    bool NumerMies = true;      // "numerMies": numbers carry the month
    bool PelnyNrMies = false;   // "pelnynrmies": the month has two digits
    bool PierwCoMies = false;   // "pierwcomies": the counter restarts every month
    bool SortFromRight = true;  // "sortfromright": number groups compare from the last
};
TNumberingOptions ReadNumberingOptions(store::TBiggerIniFile& settings);

// What the schemes work with: the company settings store, the numbering
// options (read live: the owner keeps them current) and the document editor.
struct TNumeracjaEnv {
    store::TBiggerIniFile& Settings;
    const TNumberingOptions& Options;
    TDocumentServices& Services;
};

// Kinds of parts; the enumerators are the stored numbers.  A part read from
// the settings keeps whatever number it holds.
enum class NumberingPartKind : std::uint8_t {
    kCounter = 0,
    kDate = 1,
    kFixedText = 2,
    kFreeText = 3,
};
// Periods: when a counter restarts, which date a date part shows; the
// enumerators are the stored numbers.  Normalize gives every part a period
// its kind can have.
enum class NumberingPeriod : std::uint8_t {
    kUnset = 0,
    kMonth = 1,  // counter: every month; date part: the month
    kYear = 2,   // counter: every year; date part: the year
    kNone = 3,   // counter: never; fixed and free text
};
constexpr std::uint8_t ToInt(NumberingPartKind kind) { return static_cast<std::uint8_t>(kind); }
constexpr std::uint8_t ToInt(NumberingPeriod period) { return static_cast<std::uint8_t>(period); }

// One part of a scheme; the fields in their storage order.
class TNumeracjaPole : public util::TStrObj {
public:
    NumberingPartKind Kind = NumberingPartKind::kCounter;
    // The fixed text (fixed-text parts only).
    std::string Text;
    // Counters and date parts: the width to which the value is padded with
    // leading "0" (0: any length); fixed text: its length; free text: 0.
    std::int32_t Width = 0;
    NumberingPeriod Period = NumberingPeriod::kUnset;

    void ExchangeFields() override;
};

// One edit control or label of a scheme's number editor, made by the
// window that lays the editor out.  Its tag is the index of its part.
class TNumeracjaEditor {
public:
    virtual ~TNumeracjaEditor() = default;
    // False for the label of a fixed text.
    virtual bool IsEditControl() const = 0;
    virtual int Tag() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual void SetFocus() = 0;
};

// A number while numbers are sorted: the first day of its month and the
// index of its key in the caller's list.
struct TNumeracjaSort : public util::TObject {
    DateTime Date = 0;
    int Index = 0;
};

// The most characters of a counter or date part (the settings offer 0 to
// 10); Normalize lowers a larger stored width to it.
inline constexpr std::int32_t kMaxNumberPartWidth = 10;

// One scheme.
class TNumeracja : public util::TStrObjListOf<TNumeracjaPole> {
public:
    explicit TNumeracja(const TNumeracjaEnv& env);
    ~TNumeracja() override;

    SectionCode DocKind() const { return docKind_; }
    void SetDocKind(SectionCode kind) { docKind_ = kind; }
    // The period over which numbers are compared: the largest period of the
    // counters and date parts; NumberingPeriod::kNone when there are none.
    NumberingPeriod NumberPeriod() const { return numberPeriod_; }

    TNumeracjaPole* GetPart(int index) const { return Items(index); }
    // Loads the packed list, then Normalize.
    void SetAsString(std::string_view text) override;

    // Fixed texts get their length as width and no period; free text no
    // text, width or period; counters and date parts no text, a width of 0
    // to kMaxNumberPartWidth (a damaged stored width would make numbers of
    // millions of characters), a date part period 1 or 2 (else 2), a counter
    // 1, 2 or 3 (else 2); NumberPeriod.
    void Normalize();
    // The kind's default scheme: a receipt "BON " and a four-digit yearly
    // counter; a purchase one free-text part; any other kind counter,
    // separator ("/EU/", "/K/", "/ZAL/" or "/"), the month and "/" when
    // numbers carry the month, and the four-digit year.
    void SetDefault();
    // Whether the scheme equals the kind's default.
    bool IsDefault() const;
    // Reads the scheme from the company settings (no key: the default).
    void Load();
    // Writes the scheme to the company settings; a default scheme removes
    // the key.
    void Save() const;

    // The proposed number of a new document dated `date` (0: the document
    // editor's date for a new document of the kind), given the keys of the
    // kind's existing documents: the number following the newest, highest
    // number of the numbering period that is not taken, trying older ones
    // when it is; the empty text when none is free or anything fails.
    std::string NextNumber(const util::TStringList& keys, DateTime date);
    // The first key of `keys` that holds `number` in the numbering period of
    // `date` (0: today) and is not `exceptKey`; the empty text when there is
    // none.  With `widen`, a period without one is followed by the period
    // before it.
    [[nodiscard]] std::string FindDuplicateNumber(std::string_view number, const util::TStringList& keys, DateTime date,
                                                  std::string_view exceptKey, bool widen,
                                                  DateTime now = util::Now()) const;
    // One piece of the number per part.
    util::TStringList SplitNumber(std::string_view number) const;
    // Whether every piece fits its part; for the empty text the editors'
    // texts are checked.
    bool IsComplete(std::string_view number) const;

    // The number editor.  The window that lays it out adds one editor per
    // part, in part order; the scheme owns them.
    const std::vector<std::unique_ptr<TNumeracjaEditor>>& Editors() const { return editors_; }
    void AddEditor(std::unique_ptr<TNumeracjaEditor> editor);
    void ClearEditors();
    // Each edit control gets its part's piece of the number, without
    // firing OnChange.
    void FillEditors(std::string_view number);
    // The fixed texts and the edit controls' texts in part order.
    std::string ComposeFromEditors() const;
    // Focuses the first empty edit control, or else the first one.
    void FocusFirstEmpty();
    bool Updating() const { return updating_; }
    // Fired when the user edits an editor.
    void SetOnChange(std::function<void(TNumeracja& sender)> handler) { onChange_ = std::move(handler); }
    // The editors' change handler.
    void EditorChanged();

private:
    // The month keys whose documents share the numbering period of `date`.
    std::vector<std::string> MonthKeysOfPeriod(DateTime date) const;
    // A counter that never restarts: numbers are compared across all keys.
    bool NumbersAcrossAllKeys() const;
    std::string BuildNumber(std::string_view previous, DateTime date, DateTime previousDate) const;
    // One piece per part from the editors (fixed texts from the scheme).
    std::vector<std::string> EditorPieces() const;
    TNumeracjaEditor* EditorOfPart(int index) const;

    // The key of the scheme in the settings section.
    std::string SettingsKey() const;

    TNumeracjaEnv env_;
    SectionCode docKind_{};
    NumberingPeriod numberPeriod_ = NumberingPeriod::kNone;
    bool updating_ = false;
    std::vector<std::unique_ptr<TNumeracjaEditor>> editors_;
    std::function<void(TNumeracja& sender)> onChange_;
};

// The schemes of all kinds, each made and loaded on first use.
class TNumeracjaKartotek : public util::TObjectList<TNumeracja> {
public:
    explicit TNumeracjaKartotek(const TNumeracjaEnv& env) : env_(env) {}

    TNumeracja& ForKind(SectionCode kind);

private:
    TNumeracjaEnv env_;
};

// The text before the first " - ", or the whole name.
std::string CardNameBase(std::string_view name);
// For a kind whose scheme has no numbering period (NumberingPeriod::kNone): the name's
// base, followed by " - 2", " - 3" ... while the kind's header store holds a
// section of that name other than `ownName`.  For any other kind the name
// unchanged.
std::string UniqueCardName(TNumeracjaKartotek& schemes, TKindStores& stores, std::string_view name, SectionCode kind,
                           std::string_view ownName);

// Sort comparisons of a list whose items are numbers: by the date of the
// item's object (CompareNumberItems: a TNumeracjaSort; ...ByWordDate: a day
// number in the integer object's low 16 bits), earlier first, then by the
// numbers' digit groups, from the last when sortFromRight.
int CompareNumberItems(const util::TStringList& list, int index1, int index2, bool sortFromRight);
int CompareNumberItemsByWordDate(const util::TStringList& list, int index1, int index2, bool sortFromRight);

}  // namespace orv::model
