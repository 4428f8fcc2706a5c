// The document editor's waste register (section 204): the month record of
// the month chosen in the main window (the editor's key) shown as the
// positions, with no discounts and the goods' own VAT rates; OK writes the
// month record back and offers its printout ("odpady").

#include "trade/editor/ui/document_editor.h"

#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "store/sqlite_file.h"
#include "trade/stock/waste_register.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/prompts/user_prompts.h"

#include <QLabel>

namespace orv::trade::ui {

using namespace orv::literals;

void TDocumentEditor::LoadWasteLines(LoadedDocument& loaded)
{
    wasteDamaged_.reset();
    loaded.IsNew = false;
    WasteMonthRecord month;
    if (services_.Stores.Positions) {
        try {
            month = WasteMonthRecord::Read(*services_.Stores.Positions, key_);
        } catch (const WasteRecordDamaged& error) {
            // Told when the editor is shown; the record stays as stored.
            wasteDamaged_ = error.what();
        }
    }
    FillWasteDocument(loaded.Record, month, services_.Goods, services_.Positions.DefaultVat);
}

void TDocumentEditor::WasteRegisterLoaded()
{
    const std::string title = "Odpady – "_w + WasteMonthText(key_);
    setWindowTitle(controls::ToQString(title));
    lbNaglowek_->setText(controls::ToQString(title));
    const DateTime month = util::TryYearMonthKeyToDate(key_);
    if (month > 0)
        edDataWystawienia_->SetDate(util::TodayOrMonthEnd(month));
    if (wasteDamaged_ && services_.Prompts)
        services_.Prompts->Show(*wasteDamaged_, util::PromptKind::kError, util::PromptButtons::kOk);
}

bool TDocumentEditor::ConfirmWasteRegister()
{
    if (!services_.Prompts || !CloseSideFrames(false))
        return false;
    // A record that could not be read is never overwritten.
    if (wasteDamaged_) {
        services_.Prompts->Show(*wasteDamaged_, util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
    store::TBiggerIniFile* ledger = services_.Stores.Positions;
    if (!ledger)
        return false;
    const WasteMonthRecord month = WasteRecordOfDocument(BuildRecord());
    try {
        std::optional<store::TSqliteTransaction> transaction;
        if (services_.Stores.Database)
            transaction.emplace(*services_.Stores.Database);
        month.Write(*ledger, key_);
        if (transaction)
            transaction->Commit();
    } catch (const std::exception& error) {
        services_.Prompts->Show("Nie udało się zapisać rejestru odpadów za "_w + WasteMonthText(key_) + ".\n\n" +
                                    error.what(),
                                util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
    state_.ChangeMarker.clear();
    if (services_.Saved)
        services_.Saved(key_);
    if (!withoutPrintOffer_ && !month.Lines.empty() && services_.Output)
        (void)services_.Output->OutputDocument(model::SectionCode::kWaste, key_);
    Load();
    return true;
}

}  // namespace orv::trade::ui
