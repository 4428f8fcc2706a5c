/*
 * Checks how company data is validated, parsed and formatted: tax numbers, masked input, address
 * blocks in free text, street prefixes and company names. Most tests walk a table of inputs and
 * expected results, so a new case is usually one more row. The block parser fills five output
 * strings, which Parse gathers into one Parsed value and ExpectParsed compares field by field.
 * Literals with Polish letters carry the _w suffix, and new rows with such letters need it too. No
 * test depends on state left by another.
 */
#include "util/company/company_data.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;

namespace {

// The tenth digit must equal the weighted sum of the first nine modulo 11, with weights 6, 5, 7,
// 2, 3, 4, 5, 6, 7. For 1112223349 the sum is 97, which leaves 9. 1100000000 would satisfy this
// (sum 11, remainder 0), so its row tests the range of the first three digits and nothing else.
TEST(CompanyData, IsValidNip)
{
    struct Case {
        std::string nip;
        // strict outranks acceptOtherLength: PL12345 passes with the latter alone and fails with
        // both. Without strict, empty text and text that is no number pass, so a true result does
        // not prove that a number is present.
        bool acceptOtherLength, strict, want;
    };
    for (const Case& c : std::vector<Case>{
             // One ten-digit number written in several ways.
             {"1112223349", false, true, true},
             {"111-222-33-49", false, true, true},
             {"PL1112223349", false, true, true},
             {"pl 111 222 33 49", false, true, true},
             {"1112223348", false, false, false},  // wrong check digit
             {"1234563218", false, true, true},
             {"9990000008", false, true, true},
             {"1110000007", false, true, true},
             {"1100000000", false, false, false},  // office 110 is below the range
             {"0001234560", false, false, false},
             // Weighted sum leaving remainder 10: no check digit fits, 0 neither.
             {"1234560020", false, false, false},
             {"1234560020", true, false, false},
             // Other countries' numbers of digits pass, whatever their length.
             {"DE123", false, true, true},
             {"de 123-456", false, true, true},
             {"DE12A", false, false, true},
             {"DE12A", false, true, false},
             {"DE", false, false, true},
             {"DE", false, true, false},
             // Empty or not a number: only strict refuses.
             {"", false, false, true},
             {"", true, false, true},
             {"", false, true, false},
             {"12A4567890", false, false, true},
             {"12A4567890", false, true, false},
             // Polish numbers of another length.
             {"PL12345", true, false, true},
             {"PL12345", false, false, false},
             {"PL12345", true, true, false},
             {"12345678901", true, false, true},
         })
        EXPECT_EQ(IsValidNip(c.nip, {.AcceptOtherLength = c.acceptOtherLength, .Strict = c.strict}), c.want)
            << c.nip << " other length " << c.acceptOtherLength << " strict " << c.strict;
}

// A prefix is two leading letters; it comes back in the case it was typed in, while ComparableNip
// capitalizes it. In the row with Ą, that letter is dropped and the pl behind it still counts as
// the country, which leaves 1.
TEST(CompanyData, CountryPrefixAndWeightedSum)
{
    // Starts non-empty so that a call which failed to write the prefix would show up.
    std::string prefix = "x";
    std::string rest;
    SplitCountryPrefix("de 12-3", prefix, rest);
    EXPECT_EQ(prefix, "de");
    EXPECT_EQ(rest, "123");
    // The prefix still holds "de" from the call before, so this also proves that it is cleared
    // when the text starts with a digit. A single letter, as below, is no prefix either.
    SplitCountryPrefix("1D23", prefix, rest);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(rest, "1D23");
    SplitCountryPrefix("P", prefix, rest);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(rest, "P");

    // Compared numbers: letters and digits in capitals, without "PL".
    for (const auto& [nip, want] : std::vector<std::pair<std::string, std::string>>{{"pl 676-246-85-42", "6762468542"},
                                                                                    {"6762468542", "6762468542"},
                                                                                    {"de 12.3", "DE123"},
                                                                                    {"Ąpl1"_w, "1"},
                                                                                    {"", ""}})
        EXPECT_EQ(ComparableNip(nip), want) << nip;

    // 1*6 + 1*5 + 1*7 + 2*2 + 2*3 + 2*4 + 3*5 + 3*6 + 4*7 = 97. The second call has only two
    // digits for three weights: 1*6 + 2*5 = 16.
    EXPECT_EQ(WeightedDigitSum("111222334", "657234567"), 97);
    EXPECT_EQ(WeightedDigitSum("12", "657"), 16);  // missing digits count 0
}

TEST(CompanyData, ApplyInputMask)
{
    struct Case {
        std::string text, mask;
        // How many mask places beyond the typed text are still looked at for separators. With 12
        // typed, 1 reaches the hyphen and 0 does not. With 123 and 2, the fifth place is a digit
        // slot that stays empty and the sixth is the full stop, hence "12.3.".
        int extra;
        std::string want;
    };
    for (const Case& c : std::vector<Case>{
             {"12345", "nn-nnn", 1, "12-345"},
             {"12", "nn-nnn", 1, "12-"},
             {"12", "nn-nnn", 0, "12"},
             {"1a2", "nn-nnn", 0, "12"},
             {"12-3", "nn-nnn", 0, "12-3"},
             {"12 34 56 78", "nn-nnn", 1, "12-345"},  // cut to the mask's slots
             {"", "nn-nnn", 1, ""},
             {"ab12cd", "LLnn", 0, "AB12"},
             {"a1b2", "llnn", 0, "ab2"},  // a digit where a letter belongs is dropped
             {"x9", "Aa", 0, "X9"},
             {"1234567", "nn.nn.nn.n", 0, "12.34.56.7"},
             {"123", "nn.nn.nn.n", 2, "12.3."},
             {"123", "nn", 0, "12"},
             {"abc", "", 0, ""},
         })
        EXPECT_EQ(ApplyInputMask(c.text, c.mask, c.extra), c.want) << c.text << " " << c.mask << " " << c.extra;
    EXPECT_EQ(ApplyInputMask("00950", kPostalCodeMask, 1), "00-950");
}

// The rows fill this by position, and all five fields are strings, so reordering them would still
// compile but compare the wrong values.
struct Parsed {
    std::string name, street, postalCode, city, nip;
};

// Without a list of known cities the parser gets a null pointer and has to find the city from the
// layout of the text alone.
Parsed Parse(std::string_view text, const TStringList* knownCities = nullptr)
{
    Parsed p;
    ParseCompanyDataBlock(text, p.name, p.street, p.postalCode, p.city, p.nip, knownCities);
    return p;
}

// Compares field by field without stopping at the first difference, so one run shows every field
// that went wrong. A failure is reported at the lines below, not at the caller's row, so the text
// in the message is what identifies the case.
void ExpectParsed(const Parsed& got, const Parsed& want, std::string_view text)
{
    EXPECT_EQ(got.name, want.name) << text;
    EXPECT_EQ(got.street, want.street) << text;
    EXPECT_EQ(got.postalCode, want.postalCode) << text;
    EXPECT_EQ(got.city, want.city) << text;
    EXPECT_EQ(got.nip, want.nip) << text;
}

// The rows go from clear layouts to vague ones: line breaks and a postal code first, then commas,
// then bare words. The tax number is taken out wherever it stands, with its label, and keeps its
// hyphens. The first letters of name, street and city come back as capitals even when typed small.
TEST(CompanyData, ParseCompanyDataBlock)
{
    struct Case {
        std::string text;
        Parsed want;
    };
    for (const Case& c : std::vector<Case>{
             {"Firma X Sp. z o.o.\r\nul. Długa 5\r\n00-950 Warszawa\r\nNIP: 111-222-33-44"_w,
              {"Firma X Sp. z o.o", "ul. Długa 5"_w, "00-950", "Warszawa", "111-222-33-44"}},
             // The word before the postal code is taken for the street.
             {"Firma X 00-950 Warszawa", {"Firma", "X", "00-950", "Warszawa", ""}},
             {"Kowalczyk, Długa 5 Warszawa"_w, {"Kowalczyk", "Długa 5"_w, "", "Warszawa", ""}},
             // "nn - nnn" is joined up; a comma after the street goes.
             {"  firma, ul.długa 5, 00 - 950 warszawa  "_w, {"Firma", "ul. Długa 5"_w, "00-950", "Warszawa", ""}},
             // A house number before the postal code belongs to the street.
             {"Firma Kowalski Długa 12 00-950 Warszawa"_w, {"Firma Kowalski", "Długa 12"_w, "00-950", "Warszawa", ""}},
             // A postal code first, then a one-word city and a street without a
             // number: the city has two words.
             {"Firma 00-950 Nowa Wieś"_w, {"Firma", "", "00-950", "Nowa Wieś"_w, ""}},
             // With no street, what follows the postal code is the city, not lost.
             {"00-950 Warszawa", {"", "", "00-950", "Warszawa", ""}},
             {"NIP 1234563218 Firma ABC", {"Firma ABC", "", "", "", "1234563218"}},
             // Without a break or postal code the last words decide.
             {"Firma Kowalski Długa 5"_w, {"Firma Kowalski", "Długa 5"_w, "", "", ""}},
             {"Firma Kowalski Warszawa", {"Firma Kowalski", "", "", "Warszawa", ""}},
             {"Sklep; Rynek 5, Kraków"_w, {"Sklep", "Kraków"_w, "", "Rynek 5", ""}},
             {"Piekarnia\r\nGdańsk"_w, {"Piekarnia", "Gdańsk"_w, "", "", ""}},
             {"Jan", {"Jan", "", "", "", ""}},
             {"", {"", "", "", "", ""}},
             {"tel\t123", {"Tel 123", "", "", "", ""}},
         })
        ExpectParsed(Parse(c.text), c.want, c.text);
}

TEST(CompanyData, ParseCompanyDataBlockWithKnownCities)
{
    TStringList cities{"Kraków"_w, "Nowy Sącz"_w};
    // The city stands between name and street with no break around it; finding it in the list is
    // what separates the two.
    ExpectParsed(Parse("Jan Nowak Kraków Długa 5"_w, &cities), {"Jan Nowak", "Długa 5"_w, "", "Kraków"_w, ""},
                 "known city in the name");
    ExpectParsed(Parse("Firma ABC, Nowy Sącz Długa 5"_w, &cities), {"Firma ABC", "Długa 5"_w, "", "Nowy Sącz"_w, ""},
                 "known city in the street");
    // Same text as above without the list: the city's words stay in the street and the city is
    // empty.
    ExpectParsed(Parse("Firma ABC, Nowy Sącz Długa 5"_w), {"Firma ABC", "Nowy Sącz Długa 5"_w, "", "", ""},
                 "no known cities");
    // Krakówek starts with the listed Kraków, and a match on the beginning alone would cut it in
    // two.
    ExpectParsed(Parse("Firma ABC, Krakówek Długa 5"_w, &cities), {"Firma ABC", "Krakówek Długa 5"_w, "", "", ""},
                 "not a whole word");
}

TEST(CompanyData, DigitGroupsAndBreaks)
{
    // The run of eleven digits is passed over rather than cut to ten. The group found keeps its
    // separators, so callers that need bare digits must strip them.
    EXPECT_EQ(ExtractDigitGroup("tel 12345678901 nip 123-456-78-90", 10), "123-456-78-90");
    EXPECT_EQ(ExtractDigitGroup("nip: 1234567890.", 10), "1234567890.");
    // The first four groups hold exactly ten digits (2 + 3 + 2 + 3), yet they are not returned, as
    // another digit follows.
    EXPECT_EQ(ExtractDigitGroup("12 345 67 890 1", 10), "");
    // Both 123-45 and 00-950 have five digits; the first one wins.
    EXPECT_EQ(ExtractDigitGroup("123-45 x 00-950 Waw", 5), "123-45");
    EXPECT_EQ(ExtractDigitGroup("", 10), "");

    // Positions count from 1, which leaves 0 free to mean that no break follows. The result need
    // not be the nearest break: here the comma at 4 is returned, not the semicolon at 2.
    EXPECT_EQ(NextBreakPos("a;b,c", 0), 4);
    EXPECT_EQ(NextBreakPos("a;b,c", 4), 0);
    EXPECT_EQ(NextBreakPos("a;b", 0), 2);
    // A Windows line end is reported at its carriage return, position 4, and is preferred to the
    // lone line feed at 2.
    EXPECT_EQ(NextBreakPos("a\nb\r\nc", 0), 4);
    EXPECT_EQ(NextBreakPos("a\rb", 0), 2);
    EXPECT_EQ(NextBreakPos("a b", 0), 0);
}

// With the flag set, the abbreviation stays small, gets its full stop and one space, and the word
// after it is capitalized. Words that merely begin like an abbreviation, such as ulica or plac,
// are treated as plain text. An abbreviation with nothing after it is left as it is.
TEST(CompanyData, StreetPrefixes)
{
    // The functions run while the table is being built, so a failure prints the result and the
    // expected text but not the input.
    struct Case {
        std::string got, want;
    };
    for (const Case& c : std::vector<Case>{
             {CapitalizeFirstLetter("ul.długa"_w, true), "ul. Długa"_w},
             {CapitalizeFirstLetter("ul  długa"_w, true), "ul. Długa"_w},
             {CapitalizeFirstLetter("os. zielone"_w, true), "os. Zielone"_w},
             {CapitalizeFirstLetter("ulica długa"_w, true), "Ulica długa"_w},
             {CapitalizeFirstLetter("ul. długa"_w, false), "Ul. długa"_w},
             {CapitalizeFirstLetter("łódź"_w, false), "Łódź"_w},
             {CapitalizeFirstLetter("", true), ""},
             {NormalizeStreetPrefix("ul długa"_w), "ul. Długa"_w},
             {NormalizeStreetPrefix("Al.Jana"_w), "al. Jana"_w},
             {NormalizeStreetPrefix("plac Zamkowy"_w), "Plac Zamkowy"_w},
             {NormalizeStreetPrefix("PL. ŚWIĘTY"_w), "pL. ŚWIĘTY"_w},  // only the first letter
             {NormalizeStreetPrefix("os.Ł"_w), "os. Ł"_w},
             {NormalizeStreetPrefix("ul"), "ul"},
             {NormalizeStreetPrefix("u"), "u"},
             {NormalizeStreetPrefix("Ul"), "Ul"},
             {NormalizeStreetPrefix("ul."), "ul."},
             {NormalizeStreetPrefix("długa"_w), "Długa"_w},
             {NormalizeStreetPrefix(""), ""},
             {RemoveStreetPrefix("al. Długa"_w), "Długa"_w},
             {RemoveStreetPrefix("ulica X"), "ica X"},
             {RemoveStreetPrefix(" ul. Długa"_w), ". Długa"_w},
             {RemoveStreetPrefix(" OS. Zielone "), "Zielone"},
             {RemoveStreetPrefix("Długa"_w), "Długa"_w},
         })
        EXPECT_EQ(c.got, c.want);
}

// Forms go from both ends of the name, along with quotes and the ampersand. Firmament and Sadownik
// guard against cutting a name that merely begins with the letters of a form.
TEST(CompanyData, StripCompanyForms)
{
    struct Case {
        std::string name, want;
    };
    for (const Case& c : std::vector<Case>{
             {"P.P.H.U. Kowal Sp. z o.o.", "Kowal"},
             {"ZAKŁAD USŁUGOWY Jan Kowalski s.c."_w, "Jan Kowalski"},
             {"Przedsiebiorstwo Handlowo-Usługowe \"Marek\""_w, "Marek"},
             {"FPHU Kowal", "Kowal"},
             {"F.H.U.P. Kowal", "Kowal"},
             {"pphu kowal", "pphu kowal"},  // abbreviations match in capitals only
             {"Kowal Spółka Akcyjna"_w, "Kowal"},
             {"Firmament", "Firmament"},
             {"Sadownik S.A.", "Sadownik"},
             {"Kowal & Syn", "Kowal Syn"},
         })
        EXPECT_EQ(StripCompanyForms(c.name), c.want) << c.name;
}

// CleanNamePart takes one comma from each end, so doubled commas leave one behind, and it keeps a
// full stop. StripShortLabel also removes a label in the middle of the text, but leaves long ones.
// The number given to RemoveDigitRuns is the shortest run removed: with 2, the single 1 stays
// while 22 and 333 go.
TEST(CompanyData, NameParts)
{
    struct Case {
        std::string got, want;
    };
    for (const Case& c : std::vector<Case>{
             {CleanNamePart("  \"Firma\"  X, "), "Firma X"},
             {CleanNamePart("-Firma.-"), "Firma."},
             {CleanNamePart(",,a,,"), ",a,"},
             {StripShortLabel("Tel: 123"), "123"},
             {StripShortLabel("Firma X NIP: 1"), "Firma X 1"},
             {StripShortLabel("Adres korespondencyjny: X"), "Adres korespondencyjny: X"},
             {StripShortLabel("bez etykiety"), "bez etykiety"},
             {RemoveDigitRuns("a1b22c333", 2), "a1bc"},
             {RemoveDigitRuns("12", 3), "12"},
         })
        EXPECT_EQ(c.got, c.want);
}

// The width applies to a line: "Firma X, Długa 5" has 16 characters, so it fits in 50 but not in
// 10. In the wrapped form the street takes the second line and the postal code and city are left
// out. The city is removed from the end of a name, not from its start.
TEST(CompanyData, CompanyAddressBlock)
{
    struct Case {
        std::string name, street, postalCode, city;
        int width, lines;
        std::string want;
    };
    for (const Case& c : std::vector<Case>{
             {"Firma X", "ul. Długa 5"_w, "00-950", "Warszawa", 50, 2, "Firma X, Długa 5\r\n00-950 Warszawa"_w},
             {"Firma X", "ul. Długa 5"_w, "00-950", "Warszawa", 40, 1, "Firma X, Długa 5 00-950 Warszawa"_w},
             // The street cut away by the width: the wrapped form.
             {"Firma X", "ul. Długa 5"_w, "00-950", "Warszawa", 10, 2, "Firma X \r\nDługa 5"_w},
             {"Firma X", "", "00-950", "Warszawa", 50, 2, "Firma X, \r\n00-950 Warszawa"},
             // Labels, numbers, a street and the city go from the name.
             {"\"Firma X\" tel: 221234567 ul. Polna 1 Warszawa", "Polna 1", "00-950", "Warszawa", 50, 2,
              "Firma X, Polna 1\r\n00-950 Warszawa"},
             {"Sklep Warszawa", "Polna 1", "00-950", "Warszawa", 50, 2, "Sklep, Polna 1\r\n00-950 Warszawa"},
             {"Warszawa Sklep", "Polna 1", "00-950", "Warszawa", 50, 2, "Warszawa Sklep, Polna 1\r\n00-950 Warszawa"},
             {"", "", "", "", 50, 2, ""},
         })
        EXPECT_EQ(CompanyAddressBlock(c.name, c.street, c.postalCode, c.city, c.width, c.lines), c.want)
            << c.name << " / " << c.street << " at " << c.width;

    const TStringList forms{"sc", "s.c"};  // the name has lost its last full stop by then
    EXPECT_EQ(CompanyAddressBlock("Kowal s.c.", "Polna 1", "00-950", "Waw", 50, 2, &forms),
              "Kowal, Polna 1\r\n00-950 Waw");
    // A form at the start of the name is kept, unlike the one at the end above.
    EXPECT_EQ(CompanyAddressBlock("s.c. Kowal i Syn", "Polna 1", "00-950", "Waw", 50, 2, &forms),
              "s.c. Kowal i Syn, Polna 1\r\n00-950 Waw");
}

}  // namespace
