/*
 * Covers the way from a downloaded version table to the question put to the user. A local server
 * hands out files from a temporary folder, DownloadText returns their text or nothing, and
 * OfferUpdate compares the versions and asks through the recording prompts. The answers are queued
 * before each call and used up in order. What was offered is remembered in the settings, so
 * repeated calls within a test affect one another unless the check is manual.
 */
#include "app/updates/update_check.h"

#include "app/updates/installer.h"
#include "app_test_support.h"
#include "local_http_server.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace orv::literals;

namespace {

// Builds a version table in UTF-8. The arguments go in without escaping, so they must already be
// valid as XML text; "Inne" is an element beyond the number, message and link.
std::string Table(const std::string& version, const std::string& message = "", const std::string& link = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Wersja><Numer>" + version + "</Numer><Komunikat>" + message +
           "</Komunikat><Odsyłacz>" + link + "</Odsyłacz><Inne>x</Inne></Wersja>";
}

// GoogleTest makes a new fixture for each test, so remembered releases and recorded prompts do not
// pass from one test to the next.
class UpdateCheckTest : public ::testing::Test {
protected:
    orv::test::TempHome home_;
    orv::store::TTextIniFile settings_{""};
    orv::test::RecordingPrompts prompts_;
};

TEST_F(UpdateCheckTest, DownloadedTableOffersANewReleaseOnce)
{
    orv::test::TempDir site("orv-site");
    std::ofstream(site.Path() / "wersja.xml") << Table("5.3.0.0", "Nowości", "http://127.0.0.1/info");
    orv::test::LocalHttpServer server(site.Path());
    ASSERT_NE(server.Port(), 0);

    const auto xml = orv::app::DownloadText(server.Url("/wersja.xml"));
    ASSERT_TRUE(xml.has_value());
    // "Więcej informacji" opens the page and keeps the question; then No.
    prompts_.answers = {orv::util::kPromptFirstCustom, orv::util::kPromptNo};
    orv::app::OfferUpdate(*xml, "5.2.0.10", settings_, prompts_);
    // Two answers were used but one question was recorded: the information button does not count
    // as a new prompt.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text,
              "Jest dostępne uaktualnienie programu. Czy chcesz je pobrać?"_w + "\x95" + "Nowości"_w);
    EXPECT_EQ(prompts_.shown[0].CustomButtons, "Więcej informacji"_w);
    EXPECT_EQ(prompts_.links, std::vector<std::string>{"http://127.0.0.1/info"});
    // The release is remembered although the answer was No; this is what keeps the next automatic
    // check silent.
    EXPECT_EQ(settings_.ReadString("inne", "wersja-ost", ""), "5.3.0.0");

    // The next automatic check stays silent; a manual one asks again.
    orv::app::OfferUpdate(*xml, "5.2.0.10", settings_, prompts_);
    EXPECT_EQ(prompts_.shown.size(), 1u);
    prompts_.answers = {orv::util::kPromptYes};
    orv::app::OfferUpdate(*xml, "5.2.0.10", settings_, prompts_, {.Manual = true});
    EXPECT_EQ(prompts_.shown.size(), 2u);
    // Yes opens the program's own download page, not the link from the table.
    EXPECT_EQ(prompts_.links.back(), orv::app::DownloadPageLink());
}

TEST_F(UpdateCheckTest, SameReleaseIsNoUpdate)
{
    // Only the last part differs: the same release.
    orv::app::OfferUpdate(Table("5.2.0.11"), "5.2.0.10", settings_, prompts_);
    EXPECT_TRUE(prompts_.shown.empty());
    orv::app::OfferUpdate(Table("5.2.0.11"), "5.2.0.10", settings_, prompts_, {.Manual = true});
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie ma dostępnych uaktualnień programu."_w);
    EXPECT_FALSE(settings_.ValueExists("inne", "wersja-ost"));
}

