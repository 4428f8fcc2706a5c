/*
 * Answers questions about an entry from its section code: which stores hold it, what its files,
 * printouts and commands are called, which way its money goes and what its key says. Nothing is
 * kept between calls; the state of the window and editor is read through KindContext, so the same
 * code can give another answer when the current section changes. Several functions take code 0 as
 * the current section. File-name forms merge some kinds, and the printout title uses the current
 * section to tell them apart again. Texts are in Windows-1250, and trade document keys carry six
 * characters of month key before the number.
 */
#include "app/kinds/kind_maps.h"

#include "model/document_kinds.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "util/dates/date_time.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/files/file_names.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one would be found at
// every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with)
{
    size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
    return text;
}

// Changing one byte is enough because the text is Windows-1250, where each letter is a single
// byte.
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

// The views point at string literals, so they stay valid for the whole run. An empty Items means
// that the kind has no positions store.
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
        // Codes 200 to 205 share one store, so its name alone does not tell which of them an entry
        // belongs to.
        if (Code(kind) >= 200 && Code(kind) <= 205)
            return {"skarb", {}};
        return {};
    }
}

std::string GetKindFileName(SectionCode kind, const KindContext& context)
{
    // Resolved before the merging below, so that a current section of 10, 12 or 13 is merged too.
    if (Code(kind) == 0)
        kind = context.CurrentSection();
    if (kind == SectionCode::kEuInvoice)
        kind = SectionCode::kExportInvoice;
    else if (kind == SectionCode::kProforma || kind == SectionCode::kAdvanceInvoice)
        kind = SectionCode::kSalesInvoice;
    // While the order is shown this way, its ordinary name is not produced at all, so
    // KindFromFileName finds the order under "rr" and not under that name.
    if (kind == SectionCode::kOrder && context.IsRrOrderShown())
        return "rr";
    std::string name = util::MakeSafeFileName(model::DocumentKindName(kind, 0), "", true);
    std::string result;
    for (char c : name)
        if (c != ' ')
            result += c;
    return util::LowerCase(result);
}

// Searches by building the name of each code in turn, so it follows every rule of GetKindFileName.
// Merged kinds come back as the lowest code with that name: the name of 12 or 13 gives 1, and that
// of 10 gives 7. The loop starts at 1 because code 0 would stand for the current section.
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
    // A title set by the caller wins over everything, including the number.
    if (std::string set = context.PrintoutTitleOverride(); !set.empty())
        return set;
    SectionCode kind = KindFromFileName(printKind, context);
    const int code = Code(kind);
    // These kinds are titled by section alone; the number passed in is not used.
    if (code >= 211 && code <= 217)
        return GetSectionTitle(kind, context);
    if (code != 0) {
        const SectionCode current = context.CurrentSection();
        // The file name has merged the EU invoice with the export invoice, and the proforma and
        // advance invoices with the sales invoice. The current section tells which one is really
        // meant, so the title names the right kind.
        if (kind == SectionCode::kExportInvoice && current == SectionCode::kEuInvoice)
            kind = SectionCode::kEuInvoice;
        if (kind == SectionCode::kSalesInvoice &&
            (current == SectionCode::kProforma || current == SectionCode::kAdvanceInvoice))
            kind = current;
        std::string documentNumber(number);
        if (documentNumber.empty()) {
            const int k = Code(kind);
            // Without a number from the caller, codes 1 to 13 except 9 take the open document's
            // number, and the others the text of the selected row.
            documentNumber = (k >= 1 && k <= 13 && k != 9) ? context.OpenDocumentNumber() : context.SelectedListText();
        }
        // The vocabulary takes a trade document's key: month key, then number.
        const int k = Code(kind);
        // Six zeros fill the place of the month key, which a bare number lacks: "15" becomes
        // "00000015".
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
    // A print kind missing from the table serves as its own title. The table's texts are UTF-8 and
    // are converted, since CapitalizeFirst and the callers work with Windows-1250 bytes.
    std::string title(printKind);
    for (const auto& [kindName, fixed] : fixedTitles)
        if (printKind == kindName)
            title = platform::Utf8ToWin1250(fixed);
    return CapitalizeFirst(title);
}

bool HasOriginalCopyMark(std::string_view printKind, const KindContext& context)
{
    // Answered before the loop, because GetKindFileName gives "rr" only while such an order is
    // shown.
    if (printKind == "rr")
        return true;
    // In the EU invoice section the sales invoice print is the internal document that goes with
    // the VAT Invoice, as GetDocumentHeading names it, and it carries no mark.
    if (printKind == "faktura" && context.CurrentSection() == SectionCode::kEuInvoice)
        return false;
    for (SectionCode kind : model::kDocumentCodes)
        if (model::PrintsOriginalCopyMark(kind) && GetKindFileName(kind, context) == printKind)
            return true;
    return false;
}

