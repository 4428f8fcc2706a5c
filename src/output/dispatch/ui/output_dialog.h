#pragma once

// TfTestPub, the output dialog "Czy chcesz wydrukować?": "Tak" prints; the
// options menu behind "Opcje" sends an e-mail (HTML or PDF, with the
// positions' attachments), saves to a file, uploads to a web server, shows
// the preview and chooses the sheet, printout language, printer and number
// of sets.  The dialog fills the output request and runs the output entry
// itself for every action but e-mail.

#include "controls/forms/my_form.h"
#include "output/dispatch/output_entry.h"
#include "output/dispatch/output_request.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace orv::output::ui {

class TfFTP;
class TWyslijZalacznikiForm;

// What the save dialog is opened with and what it answers.
struct SaveFileQuestion {
    std::string Filter = {};
    std::vector<SaveFileType> Types = {};
    // 1-based.
    int FilterIndex = 1;
    std::filesystem::path Folder = {};
    std::string FileName = {};
};
struct SaveFileAnswer {
    std::filesystem::path File = {};
    // 1-based; beyond the types: all files.
    int FilterIndex = 1;
};

// The windows the dialog opens; tests answer them instead.
struct OutputDialogHooks {
    // None: cancelled.
    std::function<std::optional<SaveFileAnswer>(const SaveFileQuestion&)> ChooseSaveFile = {};
    // The number of sets; none: cancelled.
    std::function<std::optional<int>(int current)> AskCopies = {};
    // True: closed with OK.
    std::function<bool(TfFTP&)> RunFtpWindow = {};
    std::function<bool(TWyslijZalacznikiForm&)> RunAttachmentChoice = {};
};

class TfTestPub : public controls::TMyForm {
    Q_OBJECT

public:
    TfTestPub(OutputEntry& entry, OutputRequest& request, OutputDialogHooks hooks = {}, QWidget* parent = nullptr);
    ~TfTestPub() override;

    // How the dialog was closed.
    OutputDialogClose CloseResult() const { return closeResult_; }
    bool Done() const { return done_; }

    // The menu's handlers, as the items and shortcuts run them.
    void btnYesClick();
    void miEmailClick(bool asPdf);
    void miEksportClick();
    void miWWWClick();
    void btnKsefClick();
    void miWyslijZalacznikiClick();
    void miKompletyClick();
    // "Drukuj adres" (print) and "Kopiuj adres": the address of the
    // document's counterparty.
    void miKopertaClick(bool print);
    void miPodgladClick();
    // "Seria Faktur": a series of invoices over the printed document.
    void miSeriaClick();
    // Fills the items that depend on the moment (sets, printers).
    void pmActionsPopup();
    void BuildLanguageMenu();

    void reject() override;

    // The "Opcje" button and its menu, which the gallery opens.
    QPushButton* btnInne() const { return btnInne_; }
    QMenu* pmActions() const { return pmActions_; }
    QAction* miEksport() const { return miEksport_; }
    QAction* miSeria() const { return miSeria_; }
    // The printing hint's delay is running.
    bool HintDelayRunning() const;

protected:
    void FormShow() override;
    void showEvent(QShowEvent* event) override;

private:
    bool AskSaveFile();
    bool AskFtp();
    void BuildSheetMenu();
    void BuildPrinterMenu();
    // Spends the printing hint ("last"/"printhint" written false): after
    // the confirm step, and once the options menu was shown.
    void FinishStep();
    void Close(OutputDialogClose result);
    void OpenMenu();

    OutputEntry& entry_;
    OutputRequest& request_;
    OutputDialogHooks hooks_;
    bool done_ = false;
    bool silent_ = false;
    bool printHintPending_ = false;
    bool printersBuilt_ = false;
    OutputDialogClose closeResult_ = OutputDialogClose::kCancel;
    QString kompletyCaption_;

    QLabel* img_ = nullptr;
    QLabel* lbBold_ = nullptr;
    QPushButton* btnYes_ = nullptr;
    QPushButton* btnNo_ = nullptr;
    QPushButton* btnInne_ = nullptr;
    QPushButton* btnKsef_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QMenu* pmActions_ = nullptr;
    QMenu* miEmailMenu_ = nullptr;
    QAction* miEmail_ = nullptr;
    QAction* miEmailPDF_ = nullptr;
    QAction* miWyslijZalaczniki_ = nullptr;
    QAction* miEksport_ = nullptr;
    QAction* miNumerKsef_ = nullptr;
    QAction* miWWW_ = nullptr;
    QAction* miKoperta_ = nullptr;
    QAction* miKopiuj_ = nullptr;
    QAction* miDochod_ = nullptr;
    QAction* miSeria_ = nullptr;
    QAction* miPodglad_ = nullptr;
    QMenu* miSzablon_ = nullptr;
    QMenu* miJezyk_ = nullptr;
    QMenu* miDrukarka_ = nullptr;
    QAction* miKomplety_ = nullptr;
    QAction* acEmailHtml_ = nullptr;
    QAction* acEmailPdf_ = nullptr;
    QAction* acEksport_ = nullptr;
    QTimer* tmHint_ = nullptr;
};

// Shows TfTestPub for each output (the dialog's owner is the parent window).
class OutputDialogWindows : public OutputDialogRunner {
public:
    explicit OutputDialogWindows(QWidget* parent = nullptr, OutputDialogHooks hooks = {})
        : parent_(parent), hooks_(std::move(hooks))
    {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    OutputDialogClose Run(OutputEntry& entry, OutputRequest& request) override;
    // The dialog is shown (Run has not returned yet).
    bool IsOpen() const { return open_; }

private:
    QWidget* parent_;
    OutputDialogHooks hooks_;
    bool open_ = false;
};

}  // namespace orv::output::ui
