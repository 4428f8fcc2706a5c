/*
 * Checks opening documents, folders, addresses and programs, and also the recycle bin, file
 * copying and the texts of file filters. FakeShell stands between the opening functions and the
 * system: launches end up in a recorded list and busy cursor changes in another, so nothing really
 * starts. The recycle bin and copy tests do work on real files, inside temporary folders. Hooks
 * are global, so each test that replaces one puts the old one back.
 */
#include "util/system/shell.h"

#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/system/desktop_services.h"

#include "../common/fake_launcher.h"
#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;

namespace {

// Records what would have been started, and the busy cursor's changes.
class FakeShell {
public:
    FakeShell()
    {
        // The hook holds `this`, so the object must stay in place until the destructor has put the
        // old hook back.
        oldBusy_ = SetBusyCursor([this](bool on) { cursor.push_back(on); });
    }
    // Runs before the members are destroyed, so `cursor` still exists for as long as the hook can
    // be called.
    ~FakeShell() { SetBusyCursor(oldBusy_); }
    const std::vector<std::vector<std::string>>& Calls() const { return launcher_.calls; }
    const std::vector<fs::path>& Folders() const { return launcher_.folders; }
    // Makes later launches report failure, as if the program could not be started.
    void Fail() { launcher_.result = false; }
    std::vector<bool> cursor;

private:
    orv::test::FakeLauncher launcher_;
    BusyCursor oldBusy_;
};

TEST(Shell, DocumentsFoldersAndAddressesGoToTheOpener)
{
    orv::test::TempDir dir;
    std::ofstream(dir.Path() / "faktura ż.pdf") << "%PDF";
    // The shell functions take Windows-1250 text, while the launcher is expected to receive the
    // native path, so the "ż" in the name checks the conversion back.
    const std::string doc = orv::platform::PathToWin1250(dir.Path() / "faktura ż.pdf");
    FakeShell shell;
    // Parameters are dropped for a document; the last argument asks for the busy cursor, which
    // goes on and then off.
    EXPECT_TRUE(ShellOpen(doc, "--ignored", true));
    EXPECT_TRUE(ShellOpen(orv::platform::PathToWin1250(dir.Path())));
    // The address stays one argument, so "&" does not cut it.
    EXPECT_TRUE(ShellOpen("http://example.com/r/14?a=1&b=2"));
    EXPECT_TRUE(ShellOpen("mailto:biuro@firma.pl"));
    ASSERT_EQ(shell.Calls().size(), 4u);
    EXPECT_EQ(shell.Calls()[0], (std::vector<std::string>{"xdg-open", (dir.Path() / "faktura ż.pdf").string()}));
    EXPECT_EQ(shell.Calls()[1], (std::vector<std::string>{"xdg-open", dir.Path().string()}));
    EXPECT_EQ(shell.Calls()[2], (std::vector<std::string>{"xdg-open", "http://example.com/r/14?a=1&b=2"}));
    EXPECT_EQ(shell.Calls()[3], (std::vector<std::string>{"xdg-open", "mailto:biuro@firma.pl"}));
    EXPECT_EQ(shell.cursor, (std::vector<bool>{true, false}));  // only the busy call

    EXPECT_FALSE(ShellOpen(doc + "x"));  // no such file: nothing started
    EXPECT_FALSE(ShellOpen(""));
    // ShellExecuteFile tells the cause by its code: a missing file is found out before any launch,
    // whereas a launcher that fails gives kShellNoProgram.
    EXPECT_EQ(ShellExecuteFile(doc + "x", "", ""), kShellFileNotFound);
    EXPECT_EQ(shell.Calls().size(), 4u);
    shell.Fail();
    EXPECT_FALSE(ShellOpenWith(doc));
    EXPECT_EQ(ShellExecuteFile(doc, "", ""), kShellNoProgram);
}

TEST(Shell, ProgramsStartWithTheirParametersCutNotInterpreted)
{
    orv::test::TempDir dir;
    const fs::path program = dir.Path() / "instalator";
    std::ofstream(program) << "#!/bin/sh\n";
    // The execute permission makes the script count as a program.
    fs::permissions(program, fs::perms::owner_all);
    // An executable document is no program: it is opened.
    const fs::path document = dir.Path() / "dokument.txt";
    std::ofstream(document) << "tekst";
    fs::permissions(document, fs::perms::owner_all);

    FakeShell shell;
    // Quotes hold "plik z.txt" together and are then removed, while $(x); arrives as plain text
    // because no shell reads it. The third argument becomes the working folder.
    EXPECT_EQ(ShellExecuteFile(orv::platform::PathToWin1250(program), "/repair \"plik z.txt\" $(x);"_w,
                               orv::platform::PathToWin1250(dir.Path())),
              kShellOk);
    EXPECT_EQ(ShellExecuteFile("sh", "-c true", ""), kShellOk);  // found in $PATH
    EXPECT_EQ(ShellExecuteFile(orv::platform::PathToWin1250(document), "x", ""), kShellOk);
    // A name found neither as a file nor in $PATH starts nothing, so three calls remain.
    EXPECT_EQ(ShellExecuteFile("orv-no-such-program", "", ""), kShellFileNotFound);
    ASSERT_EQ(shell.Calls().size(), 3u);
    EXPECT_EQ(shell.Calls()[0], (std::vector<std::string>{program.string(), "/repair", "plik z.txt", "$(x);"}));
    EXPECT_EQ(shell.Folders()[0], dir.Path());
    EXPECT_EQ(shell.Calls()[1], (std::vector<std::string>{"sh", "-c", "true"}));
    EXPECT_EQ(shell.Calls()[2], (std::vector<std::string>{"xdg-open", document.string()}));
}

TEST(Shell, RecycleBinAndCopy)
{
    // Gives the test its own home folder, so the file lands in that Trash and not in the user's.
    orv::test::TempHome home;
    orv::test::TempDir dir;
    const fs::path file = dir.Path() / "do kosza.txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(MoveToRecycleBin(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(home.Path() / ".local/share/Trash/files/do kosza.txt"));
    // The file has already gone, so a second move fails.
    EXPECT_FALSE(MoveToRecycleBin(file));

    const fs::path source = dir.Path() / "wzor.xsl";
    std::ofstream(source) << "<xsl/>";
    fs::create_directory(dir.Path() / "Szablony");
    // An existing folder as the target keeps the file's name; any other target is taken as the new
    // name itself.
    EXPECT_TRUE(ShellCopyFile(source, dir.Path() / "Szablony"));
    EXPECT_EQ(orv::test::ReadFileBytes(dir.Path() / "Szablony/wzor.xsl"), "<xsl/>");
    EXPECT_TRUE(ShellCopyFile(source, dir.Path() / "kopia.xsl"));
    EXPECT_EQ(orv::test::ReadFileBytes(dir.Path() / "kopia.xsl"), "<xsl/>");
    EXPECT_FALSE(ShellCopyFile(dir.Path() / "brak", dir.Path() / "x"));
}

TEST(Shell, FileFilters)
{
    // Without a type-name source the name is made from the extension.
    EXPECT_EQ(FileTypeName(".csv"), "Plik CSV");
    EXPECT_EQ(BuildFileFilterSingle(".csv", "", false), "Plik CSV (*.csv)|*.csv|Wszystkie pliki (*.*)|*.*");

    // An empty answer from the source means "unknown", so other extensions still get the name made
    // from the extension, in Windows-1250 capitals.
    FileTypeNameSource old = SetFileTypeNameSource(
        [](std::string_view ext) { return ext == ".xml" ? std::string("Dokument XML") : std::string(); });
    EXPECT_EQ(FileTypeName(".xml"), "Dokument XML");
    EXPECT_EQ(FileTypeName(".żół"_w), "Plik ŻÓŁ"_w);
    const TStringList specs{".xml;.xsl", ".csv"};
    // True puts the entry for all files first and ends the text with "|"; false puts that entry
    // last, without the closing "|".
    EXPECT_EQ(BuildFileFilter(specs, "", true),
              "Wszystkie pliki (*.*)|*.*|Dokument XML (*.xml; *.xsl)|*.xml;*.xsl|Plik CSV (*.csv)|*.csv|");
    // "%" is replaced by the type name. The list is shorter than `specs`, so ".csv" falls back to
    // its plain description.
    const TStringList descriptions{"Szablony (%)"};
    // A non-empty title adds a first entry that joins the patterns of all the specs.
    EXPECT_EQ(BuildFileFilter(specs, "Obsługiwane"_w, false, &descriptions),
              "Obsługiwane (*.xml; *.xsl; *.csv)|*.xml;*.xsl;*.csv|Szablony (Dokument XML) (*.xml; *.xsl)|*.xml;*.xsl|"
              "Plik CSV (*.csv)|*.csv|Wszystkie pliki (*.*)|*.*"_w);
    SetFileTypeNameSource(old);
}

TEST(DesktopServices, WithoutHooksNothingIsAskedOrCalled)
{
    orv::test::TempDir dir;
    UserPrompts* oldPrompts = SetFileWritePrompts(nullptr);
    // The folder "brak" does not exist, so saving fails; with no prompts set, the result is just
    // false.
    EXPECT_FALSE(SaveStringToFile(dir.Path() / "brak" / "plik.txt", "x", false));
    {
        TBusyCursor none;  // no hook: nothing to call
    }
    SetFileWritePrompts(oldPrompts);
}

}  // namespace