std::string GetDocumentHeading(SectionCode kind, std::string_view key, KindContext& context,
                               DocumentHeadingOptions options)
{
    // Asked with the kind as passed in, before an order or purchase is renamed to an invoice
    // below.
    const bool open = context.IsOpenInEditor(kind, options.EditorKey);
    // Drops the six characters of the month key: "00000015" gives "15". A key of six characters or
    // fewer gives an empty number, and the size test keeps substr from throwing on a shorter one.
    std::string number(key.size() > 6 ? key.substr(6) : std::string_view());
    // On screen, an order that has an invoice number is headed as that invoice, and a purchase as
    // an invoice under its own number. A printout keeps the original kind.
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
    // An unknown date must not count as an early year, so undated documents get the present
    // wording.
    const bool dated = options.IssueDate != 0;
    std::string heading;
    switch (kind) {
    case SectionCode::kSalesInvoice:
        // The order of the tests decides: the internal document's heading comes before the short
        // form, and the short form before the year. An invoice of 2012 is headed "Faktura VAT",
        // one of 2013 "Faktura". AsIs is set so that no own heading replaces the older wording;
        // options is a copy, so the caller's value does not change.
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
        // The title comes from the editor while the note is open there, so text not yet saved is
        // used. A blank title falls back to the standard one.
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
        // In print, the kinds not listed above, other than orders, start with an empty heading,
        // which only an own heading can fill.
        if (!options.ForPrint || kind == SectionCode::kOrder)
            heading = model::DocumentKindName(kind, 0);
        break;
    }
    // Translation comes first because an own heading is taken as it is written. Its key begins
    // with the language and ends in "short" for the short form, so each language and form can have
    // its own text.
    heading = context.TranslatePrintText(heading, options.Language);
    if (!options.AsIs) {
        std::string ownKey = options.Language + model::DocumentKindKey(kind) + (options.Short ? "short" : "");
        if (std::string own = context.OwnHeading(ownKey); !own.empty())
            heading = own;
    }
    // Sales invoice 15 ends as "Faktura nr 15", or as "F-ra 15" in the short form.
    if (!options.NameOnly)
        heading += (options.Short ? " " : " nr ") + number;
    return heading;
}

bool IsIncomingAmount(SectionCode kind, std::string_view key, Currency amount, KindContext& context)
{
    // Zero counts as a positive amount. A purchase of 100 is outgoing and one of -100 incoming; a
    // sales invoice is the other way round.
    bool incoming = (amount >= Currency()) != PaysOut(kind);
    if (kind == SectionCode::kTransfer) {
        const std::string recipient = context.IsOpenInEditor(kind, key) ? context.EditorValue("Odbior")
                                                                        : context.StoredValue(kind, key, "Odbior");
        // The recipient has to match exactly. A transfer of 100 is outgoing at first, and with
        // this recipient it becomes incoming.
        if (recipient == "Moja firma")
            incoming = !incoming;
    }
    return incoming;
}

