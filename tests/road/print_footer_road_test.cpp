// The program's footer on a printout made through the whole program: an
// invoice saved at the output dialog as a PDF carries the program's name
// under its body; with the company's option that leaves the footer out
// ("drukowanie"/"wylstopke") the same invoice saved again carries none.

#include "app/session/session.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_hand.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

class PrintFooterRoad : public RoadTest {};

TEST_F(PrintFooterRoad, AnInvoiceSavedAsPdfCarriesTheProgramsNameUnlessTheCompanyLeavesItOut)
{
    ORV_REQUIRE_POPPLER();
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    {
        trade::ui::TDocumentEditor& editor = *ShownEditor(window);
        orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
        TypeOver(orv::test::BlockField(&editor, "cbUlica"), QString::fromUtf8("ul. Zgierska 9"));
        TypeOver(orv::test::BlockField(&editor, "cbKod"), QString::fromUtf8("91-002"));
        TypeOver(orv::test::BlockField(&editor, "cbMiasto"), QString::fromUtf8("Łódź"));
        TypeHeaderFields(editor);
        TypeLine(editor, {"Usługa montażu", "godz.", "", "23 %", "2", "150,00"});
    }
    const fs::path withFooter = ConfirmSavingPdf(window, answers, home.Path() / "faktura ze stopka");
    ASSERT_FALSE(withFooter.empty());
    const std::string text = PdfText(withFooter);
    EXPECT_NE(text.find("Orvanta"), std::string::npos) << text;

    program->GetSession().Ovconfig().WriteBool("drukowanie", "wylstopke", true);
    ASSERT_TRUE(OpenListedEntry(window, key)) << SeenWindows(answers);
    const fs::path without = ConfirmSavingPdf(window, answers, home.Path() / "faktura bez stopki");
    ASSERT_FALSE(without.empty());
    const std::string plain = PdfText(without);
    EXPECT_NE(plain.find("Hurtownia Beta"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("Orvanta"), std::string::npos) << plain;
}

}  // namespace
}  // namespace orv::test
