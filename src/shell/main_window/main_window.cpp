#include "shell/main_window/main_window.h"

#include "app/kinds/folder_trees.h"
#include "app/migration/conversion_progress.h"
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "app/shortcuts/shortcut_keys.h"
#include "app/startup/startup_steps.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/folder_change_sink.h"
#include "controls/folders/tree_combo.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/progress_session.h"
#include "controls/hooks/list_wheel_hook.h"
#include "controls/labels/headline.h"
#include "controls/labels/wrap_label.h"
#include "controls/lists/vst_list_box.h"
#include "controls/main_form.h"
#include "controls/pickers/month_combo.h"
#include "controls/search/search_memo.h"
#include "controls/system/form_placement.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "shell/main_window/entry_list_box.h"
#include "shell/main_window/main_window_actions_more.h"
#include "shell/main_window/main_window_layout.h"
#include "shell/main_window/main_window_look.h"
#include "shell/main_window/main_window_search.h"
#include "shell/main_window/main_window_toolbar.h"
#include "shell/migration/data_conversions_hook.h"
#include "shell/mydocs/my_documents_action.h"
#include "shell/settings/open_settings.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/event_choices.h"
#include "trade/entries/entry_rows.h"
#include "trade/goods/company_goods.h"
#include "trade/operations/ui/operations_command.h"
#include "trade/series/ui/series_command.h"
#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using model::SectionCode;

