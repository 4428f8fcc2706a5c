/*
 * Runs the print template editor, a modal dialog with a list of template kinds, a list of the
 * chosen kind's templates, and one editor page each for text templates and XSL sheets. The state
 * that ties it together is a pair of rows, kindRow_ and templateRow_, from which the other methods
 * work out the file or sheet they act on. A choice in either list first passes ConfirmLeaving,
 * then moves the row, then loads the template, because saving resolves its file from the rows as
 * they stand. Sheets of the shared kinds are all edited through one file, so choosing another one
 * swaps file contents on disk. Edits raise the modified flag, and Save, a load or a discard lowers
 * it. Previews are built from the editor's text, so unsaved changes show in them.
 */
#include "output/sheets/ui/template_editor.h"

#include "app/kinds/kind_maps.h"
#include "app/queries/main_queries.h"
#include "controls/buttons/speed_buttons.h"
#include "controls/system/form_placement.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "output/log_category.h"
#include "output/sheets/print_sheets.h"
#include "output/sheets/ui/template_edits.h"
#include "output/sheets/ui/template_files.h"
#include "output/sheets/ui/text_template_page.h"
#include "platform/error.h"
#include "platform/private_folder.h"
#include "platform/trash.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "util/dates/date_time.h"
#include "util/dates/dates.h"
#include "util/files/file_names.h"
#include "util/files/files.h"
#include "util/prompts/user_prompts.h"
#include "util/text/text_printer_template.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <regex>
#include <system_error>

namespace fs = std::filesystem;
using namespace orv::literals;

namespace orv::output::ui {

namespace {

// For window texts, which are UTF-8 literals. Texts that go to the prompts and to Warn are
// Windows-1250 std::string values instead, so the two kinds can't be mixed.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The page numbers follow the order in which BuildWindow adds the widgets to pages_: the text page
// first, the sheet editor second.
constexpr int kTextPage = 0;
constexpr int kSheetPage = 1;
constexpr const char* kTextTemplateName = "Wydruk tekstowy";

QToolButton* ToolButton(const QString& caption, const QString& name, const QString& hint, QWidget* parent)
{
    auto* button = new controls::THotSpeedButton(parent);
    button->setText(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

bool Exists(const fs::path& file)
{
    // The error_code overload makes a failed query, such as an unreachable folder, read as a
    // missing file instead of throwing.
    std::error_code error;
    return fs::exists(file, error);
}

// The sheet of the list whose file carries the kind's name ("utils").
TArkusz* OwnSheetOfKind(const TArkuszeLista& sheets, std::string_view kind)
{
    for (int i = 0; i < sheets.Count(); ++i) {
        if (sheets.GetItem(i)->FileName == kind)
            return sheets.GetItem(i);
    }
    return nullptr;
}

// Stands in for the current sheet when none has been marked yet. Gives null when the list is empty
// and has no current sheet. LoadSheet depends on this answer to know whose content lies in a
// shared kind's file.
TArkusz* CurrentOrFirst(const TArkuszeLista& sheets)
{
    TArkusz* sheet = sheets.GetCurrent();
    if (sheet == nullptr && sheets.Count() > 0)
        sheet = sheets.GetItem(0);
    return sheet;
}

}  // namespace

TEdytorForm::TEdytorForm(TemplateEditorServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services))
{
    // These three are dereferenced throughout without further checks. The other services are
    // optional and are tested where they are used.
    if (services_.Prompts == nullptr || services_.Sheets == nullptr || services_.Kinds == nullptr)
        throw Error("Edytor szablonów wydruków nie ma wszystkich potrzebnych usług."_w);
    setObjectName(QStringLiteral("EdytorForm"));
    setWindowTitle(Utf8("Szablony wydruków"));
    // The shared kinds' lists exist whether or not they were printed yet.
    (void)services_.Sheets->FindOrAdd("utils", {.Create = true});
    (void)services_.Sheets->FindOrAdd("mojafirma", {.Create = true});
    // The widgets must exist before the fonts are set and before BuildKinds and FillTemplates put
    // rows into the lists.
    BuildWindow();

    // Used when there is no settings store. The saved font applies to the text page; the sheet
    // editor takes Consolas at the system fixed font's size, or the system fixed font itself where
    // Consolas is not installed.
    QString family = QStringLiteral("Terminal");
    QString size = QStringLiteral("10");
    if (services_.Settings != nullptr) {
        const store::TemplateEditorSettings settings = store::CompanySettings(*services_.Settings).TemplateEditor();
        family = controls::ToQString(settings.FontName());
        size = controls::ToQString(settings.FontSize());
    }
    textPage_->SetDisplayFont(family, size);
    QFont sheetFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontDatabase::hasFamily(QStringLiteral("Consolas")))
        sheetFont = QFont(QStringLiteral("Consolas"), sheetFont.pointSize());
    edSheet_->setFont(sheetFont);

