// A company's address on its own: the envelope printout's XML through the
// factory sheet, and the three lines the copy puts on the clipboard.

#include "output/documents/company_address.h"

#include "model/named_addresses.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "output_test_support.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/files/files.h"

#include "recording_prompts.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;

// Builds the text stored under "Adr" from triples of street, postal code and city, in the order
// given. Each inner list needs at least three entries, as they are read by index without a check.
// The texts are expected in Windows-1250.
std::string AddressList(const std::vector<std::vector<std::string>>& addresses)
{
    model::TAdresyLista list;
    list.SetAsString("");
    for (size_t i = 0; i < addresses.size(); ++i) {
        // If the list already has an item after SetAsString, the first address fills it. Adding
        // another beside it would shift the positions that "OstOdb" refers to. Later addresses, or
        // a list with no item, get a new one.
        model::TAdres* address = i == 0 ? list.GetItem(0) : nullptr;
        if (!address) {
            auto item = list.NewItem();
            // The pointer is taken before the move, because item gives the object up to the list.
            // The fields are then filled in while the list owns it.
            address = static_cast<model::TAdres*>(item.get());
            list.Add(std::move(item));
        }
        address->Street = addresses[i][0];
        address->PostalCode = addresses[i][1];
        address->City = addresses[i][2];
    }
    return list.GetAsString();
}

// Fixture with a real SQLite store in a temporary folder and three companies: the sender, a
// recipient with two addresses, and one with a name but no address. The tests read it through the
// same interface as the program.
class CompanyAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The own company's second address is a shipping one: the sender
        // still prints its main address.
        companies.WriteString("Moja firma", "Nazwa", "Stolarnia Dąb Sp. z o.o."_w);
        companies.WriteString("Moja firma", "Adr",
                              AddressList({{"ul. Św. Filipa 17"_w, "31-150", "Kraków"_w},
                                           {"ul. Boczna 2", "31-151", "Kraków"_w}}));
        companies.WriteString("Moja firma", "OstOdb", "1");
        // The recipient ships to its warehouse, its second address.
        companies.WriteString("Żuraw"_w, "Nazwa", "Zakłady Meblowe Żuraw S.A."_w);
        companies.WriteString("Żuraw"_w, "Adr",
                              AddressList({{"ul. Piotrkowska 1", "90-001", "Łódź"_w},
                                           {"ul. Magazynowa 9", "95-100", "Zgierz"}}));
        // The index counts from zero: "1" picks Magazynowa 9 in Zgierz, so Piotrkowska 1 must not
        // appear as the recipient's address.
        companies.WriteString("Żuraw"_w, "OstOdb", "1");
        // No "Adr" is written here, which gives the copy a known company with nothing to copy.
        companies.WriteString("Bez adresu", "Nazwa", "Firma bez adresu");
    }
    // Renders the XML with the sheet of the kind "adres" and returns the page. A failed rendering
    // gives an empty string, so callers check for that first and find the reason in host.messages.
    std::string Html(const std::string& xml)
    {
        const std::filesystem::path file = renderer.RenderHtml(
            {.Kind = "adres", .Source = xml, .HtmlFile = dir.Path() / "adres.html", .BuildXml = false});
        return file.empty() ? std::string() : util::LoadFileToString(file);
    }

    // The order of these members matters. The folder must exist before the database file is made
    // in it, and the database before the section store that uses it. Destruction runs the other
    // way, so the folder goes last.
    orv::test::TempDir dir{"orv-company-address"};
    store::TSqliteFile database{dir.Path() / "data.db"};
    store::TSqliteBiggerIniFile companies{database, "adresy"};
    orv::test::RecordingRendererHost host{dir.Path()};
    TArkuszeDokLista sheets;
    PrintXmlWriters writers;
    PrintRenderer renderer{host, sheets, writers, orv::test::FactoryTemplatesFolder()};
};

