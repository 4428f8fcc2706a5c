/*
 * Turns section codes into Polish words, titles and settings keys. The words are UTF-8 constants,
 * converted to Windows-1250 once when Words is first called. KindWord picks the form,
 * DocumentKindName capitalises it, and both the titles and the UnexpectedRegister message build on
 * that. The tables do not change after they are built.
 */
#include "model/document_kinds.h"

#include "platform/win1250.h"
#include "util/company/company_data.h"
#include "util/dates/month_keys.h"

#include <map>

namespace orv::model {
namespace {

using orv::platform::Utf8ToWin1250;
using namespace orv::literals;
using enum SectionCode;

// Forms 0 to 8 of a kind; forms 4 and 5 have no word.
using FormWords = std::array<std::string, 9>;

// Rows are filled by position and have no place for forms 4 and 5, so the fifth word of a row is
// form 6: "fakturę" for a sales invoice.
struct TableRow {
    SectionCode kind;
    std::string_view f0, f1, f2, f3, f6, f7, f8;
};

// UTF-8 here, converted once.
constexpr TableRow kKindNames[] = {
    {kSalesInvoice, "faktura", "faktury", "faktury", "faktur", "fakturę", "faktury", ""},
    {kReceipt, "paragon", "paragony", "paragonu", "paragonów", "paragon", "paragony", ""},
    {kDeliveryNote, "dowód", "dowody dostawy", "dowodu", "dowodów", "dowód", "dowody", ""},
    {kCostEstimate, "kosztorys", "kosztorysy", "kosztorysu", "kosztorysów", "kosztorys", "kosztorysy", ""},
    {kBill, "rachunek", "rachunki", "rachunku", "rachunków", "rachunek", "rachunki", ""},
    {kOrder, "Zamówienie", "Zamówienia", "Zamówienia", "zamówień", "Zamówienie", "Zamówienia", ""},
    {kExportInvoice, "eksportowa", "eksportowe", "eksportowej", "eksportowych", "eksportową", "eksportowe", ""},
    {kCorrection, "korekta", "korekty", "korekty", "", "korektę", "korekty", ""},
    {kTransfer, "przelew", "przelewy", "przelewu", "przelewów", "przelew", "przelewy", ""},
    {kEuInvoice, "unijna", "unijne", "unijnej", "unijnych", "unijną", "unijne", ""},
    {kPurchase, "zakup", "zakupy", "zakupu", "zakupów", "zakup", "zakupy", ""},
    {kProforma, "proforma", "proformy", "proformy", "proform", "proformę", "proformy", ""},
    {kAdvanceInvoice, "zaliczkowa", "zaliczkowe", "zaliczkowej", "zaliczkowych", "zaliczkową", "zaliczkowe", ""},
    {kGoods, "towar", "towary i usługi", "towaru", "towarów", "towar", "towary", ""},
    {kCompanies, "firma", "odbiorcy i dostawcy", "firmy", "firm", "firmę", "firmy", ""},
    {kEmployee, "pracownik", "pracownicy", "pracownika", "pracowników", "pracownika", "pracowników", ""},
    {kTask, "zadanie", "zadania", "zadania", "zadań", "zadanie", "zadania", ""},
    {kAttachment, "załącznik", "załączniki", "załączniki", "", "załącznik", "załączniki", ""},
    {kProject, "projekt", "projekty", "projektu", "projektów", "projekt", "projekty", ""},
    {kTaxBook, "książka", "książka", "książki", "", "pozycję", "pozycje", "książkę"},
    {kVatSalesRegister, "VAT", "VAT", "", "", "pozycję", "pozycje", "VAT"},
    {kVatPurchaseRegister, "VAT (Zakupy)", "VAT (Zakupy)", "", "", "pozycję", "pozycje", "VAT (Zakupy)"},
    {kLumpSumLedger, "ryczałt", "ryczałt", "ryczałtu", "", "pozycję", "pozycje", ""},
    {kReports, "zestawienie", "zestawienia", "zestawienia", "zestawień", "zestawienie", "zestawienia", ""},
};

// Kinds with one word for every form.
constexpr std::pair<SectionCode, std::string_view> kOneWordKinds[] = {
    {kReceivables, "należności"},
    {kCalendar, "kalendarz"},
    {kBrowser, "przeglądarka"},
    {kDocumentTemplates, "szablony dokumentów"},
    {kEvents, "zdarzenia"},
    {kRecycleBin, "kosz"},
    {kDescription, "opis"},
    {kLinks, "powiązania"},
    {kMyEntries, "moje"},
    {kWorkOrders, "zlecenia"},
    {kFixedAssets, "środki trwałe"},
    {kWaste, "odpady"},
    {kStock, "stan magazynu"},
    {kPriceList, "cennik"},
    {kMonthSalePurchase, "sprzedaż/zakup w miesiącu"},
    {kStockByInvoices, "magazyn wg faktur"},
    {kMissingGoods, "brakujące towary"},
    {kDeliveredGoods, "dostarczane towary"},
    {kDeliveryList, "lista dostaw"},
};

// The converted words. A kind belongs in one map only: KindWord asks oneWord first, so an entry
// there would hide the forms in table.
struct Vocabulary {
    std::map<SectionCode, FormWords> table;
    std::map<SectionCode, std::string> oneWord;
    std::string documentGenitive = Utf8ToWin1250("dokumentu");
    std::string documents = Utf8ToWin1250("dokumenty");

