#pragma once

// TPodgladForm: the program's own preview of a rendered printout, an HTML
// file shown in an embedded browser above the button "Zamknij podgląd".
// The window keeps its size and position in a settings store under the
// section and key its opener gives.

#include "controls/forms/my_form.h"

#include <filesystem>
#include <memory>
#include <string>

class QPushButton;
class QWidget;

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::controls {
class TMyBrowser;
}

namespace orv::output::ui {

struct PreviewPlacement {
    // May be null: nothing is restored or kept.
    store::TBiggerIniFile* Settings = nullptr;
    std::string Section;
    std::string Key;
};

class TPodgladForm : public controls::TMyForm {
    Q_OBJECT

public:
    TPodgladForm(std::filesystem::path file, PreviewPlacement placement, QWidget* parent = nullptr);
    ~TPodgladForm() override;

    // Rejecting (Esc, the window's close button) closes with OK, as the
    // button does.
    void reject() override;

    QWidget* Panel() const { return pnlPodglad_; }
    controls::TMyBrowser* Browser() const { return browser_.get(); }

protected:
    void FormShow() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceBrowser();

    std::filesystem::path file_;
    PreviewPlacement placement_;
    QWidget* pnlPodglad_ = nullptr;
    QPushButton* btnZamknij_ = nullptr;
    std::unique_ptr<controls::TMyBrowser> browser_;
    bool shownOnce_ = false;
};

}  // namespace orv::output::ui
