/*
 * Checks that the program's files are complete and leads the user to a repair, a module change or
 * a download. CheckInstallation calls RunInstaller when the sound file is missing; RunInstaller
 * starts the local installer or falls back to the page built by DownloadPageLink.
 */
#include "app/updates/installer.h"

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "platform/win1250.h"
#include "util/system/system_services.h"

namespace orv::app {

using namespace orv::literals;

std::string DownloadPageLink()
{
    std::string selection;
    // A stored selection "A,B" becomes "AB", which ends the link as "?s=AB".
    for (char c : TModuly::StoredSelection())
        if (c != ',')
            selection += c;
    return util::MakeRedirectLink(3) + "?s=" + selection;
}

void RunInstaller(util::UserPrompts& prompts, const std::filesystem::path& programFolder, std::string message,
                  InstallerOfferOptions options)
{
    if (message.empty())
        message = "Program nie jest poprawnie zainstalowany."_w;
    const std::filesystem::path uninstaller = programFolder / "UninsHs.exe";
    const bool local = std::filesystem::exists(uninstaller) && std::filesystem::exists(programFolder / "setup.exe");
    if (local && !options.NoLocalSetup) {
        // Gives "/m0=" for a module change and "/f0=" for a repair, each followed by the
        // application id.
        const std::string parameter =
            "/" + std::string(options.ModifyModules ? "m" : "f") + "0=" + std::string(kInstallerAppId);
        // A module change starts without this message; it is shown just before a repair.
        if (!options.ModifyModules)
            prompts.Show(message + " Teraz zostanie uruchomiony instalator."_w, util::PromptKind::kWarning,
                         util::PromptButtons::kOk);
        util::TProcessInformation info;
        util::StartProcess("\"" + platform::PathToWin1250(uninstaller) + "\" " + parameter, 0, info);
        return;
    }
    prompts.Show(message + " Teraz zostanie otwarta strona, z której możesz ściągnąć instalator."_w,
                 util::PromptKind::kWarning, util::PromptButtons::kOk);
    prompts.OpenLink(DownloadPageLink());
}

bool CheckInstallation(util::UserPrompts& prompts, const std::filesystem::path& programFolder)
{
    // With the error code, a path that cannot be examined counts as a missing file instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(FindProgramFile(programFolder, kReminderSoundFile), error))
        return true;
    RunInstaller(prompts, programFolder, {});
    return false;
}

}  // namespace orv::app
