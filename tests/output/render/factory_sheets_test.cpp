// The factory print templates against hand-made print XML of every document
// kind they print.

#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "output_test_support.h"
#include "platform/win1250.h"
#include "util/files/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using orv::output::PrintRenderer;
using orv::output::PrintXmlWriters;
using orv::output::TArkuszeDokLista;

namespace {

// Runs the renderer with the factory templates over stored print XML, so a template is tested
// without building a document first. Every test gets a fresh fixture with its own folder, sheets
// and host; the host gathers what the renderer reports, and an empty Messages() is part of a good
// print. Print reads a fixture by name, while PrintChanged takes XML that the test has altered in
// memory.
class FactorySheetsTest : public ::testing::Test {
protected:
    // The HTML of the fixture printed with the kind's factory sheet; empty
    // (with the message recorded) when it failed.
    std::string Print(const std::string& kind, const std::string& fixture, const std::string& language = "pl")
    {
        // The language is kept on the sheet and outlasts the call, so it is set before every
        // print: a Polish row after an English one would otherwise come out in English. The kind
        // must be one that sheets_ knows, because the result is used without a check.
        sheets_.GetCurrentSheet(kind)->Languages = {language};
        // BuildXml is false since the XML is ready; Source is then the path of the fixture. Two
        // prints of one fixture in different languages share an HTML path, which works because the
        // page is loaded before the next print begins.
        const fs::path file =
            renderer_.RenderHtml({.Kind = kind,
                                  .Source = orv::platform::PathToWin1250(orv::test::SheetFixture(fixture)),
                                  .HtmlFile = temp_.Path() / (fixture + ".html"),
                                  .BuildXml = false});
        return file.empty() ? std::string() : orv::util::LoadFileToString(file);
    }
    // The HTML of a fixture's print XML changed by the test (UTF-8), printed
    // with the kind's factory sheet into the file name; empty when it failed.
    std::string PrintChanged(const std::string& kind, const std::string& xml, const std::string& name)
    {
        // Source carries the XML text itself here, not a path. It is converted to Windows-1250, so
        // a test should insert only characters which that code page has. The sheet's language is
        // left as it stands, unlike in Print.
        const fs::path file = renderer_.RenderHtml({.Kind = kind,
                                                    .Source = orv::platform::Utf8ToWin1250(xml),
                                                    .HtmlFile = temp_.Path() / name,
                                                    .BuildXml = false});
        return file.empty() ? std::string() : orv::util::LoadFileToString(file);
    }
    // Joins the host's messages, one to a line and in UTF-8, for comparison and for the failure
    // text. Nothing is cleared here, so a test that prints several times empties host_.messages
    // itself.
    std::string Messages() const
    {
        std::string text;
        for (const std::string& message : host_.messages)
            text += orv::platform::Win1250ToUtf8(message) + "\n";
        return text;
    }

