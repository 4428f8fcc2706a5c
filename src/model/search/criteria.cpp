/*
 * Keeps the saved criteria of one kind and turns the typed text into the criterion applied now.
 * Text passes from SetSearchText to ReapplySearchText, which overwrites Current from a saved
 * criterion of that name, or else from the secondary or blank one plus the typed words. The
 * secondary criterion is a plain pointer to an item the list owns, so the methods here that
 * replace or delete items reset it or check it again.
 */
#include "model/search/criteria.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

// The index of the date of last use among a criterion's stored fields.
constexpr int kDataField = 2;

// Relies on the order in TSzukacz::ExchangeFields: name at 0, words at 1, date at 2. The date is
// emptied rather than removed, so the fields of derived kinds keep their positions.
std::string WithoutData(const TStrObj& criterion)
{
    TStringList fields = SplitToList(criterion.GetAsString(), kFieldSeparator);
    if (fields.Count() > kDataField)
        fields.SetStrings(kDataField, std::string());
    return JoinStrings(fields, kFieldSeparator);
}

DateTime RecentDate(std::intptr_t dosDateTime)
{
    try {
        return DosFileDateToDate(static_cast<std::uint32_t>(dosDateTime));
    } catch (const ConvertError& error) {
        // A date that cannot be converted becomes 0, so the text stays in the captions and sorts
        // behind dated ones instead of failing the whole list.
        platform::LogLine("reading the last use " + std::to_string(dosDateTime) + " of a search: " + error.what());
        return 0;
    }
}

}  // namespace

// ---- TSzukacz ----------------------------------------------------------------

void TSzukacz::ExchangeFields()
{
    FieldStr(Nazwa);
    FieldTStr(Slowa);
    FieldDateTime(Data);
}

bool TSzukacz::IsEqual(const TStrObj& other) const { return WithoutData(*this) == WithoutData(other); }

void TSzukacz::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    if (direction == SyncDirection::kFromForm) {
        Nazwa = Trim(editor.Text(criteria_controls::kName));
        Slowa.SetText(Trim(editor.Text(criteria_controls::kWords)));
    } else {
        editor.SetText(criteria_controls::kName, Nazwa);
        editor.SetText(criteria_controls::kWords, Slowa.Text());
    }
}

// ---- TSzukaczeLista -------------------------------------------------------------

TSzukaczeLista::~TSzukaczeLista() = default;

std::unique_ptr<TStrObj> TSzukaczeLista::NewItem() const { return std::make_unique<TSzukacz>(); }

std::unique_ptr<TSzukacz> TSzukaczeLista::NewCriterion() const
{
    std::unique_ptr<TStrObj> item = NewItem();
    auto* criterion = dynamic_cast<TSzukacz*>(item.get());
    // The item still owns the object when the cast fails, so the throw frees it; ownership is
    // released only after the check.
    if (!criterion)
        throw AssertionFailed();
    item.release();
    return std::unique_ptr<TSzukacz>(criterion);
}

// Made on first use because NewItem is virtual: called from the base constructor it would make a
// plain TSzukacz instead of the kind's own criterion.
TSzukacz& TSzukaczeLista::Current() const
{
    if (!current_)
        current_ = NewCriterion();
    return *current_;
}

TSzukacz& TSzukaczeLista::Blank() const
{
    if (!blank_)
        blank_ = NewCriterion();
    return *blank_;
}

std::vector<std::string> TSzukaczeLista::CreateControlList() const
{
    return {std::string(criteria_controls::kNameLabel), std::string(criteria_controls::kWordsLabel)};
}

void TSzukaczeLista::ResetToDefaults()
{
    recent_.Clear();
    // The pointer is dropped before Clear frees its target. The empty text is then applied with
    // ReapplySearchText, since SetSearchText would do nothing if the last text was already empty.
    secondary_ = nullptr;
    Clear();
    ReapplySearchText("");
}

int TSzukaczeLista::GetHelpContext(bool) const { return 0; }

void TSzukaczeLista::SetAsString(std::string_view text)
{
    // Reading replaces the items, so the old pointer must not outlive them. Current and LastText
    // stay as they were until a text is applied again.
    secondary_ = nullptr;
    TStrObjList::SetAsString(text);
}

TSzukacz* TSzukaczeLista::FindOtherWithName(std::string_view text, const TSzukacz* except) const
{
    const std::string name = Trim(text);
    if (name.empty())
        return nullptr;
    // The first match in list order wins. For example, " Faktury " finds a criterion named
    // "faktury", unless it is the one passed as except.
    for (int i = 0; i < Count(); ++i) {
        TSzukacz* criterion = Criterion(i);
        if (criterion != except && !criterion->MatchesAll() && AnsiSameText(Trim(criterion->Nazwa), name))
            return criterion;
    }
    return nullptr;
}

void TSzukaczeLista::SetSearchText(std::string_view text)
{
    if (text != lastText_)
        ReapplySearchText(text);
}

