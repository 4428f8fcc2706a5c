/*
 * Reads the import window's months, document rows and composite goods from the session's stores,
 * anew on each call. While the databases are closed the lists are empty. Ledger cards get their
 * months here but no rows, and the goods card gets neither, only the names from CompositeGoods.
 */
#include "trade/imports/import_lists.h"

#include "app/sections/section_rules.h"
#include "app/session/session.h"
#include "trade/imports/import_choice.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"

#include <cmath>
#include <set>

namespace orv::trade {

using model::SectionCode;

StoreImportListSource::StoreImportListSource(app::Session& session, StoreImportListOptions options)
    : session_(session), options_(std::move(options))
{}

// The floor drops the time of day, leaving a whole day.
DateTime StoreImportListSource::Today() const { return options_.Today ? options_.Today() : std::floor(util::Now()); }

util::TIntArr StoreImportListSource::Months(SectionCode card)
{
    if (card == SectionCode::kGoods || !session_.DatabasesOpen())
        return {};
    // Tested before GetKindStore, because the ledgers' months come from the ledger store and not
    // from a header store of their own.
    if (IsLedgerCard(card))
        return app::ReadMonthList(session_.Skarbpoz(), {.Section = card, .Today = Today()});
    store::TBiggerIniFile* headers = session_.GetKindStore(card);
    if (!headers)
        return {};
    // The months of the stored documents only; the window offers the current
    // month itself when there are none.
    util::TStringList sections;
    headers->ReadSections(sections);
    // The set merges the documents of one month into one entry and gives the ascending order that
    // Months promises.
    std::set<std::int32_t> months;
    for (int i = 0; i < sections.Count(); ++i)
        if (const DateTime month = util::YearMonthKeyToDate(sections[i]); month > 0)
            months.insert(static_cast<std::int32_t>(month));
    return util::TIntArr(months.begin(), months.end());
}

std::vector<std::string> StoreImportListSource::Rows(SectionCode card, DateTime month)
{
    std::vector<std::string> rows;
    const int code = model::ToInt(card);
    // Transfers lie within 1 to 13, so the range test alone would let them through.
    if (!session_.DatabasesOpen() || month <= 0 || code < 1 || code > 13 || card == SectionCode::kTransfer)
        return rows;
    if (store::TBiggerIniFile* headers = session_.GetKindStore(card))
        for (auto& row : app::ReadMonthEntries(*headers, month))
            rows.push_back(std::move(row.Text));
    return rows;
}

std::vector<std::string> StoreImportListSource::CompositeGoods()
{
    std::vector<std::string> names;
    // Without the callback no goods item counts as composite, so the goods store is not read.
    if (!options_.IsCompositeGoods || !session_.DatabasesOpen())
        return names;
    util::TStringList goods;
    session_.Towary().ReadSections(goods);
    for (int i = 0; i < goods.Count(); ++i)
        if (options_.IsCompositeGoods(goods[i]))
            names.push_back(goods[i]);
    return names;
}

}  // namespace orv::trade
