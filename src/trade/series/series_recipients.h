#pragma once

// The recipient list of a series of invoices, as the series window edits
// it: one row per recipient (a company name), the edited row, the name of
// the saved list it came from, and the checks each row must pass.  The
// window shows the rows and the messages; everything else is here.

#include "trade/series/series_list_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct SeriesRecipientServices {
    // Whether a company of that name exists.
    std::function<bool(std::string_view)> CompanyExists{};
};

struct RecipientCheck {
    // Also refuse the model invoice's own counterparty.
    bool TestModelCounterparty = false;
};

class SeriesRecipients {
public:
    SeriesRecipients(SeriesListFile& file, SeriesRecipientServices services)
        : file_(file), services_(std::move(services))
    {}

    const std::vector<std::string>& Rows() const { return rows_; }
    int EditedRow() const { return edited_; }
    void SetEditedRow(int row) { edited_ = row >= 0 && row < RowCount() ? row : -1; }
    std::string EditedText() const { return edited_ >= 0 ? rows_[static_cast<size_t>(edited_)] : std::string(); }
    // The typed text (normalised by the caller) into the edited row.
    void SetEditedText(std::string_view text);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::string& ListName() const { return listName_; }
    const std::string& ModelCounterparty() const { return model_; }
    void SetModelCounterparty(std::string name) { model_ = std::move(name); }

    // When the list is empty: the last series' list, else one empty row;
    // the first row becomes the edited one.
    void Start();

    // Replaces the rows by the joined names that are companies; false (and
    // nothing changed) when none is.
    bool LoadRecipients(std::string_view joined);

    // The warning for the edited row; none when it passes.
    [[nodiscard]] std::optional<std::string> FindProblem(RecipientCheck check) const;

    // Sorts the rows (case-insensitive) and, with keepEdited, makes the row
    // holding the edited name the edited row again.
    void SortRecipients(bool keepEdited);

    // "Dodaj": sorts, appends an empty row and makes it the edited one.
    void AppendEmptyRow();
    // "Usuń": the edited row goes (or the whole list, or the text of the only
    // row); false when there is nothing to remove.
    bool CanRemove() const;
    void RemoveEdited(bool all);
    // "Wszyscy" / "Dodaj folder": the offered names not yet in the list,
    // except "Moja firma".
    void AddAll(const std::vector<std::string>& offered);

    // The saved lists.
    std::vector<std::string> SavedListNames() { return file_.SavedListNames(); }
    // Loads a saved list and makes it the most recently used; false when
    // none of its names is a company.
    bool ChooseSavedList(std::string_view name);
    // Saves the rows under the name, which becomes the list name.
    void SaveAs(std::string_view name);

    // OK: the rows without the model's counterparty, in sorted order.
    std::vector<std::string> SeriesRecipientsList() const;
    // Writes the last series (and the named list when one is set).
    void RememberSeries();

private:
    SeriesListFile& file_;
    SeriesRecipientServices services_;
    std::vector<std::string> rows_;
    int edited_ = -1;
    std::string listName_;
    std::string model_;
};

// The question before a series: "Czy chcesz utworzyć Faktur: %d?".
std::string SeriesQuestion(int count);
// The question before removing a recipient.
std::string RemoveRecipientQuestion(std::string_view name);

}  // namespace orv::trade
