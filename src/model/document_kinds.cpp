#include "model/document_kinds.h"

#include "platform/win1250.h"
#include "util/company/company_data.h"
#include "util/dates/month_keys.h"

#include <map>

namespace orv::model {
namespace {

using orv::platform::Utf8ToWin1250;
using namespace orv::literals;

// Forms 0 to 8 of a kind; forms 4 and 5 have no word.
using FormWords = std::array<std::string, 9>;

struct TableRow {
    SectionCode kind;
    std::string_view f0, f1, f2, f3, f6, f7, f8;
};

// UTF-8 here, converted once.
constexpr TableRow kKindNames[] = {
    {1, "faktura", "faktury", "faktury", "faktur", "fakturę", "faktury", ""},
    {2, "paragon", "paragony", "paragonu", "paragonów", "paragon", "paragony", ""},
    {3, "dowód", "dowody dostawy", "dowodu", "dowodów", "dowód", "dowody", ""},
    {4, "kosztorys", "kosztorysy", "kosztorysu", "kosztorysów", "kosztorys", "kosztorysy", ""},
    {5, "rachunek", "rachunki", "rachunku", "rachunków", "rachunek", "rachunki", ""},
    {6, "Zamówienie", "Zamówienia", "Zamówienia", "zamówień", "Zamówienie", "Zamówienia", ""},
    {7, "eksportowa", "eksportowe", "eksportowej", "eksportowych", "eksportową", "eksportowe", ""},
    {8, "korekta", "korekty", "korekty", "", "korektę", "korekty", ""},
    {9, "przelew", "przelewy", "przelewu", "przelewów", "przelew", "przelewy", ""},
    {10, "unijna", "unijne", "unijnej", "unijnych", "unijną", "unijne", ""},
    {11, "zakup", "zakupy", "zakupu", "zakupów", "zakup", "zakupy", ""},
    {12, "proforma", "proformy", "proformy", "proform", "proformę", "proformy", ""},
    {13, "zaliczkowa", "zaliczkowe", "zaliczkowej", "zaliczkowych", "zaliczkową", "zaliczkowe", ""},
    {100, "towar", "towary i usługi", "towaru", "towarów", "towar", "towary", ""},
    {150, "firma", "odbiorcy i dostawcy", "firmy", "firm", "firmę", "firmy", ""},
    {152, "pracownik", "pracownicy", "pracownika", "pracowników", "pracownika", "pracowników", ""},
    {153, "zadanie", "zadania", "zadania", "zadań", "zadanie", "zadania", ""},
    {155, "załącznik", "załączniki", "załączniki", "", "załącznik", "załączniki", ""},
    {156, "projekt", "projekty", "projektu", "projektów", "projekt", "projekty", ""},
    {200, "książka", "książka", "książki", "", "pozycję", "pozycje", "książkę"},
    {201, "VAT", "VAT", "", "", "pozycję", "pozycje", "VAT"},
    {202, "VAT (Zakupy)", "VAT (Zakupy)", "", "", "pozycję", "pozycje", "VAT (Zakupy)"},
    {205, "ryczałt", "ryczałt", "ryczałtu", "", "pozycję", "pozycje", ""},
    {210, "zestawienie", "zestawienia", "zestawienia", "zestawień", "zestawienie", "zestawienia", ""},
};

// Kinds with one word for every form.
constexpr std::pair<SectionCode, std::string_view> kOneWordKinds[] = {
    {120, "należności"},
    {121, "kalendarz"},
    {122, "przeglądarka"},
    {123, "szablony dokumentów"},
    {124, "zdarzenia"},
    {125, "kosz"},
    {154, "opis"},
    {157, "powiązania"},
    {158, "moje"},
    {160, "zlecenia"},
    {203, "środki trwałe"},
    {204, "odpady"},
    {211, "stan magazynu"},
    {212, "cennik"},
    {213, "sprzedaż/zakup w miesiącu"},
    {214, "magazyn wg faktur"},
    {215, "brakujące towary"},
    {216, "dostarczane towary"},
    {217, "lista dostaw"},
};

struct Vocabulary {
    std::map<SectionCode, FormWords> table;
    std::map<SectionCode, std::string> oneWord;
    std::string documentGenitive = Utf8ToWin1250("dokumentu");
    std::string documents = Utf8ToWin1250("dokumenty");

    Vocabulary()
    {
        for (const TableRow& row : kKindNames) {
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
    static const Vocabulary vocabulary;
    return vocabulary;
}

// The word as stored, before capitalisation.
std::string KindWord(SectionCode kind, std::uint8_t form)
{
    const Vocabulary& words = Words();
    if (kind == kOrganizerDocuments)
        return form == kGenitive ? words.documentGenitive : words.documents;
    if (auto it = words.oneWord.find(kind); it != words.oneWord.end())
        return it->second;
    auto it = words.table.find(kind);
    if (it == words.table.end() || form >= it->second.size())
        return {};
    return it->second[form];
}

bool IsTradeDocument(SectionCode kind) { return kind >= kSalesInvoice && kind <= kAdvanceInvoice && kind != kTransfer; }

}  // namespace

std::string DocumentKindName(SectionCode kind, std::uint8_t form)
{
    return util::CapitalizeFirstLetter(KindWord(kind, form), false);
}

std::string DocumentKindWithNumber(SectionCode kind, std::string_view key, std::uint8_t form)
{
    const std::string name = DocumentKindName(kind, form);
    if (IsTradeDocument(kind))
        return name + " nr " + util::StripMonthKey(key);
    if (kind == kTransfer)
        return name + " " + std::string(key);
    // „ and ” of Windows-1250.
    return name + " \x84" + std::string(key) + "\x94";
}

std::string DocumentKindKey(SectionCode kind) { return std::to_string(kind); }

std::uint8_t DocumentKindGender(SectionCode kind)
{
    switch (kind) {
    case 1:
    case 7:
    case 8:
    case 10:
    case 12:
    case 13:
    case 150:
    case 200:
    case 201:
    case 202:
    case 205: return kFeminine;
    case 6:
    case 153:
    case 210: return kNeuter;
    default: return kMasculine;
    }
}

UnexpectedRegister::UnexpectedRegister(SectionCode kind)
    : Error("Unexpected register: " + DocumentKindName(kind, kSectionHeading) + " (" + std::to_string(kind) + ")")
{}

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
