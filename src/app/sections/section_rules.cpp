/*
 * Holds the rules for the sections: which codes can be switched, how a section's page is laid out,
 * and which months and rows its list offers. DescribeSection fills a layout from the code and the
 * company options, and the layout's month source tells whether months come from kind headers or a
 * ledger. ReadMonthList collects months from the store, and ReadMonthEntries turns one month's
 * document names into rows. The month helpers reduce dates to one number per month, which the
 * duplicate test and the sort rely on.
 */
#include "app/sections/section_rules.h"

#include "model/document_kinds.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/section_list.h"
#include "util/dates/month_keys.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace orv::app {

using namespace orv::literals;
using model::SectionCode;
using model::UserRight;

namespace {

bool IsLedgerCode(int code) { return code >= 200 && code <= 205; }

DateTime FirstOfMonth(DateTime date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(date, year, month, day);
    return util::EncodeDate(year, month, 1);
}

void AddMonth(util::TIntArr& months, DateTime date)
{
    // The whole day number of the first stands for the month, so the 5th and the 20th of one month
    // give the same value and are stored once.
    const int first = static_cast<int>(FirstOfMonth(date));
    if (std::find(months.begin(), months.end(), first) == months.end())
        months.push_back(first);
}

}  // namespace

bool IsSwitchableSection(SectionCode code)
{
    // DescribeSection throws for codes outside these ranges, so a new section code has to be added
    // here as well as to the branches there.
    const int value = model::ToInt(code);
    return (value >= 1 && value <= 13) || value == 100 || value == 150 || (value >= 200 && value <= 205) ||
           value == 210;
}

bool IsAnyLedgerOn(const std::vector<SectionCode>& goTo, SectionCode ledgerSection)
{
    // The VAT registers count whichever ledger is passed; an empty list gives false.
    return std::any_of(goTo.begin(), goTo.end(), [ledgerSection](SectionCode code) {
        return code == ledgerSection || code == SectionCode::kVatSalesRegister ||
               code == SectionCode::kVatPurchaseRegister;
    });
}

std::vector<SectionCode> NavigationSections(SectionCode ledgerSection)
{
    return {SectionCode::kSalesInvoice,
            SectionCode::kReceipt,
            SectionCode::kDeliveryNote,
            SectionCode::kBill,
            SectionCode::kOrder,
            SectionCode::kExportInvoice,
            SectionCode::kCorrection,
            SectionCode::kEuInvoice,
            SectionCode::kPurchase,
            SectionCode::kProforma,
            SectionCode::kAdvanceInvoice,
            SectionCode::kTransfer,
            SectionCode::kGoods,
            SectionCode::kCompanies,
            ledgerSection,
            SectionCode::kVatSalesRegister,
            SectionCode::kVatPurchaseRegister,
            SectionCode::kReports};
}

SectionLayout DescribeSection(SectionCode code, const CompanyOptions& options, const KindContext& context)
{
    if (!IsSwitchableSection(code))
        throw model::UnexpectedRegister(code);
    const int value = model::ToInt(code);
    SectionLayout layout;
    auto text = [&](SectionActionText mode) { return GetSectionActionText(mode, code, context); };
    layout.NewDeleteVisible = !model::IsFixedList(code);
    if (layout.NewDeleteVisible) {
        layout.NewCaption = text(SectionActionText::kCreate);
        layout.DeleteCaption = text(SectionActionText::kDelete);
    }
    if (value == 210)
        layout.Hint = "«  Wybierz z listy Zestawienie, aby je wydrukować."_w;
    else if (model::IsLedgerRecordList(code))
        layout.Hint = "«  Wybierz z listy Dokument, aby rozpocząć jego edycję lub wydruk."_w;
    else if (model::IsMonthlyLedger(code))
        layout.Hint = text(SectionActionText::kEmptyPageHint) + "\n" + "Aby zobaczyć "_w +
                      model::DocumentKindName(code, 8) +
                      " za cały miesiąc, otwórz dowolną Pozycję i użyj przycisków „Podgląd” i „Drukuj” na dole."_w;
    else
        layout.Hint = text(SectionActionText::kEmptyPageHint);

    auto folderChooser = [&](bool foldersOn) {
        layout.Chooser = ChooserKind::kFolder;
        layout.FoldersOn = foldersOn;
        layout.ChooserLabel = text(foldersOn ? SectionActionText::kShowInFolder : SectionActionText::kList);
    };
    // 204 also satisfies IsLedgerCode, so it has to be matched here first to get the kind headers
    // as its month source; it still takes the tax right.
    if ((value >= 1 && value <= 8) || (value >= 10 && value <= 13) || value == 204) {
        layout.Chooser = ChooserKind::kMonth;
        layout.ChooserLabel = text(SectionActionText::kShowFromMonth);
        layout.MonthsFrom = SectionLayout::MonthSource::kKindHeaders;
        layout.ListRight = value == 204 ? UserRight::kTaxes : UserRight::kDocuments;
    } else if (value == 9) {
        folderChooser(options.TransferFolders);
        layout.ListRight = UserRight::kDocuments;
    } else if (value == 100) {
        folderChooser(options.GoodsFolders);
        layout.ListRight = UserRight::kGoods;
        layout.Sorted = true;
    } else if (value == 150) {
        folderChooser(options.CompanyFolders);
        layout.ListRight = UserRight::kCompanies;
        layout.Sorted = true;
    } else if (IsLedgerCode(value)) {
        layout.Chooser = ChooserKind::kMonth;
        layout.ChooserLabel = text(SectionActionText::kShowFromMonth);
        layout.MonthsFrom = SectionLayout::MonthSource::kLedger;
        layout.ListRight = UserRight::kTaxes;
    } else {
        // After the check at the top, 210 is the one code left for this branch.
        folderChooser(false);
        layout.ReportsList = true;
    }
    layout.SearchVisible = options.SearchShown && !IsLedgerCode(value) && value != 210;
    if (layout.SearchVisible)
        layout.SearchLabel = text(SectionActionText::kShowWithWords);
    return layout;
}