Currency SignedByDirection(SectionCode kind, std::string_view key, Currency amount, KindContext& context)
{
    const Currency absolute = amount < Currency() ? -amount : amount;
    // The direction is worked out from the amount with its original sign, not from the absolute
    // value. A purchase of 100 gives -100, and one of -100 gives 100.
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

// The vocabulary answers 1 for feminine and 2 for neuter; any other value takes the masculine
// word.
std::string PickByKindGender(SectionCode kind, std::string_view masculine, std::string_view feminine,
                             std::string_view neuter)
{
    switch (model::DocumentKindGender(kind)) {
    case 1: return std::string(feminine);
    case 2: return std::string(neuter.empty() ? masculine : neuter);
    default: return std::string(masculine);
    }
}

std::string CaptionWithShortCut(std::string_view caption, std::string_view shortcut)
{
    if (shortcut.empty())
        return std::string(caption);
    return std::string(caption) + " [" + std::string(shortcut) + "]";
}

std::string GetSectionActionText(SectionActionText mode, SectionCode kind, const KindContext& context)
{
    if (Code(kind) == 0)
        kind = context.CurrentSection();
    const std::string fresh = PickByKindGender(kind, "nowy", "nową"_w, "nowe");
    const std::string shortcut = context.NewEntryShortcut(kind);
    // The form number picks the grammatical case: for an invoice, 6 gives "fakturę", 7 "faktury"
    // and 3 "faktur".
    auto name = [kind](std::uint8_t form) { return util::LowerCase(model::DocumentKindName(kind, form)); };
    switch (mode) {
    case SectionActionText::kCreate: return CaptionWithShortCut("Utwórz "_w + fresh + " " + name(6), shortcut);
    case SectionActionText::kDelete:
        return "Usuń "_w + PickByKindGender(kind, "wybrany", "wybraną"_w, "wybrane") + " " + name(6);
    case SectionActionText::kEmptyPageHint: {
        // The neuter word is left out on purpose, as Polish uses "jego" for both masculine and
        // neuter. The sentence then ends with the shortcut, or with the Utwórz button when the
        // kind has none.
        const std::string start = "«  Wybierz z listy "_w + name(6) + ", aby rozpocząć "_w +
                                  PickByKindGender(kind, "jego", "jej") + " edycję, lub "_w;
        if (!shortcut.empty())
            return start + "naciśnij ["_w + shortcut + "], aby utworzyć "_w + fresh + ".";
        return start + "kliknij Utwórz, aby utworzyć "_w + fresh + ".";
    }
    case SectionActionText::kShowFromMonth: return "Pok&aż "_w + name(7) + " z miesiąca:"_w;
    case SectionActionText::kList: return "List&a " + name(3) + ":";
    case SectionActionText::kShowInFolder: return "Pok&aż "_w + name(7) + " w folderze:";
    case SectionActionText::kShowWithWords: return "Pokaż "_w + name(7) + " ze słowami:"_w;
    }
    return {};
}

std::string GetItemAttachmentTitle(int position, const KindContext& context)
{
    const SectionCode kind = context.CurrentSection();
    std::string key = context.OpenDocumentNumber();
    // The same zero filling as in GetPrintoutTitle. A transfer's key has no month key, so its
    // number is passed on unchanged.
    if (Code(kind) >= 1 && Code(kind) <= 13 && kind != SectionCode::kTransfer)
        key.insert(0, 6, '0');
    return "Załącznik do pozycji nr "_w + std::to_string(position) + " " + model::DocumentKindWithNumber(kind, key, 2);
}

DateTime DateFromEntryKey(std::string_view key, SectionCode kind, bool monthStart)
{
    // For the other kinds monthStart changes nothing, since their key names only a month.
    if (kind != SectionCode::kTransfer)
        return util::YearMonthKeyToDate(key);
    DateTime date = 0;
    // Only the leading date is parsed, so whatever follows it in the key does not matter. The 0
    // returned on failure is a value that CollectDocumentMonths relies on.
    if (!util::TryParseDateAnyFormat(key.substr(0, std::min<size_t>(10, key.size())), date))
        return 0;
    if (monthStart) {
        int year = 0;
        int month = 0;
        int day = 0;
        util::DecodeDate(date, year, month, day);
        date = util::EncodeDate(year, month, 1);
    }
    return date;
}

std::string NumberFromEntryKey(std::string_view key, SectionCode kind)
{
    if (kind == SectionCode::kTransfer)
        return std::string(key);
    return util::StripMonthKey(key);
}

util::TIntArr CollectDocumentMonths(model::TKindStores& stores, DateTime today)
{
    util::TIntArr months;
    for (int code = 1; code <= 13; ++code) {
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        store::TBiggerIniFile* headers = stores.GetKindStore(kind);
        // A kind without a header store adds no months.
        if (!headers)
            continue;
        util::TStringList sections;
        headers->ReadSections(sections);
        if (kind != SectionCode::kTransfer) {
            util::CollectMonthsInRange(sections, {}, 0, 0, months);
            continue;
        }
        // A transfer key that starts with no date gives day 0, listed like
        // any other month so that the user still reaches the entry.
        for (int i = 0; i < sections.Count(); ++i) {
            // Reduced to the first of the month, so transfers of 17 and 25 March give one entry,
            // which the search below then keeps from being added twice.
            const int month = static_cast<int>(DateFromEntryKey(sections[i], kind, true));
            if (std::find(months.begin(), months.end(), month) == months.end())
                months.push_back(month);
        }
    }
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(today, year, month, day);
    const int current = static_cast<int>(util::EncodeDate(year, month, 1));
    // The current month is listed even when it holds no documents yet.
    if (std::find(months.begin(), months.end(), current) == months.end())
        months.push_back(current);
    // Months were gathered kind by kind, so they are in order only after this; day 0 comes before
    // the real months.
    std::sort(months.begin(), months.end());
    return months;
}

std::string GetLastLedgerSection(store::TBiggerIniFile& ledger)
{
    util::TStringList sections;
    ledger.ReadSections(sections);
    sections.Sort();
    // With "domyslne" alone or an empty store there is no month to return. Otherwise the result
    // relies on "domyslne" being present and sorted last: with two months before it the count is
    // 3, and index 1 is the later month.
    if (sections.Count() < 2)
        return "domyslne";
    return sections[sections.Count() - 2];
}

std::string FormatAddressLine(std::string_view postCode, std::string_view city, std::string_view street)
{
    const std::string code = util::Trim(postCode);
    const std::string town = util::Trim(city);
    const std::string road = util::Trim(street);
    std::string line;
    // A lone dash counts as no post code.
    if (!code.empty() && code != "-")
        line = code + " ";
    line += town;
    // The trim removes the blank left behind the post code when there is no city, so the line
    // reads "00-950, Długa 5" without a space before the comma.
    if (!road.empty())
        line = util::Trim(line) + ", " + road;
    return line;
}

std::string ClearEmptyNipMask(std::string_view text)
{
    const std::string trimmed = util::Trim(text);
    // The mask is compared with the untrimmed text, because trimming would take away its leading
    // blanks. A partly filled mask does not match and is returned trimmed.
    if (trimmed.empty() || text == "   -   -  -  ")
        return {};
    return trimmed;
}

std::string ClearEmptyPkwiuMask(std::string_view text)
{
    // Both the blank and the all-zero mask are removed wherever they stand in the text; what is
    // around them stays, blanks included.
    return ReplaceAll(ReplaceAll(std::string(text), "  .  .  -  .  ", ""), "00.00.00-00.00", "");
}

}  // namespace orv::app
