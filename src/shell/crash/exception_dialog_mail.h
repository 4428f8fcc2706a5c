#pragma once

// TExceptionDialogMail: the crash-report window.  It shows the message of an
// error, completes the detailed report once it is on screen, appends the
// report to the log file and offers to send it through the user's mail
// client.  CrashDialogShower puts it behind the reporter's CrashWindow.

#include "app/crash/crash_reporter.h"
#include "controls/forms/my_form.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace orv::controls {
class TFitButton;
}

namespace orv::shell {

struct CrashDialogOptions {
    std::filesystem::path LogPath = {};
    // The facts of the report; null: read from this system and Qt.
    std::function<app::ReportFacts()> Facts = {};
    // Hands the message to the mail client; null: xdg-email.  True when the
    // client was started.
    std::function<bool(const std::string& subject, const std::string& body)> SendMail = {};
    std::function<DateTime()> Clock = {};
};

// The address the reports are sent to.
inline constexpr const char* kCrashReportAddress = "bledy@orvanta.pl";

class TExceptionDialogMail : public controls::TMyForm {
    Q_OBJECT

public:
    explicit TExceptionDialogMail(CrashDialogOptions options, QWidget* parent = nullptr);

    // Fills the message and the first lines of the details.
    void Prepare(const app::CrashInfo& info);
    // The label's text, then the details.
    std::string ReportText() const;
    bool DetailsShown() const { return detailsShown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void CompleteReport();
    void SetDetailsShown(bool shown);
    void CopyReport();
    void Send();

    CrashDialogOptions options_;
    app::CrashInfo info_;
    app::ReportFacts facts_;
    bool detailsShown_ = true;
    QLabel* textLabel_ = nullptr;
    QPlainTextEdit* detailsMemo_ = nullptr;
    controls::TFitButton* sendBtn_ = nullptr;
    controls::TFitButton* okBtn_ = nullptr;
    controls::TFitButton* detailsBtn_ = nullptr;
    controls::TFitButton* btnCopy_ = nullptr;
    QTimer* timer1_ = nullptr;
};

// Shows each report in a new TExceptionDialogMail over the main window; a
// report that comes while one is shown goes to the prompts as an error.
class CrashDialogShower : public app::CrashWindow {
public:
    CrashDialogShower(CrashDialogOptions options, util::UserPrompts& prompts,
                      std::function<QWidget*()> mainWindow = {});
    void ShowCrash(const app::CrashInfo& info) override;
    void ShowPlainMessage(const std::string& text) override;

private:
    CrashDialogOptions options_;
    util::UserPrompts& prompts_;
    std::function<QWidget*()> mainWindow_;
};

// The focused control and its parents as report lines: class name, a space
// and the caption in double quotes.
std::vector<std::string> FocusedControlChain();

}  // namespace orv::shell
