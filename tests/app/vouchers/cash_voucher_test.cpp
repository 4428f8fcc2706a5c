/*
 * Checks how a payment becomes a cash voucher: first the choice between KP and KW, then the text
 * and XML forms that PrintCashVoucher passes to the fake host. The text form comes from a template
 * in DOS 852 and leaves in Mazovia, while the XML is made in Windows-1250. Expected texts are
 * written in UTF-8 and converted, or the output is converted back, before comparing. A missing or
 * damaged template costs only the text form.
 */
#include "app/vouchers/cash_voucher.h"

#include "platform/win1250.h"
#include "util/dates/dates.h"
#include "voucher_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using app::VoucherKind;
using model::SectionCode;

// The Polish letters in UTF-8 with their DOS 852 and Mazovia bytes, taken
// from the code page charts, so the expectations do not lean on the
// program's own tables.
struct PolishLetter {
    const char* utf8;
    unsigned char latin2;
    unsigned char mazovia;
};
// Every letter takes two bytes in UTF-8 but one in either code page; "ó" is the only one with the
// same byte in both, 0xA2.
constexpr PolishLetter kLetters[] = {
    {"ą", 0xA5, 0x86}, {"ć", 0x86, 0x8D}, {"ę", 0xA9, 0x91}, {"ł", 0x88, 0x92}, {"ń", 0xE4, 0xA4}, {"ó", 0xA2, 0xA2},
    {"ś", 0x98, 0x9E}, {"ź", 0xAB, 0xA6}, {"ż", 0xBE, 0xA7}, {"Ą", 0xA4, 0x8F}, {"Ć", 0x8F, 0x95}, {"Ę", 0xA8, 0x90},
    {"Ł", 0x9D, 0x9C}, {"Ń", 0xE3, 0xA5}, {"Ó", 0xE0, 0xA3}, {"Ś", 0x97, 0x98}, {"Ź", 0x8D, 0xA0}, {"Ż", 0xBD, 0xA1},
};

// UTF-8 text with its Polish letters in DOS 852 (latin2) or Mazovia.
std::string Encode(std::string_view utf8, bool mazovia)
{
    std::string out;
    // The loop has no step of its own: a matched letter moves on by its UTF-8 length, any other
    // byte by one. "łz" becomes 0x92 'z' in Mazovia.
    for (size_t i = 0; i < utf8.size();) {
        bool found = false;
        for (const auto& letter : kLetters) {
            const std::string_view l(letter.utf8);
            if (utf8.substr(i, l.size()) == l) {
                out.push_back(static_cast<char>(mazovia ? letter.mazovia : letter.latin2));
                i += l.size();
                found = true;
                break;
            }
        }
        if (!found)
            out.push_back(utf8[i++]);
    }
    return out;
}

using orv::test::FakeVoucherHost;

// The number in d= is the least width, filled with spaces on the right, and 0 adds none: "KW 1/12"
// has 7 characters, so d=8 adds one space, and "50,00" gets three. The part inside "if tyt=1" goes
// out only when the payment has a title. The "|" marks are plain text that make the field ends
// visible.
constexpr const char* kTemplate = "<tytul d=13/> nr <nr d=8/>|<data d=10/>|<klityt d=12/>|<wpl d=7/>: "
                                  "<dok d=0/> z <dokdata d=0/>|<if tyt=1>Tytułem: <tytulem d=0/>|</if>"
                                  "Kwota <przyjm d=0/>: <kwota d=8/> <waluta d=0/>|Słownie: <slownie d=0/>|"
                                  "<nazt1 d=0/>: <naz1 d=0/>; <nazt2 d=0/>: <naz2 d=3/>.";

// A negative amount turns the document's usual direction round. Zero counts as not negative, so a
// waste document still gives KW and a sales invoice KP.
TEST(CashVoucher, KindFollowsAmountAndDocumentDirection)
{
    const struct {
        SectionCode kind;
        double amount;
        VoucherKind expected;
    } cases[] = {
        {SectionCode::kReceipt, 50.0, VoucherKind::kKP},     {SectionCode::kReceipt, -50.0, VoucherKind::kKW},
        {SectionCode::kPurchase, 50.0, VoucherKind::kKW},    {SectionCode::kPurchase, -50.0, VoucherKind::kKP},
        {SectionCode::kOrder, 10.0, VoucherKind::kKW},       {SectionCode::kWaste, 0.0, VoucherKind::kKW},
        {SectionCode::kSalesInvoice, 0.0, VoucherKind::kKP},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::VoucherKindOf(c.kind, Currency::FromDouble(c.amount)), c.expected)
            << int(model::ToInt(c.kind)) << " " << c.amount;
}

