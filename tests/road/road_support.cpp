/*
 * Binds the shared road helpers, which report by return value, to GoogleTest, so that a missing
 * field, button or an unexpected window becomes a test failure. The RoadTest constructor registers
 * standing answers for recurring modal windows before a test body can start the program.
 * StartAndShow then builds on StartProgram, shows the window and waits until the own company's
 * data are stored.
 */
#include "road_support.h"

#include "app/session/session.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orv::test {

namespace fs = std::filesystem;

fs::path ProgramBinary()
{
    const char* program = std::getenv("ORV_PROGRAM");
    // Without ORV_PROGRAM the path is empty, and so is the folder ProgramFolder derives from it.
    return program ? fs::path(program) : fs::path();
}

fs::path ProgramFolder() { return ProgramBinary().parent_path(); }

ModalAnswers::ModalAnswers()
    : road::ModalAnswers([](const std::string& window) { ADD_FAILURE() << "an unexpected window: " << window; })
{}

void TypeInto(QWidget* window, const char* objectName, const QString& text)
{
    // ADD_FAILURE is not fatal: the road goes on after a missing field, and later steps may fail
    // as a consequence.
    if (!road::TypeInto(window, objectName, text))
        ADD_FAILURE() << "no field " << objectName << " in " << window->windowTitle().toStdString();
}

void TypeOwnCompany(QWidget* window)
{
    using Company = OwnCompanyOfTheRoads;
    for (const std::string& problem : road::TypeOwnCompany(window, {.Name = Company::Name,
                                                                   .Street = Company::Street,
                                                                   .PostalCode = Company::PostalCode,
                                                                   .City = Company::City,
                                                                   .Nip = Company::Nip,
                                                                   .Regon = Company::Regon,
                                                                   .Account = Company::Account}))
        ADD_FAILURE() << problem;
}

RoadTest::RoadTest()
{
    answers.Always("MojaFirmaForm", [](QWidget* window) { TypeOwnCompany(window); });
    // A progress window ends by itself; whether a short one is seen at all
    // depends on the machine's speed.
    answers.Always("ProgressDlg", [](QWidget*) {});
    // A new goods name typed in a document: its stock as typed.
    answers.Always("NowyTowar", [](QWidget* window) { ClickButton(window, "OK"); });
}

std::unique_ptr<orv::shell::Program> RoadTest::StartProgram()
{
    return orv::shell::Program::Start({.ProgramFolder = ProgramFolder(), .VersionText = "0.1.0.0"});
}

std::unique_ptr<orv::shell::Program> RoadTest::StartAndShow()
{
    std::unique_ptr<orv::shell::Program> program = StartProgram();
    // A stopped start-up is handed back as null before anything touches the window, so callers
    // must check the result.
    if (!program)
        return program;
    program->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program->Window()));
    // At the first start the own company's window asks for its data.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Both conditions are needed: no modal window is up before the company's window opens
            // either, and the stored entry alone would not show that the window has closed. After
            // 20 seconds the expectation fails, yet the program is still returned.
            return !QApplication::activeModalWidget() &&
                   program->GetSession().Adresy().ValueExists("Moja firma", "Adr");
        },
        20000));
    return program;
}

void ClickButton(QWidget* window, const QString& caption)
{
    if (!road::ClickButton(window, caption))
        ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" in " << window->windowTitle().toStdString();
}

}  // namespace orv::test
