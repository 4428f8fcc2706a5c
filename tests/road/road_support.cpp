#include "road_support.h"

#include "app/session/session.h"
#include "app/ui/main_window.h"
#include "controls/dropdown/pull_memo3.h"
#include "qt_test_support.h"
#include "shell/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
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

void ModalAnswers::Always(QString objectName, Answer answer)
{
    standing_.emplace_back(std::move(objectName), std::move(answer));
}

void ModalAnswers::Look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (modal == last_) {
        // An unexpected window that refuses to close would hang the road:
        // it ends here, with what it showed.
        if (refused_ > 0 && ++refused_ > 500) {
            std::fprintf(stderr, "a window refuses to close: %s\n", seen_.back().c_str());
            std::abort();
        }
        return;
    }
    last_ = modal;
    refused_ = 0;
    const std::string text = WindowText(modal);
    seen_.push_back(modal->windowTitle().toStdString() + ": " + text);
    for (const auto& [name, answer] : standing_) {
        if (modal->objectName() == name) {
            QTimer::singleShot(0, modal, [answer = answer, modal] { answer(modal); });
            return;
        }
    }
    if (answers_.empty()) {
        ADD_FAILURE() << "an unexpected window: " << seen_.back();
        // Windows that keep coming back would hang the road as well.
        if (++unexpected_ > 10) {
            std::fprintf(stderr, "unexpected windows keep coming: %s\n", seen_.back().c_str());
            std::abort();
        }
        refused_ = 1;
        modal->close();
        return;
    }
    Pending next = std::move(answers_.front());
    answers_.erase(answers_.begin());
    SCOPED_TRACE(next.what);
    // The answer runs once the window's own loop is going.
    QTimer::singleShot(0, modal, [answer = std::move(next.answer), modal] { answer(modal); });
}

void TypeInto(QWidget* window, const char* objectName, const QString& text)
{
    QWidget* field = window->findChild<QWidget*>(objectName);
    if (!field) {
        ADD_FAILURE() << "no field " << objectName << " in " << window->windowTitle().toStdString();
        return;
    }
    // The memos of the control kit take keys in their memo.
    QWidget* editor = field;
    if (auto* memo = qobject_cast<controls::TPullMemo3*>(field))
        editor = memo->GetMemo();
    editor->setFocus();
    TypeText(editor, text);
    // The fields take a typed text on a short timer.
    Settle();
}

void TypeOwnCompany(QWidget* window)
{
    using Company = OwnCompanyOfTheRoads;
    TypeInto(window, "cbNazwa", QString::fromUtf8(Company::Name));
    TypeInto(window, "cbUlica", QString::fromUtf8(Company::Street));
    TypeInto(window, "cbKod", QString::fromUtf8(Company::PostalCode));
    TypeInto(window, "cbMiasto", QString::fromUtf8(Company::City));
    TypeInto(window, "cbNIP", QString::fromUtf8(Company::Nip));
    TypeInto(window, "cbREGON", QString::fromUtf8(Company::Regon));
    TypeInto(window, "cbKonto", QString::fromUtf8(Company::Account));
    ClickButton(window, "Zamknij");
}

RoadTest::RoadTest()
{
    answers.Always("MojaFirmaForm", [](QWidget* window) { TypeOwnCompany(window); });
    // A progress window ends by itself; whether a short one is seen at all
    // depends on the machine's speed.
    answers.Always("ProgressDlg", [](QWidget*) {});
}

std::unique_ptr<shell::Program> RoadTest::StartProgram()
{
    return shell::Program::Start({.ProgramFolder = ProgramFolder(), .VersionText = "0.1.0.0"});
}

std::unique_ptr<shell::Program> RoadTest::StartAndShow()
{
    std::unique_ptr<shell::Program> program = StartProgram();
    if (!program)
        return program;
    program->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program->Window()));
    // At the first start the own company's window asks for its data.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !QApplication::activeModalWidget() &&
                   program->GetSession().Adresy().ValueExists("Moja firma", "Adr");
        },
        20000));
    return program;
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
