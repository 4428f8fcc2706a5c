#include "app/kinds/kind_maps.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/files/file_names.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <array>
#include <utility>

namespace orv::app {

using namespace orv::literals;
using model::SectionCode;

namespace {

int Code(SectionCode kind) { return model::ToInt(kind); }

bool PaysOut(SectionCode kind)
{
    switch (kind) {
    case SectionCode::kOrder:
    case SectionCode::kTransfer:
    case SectionCode::kPurchase:
    case SectionCode::kWaste: return true;
    default: return false;
    }
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with)
{
    size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
    return text;
}

std::string CapitalizeFirst(std::string text)
{
    if (!text.empty())
        text[0] = util::AnsiUpperChar(text[0]);
    return text;
}

int YearOf(DateTime date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(date, year, month, day);
    return year;
}

}  // namespace

KindStoreNames KindStoreNamesOf(SectionCode kind)
{
    switch (kind) {
    case SectionCode::kSalesInvoice: return {"faktury", "faktpoz"};
    case SectionCode::kReceipt: return {"par", "parpoz"};
    case SectionCode::kDeliveryNote: return {"dowody", "dowodpoz"};
    case SectionCode::kCostEstimate: return {"koszt", "kosztpoz"};
    case SectionCode::kBill: return {"rachunki", "rachpoz"};
    case SectionCode::kOrder: return {"zamowienia", "zamowieniapoz"};
    case SectionCode::kExportInvoice: return {"eksp", "eksppoz"};
    case SectionCode::kCorrection: return {"kor", "korpoz"};
    case SectionCode::kTransfer: return {"przelewy", {}};
    case SectionCode::kEuInvoice: return {"unijne", "unijnepoz"};
    case SectionCode::kPurchase: return {"koszty", {}};
    case SectionCode::kProforma: return {"proformy", "proformypoz"};
    case SectionCode::kAdvanceInvoice: return {"advances", "advancespos"};
    case SectionCode::kGoods: return {"towary", {}};
    case SectionCode::kCompanies: return {"adresy", {}};
    default:
        if (Code(kind) >= 200 && Code(kind) <= 205)
            return {"skarb", {}};
        return {};
    }
}

std::string GetKindFileName(SectionCode kind, const KindContext& context)
{
    if (Code(kind) == 0)
        kind = context.CurrentSection();
    if (kind == SectionCode::kEuInvoice)
        kind = SectionCode::kExportInvoice;
    else if (kind == SectionCode::kProforma || kind == SectionCode::kAdvanceInvoice)
        kind = SectionCode::kSalesInvoice;
    if (kind == SectionCode::kOrder && context.IsRrOrderShown())
        return "rr";
    std::string name = util::MakeSafeFileName(model::DocumentKindName(kind, 0), "", true);
    std::string result;
    for (char c : name)
        if (c != ' ')
            result += c;
    return util::LowerCase(result);
}

SectionCode KindFromFileName(std::string_view name, const KindContext& context)
{
    for (int code = 1; code <= 217; ++code) {
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        if (GetKindFileName(kind, context) == name)
            return kind;
    }
    return model::SectionCodeFromInt(0);
}

std::string GetSectionTitle(SectionCode kind, const KindContext& context)
{
    std::string title = model::DocumentKindName(kind, 0);
    if (kind == SectionCode::kMonthSalePurchase && !context.IsSectionOn(SectionCode::kOrder))
        title = ReplaceAll(title, "/zakup", "");
    return title;
}

std::string GetPrintoutTitle(std::string_view printKind, std::string_view number, const KindContext& context)
{
    if (std::string set = context.PrintoutTitleOverride(); !set.empty())
        return set;
    SectionCode kind = KindFromFileName(printKind, context);
    const int code = Code(kind);
    if (code >= 211 && code <= 217)
        return GetSectionTitle(kind, context);
    if (code != 0) {
        const SectionCode current = context.CurrentSection();
        if (kind == SectionCode::kExportInvoice && current == SectionCode::kEuInvoice)
            kind = SectionCode::kEuInvoice;
        if (kind == SectionCode::kSalesInvoice &&
            (current == SectionCode::kProforma || current == SectionCode::kAdvanceInvoice))
            kind = current;
        std::string documentNumber(number);
        if (documentNumber.empty()) {
            const int k = Code(kind);
            documentNumber = (k >= 1 && k <= 13 && k != 9) ? context.OpenDocumentNumber() : context.SelectedListText();
        }
        // The vocabulary takes a trade document's key: month key, then number.
        const int k = Code(kind);
        if (k >= 1 && k <= 13 && k != 9)
            documentNumber.insert(0, 6, '0');
        return model::DocumentKindWithNumber(kind, documentNumber, 0);
    }
    static const std::array<std::pair<std::string_view, const char*>, 10> fixedTitles = {{
        {"srodkitrwodp", "amortyzacja"},
        {"zestplatn", "należności"},
        {"srodkitrwlikw", "protokół likwidacji"},
        {"kpkw", "dowód w(y)płaty"},
        {"wezwanie", "wezwanie do zapłaty"},
        {"wglad", "Wgląd"},
        {"utils", "(Pomocniczy)"},
        {"mojafirma", "(Moja firma)"},
        {"skroty", "Skróty klawiszowe"},
        {"revvat", "Odwrotne obciążenie"},
    }};
    std::string title(printKind);
    for (const auto& [kindName, fixed] : fixedTitles)
        if (printKind == kindName)
            title = platform::Utf8ToWin1250(fixed);
    return CapitalizeFirst(title);
}

bool HasOriginalCopyMark(std::string_view printKind, const KindContext& context)
{
    if (printKind == "rr")
        return true;
    if (printKind == "faktura" && context.CurrentSection() == SectionCode::kEuInvoice)
        return false;
    for (int code : {1, 2, 3, 5, 7, 8, 10, 11, 12, 13})
        if (GetKindFileName(model::SectionCodeFromInt(static_cast<std::uint8_t>(code)), context) == printKind)
            return true;
    return false;
}

std::string GetDocumentHeading(SectionCode kind, std::string_view key, KindContext& context,
                               DocumentHeadingOptions options)
{
    const bool open = context.IsOpenInEditor(kind, options.EditorKey);
    std::string number(key.size() > 6 ? key.substr(6) : std::string_view());
    if (!options.ForPrint) {
        if (kind == SectionCode::kOrder) {
            const std::string mark =
                open ? util::Trim(context.EditorValue("Fakt")) : context.StoredValue(SectionCode::kOrder, key, "Fakt");
            if (!util::Trim(mark).empty()) {
                kind = SectionCode::kSalesInvoice;
                number = mark;
            }
        } else if (kind == SectionCode::kPurchase) {
            kind = SectionCode::kSalesInvoice;
        }
    }
    const bool dated = options.IssueDate != 0;
    std::string heading;
    switch (kind) {
    case SectionCode::kSalesInvoice:
        if (options.ForPrint && context.CurrentSection() == SectionCode::kEuInvoice)
            heading = "Dokument wewnętrzny do VAT Invoice"_w;
        else if (options.Short)
            heading = "F-ra";
        else if (dated && YearOf(options.IssueDate) < 2013) {
            heading = "Faktura VAT";
            options.AsIs = true;
        } else
            heading = "Faktura";
        break;
    case SectionCode::kDeliveryNote:
        heading = open ? context.EditorValue("Tytul") : context.StoredValue(kind, key, "Tytul");
        if (util::Trim(heading).empty())
            heading = "Dowód dostawy"_w;
        break;
    case SectionCode::kBill:
        heading = dated && YearOf(options.IssueDate) < 2018 ? model::DocumentKindName(kind, 0) : "Faktura";
        break;
    case SectionCode::kExportInvoice: heading = "Faktura EXP"; break;
    case SectionCode::kCorrection: heading = "Faktura korygująca"_w; break;
    case SectionCode::kEuInvoice: heading = "Invoice"; break;
    case SectionCode::kProforma: heading = "Dokument PRO FORMA"; break;
    case SectionCode::kAdvanceInvoice: heading = "Faktura zaliczkowa"; break;
    default:
        if (!options.ForPrint || kind == SectionCode::kOrder)
            heading = model::DocumentKindName(kind, 0);
        break;
    }
    heading = context.TranslatePrintText(heading, options.Language);
    if (!options.AsIs) {
        std::string ownKey = options.Language + model::DocumentKindKey(kind) + (options.Short ? "short" : "");
        if (std::string own = context.OwnHeading(ownKey); !own.empty())
            heading = own;
    }
    if (!options.NameOnly)
        heading += (options.Short ? " " : " nr ") + number;
    return heading;
}

bool IsIncomingAmount(SectionCode kind, std::string_view key, Currency amount, KindContext& context)
{
    bool incoming = (amount >= Currency()) != PaysOut(kind);
    if (kind == SectionCode::kTransfer) {
        const std::string recipient = context.IsOpenInEditor(kind, key) ? context.EditorValue("Odbior")
                                                                        : context.StoredValue(kind, key, "Odbior");
        if (recipient == "Moja firma")
            incoming = !incoming;
    }
    return incoming;
}

Currency SignedByDirection(SectionCode kind, std::string_view key, Currency amount, KindContext& context)
{
    const Currency absolute = amount < Currency() ? -amount : amount;
    return IsIncomingAmount(kind, key, amount, context) ? absolute : -absolute;
}

RateKind GetRateKind(SectionCode kind, const KindContext& context)
{
    if (Code(kind) == 0)
        kind = context.CurrentSection();
    switch (kind) {
    case SectionCode::kOrder:
    case SectionCode::kWaste: return RateKind::kBuying;
    case SectionCode::kExportInvoice:
    case SectionCode::kEuInvoice:
    case SectionCode::kPurchase: return RateKind::kAverage;
    default: return RateKind::kSelling;
    }
}

std::string FormatAddressLine(std::string_view postCode, std::string_view city, std::string_view street)
{
    const std::string code = util::Trim(postCode);
    const std::string town = util::Trim(city);
    const std::string road = util::Trim(street);
    std::string line;
    if (!code.empty() && code != "-")
        line = code + " ";
    line += town;
    if (!road.empty())
        line = util::Trim(line) + ", " + road;
    return line;
}

std::string ClearEmptyNipMask(std::string_view text)
{
    const std::string trimmed = util::Trim(text);
    if (trimmed.empty() || text == "   -   -  -  ")
        return {};
    return trimmed;
}

std::string ClearEmptyPkwiuMask(std::string_view text)
{
    return ReplaceAll(ReplaceAll(std::string(text), "  .  .  -  .  ", ""), "00.00.00-00.00", "");
}

}  // namespace orv::app
