/*
 * Checks services that stand in for or describe the system: a registry kept in a text file, the
 * user's folders, processes, serial ports and the language. The tests feed them made-up
 * surroundings, such as a temporary home folder, a made-up tty class folder or set locale
 * variables, so results do not depend on the machine. The process list is the exception and is
 * checked against the test program itself.
 */
#include "platform/error.h"
#include "platform/registry_values.h"
#include "platform/system_info.h"
#include "platform/system_language.h"
#include "platform/user_folders.h"
#include "platform/win1250.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::platform;

namespace {

TEST(RegistryValues, WrittenValuesReadBackIgnoringCase)
{
    orv::test::TempHome home;
    EXPECT_EQ(RegistryFile(), home.Path() / ".config/Orvanta/registry.ini");
    // Starts with old text to show that a failed read empties the value rather than leaving it
    // untouched.
    std::string value = "stare";
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\Firma", "x", value));
    EXPECT_EQ(value, "");

    WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Microsoft\\Internet Explorer\\PageSetup", "footer",
                       "&u&b&d — stopka\\\r\nlinia 2"_w);
    WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Microsoft\\Internet Explorer\\PageSetup", "header", "");
    WriteRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v2.0", "50727", "1");
    // The same key and name in other letter case replace the value written first. Its line break
    // and backslash must leave no trace in the file, where the entry keeps its first spelling and
    // its place before header.
    WriteRegistryValue(RegistryRoot::CurrentUser, "software\\microsoft\\internet explorer\\pagesetup", "FOOTER",
                       "nowa ż"_w);

    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "SOFTWARE\\Microsoft\\Internet Explorer\\PageSetup",
                                  "Footer", value));
    EXPECT_EQ(value, "nowa ż"_w);
    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\Microsoft\\Internet Explorer\\PageSetup",
                                  "header", value));
    EXPECT_EQ(value, "");
    // The roots are apart.
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v2.0",
                                   "50727", value));
    // The file is UTF-8 text a person can read.
    const std::string file = orv::test::ReadFileBytes(RegistryFile());
    // Footer and header stand directly below their section with nothing in between, so the
    // replaced value is really gone. The text is UTF-8 here, although values are passed in and out
    // in the program's encoding.
    EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\PageSetup]\n"
                        "footer=nowa ż\nheader=\n"),
              std::string::npos)
        << file;

    WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Firma", "multi", "a\\b\r\nc"_w);
    // A trailing backslash on the key makes no difference.
    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\Firma\\", "multi", value));
    // The file holds one value per line, so backslashes and line breaks must survive being stored
    // and read back unchanged.
    EXPECT_EQ(value, "a\\b\r\nc");
    // '=' parts name and value in the file, so a name containing it could not be read back.
    EXPECT_THROW(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Firma", "a=b", "x"), orv::Error);
}

TEST(RegistryValues, KeysAndSubkeys)
{
    orv::test::TempHome home;
    for (const char* key :
         {"SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v2.0", "SOFTWARE\\Microsoft\\.NETFramework\\Policy\\V4.0\\Sub",
          "SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v4.0", "SOFTWARE\\Microsoft\\Other"})
        WriteRegistryValue(RegistryRoot::LocalMachine, key, "x", "1");
    // Only direct subkeys are listed, so Sub is left out. V4.0 is known first through its subkey
    // and then again as v4.0; it appears once, in the spelling written first.
    EXPECT_EQ(RegistrySubkeys(RegistryRoot::LocalMachine, "software\\microsoft\\.netframework\\policy"),
              (std::vector<std::string>{"v2.0", "V4.0"}));
    // No value was written to this key itself. It exists because keys below it do.
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Other"));
    // Keys match by whole parts between backslashes, so the beginning of a name is not enough.
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Micro"));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, "SOFTWARE\\Microsoft"));
    EXPECT_TRUE(RegistrySubkeys(RegistryRoot::CurrentUser, "SOFTWARE").empty());
}

