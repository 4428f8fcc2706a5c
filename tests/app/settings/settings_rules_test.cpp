/*
 * Checks the rules behind the settings windows without opening one: how the go-to list places and
 * stores its sections, how secrets are kept on disk, and how the logo style sheet is built. Tests
 * that need stores or files make them in a temporary folder of their own, so they don't depend on
 * each other. Within a test the order of steps matters, since later ones read what earlier ones
 * wrote. Two helpers look at the secret files directly, past the store that wrote them.
 */
#include "app/settings/go_to_list.h"
#include "app/settings/logo_sheet.h"
#include "app/settings/secret_store.h"
#include "platform/win1250.h"
#include "settings_test_support.h"
#include "util/records/packed_record.h"
#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace orv::test {
namespace {

using namespace orv::literals;
using app::SectionList;
using model::SectionCode;
namespace fs = std::filesystem;

// A file that can't be opened gives the empty text, not an error. Binary mode keeps the bytes as
// they are on disk, which matters where a test writes them back.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned Mode(const fs::path& file)
{
    // Zeroed, so that after a failed stat the result is 0, which matches neither 0600 nor 0700.
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(GoToList, SectionSwitchedOnStandsAfterItsNearestPredecessor)
{
    const SectionList reference = SettingsStores::Sections().Reference;
    const struct {
        SectionList list;
        SectionCode code;
        SectionList expected;
    } cases[] = {
        // After bills, its predecessor in the default order, not at the end.
        {{SectionCode::kSalesInvoice, SectionCode::kBill, SectionCode::kOrder, SectionCode::kGoods},
         SectionCode::kCostEstimate,
         {SectionCode::kSalesInvoice, SectionCode::kBill, SectionCode::kCostEstimate, SectionCode::kOrder,
          SectionCode::kGoods}},
        // The user's order is kept: goods moved to the top stay there.
        {{SectionCode::kGoods, SectionCode::kSalesInvoice},
         SectionCode::kTaxBook,
         {SectionCode::kGoods, SectionCode::kTaxBook, SectionCode::kSalesInvoice}},
        // No predecessor in the list: first.
        {{SectionCode::kGoods}, SectionCode::kSalesInvoice, {SectionCode::kSalesInvoice, SectionCode::kGoods}},
        // Already on: unchanged.
        {{SectionCode::kSalesInvoice}, SectionCode::kSalesInvoice, {SectionCode::kSalesInvoice}},
    };
    for (const auto& c : cases) {
        // SetSectionOn changes the list in place, hence the copy of the const case. In the second
        // case goods is the nearest section before the tax book in the reference, so the tax book
        // goes right after it, even at the top.
        SectionList list = c.list;
        app::SetSectionOn(list, c.code, true, reference);
        EXPECT_EQ(list, c.expected) << model::ToInt(c.code);
    }
    SectionList list = {SectionCode::kSalesInvoice, SectionCode::kGoods};
    app::SetSectionOn(list, SectionCode::kSalesInvoice, false, reference);
    EXPECT_EQ(list, SectionList{SectionCode::kGoods});
}

TEST(GoToList, StoresOnlyTheChangesAgainstTheStartingState)
{
    SettingsStores stores;
    auto& ov = stores.Ovconfig();
    const app::GoToSections sections = SettingsStores::Sections();
    SectionList list = app::LoadGoToList(ov, sections);
    EXPECT_FALSE(app::Contains(list, SectionCode::kCostEstimate));
    EXPECT_TRUE(app::Contains(list, SectionCode::kReceipt));

    // Nothing differs from the starting state yet, so neither list of changes is written; the
    // order is written all the same.
    app::SaveGoToList(ov, list, sections);
    EXPECT_FALSE(ov.ValueExists("przejdzdo", "wl"));
    EXPECT_FALSE(ov.ValueExists("przejdzdo", "wyl"));
    EXPECT_TRUE(ov.ValueExists("przejdzdo", "kolejnosc"));

    app::SetSectionOn(list, SectionCode::kCostEstimate, true, sections.Reference);
    app::SetSectionOn(list, SectionCode::kReceipt, false, sections.Reference);
    app::SaveGoToList(ov, list, sections);
    // Only the differences are stored, as packed section codes: 4, the cost estimates, went from
    // off to on, and 2, the receipts, from on to off.
    EXPECT_EQ(ov.ReadString("przejdzdo", "wl", {}), util::IntToPacked(4));
    EXPECT_EQ(ov.ReadString("przejdzdo", "wyl", {}), util::IntToPacked(2));
    EXPECT_EQ(app::LoadGoToList(ov, sections), list);

    // Without the order the two lists alone give the same sections.
    ov.DeleteKey("przejdzdo", "kolejnosc");
    // The order is compared too. It holds because nothing was moved by hand: the cost estimates
    // belong after the bills in the reference, which is also where SetSectionOn put them.
    EXPECT_EQ(app::LoadGoToList(ov, sections), list);
}

TEST(SecretStore, KeepsTheSecretEncryptedInFilesOnlyTheUserCanRead)
{
    TempDir folder("orv-secrets");
    const fs::path config = folder.Path() / "config";
    const std::string password = "Tajne-Hasło-123"_w;
    {
        app::SecretStore secrets(config);
        secrets.Write("lunexa/haslo/a", password);
        EXPECT_EQ(secrets.Read("lunexa/haslo/a"), password);
        EXPECT_EQ(secrets.Read("lunexa/haslo/b"), "");
    }
    for (const char* name : {"secrets", "secrets.key"}) {
        ASSERT_TRUE(fs::exists(config / name)) << name;
        EXPECT_EQ(Mode(config / name), 0600u) << name;
    }
    EXPECT_EQ(Mode(config), 0700u);
    const std::string stored = ReadFile(config / "secrets");
    // The ASCII start of the password is the same in Windows-1250 and UTF-8, so this would find it
    // in either encoding.
    EXPECT_EQ(stored.find("Tajne"), std::string::npos);
    EXPECT_EQ(stored.find(platform::Win1250ToUtf8(password)), std::string::npos);

    // A new store on the same folder reads it back; the empty text removes it.
    app::SecretStore again(config);
    EXPECT_EQ(again.Read("lunexa/haslo/a"), password);
    again.Write("lunexa/haslo/a", "");
    EXPECT_EQ(again.Read("lunexa/haslo/a"), "");

    // A damaged line reads as no secret.
    again.Write("x", "abc");
    std::string text = ReadFile(config / "secrets");
    // Changes the byte whatever it was: 0 becomes 1, anything else becomes 0. The other secret was
    // removed above, so x is the only one left to damage.
    text[text.size() - 3] = text[text.size() - 3] == '0' ? '1' : '0';
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // read. The same store object must then see the change, so it can't answer from what it wrote
    // earlier.
    std::ofstream(config / "secrets", std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(again.Read("x"), "");
}

TEST(SecretStore, PasswordLeftInClearInTheSettingsMovesToTheSecretStore)
{
    SettingsStores stores;
    stores.Ovconfig().WriteString("lunexa", "haslo", "stare");
    app::LunexaPassword password(stores.Secrets(), stores.Home() / "data");
    // This read does the move. The second one below finds no key in the settings and has to get
    // the password from the secret store.
    EXPECT_EQ(password.Read(stores.Ovconfig()), "stare");
    EXPECT_FALSE(stores.Ovconfig().ValueExists("lunexa", "haslo"));
    EXPECT_EQ(password.Read(stores.Ovconfig()), "stare");
    // Another company keeps its own password.
    app::LunexaPassword other(stores.Secrets(), stores.Home() / "data.2");
    // Both objects share one settings store and differ only in the company folder. The answer is
    // empty because the clear text has already moved under the first folder.
    EXPECT_EQ(other.Read(stores.Ovconfig()), "");
}

TEST(LogoSheet, AddressEscapesEveryCharacterThatWouldEndItOrTheAttribute)
{
    // Escaping works on UTF-8 bytes, so one letter can give two codes: Ł is C5 81 and becomes
    // %C5%81. Slashes stay as they are.
    const struct {
        const char* path;
        const char* address;
    } cases[] = {
        {"/home/ala/logo", "file:///home/ala/logo"},
        {"/home/ala ma/100%~x", "file:///home/ala%20ma/100%25%7Ex"},
        {"/tmp/a\"b&c<d>#?e", "file:///tmp/a%22b%26c%3Cd%3E%23%3Fe"},
        {"/tmp/Łódź", "file:///tmp/%C5%81%C3%B3d%C5%BA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::LogoAddress(fs::path(c.path)), c.address) << c.path;
}

TEST(LogoSheet, SheetIsWellFormedWhateverThePath)
{
    TempDir folder("orv-logo");
    const fs::path templates = folder.Path() / "szab\"lo&ny <1>";
    fs::create_directories(templates);
    std::ofstream(templates / "logo", std::ios::binary) << "x";
    ASSERT_TRUE(app::WriteLogoSheet(templates, Currency::FromDouble(7.5)));
    const auto doc = util::xml::XmlDocument::ParseFile(templates / "logo.xsl");
    const util::xml::XmlNode templ = doc.Root().ChildElement("template");
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ.Attribute("name"), "logo-img");
    const std::string body = templ.Serialize();
    // The address appears unchanged in the serialized XML because its quotes, ampersands and angle
    // brackets are already percent-encoded.
    EXPECT_NE(body.find(app::LogoAddress(templates / "logo")), std::string::npos) << body;
    EXPECT_NE(body.find("height: 7.5mm"), std::string::npos) << body;

    // Without the logo the template is still there, empty.
    ASSERT_TRUE(app::RemoveLogo(templates));
    ASSERT_TRUE(app::WriteLogoSheet(templates, Currency::FromDouble(5)));
    const auto empty = util::xml::XmlDocument::ParseFile(templates / "logo.xsl");
    // In XSLT, calling a named template that doesn't exist is an error, so the template has to
    // stay even with nothing to show.
    EXPECT_EQ(empty.Root().ChildElement("template").ChildElements().size(), 0u);

    // No templates folder: nothing is written.
    EXPECT_FALSE(app::WriteLogoSheet(folder.Path() / "brak", Currency::FromDouble(5)));
    EXPECT_FALSE(fs::exists(folder.Path() / "brak"));
}

}  // namespace
}  // namespace orv::test
