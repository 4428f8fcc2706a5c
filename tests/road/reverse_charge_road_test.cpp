// A sales invoice with a reverse-charge line, confirmed and saved at the
// output dialog as a PDF: the "Odwrotne obciążenie" printout follows by the
// same output, a PDF of its own beside the invoice's.

#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_hand.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

class ReverseChargeRoad : public RoadTest {};

TEST_F(ReverseChargeRoad, APrintedInvoiceWithAReverseChargeLineGetsItsSecondPrintoutTheSameWay)
{
    ORV_REQUIRE_POPPLER();
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    // The reverse-charge rate is added in the settings: chapter 1, "Stawki
    // VAT", "Dodaj", its name typed.
    answers.Then(
        [](QWidget* settings) {
            auto* chapters = settings->findChild<QListWidget*>("lxSpis");
            ASSERT_TRUE(chapters);
            // Rows count from 0, so row 0 is chapter 1.
            chapters->setCurrentRow(0);
            auto* rates = settings->findChild<QPushButton*>("btnStawki");
            ASSERT_TRUE(rates);
            QTest::mouseClick(rates, Qt::LeftButton);
            // The settings are closed without their OK. The new rate is confirmed by btnOk in its
            // own window, and TypeLine later has to find it in the list of the invoice line.
            settings->close();
        },
        "the settings");
    answers.Then(
        [](QWidget* rates) {
            auto* add = rates->findChild<QPushButton*>("btnStawkaDodaj");
            ASSERT_TRUE(add);
            QTest::mouseClick(add, Qt::LeftButton);
            auto* name = rates->findChild<QLineEdit*>("cbStawkaNazwa");
            ASSERT_TRUE(name);
            QTest::keyClicks(name, QString::fromUtf8("odwr.\u00a0obc."));
            QTest::mouseClick(rates->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        },
        "Stawki VAT");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    ASSERT_TRUE(answers.AllUsed()) << SeenWindows(answers);
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    // The reference is valid because StartNewInvoice returns a key only when an editor is shown;
    // the empty key was ruled out above.
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    orv::test::TypeCompany(&editor, QString::fromUtf8("Stalbud GmbH"));
    TypeHeaderFields(editor);
    // The rate's label holds a no-break space.
    TypeLine(editor, {"Pręty zbrojeniowe", "t", "", "odwr.\u00a0obc.", "2", "3200,00"});

    const fs::path folder = home.Path() / "wydruki";
    fs::create_directories(folder);
    // The name goes in without an extension: "wydruki/faktura" comes back as
    // "wydruki/faktura.pdf", or as an empty path when no PDF came.
    const fs::path pdf = ConfirmSavingPdf(window, answers, folder / "faktura");
    ASSERT_FALSE(pdf.empty());
    // The name of the second PDF is not known here, so the folder is polled for a PDF other than
    // the invoice's. The list is emptied on each poll, otherwise a repeated scan could count one
    // file twice.
    std::vector<fs::path> others;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        others.clear();
        for (const fs::directory_entry& file : fs::directory_iterator(folder))
            if (file.path() != pdf && file.path().extension() == ".pdf")
                others.push_back(file.path());
        return !others.empty();
    })) << "no second PDF beside "
        << pdf << SeenWindows(answers);
    ASSERT_EQ(others.size(), 1u);
    // Since the file was found only by not being the invoice, its text has to show that it is the
    // reverse-charge printout and that it names the goods typed.
    const std::string text = PdfText(others[0]);
    EXPECT_NE(text.find("odwrotne obciążenie"), std::string::npos) << text;
    EXPECT_NE(text.find("Pręty zbrojeniowe"), std::string::npos) << text;
}

}  // namespace
}  // namespace orv::test