TEST_F(CompanyAddressTest, SenderPrintsItsMainAddressTheRecipientItsShippingOne)
{
    // The whole XML is compared, which fixes the order of the elements too. A company without a
    // NIP still gets an empty NIP element.
    const std::string xml = platform::Win1250ToUtf8(BuildAddressXml(&companies, "Żuraw"_w));
    EXPECT_EQ(xml, "<Adres><Nadawca><Nazwa>Stolarnia Dąb Sp. z o.o.</Nazwa><Ulica>ul. Św. Filipa 17</Ulica>"
                   "<Kod>31-150</Kod><Miasto>Kraków</Miasto><NIP></NIP></Nadawca>"
                   "<Odbiorca><Nazwa>Zakłady Meblowe Żuraw S.A.</Nazwa><Ulica>ul. Magazynowa 9</Ulica>"
                   "<Kod>95-100</Kod><Miasto>Zgierz</Miasto><NIP></NIP></Odbiorca></Adres>");

    // The envelope: the sender's block comes first (top left), the
    // recipient's after it (bottom right).
    const std::string html = Html(BuildAddressXml(&companies, "Żuraw"_w));
    ASSERT_FALSE(html.empty()) << (host.messages.empty() ? "" : platform::Win1250ToUtf8(host.messages.front()));
    // The two labels serve as landmarks: the sender's texts are expected between them, the
    // recipient's after the second.
    const size_t sender = html.find("Nadawca");
    const size_t recipient = html.find("Odbiorca");
    ASSERT_NE(sender, std::string::npos);
    ASSERT_NE(recipient, std::string::npos);
    EXPECT_LT(sender, html.find("Stolarnia Dąb"));
    // A text that is not found gives npos, the largest size_t, so this comparison also fails when
    // the sender's city line is absent.
    EXPECT_LT(html.find("31-150 Kraków"), recipient);
    EXPECT_LT(recipient, html.find("Zakłady Meblowe Żuraw S.A."));
    EXPECT_NE(html.find("ul. Magazynowa 9"), std::string::npos);
    EXPECT_NE(html.find("95-100 Zgierz"), std::string::npos);
    // The recipient's main address must not slip in beside the shipping one.
    EXPECT_EQ(html.find("Piotrkowska"), std::string::npos);
}

TEST_F(CompanyAddressTest, CopiedAddressIsThreeLinesOrNothing)
{
    // The lines are joined with CRLF and have no break at the end. A company without an address
    // gives nothing at all, not even its name, and so does "Nieznana", which the store does not
    // hold.
    const struct {
        std::string company;
        std::string text;  // UTF-8
    } cases[] = {
        {"Żuraw"_w, "Zakłady Meblowe Żuraw S.A.\r\nul. Magazynowa 9\r\n95-100 Zgierz"},
        {"Bez adresu", ""},
        {"Nieznana", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::Win1250ToUtf8(CompanyAddressText(&companies, c.company)), c.text) << c.company;
}

TEST_F(CompanyAddressTest, CopyPutsTheLinesOnTheClipboard)
{
    util::UserPrompts* prompts = nullptr;
    orv::test::RecordingPrompts recording;
    prompts = &recording;
    std::vector<std::string> copied;
    // The clipboard is a callback here, so the text lands in copied and the desktop's clipboard is
    // left alone.
    CompanyAddressOutput output({.Prompts = prompts,
                                 .Entry = nullptr,
                                 .Companies = [this]() -> store::TBiggerIniFile* { return &companies; },
                                 .Parametry = {},
                                 .TemplatesFolder = orv::test::FactoryTemplatesFolder(),
                                 .ToClipboard = [&copied](const std::string& text) { copied.push_back(text); }});
    output.CopyAddress("Żuraw"_w);
    // Exactly one copy is expected. The assertion stops the test before copied[0] is read from an
    // empty list.
    ASSERT_EQ(copied.size(), 1U);
    EXPECT_EQ(platform::Win1250ToUtf8(copied[0]), "Zakłady Meblowe Żuraw S.A.\r\nul. Magazynowa 9\r\n95-100 Zgierz");
}

}  // namespace
}  // namespace orv::output
