#pragma once

// A company's database with the stores the month set works on: the ledger
// ("skarb", with shared values), the books ("skarbpoz"), the company
// settings and the invoices' and purchases' headers.

#include "finance/ledger/month_event_choices.h"
#include "finance/ledger/month_events.h"
#include "store/ref_ini.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"
#include "util/dates/date_time.h"

#include <functional>
#include <memory>

namespace orv::test {

struct MonthTestStores {
    MonthTestStores()
        : database(folder.Path() / "data.db"), ledger(database, "skarb"), entries(database, "skarbpoz"),
          settings(database, "ovconfig"), faktury(database, "faktury"), koszty(database, "koszty")
    {}

    finance::MonthEventStores Stores() { return {ledger, entries, database}; }
    // The invoices' and the purchases' headers.
    store::TBiggerIniFile* Header(model::SectionCode kind)
    {
        return kind == model::SectionCode::kSalesInvoice ? &faktury
               : kind == model::SectionCode::kPurchase   ? &koszty
                                                         : nullptr;
    }
    // The choices over the set, on 15 March 2024.
    finance::MonthEventChoicesSources ChoiceSources(std::function<finance::MonthEventSet*()> set)
    {
        return {.Set = std::move(set),
                .Settings = [this] { return &settings; },
                .HeaderStore = [this](model::SectionCode kind) { return Header(kind); },
                .Today = [] { return util::EncodeDate(2024, 3, 15); }};
    }

    TempDir folder;
    store::TSqliteFile database;
    store::TRefIni ledger;
    store::TSqliteBiggerIniFile entries;
    store::TSqliteBiggerIniFile settings;
    store::TSqliteBiggerIniFile faktury;
    store::TSqliteBiggerIniFile koszty;
};

}  // namespace orv::test
