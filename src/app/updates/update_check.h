#pragma once

// The update check: the table of the newest version (XML: root "Wersja" with
// "Numer", "Komunikat" and "Odsyłacz") is downloaded from the maker's site
// and compared with the running version; the user is offered the download
// once per new version (common store "parametry", section "inne", key
// "wersja-ost"), or told that there is none when the check was asked for.

#include "store/bigger_ini_file.h"
#include "util/prompts/user_prompts.h"

#include <atomic>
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

// Handles a downloaded table (the steps of TPobranoWersje.Create).  Its link
// is opened only when it is a web link; another is not opened and the user
// is told.
void OfferUpdate(std::string_view xml, std::string_view programVersion, store::TBiggerIniFile& commonSettings,
                 util::UserPrompts& prompts, UpdateOfferOptions options = {});

// The address of the update table (redirect link 14).
std::string UpdateTableLink();

// The most a downloaded text may hold (the update table is a few hundred
// bytes).
inline constexpr size_t kMaxDownloadedTextSize = size_t{1} << 20;

// Downloads a text over HTTP(S) with libcurl (redirects followed, 30 s at
// most); nothing on any failure, an HTTP status other than 200, or a text
// longer than maxSize (the download stops there).
std::optional<std::string> DownloadText(const std::string& url, size_t maxSize = kMaxDownloadedTextSize);
// The same, given up (nothing) as soon as cancel is raised from another
// thread.
std::optional<std::string> DownloadText(const std::string& url, size_t maxSize, const std::atomic<bool>& cancel);

// A link the table may have opened: an address of the web, "http://" or
// "https://" (any case) followed by a host.
bool IsWebLink(std::string_view link);

// Downloads the table from the address and offers the update.  Blocks the
// caller for the download: the main window runs it off the main thread's
// way (the download side of the program gives it its own thread).
void RunUpdateCheck(const std::string& tableUrl, std::string_view programVersion, store::TBiggerIniFile& commonSettings,
                    util::UserPrompts& prompts, UpdateOfferOptions options = {});

}  // namespace orv::app
