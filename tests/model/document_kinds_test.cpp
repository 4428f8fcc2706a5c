/*
 * Checks the Polish words for document and section kinds and the titles, keys, genders and error
 * texts built around the kind codes. Two tables hold the expected words: kinds with a word per
 * grammatical form, and kinds with one word for any form. NamedCodes joins their codes into the
 * set of known kinds, which the tests for missing words and for checked number conversion use as
 * their reference. A new kind therefore has to be entered in a table here, or those tests fail.
 * Results are in Windows-1250 and are mostly converted to UTF-8 before comparison.
 */
#include "model/document_kinds.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

using namespace orv::model;
using namespace orv::literals;
using orv::platform::Win1250ToUtf8;

namespace {

// Takes plain numbers and converts them unchecked, so that codes and forms without a meaning can
// be asked for as well.
std::string Name(int kind, int form)
{
    return Win1250ToUtf8(
        DocumentKindName(SectionCodeFromInt(static_cast<std::uint8_t>(kind)), static_cast<std::uint8_t>(form)));
}

// An empty string in a row is an expectation too: that form of the kind has no word.
struct KindRow {
    int kind;
    const char* forms[7];  // forms 0, 1, 2, 3, 6, 7, 8
};

// The words as messages show them: first letter upper-cased.
const KindRow kTable[] = {
    {1, {"Faktura", "Faktury", "Faktury", "Faktur", "Fakturę", "Faktury", ""}},
    {2, {"Paragon", "Paragony", "Paragonu", "Paragonów", "Paragon", "Paragony", ""}},
    {3, {"Dowód", "Dowody dostawy", "Dowodu", "Dowodów", "Dowód", "Dowody", ""}},
    {4, {"Kosztorys", "Kosztorysy", "Kosztorysu", "Kosztorysów", "Kosztorys", "Kosztorysy", ""}},
    {5, {"Rachunek", "Rachunki", "Rachunku", "Rachunków", "Rachunek", "Rachunki", ""}},
    {6, {"Zamówienie", "Zamówienia", "Zamówienia", "Zamówień", "Zamówienie", "Zamówienia", ""}},
    {7, {"Eksportowa", "Eksportowe", "Eksportowej", "Eksportowych", "Eksportową", "Eksportowe", ""}},
    {8, {"Korekta", "Korekty", "Korekty", "", "Korektę", "Korekty", ""}},
    {9, {"Przelew", "Przelewy", "Przelewu", "Przelewów", "Przelew", "Przelewy", ""}},
    {10, {"Unijna", "Unijne", "Unijnej", "Unijnych", "Unijną", "Unijne", ""}},
    {11, {"Zakup", "Zakupy", "Zakupu", "Zakupów", "Zakup", "Zakupy", ""}},
    {12, {"Proforma", "Proformy", "Proformy", "Proform", "Proformę", "Proformy", ""}},
    {13, {"Zaliczkowa", "Zaliczkowe", "Zaliczkowej", "Zaliczkowych", "Zaliczkową", "Zaliczkowe", ""}},
    {100, {"Towar", "Towary i usługi", "Towaru", "Towarów", "Towar", "Towary", ""}},
    {150, {"Firma", "Odbiorcy i dostawcy", "Firmy", "Firm", "Firmę", "Firmy", ""}},
    {152, {"Pracownik", "Pracownicy", "Pracownika", "Pracowników", "Pracownika", "Pracowników", ""}},
    {153, {"Zadanie", "Zadania", "Zadania", "Zadań", "Zadanie", "Zadania", ""}},
    {155, {"Załącznik", "Załączniki", "Załączniki", "", "Załącznik", "Załączniki", ""}},
    {156, {"Projekt", "Projekty", "Projektu", "Projektów", "Projekt", "Projekty", ""}},
    {200, {"Książka", "Książka", "Książki", "", "Pozycję", "Pozycje", "Książkę"}},
    {201, {"VAT", "VAT", "", "", "Pozycję", "Pozycje", "VAT"}},
    {202, {"VAT (Zakupy)", "VAT (Zakupy)", "", "", "Pozycję", "Pozycje", "VAT (Zakupy)"}},
    {205, {"Ryczałt", "Ryczałt", "Ryczałtu", "", "Pozycję", "Pozycje", ""}},
    {210, {"Zestawienie", "Zestawienia", "Zestawienia", "Zestawień", "Zestawienie", "Zestawienia", ""}},
};

const std::pair<int, const char*> kOneWord[] = {
    {120, "Należności"},
    {121, "Kalendarz"},
    {122, "Przeglądarka"},
    {123, "Szablony dokumentów"},
    {124, "Zdarzenia"},
    {125, "Kosz"},
    {154, "Opis"},
    {157, "Powiązania"},
    {158, "Moje"},
    {160, "Zlecenia"},
    {203, "Środki trwałe"},
    {204, "Odpady"},
    {211, "Stan magazynu"},
    {212, "Cennik"},
    {213, "Sprzedaż/zakup w miesiącu"},
    {214, "Magazyn wg faktur"},
    {215, "Brakujące towary"},
    {216, "Dostarczane towary"},
    {217, "Lista dostaw"},
};

// The codes with a word: those of the tables and 159 (organizer documents).
std::set<int> NamedCodes()
{
    // 159 fits neither table and is added by hand: form 2 has a word of its own and the other
    // forms share one.
    std::set<int> named = {159};
    for (const KindRow& row : kTable)
        named.insert(row.kind);
    for (const auto& [kind, word] : kOneWord)
        named.insert(kind);
    return named;
}

}  // namespace

