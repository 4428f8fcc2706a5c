/*
 * Computes every answer at the moment of the call from the references and callbacks in s_ or from
 * the arguments, and caches nothing, so answers follow the current section, the open editor and
 * the options. IsSectionOn is the base check: the correction query and the report list build on
 * it. Questions about stored documents go through the header store of their kind and treat a null
 * store as nothing stored. The GTU queries share GtuMark, so the position and document texts form
 * and leave out marks alike. Only WriteKsefNumber writes through to a store.
 */
#include "app/queries/main_queries.h"

#include "app/kinds/kind_maps.h"
#include "app/sections/section_rules.h"
#include "app/session/session.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"

#include <algorithm>

namespace orv::app {

using namespace orv::literals;
using model::SectionCode;
using model::UserRight;

namespace {

constexpr int kListTextColour = 7214336;  // $6E1500

// An empty result means "no mark", which GetDocumentGtuMarks relies on to skip such rows. "07"
// gives "GTU_07", while "-" and "" both give the empty text.
std::string GtuMark(const std::string& code)
{
    if (code.empty() || code == "-")
        return {};
    return "GTU_" + code;
}

}  // namespace

bool MainQueries::IsSectionOn(SectionCode code) const
{
    // The list is held in a local because begin and end must come from the same vector.
    // NavigationCodes must be set: unlike UserMay, it is called without a test for null.
    const auto codes = s_.NavigationCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool MainQueries::IsAnyLedgerOn() const { return app::IsAnyLedgerOn(s_.NavigationCodes(), s_.LedgerSection); }

bool MainQueries::IsCorrectedSectionOn(std::string_view correctionKey) const
{
    const auto kind = s_.Derived.CorrectedKind(correctionKey);
    return kind && IsSectionOn(*kind);
}

bool MainQueries::DocumentExists(SectionCode kind, std::string_view key) const
{
    store::TBiggerIniFile* headers = s_.State.GetKindStore(kind);
    return headers && headers->SectionExists(key);
}

bool MainQueries::IsOpenInEditor(SectionCode kind, std::string_view key, bool evenUnderCalendar) const
{
    // An entry hidden by the calendar page counts as open only when evenUnderCalendar is true.
    return s_.Editor.IsEditing() && kind == s_.State.CurrentSection() && key == s_.Editor.OpenKey() &&
           (!s_.Editor.CalendarShown() || evenUnderCalendar);
}

bool MainQueries::IsPayableDocument(SectionCode kind, std::string_view key) const
{
    // Delivery notes and pro-forma invoices stop being payable once another document is derived
    // from them. They return before the numeric test, so the range below decides only for the
    // remaining kinds.
    const int value = model::ToInt(kind);
    if (kind == SectionCode::kDeliveryNote)
        return s_.Options.DeliveryNotesPayable && !s_.Derived.HasDerived(kind, key);
    if (kind == SectionCode::kProforma)
        return !s_.Derived.HasDerived(kind, key);
    return value == 1 || (value >= 5 && value <= 13);
}

bool MainQueries::UsesPaymentSchedule() const { return UsesPaymentSchedule(s_.State.CurrentSection()); }

bool MainQueries::UsesPaymentSchedule(SectionCode kind) const
{
    switch (kind) {
    case SectionCode::kTransfer:
    case SectionCode::kProforma: return false;
    case SectionCode::kAdvanceInvoice: return true;
    case SectionCode::kOrder: return s_.Options.NewOrdersPaid;
    // A kind without its own case follows the general option, so a new kind needs a case only if
    // it differs.
    default: return s_.Options.NewDocumentsPaid;
    }
}

std::string MainQueries::AppendPaymentMethodKey(std::string key) const
{
    key += "SposobZaplaty";
    if (s_.State.CurrentSection() == SectionCode::kOrder)
        key += "Zam";
    else if (s_.State.CurrentSection() == SectionCode::kPurchase)
        key += "Zak";
    return key;
}

bool MainQueries::HasReverseChargePosition() const
{
    const auto labels = s_.Editor.PositionVatLabels();
    // The labels are compared byte by byte with \xA0, the no-break space of Windows-1250; a label
    // with an ordinary space does not match.
    return std::find(labels.begin(), labels.end(), std::string("odwr.\xA0obc.")) != labels.end();
}

bool MainQueries::IsPortraitPrintout(std::string_view printKind, const EditorState& editor)
{
    if (printKind == "zeszyt" || printKind == "srodkitrw")
        return false;
    if (printKind == "przelew")
        return editor.TransferPrintoutPortrait();
    return true;
}

int MainQueries::GetListFontColor() const { return s_.ThemeTextColour.value_or(kListTextColour); }

util::TStringList MainQueries::GetReportList(const KindContext& context) const
{
    util::TStringList reports;
    for (int code = 211; code <= 217; ++code) {
        // Codes 211 to 214 need the general report right; 215 to 217 need the current-report right
        // and the CurrentDocuments option. The tests below can only take a report away, never add
        // one.
        bool take = code <= 214 ? UserMay(UserRight::kReports)
                                : UserMay(UserRight::kCurrentReports) && s_.Options.CurrentDocuments;
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        if (kind == SectionCode::kStockByInvoices)
            take = take && IsSectionOn(SectionCode::kOrder);
        if (model::IsStockReport(kind))
            take = take && s_.Options.StockOn;
        if (model::IsGoodsReport(kind))
            take = take && IsSectionOn(SectionCode::kGoods);
        if (take) {
            reports.AddIntObject(GetSectionTitle(kind, context), code);
        }
    }
    reports.SetSorted(true);
    return reports;
}

std::vector<std::string> MainQueries::GetTemplateLanguages(std::string_view templateKind)
{
    std::vector<std::string> languages;
    // "mojafirma" and "utils" get an empty list, "eksportowa" gets "pl" then "en", and other kinds
    // get "pl" alone.
    if (templateKind != "mojafirma" && templateKind != "utils")
        languages.emplace_back("pl");
    if (templateKind == "eksportowa")
        languages.emplace_back("en");
    return languages;
}

bool MainQueries::SectionHasJpkMarks(SectionCode code)
{
    // Codes 9 and 12 are left out, so this set is narrower than the range 5 to 13 in
    // IsPayableDocument.
    switch (model::ToInt(code)) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 13: return true;
    default: return false;
    }
}

JpkProcKind MainQueries::GetJpkProc() const
{
    switch (s_.State.CurrentSection()) {
    case SectionCode::kOrder:
    case SectionCode::kPurchase:
    case SectionCode::kWaste: return JpkProcKind::kPurchase;
    // Sections without JPK marks also end here, so the result does not tell whether marks apply;
    // SectionHasJpkMarks does.
    default: return JpkProcKind::kSales;
    }
}

std::string MainQueries::GetPositionGtuMark(int row, const std::vector<std::string>* codes) const
{
    // A row outside one source falls through to the next: with three codes, row 3 is looked up in
    // the editor's per-row codes, and failing that the edited code is used.
    if (codes && row >= 0 && row < static_cast<int>(codes->size()))
        return GtuMark((*codes)[static_cast<size_t>(row)]);
    const auto perRow = s_.Editor.PositionGtuCodes();
    if (perRow && row >= 0 && row < static_cast<int>(perRow->size()))
        return GtuMark((*perRow)[static_cast<size_t>(row)]);
    return GtuMark(s_.Editor.EditedGtuCode());
}

std::string MainQueries::GetDocumentGtuMarks() const
{
    std::vector<std::string> codes;
    if (auto perRow = s_.Editor.PositionGtuCodes()) {
        codes = *perRow;
        const int edited = s_.Editor.EditedRow();
        // The choice in the frame replaces the stored code of its row, so it counts in the result.
        // Stored codes "01", "-", "01" with row 1 edited to "07" give "GTU_01, GTU_07". An edited
        // row of -1 replaces nothing.
        if (edited >= 0 && edited < static_cast<int>(codes.size()))
            codes[static_cast<size_t>(edited)] = s_.Editor.EditedGtuCode();
    } else {
        codes.push_back(s_.Editor.EditedGtuCode());
    }
    std::vector<std::string> marks;
    for (const auto& code : codes) {
        std::string mark = GtuMark(code);
        // The linear search drops repeats while keeping the order in which the marks first appear.
        if (!mark.empty() && std::find(marks.begin(), marks.end(), mark) == marks.end())
            marks.push_back(std::move(mark));
    }
    std::string text;
    for (const auto& mark : marks)
        text += (text.empty() ? "" : ", ") + mark;
    return text;
}

std::string MainQueries::ReadKsefNumber(SectionCode kind, std::string_view key) const
{
    store::TBiggerIniFile* headers = s_.State.GetKindStore(kind);
    // An empty result stands both for a missing store and for a document without a number.
    return headers ? headers->ReadString(key, "NrKsef", "") : std::string();
}

void MainQueries::WriteKsefNumber(SectionCode kind, std::string_view key, std::string_view number) const
{
    if (store::TBiggerIniFile* headers = s_.State.GetKindStore(kind))
        headers->WriteStringDefault(key, "NrKsef", number, "");
}

}  // namespace orv::app
