#pragma once

// TEdytorForm ("Szablony wydruków"): the editor of the print templates.  The
// left column lists the kinds and the templates of the chosen kind; the
// right shows the kind's text-printer template in code page 852 or one of
// its XSL sheets.  Templates are saved through a temporary file, previewed
// on sample data (a sheet from a copy of the templates folder), added,
// removed, given languages and restored from the factory copy.
//
// Everything the editor needs of the program comes through
// TemplateEditorServices.

#include "model/section_codes.h"
#include "output/sheets/ui/template_kinds.h"

#include <QDateTime>
#include <QDialog>
#include <QIcon>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace orv::app {
class KindContext;
}

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::util {
class UserPrompts;
}

namespace orv::output {
class TArkusz;
class TArkuszeDok;
class TArkuszeDokLista;
}  // namespace orv::output

namespace orv::output::ui {

class TSheetEdit;
class TTextTemplatePage;

struct TemplateEditorServices {
    util::UserPrompts* Prompts = nullptr;
    // The print-templates folder.
    std::filesystem::path TemplatesFolder;
    // The folder of the sample print XML ("testxml").
    std::filesystem::path SampleXmlFolder;
    // The program's sheet lists; written to Parametry (when given) after
    // each change the editor makes, as they are at exit.
    TArkuszeDokLista* Sheets = nullptr;
    store::TBiggerIniFile* Parametry = nullptr;
    // The kind list: names and sections in use of the main window, the
    // reports of its report list and the RR option.
    const app::KindContext* Kinds = nullptr;
    std::vector<model::SectionCode> Reports = {};
    bool RrInUse = false;
    // The picture of a kind row; null: none.
    std::function<QIcon(const TemplateKindRow& row)> KindIcon = {};
    // Company option "drukowanie"/"tekstowo".
    bool TextPrinting = false;
    // The text-printer template file of a kind (GetTextTemplateName with
    // the option "inne"/"dowbbrutto").
    std::function<std::string(std::string_view kind)> TextTemplateName = {};
    // Sends printer codes to the text printer; raises orv::Error when it
    // cannot (the message is shown).
    std::function<void(const std::string& printerCodes)> PrintRawText = {};
    // Fills the own company's tags of a text preview (Mazovia); null: none.
    std::function<void(std::string& mazoviaText)> OwnCompany = {};
    // The footer every text printout gets, the application title in it
    // ("</sdraft><17cpi><sub>Orvanta</sub></17cpi><w/>").
    std::string TextFooter = {};
    // Renders the sheet with the XML file as a printout of the kind; the
    // HTML file, or empty when it failed (the renderer told the user).
    std::function<std::filesystem::path(std::string_view kind, const std::filesystem::path& sheet,
                                        const std::filesystem::path& xml)>
        RenderSheet = {};
    // Opens the rendered HTML in the program's preview.
    std::function<void(const std::filesystem::path& html)> OpenPreview = {};
    // Copies the factory templates over the templates folder.
    std::function<void()> RestoreFactoryTemplates = {};
    // The desktop folder (text previews with Shift held).
    std::filesystem::path Desktop;
    // The settings store ("szblony-czcionka", "ostatnie"/"OknoSzabl").
    store::TBiggerIniFile* Settings = nullptr;
    // Told the editor's GoToPosition while it is open, and an empty
    // function when it closes (the sheet loader's error positions).
    std::function<void(std::function<void(int line, int column)>)> SetGoToPosition = {};
    // The clock of the desktop previews' names; null: the system's.
    std::function<QDateTime()> Now = {};
    // Whether Shift is held; null: asked of the keyboard.
    std::function<bool()> ShiftHeld = {};
};

class TEdytorForm : public QDialog {
    Q_OBJECT

public:
    explicit TEdytorForm(TemplateEditorServices services, QWidget* parent = nullptr);
    ~TEdytorForm() override;

    // Puts the sheet editor's caret at the line and column (from 1).
    void GoToPosition(int line, int column);

    // The kinds listed, in order.
    const std::vector<TemplateKindRow>& KindRows() const { return kinds_; }
    // Chooses a kind / a template (after the leaving question); false when
    // the user kept the current one.
    bool ChooseKind(int row);
    bool ChooseTemplate(int row);
    bool Modified() const { return modified_; }
    // "Zapisz": true when written.
    bool Save();
    void Preview();
    // Adds a sheet from the file (a copy of it) under a name asked of the user.
    void AddTemplate(const std::filesystem::path& source);
    void RemoveTemplate();
    void RestoreOriginals();
    // The older versions of the current sheet, newest first (file, date).
    std::vector<std::pair<std::filesystem::path, std::string>> SheetVersions() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    void BuildKinds();
    void FillTemplates();
    void LoadTemplate();
    bool LoadSheet(TArkusz& sheet);
    bool ConfirmLeaving();
    bool TextTemplateListed() const;
    bool TextTemplateChosen() const;
    TArkuszeDok* KindEntry() const;
    TArkusz* ChosenSheet() const;
    std::filesystem::path TextTemplateFile() const;
    // The file the chosen sheet is edited in (the kind's own file for
    // "utils" and "mojafirma").
    std::filesystem::path SheetEditFile(const TArkusz& sheet) const;
    void SaveSheetLists();
    void SetModified(bool modified);
    void UpdateStatus();
    void UpdateButtons();
    void PreviewText();
    void PreviewSheet();
    void ShowLanguages();
    void FillAddMenu();
    void Find();
    void Warn(const std::string& text);
    std::string KindName() const;

    TemplateEditorServices services_;
    std::vector<TemplateKindRow> kinds_;
    int kindRow_ = -1;
    int templateRow_ = -1;
    bool modified_ = false;
    bool sheetCrLf_ = false;
    bool placed_ = false;
    // A template is being put into an editor: no change of the user's.
    bool loading_ = false;

    QListWidget* lbKinds_ = nullptr;
    QListWidget* lbTemplates_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TTextTemplatePage* textPage_ = nullptr;
    TSheetEdit* edSheet_ = nullptr;
    QToolButton* btnDodaj_ = nullptr;
    QToolButton* btnUsun_ = nullptr;
    QToolButton* btnZapisz_ = nullptr;
    QToolButton* btnPodglad_ = nullptr;
    QToolButton* btnJezyki_ = nullptr;
    QToolButton* btnOryginalne_ = nullptr;
    QToolButton* btnZamknij_ = nullptr;
    QMenu* addMenu_ = nullptr;
    QLabel* pnlModified_ = nullptr;
    QLabel* pnlPosition_ = nullptr;
    QLabel* pnlSelection_ = nullptr;
    QString lastSearch_;
    bool searchMatchCase_ = false;
    bool searchWholeWord_ = false;
    bool searchBackward_ = false;
};

// Shows the editor modally over the parent.
void ShowTemplateEditor(QWidget* parent, TemplateEditorServices services);

}  // namespace orv::output::ui
