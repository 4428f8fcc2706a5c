#pragma once

// Which view shows HTML pages, kept with the main window's view settings
// (section "browser": "viewer" whether the plain HTML viewer was chosen in
// place of the web view after the web view failed, "lastcheck" when that
// choice was made, as date-and-time text "yyyy-mm-dd hh:mm:ss").
//
// The web view is the only view this program has, so nothing here chooses
// the plain viewer; the main window reads the choice at start and writes it
// back at exit so that the settings keep what is stored in them.

#include "util/dates/date_time.h"

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::controls {

struct THtmlViewChoice {
    bool UseHtmlViewer = false;
    DateTime HtmlViewerChosenOn = 0;

    bool operator==(const THtmlViewChoice&) const = default;
};

// A missing or unreadable value reads as its default (false, 0).
THtmlViewChoice ReadHtmlViewChoice(store::TBiggerIniFile& settings);
void WriteHtmlViewChoice(store::TBiggerIniFile& settings, const THtmlViewChoice& choice);

}  // namespace orv::controls
