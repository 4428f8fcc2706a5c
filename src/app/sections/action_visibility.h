#pragma once

// Which of the main window's actions the installed modules and the settings
// show or enable, and how tall the go-to list may be.

#include <string>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

struct ActionVisibilityInputs {
    // Installed module ids (0..13).
    std::vector<int> Modules = {};
    // The organizer's task cards are on.
    bool TaskCardsOn = false;
    bool UsersOn = false;
    // The monthly fiscal-report timer runs.
    bool FiscalReportTimerOn = false;
    // The composite-goods function is on (module, stock and "towary"/"wlsklad").
    bool CompositeGoodsOn = false;
};

struct ActionState {
    // The action's object name.
    std::string Name = {};
    // Only one of the two is governed by the rule; the other stays as it is.
    enum class Governs { kVisible, kEnabled } What = Governs::kVisible;
    bool On = false;
};

// The states of ATerminy, aKalendarz, aMojeFirmy, aPrzelaczFirme,
// aUzytkownicy, aImportExport, aOperacje, aRapFisk, aPozZalacznikiWspolne,
// aMoje, aPozZalaczniki, aSkladniki and aWGore, from the company settings.
std::vector<ActionState> ComputeActionVisibility(store::TBiggerIniFile& ovconfig, const ActionVisibilityInputs& inputs);

// The go-to list after its splitter moved: the rows that fit the panel
// (height less 2, over the row height, to two decimals), at most 12 and at
// most the sections of the list.
struct GoToRows {
    double Rows = 0;
    // The panel's height when it has to shrink to the rows; 0: it keeps its
    // height.
    int ShrinkTo = 0;
};
GoToRows FitGoToRows(int panelHeight, int rowHeight, int sectionCount);

}  // namespace orv::app
