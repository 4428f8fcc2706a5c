/*
 * Drives the program's windows with synthetic keys and clicks, turning the event loop by hand
 * between steps. TypeInto and ClickButton look widgets up by object name or caption and report a
 * miss as false, leaving the caller to judge it. A modal window blocks the step that opened it, so
 * ModalHand works from a timer that the window's nested loop keeps firing; its answers must be
 * queued before that step. PrivateHome changes the environment of the whole process, so it has to
 * outlive the walk.
 */
#include "program_road.h"

#include "app/session/session.h"
#include "controls/dropdown/pull_memo3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace orv::gallery {

namespace fs = std::filesystem;

PrivateHome::PrivateHome(const std::string& home)
{
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(name);
        // The value is copied because the pointer from getenv need not survive the unsetenv below;
        // nullopt marks a variable that was not set, which the destructor unsets again.
        saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        ::unsetenv(name);
    }
    ::setenv("HOME", home.c_str(), 1);
}

PrivateHome::~PrivateHome()
{
    for (const auto& [name, value] : saved_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

fs::path ProgramFolder()
{
    // The gallery and the window tests lie two folders below the build
    // tree's root, the program in its src/; an installed gallery lies
    // beside the program.
    const QDir here(QCoreApplication::applicationDirPath());
    // From /b/tools/gallery the first candidate is /b/src; the executable's own folder is tried
    // second.
    for (const char* relative : {"../../src", "."}) {
        const fs::path folder = QDir::cleanPath(here.absoluteFilePath(relative)).toStdString();
        if (fs::exists(app::FindFactoryDataFolder(folder) / "data.db"))
            return folder;
    }
    return {};
}

void Settle(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents alone leaves objects given to deleteLater waiting when no outer loop runs,
        // so their deletion is delivered here; a widget pointer held across Settle may be dead.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qSleep(1);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // The letter "ł" is 0x142, so it goes out as an unknown key carrying its text.
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool TypeInto(QWidget* window, const char* objectName, const QString& text)
{
    QWidget* field = window->findChild<QWidget*>(objectName);
    if (!field)
        return false;
    // The memos of the control kit take keys in their memo.
    QWidget* editor = field;
    if (auto* memo = qobject_cast<controls::TPullMemo3*>(field))
        editor = memo->GetMemo();
    editor->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    TypeText(editor, text);
    // The fields take a typed text on a short timer.
    Settle();
    return true;
}

bool ClickButton(QWidget* window, const QString& caption)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove('&').startsWith(caption)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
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

ModalHand::ModalHand()
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
}

void ModalHand::Then(Answer answer) { answers_.push_back(std::move(answer)); }

void ModalHand::Always(const QString& objectName, Answer answer) { standing_.emplace_back(objectName, std::move(answer)); }

void ModalHand::Look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // An unexpected window that stays is closed again.
    if (modal == closing_) {
        // Tested before last_, which holds the same window and would end the look before this
        // repeated close.
        modal->close();
        return;
    }
    // Without this, each 10 ms tick would spend another answer on the same window.
    if (modal == last_)
        return;
    last_ = modal;
    for (const auto& [name, answer] : standing_) {
        if (modal->objectName() == name) {
            // The answer runs once the window's own loop is going.
            QTimer::singleShot(0, modal, [answer = answer, modal] { answer(modal); });
            return;
        }
    }
    if (answers_.empty()) {
        // Read before the close, as WindowText takes visible labels only.
        unexpected_.push_back(modal->windowTitle().toStdString() + ": " + WindowText(modal));
        closing_ = modal;
        modal->close();
        return;
    }
    // Taken off the queue before it runs, so AllUsed can be true while the last answer is still
    // pending.
    Answer next = std::move(answers_.front());
    answers_.erase(answers_.begin());
    QTimer::singleShot(0, modal, [next = std::move(next), modal] { next(modal); });
}

}  // namespace orv::gallery
