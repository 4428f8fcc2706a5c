// A correction as its user issues it: an invoice for Hurtownia Beta of
// twelve hours of "Usługa projektowa" at 150,00 (23 %) and four copies of
// "Książka" at 45,50 (5 %) is saved; "Koryguj" opens its correction, two
// books come back (the quantity typed down to 2, the reason "Zwrot
// towaru"), and OK saves it and offers its printout, saved as a PDF.  The
// printout lists the invoice before the correction, the correction after
// it, and the difference, which the buyer is refunded, in figures and in
// words, as the editor said; the list shows the correction beneath its
// invoice with a correction's picture.  After a restart the stored
// correction prints the same.

#include "app/queries/list_row_look.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/vst_grid.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/month_keys.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
namespace fs = std::filesystem;

// The printout's text with its no-break spaces (the thousands separators)
// as plain ones.
std::string PlainPdfText(const fs::path& pdf)
{
    std::string text = PdfText(pdf);
    for (size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0", at))
        text.replace(at, 2, " ");
    return text;
}

// The part of the text from the first line holding `from` up to the first
// line after it holding `to` (to the end without `to`).
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return {};
    const size_t end = to.empty() ? std::string::npos : text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// What the three tables and the amount of the correction's printout say.
void ExpectTheCorrectionsPrintout(const std::string& text)
{
    const std::string before = Between(text, "Przed korektą", "Po korekcie");
    const std::string after = Between(text, "Po korekcie", "Różnica");
    const std::string difference = Between(text, "Różnica (po korekcie − przed korektą)", "");
    // The invoice as it was sold: both positions, with its sums.
    EXPECT_TRUE(
        std::regex_search(before,
                          std::regex(R"(Usługa projektowa +godz +12 +150,00 +1 800,00 +23% +414,00 +2 214,00)")))
        << before;
    EXPECT_TRUE(std::regex_search(before, std::regex(R"(Książka +szt +4 +45,50 +182,00 +5% +9,10 +191,10)"))) << before;
    EXPECT_TRUE(std::regex_search(before, std::regex(R"(Razem +1 982,00 +423,10 +2 405,10)"))) << before;
    // After it: two books.
    EXPECT_TRUE(std::regex_search(after, std::regex(R"(Książka +szt +2 +45,50 +91,00 +5% +4,55 +95,55)"))) << after;
    EXPECT_TRUE(std::regex_search(after, std::regex(R"(Razem +1 891,00 +418,55 +2 309,55)"))) << after;
    // The difference: the books' rate alone changed.
    EXPECT_TRUE(std::regex_search(difference, std::regex(R"(5% +-91,00 +-4,55 +-95,55)"))) << difference;
    EXPECT_TRUE(std::regex_search(difference, std::regex(R"(Razem +-91,00 +-4,55 +-95,55)"))) << difference;
    // Refunded, in figures and in words.
    EXPECT_TRUE(std::regex_search(difference, std::regex(R"(Razem do zwrotu: +95,55 zł)"))) << difference;
    EXPECT_TRUE(std::regex_search(difference,
                                  std::regex(R"(Słownie: +dziewięćdziesiąt pięć złotych pięćdziesiąt pięć groszy)")))
        << difference;
    EXPECT_EQ(text.find("2 309,55 zł"), std::string::npos) << text;
}

class CorrectionRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
};

TEST_F(CorrectionRoad, TheCorrectionsPrintoutShowsTheInvoiceBeforeItselfAfterAndTheRefund)
{
    ORV_REQUIRE_POPPLER();
    std::string invoiceKey;
    std::string correctionKey;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        orv::shell::MainWindow& window = program->Window();
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

        invoiceKey = StartNewInvoice(window, answers);
        ASSERT_FALSE(invoiceKey.empty()) << SeenWindows(answers);
        {
            trade::ui::TDocumentEditor& editor = *ShownEditor(window);
            TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
            TypeHeaderFields(editor);
            TypeLine(editor, {"Usługa projektowa", "godz.", "", "23 %", "12", "150,00"});
            TypeLine(editor, {"Książka", "szt.", "", "5 %", "4", "45,50"});
            answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the invoice's printout offered");
            QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); }, 20000))
                << SeenWindows(answers);
        }

        // "Koryguj": the correction opens with the invoice's positions.
        ASSERT_TRUE(OpenListedEntry(window, invoiceKey)) << SeenWindows(answers);
        trade::ui::TDocumentEditor* started = StartCorrection(window, answers);
        ASSERT_TRUE(started);
        trade::ui::TDocumentEditor& correction = *started;
        correctionKey = correction.Key();
        // The books' row chosen, two typed over the four, Enter.
        controls::TVSTGrid* grid = correction.Pozycje()->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        Settle();
        trade::ui::TPozycje& panel = *correction.Pozycje();
        ASSERT_EQ(panel.cbNazwa()->Text(), "Książka"_w);
        TypeOver(panel.edIlosc(), "2");
        QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
        Settle();
        TypeOver(correction.Ogolne()->cbPrzyczyna(), "Zwrot towaru");
        // The editor tells the amount to refund.
        EXPECT_NE(correction.findChild<QLabel*>("lbDoZaplaty")->text().toStdString().find("-95,55"), std::string::npos);

        // OK saves it; its printout is saved as a PDF.
        const fs::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "korekta");
        ASSERT_FALSE(pdf.empty());
        ExpectTheCorrectionsPrintout(PlainPdfText(pdf));

        // The list: the correction beneath its invoice, drawn as a
        // correction.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);
        ASSERT_EQ(window.EntryRowTexts().size(), 2u);
        EXPECT_EQ(window.EntryRowTexts()[0], "nr "_w + util::StripMonthKey(invoiceKey) + "\xA0\xA0" + "Hurtownia Beta");
        EXPECT_EQ(window.EntryRowTexts()[1], "korekta");
        EXPECT_EQ(window.EntryKeys()[1], correctionKey);
        EXPECT_EQ(window.EntryRowLook(0).Image, (app::RowImage{app::RowImageList::kDok, 0}));
        EXPECT_EQ(window.EntryRowLook(1).Image, (app::RowImage{app::RowImageList::kDok, 7}));
    }

    // After a restart the stored correction, opened from its row, prints
    // the same ("Duplikat", saved as a PDF).
    std::unique_ptr<orv::shell::Program> again = StartAndShow();
    ASSERT_TRUE(again);
    orv::shell::MainWindow& window = again->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    ASSERT_EQ(window.EntryKeys().size(), 2u);
    list->SetItemIndex(1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ShownEditor(window) && ShownEditor(window)->Key() == correctionKey; }, 20000))
        << SeenWindows(answers);
    const fs::path pdf = SaveDuplicateAsPdf(window, answers, home.Path() / "korekta ponownie");
    ASSERT_FALSE(pdf.empty());
    ExpectTheCorrectionsPrintout(PlainPdfText(pdf));
}

}  // namespace
}  // namespace orv::test
