/*
 * Checks small system helpers: starting and finding processes, registry texts, page setup,
 * languages, links, mail errors and number conversions. The process test starts real programs,
 * while the link test records its launch instead. Registry tests first create a TempHome and then
 * write the values they read, so they start without any of them. Whatever is looked up and not
 * found comes back as a plain value, such as an empty text, false or the code itself.
 */
#include "util/system/system_services.h"

#include "platform/process_launcher.h"
#include "platform/win1250.h"
#include "util/system/desktop_services.h"

#include "../common/fake_launcher.h"
#include "../common/recording_prompts.h"
#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::platform::RegistryRoot;

namespace {

TEST(SystemServices, TrimAtNul)
{
    // The length is given because a literal alone would end at the NUL and leave nothing to trim.
    std::string s("abc\0def", 7);
    TrimAtNul(s);
    EXPECT_EQ(s, "abc");
    s = "bez zera";
    TrimAtNul(s);
    EXPECT_EQ(s, "bez zera");
}

TEST(SystemServices, ProcessesStartAndAreFound)
{
    TProcessInformation info;
    // The quotes keep "exit 3" as one argument of sh; the exit code 3 proves that it arrived
    // whole.
    StartProcess("sh -c \"exit 3\"", 0, info);
    ASSERT_GT(info.processId, 0);
    int code = -1;
    ASSERT_TRUE(orv::platform::WaitForProcess(info.processId, -1, code));
    EXPECT_EQ(code, 3);
    // The same `info` is used again, so -1 shows that a failed start overwrites the earlier
    // process number.
    StartProcess("orv-no-such-program", 0, info);
    EXPECT_EQ(info.processId, -1);

    // The test's own program is the one process sure to be running.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_TRUE(IsProcessRunning(self.filename().string()));
    EXPECT_TRUE(IsProcessRunning(orv::platform::PathToWin1250(self)));
    std::string upper = self.filename().string();
    // toupper needs an unsigned value, as a negative char would be undefined behaviour.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(IsProcessRunning(upper));
    EXPECT_FALSE(IsProcessRunning("orv-no-such-program.exe"));
}

TEST(SystemServices, RegistryStringsAndDotNet)
{
    orv::test::TempHome home;
    // The last part of the path is the value's name and the rest is the key; a missing value reads
    // as "".
    EXPECT_EQ(ReadRegistryString("Software\\Firma\\Wartosc", RegistryRoot::CurrentUser), "");
    orv::platform::WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Firma", "Wartosc", "ż"_w);
    EXPECT_EQ(ReadRegistryString("Software\\Firma\\Wartosc", RegistryRoot::CurrentUser), "ż"_w);
    // The two roots are separate: the value was written only for the current user.
    EXPECT_EQ(ReadRegistryString("Software\\Firma\\Wartosc", RegistryRoot::LocalMachine), "");

    EXPECT_FALSE(IsDotNetInstalled(2));
    const std::string policy = "SOFTWARE\\Microsoft\\.NETFramework\\Policy";
    orv::platform::WriteRegistryValue(RegistryRoot::LocalMachine, policy + "\\v4.0", "30319", "1");
    // Version 4 alone does not count as version 2; a key beginning with "v" and the asked number
    // is needed.
    EXPECT_FALSE(IsDotNetInstalled(2));
    EXPECT_TRUE(IsDotNetInstalled(4));
    orv::platform::WriteRegistryValue(RegistryRoot::LocalMachine, policy + "\\v2.0.50727", "x", "1");
    EXPECT_TRUE(IsDotNetInstalled(2));
    orv::platform::WriteRegistryValue(RegistryRoot::LocalMachine, policy + "\\V3.0", "x", "1");
    EXPECT_FALSE(IsDotNetInstalled(3));  // the "v" is compared case-sensitively
}

TEST(SystemServices, PageSetupRoundTrip)
{
    orv::test::TempHome home;
    // Six texts come back even when nothing is stored, so callers can index them without checking
    // the count.
    EXPECT_EQ(ReadPageSetup().ToVector(), std::vector<std::string>(6, ""));
    const TStringList values{"&b&p", "&w", "0.75", "0.5", "0.5", "0.75"};
    WritePageSetup(values);
    EXPECT_EQ(ReadPageSetup().ToVector(), values.ToVector());
    // Reads one value directly, which ties position 0 to "footer"; the round trip alone would not
    // notice two swapped names.
    std::string footer;
    ASSERT_TRUE(orv::platform::ReadRegistryValue(RegistryRoot::CurrentUser,
                                                 "Software\\Microsoft\\Internet Explorer\\PageSetup", "footer",
                                                 footer));
    EXPECT_EQ(footer, "&b&p");
}

TEST(SystemServices, LanguagesAndLinks)
{
    EXPECT_EQ(LanguageNameFromIsoCode("en"), "angielski");
    EXPECT_EQ(LanguageNameFromIsoCode("DE"), "niemiecki");
    // An unknown code is returned unchanged.
    EXPECT_EQ(LanguageNameFromIsoCode("qq"), "qq");
    // An empty code counts as Polish, and case does not matter.
    EXPECT_FALSE(IsNonPolishLanguage(""));
    EXPECT_FALSE(IsNonPolishLanguage("PL"));
    EXPECT_TRUE(IsNonPolishLanguage("en"));

    EXPECT_EQ(MakeRedirectLink(14), std::string(kMakerSite) + "/r/14");
    orv::test::FakeLauncher launcher;
    std::vector<bool> cursor;
    // The hook refers to the local `cursor`, so the old one must be back before this test ends.
    BusyCursor old = SetBusyCursor([&](bool on) { cursor.push_back(on); });
    // The suffix is appended as it stands, with "?" and "," unchanged.
    EXPECT_TRUE(OpenRedirectLink(3, "?m=1,2"));
    SetBusyCursor(old);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", std::string(kMakerSite) + "/r/3?m=1,2"}));
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
}

TEST(SystemServices, MailErrorMessage)
{
    orv::test::RecordingPrompts prompts;
    ShowMailError(prompts, "Nie znaleziono programu pocztowego.");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text, "Błąd podczas wysyłania wiadomości:\r\nNie znaleziono programu pocztowego."_w);
    EXPECT_EQ(prompts.shown[0].Kind, PromptKind::kError);
}

TEST(SystemServices, SmallConversions)
{
    // The blue byte is bits 16 to 23, so 0x00ABCDEF gives 0xAB, and the topmost byte is ignored.
    EXPECT_EQ(ColorBlueByte(0x00ABCDEF), 0xAB);
    EXPECT_EQ(ColorBlueByte(0xFF000000), 0);
    EXPECT_EQ(TruncExtended(-2.7L), -2);
    EXPECT_EQ(TruncExtended(2.7L), 2);
    // The range applies after cutting the fraction, so 2147483647.9 still fits. 2147483648.0 and
    // NaN do not and give the smallest integer, which -2147483648.9 also yields as a proper
    // result.
    EXPECT_EQ(TruncExtended(2147483647.9L), 2147483647);
    EXPECT_EQ(TruncExtended(-2147483648.9L), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TruncExtended(2147483648.0L), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TruncExtended(std::numeric_limits<long double>::quiet_NaN()), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
