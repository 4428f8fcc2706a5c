#pragma once

// The one-shot offers of the main window's timers: the PDF manual after the
// first help request of a run, the fiscal-printer set-up, and the hint
// balloon at the accept button of a loaded document.

#include "model/section_codes.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <optional>
#include <string>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

// tmPDFHelp: asks once a run, while "other"/"pdfhelp-ask" of the common
// settings is on, whether to fetch the printable manual (link 33); a ticked
// "Nie pytaj mnie ponownie" switches the question off for good.
class PdfHelpOffer {
public:
    void Run(util::UserPrompts& prompts, store::TBiggerIniFile& parametry);
    bool Asked() const { return asked_; }

private:
    bool asked_ = false;
};

// tmFiscalPrinterHelp: while "inne"/"fisprinthelp" is on, offers to set up
// the fiscal printer; Yes opens the settings (told where they were opened
// from).  A ticked check box switches the offer off.
void OfferFiscalPrinterSetup(util::UserPrompts& prompts, store::TBiggerIniFile& ovconfig,
                             const std::function<void()>& openSettings);

// What the accept balloon looks at.
struct AcceptBalloonState {
    // The goods store holds at least one section.
    bool GoodsExist = false;
    // The editor is ready for input and the accept button is visible on
    // the document page.
    bool EditorReady = false;
    bool AcceptButtonVisible = false;
    bool DocumentPageShown = false;
    model::SectionCode Section = model::SectionCodeFromInt(0);
    bool BalloonShown = false;
    // The accept button's caption (accelerator marks are dropped).
    std::string AcceptCaption = {};
};

struct AcceptBalloon {
    std::string Title;
    std::string Text;
};

// tmAcceptBalloon: the balloon's title and text when it is to be shown
// ("inne"/"accball" on, and the state allows it; never for an advance
// invoice); "accball" is then switched off, so a company sees it once.
[[nodiscard]] std::optional<AcceptBalloon> TakeAcceptBalloon(store::TBiggerIniFile& ovconfig,
                                                             const AcceptBalloonState& state);

}  // namespace orv::app
