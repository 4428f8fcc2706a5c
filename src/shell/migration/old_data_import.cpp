/*
 * Holds the two imports of old company data, which the conversion chain runs as single steps. Both
 * link the corrections, add month keys, and convert the goods stock and the positions, but in a
 * different order and with different converters. The order of the calls matters, since later ones
 * work on data the earlier ones have changed.
 */
#include "shell/migration/old_data_import.h"

#include "app/migration/conversion_progress.h"
#include "app/migration/old_store_import.h"
#include "app/session/session.h"
#include "finance/receivables/receivable_conversions.h"
#include "model/section_codes.h"
#include "trade/derived/derived_conversions.h"

#include <utility>

namespace orv::shell {

using app::ProgressWalk;

void ImportOldData(app::Session& session, double now, util::ProgressReporter* reporter)
{
    // Setting the flag here makes the chain skip its own rescaling of quantities later in the same
    // run. It is written within the import's step, so a stopped import takes it back.
    session.Ovconfig().WriteBool("inne", "imp.ilosc3", true);
    app::ConversionProgress progress(reporter);
    progress.Begin();
    app::TrimCompanyNames(session.Adresy());
    app::ImportOldCompaniesOnce(session);
    // The corrected invoice of every correction ("Fakt") into the register,
    // while documents are still named by their bare numbers.
    trade::LinkCorrections(session);
    app::AddMonthKeysToKinds(session, now);
    // The spans join without gaps: 0 to 75, 75 to 100 and 100 to 125, then the goods stock from
    // 125 to 150.
    const std::pair<model::SectionCode, ProgressWalk> positionStores[] = {
        {model::SectionCode::kSalesInvoice, {.Progress = &progress, .Start = 0, .Span = 75}},
        {model::SectionCode::kDeliveryNote, {.Progress = &progress, .Start = 75, .Span = 25}},
        {model::SectionCode::kCorrection, {.Progress = &progress, .Start = 100, .Span = 25}},
    };
    for (const auto& [kind, walk] : positionStores) {
        if (store::TBiggerIniFile* positions = session.GetKindItemStore(kind))
            (void)app::ConvertPositionStore(*positions, session.Towary(), walk);
    }
    app::ImportGoodsStock(
        {.Goods = session.Towary(), .Now = now, .Progress = {.Progress = &progress, .Start = 125, .Span = 25}});
    finance::ConvertPaymentFields(session);
}

void ImportOldDeliveriesAndDebts(app::Session& session, double now, util::ProgressReporter* reporter)
{
    session.Ovconfig().WriteBool("inne", "imp.ilosc3", true);
    app::ConversionProgress progress(reporter);
    progress.Begin();
    app::ImportOldCompaniesOnce(session);
    finance::ConvertPaymentTexts(session);
    // As in ImportOldData, the corrections are linked before the month keys are added, while
    // documents still go by their bare numbers.
    trade::LinkCorrections(session);
    app::AddMonthKeysToKinds(session, now);
    finance::RebuildCompanyIndexes(session);
    // Here the stock comes before the positions and takes 0 to 75; the four stores with progress
    // then carry on from 75 to 250.
    app::ImportGoodsStock(
        {.Goods = session.Towary(), .Now = now, .Progress = {.Progress = &progress, .Start = 0, .Span = 75}});
    // The export invoices' positions are converted without progress.
    const std::pair<model::SectionCode, ProgressWalk> positionStores[] = {
        {model::SectionCode::kSalesInvoice, {.Progress = &progress, .Start = 75, .Span = 50}},
        {model::SectionCode::kDeliveryNote, {.Progress = &progress, .Start = 125, .Span = 50}},
        {model::SectionCode::kCorrection, {.Progress = &progress, .Start = 175, .Span = 50}},
        {model::SectionCode::kOrder, {.Progress = &progress, .Start = 225, .Span = 25}},
        {model::SectionCode::kExportInvoice, {}},
    };
    for (const auto& [kind, walk] : positionStores) {
        // A kind without a position store is skipped, and its part of the progress is simply
        // passed over.
        if (store::TBiggerIniFile* positions = session.GetKindItemStore(kind))
            app::ConvertUsedQuantities(*positions, walk);
    }
}

}  // namespace orv::shell