TEST(DocumentKindName, EveryFormOfTheKindTable)
{
    // Maps a column of the table to its form number. Column 4 is form 6, so kind 1 must give
    // "Fakturę" there. Both arrays have to keep the same order.
    const int forms[7] = {0, 1, 2, 3, 6, 7, 8};
    for (const KindRow& row : kTable) {
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Name(row.kind, forms[i]), row.forms[i]) << "kind " << row.kind << " form " << forms[i];
        // Forms 4 and 5 have no word, nor any form above 8.
        for (int form : {4, 5, 9, 10, 255})
            EXPECT_EQ(Name(row.kind, form), "") << "kind " << row.kind << " form " << form;
    }
}

TEST(DocumentKindName, OneWordKindsGiveTheirWordForEveryForm)
{
    // Form numbers are not checked for these kinds: even 200 gives the word, where a kind of the
    // first table would give an empty text.
    for (const auto& [kind, word] : kOneWord)
        for (int form : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 200})
            EXPECT_EQ(Name(kind, form), word) << "kind " << kind << " form " << form;
    for (int form : {0, 1, 3, 4, 5, 6, 7, 8, 12})
        EXPECT_EQ(Name(159, form), "Dokumenty") << "form " << form;
    EXPECT_EQ(Name(159, 2), "Dokumentu");
}

TEST(DocumentKindName, CodesWithoutAWordGiveTheEmptyText)
{
    const std::set<int> named = NamedCodes();
    // Runs through the whole range of a byte, so a word added for a code without an entry in the
    // tables shows up here.
    for (int kind = 0; kind <= 255; ++kind) {
        if (named.count(kind))
            continue;
        for (int form = 0; form <= 9; ++form)
            EXPECT_EQ(Name(kind, form), "") << "kind " << kind << " form " << form;
    }
}

TEST(SectionCode, StoredNumbersConvertBothWays)
{
    // Every code the enumeration names has a word; no other code has one.
    const std::set<int> named = NamedCodes();
    // Starts and ends one step outside a byte. Narrowed to a byte, -1 would become 255 and 256
    // would become 0, so the check has to look at the full number.
    for (int number = -1; number <= 256; ++number) {
        const std::optional<SectionCode> code = TrySectionCodeFromInt(number);
        ASSERT_EQ(code.has_value(), named.count(number) == 1) << "number " << number;
        if (code) {
            EXPECT_EQ(ToInt(*code), number);
        }
    }
    EXPECT_EQ(TrySectionCodeFromInt(11), SectionCode::kPurchase);
    // The unchecked conversion keeps any byte.
    EXPECT_EQ(ToInt(SectionCodeFromInt(99)), 99);
}

