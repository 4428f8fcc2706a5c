/*
 * Tells the user about a file the program cannot find or does not open; its own files and the
 * "/repairs" parameter pass without a message.
 */
#include "app/system/file_opener.h"

#include "platform/win1250.h"

#include <strings.h>

#include <system_error>

namespace orv::app {

using namespace orv::literals;

bool HandleOpenedFile(const std::filesystem::path& file) { return ::strcasecmp(file.extension().c_str(), ".orv") == 0; }

void ProgramFileOpener::OpenFile(const std::filesystem::path& file)
{
    if (::strcasecmp(file.c_str(), "/repairs") == 0 || HandleOpenedFile(file))
        return;
    const std::string name = platform::PathToWin1250(file);
    std::error_code error;
    // With the error code a failed lookup does not throw; it gives false, and the file is reported
    // as not found.
    if (!std::filesystem::exists(file, error)) {
        prompts_.Show("Nie odnaleziono pliku „"_w + name + "”."_w, util::PromptKind::kWarning,
                      util::PromptButtons::kOk);
        return;
    }
    prompts_.Show("Program nie otwiera plików tego rodzaju:"_w + "\r\n„"_w + name + "”."_w, util::PromptKind::kWarning,
                  util::PromptButtons::kOk);
}

}  // namespace orv::app