    Vocabulary()
    {
        for (const TableRow& row : kKindNames) {
            // The lookup creates nine empty strings, and those for forms 4 and 5 stay empty.
            FormWords& forms = table[row.kind];
            forms[0] = Utf8ToWin1250(row.f0);
            forms[1] = Utf8ToWin1250(row.f1);
            forms[2] = Utf8ToWin1250(row.f2);
            forms[3] = Utf8ToWin1250(row.f3);
            forms[6] = Utf8ToWin1250(row.f6);
            forms[7] = Utf8ToWin1250(row.f7);
            forms[8] = Utf8ToWin1250(row.f8);
        }
        for (const auto& [kind, word] : kOneWordKinds)
            oneWord[kind] = Utf8ToWin1250(word);
    }
};

const Vocabulary& Words()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // source files are initialised.
    static const Vocabulary vocabulary;
    return vocabulary;
}

// The word as stored, before capitalisation.
std::string KindWord(SectionCode kind, std::uint8_t form)
{
    const Vocabulary& words = Words();
    // This kind stands in neither map. The genitive has its own word and every other form gets the
    // plural, so kAccusative gives "dokumenty".
    if (kind == kOrganizerDocuments)
        return form == kGenitive ? words.documentGenitive : words.documents;
    // The form is not looked at here, so even a form number outside KindForm yields the word.
    if (auto it = words.oneWord.find(kind); it != words.oneWord.end())
        return it->second;
    auto it = words.table.find(kind);
    // There are nine slots, so form 9 or higher gives the empty text instead of reading past the
    // array.
    if (it == words.table.end() || form >= it->second.size())
        return {};
    return it->second[form];
}

// Relies on the numeric order of the codes: a new code placed between the two ends would count as
// a trade document unless excluded like the transfer.
bool IsTradeDocument(SectionCode kind) { return kind >= kSalesInvoice && kind <= kAdvanceInvoice && kind != kTransfer; }

}  // namespace

std::string DocumentKindName(SectionCode kind, std::uint8_t form)
{
    return util::CapitalizeFirstLetter(KindWord(kind, form), false);
}

std::string DocumentKindWithNumber(SectionCode kind, std::string_view key, std::uint8_t form)
{
    const std::string name = DocumentKindName(kind, form);
    // The month key is cut off for display: a sales invoice with key "20240512/2024" becomes
    // "Faktura nr 12/2024" in the nominative.
    if (IsTradeDocument(kind))
        return name + " nr " + util::StripMonthKey(key);
    // A transfer's key is shown whole, without removing a month key.
    if (kind == kTransfer)
        return name + " " + std::string(key);
    // „ and ” of Windows-1250.
    return name + " \x84" + std::string(key) + "\x94";
}

// The numbering schemes and the deleted items are stored under this text, so renumbering the enum
// would detach them from their saved settings.
std::string DocumentKindKey(SectionCode kind) { return std::to_string(ToInt(kind)); }

std::uint8_t DocumentKindGender(SectionCode kind)
{
    // Adjectives such as "eksportowa" and "unijna" are feminine because they describe an invoice,
    // "faktura".
    switch (kind) {
    case kSalesInvoice:
    case kExportInvoice:
    case kCorrection:
    case kEuInvoice:
    case kProforma:
    case kAdvanceInvoice:
    case kCompanies:
    case kTaxBook:
    case kVatSalesRegister:
    case kVatPurchaseRegister:
    case kLumpSumLedger: return kFeminine;
    case kOrder:
    case kTask:
    case kReports: return kNeuter;
    // Any kind not listed, even one without a word, counts as masculine.
    default: return kMasculine;
    }
}

// The number is added because a code without a word has an empty name and could not be told apart
// otherwise.
UnexpectedRegister::UnexpectedRegister(SectionCode kind)
    : Error("Unexpected register: " + DocumentKindName(kind, kSectionHeading) + " (" + std::to_string(ToInt(kind)) +
            ")")
{}

// Index 3 combines 1 and 2, so the order of the words matters. The array is built on the first
// call and the reference stays valid until the program ends.
const std::array<std::string, 4>& PriorityNames()
{
    static const std::array<std::string, 4> names = {"Brak"_w, "Pilne"_w, "Ważne"_w, "Ważne + Pilne"_w};
    return names;
}

const std::array<std::string, 4>& AvailabilityNames()
{
    static const std::array<std::string, 4> names = {"Wolny"_w, "Propozycja"_w, "Zajęty"_w, "Na zewnątrz"_w};
    return names;
}

// Keeps the same language order as CopyLabels, so one index serves both tables.
const std::array<std::string, 2>& OriginalLabels()
{
    static const std::array<std::string, 2> labels = {"[Oryginał]"_w, "[Original]"_w};
    return labels;
}

const std::array<std::string, 2>& CopyLabels()
{
    static const std::array<std::string, 2> labels = {"[Kopia]"_w, "[Copy]"_w};
    return labels;
}

}  // namespace orv::model