TEST(DocumentKindWithNumber, TitlesByKind)
{
    // An invoice key begins with six digits of year and month, which the title drops: "202401FV
    // 1/01/2024" leaves "FV 1/01/2024". The last argument is the word form, as the accusative
    // "Proformę" for 6 shows.
    EXPECT_EQ(Win1250ToUtf8(DocumentKindWithNumber(SectionCode::kSalesInvoice, "202401FV 1/01/2024", 0)),
              "Faktura nr FV 1/01/2024");
    EXPECT_EQ(Win1250ToUtf8(DocumentKindWithNumber(SectionCode::kProforma, "2024037/3/2024", 6)),
              "Proformę nr 7/3/2024");
    // A transfer's key is shown whole and without "nr".
    EXPECT_EQ(Win1250ToUtf8(DocumentKindWithNumber(SectionCode::kTransfer, "12", 0)), "Przelew 12");
    // Other kinds quote the key. This line compares the raw Windows-1250 bytes, where 0x84 and
    // 0x94 are the opening and closing quotes and 0xF1 is ń.
    EXPECT_EQ(DocumentKindWithNumber(SectionCode::kTask, "Zadzwoń"_w, 6), "Zadanie \x84Zadzwo\xF1\x94");
    EXPECT_EQ(Win1250ToUtf8(DocumentKindWithNumber(SectionCode::kGoods, "Śruba"_w, 0)), "Towar „Śruba”");
    // A kind without a word still quotes the key.
    EXPECT_EQ(Win1250ToUtf8(DocumentKindWithNumber(SectionCodeFromInt(151), "X", 0)), " „X”");
}

TEST(DocumentKindKey, DecimalCodeWithoutLeadingZeros)
{
    EXPECT_EQ(DocumentKindKey(SectionCodeFromInt(1)), "1");
    EXPECT_EQ(DocumentKindKey(SectionCodeFromInt(13)), "13");
    EXPECT_EQ(DocumentKindKey(SectionCodeFromInt(205)), "205");
    // Zero must give the digit and not an empty text.
    EXPECT_EQ(DocumentKindKey(SectionCodeFromInt(0)), "0");
}

TEST(DocumentKindGender, ByCode)
{
    const std::set<int> feminine = {1, 7, 8, 10, 12, 13, 150, 200, 201, 202, 205};
    const std::set<int> neuter = {6, 153, 210};
    for (int kind = 0; kind <= 255; ++kind) {
        // Codes in neither set count as masculine, including those that have no word at all.
        const int expected = feminine.count(kind) ? kFeminine : neuter.count(kind) ? kNeuter : kMasculine;
        EXPECT_EQ(DocumentKindGender(SectionCodeFromInt(static_cast<std::uint8_t>(kind))), expected) << "kind " << kind;
    }
}

TEST(UnexpectedRegister, NamesTheKindHeadingAndTheCode)
{
    try {
        throw UnexpectedRegister(SectionCode::kPurchase);
    } catch (const orv::Error& e) {
        EXPECT_STREQ(e.what(), "Unexpected register: Zakupy (11)");
    }
    // "Towary i usługi" is form 1 of the kind, the heading; form 7 would read just "Towary". That
    // settles which form the message uses.
    EXPECT_EQ(Win1250ToUtf8(UnexpectedRegister(SectionCode::kGoods).what()),
              "Unexpected register: Towary i usługi (100)");
    // A code without a word leaves its place empty, hence the two spaces before the bracket.
    EXPECT_STREQ(UnexpectedRegister(SectionCodeFromInt(99)).what(), "Unexpected register:  (99)");
}

TEST(WordTables, ByIndex)
{
    // The parameter is generic because the tables need only be iterable as strings, whatever
    // container each one uses.
    auto utf8 = [](const auto& table) {
        std::vector<std::string> out;
        for (const std::string& s : table)
            out.push_back(Win1250ToUtf8(s));
        return out;
    };
    // The order counts as much as the words, since they are looked up by index. Priority 3 is the
    // sum of 1 and 2, and its text joins the words of both.
    EXPECT_EQ(utf8(PriorityNames()), (std::vector<std::string>{"Brak", "Pilne", "Ważne", "Ważne + Pilne"}));
    EXPECT_EQ(utf8(AvailabilityNames()), (std::vector<std::string>{"Wolny", "Propozycja", "Zajęty", "Na zewnątrz"}));
    EXPECT_EQ(utf8(OriginalLabels()), (std::vector<std::string>{"[Oryginał]", "[Original]"}));
    EXPECT_EQ(utf8(CopyLabels()), (std::vector<std::string>{"[Kopia]", "[Copy]"}));
}