    BuildKinds();
    // Without kinds there is no file to save to, so the sheet page is shown empty and cannot be
    // typed into.
    if (kinds_.empty()) {
        edSheet_->setReadOnly(true);
        pages_->setCurrentIndex(kSheetPage);
    } else {
        lbKinds_->setCurrentRow(0);
        // Moving the list's row may already have run ChooseKind through the row signal. Setting
        // the row and filling the templates here gives the same state whether or not it did.
        kindRow_ = 0;
        FillTemplates();
    }
    UpdateButtons();
    UpdateStatus();
    // The callback holds this form's address and outlives the constructor, which is why the
    // destructor has to replace it with an empty one.
    if (services_.SetGoToPosition)
        services_.SetGoToPosition([this](int line, int column) { GoToPosition(line, column); });
}

// The placement and font are read here while the child widgets still exist; QWidget's own
// destructor deletes them after this body has run.
TEdytorForm::~TEdytorForm()
{
    if (services_.SetGoToPosition)
        services_.SetGoToPosition({});
    if (services_.Settings != nullptr) {
        using Font = store::TemplateEditorSettings;
        using Last = store::LastUsedSettings;
        store::TBiggerIniFile& ini = *services_.Settings;
        store::Write(ini, Last::kTemplateEditorPlacement, controls::WindowPlacementToText(this));
        store::Write(ini, Font::kFontName, controls::FromQString(textPage_->FontFamily()));
        store::Write(ini, Font::kFontSize, controls::FromQString(textPage_->FontSize()));
    }
}

void TEdytorForm::BuildWindow()
{
    btnDodaj_ = ToolButton(Utf8("Dodaj"), QStringLiteral("btnDodaj"), Utf8("Dodaj nowy szablon"), this);
    btnDodaj_->setPopupMode(QToolButton::InstantPopup);
    addMenu_ = new QMenu(btnDodaj_);
    addMenu_->setObjectName(QStringLiteral("pmDodaj"));
    btnDodaj_->setMenu(addMenu_);
    // Filled anew at each opening, since its entries depend on the chosen kind and template and on
    // the dated files in the folder at that moment.
    connect(addMenu_, &QMenu::aboutToShow, this, [this] { FillAddMenu(); });
    btnUsun_ = ToolButton(Utf8("Usuń"), QStringLiteral("btnUsun"), Utf8("Usuń wybrany szablon"), this);
    btnZapisz_ = ToolButton(Utf8("Zapisz"), QStringLiteral("btnZapisz"), Utf8("Zapisz szablon [Ctrl+S]"), this);
    btnPodglad_ = ToolButton(Utf8("Podgląd"), QStringLiteral("btnPodglad"), Utf8("Podgląd wydruku [Ctrl+Enter]"), this);
    btnJezyki_ = ToolButton(Utf8("Języki"), QStringLiteral("btnJezyki"), Utf8("Języki wydruku szablonu"), this);
    btnOryginalne_ =
        ToolButton(Utf8("Oryginalne"), QStringLiteral("btnOryginalne"), Utf8("Przywróć oryginalne szablony"), this);
    btnZamknij_ = ToolButton(Utf8("Zamknij"), QStringLiteral("btnZamknij"), Utf8("Zamknij edytor [Esc]"), this);

    connect(btnUsun_, &QToolButton::clicked, this, [this] { RemoveTemplate(); });
    connect(btnZapisz_, &QToolButton::clicked, this, [this] { (void)Save(); });
    connect(btnPodglad_, &QToolButton::clicked, this, [this] { Preview(); });
    connect(btnJezyki_, &QToolButton::clicked, this, [this] { ShowLanguages(); });
    connect(btnOryginalne_, &QToolButton::clicked, this, [this] { RestoreOriginals(); });
    connect(btnZamknij_, &QToolButton::clicked, this, [this] { close(); });

    const auto addShortcut = [this](const char* name, const QKeySequence& key, auto slot) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        this->addAction(action);
    };
    addShortcut("aZapisz", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { (void)Save(); });
    addShortcut("aPodglad", QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { Preview(); });
    // Qt tells the main Enter key (Key_Return) from the one on the numeric keypad (Key_Enter), so
    // the preview needs a shortcut for each.
    addShortcut("aPodgladEnter", QKeySequence(Qt::CTRL | Qt::Key_Enter), [this] { Preview(); });
    addShortcut("aZnajdz", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Find(); });

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(2);
    for (QToolButton* button : {btnDodaj_, btnUsun_, btnZapisz_, btnPodglad_, btnJezyki_, btnOryginalne_, btnZamknij_})
        toolbar->addWidget(button);
    toolbar->addStretch(1);

    auto* lblKinds = new QLabel(Utf8("Rodzaje szablonów:"), this);
    lblKinds->setObjectName(QStringLiteral("lblKinds"));
    lbKinds_ = new QListWidget(this);
    lbKinds_->setObjectName(QStringLiteral("lbKinds"));
    lblKinds->setBuddy(lbKinds_);
    controls::KeepTextRoom(lblKinds);
    auto* lblTemplates = new QLabel(Utf8("Nazwa szablonu:"), this);
    lblTemplates->setObjectName(QStringLiteral("lblTemplates"));
    lbTemplates_ = new QListWidget(this);
    lbTemplates_->setObjectName(QStringLiteral("lbTemplates"));
    lblTemplates->setBuddy(lbTemplates_);
    controls::KeepTextRoom(lblTemplates);
    auto* left = new QVBoxLayout;
    left->addWidget(lblKinds);
    left->addWidget(lbKinds_, 3);
    left->addWidget(lblTemplates);
    left->addWidget(lbTemplates_, 1);
    auto* leftPanel = new QWidget(this);
    leftPanel->setObjectName(QStringLiteral("pnlLists"));
    leftPanel->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    // Room for 34 letters x of the current font, but at least 240 pixels: a letter 8 pixels wide
    // gives 272, one 7 pixels wide gives 238 and so 240.
    leftPanel->setFixedWidth(std::max(240, leftPanel->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 34));

    // A row equal to kindRow_ is one the code has already dealt with, and a negative one means the
    // list has no current item. When the change is refused, the list has already moved, so the
    // selection is put back; the blocker keeps that step from raising the signal again.
    connect(lbKinds_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == kindRow_ || row < 0)
            return;
        if (!ChooseKind(row)) {
            const QSignalBlocker blocker(lbKinds_);
            lbKinds_->setCurrentRow(kindRow_);
        }
    });
    // Works like the handler of the kinds: templateRow_ remains the truth, and a refused or failed
    // choice returns the list to it without a further signal.
    connect(lbTemplates_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == templateRow_ || row < 0)
            return;
        if (!ChooseTemplate(row)) {
            const QSignalBlocker blocker(lbTemplates_);
            lbTemplates_->setCurrentRow(templateRow_);
        }
    });

    textPage_ = new TTextTemplatePage(this);
    textPage_->setObjectName(QStringLiteral("pgText"));
    edSheet_ = new TSheetEdit(this);
    edSheet_->setObjectName(QStringLiteral("edSheet"));
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pgPages"));
    // Keep this order in step with kTextPage and kSheetPage.
    pages_->addWidget(textPage_);
    pages_->addWidget(edSheet_);

    for (QPlainTextEdit* editor :
         {static_cast<QPlainTextEdit*>(textPage_->Editor()), static_cast<QPlainTextEdit*>(edSheet_)}) {
        // loading_ is set while a template is put into the editor, so that filling it does not
        // count as the user's edit. Notices that neither remove nor add characters are ignored
        // too.
        connect(editor->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (!loading_ && (removed != 0 || added != 0))
                SetModified(true);
        });
        connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateStatus(); });
        connect(editor, &QPlainTextEdit::selectionChanged, this, [this] { UpdateStatus(); });
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& at) {
            // The caller owns the menu that createStandardContextMenu returns. exec waits until
            // the menu closes, so it can be deleted right after.
            QMenu* menu = editor->createStandardContextMenu();
            menu->addSeparator();
            QAction* find = menu->addAction(Utf8("Znajdź"), QKeySequence(Qt::CTRL | Qt::Key_F));
            connect(find, &QAction::triggered, this, [this] { Find(); });
            QAction* all = menu->addAction(Utf8("Zaznacz wszystko"), QKeySequence(Qt::CTRL | Qt::Key_A));
            connect(all, &QAction::triggered, editor, &QPlainTextEdit::selectAll);
            menu->exec(editor->mapToGlobal(at));
            delete menu;
        });
    }

    auto* body = new QHBoxLayout;
    body->addWidget(leftPanel);
    body->addWidget(pages_, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    pnlModified_ = new QLabel(this);
    pnlModified_->setObjectName(QStringLiteral("pnlZmieniono"));
    pnlModified_->setMinimumWidth(pnlModified_->fontMetrics().horizontalAdvance(Utf8("Zmieniono")) + 12);
    pnlPosition_ = new QLabel(this);
    pnlPosition_->setObjectName(QStringLiteral("pnlPozycja"));
    // Width is reserved for a long position, so that the panels to the right stay in place while
    // the caret moves.
    pnlPosition_->setMinimumWidth(pnlPosition_->fontMetrics().horizontalAdvance(QStringLiteral("99999, 9999")) + 12);
    pnlSelection_ = new QLabel(this);
    pnlSelection_->setObjectName(QStringLiteral("pnlZaznaczenie"));
    for (QLabel* panel : {pnlModified_, pnlPosition_, pnlSelection_})
        controls::KeepTextRoom(panel);
    status->addWidget(pnlModified_);
    status->addWidget(pnlPosition_);
    status->addWidget(pnlSelection_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 0);
    layout->addLayout(toolbar);
    layout->addLayout(body, 1);
    layout->addWidget(status);
}

