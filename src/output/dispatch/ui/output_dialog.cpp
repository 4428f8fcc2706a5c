/*
 * Runs the question asked before a document is output, and carries out the answer. Each menu item
 * or button puts its choice into the shared request_ and most of them go on to btnYesClick, which
 * asks for a file or server if needed and hands the request to the entry. Close records the result
 * before it ends the dialog, and OutputDialogWindows::Run waits for that in its own event loop.
 * FinishStep retires the one-time menu hint. The hooks, where set, answer in place of the windows
 * this code would open.
 */
#include "output/dispatch/ui/output_dialog.h"

#include "controls/forms/file_dialogs.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "output/dispatch/ftp_password.h"
#include "output/dispatch/ui/attachment_choice.h"
#include "output/dispatch/ui/ftp_window.h"
#include "output/print/print_options.h"
#include "output/render/print_renderer.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "util/files/file_names.h"
#include "util/system/system_services.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace orv::output::ui {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;
namespace fs = std::filesystem;

namespace {

// Filter indexes count from 1 here and in the answer, while the Qt lists count from 0. Cancel, or
// a dialog that ends without a file, gives nullopt.
std::optional<SaveFileAnswer> AskWithFileDialog(QWidget* parent, const SaveFileQuestion& question)
{
    QFileDialog dialog(parent, "Zapisz", ToQString(platform::PathToWin1250(question.Folder)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt does not ask about replacing an existing file, so a chosen name comes back without that
    // question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = controls::FileFilterToQt(question.Filter);
    dialog.setNameFilters(filters);
    // Index 2 takes Types[1]. An index outside the list, such as the 0 that comes from a filter
    // not found, leaves the suffix as it was.
    const auto defaultSuffix = [&dialog, &question](int index) {
        if (index >= 1 && index <= static_cast<int>(question.Types.size()))
            dialog.setDefaultSuffix(
                QString::fromStdString(DefaultExtensionOf(question.Types[static_cast<std::size_t>(index - 1)])));
    };
    if (question.FilterIndex >= 1 && question.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[question.FilterIndex - 1]);
    // Selecting a filter in code is not relied on to emit filterSelected, so the starting suffix
    // is set by hand.
    defaultSuffix(question.FilterIndex);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&filters, defaultSuffix](const QString& filter) { defaultSuffix(filters.indexOf(filter) + 1); });
    dialog.selectFile(ToQString(question.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A selected filter missing from the list gives -1 + 1 = 0, which callers must take as no
    // known type.
    return SaveFileAnswer{.File = platform::Win1250ToPath(FromQString(dialog.selectedFiles().first())),
                          .FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

// The cursor has the shape while the object lives.
class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack. A copy would restore twice for one push and take off a
    // cursor set by someone else.
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

}  // namespace

// Builds all widgets and menus up front, except the printer list, which waits for the first
// opening of the menu. The hint timer is only prepared here; showEvent starts it.
TfTestPub::TfTestPub(OutputEntry& entry, OutputRequest& request, OutputDialogHooks hooks, QWidget* parent)
    : TMyForm(parent), entry_(entry), request_(request), hooks_(std::move(hooks))
{
    setObjectName("fTestPub");
    setWindowTitle(QApplication::applicationName());
    SetHelpContext(13500);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without the program settings the hint is not pending, so the menu does not open by itself.
    if (store::TBiggerIniFile* parametry = entry_.Parametry())
        printHintPending_ = store::ProgramSettings(*parametry).Prompts().PrintHint();

    img_ = new QLabel(this);
    img_->setObjectName("img");
    img_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    img_->setFixedSize(32, 32);
    lbBold_ = new QLabel(ToQString("Czy chcesz wydrukować?"_w), this);
    lbBold_->setObjectName("lbBold");
    QFont bold = lbBold_->font();
    bold.setBold(true);
    lbBold_->setFont(bold);
    controls::KeepTextRoom(lbBold_);

    const auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(ToQString(platform::Utf8ToWin1250(caption)), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    btnYes_ = button("&Tak", "btnYes");
    btnYes_->setDefault(true);
    btnNo_ = button("&Nie", "btnNo");
    btnInne_ = button("&Opcje", "btnInne");
    btnInne_->setCursor(Qt::PointingHandCursor);
    btnKsef_ = button("&KSeF", "btnKsef");
    btnCancel_ = button("Anuluj", "btnCancel");
    // It only serves Esc, which reject() answers.
    btnCancel_->hide();
    btnKsef_->setVisible(request_.KsefOffered);

    auto* top = new QHBoxLayout;
    top->addWidget(img_, 0, Qt::AlignTop);
    top->addWidget(lbBold_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnKsef_);
    bottom->addStretch();
    bottom->addWidget(btnYes_);
    bottom->addWidget(btnNo_);
    bottom->addWidget(btnInne_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(bottom);
    setMinimumSize(433, 95);
    controls::HoldLayoutSize(this);
    setTabOrder(btnYes_, btnNo_);
    setTabOrder(btnNo_, btnInne_);
    setTabOrder(btnInne_, btnKsef_);

    pmActions_ = new QMenu(this);
    pmActions_->setObjectName("pmActions");
    const auto item = [](QMenu* menu, const char* caption, const char* name) {
        QAction* action = menu->addAction(ToQString(platform::Utf8ToWin1250(caption)));
        action->setObjectName(name);
        return action;
    };
    miEmailMenu_ = pmActions_->addMenu(ToQString("Wyślij e-mail"_w));
    miEmailMenu_->setObjectName("miEmailMenu");
    miEmail_ = item(miEmailMenu_, "Jako HTML - zalecane do prezentacji", "miEmail");
    miEmailPDF_ = item(miEmailMenu_, "Jako PDF - zalecane do wydruku", "miEmailPDF");
    miWyslijZalaczniki_ = item(pmActions_, "Wyślij z załącznikami", "miWyslijZalaczniki");
    miEksport_ = item(pmActions_, "Zapisz do pliku", "miEksport");
    miNumerKsef_ = item(pmActions_, "Numer KSeF", "miNumerKsef");
    miWWW_ = item(pmActions_, "Wyślij na WWW", "miWWW");
    miKoperta_ = item(pmActions_, "Drukuj adres", "miKoperta");
    miKopiuj_ = item(pmActions_, "Kopiuj &adres", "miKopiuj");
    miDochod_ = item(pmActions_, "Dochód", "miDochod");
    miSeria_ = item(pmActions_, "Seria Faktur", "miSeria");
    miPodglad_ = item(pmActions_, "Podgląd", "miPodglad");
    miSzablon_ = pmActions_->addMenu("Szablon");
    miSzablon_->setObjectName("miSzablon");
    miJezyk_ = pmActions_->addMenu(ToQString("Język"_w));
    miJezyk_->setObjectName("miJezyk");
    miDrukarka_ = pmActions_->addMenu("Drukarka");
    miDrukarka_->setObjectName("miDrukarka");
    miKomplety_ = item(pmActions_, "Komplety: %", "miKomplety");
    // Keeps the caption with its % sign, because the visible text is replaced each time the menu
    // opens.
    kompletyCaption_ = miKomplety_->text();
    // The shortcuts are shown in the menu and served by the dialog's actions.
    for (auto [menuItem, keys] :
         {std::pair{miEmail_, "Ctrl+H"}, std::pair{miEmailPDF_, "Ctrl+P"}, std::pair{miEksport_, "Ctrl+S"}}) {
        menuItem->setShortcut(QKeySequence(keys));
        // The dialog's own actions carry the same keys. Two active actions with one key are
        // ambiguous to Qt and neither would be triggered, so the menu's copy is limited to its own
        // widget.
        menuItem->setShortcutContext(Qt::WidgetShortcut);
    }
    const auto shortcut = [this](const char* keys, const char* name) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(keys));
        addAction(action);
        return action;
    };
    acEmailHtml_ = shortcut("Ctrl+H", "acEmailHtml");
    acEmailPdf_ = shortcut("Ctrl+P", "acEmailPdf");
    acEksport_ = shortcut("Ctrl+S", "acEksport");

    // What nothing in the program offers yet stays hidden: the KSeF number
    // and the monthly income.
    const OutputMenu& menu = entry_.Menu();
    miNumerKsef_->setVisible(false);
    miKoperta_->setVisible(menu.Address);
    miKopiuj_->setVisible(menu.Address);
    miDochod_->setVisible(false);
    miSeria_->setVisible(menu.Series);
    miWWW_->setVisible(menu.WebServer);
    miWyslijZalaczniki_->setVisible(menu.WithAttachments);
    miPodglad_->setVisible(entry_.Services().Preview != nullptr);
    // The sheet and language menus show the state of the current sheet, and both handlers keep
    // them up to date after a choice.
    BuildSheetMenu();
    BuildLanguageMenu();

    tmHint_ = new QTimer(this);
    tmHint_->setObjectName("tmHint");
    tmHint_->setSingleShot(true);
    tmHint_->setInterval(500);
    // Giving up here leaves the hint pending, so a later show of the dialog starts the delay
    // again.
    connect(tmHint_, &QTimer::timeout, this, [this] {
        // Not over a window the user opened from here meanwhile.
        const QWidget* modal = QApplication::activeModalWidget();
        if ((modal && modal != this) || pmActions_->isVisible())
            return;
        btnInne_->setFocus();
        OpenMenu();
    });

    connect(btnYes_, &QPushButton::clicked, this, [this] { btnYesClick(); });
    connect(btnNo_, &QPushButton::clicked, this, [this] { Close(OutputDialogClose::kNo); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { Close(OutputDialogClose::kCancel); });
    connect(btnInne_, &QPushButton::clicked, this, [this] { OpenMenu(); });
    connect(btnKsef_, &QPushButton::clicked, this, [this] { btnKsefClick(); });
    // A right click on the dialog or on one of these buttons opens the same menu as the options
    // button.
    for (QWidget* w : std::initializer_list<QWidget*>{this, btnYes_, btnNo_, btnInne_, btnKsef_}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this] { OpenMenu(); });
    }
    // Runs just before the menu appears, however it was opened, so the captions and the printer
    // list are ready when it is drawn.
    connect(pmActions_, &QMenu::aboutToShow, this, [this] {
        // The menu the hint points at has been seen, however it opened.
        FinishStep();
        pmActionsPopup();
    });
    connect(miEmail_, &QAction::triggered, this, [this] { miEmailClick(false); });
    connect(miEmailPDF_, &QAction::triggered, this, [this] { miEmailClick(true); });
    connect(acEmailHtml_, &QAction::triggered, this, [this] { miEmailClick(false); });
    connect(acEmailPdf_, &QAction::triggered, this, [this] { miEmailClick(true); });
    connect(miEksport_, &QAction::triggered, this, [this] { miEksportClick(); });
    connect(acEksport_, &QAction::triggered, this, [this] { miEksportClick(); });
    connect(miWWW_, &QAction::triggered, this, [this] { miWWWClick(); });
    connect(miWyslijZalaczniki_, &QAction::triggered, this, [this] { miWyslijZalacznikiClick(); });
    connect(miPodglad_, &QAction::triggered, this, [this] { miPodgladClick(); });
    connect(miSeria_, &QAction::triggered, this, [this] { miSeriaClick(); });
    connect(miKomplety_, &QAction::triggered, this, [this] { miKompletyClick(); });
    connect(miKoperta_, &QAction::triggered, this, [this] { miKopertaClick(true); });
    connect(miKopiuj_, &QAction::triggered, this, [this] { miKopertaClick(false); });
}

TfTestPub::~TfTestPub() = default;

void TfTestPub::FormShow() {}

// The dialog can be shown again after an output, so this may run several times. The check keeps a
// running delay from being restarted.
void TfTestPub::showEvent(QShowEvent* event)
{
    TMyForm::showEvent(event);
    if (printHintPending_ && !tmHint_->isActive())
        tmHint_->start();
}

void TfTestPub::OpenMenu() { pmActions_->popup(btnInne_->mapToGlobal(QPoint(0, btnInne_->height()))); }

// The result is stored before QDialog::done, whose finished signal ends the loop in Run. Only
// kCancel counts as rejected for Qt; kNo is an accepted close, so callers tell the answers apart
// by the stored result. It must not go through reject(), which calls back here.
void TfTestPub::Close(OutputDialogClose result)
{
    done_ = true;
    closeResult_ = result;
    QDialog::done(result == OutputDialogClose::kCancel ? QDialog::Rejected : QDialog::Accepted);
}

bool TfTestPub::HintDelayRunning() const { return tmHint_->isActive(); }

// Qt calls this for Esc and for closing the window, so both end as kCancel with the result
// recorded.
void TfTestPub::reject() { Close(OutputDialogClose::kCancel); }

// Ends the hint for good: the first call stops the timer and writes the setting, later calls
// return at once. It has to run before a show() that follows an output, because showEvent starts
// the delay again while the hint is pending.
void TfTestPub::FinishStep()
{
    if (!printHintPending_)
        return;
    printHintPending_ = false;
    tmHint_->stop();
    if (store::TBiggerIniFile* parametry = entry_.Parametry())
        store::Write(*parametry, store::PromptSettings::kPrintHint, false);
}

// Asks for the target file and stores path and type in request_. Returns false when the user
// cancels, with the earlier file and type untouched. Errors from the settings pass to btnYesClick,
// which reports them.
bool TfTestPub::AskSaveFile()
{
    // Held in an optional so that the wait cursor can be dropped before the question opens, and is
    // also restored if something throws on the way.
    std::optional<OverrideCursor> wait(std::in_place, Qt::WaitCursor);
    const std::string& kind = request_.Kind;
    store::TBiggerIniFile* settings = entry_.Settings();
    // Built once per request. The type indexes refer to positions in this list, so it must not
    // change between the question and the output.
    if (!request_.FileTypesBuilt) {
        const bool origcopy = settings && store::CompanySettings(*settings).Printing().OriginalCopy();
        request_.VariantsOffered = origcopy && entry_.Source() && entry_.Source()->HasOriginalCopyMark(kind);
        request_.FileTypes =
            BuildSaveFileTypes({.KsefOffered = request_.KsefOffered, .VariantsOffered = request_.VariantsOffered});
        request_.FileTypesBuilt = true;
    }
    SaveFileQuestion question{.Filter = SaveDialogFilter(request_.FileTypes),
                              .Types = request_.FileTypes,
                              .FilterIndex = 1,
                              .Folder = {},
                              .FileName = util::MakeSafeFileName(entry_.PrintoutTitle(kind), " ", false)};
    // The last type is remembered per kind of document, for example under "paragon.roz". A missing
    // entry reads as 0 and max turns it into 1, the first type. A silent save starts at the first
    // type.
    if (!silent_ && settings)
        question.FilterIndex = std::max(1, settings->ReadInteger("ostatnie", kind + ".roz", 0));
    const std::string lastFolder =
        settings ? util::StripTrailingSlash(store::CompanySettings(*settings).LastUsed().SaveFolder()) : std::string();
    // The remembered folder may have been deleted or lie on a drive that is gone; then the user's
    // personal folder is offered.
    question.Folder = !lastFolder.empty() && fs::is_directory(platform::Win1250ToPath(lastFolder))
                          ? platform::Win1250ToPath(lastFolder)
                          : util::GetSpecialFolder(util::kCsidlPersonal);
    // The question must not open under the wait cursor.
    wait.reset();
    std::optional<SaveFileAnswer> answer =
        hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(question) : AskWithFileDialog(this, question);
    if (!answer)
        return false;
    // A name typed with another type's extension chooses that type, for
    // this file and the next save.
    answer->FilterIndex = FileTypeOfName(request_.FileTypes, answer->FilterIndex, answer->File);
    if (settings) {
        // A silent save leaves the remembered type alone, though the folder below is remembered
        // either way.
        if (!silent_)
            settings->WriteInteger("ostatnie", kind + ".roz", answer->FilterIndex);
        store::Write(*settings, store::LastUsedSettings::kSaveFolder,
                     platform::PathToWin1250(answer->File.parent_path()) + "/");
    }
    // Set last, so a failed write to the settings leaves the request with its earlier file.
    request_.SaveFile = answer->File;
    request_.SaveFilterIndex = answer->FilterIndex;
    return true;
}

// Gets the upload values, with the window only when they are not stored yet. Returns false if the
// user cancels, before anything is written.
bool TfTestPub::AskFtp()
{
    store::TBiggerIniFile* settings = entry_.Settings();
    FtpPasswordStore* passwords = entry_.Services().FtpPasswords;
    const auto read = [settings](const char* key, const char* fallback) {
        return settings ? settings->ReadString("ftp", key, fallback) : std::string(fallback);
    };
    // A stored server together with a stored password is enough to skip the window. In that case
    // request_.Ftp is not filled here.
    if (!read("serwer", "").empty() && passwords && !passwords->LoadFtpPassword().Empty())
        return true;
    TfFTP window(entry_.Services().Prompts, this);
    window.edFTP()->setText(ToQString(read("serwer", "")));
    window.edUzytkownik()->setText(ToQString(read("uzytkownik", "")));
    window.edKatalog()->setText(ToQString(read("katalog", "/")));
    window.edPlik()->setEditText(ToQString(read("plik", "cennik.html")));
    // The field starts with the password kept for this run, which the code below sets when the
    // user did not ask to skip the window.
    if (passwords)
        window.edHaslo()->setText(ToQString(passwords->RunPassword().Reveal()));
    const bool ok = hooks_.RunFtpWindow ? hooks_.RunFtpWindow(window) : window.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    FtpUploadValues values{.Server = FromQString(window.edFTP()->text()),
                           .User = FromQString(window.edUzytkownik()->text()),
                           .Password = util::SecretText(FromQString(window.edHaslo()->text())),
                           .Folder = FromQString(window.edKatalog()->text()),
                           .FileName = FromQString(window.edPlik()->currentText())};
    // The password is already in values, so the field need not hold it any longer.
    window.edHaslo()->clear();
    if (settings) {
        settings->WriteString("ftp", "serwer", values.Server);
        settings->WriteString("ftp", "uzytkownik", values.User);
        settings->WriteString("ftp", "katalog", values.Folder);
        settings->WriteString("ftp", "plik", values.FileName);
    }
    // The check box decides where the password goes: ticked, it is saved and the next upload can
    // skip the window; otherwise it goes to SetRunPassword. This must come before values is moved
    // into the request.
    if (passwords) {
        if (window.cxNiePokazuj()->isChecked())
            passwords->SaveFtpPassword(values.Password);
        else
            passwords->SetRunPassword(values.Password);
    }
    request_.Ftp = std::move(values);
    return true;
}

// The common path of all outputs: ask what the action needs, then hide the dialog, run the output,
// and close or come back. The callers set request_.Action first; the Yes button uses the action
// already there.
void TfTestPub::btnYesClick()
{
    // The user acts: the menu does not open under the windows this step
    // opens (the save dialog of Ctrl+S).
    tmHint_->stop();
    bool goOn = true;
    try {
        if (request_.Action == OutputAction::kSaveToFile)
            goOn = AskSaveFile();
        else if (request_.Action == OutputAction::kWebServer)
            goOn = AskFtp();
    } catch (const std::exception& error) {
        // The settings behind the questions could not be read or written:
        // told, and the dialog stays.
        entry_.ReportFailure(request_, error);
        goOn = false;
    }
    if (!goOn) {
        // Back to printing, so that Yes after a cancelled save prints instead of asking for a file
        // again.
        request_.Action = OutputAction::kPrint;
        FinishStep();
        return;
    }
    // E-mail is not executed here. The dialog closes as confirmed and the request still says
    // kEmail, with AsPdf telling the format.
    if (request_.Action == OutputAction::kEmail) {
        FinishStep();
        Close(OutputDialogClose::kConfirmed);
        return;
    }
    hide();
    // Lets the hiding take effect on the screen before ExecuteOutput keeps this thread busy.
    QApplication::processEvents();
    // Paired by hand with one restore in the catch block and one after it. A new way out between
    // them needs its own restore.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool ok = true;
    try {
        ok = entry_.ExecuteOutput(request_);
    } catch (const std::exception& error) {
        // The entry tells the user itself; it raises only without prompts,
        // and then the failure goes to the log.  The dialog closes.
        entry_.ReportFailure(request_, error);
        QApplication::restoreOverrideCursor();
        FinishStep();
        Close(OutputDialogClose::kConfirmed);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Before the show() calls below, or showEvent would start the hint delay again.
    FinishStep();
    if (ok) {
        // After a silent save the dialog returns, so the user can still print or choose another
        // output.
        if (silent_) {
            show();
            return;
        }
        Close(OutputDialogClose::kConfirmed);
        return;
    }
    show();
    // A save that did not succeed asks for the file again. The zero timer lets this call return
    // first, so repeated failures do not nest.
    if (request_.Action == OutputAction::kSaveToFile)
        QTimer::singleShot(0, this, [this] { miEksportClick(); });
}

void TfTestPub::miEmailClick(bool asPdf)
{
    request_.AsPdf = asPdf;
    request_.Action = OutputAction::kEmail;
    btnYesClick();
}

void TfTestPub::miEksportClick()
{
    request_.Action = OutputAction::kSaveToFile;
    btnYesClick();
}

void TfTestPub::miWWWClick()
{
    request_.Action = OutputAction::kWebServer;
    btnYesClick();
}

// Saves to a file with silent_ set, which makes AskSaveFile ignore the remembered type and
// btnYesClick bring the dialog back after success. The flag must be cleared on both ways out, or
// later saves would behave the same.
void TfTestPub::btnKsefClick()
{
    silent_ = true;
    request_.Action = OutputAction::kSaveToFile;
    try {
        btnYesClick();
    } catch (...) {
        silent_ = false;
        throw;
    }
    silent_ = false;
}

// The form changes the send flags in request_.AttachmentLists directly. The message itself goes as
// HTML, since miEmailClick gets false.
void TfTestPub::miWyslijZalacznikiClick()
{
    TWyslijZalacznikiForm choice(request_.AttachmentLists, this);
    choice.setWindowTitle(ToQString(platform::Utf8ToWin1250("Wyślij z załącznikami")));
    const bool ok =
        hooks_.RunAttachmentChoice ? hooks_.RunAttachmentChoice(choice) : choice.exec() == QDialog::Accepted;
    // The form's OK makes the same check, but a hook can answer true without going through that
    // button.
    if (ok && AnyAttachmentToSend(request_.AttachmentLists)) {
        request_.WithAttachments = true;
        miEmailClick(false);
    }
}

// Serves two menu items: true prints the address, false copies it. With no company, or without the
// matching service, nothing happens.
void TfTestPub::miKopertaClick(bool print)
{
    const OutputEntryServices& services = entry_.Services();
    const std::string company = services.AddressCompany ? services.AddressCompany() : std::string();
    if (company.empty())
        return;
    if (print && services.PrintAddress)
        services.PrintAddress(company);
    else if (!print && services.CopyAddress)
        services.CopyAddress(company);
}

// Cancel leaves copies empty and the earlier number stands. The input box accepts 1 to 100.
void TfTestPub::miKompletyClick()
{
    std::optional<int> copies;
    if (hooks_.AskCopies) {
        copies = hooks_.AskCopies(request_.Copies);
    } else {
        bool ok = false;
        const int value = QInputDialog::getInt(this, "Komplety", ToQString("Podaj, ile kompletów chcesz wydrukować:"_w),
                                               request_.Copies, 1, 100, 1, &ok);
        if (ok)
            copies = ParseCopies(std::to_string(value));
    }
    if (copies)
        request_.Copies = *copies;
}

void TfTestPub::miPodgladClick() { entry_.ShowPreview(request_.Kind); }

void TfTestPub::pmActionsPopup()
{
    // Works on a copy because replace changes the string in place. With 3 copies "Komplety: %"
    // becomes "Komplety: 3", and the stored caption keeps its % for the next time.
    miKomplety_->setText(QString(kompletyCaption_).replace('%', QString::number(request_.Copies)));
    if (!printersBuilt_) {
        // Asking the system for printers is put off until the menu is first needed, and is done
        // once per dialog.
        printersBuilt_ = true;
        BuildPrinterMenu();
    }
}

void TfTestPub::BuildPrinterMenu()
{
    miDrukarka_->clear();
    std::vector<std::string> printers;
    std::string defaultPrinter;
    try {
        printers = entry_.PrinterNames();
        defaultPrinter = entry_.DefaultPrinter();
    } catch (const std::exception& error) {
        // The menu goes without the printer choice; printing itself tells
        // the user when no printer can be reached.
        platform::LogLine("Nie można odczytać listy drukarek: "_w + platform::Utf8ToWin1250(error.what()));
        // The names may have been read before the default printer failed. The empty list takes the
        // branch below that hides the menu.
        printers.clear();
    }
    // A receipt goes to the fiscal printer while one is installed.
    const OutputEntryServices& services = entry_.Services();
    const bool fiscal = request_.Kind == "paragon" && services.Fiscal && services.Fiscal->PrinterSetUp();
    // With one printer or none there is nothing to choose.
    if (fiscal || printers.size() <= 1) {
        miDrukarka_->menuAction()->setVisible(false);
        return;
    }
    auto* group = new QActionGroup(miDrukarka_);
    group->setExclusive(true);
    const std::string& chosen = entry_.State().ChosenPrinter;
    // A chosen printer that is no longer installed leaves the default entry checked. The stored
    // choice is not changed by that.
    const bool chosenInstalled = std::find(printers.begin(), printers.end(), chosen) != printers.end();
    const auto add = [this, group](const std::string& caption, const std::string& printer, bool checked) {
        QAction* action = miDrukarka_->addAction(ToQString(caption));
        action->setCheckable(true);
        action->setChecked(checked);
        action->setData(ToQString(printer));
        group->addAction(action);
        // The handler holds its own copy of the name, since the list it came from is gone by the
        // time the user clicks.
        connect(action, &QAction::triggered, this, [this, printer] {
            entry_.SetChosenPrinter(printer);
            // Choosing an item closes the menu. The zero timer opens it again after that, so the
            // user can go on setting options.
            QTimer::singleShot(0, this, [this] { OpenMenu(); });
        });
    };
    add(DefaultPrinterCaption(defaultPrinter), {}, chosen.empty() || !chosenInstalled);
    for (const std::string& printer : printers)
        add(printer, printer, chosenInstalled && printer == chosen);
}

// Lists the templates of this kind of document and checks the current one, or the first if none is
// current.
void TfTestPub::BuildSheetMenu()
{
    miSzablon_->clear();
    miSzablon_->menuAction()->setVisible(entry_.Menu().Sheets);
    TArkuszeDok* sheets = entry_.Sheets().FindOrAdd(request_.Kind, {.Create = true});
    auto* group = new QActionGroup(miSzablon_);
    group->setExclusive(true);
    const TArkusz* current = sheets->Sheets.GetCurrent();
    for (int i = 0; i < sheets->Sheets.Count(); ++i) {
        const TArkusz* sheet = sheets->Sheets.GetItem(i);
        QAction* action = miSzablon_->addAction(ToQString(sheet->Name));
        action->setCheckable(true);
        action->setChecked(sheet == current || (!current && i == 0));
        group->addAction(action);
        // Keeps the index and looks the list up again at the click, with a range check, rather
        // than holding a pointer to a sheet that may be gone.
        connect(action, &QAction::triggered, this, [this, i] {
            TArkuszeDok* list = entry_.Sheets().FindOrAdd(request_.Kind, {.Create = true});
            if (i < list->Sheets.Count())
                list->Sheets.SetCurrent(list->Sheets.GetItem(i));
            entry_.SaveSheets();
            // Languages belong to the sheet, so another template needs another language menu.
            // Rebuilding at once is possible here because the clicked action sits in a different
            // menu.
            BuildLanguageMenu();
            QTimer::singleShot(0, this, [this] { OpenMenu(); });
        });
    }
}

// The front of the sheet's Languages is the language in use, and that order is what gets saved.
// The menu is sorted by name in a separate list, so showing it does not change the order.
void TfTestPub::BuildLanguageMenu()
{
    miJezyk_->clear();
    TArkusz* sheet = entry_.Sheets().GetCurrentSheet(PrintRenderer::SheetKind(request_.Kind));
    miJezyk_->menuAction()->setVisible(sheet->Languages.size() > 1);
    if (sheet->Languages.size() <= 1)
        return;
    std::vector<std::pair<std::string, std::string>> languages;
    for (const std::string& code : sheet->Languages)
        languages.emplace_back(util::LanguageNameFromIsoCode(code), code);
    std::sort(languages.begin(), languages.end());
    auto* group = new QActionGroup(miJezyk_);
    group->setExclusive(true);
    const std::string first = sheet->Languages.front();
    for (const auto& [name, code] : languages) {
        QAction* action = miJezyk_->addAction(ToQString(name));
        action->setCheckable(true);
        action->setChecked(code == first);
        action->setData(QString::fromStdString(code));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, code = code] {
            TArkusz* current = entry_.Sheets().GetCurrentSheet(PrintRenderer::SheetKind(request_.Kind));
            auto& list = current->Languages;
            const auto found = std::find(list.begin(), list.end(), code);
            // Moves the chosen code to the front and keeps the order of the others: with pl, en,
            // de, choosing de gives de, pl, en.
            if (found != list.end())
                std::rotate(list.begin(), found, found + 1);
            entry_.SaveSheets();
            // The rebuild waits for the event loop because it clears this menu, which would delete
            // the action whose signal is still being handled.
            QTimer::singleShot(0, this, [this] {
                BuildLanguageMenu();
                OpenMenu();
            });
        });
    }
}

// Shows the dialog and returns once it is closed, with the answer Close recorded.
OutputDialogClose OutputDialogWindows::Run(OutputEntry& entry, OutputRequest& request)
{
    const bool wasOpen = std::exchange(open_, true);
    // Restores the earlier value, so a nested run does not mark the outer dialog as closed.
    // Declared before the dialog, it acts after the dialog is destroyed, and also if building it
    // throws.
    const auto reset = qScopeGuard([this, wasOpen] { open_ = wasOpen; });
    TfTestPub dialog(entry, request, hooks_, parent_);
    // show() alone does not block the other windows as exec() would, so the modality is set here.
    dialog.setWindowModality(Qt::ApplicationModal);
    // QDialog::exec() would return as soon as btnYesClick hides the dialog for the output. This
    // loop ends only with the finished signal, so the dialog can hide and come back.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    // If the dialog closed during show(), finished has already been emitted and the loop would
    // wait for it forever.
    if (!dialog.Done())
        loop.exec();
    return dialog.CloseResult();
}

// ---- Series of invoices
void TfTestPub::miSeriaClick()
{
    PrintoutSource* source = entry_.Source();
    const OutputEntryServices& services = entry_.Services();
    // Without a source or the service, or when StartSeries returns false, the dialog stays open
    // and the user can choose something else.
    if (!source || !services.StartSeries || !services.StartSeries(source->Section(), source->DocumentKey()))
        return;
    // The series is set up: the dialog closes without printing, and the
    // template stays open for the OK that issues the series.
    FinishStep();
    Close(OutputDialogClose::kCancel);
}

}  // namespace orv::output::ui
