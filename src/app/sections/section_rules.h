#pragma once

// What the section switcher of the main window needs to know of a section:
// which codes can be made current, how the left side is laid out for each
// (chooser, captions, hint, search field, the right that enables the entry
// list), the months its month list offers and the rows of the entry list
// for one month.

#include "app/kinds/kind_maps.h"
#include "app/options/company_options.h"
#include "model/people/user_rights.h"
#include "model/section_codes.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

// The sections the switcher makes current: 1 to 13, 100, 150, 200 to 205
// and 210.  The organizer, calendar and other frames open by their own
// commands.
bool IsSwitchableSection(model::SectionCode code);

// The sections of the go-to list, in its order, as the installed modules
// offer them; ledgerSection is 200 (tax book) or 205 (lump-sum ledger).
std::vector<model::SectionCode> NavigationSections(model::SectionCode ledgerSection);

// A ledger is on: the income book (ledgerSection: 200 tax book or 205
// lump-sum ledger), the VAT sales register (201) or the VAT purchase
// register (202) is in the go-to list.
bool IsAnyLedgerOn(const std::vector<model::SectionCode>& goTo, model::SectionCode ledgerSection);

enum class ChooserKind {
    kMonth,
    kFolder,
};

struct SectionLayout {
    ChooserKind Chooser = ChooserKind::kMonth;
    // With the folder chooser: folders are on (else the label names the
    // list and points at it).
    bool FoldersOn = false;
    bool NewDeleteVisible = true;
    std::string NewCaption;
    std::string DeleteCaption;
    // The hint of the empty editor page.
    std::string Hint;
    std::string ChooserLabel;
    bool SearchVisible = false;
    std::string SearchLabel;
    // The right the entry list needs; nothing: always enabled.
    std::optional<model::UserRight> ListRight;
    // The store the month list comes from: the kind's header store, or the
    // ledger positions store.
    enum class MonthSource { kNone, kKindHeaders, kLedger } MonthsFrom = MonthSource::kNone;
    // The entry list is sorted (goods and companies).
    bool Sorted = false;
    // The entry list holds the reports the user may open.
    bool ReportsList = false;
};

// The layout of a section; UnexpectedRegister for a code the switcher does
// not make current.
SectionLayout DescribeSection(model::SectionCode code, const CompanyOptions& options, const KindContext& context);

struct MonthListOptions {
    model::SectionCode Section = model::SectionCode::kSalesInvoice;
    // 200 or 205.
    model::SectionCode LedgerSection = model::SectionCode::kTaxBook;
    DateTime Today = 0;
    // The first day of the ledger's current period (ledger sections only;
    // 0: none).
    DateTime LedgerPeriod = 0;
};
// The months (first days, ascending) the month list offers: those of the
// store's section names; in the ledger sections only months whose section
// holds a non-zero "<kind>-len"; the current month (and the ledger period)
// always.
util::TIntArr ReadMonthList(store::TBiggerIniFile& store, const MonthListOptions& options);

// One row of the entry list of a document section.
struct EntryRow {
    std::string Text;
    // The document key (month key and number).
    std::string Key;
};
// The documents of the month in the kind's header store, in store order:
// "nr <number><two no-break spaces><counterparty>".
std::vector<EntryRow> ReadMonthEntries(store::TBiggerIniFile& headers, DateTime month);
// The entry-list text of a document.
std::string DocumentRowText(std::string_view number, std::string_view counterparty);

}  // namespace orv::app
