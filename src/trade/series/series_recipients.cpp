/*
 * Holds the rows of a recipient list while it is edited and moves them to and from the list file.
 * Start or a loaded list fills the rows, the editing methods change them and the edited index
 * together, and RememberSeries writes them back. The edited index is -1 or a position in the rows,
 * so whatever sorts or erases rows must set it again. Name comparisons go through the locale
 * helpers, except when the edited row is found again after a sort.
 */
#include "trade/series/series_recipients.h"

#include "platform/win1250.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;

namespace {

constexpr std::string_view kOwnCompany = "Moja firma";

bool ContainsName(const std::vector<std::string>& rows, std::string_view name)
{
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return util::AnsiSameText(row, name); });
}

}  // namespace

void SeriesRecipients::SetEditedText(std::string_view text)
{
    // With no edited row the text is dropped. Reserved characters are replaced before the name can
    // reach the joined text in the file.
    if (edited_ >= 0)
        rows_[static_cast<size_t>(edited_)] = util::ReplaceReservedChars(text);
}

void SeriesRecipients::Start()
{
    // Rows already present are kept, and the list name is taken only together with rows that did
    // load.
    if (rows_.empty()) {
        if (LoadRecipients(file_.LastRecipients()))
            listName_ = file_.LastListName();
    }
    if (rows_.empty())
        rows_.emplace_back();
    edited_ = 0;
}

bool SeriesRecipients::LoadRecipients(std::string_view joined)
{
    // Names are gathered aside so that a failed load leaves the current rows alone. Without a
    // CompanyExists service every non-empty name is accepted.
    std::vector<std::string> names;
    for (std::string& name : SplitRecipients(joined))
        if (!name.empty() && (!services_.CompanyExists || services_.CompanyExists(name)))
            names.push_back(std::move(name));
    if (names.empty())
        return false;
    rows_ = std::move(names);
    edited_ = 0;
    return true;
}

std::optional<std::string> SeriesRecipients::FindProblem(RecipientCheck check) const
{
    const std::string text = EditedText();
    // A blank row passes, since SeriesRecipientsList leaves it out anyway.
    if (util::Trim(text).empty())
        return std::nullopt;
    std::string problems;
    if (services_.CompanyExists && !services_.CompanyExists(text))
        problems += "Nie ma odbiorcy „"_w + text + "”. "_w;
    // The messages add up, so a name that is both unknown and repeated gets both; a name found in
    // several other rows gets the repeat message once for each.
    for (int i = 0; i < RowCount(); ++i)
        if (i != edited_ && util::AnsiSameText(rows_[static_cast<size_t>(i)], text))
            problems += "Odbiorca „"_w + text + "” powtarza się. "_w;
    if (check.TestModelCounterparty && util::AnsiSameText(text, model_))
        problems += "Podany odbiorca jest już na fakturze wzorcowej. "_w;
    if (problems.empty())
        return std::nullopt;
    return problems;
}

void SeriesRecipients::SortRecipients(bool keepEdited)
{
    const std::string editedName = EditedText();
    std::vector<std::string> sorted = rows_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return util::AnsiCompareText(a, b) < 0; });
    if (sorted != rows_)
        rows_ = std::move(sorted);
    // The search is by exact text, and the first of identical rows wins. Without keepEdited the
    // index keeps its number and may now point at another name, so such callers set it afterwards.
    if (keepEdited && edited_ >= 0) {
        const auto it = std::find(rows_.begin(), rows_.end(), editedName);
        edited_ = it == rows_.end() ? edited_ : static_cast<int>(it - rows_.begin());
    }
}

void SeriesRecipients::AppendEmptyRow()
{
    // Sorting comes before the append, because an empty name would otherwise sort to the top
    // instead of staying last.
    SortRecipients(false);
    rows_.emplace_back();
    edited_ = RowCount() - 1;
}

// False only for a single empty row or no rows: one row "A" can still be removed, and so can an
// empty row among two.
bool SeriesRecipients::CanRemove() const { return !(edited_ <= 0 && RowCount() <= 1 && EditedText().empty()); }

void SeriesRecipients::RemoveEdited(bool all)
{
    if (all) {
        rows_.assign(1, std::string());
        edited_ = 0;
        return;
    }
    if (edited_ < 0)
        return;
    if (RowCount() > 1) {
        rows_.erase(rows_.begin() + edited_);
        // Removing the last of three rows (index 2) leaves two, so the index becomes 1; elsewhere
        // the following row moves into the edited place.
        edited_ = std::min(edited_, RowCount() - 1);
    } else {
        rows_[0].clear();
        edited_ = 0;
    }
}

void SeriesRecipients::AddAll(const std::vector<std::string>& offered)
{
    const int previous = edited_;
    // The check runs against the growing list, so a name offered twice is added once.
    for (const std::string& name : offered)
        if (!util::AnsiSameText(name, kOwnCompany) && !ContainsName(rows_, name))
            rows_.push_back(name);
    // The empty row waiting for input gives way to the added names, but a sole row stays so the
    // list is not left without one.
    if (edited_ >= 0 && RowCount() > 1 && EditedText().empty())
        rows_.erase(rows_.begin() + edited_);
    SortRecipients(false);
    // The position is restored, not the name: rows "B" and "" with index 1, offered "A", end as
    // "A", "B" with "B" edited.
    edited_ = previous >= 0 && previous < RowCount() ? previous : 0;
}

bool SeriesRecipients::ChooseSavedList(std::string_view name)
{
    const std::string joined = file_.SavedRecipients(name);
    if (!LoadRecipients(joined))
        return false;
    SortRecipients(true);
    listName_ = std::string(name);
    // The stored text is written back rather than the filtered rows, so using a list does not by
    // itself strip names whose company is currently not found.
    file_.SaveList(name, joined);
    return true;
}

void SeriesRecipients::SaveAs(std::string_view name)
{
    SortRecipients(true);
    file_.SaveList(name, JoinRecipients(rows_));
    listName_ = std::string(name);
}

std::vector<std::string> SeriesRecipients::SeriesRecipientsList() const
{
    std::vector<std::string> out;
    for (const std::string& row : rows_)
        if (!util::Trim(row).empty() && !util::AnsiSameText(row, model_))
            out.push_back(row);
    return out;
}

void SeriesRecipients::RememberSeries()
{
    // The rows go out whole, the model's counterparty included; SeriesRecipientsList filters only
    // what is issued.
    file_.WriteLast(rows_, listName_);
    if (!listName_.empty())
        file_.SaveList(listName_, JoinRecipients(rows_));
}

std::string SeriesQuestion(int count) { return "Czy chcesz utworzyć Faktur: "_w + std::to_string(count) + "?"; }

std::string RemoveRecipientQuestion(std::string_view name)
{
    return "Czy na pewno chcesz usunąć z tej listy odbiorcę „"_w + std::string(name) + "”?"_w;
}

}  // namespace orv::trade
