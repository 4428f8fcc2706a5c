/*
 * Holds the rules for moving from one entry of the main list to another without losing edits.
 * OpenSelectedEntry reacts to a selection, passes the old entry through FinishEditing and then has
 * the host load the new one. Both work on a shared EditorState, whose change marker decides
 * whether a question is asked, and reach the window through EditorHost. Flags in that state guard
 * against calls that arrive while an earlier one is still running. MarkChanged feeds the marker
 * but stays silent while a load is in progress.
 */
#include "trade/documents/editor_state.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"

namespace orv::trade {

namespace {

using namespace orv::literals;
using model::SectionCode;

bool IsDocument(SectionCode section)
{
    // Relies on the numeric section codes: 1 to 13 are documents, and waste is added by name.
    // Renumbering the sections would change the result.
    const int code = model::ToInt(section);
    return (code >= 1 && code <= 13) || section == SectionCode::kWaste;
}

bool IsLedger(SectionCode section)
{
    return section == SectionCode::kTaxBook || section == SectionCode::kVatSalesRegister ||
           section == SectionCode::kVatPurchaseRegister || section == SectionCode::kLumpSumLedger;
}

// Sections whose correction rows open a correction.
bool OpensCorrections(SectionCode section)
{
    return section == SectionCode::kSalesInvoice || section == SectionCode::kBill ||
           section == SectionCode::kExportInvoice || section == SectionCode::kEuInvoice ||
           section == SectionCode::kAdvanceInvoice;
}

const std::string kCorrectionRow = "korekta";

const std::string& CollectiveOrderRow()
{
    // Converted once, on first use, and then compared byte for byte with the row's text, so both
    // must be in the same encoding.
    static const std::string row = "Zamówienie Zbiorcze"_w;
    return row;
}

}  // namespace

const std::string& ChangedMarker()
{
    static const std::string marker = "Zmieniono";
    return marker;
}

void MarkChanged(EditorState& state)
{
    if (state.LoadingCounter > 0 || state.CalendarView)
        return;
    state.ChangeMarker = ChangedMarker();
}

std::optional<EditorPage> PageOfSection(SectionCode section)
{
    if (IsDocument(section))
        return EditorPage::kDocuments;
    if (section == SectionCode::kGoods)
        return EditorPage::kGoods;
    if (section == SectionCode::kCompanies)
        return EditorPage::kCompanies;
    if (IsLedger(section) || section == SectionCode::kFixedAssets || section == SectionCode::kReports)
        return EditorPage::kLedger;
    return std::nullopt;
}

// Any answer other than yes or no counts as cancel. A failed save also gives false, so the caller
// must keep its window open in both cases.
bool AskToKeepChanges(util::UserPrompts& prompts, const std::string& question, const std::function<bool()>& save,
                      const std::function<void()>& drop)
{
    const int answer =
        prompts.Show(question, util::PromptKind::kWarning, util::PromptButtons::kYesNo, {.CustomButtons = "Anuluj"});
    if (answer == util::kPromptYes)
        return save();
    if (answer == util::kPromptNo) {
        drop();
        return true;
    }
    return false;
}

std::string SaveChangesQuestion(SectionCode section, std::string_view number, bool collectiveOrder)
{
    if (IsLedger(section))
        return "Pozycja nr "_w + std::string(number) + " została zmieniona.\nCzy chcesz ją zachować?"_w;
    if (section == SectionCode::kFixedAssets)
        return "Środki trwałe zostały zmienione.\nCzy chcesz je zachować?"_w;
    if (section == SectionCode::kWaste)
        return "Odpady zostały zmienione.\nCzy chcesz je zachować?"_w;
    std::string title;
    std::uint8_t gender = model::DocumentKindGender(section);
    // The collective flag comes before the document test: the title is then the fixed row text
    // without a number, with the gender of an order.
    if (collectiveOrder) {
        title = CollectiveOrderRow();
        gender = model::DocumentKindGender(SectionCode::kOrder);
    } else if (IsDocument(section)) {
        title = model::DocumentKindWithNumber(section, number, model::kNominative);
    } else {
        title = model::DocumentKindName(section, model::kNominative) + " " + std::string(number);
    }
    static const char* const kWas[] = {"został", "została", "zostało"};
    static const char* const kChanged[] = {"zmieniony", "zmieniona", "zmienione"};
    static const char* const kIt[] = {"go", "ją", "je"};
    // The gender selects matching forms from the three tables: 1 gives "została", "zmieniona" and
    // "ją". A value above 2 falls back to index 0, which keeps the lookup in range.
    const int g = gender <= 2 ? gender : 0;
    return title + " " + platform::Utf8ToWin1250(kWas[g]) + " " + kChanged[g] + ".\r\nCzy chcesz "_w +
           platform::Utf8ToWin1250(kIt[g]) + " zachować?"_w;
}

bool FinishEditing(EditorState& state, EditorHost& host, util::UserPrompts& prompts, FinishEditingOptions options)
{
    // A call made while the gate is already running, for example from inside the prompt or the
    // save, passes at once, so no second question appears.
    if (state.GateBusy)
        return true;
    // The initializer sets the flag and binds the reference in one step; the destructor clears it
    // on every return below.
    struct Guard {
        bool& busy;
        ~Guard() { busy = false; }
    } guard{state.GateBusy = true};

    if (!options.Force) {
        if (state.Page == EditorPage::kEmpty)
            return true;
        if (!host.CloseEmbeddedEditors(false))
            return false;
    }

    enum class Answer { kYes, kNo, kCancel } answer = Answer::kNo;
    bool result = true;
    if (state.IsChanged() && !options.Force) {
        // While an opening runs, the list may already stand on the new row; going back lets the
        // question be asked with the changed entry selected.
        if (state.Opening && state.LastOpenedRow >= 0)
            host.SelectRow(state.LastOpenedRow);
        // On the receivables page no question is asked: the answer stays kNo and the change is
        // dropped.
        if (state.Page != EditorPage::kReceivables) {
            const int button =
                prompts.Show(SaveChangesQuestion(state.Section, host.OpenEntryNumber(), state.CollectiveOrder),
                             util::PromptKind::kWarning, util::PromptButtons::kYesNo, {.CustomButtons = "Anuluj"});
            answer = button == util::kPromptYes  ? Answer::kYes
                     : button == util::kPromptNo ? Answer::kNo
                                                 : Answer::kCancel;
        }
        switch (answer) {
        case Answer::kYes:
            // Cleared first so that a flag left from an earlier save cannot count. The save is
            // accepted if the host returns true or the flag was set while it ran.
            state.SaveCompleted = false;
            result = host.SaveOpenEntry() || state.SaveCompleted;
            break;
        case Answer::kCancel: result = false; break;
        case Answer::kNo: {
            const int code = model::ToInt(state.Section);
            if (state.Page != EditorPage::kCompanies && ((code >= 1 && code <= 7) || (code >= 10 && code <= 13)))
                host.RestoreRowText();
            break;
        }
        }
    }
    if (result) {
        // A finished correction gives the section back to the one it was opened from. This must
        // not happen after a cancel, since the correction is then still open.
        if (state.CorrectionBaseKind) {
            state.Section = *state.CorrectionBaseKind;
            state.CorrectionBaseKind.reset();
        }
        state.ChangeMarker.clear();
    }
    state.EditorShown = !result;
    return result;
}

void OpenSelectedEntry(EditorState& state, EditorHost& host, util::UserPrompts& prompts)
{
    const int row = host.SelectedRow();
    // Also ends calls caused by putting the selection back on the open row.
    if (row == state.LastOpenedRow)
        return;
    if (state.Opening) {
        // A selection made during an opening is refused and the list is returned to the row
        // recorded last.
        host.SelectRow(state.LastOpenedRow);
        return;
    }
    // The selection goes back to the open entry before any question; once the gate is passed, the
    // wanted row is selected again below.
    if (state.IsChanged() || host.CloseEmbeddedEditors(true))
        host.SelectRow(state.LastOpenedRow);

    struct Guard {
        bool& opening;
        ~Guard() { opening = false; }
    } guard{state.Opening = true};

    // With no row selected the gate runs just for orders; a section with code 0 skips it.
    if ((row >= 0 || state.Section == SectionCode::kOrder) && model::ToInt(state.Section) != 0) {
        if (!FinishEditing(state, host, prompts)) {
            host.SelectRow(state.LastOpenedRow);
            return;
        }
    }
    if (host.SelectedRow() != row)
        host.SelectRow(row);
    state.LastOpenedRow = row;

    if (row < 0) {
        host.CloseEditor();
        state.Page = EditorPage::kEmpty;
        state.EditorShown = false;
        state.ChangeMarker.clear();
        return;
    }
    state.EditorShown = false;
    const std::string text = host.RowText(row);
    // The gate has already restored the base section, so going from one "korekta" row to the next
    // is recognised again and the right base is recorded.
    if (OpensCorrections(state.Section) && text == kCorrectionRow) {
        state.CorrectionBaseKind = state.Section;
        state.Section = SectionCode::kCorrection;
    }
    state.CollectiveOrder = text == CollectiveOrderRow();
    state.ChangeMarker.clear();

    const SectionCode section = state.Section;
    // While the counter is above 0, MarkChanged ignores fields filled by the load. The guard
    // lowers it again on leaving the function, even by an exception.
    ++state.LoadingCounter;
    struct Loading {
        int& counter;
        ~Loading() { --counter; }
    } loading{state.LoadingCounter};
    if (IsDocument(section) || section == SectionCode::kGoods) {
        // The layout is arranged before the document is loaded into it, and after the section and
        // collective flag are final.
        host.ArrangeEditorForKind();
        host.LoadDocument();
    } else if (section == SectionCode::kCompanies) {
        host.LoadCompany();
    } else if (IsLedger(section)) {
        host.OpenLedgerRow();
    } else if (section == SectionCode::kFixedAssets) {
        host.OpenFixedAssets();
    } else if (section == SectionCode::kReports) {
        host.OpenReport();
    }
    if (const auto page = PageOfSection(section))
        state.Page = *page;
    state.EditorShown = true;
    // Cleared once more after loading, so a freshly opened entry starts unchanged even if the
    // marker was set directly in the meantime.
    state.ChangeMarker.clear();
}

}  // namespace orv::trade
