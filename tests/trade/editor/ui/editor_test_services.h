#pragma once

// The services of an editor over one company's stores, as the editor tests
// open a stored document with them: the stores, prompts, rates, field table
// and context, and a counterparty block on the same stores.

#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/currency_feature.h"
#include "trade/editor/ui/features/purchase_values_feature.h"

#include "trade_test_support.h"

#include <filesystem>

namespace orv::trade::test {

inline ui::DocumentEditorServices StoredDocumentServices(CompanyStores& db, util::UserPrompts& prompts,
                                                         const VatRateList& rates, const HeaderFieldTable& fields,
                                                         const DocumentRecordContext& context,
                                                         const std::filesystem::path& kodInfo)
{
    ui::DocumentEditorServices services{.Stores = {.Database = &db.Database(),
                                                   .Header = &db.header,
                                                   .Positions = &db.positions,
                                                   .Settings = &db.settings,
                                                   .Companies = &db.companies},
                                        .Prompts = &prompts,
                                        .Rates = &rates,
                                        .Fields = &fields,
                                        .Context = context,
                                        .Counterparty = {.Stores = {.Companies = &db.companies,
                                                                    .Common = nullptr,
                                                                    .Settings = &db.settings,
                                                                    .KodInfoFile = kodInfo}}};
    services.Features.push_back(ui::CurrencyFeature::Factory());
    services.Features.push_back(ui::PurchaseValuesFeature::Factory());
    return services;
}

}  // namespace orv::trade::test