util::TIntArr ReadMonthList(store::TBiggerIniFile& store, const MonthListOptions& options)
{
    const int section = model::ToInt(options.Section);
    const bool ledger = IsLedgerCode(section);
    // The kind whose "-len" counts the month's positions: in fixed assets and
    // waste the ledger's own.
    const SectionCode lenKind = model::IsLedgerRecordList(options.Section) ? options.LedgerSection : options.Section;
    const std::string lenKey = model::DocumentKindKey(lenKind) + "-len";
    util::TIntArr months;
    if (!ledger) {
        // Only the months of the names count: the store hands their
        // distinct month keys without listing every name.
        for (const std::string& key : store.SectionNamePrefixes(6)) {
            const DateTime month = util::TryYearMonthKeyToDate(key);
            // Names whose prefix gives no positive date are passed over.
            if (month > 0)
                AddMonth(months, month);
        }
    } else {
        // A ledger's month counts when a section of it holds positions.
        // Sections of one month mostly follow each other: their month key
        // is read once.
        std::string_view lastKey;
        DateTime lastMonth = 0;
        bool lastAdded = false;
        for (const auto& entry : store.SectionList()) {
            // A name shorter than six characters is taken whole. The view points into the entry's
            // name, so the list must stay unchanged while the loop runs.
            const std::string_view key = std::string_view(entry.Name).substr(0, 6);
            // The null test tells the state before the first entry from an empty name.
            const bool sameKey = lastKey.data() != nullptr && key == lastKey;
            if (!sameKey) {
                lastKey = key;
                lastMonth = util::TryYearMonthKeyToDate(key);
                lastAdded = false;
            }
            // The store is read last, and just until the month is added: with lengths 0, 3 and 5
            // in one month, the first is read and skipped, the second adds the month and the third
            // is not read. A missing length counts as 0.
            if (lastMonth <= 0 || lastAdded || store.ReadInteger(entry.Name, lenKey, 0) == 0)
                continue;
            AddMonth(months, lastMonth);
            lastAdded = true;
        }
    }
    // Today's month goes in even when the store holds none, so the result is never empty.
    AddMonth(months, options.Today);
    if (ledger && options.LedgerPeriod > 0)
        AddMonth(months, options.LedgerPeriod);
    std::sort(months.begin(), months.end());
    return months;
}

std::string DocumentRowText(std::string_view number, std::string_view counterparty)
{
    std::string text = "nr ";
    text += number;
    // Byte A0 is the no-break space in Windows-1250; number 12 gives "nr 12", two of these, then
    // the counterparty.
    text += "\xA0\xA0";
    text += counterparty;
    return text;
}

std::vector<EntryRow> ReadMonthEntries(store::TBiggerIniFile& headers, DateTime month)
{
    const std::string monthKey = util::DateToYearMonthKey(month);
    std::vector<EntryRow> rows;
    // The month's counterparties in one reading, not one query per row.
    for (auto& [name, counterparty] : headers.ReadKeyOfSections(monthKey, "Odbior", "")) {
        // A name that is just the month key holds no number. With a six-character key, an
        // eight-character name passes and its last two characters become the number.
        if (name.size() <= monthKey.size())
            continue;
        rows.push_back({DocumentRowText(std::string_view(name).substr(monthKey.size()), counterparty), name});
    }
    return rows;
}

}  // namespace orv::app
