#pragma once

#include "app/company/open_company.h"
#include "app/integrations/main_window_integrations.h"
#include "app/kinds/kind_maps.h"
#include "app/lifecycle/activation.h"
#include "app/lifecycle/autosave.h"
#include "app/lifecycle/deferred_work.h"
#include "app/lifecycle/fiscal_report_watch.h"
#include "app/lifecycle/help_offers.h"
#include "app/lifecycle/shutdown.h"
#include "app/options/company_options.h"
#include "app/options/long_lived_lists.h"
#include "app/queries/list_row_look.h"
#include "app/queries/main_queries.h"
#include "app/sections/document_commands.h"
#include "app/sections/editor_cover.h"
#include "app/sections/editor_frame.h"
#include "app/sections/multiple_selection_command.h"
#include "app/sections/section_rules.h"
#include "app/settings/printed_titles.h"
#include "app/settings/shortcuts_printout.h"
#include "app/settings/vat_rate_settings.h"
#include "app/startup/company_start_steps.h"
#include "shell/main_window/main_window_actions_more.h"
#include "shell/main_window/main_window_layout.h"
#include "shell/main_window/main_window_look.h"
#include "shell/main_window/main_window_toolbar.h"
#include "shell/migration/conversion_chain.h"
#include "shell/shortcuts/main_window_shortcuts.h"
#include "trade/editor/ui/editor_page.h"
#include "trade/goods/goods_queries.h"
#include "util/prompts/user_prompts.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace orv::controls {
class TFolderChangeSink;
class THeadline;
class TMyDialogs;
class TMonthCombo;
class TPullMemo3;
class TSzukaczMemo;
class TTreeCombo;
class TVSTListBox;
class TListWheelHook;
}  // namespace orv::controls

namespace orv::output::ui {
class OutputDialogWindows;
}

namespace orv::trade {
class DerivedRegisterKeeper;
class DocumentAcceptor;
class DocumentWorkspace;
class EventEditorView;
}  // namespace orv::trade

namespace orv::trade::ui {
class EditorDocumentCommands;
}

namespace orv::app {
class CompanySwitchWindow;
class Session;
}  // namespace orv::app