// Places the window at the first showing and leaves it alone later. Each step can override the one
// before: the default, the minimum size, the saved placement, and last the fit to the monitor. An
// owner of 1400 by 900 at (100, 80) gives 1300 by 800 at (150, 130), which is centred over it.
void TEdytorForm::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        QSize size(1180, 700);
        QPoint at(50, 50);
        if (QWidget* owner = parentWidget(); owner != nullptr) {
            const QRect frame = owner->window()->geometry();
            size = QSize(frame.width() - 100, frame.height() - 100);
            at = frame.topLeft() + QPoint(50, 50);
        }
        size = size.expandedTo(minimumSizeHint());
        resize(size);
        move(at);
        if (services_.Settings != nullptr)
            controls::RestoreWindowPlacement(
                store::CompanySettings(*services_.Settings).LastUsed().TemplateEditorPlacement(), this);
        controls::FitFormToMonitor(this);
    }
    QDialog::showEvent(event);
}

// Row i of lbKinds_ shows kinds_[i], so both are rebuilt together. Signals are blocked because
// clearing and filling the list must not choose a kind; the caller sets kindRow_ and the selection
// afterwards.
void TEdytorForm::BuildKinds()
{
    kinds_ =
        BuildTemplateKinds({.Context = *services_.Kinds, .Reports = services_.Reports, .RrInUse = services_.RrInUse},
                           *services_.Sheets, services_.TemplatesFolder);
    const QSignalBlocker blocker(lbKinds_);
    lbKinds_->clear();
    for (const TemplateKindRow& row : kinds_) {
        auto* item = new QListWidgetItem(controls::ToQString(row.DisplayName), lbKinds_);
        if (services_.KindIcon)
            item->setIcon(services_.KindIcon(row));
    }
}

// An empty name means that no kind is chosen, and the methods below test for it. The bounds check
// also covers a row left over from a longer list.
std::string TEdytorForm::KindName() const
{
    if (kindRow_ < 0 || kindRow_ >= static_cast<int>(kinds_.size()))
        return {};
    return kinds_[static_cast<std::size_t>(kindRow_)].Kind;
}

// Asks for the entry to be created, so a kind that has not been printed yet can be edited too.
// Gives null when no kind is chosen.
TArkuszeDok* TEdytorForm::KindEntry() const
{
    const std::string kind = KindName();
    return kind.empty() ? nullptr : services_.Sheets->FindOrAdd(kind, {.Create = true});
}

// Needs services_.TextTemplateName to be set and a kind to be chosen; TextTemplateListed checks
// both before it calls this.
fs::path TEdytorForm::TextTemplateFile() const
{
    return services_.TemplatesFolder / platform::Win1250ToPath(services_.TextTemplateName(KindName()));
}

// Looks at the disk at each call. The answer decides whether row 0 is the text template and so
// shifts every sheet's row by one. Code that creates or removes this file must therefore call
// FillTemplates before it turns rows into sheets again.
bool TEdytorForm::TextTemplateListed() const
{
    return services_.TextPrinting && services_.TextTemplateName && !KindName().empty() && Exists(TextTemplateFile());
}

bool TEdytorForm::TextTemplateChosen() const { return TextTemplateListed() && templateRow_ == 0; }

// Turns the list row into a sheet, leaving out the text template's row. With a text template
// listed, row 2 is sheet 1 and row 0 gives index -1, hence null; without one, row 2 is sheet 2.
TArkusz* TEdytorForm::ChosenSheet() const
{
    TArkuszeDok* entry = KindEntry();
    if (entry == nullptr || templateRow_ < 0)
        return nullptr;
    const int index = templateRow_ - (TextTemplateListed() ? 1 : 0);
    return index >= 0 && index < entry->Sheets.Count() ? entry->Sheets.GetItem(index) : nullptr;
}

// For a shared kind the answer is the kind's own file, whichever sheet is passed, since the chosen
// sheet's content is swapped into it. For the other kinds it is the sheet's own file.
fs::path TEdytorForm::SheetEditFile(const TArkusz& sheet) const
{
    const std::string kind = KindName();
    if (IsSharedSheetKind(kind))
        return services_.TemplatesFolder / platform::Win1250ToPath(kind + ".xsl");
    return sheet.GetFileName(services_.TemplatesFolder);
}

// Rebuilds the list from the kind's entry, selects the current sheet and loads it. templateRow_
// stays -1 when there is no kind or nothing to list. Edits in the editor are replaced without a
// question, so callers settle them first.
void TEdytorForm::FillTemplates()
{
    TArkuszeDok* entry = KindEntry();
    const QSignalBlocker blocker(lbTemplates_);
    lbTemplates_->clear();
    templateRow_ = -1;
    if (entry == nullptr)
        return;
    const bool text = TextTemplateListed();
    if (text)
        lbTemplates_->addItem(Utf8(kTextTemplateName));
    for (int i = 0; i < entry->Sheets.Count(); ++i)
        lbTemplates_->addItem(controls::ToQString(entry->Sheets.GetItem(i)->Name));
    // Row 0 holds when the kind has no sheets, which leaves the text template selected. Otherwise
    // the current sheet's index is shifted past the text row: sheet 2 lands in row 3 when a text
    // template is listed and in row 2 when not.
    int row = 0;
    if (const TArkusz* current = CurrentOrFirst(entry->Sheets); current != nullptr) {
        for (int i = 0; i < entry->Sheets.Count(); ++i) {
            if (entry->Sheets.GetItem(i) == current)
                row = i + (text ? 1 : 0);
        }
    }
    if (lbTemplates_->count() == 0)
        return;
    // Set by hand, as the blocked list will not report the new row, and needed before
    // LoadTemplate, which reads it.
    templateRow_ = row;
    lbTemplates_->setCurrentRow(row);
    LoadTemplate();
}