namespace {

// The second key of "Zapisz edytowany element"; the document editor laid on
// the window takes it for its own confirmation while it is there.
const QKeySequence kSave2Key(Qt::CTRL | Qt::Key_Return);

// The autosave's own timer when the program gives none.
class QtRepeatingTimer : public RepeatingTimer {
public:
    QtRepeatingTimer(QObject* owner, std::function<void()> handler) : timer_(owner)
    {
        timer_.setObjectName("tmAutoZapis");
        timer_.setInterval(static_cast<int>(kAutosaveInterval.count()));
        QObject::connect(&timer_, &QTimer::timeout, std::move(handler));
    }
    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

// Clears the switching flag however the switch ends, also by an error.
class SwitchingGuard {
public:
    explicit SwitchingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~SwitchingGuard() { flag_ = false; }
    SwitchingGuard(const SwitchingGuard&) = delete;
    SwitchingGuard& operator=(const SwitchingGuard&) = delete;

private:
    bool& flag_;
};

// The program's own font is put back when the system's font changes.
constexpr const char* kFontCheck = "tmFontCheck";

using trade::kCorrectionRow;

// The open document saved into a month the list does not show leaves the
// list with its editor, once the save's handler has returned.
constexpr const char* kCloseMovedEntry = "tmZamknijPrzeniesiony";

// The least client area of the main window.
constexpr int kLeastClientWidth = 1024;
constexpr int kLeastClientHeight = 700;

}  // namespace

// The window's own steps of the activation.
class MainWindow::WindowSteps : public WindowActivationSteps {
public:
    explicit WindowSteps(MainWindow& window) : window_(window) {}
    void RelayoutRightPanel() override
    {
        if (window_.layout_)
            window_.layout_->RightPanelResized();
    }
    void RelayoutLeftPanel() override
    {
        if (window_.layout_)
            window_.layout_->LeftPanelResized();
    }
    void Maximise() override { window_.setWindowState(window_.windowState() | Qt::WindowMaximized); }
    void FocusNewButton() override
    {
        if (window_.btnNew_->isVisible() && window_.btnNew_->isEnabled())
            window_.btnNew_->setFocus();
    }
    void ScrollEntryListToLatest() override { window_.ScrollListToLatest(); }
    void RestartOneElementTimer() override { window_.RestartOneElementTimer(); }
    bool ShowsEmptyPage() const override { return window_.ShowsEmptyPage(); }
    // The empty page has no background picture of its own.
    void SetBackgroundVisible(bool) override {}

private:
    MainWindow& window_;
};

// The close question's steps: the save-changes gate and the close of the
// editor are the window's, the rest the program's.
class MainWindow::CloseSteps : public ShutdownSteps {
public:
    CloseSteps(MainWindow& window, ShutdownSteps& program) : window_(window), program_(program) {}
    bool FinishEditing() override { return window_.FinishEditing(); }
    bool CalendarTasksPending() override { return program_.CalendarTasksPending(); }
    bool MarketplaceSyncAtExit() const override { return program_.MarketplaceSyncAtExit(); }
    void RunMarketplaceSync() override { program_.RunMarketplaceSync(); }
    void RunBackup() override { program_.RunBackup(); }
    void CloseEditor() override
    {
        window_.CloseOverlayViews(true);
        window_.CloseEditor();
    }
    void StopNetworkRecords() override { program_.StopNetworkRecords(); }
    void SaveOtherParts() override { program_.SaveOtherParts(); }
    void MakeRestorePoint() override { program_.MakeRestorePoint(); }
    void StopRegonProgram() override { program_.StopRegonProgram(); }

private:
    MainWindow& window_;
    ShutdownSteps& program_;
};

MainWindow::MainWindow(OpenCompany& company, MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), company_(company), session_(company_.GetSession()), services_(std::move(services)),
      noShutdown_(session_, [this] { return services_.Integrations->Regon(); })
{
    if (!services_.Prompts)
        throw util::AssertionFailed();
    setObjectName("Main");
    setWindowTitle("Orvanta");
    // A new window shows no section until the first switch fills its lists.
    session_.SetCurrentSection(model::SectionCodeFromInt(0));
    if (session_.DatabasesOpen()) {
        // Converted data is what the options and lists read.  A stopped
        // import leaves the session closing: the program ends before the
        // window is shown.
        if (RunConversions(ConversionStage::kOldDataAndChain) &&
            RunConversions(ConversionStage::kGoodsTreeAndInvoiceRules)) {
            company_.Load(OptionsMoment::kStart);
            rememberedMonth_ = company_.Options().RememberedMonth;
        }
    }
    if (!services_.Activation)
        services_.Activation = &noActivation_;
    windowSteps_ = std::make_unique<WindowSteps>(*this);
    if (!services_.Shutdown)
        services_.Shutdown = &noShutdown_;
    if (!services_.AutosaveWork)
        services_.AutosaveWork = &noAutosaveWork_;
    if (!services_.Editor)
        services_.Editor = &noEditor_;
    if (!services_.Integrations)
        services_.Integrations = &noIntegrations_;
    if (!services_.AutosaveTimer) {
        ownTimer_ = std::make_unique<QtRepeatingTimer>(this, [this] { autosave_->Run(); });
        services_.AutosaveTimer = ownTimer_.get();
    }
    autosave_ = std::make_unique<Autosave>(session_, *services_.AutosaveTimer, *services_.AutosaveWork);
    queries_ = std::make_unique<MainQueries>(MainQueries::Sources{
        .State = session_,
        .Options = company_.Options(),
        .Derived = company_.Lists().Derived,
        .Editor = *services_.Editor,
        .NavigationCodes = [this] { return navigation_; },
        .UserMay = services_.UserMay,
        .LedgerSection = company_.LedgerSection(),
    });
    // The goods list shows what the search field finds.
    trade::CompanyGoods(company_).SetSearchResult([this]() -> std::optional<util::TStringList> {
        if (!search_ || session_.CurrentSection() != SectionCode::kGoods)
            return std::nullopt;
        return search_->FoundNames(SectionCode::kGoods);
    });
    AddDeferredWork();
    BuildWindow();
    if (services_.Documents) {
        services_.Documents->EntryStateChanged = [this] { UpdateEditorFrame(); };
        services_.Documents->EntryWithdrawn = [this](SectionCode kind, const std::string& key) {
            RemoveDocumentRow(kind, key);
        };
    }
    // The search field and the remembered entries of the company.
    search_ = std::make_unique<MainWindowSearch>(*this, *cbSzukacz_, [this](const std::string& warning) {
        (void)Prompts().Show(warning, util::PromptKind::kWarning, util::PromptButtons::kOk);
    });
    search_->OnChange = [this] { FillEntryList(); };
    if (session_.DatabasesOpen() && !session_.Closing())
        search_->OpenCompany();
    BuildActions();
    BuildTimers();
    FillNavigation();
    QAction* aMoje = InstallMyDocumentsAction(*this, Prompts());
    moreActions_ = new MainWindowMoreActions(*this, *this, *services_.Integrations);
    toolbar_ = new MainWindowToolbar(*this, *this, *services_.Integrations,
                                     {moreActions_->Kalendarz(), moreActions_->ImportExport(), moreActions_->RapFisk(),
                                      aMoje, aKonfiguracja_});
    look_ = new MainWindowLook(*this, *this, *services_.Integrations);
    layout_ = new MainWindowLayout(*this, *this);
    toolbar_->UpdateActionsVisibility();
    if (session_.DatabasesOpen())
        MakeShortcuts();
    PlaceWindow();
    if (session_.DatabasesOpen())
        autosave_->Enable(company_.Options().AutosaveOn);
    controls::SetMainForm(this);
    RunStartupSteps();
}

// The work done once the current handler has returned: the frames freed
// from inside their own events, the entry moved out of the list, the font.
void MainWindow::AddDeferredWork()
{
    deferred_ = new DeferredWork(this, [this] { return isEnabled(); });
    for (const char* name : {"tmFreeFrameWaluta", "tmFreePrzelMarg", "tmFreeZdarz"}) {
        deferred_->Add({.Name = name,
                        .IntervalMs = std::string_view(name) == "tmFreeFrameWaluta" ? 1 : 10,
                        .NeedsEnabledWindow = true,
                        .Work = [this, timer = std::string(name)] {
                            for (const QPointer<QWidget>& frame : std::exchange(framesToFree_[timer], {}))
                                delete frame.data();
                        }});
    }
    deferred_->Add({.Name = kCloseMovedEntry, .IntervalMs = 0, .NeedsEnabledWindow = true, .Work = [this] {
                        CloseEntryOutsideList();
                    }});
    deferred_->Add({.Name = kFontCheck, .IntervalMs = 0, .NeedsEnabledWindow = false, .Work = [] {
                        const QFont program = controls::ProgramFont();
                        const QFont current = QApplication::font();
                        if (current.family() != program.family() || current.pixelSize() != program.pixelSize())
                            controls::SetProgramFont(controls::ProgramFontName(), controls::ProgramFontHeight());
                    }});
}

// The window's size and place: the company's stored placement, else
// 1218 x 755 maximised at its showing.
void MainWindow::PlaceWindow()
{
    // The least client area the content is laid out for, below the
    // toolbar.
    if (QWidget* content = findChild<QWidget*>("pnlMain"))
        content->setMinimumSize(kLeastClientWidth,
                                std::max(0, kLeastClientHeight - toolbar_->ToolBar()->sizeHint().height()));
    if (session_.DatabasesOpen()) {
        if (company_.Options().PlacementText.empty()) {
            resize(1218, 755);
            activation_.MaximiseAtShow = true;
        } else {
            controls::RestoreWindowPlacement(company_.Options().PlacementText, this);
            activation_.MaximiseAtShow = isMaximized();
            if (isMaximized())
                showNormal();
        }
    } else {
        resize(kLeastClientWidth, kLeastClientHeight);
    }
}

MainWindow::~MainWindow()
{
    if (services_.Documents) {
        services_.Documents->EntryStateChanged = {};
        services_.Documents->EntryWithdrawn = {};
    }
    // The company outlives the window: what the window's parts hung on its
    // goods questions and categories goes.
    trade::CompanyGoods(company_).SetSearchResult({});
    company_.Lists().Categories.OnRename = {};
    company_.Lists().Categories.OnChange = {};
    autosave_->Stop();
    if (!session_.Closing() && services_.FirstInstance)
        search_->CloseCompany();
    company_.SaveLastShownFolders();
    company_.SaveFolderTrees(false);
    RunDestroy(session_, company_.Lists(), nullptr, *services_.Shutdown,
               {.ProgramEnd = true,
                .FirstInstance = services_.FirstInstance,
                .ShownMonth = ShownMonth(),
                .Today = Today(),
                .Section = session_.CurrentSection()});
    controls::SetMainForm(nullptr);
    // The panels' watcher goes before the panels: their hide and resize
    // events while the window is taken apart must not reach it.
    delete layout_;
    layout_ = nullptr;
    search_.reset();
}

void MainWindow::MakeShortcuts()
{
    shortcuts_.reset();
    shortcuts_ = std::make_unique<MainWindowShortcuts>(
        *this, session_.Parametry(), navigation_,
        MainWindowShortcutHooks{.CurrentSection = [this] { return session_.CurrentSection(); },
                                .GoToSection = [this](SectionCode code) { GoToSection(code); },
                                .NewEntry = [this] { aNew_->trigger(); }});
    shortcuts_->List().UpdateActionsEnabled([this](SectionCode code) { return IsSectionOn(code); });
    layout_->UpdateNavigationHint();
}

void MainWindow::CoverEditor(bool cover, SavedHeadline& saved)
{
    if (layout_)
        layout_->CoverEditor(cover, saved);
}

void MainWindow::ReleaseCompany()
{
    autosave_->Stop();
    StopFiscalWatch();
    if (!session_.Closing() && services_.FirstInstance)
        search_->CloseCompany();
    company_.SaveLastShownFolders();
    company_.SaveFolderTrees(false);
    RunDestroy(session_, company_.Lists(), nullptr, *services_.Shutdown,
               {.ProgramEnd = false,
                .FirstInstance = services_.FirstInstance,
                .ShownMonth = ShownMonth(),
                .Today = Today(),
                .Section = CurrentSection()});
}

bool MainWindow::ReloadingAfterSettings() const { return aKonfiguracja_ && aKonfiguracja_->isChecked(); }

void MainWindow::LoadCompany()
{
    session_.SetCurrentSection(model::SectionCodeFromInt(0));
    if (!RunConversions(ConversionStage::kOldDataAndChain) ||
        !RunConversions(ConversionStage::kGoodsTreeAndInvoiceRules)) {
        // The user stopped an import of old data: the program ends.
        QApplication::quit();
        return;
    }
    const OptionsMoment moment = ReloadingAfterSettings() ? OptionsMoment::kReloadFromSettings : OptionsMoment::kReload;
    company_.Load(moment);
    search_->OpenCompany();
    FillNavigation();
    FillEntryList();
    RunCompanyStart();
    StartFiscalWatch();
    // As at start: the section of the company's last exit, or the first of
    // its go-to list.
    if (const auto start = FindStartSection(session_.Ovconfig(), navigation_))
        GoToSection(*start);
    RunConversions(ConversionStage::kBalancesAndDerivedMarks);
    autosave_->Enable(company_.Options().AutosaveOn);
    toolbar_->UpdateActionsVisibility();
    FinishCompanyStart();
    // The reload's activation once the switch has enabled the window again;
    // a reload that never disabled it is activated at once.
    if (isEnabled())
        Activate(true);
    else
        reloadActivationPending_ = true;
}

bool MainWindow::RunConversions(ConversionStage stage)
{
    // The imports of old data show their progress; other starts show nothing.
    std::optional<controls::TProgressSession> progress;
    if (services_.Dialogs && stage == ConversionStage::kOldDataAndChain && session_.DatabasesOpen() &&
        !session_.Closing() && OldDataImportDue(session_.Ovconfig()))
        progress.emplace(*services_.Dialogs, OldDataProgressCaption(), kOldDataProgressMax,
                         controls::ProgressOptions{.CloseOnStop = true});
    const DataConversionsRun run = RunDataConversions(session_,
                                                      {.Prompts = services_.Prompts,
                                                       .BuiltInVatRates = services_.BuiltInVatRates,
                                                       .Progress = progress ? &*progress : nullptr},
                                                      stage);
    progress.reset();
    if (run.Stopped)
        return false;
    const std::vector<std::string>& ran = run.Ran;
    if (std::find(ran.begin(), ran.end(), "imp.adrwystmem") != ran.end())
        employeesConverted_ = true;
    // The register of derived documents was read with the lists: its
    // rebuilt marks are read again, so that the old text is not written
    // back over them.
    if (std::find(ran.begin(), ran.end(), "imp.wyn") != ran.end())
        company_.ReadDerivedRegister();
    return true;
}

DateTime MainWindow::Today() const { return services_.Today ? services_.Today() : util::DateOf(util::Now()); }

SectionCode MainWindow::CurrentSection() const { return session_.CurrentSection(); }

std::string MainWindow::NewEntryShortcut(SectionCode kind) const
{
    if (shortcuts_) {
        const app::TSkrotyLista& list = shortcuts_->List();
        std::uint16_t key = list.ShortCutOf(app::ShortcutType::kNewEntry, "", kind);
        if (key == 0)
            key = list.ShortCutOf(app::ShortcutType::kAction, "aNew");
        if (key != 0)
            return app::ShortCutToText(key);
    }
    return aNew_ ? controls::FromQString(aNew_->shortcut().toString(QKeySequence::NativeText)) : std::string();
}

bool MainWindow::IsSectionOn(SectionCode code) const
{
    return std::find(navigation_.begin(), navigation_.end(), code) != navigation_.end();
}

void MainWindow::BuildWindow()
{
    auto* central = new QWidget(this);
    central->setObjectName("pnlMain");
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName("Splitter");

    QWidget* left = BuildLeftPanel(splitter);
    QWidget* right = BuildRightPanel(splitter);

    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 900});
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // The content is laid out for the least client area; a smaller window
    // scrolls it (and the window may still be maximised).
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("sbMain");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(central);
    setCentralWidget(scroller);

    // Until a section is chosen there is nothing to create or delete.
    btnNew_->hide();
    btnDel_->hide();
    lbSzukacz_->hide();
    cbSzukacz_->hide();
    cbFolder_->hide();
    lbZacheta_->setText(controls::ToQString("«  Wybierz z listy, aby rozpocząć pracę."_w));
    controls::KeepTextRoom(lbZacheta_);

    connect(lxPrzejdzDo_, &controls::TVSTListBox::rowClicked, this, [this] {
        CloseOverlayViews(false, true);
        SwitchSection(SwitchMode::kSelected);
    });
    connect(cbMiesiac_, &controls::TMonthCombo::changed, this, &MainWindow::cbMiesiacChange);
    wheelHook_ = new controls::TListWheelHook(this);
}

