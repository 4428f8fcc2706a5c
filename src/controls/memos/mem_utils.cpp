/*
 * Keeps the list of registered memos and moves their entries between memory and an ini store. A
 * memo's focus loads its entries, leaving a grouped memo passes its list to the group, and
 * SaveMems writes lists to the store, which reaches the disk through UpdateFile or when another
 * file is opened. Flags in each memo steer this: loaded_ stops a second read, saved_ stops a
 * needless write, and itemsPristine_ protects a list given by the form. Saving has to precede
 * ResetMems, which drops the pending state.
 */
#include "controls/memos/mem_utils.h"

#include "controls/memos/mem_memo.h"
#include "controls/memos/memo_host.h"
#include "platform/error.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QWidget>

#include <algorithm>
#include <optional>

namespace orv::controls {

namespace {

constexpr std::string_view kSection = "Mem";

TMemUtils*& CurrentMemUtils()
{
    static TMemUtils* memUtils = nullptr;
    return memUtils;
}

// An entry is one value of one line of the ini file: a line break inside it
// would cut the file's line, so it is written as a blank.
std::string OneLine(const std::string& entry)
{
    std::string out;
    out.reserve(entry.size());
    for (size_t i = 0; i < entry.size(); ++i) {
        // A CR LF pair counts as one break: "a\r\nb" becomes "a b", with a single blank.
        if (entry[i] == '\r' || entry[i] == '\n') {
            if (entry[i] == '\r' && i + 1 < entry.size() && entry[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += entry[i];
        }
    }
    return out;
}

void CollectHostedMemos(const QWidget* container, std::vector<TMemMemo*>& out)
{
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        // The memo is taken from the host itself, and the search does not go below it, so a hosted
        // memo is listed once.
        if (const auto* host = dynamic_cast<const TMemoHost*>(widget)) {
            if (TMemMemo* memo = host->HostedMemo())
                out.push_back(memo);
            continue;
        }
        CollectHostedMemos(widget, out);
    }
}

}  // namespace

void SetMemUtils(TMemUtils* memUtils) { CurrentMemUtils() = memUtils; }

TMemUtils* MemUtils() { return CurrentMemUtils(); }

TMemUtils::TMemUtils() : store_(std::make_unique<store::TTextIniFile>(std::filesystem::path())) {}

TMemUtils::~TMemUtils()
{
    // Memos may outlive this object; with registry_ cleared, their destructors do not call
    // Unregister on it.
    for (TMemMemo* memo : memos_) {
        memo->registry_ = nullptr;
        memo->memGroup_ = false;
    }
    // Another instance may have been set meanwhile, and that one must stay.
    if (CurrentMemUtils() == this)
        CurrentMemUtils() = nullptr;
}

void TMemUtils::OpenFile(const std::filesystem::path& fileName)
{
    // A failure is held back until the new store is in place and the memos are reset, so the
    // object is usable even when this throws. If both steps fail, the first error is the one
    // reported.
    std::optional<Error> failure;
    try {
        store_->UpdateFile();
    } catch (const Error& e) {
        failure = e;
    }
    // The old store is destroyed before the new one reads, so reopening the same file never has
    // two stores on it at once.
    store_.reset();
    try {
        store_ = std::make_unique<store::TTextIniFile>(fileName);
    } catch (const Error& e) {
        store_ = std::make_unique<store::TTextIniFile>(std::filesystem::path());
        if (!failure)
            failure = e;
    }
    // The entries the memos hold are those of the file closed.
    ResetMems(memos_);
    if (failure)
        throw *failure;
}

void TMemUtils::UpdateFile() { store_->UpdateFile(); }

std::filesystem::path TMemUtils::FileName() const { return std::filesystem::path(store_->FileName()); }

void TMemUtils::LoadMem(TMemMemo* memo)
{
    if (!memo->loaded_) {
        const std::string value = store_->ReadString(kSection, memo->MemID(), "");
        // With nothing stored, a pristine list stays, so the form's own suggestions survive. Once
        // the list has been loaded or changed, an empty value counts too and replaces it.
        if (!value.empty() || !memo->itemsPristine_) {
            util::SplitIntoStrings(memo->items_, value, util::kFieldSeparator);
            memo->itemsPristine_ = false;
        }
        memo->loaded_ = true;
    }
    // Done at every focus, not just at the first load: SaveMems passes over a memo that has not
    // been focused since its last save or reset.
    memo->saved_ = false;
}

void TMemUtils::SaveMems(QObject* target, TMemoSelection mode) { SaveMems(SelectMemos(target, mode)); }

void TMemUtils::SaveMems(const std::vector<TMemMemo*>& memos)
{
    for (TMemMemo* memo : memos) {
        if (memo->saved_)
            continue;
        const bool added = AddCurrentText(memo);
        // A grouped memo is written even when nothing was added now: MemoExit may already have put
        // the text on top, and AddCurrentText then returns false although the store lacks it.
        if (added || memo->memGroup_ || memo->modified_) {
            const std::string memID = memo->MemID();
            if (!memID.empty())
                WriteEntries(memID, memo->items_);
        }
        memo->saved_ = true;
        memo->modified_ = false;
    }
}

void TMemUtils::ResetMems(QObject* target, TMemoSelection mode) { ResetMems(SelectMemos(target, mode)); }

void TMemUtils::ResetMems(const std::vector<TMemMemo*>& memos)
{
    for (TMemMemo* memo : memos) {
        // Only the flags change. The entries stay in the memo until its next focus reads the
        // store, and a deletion not yet saved is no longer marked for writing.
        memo->loaded_ = false;
        memo->saved_ = true;
        memo->modified_ = false;
    }
}

std::vector<TMemMemo*> TMemUtils::SelectMemos(QObject* target, TMemoSelection mode) const
{
    std::vector<TMemMemo*> out;
    if (!target)
        return out;
    switch (mode) {
    case TMemoSelection::msChildren:
        if (const auto* widget = qobject_cast<const QWidget*>(target))
            CollectHostedMemos(widget, out);
        break;
    case TMemoSelection::msOwned:
        for (TMemMemo* memo : memos_)
            if (memo->Owner() == target)
                out.push_back(memo);
        break;
    // A list has no single target to search, so this mode selects nothing here; callers use the
    // overloads taking a vector.
    case TMemoSelection::msList: break;
    case TMemoSelection::msMemo:
        if (auto* memo = qobject_cast<TMemMemo*>(target))
            out.push_back(memo);
        break;
    }
    return out;
}

// Moves a known text to the top or inserts a new one, and drops at most one entry from the end.
// With a size of 3, entries A, B, C and text C give C, A, B; text D gives D, A, B. Blank text is
// refused, but an accepted text is stored untrimmed.
bool TMemUtils::AddCurrentText(TMemMemo* memo)
{
    const std::string text = memo->Text();
    if (util::Trim(text).empty())
        return false;
    if (memo->OnAddMem && !memo->OnAddMem(text))
        return false;
    util::TStringList& items = memo->items_;
    // New entries go to the top, which a sorted list cannot take.
    if (items.Sorted())
        return false;
    const int index = items.IndexOf(text);
    if (index == 0)
        return false;
    items.BeginUpdate();
    if (index != -1)
        items.Delete(index);
    items.Insert(0, text);
    // A negative size works as 0, where a text inserted into an empty list is removed again at
    // once.
    if (items.Count() > std::max(memo->memSize_, 0))
        items.Delete(items.Count() - 1);
    items.EndUpdate();
    memo->itemsPristine_ = false;
    return true;
}

void TMemUtils::MemoExit(TMemMemo* memo)
{
    // The order of the tests matters: an ungrouped memo returns before its text is added, which
    // then waits for SaveMems.
    if (!memo->memGroup_ || !AddCurrentText(memo))
        return;
    for (TMemMemo* other : GroupMemos(memo->memID_, memo)) {
        other->items_.Assign(memo->items_);
        other->itemsPristine_ = false;
        // The shared list is not in the store yet, so a read at the other memo's next focus would
        // overwrite it with older entries.
        other->loaded_ = true;
    }
}

void TMemUtils::DeleteMem(TMemMemo* memo, std::string_view text)
{
    const int index = memo->items_.IndexOf(text);
    if (index != -1)
        memo->items_.Delete(index);
    memo->itemsPristine_ = false;
    // Makes SaveMems write the shortened list even when the current text adds nothing.
    memo->modified_ = true;
}

void TMemUtils::ExchangeMem(TMemExchange direction, std::string_view memID, util::TStringList& list)
{
    if (direction == TMemExchange::Write)
        WriteEntries(memID, list);
    else
        util::SplitIntoStrings(list, store_->ReadString(kSection, memID, ""), util::kFieldSeparator);
}

TMemMemo* TMemUtils::FindMemo(std::string_view memID, const TMemMemo* except) const
{
    // Looks at ungrouped memos too, unlike GroupMemos, because MemID needs a key that no other
    // memo uses.
    for (TMemMemo* memo : memos_)
        if (memo != except && util::AnsiSameText(memo->memID_, memID))
            return memo;
    return nullptr;
}

std::vector<TMemMemo*> TMemUtils::GroupMemos(std::string_view memID, const TMemMemo* except) const
{
    std::vector<TMemMemo*> out;
    for (TMemMemo* memo : memos_)
        if (memo != except && memo->memGroup_ && util::AnsiSameText(memo->memID_, memID))
            out.push_back(memo);
    return out;
}

void TMemUtils::Register(TMemMemo* memo)
{
    // Registering twice keeps a single entry and its place in the order.
    if (std::find(memos_.begin(), memos_.end(), memo) == memos_.end())
        memos_.push_back(memo);
    memo->registry_ = this;
}

void TMemUtils::Unregister(TMemMemo* memo)
{
    memos_.erase(std::remove(memos_.begin(), memos_.end(), memo), memos_.end());
    memo->registry_ = nullptr;
}

void TMemUtils::WriteEntries(std::string_view memID, const util::TStringList& entries)
{
    // Line breaks are replaced only in the written value; the entries in memory keep theirs.
    const std::string value = util::JoinEach(static_cast<size_t>(entries.Count()), util::kFieldSeparator,
                                             [&](size_t i) { return OneLine(entries[static_cast<int>(i)]); });
    store_->WriteString(kSection, memID, value);
}

}  // namespace orv::controls
