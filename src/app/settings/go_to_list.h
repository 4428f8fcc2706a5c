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

// The sections of the program in their default order: those the go-to list
// shows at first, with the cost estimates, the lump-sum ledger, the fixed
// assets and the waste records, which stay off until switched on.
GoToSections ProgramSections();

bool Contains(const SectionList& list, model::SectionCode code);

// Puts the section into the list or takes it out; nothing when it already
// stands as asked.
void SetSectionOn(SectionList& list, model::SectionCode code, bool on, const SectionList& reference);

// The default order of the go-to list: the offered sections less those off
// until switched on, in the reference order.
SectionList FillDefaultSectionOrder(const GoToSections& sections);

// The stored list: "kolejnosc" when present (codes no longer available
// left out; the default order when none is left), else the available sections less those off until switched on,
// in the reference order, with "wl" switched on and "wyl" switched off.
SectionList LoadGoToList(store::TBiggerIniFile& settings, const GoToSections& sections);

void SaveGoToList(store::TBiggerIniFile& settings, const SectionList& list, const GoToSections& sections);

}  // namespace orv::app