// The go-to list, the new and delete buttons, the search field, the month
// and folder filters and the entry list.
QWidget* MainWindow::BuildLeftPanel(QWidget* parent)
{
    auto* left = new QWidget(parent);
    left->setObjectName("pnlLeft");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    auto* goTo = new QWidget(left);
    goTo->setObjectName("pnlPrzejdzDo");
    auto* goToLayout = new QVBoxLayout(goTo);
    goToLayout->setContentsMargins(0, 0, 0, 0);
    lxPrzejdzDo_ = new controls::TVSTListBox(goTo);
    lxPrzejdzDo_->setObjectName("lxPrzejdzDo");
    goToLayout->addWidget(lxPrzejdzDo_);
    leftLayout->addWidget(goTo, 2);
    btnNew_ = new QPushButton(left);
    btnNew_->setObjectName("btnNew");
    btnDel_ = new QPushButton(left);
    btnDel_->setObjectName("btnDel");
    leftLayout->addWidget(btnNew_);
    leftLayout->addWidget(btnDel_);
    lbSzukacz_ = new QLabel(left);
    lbSzukacz_->setObjectName("lbSzukacz");
    cbSzukacz_ = new controls::TSzukaczMemo(Prompts(), left);
    cbSzukacz_->setObjectName("cbSzukacz");
    // One line, as high as its letters need.
    cbSzukacz_->setFixedHeight(cbSzukacz_->GetMemo()->OneLineHeight(23));
    lbSzukacz_->setBuddy(cbSzukacz_->GetMemo());
    leftLayout->addWidget(lbSzukacz_);
    leftLayout->addWidget(cbSzukacz_);
    lbPokaz_ = new QLabel(left);
    lbPokaz_->setObjectName("lbPokaz");
    leftLayout->addWidget(lbPokaz_);
    cbMiesiac_ = new controls::TMonthCombo(left);
    cbMiesiac_->setObjectName("cbMiesiac");
    cbMiesiac_->SetShowYears(false);
    leftLayout->addWidget(cbMiesiac_);
    cbFolder_ = new controls::TPullMemo3(left);
    cbFolder_->setObjectName("cbFolder");
    cbFolder_->setFixedHeight(cbFolder_->GetMemo()->OneLineHeight(23));
    leftLayout->addWidget(cbFolder_);
    FTowCombo_ = std::make_unique<controls::TTreeCombo>(Prompts());
    FTowCombo_->setObjectName("FTowCombo");
    FTowCombo_->SetAllText("Wszystkie");
    FTowCombo_->SetMemo(cbFolder_);
    FTowCombo_->SetChangeSink(services_.FolderChanges);
    tmComboTowChange_ = new QTimer(this);
    tmComboTowChange_->setObjectName("tmComboTowChange");
    tmComboTowChange_->setSingleShot(true);
    tmComboTowChange_->setInterval(50);
    connect(tmComboTowChange_, &QTimer::timeout, this, [this] { ShowChosenFolder(FolderFill::kUser); });
    // A folder chosen, the field left: the list follows shortly.
    connect(FTowCombo_.get(), &controls::TTreeCombo::changed, this, [this] { tmComboTowChange_->start(); });
    connect(FTowCombo_.get(), &controls::TTreeCombo::exited, this, [this] { tmComboTowChange_->start(); });
    // Names moved between folders: the list shows the folder anew.
    connect(FTowCombo_.get(), &controls::TTreeCombo::przenZaw, this, [this] {
        if (session_.CurrentSection() == SectionCode::kGoods)
            trade::CompanyGoods(company_).DropGoodsFilterCache();
        lastFolderShown_ = "\x95";
        tmComboTowChange_->start();
    });
    listBox_ = new EntryListBox(left);
    listBox_->setObjectName("ListBox");
    leftLayout->addWidget(listBox_, 5);
    // Ctrl+A, Shift or Ctrl with a click, and the context menu open the
    // multiple selection.
    listBox_->installEventFilter(this);
    listBox_->viewport()->installEventFilter(this);
    cbSzukacz_->GetMemo()->installEventFilter(this);
    listBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { ShowEntryMenu(position); });
    return left;
}

// The editor headline and buttons over the right part's pages.
QWidget* MainWindow::BuildRightPanel(QWidget* parent)
{
    auto* right = new QWidget(parent);
    right->setObjectName("pnlRight");
    auto* rightLayout = new QVBoxLayout(right);
    headline_ = new controls::THeadline(right);
    headline_->setObjectName("Headline");
    headline_->setMinimumHeight(40);
    headline_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    headline_->hide();
    rightLayout->addWidget(headline_);
    BuildEditorButtons(right);
    rightLayout->addWidget(pnlPrzyciski_);
    // The pages of the right part: the empty page with its hint, and the
    // documents page the editor is laid on (it scrolls when the window is
    // too small for the editor).
    notebook_ = new QStackedWidget(right);
    notebook_->setObjectName("Notebook1");
    rightLayout->addWidget(notebook_, 1);
    notebook_->addWidget(BuildEmptyPage(notebook_));
    auto* documents = new QScrollArea(notebook_);
    documents->setObjectName("Faktury");
    documents->setFrameShape(QFrame::NoFrame);
    documents->setWidgetResizable(true);
    documentsPage_ = new QWidget(documents);
    documentsPage_->setObjectName("pnlFaktury");
    auto* documentsLayout = new QVBoxLayout(documentsPage_);
    documentsLayout->setContentsMargins(0, 0, 0, 0);
    documents->setWidget(documentsPage_);
    notebook_->addWidget(documents);
    notebook_->setCurrentIndex(0);
    return right;
}

// The empty page: the logo, the hint and the modules' label.
QWidget* MainWindow::BuildEmptyPage(QWidget* parent)
{
    auto* empty = new QWidget(parent);
    empty->setObjectName("pnlPusta");
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addStretch();
    // The program's name as its logo: a double click starts a new entry of
    // the section.
    ImageNapisLogo_ = new QLabel(empty);
    ImageNapisLogo_->setObjectName("ImageNapisLogo");
    ImageNapisLogo_->setText("Orvanta");
    ImageNapisLogo_->setAlignment(Qt::AlignCenter);
    {
        QFont logo = ImageNapisLogo_->font();
        logo.setBold(true);
        if (logo.pointSizeF() > 0)
            logo.setPointSizeF(logo.pointSizeF() * 2.6);
        else
            logo.setPixelSize(logo.pixelSize() * 26 / 10);
        ImageNapisLogo_->setFont(logo);
    }
    controls::KeepTextRoom(ImageNapisLogo_);
    ImageNapisLogo_->installEventFilter(this);
    emptyLayout->addWidget(ImageNapisLogo_);
    lbZacheta_ = new controls::TWrapLabel(empty);
    lbZacheta_->setObjectName("lbZacheta");
    lbZacheta_->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(lbZacheta_);
    emptyLayout->addStretch();
    lbModulyWersja_ = new QLabel(empty);
    lbModulyWersja_->setObjectName("lbModulyWersja");
    lbModulyWersja_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    emptyLayout->addWidget(lbModulyWersja_);
    return empty;
}

