/*
 * Feeds paths to the opener and reads the recorded prompts to see what the user was told. A path
 * the program takes leaves no prompt; an existing file of another kind and a missing file each
 * leave one, with different texts.
 */
#include "app/system/file_opener.h"

#include "app_test_support.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// Each file handed to the program: its own files are taken, "/repairs" is
// no file, anything else is told to the user.
TEST(FileOpener, OwnFilesAreTakenOthersAreToldToTheUser)
{
    orv::test::TempHome home;
    const fs::path text = home.Path() / "notatka.txt";
    std::ofstream(text) << "x";
    orv::test::RecordingPrompts prompts;
    orv::app::ProgramFileOpener opener(prompts);

    // None of these is created here, so taking a path does not depend on finding it on disk;
    // letter case does not matter either.
    for (const fs::path& own : {home.Path() / "a.orv", home.Path() / "B.ORV", fs::path("/REPAIRS")})
        opener.OpenFile(own);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(orv::app::HandleOpenedFile("x.Orv"));
    // The last extension decides, so ".orv" in the middle of a name does not count.
    EXPECT_FALSE(orv::app::HandleOpenedFile("x.orv.txt"));

    opener.OpenFile(text);
    opener.OpenFile(home.Path() / "brak.pdf");
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].Text,
              "Program nie otwiera plików tego rodzaju:\r\n„"_w + orv::platform::PathToWin1250(text) + "”."_w);
    EXPECT_EQ(prompts.shown[0].Kind, orv::util::PromptKind::kWarning);
    EXPECT_EQ(prompts.shown[1].Text,
              "Nie odnaleziono pliku „"_w + orv::platform::PathToWin1250(home.Path()) + "/brak.pdf”."_w);
}

}  // namespace