// Shows whatever templateRow_ points at and switches to the matching page. It ends by clearing the
// modified flag, so it must not run while there are edits to keep.
void TEdytorForm::LoadTemplate()
{
    if (TextTemplateChosen()) {
        std::string bytes;
        try {
            bytes = util::LoadFileToString(TextTemplateFile());
        } catch (const Error& error) {
            Warn(error.what());
        }
        // Keeps the change handler from taking the loaded bytes for an edit.
        loading_ = true;
        textPage_->Editor()->SetBytes(bytes);
        loading_ = false;
        pages_->setCurrentWidget(textPage_);
        btnPodglad_->setToolTip(Utf8("Podgląd wydruku [Ctrl+Enter]\n"
                                     "Przytrzymaj klawisz Shift, aby utworzyć plik podglądu na pulpicie"));
    } else if (TArkusz* sheet = ChosenSheet(); sheet != nullptr) {
        (void)LoadSheet(*sheet);
        pages_->setCurrentWidget(edSheet_);
        btnPodglad_->setToolTip(Utf8("Podgląd wydruku [Ctrl+Enter]"));
    }
    SetModified(false);
    UpdateButtons();
    UpdateStatus();
}

// Brings a sheet into the editor and makes it the current one. False means that a shared kind's
// files could not be exchanged; the editor and the current sheet are then as before. For the other
// kinds no files are exchanged.
bool TEdytorForm::LoadSheet(TArkusz& sheet)
{
    TArkuszeDok* entry = KindEntry();
    const std::string kind = KindName();
    if (IsSharedSheetKind(kind)) {
        // The kind's own file holds the current sheet's content; the file of
        // the current sheet (when it is not the kind's own) holds the own
        // sheet's.  Put the current one back, then bring the chosen one in.
        const fs::path own = SheetEditFile(sheet);
        // Must be read before SetCurrent below. Example with sheets "red" and "blue" beside the
        // kind's own, red being current: the kind's file holds red's text and red's file the own
        // text. Choosing blue first swaps with red, which puts both back, then swaps with blue, so
        // that blue's file now holds the own text.
        TArkusz* previous = CurrentOrFirst(entry->Sheets);
        if (!Exists(own))
            (void)WriteTemplateFile(own, "");
        const auto exchange = [&](const TArkusz& with) {
            const fs::path other = with.GetFileName(services_.TemplatesFolder);
            // An exchange takes two files, so a missing one is first created empty.
            if (!Exists(other))
                (void)WriteTemplateFile(other, "");
            if (ExchangeFiles(own, other))
                return true;
            Warn("Nie można zamienić plików szablonów „"_w + platform::PathToWin1250(own.filename()) + "” i „"_w +
                 platform::PathToWin1250(other.filename()) + "”."_w);
            return false;
        };
        if (previous != &sheet) {
            // If the kind's own sheet was current, its content is already in its own file and
            // there is nothing to put back.
            if (previous != nullptr && previous->FileName != kind && !exchange(*previous))
                return false;
            if (sheet.FileName != kind && !exchange(sheet)) {
                // The first exchange went through and the second did not. Repeating the first one
                // returns the files to what the still unchanged current sheet stands for.
                if (previous != nullptr && previous->FileName != kind)
                    (void)exchange(*previous);
                return false;
            }
        }
    }
    const fs::path file = SheetEditFile(sheet);
    if (!Exists(file) && !WriteTemplateFile(file, ""))
        Warn("Nie można utworzyć pliku szablonu „"_w + platform::PathToWin1250(file) + "”."_w);
    std::string bytes;
    try {
        bytes = util::LoadFileToString(file);
    } catch (const Error& error) {
        Warn(error.what());
    }
    // The editor keeps no record of the file's line endings, so they are noted here for Save. A
    // single CRLF anywhere is enough to make Save turn each LF of the editor's text into CRLF.
    sheetCrLf_ = bytes.find("\r\n") != std::string::npos;
    loading_ = true;
    edSheet_->setPlainText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    loading_ = false;
    // Marked after the exchange has succeeded, and stored at once: for a shared kind the current
    // sheet records whose content lies in the kind's file, and the next exchange starts from that
    // record.
    entry->Sheets.SetCurrent(&sheet);
    SaveSheetLists();
    return true;
}

void TEdytorForm::SaveSheetLists()
{
    // Without this store, changes to the lists last only in memory.
    if (services_.Parametry != nullptr)
        services_.Sheets->Save(*services_.Parametry);
}

// Returns true when the caller may replace the editor's content or close. Yes depends on Save, so
// a failed save keeps the user here; No drops the flag and leaves the old text for the caller to
// replace; any other answer cancels.
bool TEdytorForm::ConfirmLeaving()
{
    if (!modified_)
        return true;
    const int answer = services_.Prompts->Show("Czy chcesz zapisać edytowany szablon?"_w, util::PromptKind::kQuestion,
                                               util::PromptButtons::kYesNo, {.CustomButtons = "Anuluj"});
    if (answer == util::kPromptYes)
        return Save();
    if (answer == util::kPromptNo) {
        SetModified(false);
        return true;
    }
    return false;
}

// Serves both the list's signal and calls from code. Choosing the row already shown succeeds
// without reloading. False leaves kindRow_ as it was.
bool TEdytorForm::ChooseKind(int row)
{
    if (row < 0 || row >= static_cast<int>(kinds_.size()))
        return false;
    if (row == kindRow_)
        return true;
    // Has to come before kindRow_ changes, since Save finds its file through the current rows.
    if (!ConfirmLeaving())
        return false;
    kindRow_ = row;
    {
        const QSignalBlocker blocker(lbKinds_);
        lbKinds_->setCurrentRow(row);
    }
    FillTemplates();
    return true;
}

