#include "road_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orv::test {

namespace fs = std::filesystem;

fs::path ProgramBinary()
{
    const char* program = std::getenv("ORV_PROGRAM");
    return program ? fs::path(program) : fs::path();
}

fs::path ProgramFolder() { return ProgramBinary().parent_path(); }

RoadHome::RoadHome()
{
    const fs::path runtime = home_.Path() / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    home_.Env().Set("XDG_RUNTIME_DIR", runtime.string());
    // The program speaks Polish only.
    home_.Env().Set("LANG", "pl_PL.UTF-8");
    home_.Env().Set("LC_ALL", "pl_PL.UTF-8");
}

fs::path RoadHome::BaseFolder() const { return home_.Path() / ".local" / "share" / "Orvanta"; }

QStringList RoadHome::ProcessEnvironment() const
{
    QStringList environment;
    for (const char* name :
         {"PATH", "LANG", "LC_ALL", "QT_QPA_PLATFORM", "LSAN_OPTIONS", "ASAN_OPTIONS", "QTWEBENGINE_DISABLE_SANDBOX"}) {
        if (const char* value = std::getenv(name))
            environment << QString::fromUtf8(name) + "=" + QString::fromUtf8(value);
    }
    environment << "HOME=" + QString::fromStdString(home_.Path().string());
    environment << "XDG_RUNTIME_DIR=" + QString::fromStdString((home_.Path() / "run").string());
    return environment;
}

ModalAnswers::ModalAnswers() : timer_(std::make_unique<QTimer>())
{
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Look(); });
    timer_->start();
}

ModalAnswers::~ModalAnswers() = default;

void ModalAnswers::Then(Answer answer, std::string what) { answers_.push_back({std::move(answer), std::move(what)}); }

void ModalAnswers::Look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_ || !modal->isVisible())
        return;
    last_ = modal;
    const std::string text = WindowText(modal);
    seen_.push_back(modal->windowTitle().toStdString() + ": " + text);
    if (answers_.empty()) {
        ADD_FAILURE() << "an unexpected window: " << seen_.back();
        modal->close();
        return;
    }
    Pending next = std::move(answers_.front());
    answers_.erase(answers_.begin());
    SCOPED_TRACE(next.what);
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

void ClickButton(QWidget* window, const QString& caption)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove('&').startsWith(caption)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" in " << window->windowTitle().toStdString();
}

}  // namespace orv::test
