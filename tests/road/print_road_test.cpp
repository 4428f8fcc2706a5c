// A seller's invoice kept as a PDF: typed in the invoices section with a
// buyer's address, two positions of two units and two VAT rates and a due
// date typed two weeks later than proposed, confirmed, and at the output
// dialog that follows saved to a file the user names in the save window,
// as a PDF.  The file shows the invoice as the buyer gets it.

#include "app/session/session.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "output/documents/document_quick_view.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QDate>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string_view>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

// Whether the text holds the words of the expected text in order, with any
// run of spaces between them (the layout spreads a label and its value).
bool SpacedFind(const std::string& text, const std::string& expected)
{
    std::string pattern;
    for (const char c : expected) {
        if (c == ' ')
            pattern += " +";
        else if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            pattern += std::string("\\") + c;
        else
            pattern += c;
    }
    return std::regex_search(text, std::regex(pattern));
}

class PrintRoad : public RoadTest {};

TEST_F(PrintRoad, AnInvoiceSavedAsAPdfShowsItsCompaniesUnitsRatesDueDateAndAmountInWords)
{
    ORV_REQUIRE_POPPLER();
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    const std::string number = util::StripMonthKey(key);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);

    // A new company typed into the block, with its address.
    orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
    TypeOver(orv::test::BlockField(&editor, "cbUlica"), QString::fromUtf8("ul. Zgierska 9"));
    TypeOver(orv::test::BlockField(&editor, "cbKod"), QString::fromUtf8("91-002"));
    TypeOver(orv::test::BlockField(&editor, "cbMiasto"), QString::fromUtf8("Łódź"));
    TypeHeaderFields(editor);
    auto* edTermin = editor.findChild<orv::controls::TMyDateTimePicker*>("edTermin");
    const DateTime due = util::DateOf(edTermin->Date()) + 14;
    TypeDate(edTermin, due);
    EXPECT_EQ(util::DateOf(edTermin->Date()), due) << edTermin->text().toStdString();
    TypeLine(editor, {"Mąka żytnia", "kg", "10.61.21", "8 %", "12", "3,50"});
    TypeLine(editor, {"Worek jutowy", "opak.", "13.92.21", "23 %", "2", "10,00"});

    // OK; the output dialog offers the printout, and "Zapisz do pliku"
    // (Ctrl+S) asks where.
    const fs::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "faktura dla Bety");
    ASSERT_FALSE(pdf.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); })) << SeenWindows(answers);

    const std::string text = PdfText(pdf);
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(due, year, month, day);
    const std::string dueText = QDate(year, month, day).toString("dd.MM.yyyy").toStdString();
    // The number, both companies, the due date typed, and the total in
    // words: 12 x 3,50 at 8 % and 2 x 10,00 at 23 % make 69,96 to pay.
    for (const std::string& expected :
         {"Faktura nr " + number, std::string(OwnCompanyOfTheRoads::Name), std::string(OwnCompanyOfTheRoads::Street),
          "31-150 " + std::string(OwnCompanyOfTheRoads::City), "NIP: " + std::string(OwnCompanyOfTheRoads::Nip),
          std::string("Hurtownia Beta"), std::string("Zgierska 9"), std::string("91-002 Łódź"),
          "Termin zapłaty: " + dueText, std::string("Razem do zapłaty: 69,96 zł"),
          std::string("Słownie: sześćdziesiąt dziewięć złotych dziewięćdziesiąt sześć")})
        EXPECT_TRUE(SpacedFind(text, expected)) << expected << "\n" << text;
    // Each position with its unit, and a row of the summary for each rate.
    for (const char* row :
         {R"(Mąka żytnia +10\.61\.21- +kg +12 +3,50 +42,00 +8%)",
          R"(Worek jutowy +13\.92\.21- +opak +2 +10,00 +20,00 +23%)", R"((^|\n) *8% +42,00 +3,36 +45,36 *\n)",
          R"((^|\n) *23% +20,00 +4,60 +24,60 *\n)", R"((^|\n) *Razem +62,00 +7,96 +69,96 *\n)"})
        EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;

    // The quick view that the ledger, the repayments and the organizer's
    // cards show of a stored document: the invoice read from the stores,
    // its positions at their prices, what remains to pay and the total, in
    // the preview window.
    QString previewed;
    answers.Then(
        [&previewed](QWidget* preview) {
            if (auto* browser = preview->findChild<QTextBrowser*>("wbPodglad"))
                previewed = browser->toPlainText().replace(QChar(0xA0), ' ');
            ClickButton(preview, "Zamknij");
        },
        "the quick view of the invoice");
    const fs::path view = program->DocumentView().ShowDocumentView(SectionCode::kSalesInvoice, key, false);
    ASSERT_FALSE(view.empty()) << SeenWindows(answers);
    ASSERT_TRUE(answers.AllUsed()) << SeenWindows(answers);
    for (const char* expected :
         {"Mąka żytnia", "Worek jutowy", "3,50", "10,00", "Pozostało do zapłaty", "Razem: 69,96 zł"})
        EXPECT_TRUE(previewed.contains(QString::fromUtf8(expected))) << expected << "\n" << previewed.toStdString();
    EXPECT_TRUE(previewed.contains(QString::fromStdString("Faktura nr " + number))) << previewed.toStdString();
}

}  // namespace
}  // namespace orv::test
