// The document editor's waste register (section 204): the month record of
// the month chosen in the main window (the editor's key) shown as the
// positions, with no discounts and the goods' own VAT rates.  Its lines
// take part in the stock as a document's positions do: loading gives their
// deliveries back into the working set, OK takes them again as edited and
// writes the deliveries with the month record in one transaction, sends
// the goods' stock changes to the other computers of the shared folder,
// then offers its printout ("odpady").

#include "trade/editor/ui/document_editor.h"

#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_saver.h"
#include "trade/goods/goods_save.h"
#include "trade/stock/quantity_differences.h"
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
    FillWasteDocument(loaded.Record, month, services_.Goods, services_.PositionsFrame.Options.DefaultVat);
}

void TDocumentEditor::RestartWasteStock()
{
    StockDeliveries* stock = services_.Save.Stock;
    if (!stock || !services_.Stores.Positions)
        return;
    try {
        DocumentRecord stored;
        FillWasteDocument(stored, WasteMonthRecord::Read(*services_.Stores.Positions, key_), services_.Goods,
                          services_.PositionsFrame.Options.DefaultVat);
        LoadedPrices lines;
        lines.Positions = WasteLinesForStock(stored);
        positionStock_ = stock->GiveBackAtLoad(model::SectionCode::kWaste, key_, lines);
    } catch (const std::exception& error) {
        if (services_.Prompts)
            services_.Prompts->Show("Nie udało się odczytać stanu magazynu pozycji rejestru odpadów za "_w +
                                        WasteMonthText(key_) + ".\n\n" + error.what(),
                                    util::PromptKind::kError, util::PromptButtons::kOk);
    }
}

LoadedPositions TDocumentEditor::WasteLinesForStock(const DocumentRecord& record)
{
    LoadedPositions positions{.Goods = {}, .UsedDeliveries = record.UsedDeliveries};
    for (const DocumentPosition& position : record.Positions)
        positions.Goods.push_back(position.Name);
    return positions;
}

void TDocumentEditor::WasteRegisterLoaded()
{
    const std::string title = "Odpady – "_w + WasteMonthText(key_);
    setWindowTitle(controls::ToQString(title));
    lbNaglowek_->setText(controls::ToQString(title));
    const DateTime month = util::TryYearMonthKeyToDate(key_);
    // Part of the loading: the register opens unchanged.
    ++state_.LoadingCounter;
    if (month > 0)
        edDataWystawienia_->SetDate(util::TodayOrMonthEnd(month));
    --state_.LoadingCounter;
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
    DocumentRecord record = BuildRecord();
    WasteMonthRecord month;
    // The other computers of the shared folder take what the lines changed
    // in the stock: a change record of each goods item whose deliveries
    // changed, with its quantity differences (as the goods card's save
    // records them).
    const GoodsCardChanges* changes =
        services_.PositionsFrame.GoodsLinks ? services_.PositionsFrame.GoodsLinks->CardChanges : nullptr;
    const bool recorded =
        changes && changes->Active && changes->Active() && changes->Begin && changes->End && services_.Deliveries;
    TRoznicaIlosci differences;
    int begun = 0;
    const auto endRecords = [&] {
        for (int i = 0; i < begun; ++i)
            changes->End(differences.Towary[i], "", differences.PackedOfGoods(i));
        begun = 0;
    };
    try {
        std::optional<store::TSqliteTransaction> transaction;
        if (services_.Stores.Database)
            transaction.emplace(*services_.Stores.Database);
        // The lines take their deliveries as edited: a lowered line gives
        // the difference back, a deleted one all of it, a raised one takes
        // more.
        StockDeliveries* stock = services_.Save.Stock;
        if (stock)
            record.UsedDeliveries = stock->ApplyDocumentStock(
                PositionsStockRequest(model::SectionCode::kWaste, key_, record, positionStock_));
        if (recorded && stock) {
            differences.Compute(services_.Deliveries->Working());
            for (; begun < differences.Towary.Count(); ++begun)
                changes->Begin(differences.Towary[begun]);
        }
        month = WasteRecordOfDocument(record);
        month.Write(*ledger, key_);
        if (stock)
            stock->WriteBack(false);
        if (transaction)
            transaction->Commit();
    } catch (const std::exception& error) {
        // Nothing was written: the records find their goods unchanged.
        endRecords();
        services_.Prompts->Show("Nie udało się zapisać rejestru odpadów za "_w + WasteMonthText(key_) + ".\n\n" +
                                    error.what(),
                                util::PromptKind::kError, util::PromptButtons::kOk);
        RestartWasteStock();
        return false;
    }
    endRecords();
    state_.ChangeMarker.clear();
    if (services_.Saved)
        services_.Saved(key_);
    if (!withoutPrintOffer_ && !month.Lines.empty() && services_.Output)
        (void)services_.Output->OutputDocument(model::SectionCode::kWaste, key_);
    Load();
    return true;
}

}  // namespace orv::trade::ui
