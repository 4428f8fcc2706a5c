/*
 * Builds, splits and checks document numbers by a scheme, a list of parts such as counter, date
 * and fixed text. Loading a scheme ends in Normalize, which also derives numberPeriod_, the span
 * of months that NextNumber and FindDuplicateNumber search. NextNumber sorts the existing numbers,
 * splits the newest, raises its counter and falls back to an older one while the result is taken.
 * Stored keys are a month key followed by the number. The editor methods tie input fields to the
 * same parts by index.
 */
#include "model/document_numbering.h"
#include "platform/log.h"

#include "model/document_kinds.h"
#include "store/company_settings.h"
#include "util/amounts/amounts.h"
#include "util/company/document_numbers.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <exception>
#include <set>

namespace orv::model {
namespace {

constexpr std::string_view kSection = "numery";
constexpr size_t kMonthKeyLength = 6;

bool IsBlank(std::string_view s) { return util::Trim(s).empty(); }

// Width 1 is a minimum for a month: May is written "5" but December "12", so splitting and
// checking must accept a second digit.
bool IsOneDigitMonth(const TNumeracjaPole& part) { return part.Kind == NumberingPartKind::kDate && part.Width == 1; }

// Only these parts have a say in numberPeriod_; Normalize sets the period of text parts to kNone.
bool HasPeriod(const TNumeracjaPole& part)
{
    return part.Kind == NumberingPartKind::kCounter || part.Kind == NumberingPartKind::kDate;
}

// Whether the key starts with a month key ("yyyymm").
bool IsKeyedItem(std::string_view key) { return util::YearMonthKeyToDate(key) != 0; }

// Adds the part as given. Callers may pass width 0 and kUnset for fixed text, because the
// Normalize at the end of SetDefault fills them in.
void AddPart(TNumeracja& scheme, NumberingPartKind kind, std::string text, std::int32_t width, NumberingPeriod period)
{
    TNumeracjaPole* part = scheme.AddNew();
    part->Kind = kind;
    part->Text = std::move(text);
    part->Width = width;
    part->Period = period;
}

int CompareDates(DateTime a, DateTime b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

TNumberingOptions ReadNumberingOptions(store::TBiggerIniFile& settings)
{
    TNumberingOptions options;
    options.NumerMies = store::CompanySettings(settings).Numbering().MonthInNumber();
    options.PelnyNrMies = store::CompanySettings(settings).Numbering().TwoDigitMonth();
    options.PierwCoMies = store::CompanySettings(settings).Numbering().NumberingPerMonth();
    options.SortFromRight = store::CompanySettings(settings).Numbering().SortFromRight();
    return options;
}

// ---- TNumeracjaPole ----------------------------------------------------------

void TNumeracjaPole::ExchangeFields()
{
    // The order of these calls is the order of the stored fields, so changing it would misread
    // saved schemes.
    FieldByte(Kind);
    FieldStr(Text);
    FieldInt(Width);
    FieldByte(Period);
}

// ---- TNumeracja ----------------------------------------------------------------

TNumeracja::TNumeracja(const TNumeracjaEnv& env) : env_(env) {}

TNumeracja::~TNumeracja() { ClearEditors(); }

void TNumeracja::SetAsString(std::string_view text)
{
    // Stored text may carry widths or periods out of range, and numberPeriod_ is not stored, so
    // Normalize has to follow each reading.
    TStrObjListOf::SetAsString(text);
    Normalize();
}

// Brings each part into its valid range and derives numberPeriod_. It must run after the parts
// change, or the searches go by an outdated period.
void TNumeracja::Normalize()
{
    NumberingPeriod period = NumberingPeriod::kUnset;
    for (int i = 0; i < Count(); ++i) {
        TNumeracjaPole& part = *GetPart(i);
        switch (part.Kind) {
        case NumberingPartKind::kFixedText:
            // SplitNumber cuts fixed text by width, so the width must equal the length of the
            // text.
            part.Width = static_cast<std::int32_t>(part.Text.size());
            part.Period = NumberingPeriod::kNone;
            break;
        case NumberingPartKind::kFreeText:
            part.Text.clear();
            // Width 0 tells SplitNumber to find the end of the part from what follows it.
            part.Width = 0;
            part.Period = NumberingPeriod::kNone;
            break;
        case NumberingPartKind::kCounter:
            part.Text.clear();
            part.Width = std::clamp(part.Width, 0, kMaxNumberPartWidth);
            // A counter may have kNone, which means it never restarts; a date part below must be a
            // month or a year.
            if (part.Period < NumberingPeriod::kMonth || part.Period > NumberingPeriod::kNone)
                part.Period = NumberingPeriod::kYear;
            break;
        case NumberingPartKind::kDate:
            part.Text.clear();
            part.Width = std::clamp(part.Width, 0, kMaxNumberPartWidth);
            if (part.Period != NumberingPeriod::kMonth && part.Period != NumberingPeriod::kYear)
                part.Period = NumberingPeriod::kYear;
            break;
        default: break;
        }
        // The widest period wins. A monthly counter beside a year part gives kYear, so the numbers
        // of all twelve months are compared.
        if (HasPeriod(part))
            period = std::max(period, part.Period);
    }
    // A scheme without counter or date also ends at kNone. NumbersAcrossAllKeys tells it apart
    // from one with an endless counter.
    numberPeriod_ = period == NumberingPeriod::kUnset ? NumberingPeriod::kNone : period;
}

void TNumeracja::SetDefault()
{
    Clear();
    const TNumberingOptions& options = env_.Options;
    // Receipts start at "BON 0001", and purchases have one free text because their number is not
    // generated here.
    if (docKind_ == SectionCode::kReceipt) {
        AddPart(*this, NumberingPartKind::kFixedText, "BON ", 0, NumberingPeriod::kUnset);
        AddPart(*this, NumberingPartKind::kCounter, "", 4, NumberingPeriod::kYear);
    } else if (docKind_ == SectionCode::kPurchase) {
        AddPart(*this, NumberingPartKind::kFreeText, "", 0, NumberingPeriod::kUnset);
    } else {
        // The counter restarts monthly only if the month is part of the number; otherwise "1/2024"
        // would come up again every month. With the month shown in one digit, a correction of May
        // 2024 starts at "1/K/5/2024".
        AddPart(*this, NumberingPartKind::kCounter, "", 0,
                options.PierwCoMies && options.NumerMies ? NumberingPeriod::kMonth : NumberingPeriod::kYear);
        const char* separator = docKind_ == SectionCode::kEuInvoice        ? "/EU/"
                                : docKind_ == SectionCode::kCorrection     ? "/K/"
                                : docKind_ == SectionCode::kAdvanceInvoice ? "/ZAL/"
                                                                           : "/";
        AddPart(*this, NumberingPartKind::kFixedText, separator, 0, NumberingPeriod::kUnset);
        if (options.NumerMies) {
            AddPart(*this, NumberingPartKind::kDate, "", options.PelnyNrMies ? 2 : 1, NumberingPeriod::kMonth);
            AddPart(*this, NumberingPartKind::kFixedText, "/", 0, NumberingPeriod::kUnset);
        }
        AddPart(*this, NumberingPartKind::kDate, "", 4, NumberingPeriod::kYear);
    }
    Normalize();
}

bool TNumeracja::IsDefault() const
{
    // Compares the stored form with a fresh default made from the current options, so the answer
    // can change when the options do.
    TNumeracja defaults(env_);
    defaults.SetDocKind(docKind_);
    defaults.SetDefault();
    return defaults.GetAsString() == GetAsString();
}

std::string TNumeracja::SettingsKey() const { return DocumentKindKey(docKind_); }

void TNumeracja::Load()
{
    const std::string value = env_.Settings.ReadString(kSection, SettingsKey(), "");
    if (value.empty())
        SetDefault();
    else
        SetAsString(value);
}

void TNumeracja::Save() const
{
    // A default scheme is saved as empty text, which Load turns back into the default. Such a kind
    // keeps following the numbering options instead of freezing them.
    env_.Settings.WriteStringDefault(kSection, SettingsKey(), IsDefault() ? std::string() : GetAsString(), "");
}

bool TNumeracja::NumbersAcrossAllKeys() const
{
    // True only for a counter without a period. A scheme of text parts alone gives false, and as
    // MonthKeysOfPeriod is then empty too, no duplicates are found for it.
    if (numberPeriod_ != NumberingPeriod::kNone)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (HasPeriod(*GetPart(i)))
            return true;
    return false;
}

std::vector<std::string> TNumeracja::MonthKeysOfPeriod(DateTime date) const
{
    // Twelve keys for a yearly scheme, one for a monthly one, none for kNone.
    std::vector<std::string> keys;
    const int year = util::YearOfDate(date);
    if (numberPeriod_ == NumberingPeriod::kYear) {
        for (int month = 1; month <= 12; ++month)
            keys.push_back(util::FormatYearMonthKey(year, month));
    } else if (numberPeriod_ == NumberingPeriod::kMonth) {
        keys.push_back(util::FormatYearMonthKey(year, util::MonthOfDate(date)));
    }
    return keys;
}

// Makes the number that follows previous; an empty previous starts at 1. With a yearly counter,
// "/" and the year, "12/2024" leads to "13/2024", while "12/2023" with a date in 2024 leads to
// "1/2024".
std::string TNumeracja::BuildNumber(std::string_view previous, DateTime date, DateTime previousDate) const
{
    util::TStringList pieces;
    if (!previous.empty())
        pieces = SplitNumber(previous);
    auto pieceOf = [&](int index) -> std::string { return index < pieces.Count() ? pieces[index] : std::string(); };
    std::string number;
    for (int i = 0; i < Count(); ++i) {
        const TNumeracjaPole& part = *GetPart(i);
        switch (part.Kind) {
        case NumberingPartKind::kCounter: {
            const std::string piece = pieceOf(i);
            const bool restart =
                previous.empty() || IsBlank(piece) ||
                (part.Period == NumberingPeriod::kYear && util::YearOfDate(date) != util::YearOfDate(previousDate)) ||
                (part.Period == NumberingPeriod::kMonth && util::MonthOfDate(date) != util::MonthOfDate(previousDate));
            std::int64_t value = 1;
            if (!restart) {
                std::int32_t last = 0;
                // A piece without a readable number, or one too large for 32 bits, counts as 0, so
                // the counter becomes 1.
                if (!util::TryStrToInt(util::KeepDigits(piece, false), last))
                    last = 0;
                // Widened first, so that adding 1 to the largest 32-bit value does not overflow.
                value = static_cast<std::int64_t>(last) + 1;
            }
            number += util::PadLeft(std::to_string(value), '0', part.Width);
            break;
        }
        case NumberingPartKind::kDate: {
            std::string text;
            if (part.Period == NumberingPeriod::kYear) {
                const int year = util::YearOfDate(date);
                // Width 4 writes 2024; any other width takes the last two digits, "24", padded on
                // the next step if the width is larger.
                text = part.Width == 4 ? std::to_string(year) : util::PadLeft(std::to_string(year % 100), '0', 2);
            } else {
                text = std::to_string(util::MonthOfDate(date));
            }
            number += util::PadLeft(text, '0', part.Width);
            break;
        }
        case NumberingPartKind::kFixedText: {
            const std::string piece = pieceOf(i);
            // The previous number's own text is kept where it has one, so a change typed into it
            // carries over to the next number.
            number += IsBlank(piece) ? part.Text : piece;
            break;
        }
        // Free text adds nothing, so a scheme of free text alone yields an empty number.
        default: break;
        }
    }
    return number;
}

// Proposes the next free number for the date, or for the service's new-document date if none is
// given. Empty text means that no free number was found or an error was logged.
std::string TNumeracja::NextNumber(const util::TStringList& keys, DateTime date)
{
    try {
        if (date == 0)
            date = env_.Services.GetNewDocumentDate(docKind_);

        // The candidates: the numbers of the period with their months.
        util::TStringList candidates;
        // The sort records are created with new below, and the list frees them.
        candidates.SetOwnsObjects(true);
        const bool allKeys = NumbersAcrossAllKeys();
        const std::vector<std::string> monthKeys = MonthKeysOfPeriod(date);
        const std::set<std::string, std::less<>> period(monthKeys.begin(), monthKeys.end());
        for (int i = 0; i < keys.Count(); ++i) {
            const std::string& key = keys[i];
            // An endless counter takes every key that starts with a month key. Otherwise the first
            // six characters must name a month of the period; the length test comes first so that
            // shorter keys drop out.
            const bool inPeriod = allKeys ? IsKeyedItem(key)
                                          : key.size() >= kMonthKeyLength &&
                                                period.count(std::string_view(key).substr(0, kMonthKeyLength));
            if (!inPeriod)
                continue;
            auto sort = new TNumeracjaSort;
            // The month from the key is both the first sort criterion and the date BuildNumber
            // uses to decide on a restart.
            sort->Date = util::YearMonthKeyToDate(key);
            sort->Index = i;
            candidates.AddObject(util::StripMonthKey(key), sort);
        }
        const bool fromRight = env_.Options.SortFromRight;
        candidates.CustomSort([fromRight](const util::TStringList& list, int a, int b) {
            return CompareNumberItems(list, a, b, fromRight);
        });

        // The newest, highest first; an older one while the number is taken.
        if (candidates.Empty())
            return BuildNumber("", date, date);
        // Sorting goes by month first, so the last item need not have the highest counter. If
        // January holds 4 and 10 and February holds 3, the 3 leads to 4, which is taken, and the
        // 10 then gives 11.
        for (int k = candidates.Count() - 1; k >= 0; --k) {
            const auto* sort = static_cast<const TNumeracjaSort*>(candidates.Objects(k));
            const std::string number = BuildNumber(candidates[k], date, sort->Date);
            if (FindDuplicateNumber(number, keys, date, "", false).empty())
                return number;
        }
        return {};
    } catch (const std::exception& error) {
        platform::LogLine(std::string("next document number: ") + error.what());
        return {};
    }
}

// Returns the key of another document with this number, or empty text. exceptKey is the key to
// ignore, such as the document's own.
std::string TNumeracja::FindDuplicateNumber(std::string_view number, const util::TStringList& keys, DateTime date,
                                            std::string_view exceptKey, bool widen, DateTime now) const
{
    if (NumbersAcrossAllKeys()) {
        // The month does not matter for an endless counter, so month keys are stripped and the
        // list's own comparison decides.
        for (const util::TStringItem& item : keys)
            if (IsKeyedItem(item.Str) && keys.CompareStrings(util::StripMonthKey(item.Str), number) == 0 &&
                item.Str != exceptKey)
                return item.Str;
        return {};
    }
    if (date == 0)
        date = util::DateOf(now);
    // With widen a second pass searches the preceding period: for a yearly scheme and a date in
    // 2024, the months of 2024 and then those of 2023.
    for (int pass = 0; pass < (widen ? 2 : 1); ++pass) {
        for (const std::string& monthKey : MonthKeysOfPeriod(date)) {
            std::string key = monthKey + std::string(number);
            if (keys.IndexOf(key) >= 0 && key != exceptKey)
                return key;
        }
        if (numberPeriod_ == NumberingPeriod::kYear)
            date = util::PrevYearSameDay(date);
        else if (numberPeriod_ == NumberingPeriod::kMonth)
            date = util::PrevMonthSameDay(date);
        else
            break;
    }
    return {};
}

// Cuts a number into exactly one piece per part, empty where the text runs out; IsComplete indexes
// the result on that basis. A free-width counter, "/" and a four-digit year split "12/2024" into
// "12", "/" and "2024".
util::TStringList TNumeracja::SplitNumber(std::string_view number) const
{
    util::TStringList pieces;
    size_t p = 0;
    for (int i = 0; i < Count(); ++i) {
        const TNumeracjaPole& part = *GetPart(i);
        size_t length = 0;
        if (part.Width != 0) {
            length = static_cast<size_t>(std::max(part.Width, 0));
            // In "1/12/2024" the character after the month's first digit is a digit, so the month
            // takes two; in "1/5/2024" it is "/", so one is enough.
            if (IsOneDigitMonth(part) && p + 1 < number.size() && number[p + 1] >= '0' && number[p + 1] <= '9')
                length = 2;
        } else if (i == Count() - 1) {
            length = p < number.size() ? number.size() - p : 0;
        } else {
            // A part without width ends where the next part's text begins. If the next part has no
            // text, or its text is not found, this piece is empty and the next part starts at the
            // same position.
            const std::string& next = GetPart(i + 1)->Text;
            const size_t found = next.empty() || p >= number.size() ? std::string_view::npos : number.find(next, p);
            length = found == std::string_view::npos ? 0 : found - p;
        }
        // The position can pass the end after a fixed width, and substr would throw there.
        pieces.Add(p < number.size() ? std::string(number.substr(p, length)) : std::string());
        p += length;
    }
    return pieces;
}

bool TNumeracja::IsComplete(std::string_view number) const
{
    std::vector<std::string> pieces;
    // An empty number means the current contents of the editors are checked.
    if (number.empty())
        pieces = EditorPieces();
    else
        pieces = SplitNumber(number).ToVector();
    for (int i = 0; i < Count(); ++i) {
        const TNumeracjaPole& part = *GetPart(i);
        const size_t length = pieces[static_cast<size_t>(i)].size();
        bool fits = true;
        switch (part.Kind) {
        case NumberingPartKind::kCounter:
        case NumberingPartKind::kDate:
            // Only lengths are compared: width 0 needs at least one character, and a one-digit
            // month may have two.
            if (part.Width == 0)
                fits = length >= 1;
            else
                fits = length == static_cast<size_t>(part.Width) || (IsOneDigitMonth(part) && length == 2);
            break;
        case NumberingPartKind::kFixedText: fits = length == part.Text.size(); break;
        case NumberingPartKind::kFreeText: fits = length > 0; break;
        default: break;
        }
        if (!fits)
            return false;
    }
    return true;
}

// ---- The number editor ------------------------------------------------------

void TNumeracja::AddEditor(std::unique_ptr<TNumeracjaEditor> editor) { editors_.push_back(std::move(editor)); }

void TNumeracja::ClearEditors() { editors_.clear(); }

TNumeracjaEditor* TNumeracja::EditorOfPart(int index) const
{
    // An editor's Tag is the index of its part. Controls that are not edit fields are passed over
    // even if their Tag matches.
    for (const auto& editor : editors_)
        if (editor->IsEditControl() && editor->Tag() == index)
            return editor.get();
    return nullptr;
}

// One piece per part, like SplitNumber. Fixed text comes from the scheme, and a part without an
// editor gives an empty piece.
std::vector<std::string> TNumeracja::EditorPieces() const
{
    std::vector<std::string> pieces;
    for (int i = 0; i < Count(); ++i) {
        const TNumeracjaPole& part = *GetPart(i);
        if (part.Kind == NumberingPartKind::kFixedText) {
            pieces.push_back(part.Text);
        } else {
            const TNumeracjaEditor* editor = EditorOfPart(i);
            pieces.push_back(editor ? editor->Text() : std::string());
        }
    }
    return pieces;
}

void TNumeracja::FillEditors(std::string_view number)
{
    const util::TStringList pieces = SplitNumber(number);
    // Setting the texts may report changes; the flag makes EditorChanged ignore them, so the
    // callback never sees a half-filled number.
    updating_ = true;
    try {
        for (const auto& editor : editors_)
            if (editor->IsEditControl() && editor->Tag() >= 0 && editor->Tag() < pieces.Count())
                editor->SetText(pieces[editor->Tag()]);
    } catch (...) {
        // Without this reset, a failed fill would silence later changes by the user as well.
        updating_ = false;
        throw;
    }
    updating_ = false;
}

std::string TNumeracja::ComposeFromEditors() const
{
    std::string number;
    for (const std::string& piece : EditorPieces())
        number += piece;
    return number;
}

// Goes through the editors in the order they were added. If none is empty, the first edit field
// gets the focus.
void TNumeracja::FocusFirstEmpty()
{
    TNumeracjaEditor* first = nullptr;
    for (const auto& editor : editors_) {
        if (!editor->IsEditControl())
            continue;
        if (editor->Text().empty()) {
            editor->SetFocus();
            return;
        }
        if (!first)
            first = editor.get();
    }
    if (first)
        first->SetFocus();
}

void TNumeracja::EditorChanged()
{
    if (!updating_ && onChange_)
        onChange_(*this);
}

// ---- TNumeracjaKartotek ------------------------------------------------------

TNumeracja& TNumeracjaKartotek::ForKind(SectionCode kind)
{
    // Each kind is loaded once and then kept, so later changes in the settings do not reach a
    // scheme already here.
    for (const auto& scheme : *this)
        if (scheme->DocKind() == kind)
            return *scheme;
    auto scheme = std::make_unique<TNumeracja>(env_);
    scheme->SetDocKind(kind);
    scheme->Load();
    return *Items(Add(std::move(scheme)));
}

// ---- Free functions ------------------------------------------------------------

std::string CardNameBase(std::string_view name)
{
    // Cuts at the first " - ", so "Towar - 2" gives "Towar", but "A - B - 2" gives just "A".
    const size_t pos = name.find(" - ");
    return std::string(pos == std::string_view::npos ? name : name.substr(0, pos));
}

std::string UniqueCardName(TNumeracjaKartotek& schemes, TKindStores& stores, std::string_view name, SectionCode kind,
                           std::string_view ownName)
{
    // Kinds with a period keep the name as it is; only names without a period are made unique.
    if (schemes.ForKind(kind).NumberPeriod() != NumberingPeriod::kNone)
        return std::string(name);
    const std::string base = CardNameBase(name);
    std::string result = base;
    store::TBiggerIniFile* store = stores.GetKindStore(kind);
    // Tries "Towar", then "Towar - 2", "Towar - 3" and so on. A card's own name does not count as
    // taken, and without a store the base name is returned at once.
    for (int n = 2; store && store->HasSection(result) && !util::AnsiSameText(result, ownName); ++n)
        result = base + " - " + std::to_string(n);
    return result;
}

int CompareNumberItems(const util::TStringList& list, int index1, int index2, bool sortFromRight)
{
    auto dateOf = [&list](int index) {
        const auto* sort = static_cast<const TNumeracjaSort*>(list.Objects(index));
        // An item without a sort record gets date 0 and so comes before the dated ones.
        return sort ? sort->Date : 0;
    };
    if (const int byDate = CompareDates(dateOf(index1), dateOf(index2)))
        return byDate;
    return util::CompareNumberGroups(list[index1], list[index2], sortFromRight);
}

int CompareNumberItemsByWordDate(const util::TStringList& list, int index1, int index2, bool sortFromRight)
{
    // Here the date is a whole day number in the low 16 bits of the attached integer; the mask
    // drops the upper bits.
    auto dateOf = [&list](int index) { return static_cast<DateTime>(list.IntObjects(index) & 0xFFFF); };
    if (const int byDate = CompareDates(dateOf(index1), dateOf(index2)))
        return byDate;
    return util::CompareNumberGroups(list[index1], list[index2], sortFromRight);
}

}  // namespace orv::model
