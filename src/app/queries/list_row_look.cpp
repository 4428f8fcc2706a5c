/*
 * Works out how list rows look from stored fields and from facts the caller supplies. For
 * documents the state picture is decided in steps, a later rule replacing an earlier one, and the
 * values of an entry open in the editor stand in for most stored ones. Companies, goods and
 * ledgers each have their own choice of picture, and an entry that does not qualify keeps the
 * empty look. Category names are split the same way for documents, companies and goods. The month
 * separators work on the row texts alone.
 */
#include "app/queries/list_row_look.h"

#include "app/kinds/folder_trees.h"

#include "platform/win1250.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::app {

using namespace orv::literals;
using model::SectionCode;

namespace {

// Empty names are dropped, so "A", two TABs and "B" give just A and B.
std::vector<std::string> SplitCategories(std::string_view text)
{
    std::vector<std::string> names;
    size_t start = 0;
    // After a trailing TAB the start equals the text's length; that last round finds an empty name
    // and ends the loop.
    while (start <= text.size() && !text.empty()) {
        const size_t tab = text.find('\t', start);
        const std::string_view name = text.substr(start, tab == std::string_view::npos ? text.npos : tab - start);
        if (!name.empty())
            names.emplace_back(name);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return names;
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    return util::AnsiUpperCase(text).find(util::AnsiUpperCase(part)) != std::string::npos;
}

// The text of a row before its first double space (plain or no-break).
std::string_view LeadingPart(std::string_view row)
{
    // A gap that is not found gives npos, the largest value, so the minimum keeps the earlier end;
    // with both gaps present the first one wins.
    size_t end = row.size();
    for (const std::string_view gap : {std::string_view("  "), std::string_view("\xA0\xA0")})
        end = std::min(end, row.find(gap));
    return row.substr(0, end);
}

}  // namespace

// The order of the state rules matters: invoiced or stock updated first, then derived documents,
// and last the unpaid state, which replaces both. A settled document keeps what the earlier rules
// chose.
RowLook DocumentRowLook(store::TBiggerIniFile& headers, const DocumentFacts& facts, const DocumentRowQuery& query)
{
    RowLook look;
    const SectionCode kind = query.Kind;
    const std::string& key = query.Key;
    const OpenEntryValues* open = query.Open;
    const int code = model::ToInt(kind);
    // Codes 1 to 12 take pictures 0 to 11, and every code from 13 up shares picture 12.
    look.Image = {RowImageList::kDok, code >= 13 ? 12 : code - 1};
    if (util::StripMonthKey(key) == "Zamówienie Zbiorcze"_w)
        look.Image.Index = 12;
    const RowImage invoiced{RowImageList::kDok2, 3};

    if (facts.FaktApplies(kind)) {
        // For a stored document, updated stock counts only when the query extends the field to
        // orders; otherwise a non-empty "Fakt" decides. For the open entry only the editor's field
        // counts.
        const bool isInvoiced = open ? !open->Fakt.empty()
                                     : (query.FaktAppliesToOrders && facts.UpdatedStock(kind, key)) ||
                                           !headers.ReadString(key, "Fakt", "").empty();
        if (isInvoiced)
            look.State = invoiced;
    } else if (kind == SectionCode::kOrder) {
        if (open ? open->UpdateStockChecked : facts.UpdatedStock(kind, key))
            look.State = invoiced;
    }
    if (facts.HasDerived(kind, key))
        look.State = invoiced;

    if (facts.IsPayable(kind, key)) {
        // The mere presence of "NieZapl" marks a stored document as unpaid, whatever its value.
        const bool settled = open ? open->Settled : !headers.KeyExists(key, "NieZapl");
        if (!settled) {
            const std::string method = open ? open->PaymentMethod : headers.ReadString(key, "SpZap", "");
            // "przel" may stand anywhere in the payment method, in either letter case.
            const bool byTransfer = ContainsNoCase(method, "przel") || kind == SectionCode::kTransfer;
            look.State = {RowImageList::kDok2, byTransfer ? 0 : 2};
            // With 40 left of 100 the amounts differ and the partly paid picture 1 replaces 0 or
            // 2; with 100 left of 100 the payment method's picture stays.
            const auto [remaining, whole] =
                open ? std::pair{open->Remaining, open->Whole} : facts.Receivable(kind, key);
            if (remaining != whole)
                look.State.Index = 1;
        }
    }

    // Categories come from the store even for the entry open in the editor.
    look.Categories = SplitCategories(headers.ReadString(key, "Kateg", ""));
    if (query.CurrentMarking)
        look.Bold = open ? open->CurrentChecked : headers.KeyExists(key, "Biez");
    return look;
}

bool DocumentFacts::CompanyHasDebts(store::TBiggerIniFile& companies, std::string_view company) const
{
    return !companies.ReadString(company, "Dlu", "").empty();
}

// A name outside the folder tree gets the empty look, except the temporary entry, which has a
// picture but no debt state or categories.
RowLook CompanyRowLook(store::TBiggerIniFile& companies, std::string_view name, bool inFolderTree,
                       const DocumentFacts* facts)
{
    RowLook look;
    const bool temporary = name == TemporaryEntryName();
    if (!temporary && !inFolderTree)
        return look;
    if (name == "Moja firma") {
        look.Image = {RowImageList::kFirma, 2};
    } else if (temporary) {
        look.Image = {RowImageList::kFirma, 1};
    } else {
        // Only letters and digits count, so a tax number of dashes and spaces is taken as empty.
        std::string taxNumber;
        for (const char c : companies.ReadString(name, "NIP", ""))
            if (util::IsAlnumChar(c, {.AllowNational = true}))
                taxNumber += c;
        // Picture 0 needs both a missing tax number and a stored "Adr" or "ZUS" key; a record with
        // none of the three gets picture 1.
        const bool plain = taxNumber.empty() && (companies.KeyExists(name, "Adr") || companies.KeyExists(name, "ZUS"));
        look.Image = {RowImageList::kFirma, plain ? 0 : 1};
    }
    const bool debts = facts ? facts->CompanyHasDebts(companies, name) : !companies.ReadString(name, "Dlu", "").empty();
    if (!temporary && debts)
        look.State = {RowImageList::kDok2, 0};
    if (!temporary)
        look.Categories = SplitCategories(companies.ReadString(name, "Kateg", ""));
    return look;
}

RowLook GoodsRowLook(std::string_view name, const GoodsFacts& facts)
{
    RowLook look;
    if (name == TemporaryEntryName()) {
        look.Image = {RowImageList::kTowar, 4};
        return look;
    }
    if (!facts.Exists)
        return look;
    // The first matching property wins: a service that is also composite shows 2. Goods with
    // deliveries show 5 when none is in stock, 3 when in stock with differing deliveries and 4
    // otherwise, the same as goods without deliveries.
    int index = 4;
    if (facts.Service)
        index = 2;
    else if (facts.Composite)
        index = facts.ServicesOnly ? 1 : 0;
    else if (facts.HasDeliveries)
        index = !facts.InStock ? 5 : facts.DistinctDeliveries ? 3 : 4;
    look.Image = {RowImageList::kTowar, index};
    look.Categories = SplitCategories(facts.Categories);
    return look;
}

RowLook ReportRowLook(SectionCode code)
{
    RowLook look;
    switch (code) {
    case SectionCode::kTaxBook:
    case SectionCode::kLumpSumLedger: look.Image = {RowImageList::kRaporty, 0}; break;
    case SectionCode::kVatSalesRegister: look.Image = {RowImageList::kRaporty, 1}; break;
    case SectionCode::kVatPurchaseRegister: look.Image = {RowImageList::kRaporty, 2}; break;
    case SectionCode::kFixedAssets: look.Image = {RowImageList::kRaporty, 3}; break;
    case SectionCode::kWaste: look.Image = {RowImageList::kRaporty, 4}; break;
    case SectionCode::kReports: look.Image = {RowImageList::kRaporty, 5}; break;
    default: break;
    }
    return look;
}

// Each result is the index of the row above the line: rows dated 31 March, 2 April and 5 April
// give 0 alone.
std::vector<int> MonthSeparatorRows(const util::TStringList& rows)
{
    std::vector<int> separators;
    if (rows.Count() <= 1)
        return separators;
    const auto dateOf = [](std::string_view row) -> std::optional<DateTime> {
        DateTime date = 0;
        const std::string_view lead = LeadingPart(row);
        if (lead.empty() || !util::TryParseDateAnyFormat(lead, date))
            return std::nullopt;
        return date;
    };
    // The next row's date is carried over as the current one, so each row is parsed once.
    std::optional<DateTime> next = dateOf(rows[0]);
    for (int row = 0; row + 1 < rows.Count(); ++row) {
        const std::optional<DateTime> current = next;
        next = dateOf(rows[row + 1]);
        // The keys include the year, so January of two different years is separated. A row without
        // a readable date gets no line on either side.
        if (current && next && util::DateToYearMonthKey(*current) != util::DateToYearMonthKey(*next))
            separators.push_back(row);
    }
    return separators;
}

}  // namespace orv::app
