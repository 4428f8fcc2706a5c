#include "trade/editor/ui/features/waste_feature.h"

#include "controls/fields/my_date_time_picker.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_loader.h"
#include "trade/documents/stock_deliveries.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/goods/goods_save.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/quantity_differences.h"
#include "trade/stock/waste_register.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

// The lines as the stock gives their deliveries back at load: their goods
// and the deliveries they used.
LoadedPositions LinesForStock(const DocumentRecord& record)
{
    LoadedPositions positions{.Goods = {}, .UsedDeliveries = record.UsedDeliveries};
    for (const DocumentPosition& position : record.Positions)
        positions.Goods.push_back(position.Name);
    return positions;
}

}  // namespace

bool WasteFeature::ReadInstead(LoadedDocument& loaded)
{
    if (!Active())
        return false;
    const DocumentStores& stores = host_->Stores();
    const std::string& key = host_->Key();
    damaged_.reset();
    loaded.IsNew = false;
    WasteMonthRecord month;
    if (stores.Positions) {
        try {
            month = WasteMonthRecord::Read(*stores.Positions, key);
        } catch (const WasteRecordDamaged& error) {
            // Told when the positions are in; the record stays as stored.
            damaged_ = error.what();
        }
    }
    FillWasteDocument(loaded.Record, month, services_.Goods, services_.DefaultVat);
    // The working set shows the stock without the register's lines.
    stock_.clear();
    GiveStockBack(loaded.Record);
    return true;
}

void WasteFeature::GiveStockBack(const DocumentRecord& lines)
{
    // The lines' prices take no part: only an order's positions get price
    // deliveries.
    if (services_.Stock)
        stock_ = services_.Stock->GiveBackAtLoad(model::SectionCode::kWaste, host_->Key(),
                                                 {.Prices = {}, .Net = true, .Positions = LinesForStock(lines)});
}

void WasteFeature::PositionsLoaded()
{
    if (!Active())
        return;
    const std::string& key = host_->Key();
    host_->SetTitle("Odpady – "_w + WasteMonthText(key));
    // Part of the loading: the register opens unchanged.
    const DateTime month = util::TryYearMonthKeyToDate(key);
    if (month > 0)
        host_->Header().edDataWystawienia()->SetDate(util::TodayOrMonthEnd(month));
    util::UserPrompts* prompts = host_->Prompts();
    if (damaged_ && prompts)
        prompts->Show(*damaged_, util::PromptKind::kError, util::PromptButtons::kOk);
}

void WasteFeature::RestartStock()
{
    const DocumentStores& stores = host_->Stores();
    if (!services_.Stock || !stores.Positions)
        return;
    const std::string& key = host_->Key();
    try {
        DocumentRecord stored;
        FillWasteDocument(stored, WasteMonthRecord::Read(*stores.Positions, key), services_.Goods,
                          services_.DefaultVat);
        GiveStockBack(stored);
    } catch (const std::exception& error) {
        if (util::UserPrompts* prompts = host_->Prompts())
            prompts->Show("Nie udało się odczytać stanu magazynu pozycji rejestru odpadów za "_w + WasteMonthText(key) +
                              ".\n\n" + error.what(),
                          util::PromptKind::kError, util::PromptButtons::kOk);
    }
}

std::optional<bool> WasteFeature::ConfirmInstead()
{
    if (!Active())
        return std::nullopt;
    util::UserPrompts* prompts = host_->Prompts();
    if (!prompts || !host_->CloseNestedEdits())
        return false;
    // A record that could not be read is never overwritten.
    if (damaged_) {
        prompts->Show(*damaged_, util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
    const DocumentStores& stores = host_->Stores();
    store::TBiggerIniFile* ledger = stores.Positions;
    if (!ledger)
        return false;
    const std::string key = host_->Key();
    DocumentRecord record = host_->RecordShown();
    WasteMonthRecord month;
    // The other computers of the shared folder take what the lines changed
    // in the stock: a change record of each goods item whose deliveries
    // changed, with its quantity differences (as the goods card's save
    // records them).
    const GoodsCardChanges* changes = host_->CardChanges();
    const bool recorded =
        changes && changes->Active && changes->Active() && changes->Begin && changes->End && services_.Deliveries;
    TRoznicaIlosci differences;
    int begun = 0;
    const auto endRecords = [&] {
        for (int i = 0; i < begun; ++i)
            changes->End(differences.Towary[i], "", differences.PackedOfGoods(i));
        begun = 0;
    };
    StockDeliveries* stock = services_.Stock;
    try {
        std::optional<store::TSqliteTransaction> transaction;
        if (stores.Database)
            transaction.emplace(*stores.Database);
        // The lines take their deliveries as edited: a lowered line gives
        // the difference back, a deleted one all of it, a raised one takes
        // more.
        if (stock)
            record.UsedDeliveries =
                stock->ApplyDocumentStock(PositionsStockRequest(model::SectionCode::kWaste, key, record, stock_));
        if (recorded && stock) {
            differences.Compute(services_.Deliveries->Working());
            for (; begun < differences.Towary.Count(); ++begun)
                changes->Begin(differences.Towary[begun]);
        }
        month = WasteRecordOfDocument(record);
        month.Write(*ledger, key);
        if (stock)
            stock->WriteBack(false);
        if (transaction)
            transaction->Commit();
    } catch (const std::exception& error) {
        // Nothing was written: the records find their goods unchanged.
        endRecords();
        prompts->Show("Nie udało się zapisać rejestru odpadów za "_w + WasteMonthText(key) + ".\n\n" + error.what(),
                      util::PromptKind::kError, util::PromptButtons::kOk);
        RestartStock();
        return false;
    }
    endRecords();
    host_->MarkUnchanged();
    if (services_.Saved)
        services_.Saved(key);
    if (!month.Lines.empty() && services_.Output)
        (void)services_.Output->OutputDocument(model::SectionCode::kWaste, key);
    host_->Reload();
    return true;
}

}  // namespace orv::trade::ui