namespace orv::shell {

class EntryListBox;
class MainWindowSearch;

// What the main window is given by the program: the parts built elsewhere
// come in through these; a null pointer is a stand-in that does nothing.
struct MainWindowServices {
    // The program's messages and questions (required).
    util::UserPrompts* Prompts = nullptr;
    // The program's dialogs object, for the progress window of the old-data
    // import; null: the import runs without one.
    controls::TMyDialogs* Dialogs = nullptr;
    app::ActivationSteps* Activation = nullptr;
    app::ShutdownSteps* Shutdown = nullptr;
    app::AutosaveParticipants* AutosaveWork = nullptr;
    // The autosave's timer; null: a Qt timer of ten minutes.
    app::RepeatingTimer* AutosaveTimer = nullptr;
    const app::EditorState* Editor = nullptr;
    // The document editor's commands (new, open, delete); null: none.
    app::DocumentCommands* Documents = nullptr;
    // The logged-in user's rights; null: every right.
    std::function<bool(model::UserRight)> UserMay = {};
    // The day the window takes for today; null: the clock's.
    std::function<DateTime()> Today = {};
    std::vector<std::string> Parameters = {};
    bool FirstInstance = true;
    // The program's built-in VAT rates, shown by the settings while none is stored.
    std::vector<app::VatRateSetting> BuiltInVatRates = {};
    // The entry list's multiple selection; null: none.
    app::MultipleSelectionCommand* MultipleSelection = nullptr;
    // The windows, pages and devices of other parts the actions hand work
    // to; null: none of them is there.
    app::MainWindowIntegrations* Integrations = nullptr;
    // The documents the window's own commands work on: "Operacje na
    // bieżących dokumentach" (Alt+F9) over the current documents and
    // "Seria Faktur" over the selected invoice; null: neither is offered.
    trade::DocumentWorkspace* Workspace = nullptr;
    // The program's document editor: the operations finish and close it
    // before their run, the accept balloon looks at its open document;
    // null: no operations, no balloon.
    trade::ui::EditorDocumentCommands* DocumentEditor = nullptr;
    // Accepts a document into its collective invoice for the operations;
    // null: no acceptance.
    trade::DocumentAcceptor* Acceptor = nullptr;
    // The print part's languages (printed titles) and output (the shortcut
    // printout) for the settings; null: Polish only, no printout.
    app::PrintoutLanguages* Languages = nullptr;
    app::PrintoutOutput* Printouts = nullptr;
    // What the entry list's rows show of documents beyond their stored keys
    // (invoiced, derived, unpaid, partly paid); null: plain rows.
    const app::DocumentFacts* Facts = nullptr;
    // The ledger's booking of the monthly fiscal report; null: none.
    app::FiscalReportLedger* FiscalLedger = nullptr;
    // The print and send dialog, which a save may open; null: none.
    const output::ui::OutputDialogWindows* OutputDialog = nullptr;
    // The parts of other subsystems set up for the company; null: none.
    app::CompanyStartParts* StartParts = nullptr;
    // The derived-documents register: the corrections listed beneath their
    // invoices and opened by their key; null: none listed.
    const trade::DerivedRegisterKeeper* Derived = nullptr;
    // Where the folder filter reports folders added, renamed, moved or
    // deleted in the company's trees (recorded for the shared folder);
    // null: not recorded.
    controls::TFolderChangeSink* FolderChanges = nullptr;
    // ---- Update check: started by hand from the settings; null: not
    // offered there.
    std::function<void()> CheckForUpdates = {};
    // The settings' "Sz&ablony wydruków" and "Dr&ukarka fiskalna"; null:
    // disabled there.
    std::function<void()> OpenPrintTemplates = {};
    std::function<void()> OpenFiscalPrinter = {};
    // ---- Series of invoices: a series over the stored invoice open in the
    // editor (true: set up); null: the list's "Seria Faktur" issues the
    // series at once.
    std::function<bool(model::SectionCode kind, const std::string& key)> StartInvoiceSeries{};
};

// The program's main window, showing the session it is given: the go-to
// list of sections, the month or folder chooser, the entry list, the right
// part's pages (the empty page with its hint, the documents page the
// editor is laid on), the section commands, the autosave, and the main
// window's queries.
class MainWindow : public QMainWindow,
                   public trade::ui::EditorPageHost,
                   private app::KindContext,
                   private MainWindowLookHost,
                   private MainWindowLayoutHost,
                   private MainWindowToolbarHost,
                   private MainWindowMoreActionsHost {
    Q_OBJECT

public:
    // The window over the open company it is given (the program's; a window
    // shown without the program is given one by its caller), which
    // outlives it.
    MainWindow(app::OpenCompany& company, MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    app::Session& GetSession() { return session_; }
    app::OpenCompany& Company() { return company_; }
    app::MainQueries& Queries() { return *queries_; }
    // The kinds as the window names them: its sections in use and titles.
    const app::KindContext& Kinds() const { return *this; }
    app::Autosave& GetAutosave() { return *autosave_; }

    // Makes the section of the go-to list's selected row current (mode 0),
    // or refreshes the current one keeping its lists (mode 1).
    enum class SwitchMode { kSelected = 0, kRefresh = 1 };
    void SwitchSection(SwitchMode mode);
    // Selects the section's row of the go-to list and switches to it; false
    // when the list does not hold it or the switch was refused.
    bool GoToSection(model::SectionCode code);
    bool Switching() const { return switching_; }

    // Rebuilds the month list from the section's store and, when forced or
    // when the chosen month changed, refills the entry list.
    void RefreshList(bool force);
    // The list's top row: the last with "przewdok" in the document
    // sections, else the first.
    void ScrollListToLatest();
    // The month the month list shows (first day; 0: none).
    DateTime ShownMonth() const;
    void ShowMonth(DateTime month);
    // The keys of the entry list's rows.
    const std::vector<std::string>& EntryKeys() const { return entryKeys_; }
    // The texts of the entry list's rows.
    std::vector<std::string> EntryRowTexts() const;
    // Selects the entry list's row (-1: none).
    void SelectEntry(int row);
    // The entry list's commands on its selected row: open it in the editor,
    // delete it.
    void OpenSelectedEntry();
    void DeleteSelectedEntry();
    // While several entries are handled at once the entry list's selection
    // stays hidden.
    void SetEntrySelectionHidden(bool hidden);
    // The entry list's context menu (the caller owns it): the document
    // commands that apply, and the multiple selection of the section's
    // entries; empty when none applies.
    QMenu* BuildEntryMenu();
    // The sections of the go-to list in its order.
    const std::vector<model::SectionCode>& GoToList() const { return navigation_; }

    const app::ActivationState& Activation() const { return activation_; }

    // Opens an entry by its kind and key from anywhere (the list, a search,
    // the organizer): the section is switched to (the gate first), the
    // month or folder moved to the entry's, its row selected and opened.
    // False when it cannot be shown: the switch was refused, the entry is
    // not stored or not listed, its month is not in the month list.
    bool OpenEntry(model::SectionCode kind, const std::string& key);
    // The headline and the editor buttons follow the open entry (its kind,
    // number and change marker).
    void UpdateEditorFrame();
    // The single row of the fixed-assets and waste lists opens by itself
    // (tm1Element), and a purchase keyed "Powtórzenie" asks its number
    // (tmZmienNr): their timers.
    QTimer* OneElementTimer() const { return tm1Element_; }
    QTimer* NumberTimer() const { return tmZmienNr_; }

    // The save-changes gate of the open edit (the document editor's, then
    // the other parts' embedded editors): every switch of section, company
    // or user, the settings, the backup and the close pass it first; false
    // when the caller must not go on.  The editor stays open.
    bool FinishEditing();
    // The open editor goes without a question; the empty page shows.
    void CloseEditor();
    // Ends the views laid over the editor (the calendar) before the list is
    // used; closing: the program ends, and the calendar is to reopen at
    // its next start.  With acceptEventColumns an open business-event
    // editor is accepted first (its OK, which may keep it open).
    void CloseOverlayViews(bool closing, bool acceptEventColumns = false);
    // The business-event editor laid over the editor page (null: none).
    void SetEventEditor(trade::EventEditorView* editor) { eventEditor_ = editor; }
    // The business-event editor lies over the editor page.
    bool EventEditorOpen() const;
    // Holds the opening of an entry until the removal of a business event
    // from the stored documents has ended (empty: none to wait for).
    void SetEventRemovalWait(std::function<void()> wait) { waitForEventRemoval_ = std::move(wait); }
    // The page the document editor and the views over it are laid on.
    QWidget* DocumentsPage() const { return documentsPage_; }

    // EditorPageHost: the right part's pages.
    void ShowEditorPage(QWidget* editor) override;
    void ShowEmptyPage() override;
    bool ShowSection(model::SectionCode kind) override { return GoToSection(kind); }
    bool ListKeepsCursor() const override;
    // The right part shows its empty page (the hint), no editor.
    bool ShowsEmptyPage() const;

    // Around a company switch: the destroy handler without the program's
    // end, then the options and lists of the company opened.
    void ReleaseCompany();
    // Reads the shortcut list and puts it on the window's commands.
    void MakeShortcuts();
    void LoadCompany();
    // The company switch on this window; the settings command reopens the
    // company through it once the settings window has closed.
    void SetCompanySwitch(app::CompanySwitchWindow* window) { companySwitch_ = window; }
    // The settings command is reloading the company (the settings action is
    // shown checked meanwhile).
    bool ReloadingAfterSettings() const;
    // Opening the company converted older data into employee cards (the
    // old issuers' list): an employee list read before is out of date.
    bool EmployeesConverted() const { return employeesConverted_; }
    // Work done once the current handler has returned (see DeferredWork).
    app::DeferredWork& Deferred() { return *deferred_; }
    // Frees a frame from inside its own event: the timer's tick deletes it,
    // unless the window is disabled then (a company reload rebuilds it).
    void FreeFrameLater(const std::string& timerName, QWidget* frame);
    // The look of a row of the entry list.
    app::RowLook EntryRowLook(int row) const;
    MainWindowLook& Look() { return *look_; }
    MainWindowToolbar& Toolbar() { return *toolbar_; }
    MainWindowMoreActions& MoreActions() { return *moreActions_; }
    MainWindowLayout& Layout() { return *layout_; }
    // The entry list's search field, its saved searches and the remembered
    // entries of the text fields (main_window_search.h).
    MainWindowSearch& Search() { return *search_; }
    // A frame laid over the editor page covers it, and uncovers it once
    // with what it saved.
    void CoverEditor(bool cover, app::SavedHeadline& saved);

    // The editor headline above the right side.
    controls::THeadline& Headline() { return *headline_; }
    // Set when the program started on 1 January.
    bool NewYear() const { return newYear_; }
    const app::FiscalReportWatch& FiscalReports() const { return *fiscalWatch_; }
    // The monthly fiscal report of receipts: books the date's month when it
    // is over (or forced), else marks it pending (date 0: the pending
    // month).  Nothing while no company watch runs (receipts or a ledger
    // book not kept).  A booking that fails is shown and its mark kept.
    void CheckOverdueFiscalReport(bool force, DateTime date);
    // The ledger's booking of the report (null: none) and the clock the
    // window goes by (empty: the system's), for the parts set up after the
    // window and for the roads that move the month on.
    void SetFiscalLedger(app::FiscalReportLedger* ledger) { services_.FiscalLedger = ledger; }
    void SetClock(std::function<DateTime()> now) { services_.Today = std::move(now); }
    // The folder filter of the goods and companies lists (over cbFolder).
    controls::TTreeCombo& FolderFilter() const { return *FTowCombo_; }
    // The list of goods, companies or transfers filled with the names of
    // the folder the folder filter shows (tmComboTowChange).  A change of
    // the user's waits for the save-changes gate when the selected entry is
    // not in the new folder.
    enum class FolderFill { kProgram, kUser };
    void ShowChosenFolder(FolderFill by);
    // A goods item was saved, renamed or filed elsewhere: the goods list
    // shows its folder again (the selected row kept when it is still there).
    void ReloadGoodsList();
    // The same for the companies list (a company saved, renamed or
    // deleted).
    void ReloadCompaniesList();

    // The application's help request: the platform's help, and the PDF
    // manual offered once a run (tmPDFHelp).
    void AppHelp();
    // The editor asks for the fiscal-printer offer (tmFiscalPrinterHelp) and,
    // once a document is loaded, for the accept balloon (tmAcceptBalloon).
    void StartFiscalPrinterHelp();
    void StartAcceptBalloon();
    // Closes the accept balloon when one is shown.
    void CloseAcceptBalloon();
    [[nodiscard]] QWidget* AcceptBalloonWidget() const { return acceptBalloon_; }
    // The PDF manual's offer (tmPDFHelp) and a tick of the monthly fiscal
    // report's watch (tmRapFisk).
    void OfferPdfManual();
    void WatchFiscalReport();
    // aSave and aSave2: saves the edited entry of the current section.
    void SaveEditedEntry();
    bool SaveUnderWay() const { return saveUnderWay_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class WindowSteps;
    class CloseSteps;

    // KindContext
    model::SectionCode CurrentSection() const override;
    bool IsSectionOn(model::SectionCode code) const override;
    std::string NewEntryShortcut(model::SectionCode kind) const override;

    // What the window's parts ask of it (their host interfaces).
    EntryListBox& EntryList() override { return *listBox_; }
    controls::TVSTListBox& GoToListBox() override { return *lxPrzejdzDo_; }
    bool SectionOn(model::SectionCode code) const override { return IsSectionOn(code); }
    MainWindowShortcuts* Shortcuts() override { return shortcuts_.get(); }

    void AddDeferredWork();
    void PlaceWindow();
    void BuildWindow();
    QWidget* BuildLeftPanel(QWidget* parent);
    QWidget* BuildRightPanel(QWidget* parent);
    QWidget* BuildEmptyPage(QWidget* parent);
    void BuildActions();
    // The start-up steps after the window is built: the new-year flag, the
    // monthly fiscal-report watch and the switch to the section of the last
    // exit (main_window_startup_steps.cpp).
    void RunStartupSteps();
    // The company's steps before and after the switch to the first section
    // (main_window_start_steps.cpp).
    void RunCompanyStart();
    void FinishCompanyStart();
    app::CompanyStartContext StartContext();
    // The one-time conversions of the company's data due at this moment of
    // its start (at program start and at every reload).
    // False when the user stopped an import of old data (only those can
    // be stopped): the program stops.
    bool RunConversions(ConversionStage stage);
    // The one-shot offers and the fiscal-report timer (main_window_timers.cpp).
    void BuildTimers();
    void tmFiscalPrinterHelpTimer();
    void tmAcceptBalloonTimer();
    // The monthly fiscal report's watch of the company open now, and its
    // timer (main_window_startup_steps.cpp).
    void StartFiscalWatch();
    void StopFiscalWatch();
    // The activation: the first one when the window is shown, the reload's
    // once the window is enabled after a company reload.
    void Activate(bool reload);
    util::UserPrompts& Prompts();
    void FillNavigation();
    void ApplyLayout(const app::SectionLayout& layout);
    void FillEntryList();
    void FillEntryRows();
    // The open entry's row as the list showed it before a refill, kept
    // through the refill.
    struct KeptRow {
        int Row = -1;
        std::string Key{};
        std::string Text{};
        std::intptr_t Month = 0;
        // The document number the row shows (a new one not saved yet).
        std::string ShownNumber{};
    };
    KeptRow OpenEntryRow() const;
    void KeepOpenEntryRow(const KeptRow& kept);
    void CloseEntryOutsideList();
    int IndexOfEntryKey(const std::string& key) const;
    // The goods or companies list of the current section filled again from
    // the folder the filter shows.
    void ReloadFolderList();
    // The folder tree of the section's list (goods, companies); none for
    // other sections.
    util::TTrTree* ListFolderTree() const;
    void SetListFolderTree();
    // Shows and selects the row of a document of the current section.
    void ShowDocumentRow(model::SectionCode kind, const std::string& key);
    // A new document left before its first save went again: its row goes.
    void RemoveDocumentRow(model::SectionCode kind, const std::string& key);
    // The row of an entry (a correction's "korekta" row for kind 8); -1
    // when the list shows none.
    int RowOfEntry(model::SectionCode kind, const std::string& key) const;
    void UpdateActions() override;
    void ShowEntryMenu(const QPoint& position);
    // The month filter changed: the gate first when the open entry has
    // changes ("Anuluj" keeps the month shown), then the month's rows.
    void cbMiesiacChange();
    // The editor buttons above the editor page and what they do
    // (main_window_editor_frame.cpp).
    void BuildEditorButtons(QWidget* right);
    void btnZmienNrClick();
    void btnKorektaClick();
    // "Kopiuj" of the open purchase.
    void btnKopiujClick();
    void btnDuplikatClick();
    void btnCenyClick();
    void btnOdswiezClick();
    void RestartOneElementTimer();
    void tm1ElementTimer();
    void tmZmienNrTimer();
    void StartNumberTimerFor(model::SectionCode kind, const std::string& key);
    // The open entry as the document commands know it.
    app::DocumentCommands::OpenEntryFacts OpenFacts() const;
    DateTime Today() const override;
    bool UserMay(model::UserRight right) const override { return !services_.UserMay || services_.UserMay(right); }

    app::OpenCompany& company_;
    app::Session& session_;
    MainWindowServices services_;
    std::vector<model::SectionCode> navigation_;
    std::vector<std::string> entryKeys_;
    DateTime rememberedMonth_ = 0;
    bool switching_ = false;
    // A click on the entry list waits to open its entry.
    bool openPending_ = false;
    app::CompanySwitchWindow* companySwitch_ = nullptr;
    app::ActivationState activation_;
    // A company was reloaded: its activation runs once the window is
    // enabled again.
    bool reloadActivationPending_ = false;
    std::unique_ptr<WindowSteps> windowSteps_;

    app::EditorState noEditor_;
    app::ActivationStepsNotAvailable noActivation_;
    app::ExitSteps noShutdown_;
    app::MainWindowIntegrationsNotAvailable noIntegrations_;
    app::AutosaveParticipantsNotAvailable noAutosaveWork_;
    std::unique_ptr<app::RepeatingTimer> ownTimer_;
    std::unique_ptr<app::Autosave> autosave_;
    std::unique_ptr<app::MainQueries> queries_;
    std::unique_ptr<MainWindowShortcuts> shortcuts_;
    app::DeferredWork* deferred_ = nullptr;
    std::map<std::string, std::vector<QPointer<QWidget>>> framesToFree_;

    controls::TVSTListBox* lxPrzejdzDo_ = nullptr;
    QLabel* lbPokaz_ = nullptr;
    controls::TMonthCombo* cbMiesiac_ = nullptr;
    // The folder filter of goods and companies: the memo cbFolder under the
    // tree combo FTowCombo, and the deferred refill after its change.
    controls::TPullMemo3* cbFolder_ = nullptr;
    // Goes with the window's members, before the memo it is bound to.
    std::unique_ptr<controls::TTreeCombo> FTowCombo_;
    QTimer* tmComboTowChange_ = nullptr;
    // The folder the list showed last.
    std::string lastFolderShown_;
    // The row kept for an open entry the last fill no longer listed.
    std::string addedOpenKey_;
    // A goods save asks the list of the folder shown to be filled again.
    bool refillFolder_ = false;
    QLabel* lbSzukacz_ = nullptr;
    controls::TSzukaczMemo* cbSzukacz_ = nullptr;
    std::unique_ptr<MainWindowSearch> search_;
    EntryListBox* listBox_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnDel_ = nullptr;
    QLabel* lbZacheta_ = nullptr;
    // The right part's pages: 0 empty (the hint), 1 the documents page.
    QStackedWidget* notebook_ = nullptr;
    QWidget* documentsPage_ = nullptr;
    trade::EventEditorView* eventEditor_ = nullptr;
    std::function<void()> waitForEventRemoval_;
    QAction* aNew_ = nullptr;
    QAction* aDelete_ = nullptr;
    QAction* aSave_ = nullptr;
    QAction* aSave2_ = nullptr;
    // Ctrl+Enter from the left part's lists while an editor lies on the
    // page (the lists keep the cursor as entries open).
    QAction* aSave2Lista_ = nullptr;
    QAction* aClose_ = nullptr;
    QAction* aKonfiguracja_ = nullptr;
    QAction* aOperacje_ = nullptr;
    QAction* aSeria_ = nullptr;
    controls::TListWheelHook* wheelHook_ = nullptr;
    MainWindowMoreActions* moreActions_ = nullptr;
    MainWindowToolbar* toolbar_ = nullptr;
    MainWindowLook* look_ = nullptr;
    MainWindowLayout* layout_ = nullptr;
    controls::THeadline* headline_ = nullptr;

    bool newYear_ = false;
    bool saveUnderWay_ = false;
    bool employeesConverted_ = false;
    // The ledger's booking, and the entry list read again when it shows
    // the ledger book of the month booked.
    class WindowFiscalLedger : public app::FiscalReportLedger {
    public:
        explicit WindowFiscalLedger(MainWindow& window) : window_(window) {}
        void PostMonthFiscalReport(DateTime month) override;
        void ReloadLedgerListOf(DateTime month) override;

    private:
        MainWindow& window_;
    };
    std::unique_ptr<WindowFiscalLedger> fiscalLedger_;
    std::unique_ptr<app::FiscalReportWatch> fiscalWatch_;
    app::CompanyStartPartsNotAvailable noStartParts_;
    QLabel* lbModulyWersja_ = nullptr;
    app::PdfHelpOffer pdfHelp_;
    QTimer* tmPDFHelp_ = nullptr;
    QTimer* tmFiscalPrinterHelp_ = nullptr;
    // The settings are opened by the fiscal-printer offer.
    bool settingsForFiscalPrinter_ = false;
    QTimer* tmAcceptBalloon_ = nullptr;
    QTimer* tmCloseAcceptBalloon_ = nullptr;
    QTimer* tmRapFisk_ = nullptr;
    QPointer<QWidget> acceptBalloon_;
    // The editor buttons and the logo of the empty page.
    QWidget* pnlPrzyciski_ = nullptr;
    QPushButton* btnZmienNr_ = nullptr;
    QPushButton* btnKorekta_ = nullptr;
    QPushButton* btnKopiuj_ = nullptr;  // purchase copy
    QPushButton* btnDuplikat_ = nullptr;
    QPushButton* btnCeny_ = nullptr;
    QPushButton* btnOdswiez_ = nullptr;
    QLabel* ImageNapisLogo_ = nullptr;
    QTimer* tm1Element_ = nullptr;
    QTimer* tmZmienNr_ = nullptr;
    // The month filter's index last applied; -1 when no return is needed.
    int monthTag_ = -1;
};

}  // namespace orv::shell
