#pragma once

// What the program is started with: its folder, its version, the command
// line and the dialogs it shares with the program's main().

#include <filesystem>
#include <string>
#include <vector>

namespace orv::controls {
class TMyDialogs;
}

namespace orv::shell {

struct ProgramOptions {
    // The folder the program runs from (its factory data lie beside it).
    std::filesystem::path ProgramFolder;
    // The program's version text, four numbers.
    std::string VersionText;
    // The parameters of the command line after the program's name.
    std::vector<std::string> Parameters = {};
    // The dialogs every message and progress window of the program goes
    // through (the program's main() shares its own with the crash report);
    // null: the program makes its own.
    controls::TMyDialogs* Dialogs = nullptr;
    // The update check: the address of the update table; empty: the one in
    // ORVANTA_UPDATE_URL when set, else the maker's.
    std::string UpdateTableUrl = {};
};

}  // namespace orv::shell
