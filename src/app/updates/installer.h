#pragma once

// The offer to run or download the installer, for a broken installation or
// when the data come from a newer version.

#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <string>

namespace orv::app {

struct InstallerOfferOptions {
    // Start the installer's module change instead of a repair.
    bool ModifyModules = false;
    // Never start a local installer: always offer the download page.
    bool NoLocalSetup = false;
};

// When "UninsHs.exe" and "setup.exe" lie in the program folder (and a local
// installer may be used) starts the installer, after the warning for a
// repair; otherwise warns and opens the download page (redirect link 3 with
// "?s=" and the stored module selection without its commas).  An empty
// message is "Program nie jest poprawnie zainstalowany.".
void RunInstaller(util::UserPrompts& prompts, const std::filesystem::path& programFolder, std::string message,
                  InstallerOfferOptions options = {});

// The sound file of the reminders, shipped with the program.
inline constexpr const char* kReminderSoundFile = "reminder.mp3";

// A program without its reminder sound (beside it, or in "share/orvanta" of
// its installation) is broken: the installer is offered.  False then.
bool CheckInstallation(util::UserPrompts& prompts, const std::filesystem::path& programFolder);

// The address of the download page with the stored module selection.
std::string DownloadPageLink();

}  // namespace orv::app