// A receipt paid back with -50.00 is a KW of 50.00; a purchase refunded with
// -50.00 is a KP.  The text form is in Mazovia, byte for byte.
TEST(CashVoucher, TextFormOfBothDirectionsInMazovia)
{
    // The sign shows only in the kind of voucher and its wording; -50.00 is printed as 50,00. The
    // second case has no title, so its whole "Tytułem" part is missing. After the template come
    // the footer, then the other party, then the own company.
    const struct {
        SectionCode kind;
        const char* number;
        const char* title;
        const char* expected;
    } cases[] = {
        {SectionCode::kReceipt, "KW 1/12", "Zwrot towaru",
         "Dowód wypłaty nr KW 1/12 |14.12.2026|Przyjmujący |Wypłata: Dokument nr 2612P3 z 01.12.2026|"
         "Tytułem: Zwrot towaru|Kwota wypłaci: 50,00    zł|Słownie: pięćdziesiąt złotych zero groszy|"
         "wypłacił: Łucja Ćwik; przyjął:    .|stopka[kontrahent][moja]"},
        {SectionCode::kPurchase, "KP 7/12", "",
         "Dowód wpłaty  nr KP 7/12 |14.12.2026|Wpłacający  |Wpłata : Dokument nr 2612P3 z 01.12.2026|"
         "Kwota przyjmie: 50,00    zł|Słownie: pięćdziesiąt złotych zero groszy|"
         "przyjął: Łucja Ćwik; wpłaca:    .|stopka[kontrahent][moja]"},
    };
    for (const auto& c : cases) {
        FakeVoucherHost host;
        // The template goes in as DOS 852 and the result is expected in Mazovia, so "ł" must
        // change from 0x88 to 0x92 on the way.
        host.Template = Encode(kTemplate, false);
        // The title is handed over in Windows-1250, unlike the template.
        const app::CashPayment payment{.Kind = c.kind,
                                       .Key = "2612P3",
                                       .Amount = Currency::FromDouble(-50.0),
                                       .VoucherNumber = c.number,
                                       .Title = platform::Utf8ToWin1250(c.title)};
        ASSERT_TRUE(app::PrintCashVoucher(payment, host));
        EXPECT_EQ(host.OutputKind, "kpkw");
        EXPECT_EQ(host.OutputText, Encode(c.expected, true)) << c.number;
    }
}

TEST(CashVoucher, XmlFormEscapesTextsAndTheNumberAttribute)
{
    // Template stays unset, so this test covers the XML form alone.
    FakeVoucherHost host;
    host.Incoming = false;
    // Special characters are put in the key, the number and the title, since each reaches the XML
    // by its own way: the key through the document's heading, the number as an attribute, the
    // title as element text.
    const app::CashPayment payment{.Kind = SectionCode::kReceipt,
                                   .Key = "2612<3>",
                                   .CurrencyCode = "EUR",
                                   .Amount = Currency::FromDouble(-1250.5),
                                   .VoucherNumber = "KW \"1\" & 2",
                                   .Title = "Zwrot <A&B>"};
    ASSERT_TRUE(app::PrintCashVoucher(payment, host));
    // Quotes are escaped in the attribute. The company parts are already XML when the host returns
    // them, so they go in as they are, with the "&" of the name untouched. The amount has a
    // decimal point here, not the comma of the text form, and the currency code also chooses the
    // words "euro" and "centów".
    EXPECT_EQ(platform::Win1250ToUtf8(host.OutputXml),
              "<KPKW Numer=\"KW &quot;1&quot; &amp; 2\"><DataWystawienia>14.12.2026</DataWystawienia>"
              "<Wystawił>Łucja Ćwik</Wystawił><Waluta>EUR</Waluta><Rodzaj>KW</Rodzaj>"
              "<Tytułem>Zwrot &lt;A&amp;B&gt;</Tytułem><Kwota>1250.50</Kwota>"
              "<Słownie>jeden tysiąc dwieście pięćdziesiąt euro pięćdziesiąt centów</Słownie>"
              "<Dokument DataWystawienia=\"01.12.2026\">Dokument nr 2612&lt;3&gt;</Dokument>"
              "<Firma><Nazwa>Moja firma</Nazwa></Firma><Wpłacający><Nazwa>Żabka & Syn</Nazwa></Wpłacający>"
              "</KPKW>");
    // The title of the output is plain text, so nothing in it is escaped.
    EXPECT_EQ(platform::Win1250ToUtf8(host.OutputTitle), "Dowód wypłaty nr KW \"1\" & 2");
    // No template: no text form, the XML still goes out.
    EXPECT_EQ(host.OutputText, "");
}

TEST(CashVoucher, DamagedTemplateGivesNoTextForm)
{
    FakeVoucherHost host;
    // "x" is not a number, so the field cannot be read; printing still succeeds with the XML.
    host.Template = std::string("<kwota d=x/>");
    const app::CashPayment payment{.Kind = SectionCode::kReceipt, .Key = "1", .Amount = Currency::FromDouble(5)};
    ASSERT_TRUE(app::PrintCashVoucher(payment, host));
    EXPECT_EQ(host.OutputText, "");
    EXPECT_NE(host.OutputXml, "");
}

}  // namespace