bool TEdytorForm::ChooseTemplate(int row)
{
    if (row < 0 || row >= lbTemplates_->count())
        return false;
    if (row == templateRow_)
        return true;
    if (!ConfirmLeaving())
        return false;
    const int previous = templateRow_;
    // ChosenSheet reads templateRow_, so the row is moved before the sheet is looked up and moved
    // back if the sheet cannot be brought in.
    templateRow_ = row;
    if (!TextTemplateChosen()) {
        TArkusz* sheet = ChosenSheet();
        if (sheet == nullptr || !LoadSheet(*sheet)) {
            templateRow_ = previous;
            return false;
        }
    }
    {
        const QSignalBlocker blocker(lbTemplates_);
        lbTemplates_->setCurrentRow(row);
    }
    // For a sheet this loads a second time. The sheet is the current one by now, so no files are
    // exchanged; the call switches the page and refreshes the flag, buttons and status.
    LoadTemplate();
    return true;
}

// Writes the editor's content to the file that the current rows stand for: text templates as their
// raw bytes, sheets as UTF-8. With nothing chosen there is nothing to lose, so it reports success.
// After a failed write the modified flag stays up, and ConfirmLeaving passes the failure on.
bool TEdytorForm::Save()
{
    fs::path file;
    std::string bytes;
    if (TextTemplateChosen()) {
        file = TextTemplateFile();
        bytes = textPage_->Editor()->Bytes();
    } else if (const TArkusz* sheet = ChosenSheet(); sheet != nullptr) {
        file = SheetEditFile(*sheet);
        QString text = edSheet_->RawText();
        if (sheetCrLf_)
            text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const QByteArray utf8 = text.toUtf8();
        bytes.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    } else {
        return true;
    }
    if (!WriteTemplateFile(file, bytes)) {
        Warn(
            "Nie można zapisać szablonu do pliku „"_w + platform::PathToWin1250(file) +
            "”. Plik pozostał bez zmian.\r\nUpewnij się, że masz uprawnienia do zapisu w folderze szablonów i dysk nie jest pełny."_w);
        return false;
    }
    SetModified(false);
    return true;
}

void TEdytorForm::Preview()
{
    if (TextTemplateChosen())
        PreviewText();
    else if (ChosenSheet() != nullptr)
        PreviewSheet();
}

// Builds the markup from the editor's bytes, then either writes it to a file on the desktop, when
// Shift is held, or turns it into printer codes and prints it. A template that cannot be built is
// reported before either happens.
void TEdytorForm::PreviewText()
{
    std::string markup;
    try {
        markup = BuildTextPreview({.Template = textPage_->Editor()->Bytes(),
                                   .Footer = services_.TextFooter,
                                   .OwnCompany = services_.OwnCompany});
    } catch (const Error& error) {
        Warn(error.what());
        return;
    }
    // queryKeyboardModifiers asks for the keys held at this moment, not those of the last event
    // handled. ShiftHeld and Now, when supplied, take the place of the real keyboard and clock.
    const bool shift = services_.ShiftHeld ? services_.ShiftHeld()
                                           : (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
    if (shift) {
        const QDateTime now = services_.Now ? services_.Now() : QDateTime::currentDateTime();
        const std::string name = util::ExtractFileNameWithoutExt(services_.TextTemplateName(KindName()));
        if (WriteTextPreviewFile(services_.Desktop, name, now, markup))
            QApplication::beep();
        return;
    }
    if (!services_.PrintRawText)
        return;
    try {
        services_.PrintRawText(util::MarkupToPrinterCodes(markup));
    } catch (const Error& error) {
        Warn(error.what());
    }
}

// Renders the edited sheet against a sample document of its kind and opens the result. Preview
// calls it with a sheet chosen, so kindRow_ is a valid index here.
void TEdytorForm::PreviewSheet()
{
    const std::string kind = KindName();
    const fs::path sample = SampleXmlFile(services_.SampleXmlFolder, kind);
    if (!Exists(sample)) {
        const std::string name = kinds_[static_cast<std::size_t>(kindRow_)].DisplayName;
        services_.Prompts->Show(
            "Najpierw utwórz nowy dokument ("_w + name +
                ") i w jego edycji kliknij przycisk „Podgląd” lub wydrukuj go. Dopiero od tego momentu będzie dostępny podgląd z edytora szablonów."_w,
            util::PromptKind::kInformation, util::PromptButtons::kOk);
        return;
    }
    if (!services_.RenderSheet)
        return;
    const TArkusz* sheet = ChosenSheet();
    // The sheet is rendered from a copy of the templates folder (the sheets
    // it includes beside it), never from the live files.
    fs::path copy;
    try {
        copy = platform::MakePrivateFolder(platform::TempFolderOrTmp(), "orv-szablony-",
                                           "Nie można utworzyć folderu tymczasowego podglądu szablonu."_w);
    } catch (const Error& error) {
        Warn(error.what());
        return;
    }
    std::error_code error;
    // Copies the regular files directly in the folder. A file that cannot be copied is passed over
    // without stopping the rest.
    for (const fs::directory_entry& file : fs::directory_iterator(services_.TemplatesFolder, error)) {
        std::error_code fileError;
        if (file.is_regular_file(fileError))
            fs::copy_file(file.path(), copy / file.path().filename(), fileError);
    }
    // The editor's text replaces the sheet's file in the copy, so unsaved edits are rendered while
    // the real template stays untouched.
    const fs::path edited = copy / SheetEditFile(*sheet).filename();
    QString text = edSheet_->RawText();
    const QByteArray utf8 = text.toUtf8();
    fs::path html;
    if (WriteTemplateFile(edited, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
        std::string renderKind = kind;
        fs::path rendered = edited;
        // A shared kind is rendered through the current "faktura" sheet taken from the same copy,
        // which holds the edited shared file beside it. The sample document stays the shared
        // kind's own.
        if (IsSharedSheetKind(kind)) {
            renderKind = "faktura";
            rendered = copy / services_.Sheets->GetCurrentSheet("faktura")->GetFileName({}).filename();
        }
        html = services_.RenderSheet(renderKind, rendered, sample);
    } else {
        Warn("Nie można przygotować podglądu szablonu w folderze tymczasowym."_w);
    }
    // The copy is removed before the preview opens, so RenderSheet has to leave its result outside
    // that folder; a result inside it would fail the Exists test below.
    util::DeleteFolderTree(copy);
    if (!html.empty() && Exists(html) && services_.OpenPreview)
        services_.OpenPreview(html);
}

// Finds dated copies of the chosen sheet, newest first. For a sheet "faktura" the file "faktura
// 2024-03-15.xsl" matches: 8 characters of prefix, 10 of date and 4 of extension make the least
// accepted length, 22. Text between the date and the extension is allowed. A folder that cannot be
// opened gives an empty list.
std::vector<std::pair<fs::path, std::string>> TEdytorForm::SheetVersions() const
{
    std::vector<std::pair<fs::path, std::string>> versions;
    const TArkusz* sheet = ChosenSheet();
    if (sheet == nullptr)
        return versions;
    const std::string prefix = sheet->FileName + " ";
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(services_.TemplatesFolder, error)) {
        const std::string name = platform::PathToWin1250(file.path().filename());
        if (!name.starts_with(prefix) || !name.ends_with(".xsl") || name.size() < prefix.size() + 10 + 4)
            continue;
        const std::string date = name.substr(prefix.size(), 10);
        // Checks the digits and dashes, not whether the day exists in the calendar.
        static const std::regex kDate("[0-9]{4}-[0-9]{2}-[0-9]{2}");
        if (!std::regex_match(date, kDate))
            continue;
        versions.emplace_back(file.path(), date);
    }
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
        // Dates written year first sort correctly as plain text. Equal dates fall back to the
        // path, so the order stays the same from one opening to the next.
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    return versions;
}

void TEdytorForm::FillAddMenu()
{
    addMenu_->clear();
    const bool sheets = KindEntry() != nullptr;
    QAction* copy = addMenu_->addAction(Utf8("Dodaj kopię"));
    copy->setObjectName(QStringLiteral("miDodajKopie"));
    copy->setEnabled(sheets);
    // The entry and source are looked up when the item is clicked. With the text template chosen,
    // the copy is made from the current sheet. SheetEditFile matters for a shared kind, where the
    // chosen sheet's content lies in the kind's file.
    connect(copy, &QAction::triggered, this, [this] {
        TArkuszeDok* entry = KindEntry();
        TArkusz* source = TextTemplateChosen() ? CurrentOrFirst(entry->Sheets) : ChosenSheet();
        if (source != nullptr)
            AddTemplate(SheetEditFile(*source));
    });
    QAction* fromFile = addMenu_->addAction(Utf8("Wstaw z pliku"));
    fromFile->setObjectName(QStringLiteral("miWstawZPliku"));
    fromFile->setEnabled(sheets);
    connect(fromFile, &QAction::triggered, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, Utf8("Wstaw z pliku"),
                                                          QString::fromStdString(services_.TemplatesFolder.string()),
                                                          Utf8("Szablony XSL (*.xsl)"));
        if (!file.isEmpty())
            AddTemplate(fs::path(file.toStdString()));
    });
    const auto versions = SheetVersions();
    // Dated versions belong to sheets, so the text template gets no such submenu.
    if (versions.empty() || TextTemplateChosen())
        return;
    QMenu* older = addMenu_->addMenu(Utf8("Dodaj kopię poprzedniej wersji szablonu"));
    older->setObjectName(QStringLiteral("miWersje"));
    for (const auto& [file, date] : versions) {
        DateTime day = 0;
        QString caption = Utf8("Wersja z ") + QString::fromLatin1(date.c_str());
        // A date that matches the digit pattern but cannot be parsed keeps the caption with the
        // date as it stands in the file name.
        if (util::TryParseDateAnyFormat(date, day))
            caption = Utf8("Wersja z ") + controls::ToQString(util::FormatDateLong({}, day));
        QAction* action = older->addAction(caption);
        // The list of versions ends with this method, while the action fires later, so the lambda
        // carries its own copy of the path.
        const fs::path source = file;
        connect(action, &QAction::triggered, this, [this, source] { AddTemplate(source); });
    }
}