    // The order matters: host_ is built from the folder of temp_, and renderer_ from host_,
    // sheets_ and writers_, so each must stand below what it uses.
    orv::test::TempDir temp_{"orv-factory-sheets"};
    orv::test::RecordingRendererHost host_{temp_.Path()};
    TArkuszeDokLista sheets_;
    PrintXmlWriters writers_;
    PrintRenderer renderer_{host_, sheets_, writers_, orv::test::FactoryTemplatesFolder()};
};

TEST_F(FactorySheetsTest, EverySheetPrintsEveryDocumentOfItsFamily)
{
    // A row names the sheet, the fixture, the language and texts that must occur somewhere in the
    // page, in no set order. The eksportowa fixture is printed in both languages to show that
    // number format follows the language: 3,460.00 in English, 3 460,00 in Polish.
    const struct {
        const char* kind;
        const char* fixture;
        const char* language;
        std::vector<std::string> texts;
    } cases[] = {
        {"faktura", "faktura", "pl", {"Faktura nr 12/2024", "ORYGINAŁ", "Sprzedawca", "Nabywca", "Odbiorca"}},
        {"faktura", "proforma", "pl", {"Dokument PRO FORMA nr 3/2024", "Dokument nie jest fakturą VAT"}},
        {"faktura",
         "zaliczkowa",
         "pl",
         {"Faktura zaliczkowa nr 4/2024", "KOPIA", "Zapłacono", "Pozostało do zapłaty", "6\u00a0729,45"}},
        {"faktura", "faktura_strona", "pl", {"Faktura nr 13/2024", "ciąg dalszy na następnej stronie", ">25<"}},
        {"korekta",
         "korekta",
         "pl",
         {"Faktura korygująca nr 1/2024/K", "Przed korektą", "Po korekcie", "Przyczyna korekty",
          "&lt;uszkodzenie w transporcie&gt;", "Razem do zwrotu", "Faktura nr 12/2024 z dnia 15.01.2024", "-700,00"}},
        {"rachunek", "rachunek", "pl", {"Rachunek nr 7/2017", "Naprawa szafy", "Cena jedn.", "450,00"}},
        {"paragon", "paragon", "pl", {"Paragon nr 5/2024", "Politura szelakowa", "Razem zapłacono"}},
        {"dowod", "dowod", "pl", {"Dowód dostawy nr 8/2024", "Cena jedn. netto", "zapakowany w folię"}},
        {"dowod", "dowod_bez_cen", "pl", {"Dowód dostawy nr 9/2024", "Dokument bez faktury", "Płyta meblowa"}},
        {"zamowienie",
         "zamowienie",
         "pl",
         {"Zamówienie nr 6/2024", "Zamawiający", "Dostawca", "Tartak Świerk", "sucha, 8–10%", "Data dostawy"}},
        {"zamowienie", "zamowienie_bez_cen", "pl", {"Zamówienie nr 7/2024", "Deska dębowa"}},
        {"kosztorys",
         "kosztorys",
         "pl",
         {"Kosztorys nr 2/2024", "Sypialnia", "Kuchnia", "Razem grupa", "13\u00a0717,50"}},
        {"eksportowa",
         "eksportowa",
         "en",
         {"Export invoice nr 9/2024", "ORIGINAL", "Seller", "Buyer", "VAT No.", "wooden crate", "3,460.00", "EUR",
          "three thousand"}},
        {"eksportowa", "unijna", "en", {"Invoice nr 10/2024", "Exchange rate", "4.3215"}},
        // The RR invoice: the farmer's identity document, the refund in
        // place of the VAT, the farmer's statement and both signatures.
        {"rr",
         "rr",
         "pl",
         {"Faktura VAT RR nr 8/2026", "ORYGINAŁ", "Data dokonania zakupu:", "06.03.2026", "rolnik ryczałtowy",
          "seria <b>ABC</b>", "nr <b>123456</b>", "04.05.2020", "Prezydent Miasta Łodzi", "6,50%", "21,67", "355,00",
          "trzysta pięćdziesiąt pięć", "art. 43 ust. 1 pkt 3", "Podpis nabywcy", "Podpis dostawcy"}},
        // Reverse charge: the words on its line, no VAT charged on it, the
        // other line taxed as usual, both parties' NIP.
        {"revvat",
         "revvat",
         "pl",
         {"Faktura nr 12/2026", "Odwrotne obciążenie", "odwrotne obciążenie</td>", "6\u00a0000,00", "46,00",
          "6762468542", "7361234560", "rozlicza go nabywca"}},
        {"eksportowa", "eksportowa", "pl", {"Sprzedawca", "Opakowanie", "3\u00a0460,00"}},
        // The waste register of a month: the company, each line's net
        // purchase price and value, the total, the signatures.
        {"odpady",
         "odpady",
         "pl",
         {"<h1>Odpady</h1>", "grudzień 2026", "Pracownia Stolarska", "Krzesło dębowe", "80,00", "160,00",
          "1\u00a0860,00", "2\u00a0020,00", "podpis osoby sporządzającej"}},
        {"eksportowa",
         "unijna_vat",
         "pl",
         {"Invoice nr 11/2024", "Kwota VAT w złotych (Kurs waluty 4.3215):", "993,95\u00a0zł", "odwrotne obciążenie",
          "1\u00a0476,00\u00a0EUR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.fixture + " / " + c.language);
        // The host serves all rows; without this, one row's message would fail every row after it.
        host_.messages.clear();
        const std::string html = Print(c.kind, c.fixture, c.language);
        // An empty page ends the whole test, not just this row, because the checks below need its
        // text.
        ASSERT_FALSE(html.empty()) << Messages();
        // Compared as text and not by count, so that a failure shows what the renderer said.
        EXPECT_EQ(Messages(), "");
        // NaN in the page means that an amount was worked out from something that is no number;
        // the listed texts alone could miss it in another cell.
        EXPECT_EQ(html.find("NaN"), std::string::npos);
        // Every kind in this table prints a table head. The quick view test has no such check, as
        // its transfer page must not contain one.
        EXPECT_NE(html.find("<thead>"), std::string::npos);
        // Proves that the language set on the sheet reached the template, even where the listed
        // texts would read the same in both languages.
        EXPECT_NE(html.find("<html lang=\"" + std::string(c.language) + "\">"), std::string::npos);
        // Seven is the length of the closing html tag. The page must end with it exactly, so
        // output that was cut short fails, and so does a line break after it.
        EXPECT_EQ(html.substr(html.size() - 7), "</html>");
        for (const std::string& text : c.texts)
            EXPECT_NE(html.find(text), std::string::npos) << text;
    }
}

TEST_F(FactorySheetsTest, TheQuickViewShowsTheStoredDocumentOrWhyItIsMissing)
{
    // The first two rows show the same total with and without a payment: 3 470,00 less 2 000,00
    // paid leaves 1 470,00, while the unpaid document still has the full 3 470,00 to pay.
    const struct {
        const char* fixture;
        std::vector<std::string> texts;
        // Texts that must not occur. They tell the states of the view apart: a missing document
        // has no table or total, and a transfer has no table head or payment heading. A short
        // entry rules out longer ones as well, so "Wpłata" also bars "Wpłata na konto".
        std::vector<std::string> absent;
    } cases[] = {
        {"wglad",
         {"<h1>Faktura nr 12/2024</h1>", "15.01.2024", "Stół dębowy „Kraków” 180×90 cm", "Deska &lt;sosnowa&gt;", "1,5",
          "12,5", "szt.", "metr", "Cena jedn. brutto po rabacie", "2\u00a0160,00", "18,40", "20.01.2024",
          "2\u00a0000,00\u00a0EUR", "Wpłata na konto", "WB 7", "Pozostało do zapłaty", "1\u00a0470,00\u00a0EUR",
          "Sprzedaż towarów", "Razem: 3\u00a0470,00\u00a0EUR"},
         {"Brak dokumentu", "Tytuł przelewu"}},
        // Nothing paid yet: what remains, under no "paid" heading.
        {"wglad_niezaplacona", {"Pozostało do zapłaty", "3\u00a0470,00\u00a0EUR"}, {"Zapłacono", "Wpłata"}},
        {"wglad_brak", {"<h1>Faktura nr 5/2024</h1>", "Brak dokumentu Faktura nr 5/2024"}, {"Razem", "<table"}},
        {"wglad_przelew",
         {"Przelew nr 3/2024", "04.03.2024", "Tytuł przelewu", "Faktura 1/2024 - czynsz za marzec",
          "Razem: 1\u00a0230,00\u00a0zł"},
         {"<thead>", "Zapłacono", "Brak dokumentu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Cleared for each row, so a message is charged to the fixture that caused it.
        host_.messages.clear();
        const std::string html = Print("wglad", c.fixture);
        ASSERT_FALSE(html.empty()) << Messages();
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(html.find("NaN"), std::string::npos);
        EXPECT_EQ(html.substr(html.size() - 7), "</html>");
        for (const std::string& text : c.texts)
            EXPECT_NE(html.find(text), std::string::npos) << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(html.find(text), std::string::npos) << text;
    }
}

// Goes through a single invoice in depth, where the table of all kinds samples a few texts from
// each.
TEST_F(FactorySheetsTest, AnInvoiceCarriesWhatTheLawAsksOfIt)
{
    const std::string html = Print("faktura", "faktura");
    ASSERT_FALSE(html.empty()) << Messages();
    // The amounts belong together: 7 615,00 net and 1 751,45 tax at 23% make 9 366,45. The totals
    // 7 975,00 and 1 754,45 make the 9 729,45 to pay, which leaves 360,00 net and 3,00 tax outside
    // the 23% rate. Whoever changes an amount in the fixture has to carry it through to these sums
    // and to the amount in words.
    const std::vector<std::string> texts = {
        // Seller and buyer with their tax numbers and addresses.
        "Pracownia Stolarska \"Dąb\" Sp. z o.o.",
        "ul. Św. Filipa 17/3",
        "31-150 Kraków",
        "6762468542",
        "Łódzkie Zakłady Meblowe Żuraw S.A.",
        "90-926 Łódź",
        "7251801126",
        // Number, dates of issue and sale, place.
        "Faktura nr 12/2024",
        "Data wystawienia",
        "15.01.2024",
        "Data sprzedaży",
        "12.01.2024",
        "Kraków",
        // Positions: name, classification, unit, quantity, net price, discount, rate, values.
        "Stół dębowy „Kraków” 180×90 cm",
        "31.09.12.0",
        "szt.",
        "1,5",
        "Cena jedn. netto",
        "2\u00a0400,00",
        "Rabat %",
        "12,50",
        "306,25",
        "Stawka VAT",
        "23%",
        "zw.",
        "5%",
        "1\u00a0104,00",
        "5\u00a0904,00",
        "Zestaw montażowy",
        "Okucia stalowe",
        // The summary per rate and the totals.
        "Zestawienie sprzedaży według stawek VAT",
        "7\u00a0615,00",
        "1\u00a0751,45",
        "9\u00a0366,45",
        "7\u00a0975,00",
        "1\u00a0754,45",
        "Razem do zapłaty",
        "9\u00a0729,45\u00a0zł",
        "Słownie",
        "dziewięć tysięcy siedemset dwadzieścia dziewięć złotych czterdzieści pięć groszy",
        // Payment.
        "Sposób zapłaty",
        "przelew",
        "Termin zapłaty",
        "29.01.2024",
        "12 1020 2892 0000 5402 0567 8901",
        "PKO BP S.A.",
        // Marks, remarks with their line break, contacts with their link.
        "MPP, GTU_06",
        "mechanizm podzielonej płatności",
        "art. 43 ust. 1 pkt 29 lit. c ustawy o VAT.<br>Dziękujemy",
        "za zakupy &amp; zapraszamy",
        "<a href=\"mailto:biuro@dab.example.pl\">biuro@dab.example.pl</a>",
        // Signatures.
        "Jan Kowalski",
        "Anna Wiśniewska",
        "podpis osoby upoważnionej do wystawienia",
    };
    // EXPECT goes on after a miss, so one run names all the texts that are absent.
    for (const std::string& text : texts)
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // The header row of the positions repeats on every page of a long invoice.
    EXPECT_NE(html.find("table.poz thead { display: table-header-group; }"), std::string::npos);
    // Positions are numbered; the components of a set are not.
    EXPECT_NE(html.find("<td class=\"c\">6</td>"), std::string::npos);
    // Six is the last number on this invoice; a component counted as a position would push the
    // numbering to 7.
    EXPECT_EQ(html.find("<td class=\"c\">7</td>"), std::string::npos);
}

// The seller's telephone and e-mail, and a field of its own marked for
// printing, each follow their names after one blank.
TEST_F(FactorySheetsTest, ACompanysContactsAndOwnFieldsFollowTheirNames)
{
    // The fixture is changed in memory only, so the other tests that print it are not affected.
    std::string xml = orv::util::LoadFileToString(orv::test::SheetFixture("faktura"));
    const size_t contacts = xml.find("</Telefon>");
    // Without this stop, npos plus 10 would wrap round to 9 and the new element would land near
    // the start of the XML.
    ASSERT_NE(contacts, std::string::npos);
    // Ten is the length of the closing Telefon tag, so the new element follows the first telephone
    // as its sibling. Its value begins with three no-break spaces, which the template has to
    // reduce to the one blank expected below.
    xml.insert(contacts + 10, "<Oznaczenia>Kapitał zakładowy:\u00a0\u00a0\u00a050 000 zł</Oznaczenia>");
    const std::string html = PrintChanged("faktura", xml, "kontakty.html");
    ASSERT_FALSE(html.empty()) << Messages();
    // A miss also prints 300 bytes of the page from the telephone on, enough to see how the
    // contacts were laid out.
    for (const std::string text :
         {"tel.: 12 345 67 89", "e-mail: <a href=\"mailto:biuro@dab.example.pl\">", "Kapitał zakładowy: 50 000 zł"})
        EXPECT_NE(html.find(text), std::string::npos) << text << "\n" << html.substr(html.find("tel.:"), 300);
}

TEST_F(FactorySheetsTest, ADuplicateSaysSoAndDatesItselfAsSuch)
{
    std::string xml = orv::util::LoadFileToString(orv::test::SheetFixture("faktura"));
    // Twelve is the length of the attribute with its value, and the new text is just as long. If
    // the fixture lost this attribute, replace would throw std::out_of_range, so the test would
    // fail and not print an ordinary invoice.
    xml.replace(xml.find("Duplikat=\"0\""), 12, "Duplikat=\"1\"");
    const std::string html = PrintChanged("faktura", xml, "duplikat.html");
    ASSERT_FALSE(html.empty()) << Messages();
    // The mark is added to ORYGINAŁ and does not take its place.
    EXPECT_NE(html.find("ORYGINAŁ · DUPLIKAT"), std::string::npos);
    // The duplicate's date needs a label of its own; the plain issue date label is a shorter text
    // and could not satisfy this check.
    EXPECT_NE(html.find("Data wystawienia duplikatu"), std::string::npos);
}

}  // namespace
