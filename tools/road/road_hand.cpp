/*
 * Drives the program's windows from inside its own process: key presses and clicks are
 * synthesized, and modal windows are answered from a timer while the step that opened them is
 * still blocked. TypeOwnCompany builds on TypeInto and ClickButton, and TypeInto ends in TypeText
 * and Settle, so the fields' timers run before the next step. ModalAnswers polls through Look,
 * which tries the standing answers first and then the queue, so answers are registered before the
 * step that opens their window. RoadHome sets up the environment beforehand.
 */
#include "road_hand.h"

#include "controls/dropdown/pull_memo3.h"

#include "test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orv::road {

namespace fs = std::filesystem;

void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Settle(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents alone leaves objects given to deleteLater() alive when no outer event loop
        // runs, so their deletion is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qSleep(1);
    }
    // Handles the timers that fell due during the last sleep.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

RoadHome::RoadHome() : home_(std::make_unique<test::TempHome>())
{
    const fs::path runtime = Path() / "run";
    fs::create_directories(runtime);
    // XDG asks for a runtime folder that only its owner can enter; replace drops the group and
    // other bits the umask left.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    home_->Env().Set("XDG_RUNTIME_DIR", runtime.string());
    // The program speaks Polish only.
    home_->Env().Set("LANG", "pl_PL.UTF-8");
    // LC_ALL outranks LANG and the single LC_ variables, so a locale set by the caller's shell
    // cannot show through.
    home_->Env().Set("LC_ALL", "pl_PL.UTF-8");
}

RoadHome::~RoadHome() = default;

const fs::path& RoadHome::Path() const { return home_->Path(); }

fs::path RoadHome::BaseFolder() const { return Path() / ".local" / "share" / "Orvanta"; }

QStringList RoadHome::ProcessEnvironment() const
{
    QStringList environment;
    // A started process gets just these names plus the two paths below; a name that is unset is
    // left out rather than passed empty.
    for (const char* name : {"PATH", "LANG", "LC_ALL", "QT_QPA_PLATFORM", "LSAN_OPTIONS", "ASAN_OPTIONS",
                             "QTWEBENGINE_DISABLE_SANDBOX", "ORVANTA_UPDATE_URL"}) {
        if (const char* value = std::getenv(name))
            environment << QString::fromUtf8(name) + "=" + QString::fromUtf8(value);
    }
    environment << "HOME=" + QString::fromStdString(Path().string());
    environment << "XDG_RUNTIME_DIR=" + QString::fromStdString((Path() / "run").string());
    return environment;
}

ModalAnswers::ModalAnswers(Report unexpected) : unexpected_(std::move(unexpected)), timer_(std::make_unique<QTimer>())
{
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Look(); });
    timer_->start();
}

ModalAnswers::~ModalAnswers() = default;

void ModalAnswers::Then(Answer answer, std::string what) { answers_.push_back({std::move(answer), std::move(what)}); }

void ModalAnswers::Always(QString objectName, Answer answer)
{
    // A later standing answer for the same window replaces the earlier one.
    std::erase_if(standing_, [&](const auto& standing) { return standing.first == objectName; });
    standing_.emplace_back(std::move(objectName), std::move(answer));
}

void ModalAnswers::Look()
{
    // A window answered stays known while it stays shown: a modal window
    // opened over it and closed again does not make it a new window.
    std::erase_if(open_, [](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
    if (closing_ && !closing_->isVisible())
        closing_ = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // This test comes before the open_ lookup because the window being closed is in open_ too, and
    // the lookup would return before a refusal is counted.
    if (modal == closing_) {
        // An unexpected window that refuses to close would hang the road:
        // it ends here, with what it showed.
        if (++refused_ > 500) {
            std::fprintf(stderr, "a window refuses to close: %s\n", seen_.back().c_str());
            std::abort();
        }
        return;
    }
    if (std::find(open_.begin(), open_.end(), modal) != open_.end())
        return;
    // Remembered before answering, so the next look does not spend a second answer on the same
    // window.
    open_.emplace_back(modal);
    seen_.push_back(modal->windowTitle().toStdString() + ": " + WindowText(modal));
    for (const auto& [name, answer] : standing_) {
        if (modal->objectName() == name) {
            // With modal as context the call is dropped if the window is destroyed first; the
            // lambda holds its own copy of the answer, so replacing the standing one does not
            // disturb it.
            QTimer::singleShot(0, modal, [answer = answer, modal] { answer(modal); });
            return;
        }
    }
    if (answers_.empty()) {
        unexpected_(seen_.back());
        // Windows that keep coming back would hang the road as well.
        if (++unexpectedCount_ > 10) {
            std::fprintf(stderr, "unexpected windows keep coming: %s\n", seen_.back().c_str());
            std::abort();
        }
        closing_ = modal;
        // Counting starts at 1 and grows by one a look, so the 500th look that still finds the
        // window open makes 501 and ends the process, after about five seconds at 10 ms.
        refused_ = 1;
        modal->close();
        return;
    }
    // AllUsed() turns true once the last answer is taken, before it has run.
    Pending next = std::move(answers_.front());
    answers_.erase(answers_.begin());
    // The answer runs once the window's own loop is going.
    QTimer::singleShot(0, modal, [answer = std::move(next.answer), modal] { answer(modal); });
}

std::string WindowText(QWidget* window)
{
    std::string text;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        if (!text.empty())
            text += "\n";
        text += label->text().toStdString();
    }
    return text;
}

bool ClickButton(QWidget* window, const QString& caption)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // text() returns a copy, so the button keeps its '&'. A caption "&Zamknij okno" becomes
        // "Zamknij okno" and matches "Zamknij"; the first visible match wins.
        if (button->isVisible() && button->text().remove('&').startsWith(caption)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

bool TypeInto(QWidget* window, const char* objectName, const QString& text, TypeOptions options)
{
    QWidget* field = window->findChild<QWidget*>(objectName);
    if (!field)
        return false;
    // The memos of the control kit take keys in their memo.
    QWidget* editor = field;
    if (auto* memo = qobject_cast<controls::TPullMemo3*>(field))
        editor = memo->GetMemo();
    editor->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && options.replace)
        line->selectAll();
    TypeText(editor, text);
    // The fields take a typed text on a short timer.
    Settle(options.settleRounds);
    return true;
}

std::vector<std::string> TypeOwnCompany(QWidget* window, const OwnCompany& company)
{
    std::vector<std::string> problems;
    const std::pair<const char*, const char*> fields[] = {
        {"cbNazwa", company.Name},    {"cbUlica", company.Street}, {"cbKod", company.PostalCode},
        {"cbMiasto", company.City},   {"cbNIP", company.Nip},      {"cbREGON", company.Regon},
        {"cbKonto", company.Account},
    };
    // Copied before the click on "Zamknij", after which the window may be gone.
    const std::string title = window->windowTitle().toStdString();
    for (const auto& [name, text] : fields) {
        if (!TypeInto(window, name, QString::fromUtf8(text)))
            problems.push_back("no field " + std::string(name) + " in " + title);
    }
    if (!ClickButton(window, "Zamknij"))
        problems.push_back("no button \"Zamknij\" in " + title);
    return problems;
}

}  // namespace orv::road