// As `xdg-user-dir NAME`: a folder user-dirs.dirs does not name is the home
// folder (the desktop $HOME/Desktop), never an English name made up.
TEST(UserFolders, FromUserDirsElseTheHomeFolder)
{
    orv::test::TempHome home;
    EXPECT_EQ(UserFolderPath(UserFolder::Desktop), home.Path() / "Desktop");
    EXPECT_EQ(UserFolderPath(UserFolder::Documents), home.Path());
    fs::create_directories(home.Path() / ".config");
    // Documents has escaped quotes to undo, Pictures is not absolute, Music is the home folder
    // itself and Videos lacks its closing quote. The relative and the unclosed entry count as not
    // given and yield the home folder.
    std::ofstream(home.Path() / ".config/user-dirs.dirs") << "# comment\n"
                                                             "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n"
                                                             "XDG_DOCUMENTS_DIR=\"/srv/dok \\\"x\\\"\"\n"
                                                             "XDG_PICTURES_DIR=\"relative\"\n"
                                                             "XDG_MUSIC_DIR=\"$HOME\"\n"
                                                             "XDG_VIDEOS_DIR=\"$HOME/Filmy\n";
    EXPECT_EQ(UserFolderPath(UserFolder::Desktop), home.Path() / "Pulpit");
    EXPECT_EQ(UserFolderPath(UserFolder::Documents), fs::path("/srv/dok \"x\""));
    EXPECT_EQ(UserFolderPath(UserFolder::Pictures), home.Path());
    EXPECT_EQ(UserFolderPath(UserFolder::Music), home.Path());
    EXPECT_EQ(UserFolderPath(UserFolder::Videos), home.Path());
    std::ofstream(home.Path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n";
    // The new file counts at once, so a path read earlier must not be remembered across a change.
    EXPECT_EQ(UserFolderPath(UserFolder::Documents), home.Path() / "Dokumenty");
    // Asking for a path does not create the folder.
    EXPECT_FALSE(fs::exists(home.Path() / "Dokumenty"));
}

TEST(SystemInfo, OwnProcessIsListedWithItsProgram)
{
    const fs::path self = fs::read_symlink("/proc/self/exe");
    bool found = false;
    // Both the process id and the program's path must match in one entry.
    for (const TProcessEntry& p : ListProcesses())
        found = found || (p.pid == ::getpid() && p.exe == self);
    EXPECT_TRUE(found);
}

TEST(SystemInfo, SerialPortsFromTheTtyClass)
{
    orv::test::TempDir sys;
    // Builds one entry as the kernel's tty class shows it. A null type leaves the type file out,
    // as for the USB ports below, which are listed without one.
    auto port = [&](const std::string& name, const char* type) {
        fs::create_directories(sys.Path() / name / "device");
        if (type != nullptr)
            std::ofstream(sys.Path() / name / "type") << type << "\n";
    };
    port("ttyS10", "4");
    port("ttyS2", "4");
    port("ttyS3", "0");  // listed by the kernel, no port behind it
    port("ttyUSB0", nullptr);
    port("ttyACM1", nullptr);
    fs::create_directories(sys.Path() / "tty1");  // a console, no device
    // Has a device, but the name does not end in a number, so it is not listed.
    fs::create_directories(sys.Path() / "ttyUSBx/device");
    // Sorted by name and then by number: ttyS2 comes before ttyS10, which a plain text comparison
    // would reverse.
    EXPECT_EQ(ListSerialPorts(sys.Path()),
              (std::vector<std::string>{"/dev/ttyACM1", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"}));
    EXPECT_TRUE(ListSerialPorts(sys.Path() / "brak").empty());
}

TEST(SystemLanguage, LocaleToWindowsLanguageId)
{
    struct Case {
        const char* locale;
        int id;
    };
    // de_AT has an id of its own, while de_LU gets 1031, the same as de_DE below. C, POSIX and an
    // empty locale give the id of en_US, an unknown language gives 0, and letter case is ignored.
    const Case cases[] = {
        {"pl_PL.UTF-8", 1045}, {"pl", 1045},    {"pl_PL@euro", 1045}, {"en_US.UTF-8", 1033},
        {"en_GB.UTF-8", 2057}, {"de_AT", 3079}, {"de_LU", 1031},      {"C", 1033},
        {"C.UTF-8", 1033},     {"POSIX", 1033}, {"", 1033},           {"xx_YY", 0},
        {"PL_pl", 1045},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageIdOfLocale(c.locale), c.id) << c.locale;

    orv::test::EnvGuard env;
    env.Set("LC_ALL", std::nullopt);
    // Set but empty counts as unset, so LANG decides. The steps below then add the stronger
    // variables one by one: LC_MESSAGES beats LANG, and LC_ALL beats both.
    env.Set("LC_MESSAGES", "");
    env.Set("LANG", "pl_PL.UTF-8");
    EXPECT_EQ(SystemLanguageId(), kPolishLanguageId);
    env.Set("LC_MESSAGES", "de_DE.UTF-8");
    EXPECT_EQ(SystemLanguageId(), 1031);
    env.Set("LC_ALL", "en_GB");
    EXPECT_EQ(SystemLanguageId(), 2057);
}

TEST(SystemLanguage, PolishLanguageNames)
{
    EXPECT_EQ(PolishLanguageName("de"), "niemiecki");
    EXPECT_EQ(PolishLanguageName("PL"), "polski");
    EXPECT_EQ(PolishLanguageName("lv"), "łotewski"_w);
    // An unknown or empty code gives an empty name and no error.
    EXPECT_EQ(PolishLanguageName("xx"), "");
    EXPECT_EQ(PolishLanguageName(""), "");
}

}  // namespace
