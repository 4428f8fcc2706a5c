/*
 * Routes files dropped on the window and writes out the print XML gathered during the run. Both
 * drop functions ask the organizer first and turn to HandleOpenedFile only when it declines.
 * RenderedXmlLog is separate: Keep gathers texts in memory by kind until WriteTestXmlFiles empties
 * them to disk.
 */
#include "app/periphery/files_in_out.h"

#include "app/system/file_opener.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/files/files.h"

#include <algorithm>
#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

bool AcceptsDroppedFiles(const std::vector<fs::path>& files, DragOrigin origin, const OrganizerFileDrop* organizer)
{
    if (files.empty())
        return false;
    if (organizer && organizer->TakesFiles(files, origin))
        return true;
    return std::any_of(files.begin(), files.end(), [](const fs::path& file) { return HandleOpenedFile(file); });
}

bool DropFilesOnWindow(const std::vector<fs::path>& files, DragOrigin origin, OrganizerFileDrop* organizer)
{
    if (organizer && organizer->DropFiles(files, origin))
        return true;
    bool taken = false;
    // The call stands left of the || so that it runs for each file; with the operands swapped, the
    // files after the first one taken would be skipped.
    for (const fs::path& file : files)
        taken = HandleOpenedFile(file) || taken;
    return taken;
}

void RenderedXmlLog::Keep(std::string_view kind, const std::string& xml)
{
    // An empty kind would give a file named just ".xml"; an empty text leaves the earlier one of
    // that kind in place.
    if (kind.empty() || xml.empty())
        return;
    texts_.insert_or_assign(std::string(kind), xml);
}

void RenderedXmlLog::WriteTestXmlFiles(const fs::path& folder)
{
    if (texts_.empty())
        return;
    std::error_code error;
    fs::create_directories(folder, error);
    // A failure here is only logged, and the writes below are still tried, each logging its own
    // failure.
    if (error)
        platform::LogLine("Nie można utworzyć folderu „"_w + platform::PathToWin1250(folder) + "”: "_w +
                          platform::Utf8ToWin1250(error.message()));
    for (const auto& [kind, xml] : texts_) {
        const fs::path file = folder / platform::Win1250ToPath(kind + ".xml");
        try {
            if (!util::SaveStringToFile(file, platform::Win1250ToUtf8(xml), false))
                platform::LogLine("Nie zapisano pliku „"_w + platform::PathToWin1250(file) + "”."_w);
        } catch (const std::exception& failure) {
            platform::LogLine("Nie zapisano pliku „"_w + platform::PathToWin1250(file) + "”: "_w + failure.what());
        }
    }
    texts_.clear();
}

}  // namespace orv::app
