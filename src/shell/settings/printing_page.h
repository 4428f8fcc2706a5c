#pragma once

// Chapter 8 of the settings window: printing.  The margins belong to the
// chosen print engine and are written as they are edited; the logo is
// chosen, shown and written into the print sheet at once.

#include "shell/settings/chapter_page.h"

#include <string>
#include <vector>

class QLabel;

namespace orv::controls {
class TMyCalc;
class TMyComboBox;
}  // namespace orv::controls

namespace orv::shell {

class PrintingPage : public ChapterPage {
    Q_OBJECT

public:
    explicit PrintingPage(const ChapterArgs& args);

    void Load() override;
    void Save() override;
    // The first showing shows the logo.
    void Entered() override;

private:
    void ShowMargins();
    void MarginChanged(int side);
    void RefreshLogo(bool writeSheet);
    void ChooseLogo();
    void DeleteLogo();

    std::vector<std::string> printerNames_;
    bool entered_ = false;
    bool marginGuard_ = false;
    controls::TDescCheck* cxNotViewer_ = nullptr;
    controls::TDescCheck* cxKopie_ = nullptr;
    controls::TMyCalc* edKopie_ = nullptr;
    controls::TMyComboBox* cbDrukarka_ = nullptr;
    controls::TMyCalc* edOdstepLogo_ = nullptr;
    QWidget* odstepLogoRow_ = nullptr;
    controls::TMyCalc* margins_[4] = {};
    controls::TFitButton* btnWybierzLogo_ = nullptr;
    controls::TFitButton* btnBezLogo_ = nullptr;
    QLabel* pnlPodgladLogo_ = nullptr;
};

}  // namespace orv::shell