TEST_F(UpdateCheckTest, TextThatIsNoUpdateTableIsIgnored)
{
    // A wrong root element, a table without a number, broken XML and an empty text. The check is
    // manual, which would otherwise report even the lack of an update, so silence here means that
    // the text was rejected.
    for (const std::string& text :
         {std::string("<Inna><Numer>9.0</Numer></Inna>"), std::string("<Wersja><Komunikat>x</Komunikat></Wersja>"),
          std::string("<<<"), std::string()}) {
        orv::app::OfferUpdate(text, "5.2.0.10", settings_, prompts_, {.Manual = true});
        EXPECT_TRUE(prompts_.shown.empty()) << text;
    }
}

TEST_F(UpdateCheckTest, FailedDownloadGivesNothing)
{
    orv::test::TempDir site("orv-site");
    orv::test::LocalHttpServer server(site.Path());
    ASSERT_NE(server.Port(), 0);
    EXPECT_FALSE(orv::app::DownloadText(server.Url("/missing.xml")).has_value());
    // Even a manual check shows no message when the download fails.
    orv::app::RunUpdateCheck(server.Url("/missing.xml"), "5.2.0.10", settings_, prompts_, {.Manual = true});
    EXPECT_TRUE(prompts_.shown.empty());
    // Only the scheme stands in the way here, as this file normally exists and can be read.
    EXPECT_FALSE(orv::app::DownloadText("file:///etc/passwd").has_value());
}

TEST_F(UpdateCheckTest, DownloadLongerThanTheLimitGivesNothing)
{
    orv::test::TempDir site("orv-site");
    std::ofstream(site.Path() / "wersja.xml") << Table("5.3.0.0", std::string(3000, 'x'));
    // One byte over the default limit, the smallest size that must be refused.
    std::ofstream(site.Path() / "duzy.xml") << std::string(orv::app::kMaxDownloadedTextSize + 1, 'x');
    orv::test::LocalHttpServer server(site.Path());
    ASSERT_NE(server.Port(), 0);
    EXPECT_FALSE(orv::app::DownloadText(server.Url("/duzy.xml")).has_value());
    EXPECT_FALSE(orv::app::DownloadText(server.Url("/wersja.xml"), 1000).has_value());
    // The table takes a little over 3,100 bytes, so the same file fails under a limit of 1000 and
    // comes back whole under 4000; a text that is too long is dropped, not cut.
    const auto table = orv::app::DownloadText(server.Url("/wersja.xml"), 4000);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, Table("5.3.0.0", std::string(3000, 'x')));
}

// Only a web address is opened from the table; any other link is refused
// with a message, and the question stays open.
TEST_F(UpdateCheckTest, OnlyAWebLinkOfTheTableIsOpened)
{
    // Other schemes, web addresses without a host, and a bare path.
    for (const std::string& link :
         {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"), std::string("smb://serwer/plik"),
          std::string("http:///x"), std::string("http://"), std::string("/usr/bin/xterm")}) {
        // Clears the prompts and links of the previous pass, so the counts below belong to this
        // link alone.
        prompts_ = {};
        prompts_.answers = {orv::util::kPromptFirstCustom, orv::util::kPromptOk, orv::util::kPromptNo};
        orv::app::OfferUpdate(Table("5.3.0.0", "", link), "5.2.0.10", settings_, prompts_, {.Manual = true});
        EXPECT_TRUE(prompts_.links.empty()) << link;
        ASSERT_EQ(prompts_.shown.size(), 2u) << link;
        EXPECT_EQ(prompts_.shown[1].Text, "Odsyłacz „"_w + link +
                                              "” z informacji o uaktualnieniu nie jest adresem strony internetowej "
                                              "(http ani https), więc nie zostanie otwarty."_w);
    }
    for (const std::string& link : {std::string("https://example.com/a?b=c"), std::string("HTTP://Example.com")}) {
        EXPECT_TRUE(orv::app::IsWebLink(link)) << link;
        prompts_ = {};
        prompts_.answers = {orv::util::kPromptFirstCustom, orv::util::kPromptNo};
        orv::app::OfferUpdate(Table("5.3.0.0", "", link), "5.2.0.10", settings_, prompts_, {.Manual = true});
        // The link is handed on exactly as written; an upper-case scheme is accepted but not
        // rewritten.
        EXPECT_EQ(prompts_.links, std::vector<std::string>{link});
    }
}

}  // namespace
