#pragma once

// The settings window "Ustawienia": a list of ten chapters on the left and
// the chapter's page on the right.  It reads every option into its controls
// when it is made and writes them all back when it closes, whichever way it
// is closed: there is no cancel.  Detail pages of further options open as
// separate dialogs (TKonfiguracjaExForm) from its buttons.

#include "app/settings/go_to_list.h"
#include "app/settings/option_exchange.h"
#include "app/settings/settings_environment.h"
#include "controls/forms/my_form.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace orv::controls {
class TDescCheck;
class TFitButton;
class TMyCalc;
class TMyComboBox;
}  // namespace orv::controls

namespace orv::app {
class ShortcutEditor;
}  // namespace orv::app

namespace orv::shell {
class TShortcutsPage;
}  // namespace orv::shell

namespace orv::shell {

class OptionRows;

class TKonfiguracjaForm : public controls::TMyForm {
    Q_OBJECT

public:
    explicit TKonfiguracjaForm(app::SettingsEnvironment& env, QWidget* parent = nullptr);
    ~TKonfiguracjaForm() override;

    // Opened from the fiscal-printer reminder: the first showing goes to the
    // printing chapter and opens the fiscal-printer wizard.
    void SetOpenFiscalPrinter(bool on) { openFiscalPrinter_ = on; }
    // "Moduły" on a packaged installation: the caller opens the module
    // choice after the window has closed.
    bool ModulesRequested() const { return modulesRequested_; }
    // "Moja firma": the main window opens the own company's card next.
    bool OwnCompanyRequested() const { return ownCompanyRequested_; }

    // Shows chapter 1 to 10 (0: the hint page), as a click on its row.
    void SelectChapter(int chapter);
    int Chapter() const;
    const app::SectionList& GoToList() const { return goTo_; }

    // Opens a detail page modally (the page name of TKonfiguracjaExForm).
    void OpenDetailPage(const std::string& page, const std::string& caption, int helpContext,
                        bool ordersVariant = false);

    // Closing in any way saves; done() is the one way out of a dialog.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* NewPage(QVBoxLayout** layout);
    controls::TFitButton* AddButton(QWidget* row, const char* name, const std::string& caption);
    void BuildChapters();
    void BuildDocumentKinds(QVBoxLayout* layout, QWidget* page);
    void BuildLedgers(QVBoxLayout* layout, QWidget* page);
    void BuildSections(QVBoxLayout* layout, QWidget* page, bool ledgers);
    void BuildGoods(QVBoxLayout* layout, QWidget* page);
    void BuildCompanies(QVBoxLayout* layout, QWidget* page);
    void BuildTools(QVBoxLayout* layout, QWidget* page);
    void BuildDocuments(QVBoxLayout* layout, QWidget* page);
    void BuildMoreDocuments(QVBoxLayout* layout, QWidget* page);
    void BuildPrinting(QVBoxLayout* layout, QWidget* page);
    void BuildAppearance(QVBoxLayout* layout, QWidget* page);
    void BuildAbout(QVBoxLayout* layout, QWidget* page);

    void Load();
    void Save();
    void SectionsClicked();
    void UpdateDependents();
    bool SectionOn(model::SectionCode code) const;
    bool Module(int id) const { return env_.ModuleInstalled(id); }
    bool GoodsAvailable() const;
    controls::TDescCheck* Check(const char* name) const;

    void LoadPrinting();
    void SavePrinting();
    void ShowMargins();
    void MarginChanged(int side);
    void RefreshLogo(bool writeSheet);
    void ChooseLogo();
    void DeleteLogo();

    void FillOrderList();
    void FillShortcuts();
    void FillToolbarList();
    void SaveToolbarList();
    void FillColourList();
    void ShowHeadline();
    void ChangeColour();
    void MoveSection(int step);
    void FirmaClicked();
    // A button that opens a detail page with its caption as the title.
    controls::TFitButton* DetailButton(QWidget* row, const char* name, const std::string& caption,
                                       const std::string& page, int helpContext);

    app::SettingsEnvironment& env_;
    std::unique_ptr<OptionRows> rows_;
    app::SectionList goTo_;
    std::map<model::SectionCode, controls::TDescCheck*> sectionChecks_;
    bool syncing_ = false;
    bool saved_ = false;
    bool openFiscalPrinter_ = false;
    bool firstShow_ = true;
    bool modulesRequested_ = false;
    bool ownCompanyRequested_ = false;
    bool printingEntered_ = false;
    bool marginGuard_ = false;
    // The help topic of the chapter shown ("Pomoc").
    int helpContext_ = 17000;

    // The chapters' pages (each in its scroll area of the notebook).
    std::vector<QWidget*> pages_;
    QListWidget* lxSpis_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    QLabel* lbTytul_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnPomoc_ = nullptr;
    QPushButton* btnModules_ = nullptr;
    QPushButton* btnOpenMojaFirma_ = nullptr;

    // Chapter 1 and 2 buttons and the rows that follow the sections.
    controls::TFitButton* btnPodatki_ = nullptr;
    controls::TFitButton* btnStawki_ = nullptr;
    controls::TFitButton* btnOznaczenia_ = nullptr;
    controls::TFitButton* btnDokumenty_ = nullptr;
    controls::TFitButton* btnNumeracja_ = nullptr;
    controls::TFitButton* btnMoje_ = nullptr;
    controls::TFitButton* btnFirma_ = nullptr;
    std::vector<std::pair<QWidget*, std::vector<model::SectionCode>>> followers_;
    std::vector<QWidget*> followersAll_;
    std::unique_ptr<app::ShortcutEditor> shortcutEditor_;
    TShortcutsPage* shortcutsPage_ = nullptr;
    controls::TMyComboBox* cbZmienKolor_ = nullptr;
    std::vector<std::int32_t> colourIds_;
    QPushButton* headline_ = nullptr;

    // Chapter 8.
    std::vector<std::string> printerNames_;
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

    // Chapter 9.
    QListWidget* lxKolejnosc_ = nullptr;
    QListWidget* lxPasek_ = nullptr;
    // The names of the commands listed in lxPasek_, row by row.
    std::vector<std::string> toolbarNames_;
    bool toolbarChanged_ = false;
    controls::TDescCheck* cxColorize_ = nullptr;
};

}  // namespace orv::shell