// Copies the source into a new numbered file, adds a sheet for it at the end of the kind's list
// and opens it. Nothing is written or added until the user has given a name that is not empty.
void TEdytorForm::AddTemplate(const fs::path& source)
{
    TArkuszeDok* entry = KindEntry();
    // Asked before the copy is made: if the user saves the edits and the source is the edited
    // file, the copy includes them.
    if (entry == nullptr || !ConfirmLeaving())
        return;
    // Holds every caption in the list, the text template's too, so the suggested name differs from
    // all of them.
    util::TStringList names;
    for (int i = 0; i < lbTemplates_->count(); ++i)
        names.Add(controls::FromQString(lbTemplates_->item(i)->text()));
    const std::optional<std::string> name =
        services_.Prompts->AskValue({.Caption = "Nowy szablon",
                                     .Prompt = "Podaj nazwę nowego szablonu:"_w,
                                     .Value = util::MakeUniqueCaption(names, "Nowy"),
                                     .KeepLetterCase = true});
    if (!name || name->empty())
        return;
    const std::string kind = KindName();
    const fs::path file = util::MakeNumberedFileName(services_.TemplatesFolder, kind, ".xsl");
    std::error_code error;
    // copy_options::none makes the copy fail when the target already exists, so no existing
    // template is overwritten.
    if (!fs::copy_file(source, file, fs::copy_options::none, error)) {
        Warn("Nie można skopiować szablonu do pliku „"_w + platform::PathToWin1250(file) + "”."_w);
        return;
    }
    const TArkusz* current = CurrentOrFirst(entry->Sheets);
    // A new sheet takes over the languages of the current one; in an empty list the defaults are
    // derived from the file name.
    std::vector<std::string> languages =
        current != nullptr ? current->Languages : DefaultSheetLanguages(platform::PathToWin1250(file.stem()));
    TArkusz* sheet = entry->Sheets.Append(platform::PathToWin1250(file.stem()), *name, std::move(languages));
    lbTemplates_->blockSignals(true);
    lbTemplates_->addItem(controls::ToQString(*name));
    lbTemplates_->blockSignals(false);
    SaveSheetLists();
    const int row = lbTemplates_->count() - 1;
    // The new sheet is the last in the list, and its row has to be in place for LoadTemplate. For
    // a shared kind the new file holds the sheet's own content, as expected of a sheet that is not
    // current, so LoadSheet can swap it in like any other.
    templateRow_ = row;
    if (LoadSheet(*sheet)) {
        const QSignalBlocker blocker(lbTemplates_);
        lbTemplates_->setCurrentRow(row);
    }
    LoadTemplate();
}

