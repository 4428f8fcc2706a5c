#pragma once

// The update check: the table of the newest version (XML: root "Wersja" with
// "Numer", "Komunikat" and "Odsyłacz") is downloaded from the maker's site
// and compared with the running version; the user is offered the download
// once per new version (common store "parametry", section "inne", key
// "wersja-ost"), or told that there is none when the check was asked for.

#include "app/startup/user_prompts.h"
#include "store/bigger_ini_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

// What a downloaded update table says (TPobranoWersje), texts Windows-1250.
struct TPobranoWersje {
    std::string Version;
    std::string Message;
    std::string Link;
};

// The table's fields; empty fields when the text is not such a table.
TPobranoWersje ParseUpdateTable(std::string_view xml);

// Whether two versions are the same release: the part after the last "."
// dropped from both, trimmed, compared ignoring case.
bool SameRelease(std::string_view a, std::string_view b);

struct UpdateOfferOptions {
    // Asked for by the user: say so when there is no update, and offer a
    // version even when it was offered before.
    bool Manual = false;
};

// Handles a downloaded table (the steps of TPobranoWersje.Create).
void OfferUpdate(std::string_view xml, std::string_view programVersion, store::TBiggerIniFile& commonSettings,
                 UserPrompts& prompts, UpdateOfferOptions options = {});

// The address of the update table (redirect link 14).
std::string UpdateTableLink();

// Downloads a text over HTTP(S) with libcurl (redirects followed, 30 s at
// most); nothing on any failure or an HTTP status other than 200.
std::optional<std::string> DownloadText(const std::string& url);

// Downloads the table from the address and offers the update.  Blocks the
// caller for the download: the main window runs it off the main thread's
// way (the download side of the program gives it its own thread).
void RunUpdateCheck(const std::string& tableUrl, std::string_view programVersion, store::TBiggerIniFile& commonSettings,
                    UserPrompts& prompts, UpdateOfferOptions options = {});

}  // namespace orv::app