void MainWindow::BuildActions()
{
    auto make = [this](const char* name, const std::string& caption, QKeySequence key) {
        auto* action = new QAction(controls::ToQString(caption), this);
        action->setObjectName(name);
        action->setShortcut(key);
        addAction(action);
        return action;
    };
    aNew_ = make("aNew", "Utwórz nowy element"_w, QKeySequence(Qt::CTRL | Qt::Key_N));
    aDelete_ = make("aDelete", "Usuń wybrany element"_w, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    aSave_ = make("aSave", "Zapisz edytowany element"_w, QKeySequence(Qt::CTRL | Qt::Key_S));
    aSave2_ = make("aSave2", "Zapisz edytowany element"_w, kSave2Key);
    aClose_ = make("aClose", "Zamknij program"_w, QKeySequence());
    aKonfiguracja_ = make("aKonfiguracja", "Ustawienia"_w, QKeySequence(Qt::ALT | Qt::Key_F5));
    // Shown checked while the settings window runs and the company reloads.
    aKonfiguracja_->setCheckable(true);
    connect(aKonfiguracja_, &QAction::triggered, this, [this] {
        aKonfiguracja_->setChecked(false);
        // The company reloads when the window closes: the open edit ends
        // first, and the editor goes.
        if (!session_.DatabasesOpen() || !UserMay(model::UserRight::kSettings) || !FinishEditing())
            return;
        CloseEditor();
        std::vector<ShortcutActionSource> commands;
        for (const QAction* action : actions())
            commands.push_back(
                {.Name = action->objectName().toStdString(), .Caption = controls::FromQString(action->text())});
        aKonfiguracja_->setChecked(true);
        if (OpenSettings(session_, {.Prompts = services_.Prompts,
                                    .UserMay = services_.UserMay,
                                    .Parent = this,
                                    .Colours = &company_.Lists().Colours,
                                    .Shortcuts = shortcuts_ ? &shortcuts_->List() : nullptr,
                                    .ShortcutActions = std::move(commands),
                                    .ToolbarActions = toolbar_->SettingsActions(),
                                    .BuiltInVatRates = services_.BuiltInVatRates,
                                    .Languages = services_.Languages,
                                    .Printouts = services_.Printouts,
                                    .Reload = companySwitch_,
                                    .RequestOwnCompany = [this] { activation_.OpenCompany = true; },
                                    // Update check by hand.
                                    .CheckForUpdates = services_.CheckForUpdates,
                                    .OpenPrintTemplates = services_.OpenPrintTemplates,
                                    .OpenFiscalPrinter = services_.OpenFiscalPrinter,
                                    .StartWithFiscalPrinter = std::exchange(settingsForFiscalPrinter_, false)})) {
            // The company was opened again; without a switch on the window
            // its options and lists are read anew.  The shortcuts take effect.
            if (!companySwitch_)
                LoadCompany();
            MakeShortcuts();
        }
        aKonfiguracja_->setChecked(false);
    });
    aOperacje_ = make("aOperacje", "Operacje na bieżących dokumentach"_w, QKeySequence(Qt::ALT | Qt::Key_F9));
    aOperacje_->setVisible(services_.Workspace && services_.DocumentEditor && services_.Dialogs);
    connect(aOperacje_, &QAction::triggered, this, [this] {
        if (!aOperacje_->isVisible())
            return;
        trade::ui::RunOperationsCommand({.Workspace = services_.Workspace,
                                         .Documents = services_.DocumentEditor,
                                         .Acceptor = services_.Acceptor,
                                         .UserMay = services_.UserMay,
                                         .Parent = this,
                                         .Dialogs = services_.Dialogs});
        // The documents changed (their marks, prices, new invoices).
        FillEntryList();
    });
    aSeria_ = make("aSeria", "Seria Faktur", QKeySequence());
    aSeria_->setVisible(services_.Workspace != nullptr);
    connect(aSeria_, &QAction::triggered, this, [this] {
        const int row = listBox_->ItemIndex();
        if (!services_.Workspace || session_.CurrentSection() != SectionCode::kSalesInvoice || row < 0 ||
            row >= static_cast<int>(entryKeys_.size()))
            return;
        // ---- Series of invoices: the invoice is opened, then the series
        // is asked for; the invoice's OK issues it.
        if (services_.StartInvoiceSeries) {
            const std::string key = entryKeys_[static_cast<size_t>(row)];
            if (OpenEntry(SectionCode::kSalesInvoice, key))
                (void)services_.StartInvoiceSeries(SectionCode::kSalesInvoice, key);
            return;
        }
        (void)trade::ui::RunSeriesCommand({.Workspace = services_.Workspace, .Parent = this},
                                          {.Kind = SectionCode::kSalesInvoice,
                                           .Key = entryKeys_[static_cast<size_t>(row)],
                                           .TransfersOn = IsSectionOn(SectionCode::kTransfer)});
        FillEntryList();
    });
    connect(aClose_, &QAction::triggered, this, &QWidget::close);
    // While an editor lies on the page, Ctrl+Enter inside it is the
    // editor's own; the lists of the left part keep the cursor while the
    // entries open, and Ctrl+Enter there saves the open entry all the same.
    aSave2Lista_ = new QAction(this);
    aSave2Lista_->setObjectName("aSave2Lista");
    aSave2Lista_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (QWidget* left = findChild<QWidget*>("pnlLeft"))
        left->addAction(aSave2Lista_);
    for (QAction* save : {aSave_, aSave2_, aSave2Lista_})
        connect(save, &QAction::triggered, this, &MainWindow::SaveEditedEntry);
    connect(aNew_, &QAction::triggered, this, [this] {
        if (services_.Documents)
            services_.Documents->NewDocument(session_.CurrentSection(),
                                             [this](SectionCode kind, const std::string& key) {
                                                 ShowDocumentRow(kind, key);
                                             });
    });
    connect(aDelete_, &QAction::triggered, this, [this] { DeleteSelectedEntry(); });
    // A click on a row opens its entry, and so does the choice moved by the
    // keys (the list keeps the cursor meanwhile), Enter and a double click;
    // a click with Shift or Ctrl alone chooses several entries instead.  The
    // opening waits until the click's own handling is over.
    connect(listBox_, &QAbstractItemView::activated, this, [this] { OpenSelectedEntry(); });
    connect(btnNew_, &QPushButton::clicked, aNew_, &QAction::trigger);
    connect(btnDel_, &QPushButton::clicked, aDelete_, &QAction::trigger);
    const auto openClicked = [this] {
        const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
        if (modifiers == Qt::ShiftModifier || modifiers == Qt::ControlModifier || openPending_)
            return;
        openPending_ = true;
        QTimer::singleShot(0, this, [this, row = listBox_->ItemIndex()] {
            openPending_ = false;
            // The opening belongs to the click: not once a window opened
            // meanwhile asks for the user, nor for a row chosen since.
            if (QApplication::activeModalWidget() || listBox_->ItemIndex() != row)
                return;
            OpenSelectedEntry();
        });
    };
    connect(listBox_, &controls::TVSTListBox::rowClicked, this, [this, openClicked] {
        UpdateActions();
        openClicked();
    });
    // A click on the row already chosen (its entry closed meanwhile) opens
    // it as well; a click on the open entry's row leaves it as it is.
    connect(listBox_, &QAbstractItemView::clicked, this, openClicked);
    listBox_->OnPaintText = [this](int row, int, QFont& font, QColor&) {
        if (listBox_->LookOf(row).Bold)
            font.setBold(true);
    };
    UpdateActions();
}

void MainWindow::UpdateActions()
{
    const model::SectionCode section = session_.CurrentSection();
    aNew_->setEnabled(!model::IsFixedList(section) && model::ToInt(section) != 0);
    // Goods maintenance: the goods section's new and delete commands are
    // "Nowy towar" and the deletion of the open goods item.
    const bool companies = section == SectionCode::kCompanies;
    // A section whose subsystem comes later offers neither command.
    const std::string later = services_.Documents ? services_.Documents->CommandsUnavailable(section) : std::string();
    SetUnavailable(aNew_, later);
    const bool selected = listBox_->ItemIndex() >= 0;
    aSave_->setEnabled(selected);
    aSave2_->setEnabled(selected);
    aDelete_->setEnabled(aSave_->isEnabled() && (aNew_->isEnabled() || companies));
    SetUnavailable(aDelete_, later);
    btnNew_->setEnabled(aNew_->isEnabled());
    btnDel_->setEnabled(later.empty());
    for (QPushButton* button : {btnNew_, btnDel_})
        button->setToolTip(controls::ToQString(later));
    if (aSeria_)
        aSeria_->setEnabled(selected && section == SectionCode::kSalesInvoice);
}

void MainWindow::FillNavigation()
{
    navigation_ = session_.DatabasesOpen() ? LoadNavigationOrder(session_.Ovconfig(), session_.Modules())
                                           : NavigationSections(company_.LedgerSection());
    util::TStringList rows;
    for (SectionCode code : navigation_)
        rows.AddIntObject(GetSectionTitle(code, *this), model::ToInt(code));
    lxPrzejdzDo_->SetItems(rows);
    // Every section in sight (no row cut by the list's edge) until the
    // go-to splitter holds the list's height.
    if (!look_)
        lxPrzejdzDo_->setMinimumHeight(rows.Count() * lxPrzejdzDo_->RowHeight() + 2 * lxPrzejdzDo_->frameWidth());
    else
        look_->FitGoToPanel();
}

bool MainWindow::GoToSection(SectionCode code)
{
    const int row = lxPrzejdzDo_->Items().IndexOfIntObject(model::ToInt(code));
    if (row < 0)
        return false;
    // The section shown already: the open entry finishes and goes.
    if (code == session_.CurrentSection()) {
        if (!FinishEditing())
            return false;
        CloseEditor();
        return true;
    }
    lxPrzejdzDo_->BeginSelectOnly();
    lxPrzejdzDo_->SetItemIndex(row);
    lxPrzejdzDo_->EndSelectOnly();
    SwitchSection(SwitchMode::kSelected);
    return session_.CurrentSection() == code;
}

void MainWindow::SwitchSection(SwitchMode mode)
{
    SectionCode code = session_.CurrentSection();
    if (mode == SwitchMode::kSelected) {
        const int row = lxPrzejdzDo_->ItemIndex();
        if (row < 0)
            return;
        code = model::SectionCodeFromInt(static_cast<std::uint8_t>(lxPrzejdzDo_->Items().IntObjects(row)));
        if (code == session_.CurrentSection())
            return;
        if (switching_ || !FinishEditing()) {
            // Back to the section that stays current.
            const int current = lxPrzejdzDo_->Items().IndexOfIntObject(model::ToInt(session_.CurrentSection()));
            lxPrzejdzDo_->BeginSelectOnly();
            lxPrzejdzDo_->SetItemIndex(current);
            lxPrzejdzDo_->EndSelectOnly();
            return;
        }
    }
    // The layout first: a code the switcher does not handle is refused
    // before anything changes.
    const SectionLayout layout = DescribeSection(code, company_.Options(), *this);
    SwitchingGuard guard(switching_);
    session_.SetCurrentSection(code);
    if (mode == SwitchMode::kSelected) {
        CloseEditor();
        listBox_->Items().Clear();
        listBox_->SetSorted(layout.Sorted);
        entryKeys_.clear();
    }
    ApplyLayout(layout);
    if (mode == SwitchMode::kSelected) {
        SetListFolderTree();
        if (code == SectionCode::kGoods || code == SectionCode::kCompanies)
            FillEntryList();
    }
    if (layout.MonthsFrom != SectionLayout::MonthSource::kNone && mode == SwitchMode::kSelected)
        RefreshList(true);
    if (layout.ReportsList && mode == SwitchMode::kSelected) {
        listBox_->SetItems(queries_->GetReportList(*this));
        entryKeys_.assign(static_cast<size_t>(listBox_->Items().Count()), std::string());
    }
    listBox_->setEnabled(!layout.ListRight || UserMay(*layout.ListRight));
    if (mode == SwitchMode::kSelected) {
        ScrollListToLatest();
        RestartOneElementTimer();
    }
    UpdateActions();
    UpdateEditorFrame();
}

void MainWindow::ScrollListToLatest()
{
    if (listBox_->GetCount() == 0)
        return;
    const int value = model::ToInt(CurrentSection());
    const bool latest = value >= 1 && value <= 13 && company_.Options().ScrollToLatest;
    listBox_->SetTopIndex(latest ? listBox_->GetCount() - 1 : 0);
}

void MainWindow::cbMiesiacChange()
{
    if (switching_)
        return;
    // The open entry's changes are asked about with the month it belongs
    // to still shown; "Anuluj" leaves it there.
    if (!OpenFacts().Changed)
        monthTag_ = -1;
    const int chosen = cbMiesiac_->ItemIndex();
    if (monthTag_ >= 0 && monthTag_ != chosen) {
        {
            SwitchingGuard back(switching_);
            cbMiesiac_->SetItemIndex(monthTag_);
        }
        if (!FinishEditing())
            return;
        SwitchingGuard again(switching_);
        cbMiesiac_->SetItemIndex(chosen);
    }
    CloseEditor();
    FillEntryList();
}

void MainWindow::ApplyLayout(const SectionLayout& layout)
{
    btnNew_->setVisible(layout.NewDeleteVisible);
    btnDel_->setVisible(layout.NewDeleteVisible);
    if (layout.NewDeleteVisible) {
        btnNew_->setText(controls::ToQString(layout.NewCaption));
        btnDel_->setText(controls::ToQString(layout.DeleteCaption));
    }
    // Goods and companies are made by the button under the list: the hint
    // names it by its caption (without its shortcut).
    const SectionCode section = session_.CurrentSection();
    std::string hint = layout.Hint;
    std::string button = layout.NewCaption;
    if (const size_t shortcut = button.rfind(" ["); shortcut != std::string::npos && button.ends_with(']'))
        button.erase(shortcut);
    if (section == SectionCode::kGoods)
        hint = "«  Wybierz z listy towar, aby rozpocząć jego edycję.\nNowy towar dodaje przycisk „"_w + button + "”."_w;
    else if (section == SectionCode::kCompanies)
        hint = "«  Wybierz z listy firmę, aby rozpocząć jej edycję.\nNową firmę dodaje przycisk „"_w + button + "”."_w;
    lbZacheta_->setText(controls::ToQString(hint));
    lbPokaz_->setText(controls::ToQString(layout.ChooserLabel));
    if (layout.Chooser == ChooserKind::kMonth) {
        cbMiesiac_->show();
        cbFolder_->hide();
        lbPokaz_->setBuddy(cbMiesiac_);
    } else {
        cbMiesiac_->hide();
        cbFolder_->setVisible(layout.FoldersOn);
        lbPokaz_->setBuddy(layout.FoldersOn ? static_cast<QWidget*>(cbFolder_->GetMemo()) : listBox_);
    }
    // Only the lists that are filled take a search.
    const bool searchShown = layout.SearchVisible && MainWindowSearch::SearchesSection(session_.CurrentSection());
    lbSzukacz_->setVisible(searchShown);
    cbSzukacz_->setVisible(searchShown);
    search_->ShowSection(session_.CurrentSection(), searchShown);
    if (searchShown) {
        lbSzukacz_->setText(controls::ToQString(layout.SearchLabel));
        controls::KeepTextRoom(lbSzukacz_);
    } else {
        cbMiesiac_->setEnabled(true);
        cbFolder_->setEnabled(true);
    }
    controls::KeepTextRoom(lbPokaz_);
    controls::KeepTextRoom(lbZacheta_);
}

DateTime MainWindow::ShownMonth() const
{
    const DateTime date = cbMiesiac_->GetDate();
    return date > 0 ? date : 0;
}

void MainWindow::ShowMonth(DateTime month)
{
    cbMiesiac_->SetDate(month);
    FillEntryList();
}

void MainWindow::RefreshList(bool force)
{
    const SectionCode section = session_.CurrentSection();
    const int value = model::ToInt(section);
    const bool ledger = value >= 200 && value <= 205;
    store::TBiggerIniFile* store =
        ledger ? static_cast<store::TBiggerIniFile*>(&session_.Skarbpoz()) : session_.GetKindStore(section);
    util::TIntArr months = cbMiesiac_->GetMonths();
    if (store) {
        months =
            ReadMonthList(*store, {.Section = section, .LedgerSection = company_.LedgerSection(), .Today = Today()});
        if (ShownMonth() > 0)
            rememberedMonth_ = ShownMonth();
    }
    const DateTime before = ShownMonth();
    {
        SwitchingGuard refill(switching_);
        cbMiesiac_->SetMonths(months);
        cbMiesiac_->SetDate(rememberedMonth_);
        if (ShownMonth() == 0 && !months.empty()) {
            int year = 0;
            int month = 0;
            int day = 0;
            util::DecodeDate(Today(), year, month, day);
            cbMiesiac_->SetDate(util::EncodeDate(year, month, 1));
        }
    }
    if (!force && ShownMonth() == before)
        return;
    FillEntryList();
}

void MainWindow::FillEntryList()
{
    const KeptRow kept = OpenEntryRow();
    FillEntryRows();
    KeepOpenEntryRow(kept);
}

MainWindow::KeptRow MainWindow::OpenEntryRow() const
{
    const app::DocumentCommands::OpenEntryFacts open = OpenFacts();
    const SectionCode section = session_.CurrentSection();
    const bool folders = section == SectionCode::kGoods || section == SectionCode::kCompanies;
    if (!open.Open || open.SavedKey.empty() || !(folders || model::IsTradeDocument(section)))
        return {};
    if (folders ? open.Kind != section : open.Kind != section && open.Kind != SectionCode::kCorrection)
        return {};
    const int row = IndexOfEntryKey(open.SavedKey);
    if (row < 0)
        return {};
    const util::TStringList& items = listBox_->Items();
    KeptRow kept{.Row = row,
                 .Key = entryKeys_[static_cast<size_t>(row)],
                 .Text = items[row],
                 .Month = items.IntObjects(row),
                 .ShownNumber = {}};
    if (!folders && kept.Text != kCorrectionRow && kept.Text != trade::CollectiveOrderNumber()) {
        // The number the row shows: a new number not saved yet is on the
        // row only.
        const std::array<trade::EntryListRow, 1> shown{
            {{.Text = kept.Text, .Key = kept.Key, .Month = static_cast<DateTime>(kept.Month)}}};
        kept.ShownNumber = util::StripMonthKey(trade::DocumentKeyOfRow(
            shown, 0, {.SelectedRow = 0, .EntryOpen = true, .CurrentSection = section, .IssueDate = shown[0].Month}));
    }
    return kept;
}

int MainWindow::IndexOfEntryKey(const std::string& key) const
{
    const bool folders =
        session_.CurrentSection() == SectionCode::kGoods || session_.CurrentSection() == SectionCode::kCompanies;
    for (size_t i = 0; i < entryKeys_.size(); ++i)
        if (folders ? util::AnsiSameText(entryKeys_[i], key) : entryKeys_[i] == key)
            return static_cast<int>(i);
    return -1;
}

void MainWindow::KeepOpenEntryRow(const KeptRow& kept)
{
    if (kept.Row < 0 || !OpenFacts().Open)
        return;
    int row = IndexOfEntryKey(kept.Key);
    util::TStringList& items = listBox_->Items();
    if (row < 0) {
        // The open entry no longer belongs to the list: its row stays until
        // its editor closes, once the handler that refilled has returned.
        items.AddIntObject(kept.Text, kept.Month);
        entryKeys_.push_back(kept.Key);
        listBox_->RefreshItems();
        row = items.Count() - 1;
        addedOpenKey_ = kept.Key;
        Deferred().Post(kCloseMovedEntry);
    } else if (!kept.ShownNumber.empty() && kept.ShownNumber != util::StripMonthKey(kept.Key)) {
        items.SetStrings(row, trade::MakeListRowText(kept.ShownNumber, trade::RowCounterparty(items[row])));
        listBox_->RefreshItems();
    }
    listBox_->SetItemIndex(row);
    UpdateActions();
}

void MainWindow::CloseEntryOutsideList()
{
    // A saved document whose key the list no longer holds, or the row kept
    // for an entry that left the list: the editor closes when the gate lets
    // it, and the kept row goes with it.
    const app::DocumentCommands::OpenEntryFacts open = OpenFacts();
    if (!open.Open) {
        addedOpenKey_.clear();
        return;
    }
    const bool added = !addedOpenKey_.empty() && IndexOfEntryKey(addedOpenKey_) >= 0;
    const bool gone = model::IsTradeDocument(session_.CurrentSection()) && !open.SavedKey.empty() &&
                      IndexOfEntryKey(open.SavedKey) < 0;
    if (!(added || gone) || !FinishEditing())
        return;
    if (added) {
        const int row = IndexOfEntryKey(addedOpenKey_);
        listBox_->Items().Delete(row);
        entryKeys_.erase(entryKeys_.begin() + row);
        listBox_->RefreshItems();
        addedOpenKey_.clear();
    }
    CloseEditor();
}

void MainWindow::FillEntryRows()
{
    entryKeys_.clear();
    addedOpenKey_.clear();
    util::TStringList rows;
    const SectionCode section = session_.CurrentSection();
    store::TBiggerIniFile* headers = session_.DatabasesOpen() ? session_.GetKindStore(section) : nullptr;
    const DateTime month = ShownMonth();
    const int value = model::ToInt(section);
    monthTag_ = cbMiesiac_->ItemIndex();
    if (section == SectionCode::kFixedAssets || section == SectionCode::kWaste) {
        // One row: the month shown, whose records open together.
        if (month > 0) {
            rows.Add(controls::FromQString(cbMiesiac_->currentText()));
            entryKeys_.push_back(util::DateToYearMonthKey(month));
        }
        listBox_->SetItems(rows);
        UpdateActions();
        RestartOneElementTimer();
        return;
    }
    if (headers && value >= 1 && value <= 13 && value != 9) {
        // A search shows what it finds, in every month unless its criteria
        // keep to the month shown.
        const bool searching = search_->Searching();
        cbMiesiac_->setEnabled(search_->FollowsMonth());
        std::vector<trade::ListedDocument> documents;
        if (searching) {
            for (const EntryRow& row : search_->FindDocuments(*headers, section))
                documents.push_back({.Key = row.Key, .Counterparty = std::string(trade::RowCounterparty(row.Text))});
        } else if (month > 0) {
            documents = trade::ReadMonthDocuments(*headers, month);
        }
        // Sorted by number, the corrections beneath their invoices.
        const std::vector<trade::EntryListRow> listed =
            trade::DocumentRows(section, std::move(documents),
                                {.SortFromRight =
                                     store::CompanySettings(session_.Ovconfig()).Numbering().SortFromRight(),
                                 .Derived = services_.Derived ? &services_.Derived->Register() : nullptr});
        for (const trade::EntryListRow& row : listed) {
            rows.AddIntObject(row.Text, static_cast<std::intptr_t>(row.Month));
            entryKeys_.push_back(row.Key);
        }
    }
    if ((value == 100 || value == 150) && session_.DatabasesOpen()) {
        // The names of the folder shown; the goods lists made before are
        // made again.
        trade::CompanyGoods(company_).DropGoodsFilterCache();
        lastFolderShown_ = "\x95";
        ShowChosenFolder(FolderFill::kProgram);
        return;
    }
    listBox_->SetItems(rows);
    UpdateActions();
    RestartOneElementTimer();
}

util::TTrTree* MainWindow::ListFolderTree() const
{
    switch (session_.CurrentSection()) {
    case SectionCode::kGoods: return const_cast<util::TTrTree*>(&company_.StartState().GoodsTree);
    case SectionCode::kCompanies: return const_cast<util::TTrTree*>(&company_.StartState().CompanyTree);
    default: return nullptr;
    }
}

void MainWindow::SetListFolderTree()
{
    tmComboTowChange_->stop();
    FTowCombo_->SetTree(ListFolderTree());
    const SectionCode section = session_.CurrentSection();
    const bool goods = section == SectionCode::kGoods;
    const bool remembered = goods ? company_.Options().GoodsFolders : company_.Options().CompanyFolders;
    const OpenCompany::LastFolders& last = company_.LastShownFolders();
    FTowCombo_->SetFolder(remembered && ListFolderTree() ? (goods ? last.Goods : last.Companies) : std::string());
    // A remembered folder that is gone gives way to the nearest one.
    if (ListFolderTree())
        FTowCombo_->CheckText(true);
    lastFolderShown_ = "\x95";
}

void MainWindow::ShowChosenFolder(FolderFill by)
{
    tmComboTowChange_->stop();
    if (!isEnabled() && by == FolderFill::kUser)
        return;
    util::TTrTree* tree = ListFolderTree();
    if (!tree || !session_.DatabasesOpen())
        return;
    const SectionCode section = session_.CurrentSection();
    const bool user = by == FolderFill::kUser;
    // Criteria that choose folders leave the folder filter out.
    const bool searchFolders = search_ && search_->ChoosesFolders();
    cbFolder_->setEnabled(!searchFolders);
    const std::string folder = FTowCombo_->GetFolder();
    if (!user && !refillFolder_ && folder == lastFolderShown_)
        return;
    const int selected = listBox_->ItemIndex();
    const std::string current = selected >= 0 ? listBox_->Items()[selected] : std::string();
    if (!tree->FindByName(folder))
        return;
    const bool subfolders =
        section == SectionCode::kGoods && store::CompanySettings(session_.Ovconfig()).Folders().GoodsOfSubfolders();
    util::TStringList names;
    if (section == SectionCode::kGoods) {
        // A search gives its own names (see the goods queries' search).
        names = trade::CompanyGoods(company_).FolderValues(folder, subfolders, section);
    } else if (std::optional<util::TStringList> found = search_ ? search_->FoundNames(section) : std::nullopt) {
        names.Assign(*found);
        names.Sort();
        if (const int temporary = names.IndexOf(TemporaryEntryName()); temporary >= 0)
            names.Delete(temporary);
    } else {
        names.Assign(*tree->ValuesOf(folder, subfolders));
        // The temporary record of a company not yet named is no entry.
        if (const int temporary = names.IndexOf(TemporaryEntryName()); temporary >= 0)
            names.Delete(temporary);
    }
    auto indexOf = [&names](const std::string& name) {
        for (int i = 0; i < names.Count(); ++i)
            if (util::AnsiSameText(names[i], name))
                return i;
        return -1;
    };
    const bool found = !current.empty() && indexOf(current) >= 0;
    if (!current.empty() && !found && user && !FinishEditing()) {
        // The open entry stays: so do its folder and the list.
        FTowCombo_->SetFolder(lastFolderShown_);
        if (FTowCombo_->IsMemoFocused())
            cbFolder_->GetMemo()->selectAll();
        return;
    }
    listBox_->SetItems(names);
    entryKeys_.clear();
    addedOpenKey_.clear();
    for (int i = 0; i < listBox_->Items().Count(); ++i)
        entryKeys_.push_back(listBox_->Items()[i]);
    if (found)
        for (int i = 0; i < listBox_->Items().Count(); ++i)
            if (util::AnsiSameText(listBox_->Items()[i], current)) {
                listBox_->SetItemIndex(i);
                break;
            }
    if (!current.empty() && !found && user)
        CloseEditor();
    lastFolderShown_ = folder;
    OpenCompany::LastFolders& last = company_.LastShownFolders();
    (section == SectionCode::kGoods ? last.Goods : last.Companies) = folder;
    UpdateActions();
}

void MainWindow::ReloadGoodsList()
{
    if (session_.CurrentSection() == SectionCode::kGoods)
        ReloadFolderList();
}

void MainWindow::ReloadCompaniesList()
{
    if (session_.CurrentSection() == SectionCode::kCompanies)
        ReloadFolderList();
}

void MainWindow::ReloadFolderList()
{
    const KeptRow kept = OpenEntryRow();
    refillFolder_ = true;
    ShowChosenFolder(FolderFill::kProgram);
    refillFolder_ = false;
    KeepOpenEntryRow(kept);
}

std::vector<std::string> MainWindow::EntryRowTexts() const
{
    std::vector<std::string> rows;
    const util::TStringList& items = listBox_->Items();
    for (int i = 0; i < items.Count(); ++i)
        rows.push_back(items[i]);
    return rows;
}

void MainWindow::SelectEntry(int row)
{
    listBox_->SetItemIndex(row);
    UpdateActions();
}

void MainWindow::OpenSelectedEntry()
{
    // No entry opens while a business event is being removed from the
    // stored documents.
    if (waitForEventRemoval_)
        waitForEventRemoval_();
    const int row = listBox_->ItemIndex();
    if (!services_.Documents || row < 0 || row >= static_cast<int>(entryKeys_.size()))
        return;
    const std::string key = entryKeys_[static_cast<size_t>(row)];
    // A "korekta" row opens the correction beneath the invoice.
    const SectionCode kind = listBox_->Items()[row] == kCorrectionRow ? SectionCode::kCorrection : CurrentSection();
    if (key.empty())
        return;
    // The changes of the entry open are asked about with its own row
    // chosen; "Anuluj" leaves it chosen and open.
    const app::DocumentCommands::OpenEntryFacts open = OpenFacts();
    if (open.Open && open.Changed && !(open.Kind == kind && util::AnsiSameText(open.Key, key))) {
        const int openRow = RowOfEntry(open.Kind, open.SavedKey.empty() ? open.Key : open.SavedKey);
        if (openRow >= 0)
            listBox_->SetItemIndex(openRow);
        if (!FinishEditing()) {
            UpdateActions();
            return;
        }
        // A save may have filled the list again.
        const int again = RowOfEntry(kind, key);
        if (again < 0)
            return;
        listBox_->SetItemIndex(again);
    }
    services_.Documents->OpenDocument(kind, key, [this](SectionCode changed, const std::string& saved) {
        ShowDocumentRow(changed, saved);
    });
    StartNumberTimerFor(kind, key);
    UpdateEditorFrame();
}

void MainWindow::DeleteSelectedEntry()
{
    const int row = listBox_->ItemIndex();
    if (services_.Documents && row >= 0 && row < static_cast<int>(entryKeys_.size()) &&
        services_.Documents->DeleteDocument(session_.CurrentSection(), entryKeys_[static_cast<size_t>(row)]))
        FillEntryList();
}

void MainWindow::SetEntrySelectionHidden(bool hidden) { listBox_->SetAlwaysHideSelection(hidden); }

QMenu* MainWindow::BuildEntryMenu()
{
    const SectionCode section = session_.CurrentSection();
    auto* menu = new QMenu(this);
    menu->setObjectName("pmListBox");
    // "Koryguj" and "Zmień nr" as the editor shows their buttons.
    UpdateEditorFrame();
    if (btnKorekta_->isVisibleTo(this)) {
        QAction* item = menu->addAction(btnKorekta_->text());
        item->setObjectName("miKorekta");
        connect(item, &QAction::triggered, btnKorekta_, &QPushButton::click);
    }
    if (btnZmienNr_->isVisibleTo(this)) {
        QAction* item = menu->addAction(btnZmienNr_->text());
        item->setObjectName("miZmienNr");
        connect(item, &QAction::triggered, btnZmienNr_, &QPushButton::click);
    }
    // The commands over the listed documents, as the window offers them.
    for (QAction* action : {aSeria_, aOperacje_})
        if (action && action->isVisible() && action->isEnabled())
            menu->addAction(action);
    MultipleSelectionCommand* selection = services_.MultipleSelection;
    if (selection && selection->IsAvailable(section)) {
        if (!menu->isEmpty())
            menu->addSeparator();
        QAction* item = menu->addAction(controls::ToQString(selection->MenuCaption(section)));
        item->setObjectName("miZaznaczWiele");
        connect(item, &QAction::triggered, this, [selection] { selection->Show(false); });
    }
    return menu;
}

void MainWindow::ShowEntryMenu(const QPoint& position)
{
    // The list of the fixed assets, the waste records and the reports has
    // no menu; nor has a list none of whose commands applies.
    if (model::IsFixedList(session_.CurrentSection()))
        return;
    std::unique_ptr<QMenu> menu(BuildEntryMenu());
    if (!menu->isEmpty())
        menu->exec(listBox_->viewport()->mapToGlobal(position));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageNapisLogo_ && event->type() == QEvent::MouseButtonDblClick) {
        aNew_->trigger();
        return true;
    }
    // The views laid over the editor give way when the list or the search
    // field is used.
    // A click on the list accepts an open business-event editor first.
    if (watched == listBox_->viewport() && event->type() == QEvent::MouseButtonRelease)
        CloseOverlayViews(false, true);
    else if (watched == cbSzukacz_->GetMemo() && event->type() == QEvent::FocusIn)
        CloseOverlayViews(false);
    if (watched == listBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Insert)) {
            QAction* action = key->key() == Qt::Key_Delete ? aDelete_ : aNew_;
            if (action->isEnabled())
                action->trigger();
            return true;
        }
    }
    MultipleSelectionCommand* selection = services_.MultipleSelection;
    if (selection && selection->IsAvailable(session_.CurrentSection())) {
        if (watched == listBox_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
                selection->Show(true);
                return true;
            }
        }
        if (watched == listBox_->viewport() && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                (mouse->modifiers() == Qt::ShiftModifier || mouse->modifiers() == Qt::ControlModifier)) {
                selection->Show(false);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

int MainWindow::RowOfEntry(SectionCode kind, const std::string& key) const
{
    const util::TStringList& items = listBox_->Items();
    for (size_t i = 0; i < entryKeys_.size(); ++i) {
        const bool correctionRow = items[static_cast<int>(i)] == kCorrectionRow;
        if ((kind == SectionCode::kCorrection) == correctionRow && util::AnsiSameText(entryKeys_[i], key))
            return static_cast<int>(i);
    }
    return -1;
}

void MainWindow::RemoveDocumentRow(SectionCode kind, const std::string& key)
{
    const SectionCode section = CurrentSection();
    if (kind == SectionCode::kCorrection ? !model::IsTradeDocument(section) : kind != section)
        return;
    const int row = RowOfEntry(kind, key);
    if (row < 0)
        return;
    const int selected = listBox_->ItemIndex();
    listBox_->Items().Delete(row);
    entryKeys_.erase(entryKeys_.begin() + row);
    listBox_->RefreshItems();
    listBox_->SetItemIndex(selected == row ? -1 : selected > row ? selected - 1 : selected);
    UpdateActions();
}

void MainWindow::ShowDocumentRow(SectionCode kind, const std::string& key)
{
    if (kind == SectionCode::kCorrection && model::IsTradeDocument(CurrentSection())) {
        // A correction's row sits beneath its invoice, in the invoice's
        // month.
        FillEntryList();
        for (size_t i = 0; i < entryKeys_.size(); ++i)
            if (entryKeys_[i] == key && listBox_->Items()[static_cast<int>(i)] == kCorrectionRow)
                listBox_->SetItemIndex(static_cast<int>(i));
        UpdateActions();
        UpdateEditorFrame();
        return;
    }
    if (kind != session_.CurrentSection())
        return;
    if (kind == SectionCode::kGoods || kind == SectionCode::kCompanies) {
        // A saved goods or company card: the list shows its folder again,
        // the saved name selected.
        ReloadFolderList();
        if (const int row = IndexOfEntryKey(key); row >= 0)
            listBox_->SetItemIndex(row);
        UpdateActions();
        return;
    }
    // The open document saved: the month shown is read again, and a
    // document whose month is no longer the one shown leaves the list with
    // its editor.  A new document shows its own month.
    const app::DocumentCommands::OpenEntryFacts open = OpenFacts();
    const bool saved = open.Open && open.Kind == kind && open.Key == key;
    RefreshList(true);
    if (const DateTime month = util::YearMonthKeyToDate(key); !saved && month > 0 && month != ShownMonth())
        ShowMonth(month);
    if (const int row = IndexOfEntryKey(key); row >= 0)
        listBox_->SetItemIndex(row);
    else if (saved)
        Deferred().Post(kCloseMovedEntry);
    UpdateActions();
    UpdateEditorFrame();
}

bool MainWindow::OpenEntry(SectionCode kind, const std::string& key)
{
    SectionCode section = kind;
    std::string rowKey = key;
    if (kind == SectionCode::kCorrection) {
        // Through the row of the invoice it corrects.
        const trade::TWynikowy* record =
            services_.Derived ? services_.Derived->Register().Find(kind, key, trade::DerivedScope::kAll) : nullptr;
        if (!record || record->Sources.empty())
            return false;
        section = record->Sources.front().Kind;
        rowKey = record->Sources.front().Key;
    }
    if (!GoToSection(section) || !ShowsEmptyPage() || !listBox_->isEnabled())
        return false;
    if (section == SectionCode::kGoods || section == SectionCode::kCompanies) {
        util::TTrTree* tree = ListFolderTree();
        store::TBiggerIniFile& store =
            section == SectionCode::kGoods ? session_.Towary() : static_cast<store::TBiggerIniFile&>(session_.Adresy());
        if (!tree || !(tree->FolderContains(key, "") || store.SectionExists(key)))
            return false;
        if (IndexOfEntryKey(key) < 0) {
            FTowCombo_->SetFolder(tree->FolderNameOf(key));
            ReloadFolderList();
        }
    } else if (model::IsTradeDocument(section)) {
        const DateTime month = util::YearMonthKeyToDate(rowKey);
        if (month > 0 && month != ShownMonth()) {
            const util::TIntArr& months = cbMiesiac_->GetMonths();
            if (std::find(months.begin(), months.end(), static_cast<int>(month)) == months.end())
                return false;
            SwitchingGuard moving(switching_);
            cbMiesiac_->SetDate(month);
        }
        FillEntryList();
        // A search may hide it: the document's own row is put back.
        if (IndexOfEntryKey(rowKey) < 0) {
            store::TBiggerIniFile* headers = session_.GetKindStore(section);
            if (!headers || !headers->SectionExists(rowKey))
                return false;
            listBox_->Items().Add(
                DocumentRowText(util::StripMonthKey(rowKey), headers->ReadString(rowKey, "Odbior", "")));
            listBox_->RefreshItems();
            entryKeys_.push_back(rowKey);
        }
    } else {
        return false;
    }
    const int row = RowOfEntry(kind, key);
    if (row < 0)
        return false;
    listBox_->SetItemIndex(row);
    OpenSelectedEntry();
    UpdateActions();
    return true;
}

void MainWindow::FreeFrameLater(const std::string& timerName, QWidget* frame)
{
    framesToFree_[timerName].emplace_back(frame);
    deferred_->Post(timerName);
}

RowLook MainWindow::EntryRowLook(int row) const
{
    const SectionCode section = session_.CurrentSection();
    const int code = model::ToInt(section);
    if (row < 0 || static_cast<size_t>(row) >= entryKeys_.size() || entryKeys_[static_cast<size_t>(row)].empty() ||
        !session_.DatabasesOpen())
        return {};
    if (code >= 200 && code <= 210)
        return ReportRowLook(section);
    const std::string& name = entryKeys_[static_cast<size_t>(row)];
    if (section == SectionCode::kGoods)
        return GoodsRowLook(name, trade::CompanyGoods(company_).RowFacts(name));
    if (section == SectionCode::kCompanies)
        return CompanyRowLook(session_.Adresy(), name,
                              company_.StartState().CompanyTree.Root().Values().IndexOf(name) >= 0, services_.Facts);
    if (code < 1 || code > 13)
        return {};
    // A "korekta" row is drawn as the correction it stands for.
    const SectionCode kind = trade::EntryRowKind(section, listBox_->Items()[row]);
    store::TBiggerIniFile* headers = session_.GetKindStore(kind);
    if (!headers || !services_.Facts)
        return {};
    return DocumentRowLook(*headers, *services_.Facts,
                           {.Kind = kind,
                            .Key = entryKeys_[static_cast<size_t>(row)],
                            .CurrentMarking = company_.Options().CurrentDocuments,
                            .FaktAppliesToOrders = false,
                            .Open = nullptr});
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // After the normal handling: the system's font changed under the
    // program, which keeps its own.
    if (event->type() == QEvent::ApplicationFontChange)
        deferred_->Post(kFontCheck);
    return handled;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Activate(false);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A company reload ends with the window enabled again.
    if (event->type() == QEvent::EnabledChange && isEnabled() && reloadActivationPending_) {
        reloadActivationPending_ = false;
        Activate(true);
    }
}

void MainWindow::Activate(bool reload)
{
    if (!session_.DatabasesOpen() || session_.Closing())
        return;
    RunActivation(session_, activation_, *windowSteps_, *services_.Activation,
                  {.Reload = reload,
                   .ColourMode = 0,
                   .NewButtonVisible = btnNew_->isVisible(),
                   .PackagedApplication = false,
                   .UsersOn = company_.Options().UsersOn,
                   .Parameters = services_.Parameters});
}

bool MainWindow::EventEditorOpen() const { return eventEditor_ && eventEditor_->IsOpen(); }

void MainWindow::CloseOverlayViews(bool closing, bool acceptEventColumns)
{
    if (acceptEventColumns && EventEditorOpen())
        (void)eventEditor_->Accept();
    app::MainWindowIntegrations& integrations = *services_.Integrations;
    if (!integrations.CalendarShown())
        return;
    // A calendar open at the end of the program opens again at its next
    // start.
    if (closing && session_.DatabasesOpen())
        session_.Ovconfig().WriteBool("ostatnie", "kalendarz", true);
    integrations.CloseCalendar();
    if (QAction* calendar = moreActions_ ? moreActions_->Kalendarz() : nullptr)
        calendar->setChecked(integrations.CalendarShown());
}

bool MainWindow::FinishEditing()
{
    if (services_.Documents && !services_.Documents->FinishEditing())
        return false;
    return services_.Shutdown->FinishEditing();
}

void MainWindow::CloseEditor()
{
    tmZmienNr_->stop();
    if (services_.Documents)
        services_.Documents->CloseEditor();
    services_.Shutdown->CloseEditor();
    ShowEmptyPage();
    UpdateEditorFrame();
}

void MainWindow::ShowEditorPage(QWidget* editor)
{
    if (editor->parentWidget() != documentsPage_) {
        // Laid on the page, the editor is a part of the window, no window
        // of its own.
        editor->setParent(documentsPage_);
        documentsPage_->layout()->addWidget(editor);
    }
    notebook_->setCurrentIndex(1);
    if (look_)
        look_->ShowEntryCategories();
    // The window's headline names the entry above the page.
    if (auto* own = editor->findChild<QLabel*>("lbNaglowek", Qt::FindDirectChildrenOnly))
        own->hide();
    editor->show();
    // Ctrl+Enter is the editor's own confirmation while it lies here.
    aSave2_->setShortcut(QKeySequence());
    aSave2Lista_->setShortcut(kSave2Key);
}

void MainWindow::ShowEmptyPage()
{
    notebook_->setCurrentIndex(0);
    if (look_)
        look_->HideEntryCategories();
    aSave2_->setShortcut(kSave2Key);
    aSave2Lista_->setShortcut(QKeySequence());
}

bool MainWindow::ShowsEmptyPage() const { return notebook_->currentIndex() == 0; }

bool MainWindow::ListKeepsCursor() const
{
    const QWidget* focused = QApplication::focusWidget();
    for (const QWidget* list : {static_cast<const QWidget*>(listBox_), static_cast<const QWidget*>(lxPrzejdzDo_),
                                static_cast<const QWidget*>(cbMiesiac_)})
        if (focused && (focused == list || list->isAncestorOf(focused)))
            return true;
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!session_.DatabasesOpen() || session_.Closing()) {
        event->accept();
        return;
    }
    util::UserPrompts& prompts = Prompts();
    CloseSteps steps(*this, *services_.Shutdown);
    const bool mayClose = RunCloseQuery(session_, steps, *autosave_, prompts,
                                        {.PlacementText = controls::WindowPlacementToText(this),
                                         .InternetCalendarOn = session_.Modules().IsModuleOn(9),
                                         .BackupAtExit = company_.Options().BackupAtExit});
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

}  // namespace orv::shell