// Moves the chosen template's file to the trash and then takes its sheet off the list. A text
// template may go even when one sheet remains; the last sheet may not, nor may a shared kind's own
// sheet.
void TEdytorForm::RemoveTemplate()
{
    TArkuszeDok* entry = KindEntry();
    if (entry == nullptr || templateRow_ < 0)
        return;
    const bool text = TextTemplateChosen();
    TArkusz* sheet = text ? nullptr : ChosenSheet();
    if (!text && entry->Sheets.Count() <= 1) {
        services_.Prompts->Show("Jedynego szablonu nie można usunąć."_w, util::PromptKind::kWarning,
                                util::PromptButtons::kOk);
        return;
    }
    const std::string kind = KindName();
    if (sheet != nullptr && IsSharedSheetKind(kind) && sheet->FileName == kind) {
        services_.Prompts->Show("Tego szablonu nie można usunąć: jego plik jest częścią pozostałych szablonów."_w,
                                util::PromptKind::kWarning, util::PromptButtons::kOk);
        return;
    }
    if (services_.Prompts->Show("Czy na pewno chcesz usunąć wybrany szablon?"_w, util::PromptKind::kQuestion,
                                util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    if (sheet != nullptr && IsSharedSheetKind(kind)) {
        // The removed sheet's content lies in the kind's own file: bring the
        // own sheet back first.
        TArkusz* own = OwnSheetOfKind(entry->Sheets, kind);
        if (own != nullptr && !LoadSheet(*own))
            return;
    }
    // GetFileName rather than SheetEditFile: for a shared kind the latter is the file that all its
    // sheets are edited through. After the own sheet was brought back above, this file holds the
    // removed sheet's content again.
    const fs::path file = text ? TextTemplateFile() : sheet->GetFileName(services_.TemplatesFolder);
    // A file that is already gone does not prevent removal. If the trash refuses it, the list
    // stays unchanged, so the sheet keeps its file.
    if (Exists(file) && !platform::MoveToTrash(file)) {
        Warn("Nie można przenieść pliku „"_w + platform::PathToWin1250(file) + "” do kosza."_w);
        return;
    }
    if (sheet != nullptr) {
        // Compared before DeleteItem, while the sheet is still in the list.
        const bool wasCurrent = CurrentOrFirst(entry->Sheets) == sheet;
        entry->Sheets.DeleteItem(sheet);
        if (wasCurrent && entry->Sheets.Count() > 0) {
            // The sheet that moved up into the gap becomes current, or the last one if the end was
            // removed. With a text row and three sheets, removing row 3 gives min(2, 1), so sheet
            // 1 is next.
            const int index = std::min(templateRow_ - (TextTemplateListed() ? 1 : 0), entry->Sheets.Count() - 1);
            entry->Sheets.SetCurrent(entry->Sheets.GetItem(std::max(index, 0)));
        }
        SaveSheetLists();
    }
    const int row = templateRow_;
    // Edits to the removed template are dropped here; otherwise ChooseTemplate below would offer
    // to save them. The row is noted first because FillTemplates resets templateRow_.
    SetModified(false);
    FillTemplates();
    if (lbTemplates_->count() > 0) {
        // Keeps the selection at the same height in the list, or on the last row if the list
        // became shorter than that.
        const int next = std::min(row, lbTemplates_->count() - 1);
        if (next != templateRow_)
            (void)ChooseTemplate(next);
    }
}

// Restores the files first and the sheet lists after, so a failed restore leaves the lists as they
// were. Edits in progress are dropped once the restore has succeeded.
void TEdytorForm::RestoreOriginals()
{
    if (services_.Prompts->Show("Czy na pewno chcesz przywrócić oryginalne szablony?"_w, util::PromptKind::kQuestion,
                                util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    if (services_.RestoreFactoryTemplates) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            services_.RestoreFactoryTemplates();
        } catch (const Error& error) {
            // The wait cursor is taken off before the warning appears, so the message box is shown
            // with a normal one.
            QApplication::restoreOverrideCursor();
            Warn(error.what());
            return;
        }
        QApplication::restoreOverrideCursor();
    }
    services_.Sheets->ResetToStandardSheets();
    SaveSheetLists();
    SetModified(false);
    // The kind is remembered by name because its row may differ in the rebuilt list. If it is no
    // longer there, the first kind is taken, or -1 when the list is empty.
    const std::string kind = KindName();
    BuildKinds();
    int row = kinds_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        if (kinds_[i].Kind == kind)
            row = static_cast<int>(i);
    }
    kindRow_ = row;
    {
        const QSignalBlocker blocker(lbKinds_);
        lbKinds_->setCurrentRow(row);
    }
    FillTemplates();
}

// Offers the known languages as checkable menu items and stores the result when it differs from
// the sheet's present list. Text templates have no language list here.
void TEdytorForm::ShowLanguages()
{
    TArkusz* sheet = TextTemplateChosen() ? nullptr : ChosenSheet();
    if (sheet == nullptr)
        return;
    std::vector<std::string> known = services_.Sheets->GetAllLanguages();
    for (const std::string& language : sheet->Languages) {
        // A language used by this sheet but absent from the common list is added, so that it can
        // be seen and unticked.
        if (std::find(known.begin(), known.end(), language) == known.end())
            known.push_back(language);
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmJezyki"));
    QAction* title = menu.addAction(Utf8("Języki wydruku szablonu:"));
    title->setEnabled(false);
    std::vector<std::pair<QAction*, std::string>> entries;
    for (const std::string& language : known) {
        QAction* action = menu.addAction(controls::ToQString(language));
        action->setCheckable(true);
        action->setChecked(std::find(sheet->Languages.begin(), sheet->Languages.end(), language) !=
                           sheet->Languages.end());
        entries.emplace_back(action, language);
    }
    menu.addSeparator();
    QAction* added = menu.addAction(Utf8("Nowy język"));
    QAction* chosen = menu.exec(btnJezyki_->mapToGlobal(QPoint(0, btnJezyki_->height())));
    // Read after the menu has closed, because picking a checkable item toggles it first. If the
    // menu is dismissed, chosen is null and matches no item.
    std::vector<LanguageEntry> checked;
    for (const auto& [action, language] : entries)
        checked.push_back({.Language = language, .Checked = action->isChecked()});
    std::optional<std::string> typed;
    if (chosen == added) {
        typed = services_.Prompts->AskValue({.Caption = "Nowy język"_w,
                                             .Prompt = "Podaj oznaczenie nowego języka stosowane w szablonie:"_w,
                                             .Kind = util::ValueKind::kTextWithList,
                                             .Items = known,
                                             .KeepLetterCase = true});
    }
    std::vector<std::string> languages = ChosenLanguages(sheet->Languages, checked, typed);
    // The sheet lists are stored only for a real change.
    if (languages != sheet->Languages) {
        sheet->Languages = std::move(languages);
        SaveSheetLists();
    }
}

// The dialog stays open between searches: the search button is not connected to accept, so each
// press looks for the next match. The text and options are kept in members for the next opening.
void TEdytorForm::Find()
{
    QPlainTextEdit* editor = pages_->currentWidget() == edSheet_ ? static_cast<QPlainTextEdit*>(edSheet_)
                                                                 : static_cast<QPlainTextEdit*>(textPage_->Editor());
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ZnajdzForm"));
    dialog.setWindowTitle(Utf8("Znajdź"));
    auto* label = new QLabel(Utf8("&Znajdź:"), &dialog);
    auto* text = new QLineEdit(&dialog);
    text->setObjectName(QStringLiteral("edZnajdz"));
    label->setBuddy(text);
    const QString selected = editor->textCursor().selectedText();
    // Qt marks line breaks in selected text with U+2029. A selection across lines does not fit the
    // one-line field, so the previous search text is offered instead.
    text->setText(selected.isEmpty() || selected.contains(QChar(0x2029)) ? lastSearch_ : selected);
    auto* matchCase = new QCheckBox(Utf8("&Uwzględniaj wielkość liter"), &dialog);
    matchCase->setObjectName(QStringLiteral("cxWielkosc"));
    matchCase->setChecked(searchMatchCase_);
    auto* wholeWord = new QCheckBox(Utf8("&Tylko całe wyrazy"), &dialog);
    wholeWord->setObjectName(QStringLiteral("cxCaleWyrazy"));
    wholeWord->setChecked(searchWholeWord_);
    auto* direction = new QGroupBox(Utf8("Kierunek"), &dialog);
    auto* down = new QRadioButton(Utf8("W &dół"), direction);
    down->setObjectName(QStringLiteral("rbWDol"));
    auto* up = new QRadioButton(Utf8("W &górę"), direction);
    up->setObjectName(QStringLiteral("rbWGore"));
    (searchBackward_ ? up : down)->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(down);
    directionLayout->addWidget(up);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* next = buttons->addButton(Utf8("Znajdź &następny"), QDialogButtonBox::AcceptRole);
    next->setObjectName(QStringLiteral("btnZnajdz"));
    next->setDefault(true);
    QPushButton* cancel = buttons->addButton(Utf8("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnAnuluj"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(text, 1);
    layout->addLayout(row);
    layout->addWidget(matchCase);
    layout->addWidget(wholeWord);
    layout->addWidget(direction);
    layout->addWidget(buttons);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Capturing local variables by reference works because exec below does not return until the
    // dialog is closed.
    connect(next, &QPushButton::clicked, &dialog, [&] {
        lastSearch_ = text->text();
        searchMatchCase_ = matchCase->isChecked();
        searchWholeWord_ = wholeWord->isChecked();
        searchBackward_ = up->isChecked();
        if (!FindInEditor(*editor, {.Text = lastSearch_,
                                    .MatchCase = searchMatchCase_,
                                    .WholeWord = searchWholeWord_,
                                    .Backward = searchBackward_}))
            services_.Prompts->Show("Nie znaleziono tekstu „"_w + controls::FromQString(lastSearch_) + "”."_w,
                                    util::PromptKind::kInformation, util::PromptButtons::kOk);
    });
    dialog.exec();
}

void TEdytorForm::GoToPosition(int line, int column)
{
    // Line and column refer to the sheet editor, so its page is brought forward before the caret
    // moves.
    pages_->setCurrentWidget(edSheet_);
    edSheet_->GoToPosition(line, column);
}

// Change modified_ through this method, so the status bar and the flag that ConfirmLeaving reads
// stay in agreement.
void TEdytorForm::SetModified(bool modified)
{
    modified_ = modified;
    pnlModified_->setText(modified ? Utf8("Zmieniono") : QString());
}

// The sheet page shows line and column, such as "12, 5"; the text page shows the byte at the
// caret, such as "#340", or nothing when ByteAtCaret gives a negative number.
void TEdytorForm::UpdateStatus()
{
    if (pages_->currentWidget() == edSheet_) {
        const auto [line, column] = edSheet_->CaretPosition();
        pnlPosition_->setText(QStringLiteral("%1, %2").arg(line).arg(column));
        // Counts UTF-16 units, with a line break as one, so a character outside the basic plane
        // counts as two.
        const int length = static_cast<int>(edSheet_->textCursor().selectedText().size());
        pnlSelection_->setText(length > 0 ? Utf8("Długość zaznaczonego obszaru: %1 znaków").arg(length) : QString());
        return;
    }
    const int byte = textPage_->Editor()->ByteAtCaret();
    pnlPosition_->setText(byte >= 0 ? QStringLiteral("#%1").arg(byte) : QString());
    const int length = static_cast<int>(textPage_->Editor()->textCursor().selectedText().size());
    pnlSelection_->setText(length > 0 ? Utf8("Długość zaznaczonego obszaru: %1 znaków").arg(length) : QString());
}

// Adding needs just a kind, while the other template actions need a chosen row as well. The
// languages button is hidden for kinds without template languages, and disabled while the text
// template is chosen.
void TEdytorForm::UpdateButtons()
{
    const bool any = KindEntry() != nullptr && templateRow_ >= 0;
    btnDodaj_->setEnabled(KindEntry() != nullptr);
    btnUsun_->setEnabled(any);
    btnZapisz_->setEnabled(any);
    btnPodglad_->setEnabled(any);
    const std::string kind = KindName();
    btnJezyki_->setVisible(!kind.empty() && !app::MainQueries::GetTemplateLanguages(kind).empty());
    btnJezyki_->setEnabled(any && !TextTemplateChosen());
}

// Takes Windows-1250 text: it is converted to UTF-8 for the log and handed to the prompt
// unchanged.
void TEdytorForm::Warn(const std::string& text)
{
    qCWarning(orv::output::Log) << "template editor:" << platform::Win1250ToUtf8(text).c_str();
    services_.Prompts->Show(text, util::PromptKind::kWarning, util::PromptButtons::kOk);
}

// QDialog::closeEvent goes on to call reject, which asks again. The question appears once, because
// a yes or no answer has cleared the modified flag by then.
void TEdytorForm::closeEvent(QCloseEvent* event)
{
    if (!ConfirmLeaving()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Esc arrives here without a close event, so the check is needed in this method as well.
void TEdytorForm::reject()
{
    if (!ConfirmLeaving())
        return;
    QDialog::reject();
}

// Returns when the dialog is closed. The form is a local object, so its destructor then stores the
// placement and font and withdraws the position callback.
void ShowTemplateEditor(QWidget* parent, TemplateEditorServices services)
{
    TEdytorForm form(std::move(services), parent);
    form.exec();
}

}  // namespace orv::output::ui
