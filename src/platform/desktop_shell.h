#pragma once

// The desktop's own programs, started through the program launcher with an
// argument vector: xdg-open for files, folders and addresses, xdg-email for a
// new message in the user's mail client.  All texts here are UTF-8.

#include "platform/process_launcher.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::platform {

// Opens a file, folder or address with the program the desktop associates
// with it (xdg-open).  True when the opener was started.  A relative path
// that starts with "-" is passed as "./..." so that it is never read as an
// option.
bool OpenWithDefaultProgram(const std::string& target);
// The same, watching the opener to its end: xdg-open ends with 0 when the
// desktop opened the target and with another status when it could not (no
// program for the file's type, no browser); a generic desktop's xdg-open
// ends only with the program it started.  A watch never started when
// xdg-open could not be started or the target is empty.
TProgramWatch OpenWithDefaultProgramWatched(const std::string& target);

// Opens the system's printer settings, where the user adds a printer: the
// desktop's printer tool (system-config-printer), or else the
// administration page of the local CUPS server in the browser.  True when
// one of them was started.
bool OpenPrinterSettings();

// A new message handed to the user's mail client, who completes and sends it.
struct TMailDraft {
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;
    std::string subject;
    std::string body;
    std::vector<std::filesystem::path> attachments;
};

// Opens the mail client with the message (xdg-email).  False when the client
// could not be started, or when an address starts with "-" (it would be read
// as an option) or is empty.
bool ComposeMail(const TMailDraft& draft);

}  // namespace orv::platform
