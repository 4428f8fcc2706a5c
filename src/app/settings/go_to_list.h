#pragma once

// The working go-to list of the settings window: the sections that are on,
// in their order.  Switching a section on puts it right after its nearest
// predecessor of the reference order that is in the list; switching it off
// takes it out.  Section "przejdzdo" keeps the list as three packed integer
// lists (codes as packed digit pairs joined by byte 0x95): "wl", the
// sections that are off until switched on and are on; "wyl", the other
// available sections that are off; "kolejnosc", the whole list in order.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

#include <vector>

namespace orv::app {

class TModuly;

using SectionList = std::vector<model::SectionCode>;

// The sections the installed modules offer and how they start.
struct GoToSections {
    // All sections in their default order.
    SectionList Reference;
    // The sections the installed modules offer.
    SectionList Available;
    // Offered sections that stay off until the user switches them on.
    SectionList OffUntilSwitchedOn;
};

// The sections of the installed modules (GetModuleSections).
GoToSections ModuleGoToSections(const TModuly& modules);

bool Contains(const SectionList& list, model::SectionCode code);

// Puts the section into the list or takes it out; nothing when it already
// stands as asked.
void SetSectionOn(SectionList& list, model::SectionCode code, bool on, const SectionList& reference);

// The default order of the go-to list: the offered sections less those off
// until switched on, in the reference order.
SectionList FillDefaultSectionOrder(const GoToSections& sections);

// The rows the go-to list shows while "pokaz" is not stored.
inline constexpr double kDefaultGoToRows = 8.5;

// What section "przejdzdo" keeps of the go-to list.
struct GoToListSettings {
    // "kolejnosc": the user's order.
    SectionList Order;
    // "wl": sections switched on that are off until switched on.
    SectionList On;
    // "wyl": sections switched off.
    SectionList Off;
    // "pokaz": the rows the list's panel shows.
    double Shown = kDefaultGoToRows;
};
GoToListSettings ReadGoToListSettings(store::TBiggerIniFile& settings);

// The go-to list's sections in their order: off = ("wyl" and those off
// until switched on) less "wl"; the sections of the installed modules less
// off, brought into the stored order (a new one after its nearest
// predecessor of the reference order); the default order when nothing is
// left.
SectionList BuildGoToOrder(const GoToListSettings& stored, const GoToSections& sections);
SectionList LoadGoToList(store::TBiggerIniFile& settings, const GoToSections& sections);

// The height of the go-to panel: the item height times the smaller of the
// rows and the rows to show, truncated, plus 2 pixels.
int GoToPanelHeight(int itemHeight, int rows, double shown);

void SaveGoToList(store::TBiggerIniFile& settings, const SectionList& list, const GoToSections& sections);

}  // namespace orv::app