void TSzukaczeLista::ReapplySearchText(std::string_view text)
{
    TSzukacz& current = Current();
    if (TSzukacz* named = FindOtherWithName(text, nullptr)) {
        current.Assign(*named);
    } else {
        const std::string words = Trim(text);
        // The secondary criterion supplies its filters, but its own words are replaced by the
        // typed ones. A blank text uses Blank even when a secondary criterion is chosen.
        current.Assign(secondary_ && !words.empty() ? *secondary_ : Blank());
        current.Slowa.SetText(words);
    }
    // The untrimmed text is kept, so "abc" and "abc " count as different in SetSearchText. The
    // temporary string allows text to be a view of lastText_ itself.
    lastText_ = std::string(text);
}

TStringList TSzukaczeLista::GetCaptions(bool withRecent) const
{
    struct Caption {
        std::string Text;
        TSzukacz* Criterion = nullptr;
        DateTime Date = 0;
    };
    std::vector<Caption> captions;
    for (int i = 0; i < Count(); ++i) {
        TSzukacz* criterion = Criterion(i);
        if (!criterion->Nazwa.empty() && !criterion->MatchesAll())
            captions.push_back({criterion->Nazwa, criterion, criterion->Data});
    }
    if (withRecent)
        for (const TStringItem& item : recent_)
            captions.push_back({item.Str, nullptr, RecentDate(item.Obj)});
    // The stable sort keeps the insertion order for equal dates: saved criteria before recent
    // texts, and recent texts in their own order.
    std::stable_sort(captions.begin(), captions.end(),
                     [](const Caption& a, const Caption& b) { return a.Date > b.Date; });
    TStringList result;
    result.SetCapacity(static_cast<int>(captions.size()));
    for (Caption& caption : captions)
        result.AddObject(std::move(caption.Text), caption.Criterion);
    return result;
}

void TSzukaczeLista::RememberSearch(std::string_view text, DateTime now)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return;
    // A saved name is only touched, not added to the recent texts, so GetCaptions does not list it
    // twice.
    if (TSzukacz* named = FindOtherWithName(trimmed, nullptr)) {
        named->Touch(now);
        return;
    }
    const int earlier = recent_.IndexOf(trimmed);
    if (earlier >= 0)
        recent_.Delete(earlier);
    recent_.InsertIntObject(0, trimmed, static_cast<std::intptr_t>(DateToDosFileDate(now)));
    // With 50 texts kept, a new one makes 51 and the last, oldest one goes.
    while (recent_.Count() > kMaxRecent)
        recent_.Delete(recent_.Count() - 1);
}

// The list owns the new criterion and the caller gets a plain pointer. Until it has a name,
// GetCaptions and FindOtherWithName pass over it.
TSzukacz* TSzukaczeLista::AddCriterion(DateTime now)
{
    std::unique_ptr<TSzukacz> criterion = NewCriterion();
    criterion->Touch(now);
    TSzukacz* added = criterion.get();
    Add(std::move(criterion));
    return added;
}

void TSzukaczeLista::DeleteCriterion(TSzukacz* criterion)
{
    if (criterion == secondary_)
        secondary_ = nullptr;
    DeleteItem(criterion);
}

void TSzukaczeLista::ChooseSecondary(TSzukacz* criterion, DateTime now)
{
    // A criterion that is not in this list counts as no choice, so the pointer refers to an owned
    // item.
    secondary_ = criterion && IndexOf(criterion) >= 0 ? criterion : nullptr;
    if (secondary_)
        secondary_->Touch(now);
    lastText_.clear();
}

TSzukaczeListaSnapshot TSzukaczeLista::TakeSnapshot() const
{
    // The position is kept instead of the pointer, because restoring the text makes new items.
    return {.Text = GetAsString(), .SecondaryIndex = secondary_ ? IndexOf(secondary_) : -1};
}

void TSzukaczeLista::RestoreSnapshot(const TSzukaczeListaSnapshot& snapshot)
{
    SetAsString(snapshot.Text);
    // Must follow SetAsString, which clears the secondary choice; -1 or an index past the end
    // leaves none.
    if (snapshot.SecondaryIndex >= 0 && snapshot.SecondaryIndex < Count())
        secondary_ = Criterion(snapshot.SecondaryIndex);
}

void TSzukaczeLista::AcceptEdit()
{
    // Goes backwards so that a deletion does not shift the texts still to be checked.
    for (int i = recent_.Count() - 1; i >= 0; --i)
        if (FindOtherWithName(recent_[i], nullptr))
            recent_.Delete(i);
    if (secondary_ && IndexOf(secondary_) < 0)
        secondary_ = nullptr;
}

std::string TSzukaczeLista::ValidationMessage(const TSzukacz& criterion) const
{
    std::string message;
    if (Trim(criterion.Nazwa).empty())
        message += "Nie podano nazwy kryteriów. "_w;
    else if (FindOtherWithName(criterion.Nazwa, &criterion))
        message += "Nazwa kryteriów powtarza się. "_w;
    // The fresh criterion takes the same name, so only the other fields decide. An untouched
    // criterion without a name gets both the first and the last warning.
    std::unique_ptr<TSzukacz> fresh = NewCriterion();
    fresh->Nazwa = criterion.Nazwa;
    if (criterion.IsEqual(*fresh))
        message += "Nie sprecyzowano kryteriów. "_w;
    return message;
}

}  // namespace orv::model
