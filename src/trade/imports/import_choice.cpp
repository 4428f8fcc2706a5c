/*
 * Decides which kinds and cards the import and acceptance windows offer, which row or month they
 * start on, and when the acceptance may be confirmed. The choices are worked out from the
 * arguments alone, so the windows pass in the go-to list, the remembered code and the date.
 * ImportRowKey takes the opposite way to AcceptanceSourceRow: one builds a document key from a
 * displayed row, the other a displayed row from a key.
 */
#include "trade/imports/import_choice.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

namespace {

bool TakesPositionsFrom(SectionCode source, SectionCode current)
{
    // Settled before the switch, which would also let bills, export and EU invoices through.
    if (current == SectionCode::kAdvanceInvoice)
        return source == SectionCode::kSalesInvoice;
    switch (source) {
    case SectionCode::kSalesInvoice:
    case SectionCode::kBill:
    case SectionCode::kExportInvoice:
    case SectionCode::kEuInvoice: return true;
    case SectionCode::kReceipt:
    case SectionCode::kDeliveryNote:
    case SectionCode::kProforma:
    // A receipt, for example, takes positions from a pro-forma but not from another receipt.
    case SectionCode::kAdvanceInvoice: return source != current;
    default: return false;
    }
}

bool IsTradeDocument(SectionCode card)
{
    const int code = model::ToInt(card);
    return code >= 1 && code <= 13;
}

}  // namespace

SectionCodes ListImportSourceKinds(const SectionCodes& goToList, SectionCode current)
{
    SectionCodes kinds;
    for (SectionCode code : goToList)
        if (TakesPositionsFrom(code, current))
            kinds.push_back(code);
    return kinds;
}

SectionCodes ImportCards(const SectionCodes& goToList, const std::set<SectionCode>& offered)
{
    SectionCodes cards;
    const auto listed = [&cards](SectionCode code) {
        return std::find(cards.begin(), cards.end(), code) != cards.end();
    };
    // The listed check also drops a code that the go-to list holds twice.
    for (SectionCode code : goToList)
        if (offered.contains(code) && !listed(code))
            cards.push_back(code);
    // Adds the offered codes the go-to list lacks: a list of 3, 1 with 1, 2, 3 offered gives 3, 1,
    // 2.
    for (int value = 0; value <= 217; ++value) {
        const SectionCode code = model::SectionCodeFromInt(static_cast<std::uint8_t>(value));
        if (offered.contains(code) && !listed(code))
            cards.push_back(code);
    }
    return cards;
}

std::string ImportCardName(SectionCode card)
{
    if (card == SectionCode::kGoods)
        return "Towar złożony"_w;
    return model::DocumentKindName(card, 0);
}

bool IsLedgerCard(SectionCode card)
{
    return card == SectionCode::kTaxBook || card == SectionCode::kVatSalesRegister ||
           card == SectionCode::kVatPurchaseRegister || card == SectionCode::kLumpSumLedger;
}

std::string ImportRowLabel(SectionCode card)
{
    if (IsLedgerCard(card))
        return "&Pozycja:";
    if (card == SectionCode::kGoods)
        return "&Nazwa:";
    return "&Numer:";
}

DateTime ImportStartMonth(const util::TIntArr& months, DateTime today)
{
    const auto latest = std::max_element(months.begin(), months.end());
    // The end test must come first, as an empty array has no element to read; a latest value of
    // zero counts as no month.
    if (latest != months.end() && *latest > 0)
        return *latest;
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(today, year, month, day);
    return util::EncodeDate(year, month, 1);
}

std::string ImportRowKey(std::string_view rowText, SectionCode card, DateTime month)
{
    if (!IsTradeDocument(card))
        return std::string(rowText);
    // "nr 12/A", two no-break spaces and a name give "12/A". Without the two spaces the whole text
    // is kept, and the min keeps a text shorter than three characters from being cut past its end.
    std::string_view number = rowText.substr(0, rowText.find("\xA0\xA0"));
    number.remove_prefix(std::min<size_t>(3, number.size()));
    return util::DateToYearMonthKey(month) + std::string(number);
}

std::string ImportChoiceKey(SectionCode section) { return "importuj" + model::DocumentKindKey(section); }

std::string AcceptanceChoiceKey(SectionCode section) { return "akceptuj" + model::DocumentKindKey(section); }

std::string AcceptanceCaption(SectionCode current)
{
    return current == SectionCode::kAdvanceInvoice ? "Końcowa"_w : std::string("Akceptuj");
}

std::string AcceptanceSourceRow(std::string_view key) { return "nr " + util::StripMonthKey(key); }

int AcceptancePreselectedRow(const SectionCodes& kinds, int rememberedCode, bool directAcceptance)
{
    if (kinds.empty())
        return -1;
    // Direct acceptance overrides the remembered code. For kinds 3, 1 it gives row 1, while a
    // remembered 7 is not found and gives row 0.
    const int wanted = directAcceptance ? model::ToInt(SectionCode::kSalesInvoice) : rememberedCode;
    for (size_t i = 0; i < kinds.size(); ++i)
        if (model::ToInt(kinds[i]) == wanted)
            return static_cast<int>(i);
    return 0;
}

bool AcceptanceMayConfirm(const AcceptanceState& state)
{
    // The checked count matters only while the source list is shown; hidden, a count of zero does
    // not block OK.
    return !state.NumberTaken && state.NumberComplete && (!state.SourcesShown || state.CheckedSources > 0);
}

}  // namespace orv::trade
