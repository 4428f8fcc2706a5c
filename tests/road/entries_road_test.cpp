// The entry list and the editor's frame through a day: the owner issues
// two invoices and renumbers them 9 and 11, which the list shows in that
// order; corrects invoice 9 ("Koryguj"), zeroing one position with the
// reason "Zwrot towaru", and finds the correction's row beneath it; prints
// a duplicate of invoice 11; and, typing a remark into invoice 11, tries
// another section, which asks first and stays where it was on "Anuluj".

#include "app/session/session.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/grids/vst_grid.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "controls/search/search_memo.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
namespace fs = std::filesystem;

class EntriesRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    // A new invoice for Hurtownia Beta with the lines, saved with OK and
    // no printout: its key.
    std::string IssueInvoice(orv::shell::MainWindow& window, std::vector<TypedLine> lines)
    {
        const std::string key = StartNewInvoice(window, answers);
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (!editor) {
            ADD_FAILURE() << "no editor for the new invoice";
            return {};
        }
        TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(*editor);
        for (const TypedLine& line : lines)
            TypeLine(*editor, line);
        SaveShown(window);
        return key;
    }
    // OK clicked in the shown editor, the printout offered declined.
    void SaveShown(orv::shell::MainWindow& window)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); }, 20000));
    }
    // "Zmień nr" on the open invoice: the counter typed anew, OK.
    void ChangeCounter(orv::shell::MainWindow& window, const char* counter)
    {
        answers.Then(
            [counter](QWidget* question) {
                auto* label = question->findChild<QLabel*>("LabelPolecenie");
                auto* field = label ? qobject_cast<controls::TPullMemo3*>(label->buddy()) : nullptr;
                if (!field) {
                    ADD_FAILURE() << "no number field";
                    question->close();
                    return;
                }
                QWidget* memo = field->GetMemo();
                memo->setFocus();
                QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(memo, Qt::Key_Backspace);
                QTest::keyClicks(memo, counter);
                Settle();
                ClickButton(question, "OK");
            },
            "the new number");
        QTest::mouseClick(window.findChild<QPushButton*>("btnZmienNr"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 20000));
    }
    // The number with its counter (the digits it starts with) replaced.
    static std::string WithCounter(const std::string& key, const std::string& counter)
    {
        const std::string number = util::StripMonthKey(key);
        const size_t digits = number.find_first_not_of("0123456789");
        return key.substr(0, key.size() - number.size()) + counter +
               (digits == std::string::npos ? std::string() : number.substr(digits));
    }
    static QStringList Rows(orv::shell::MainWindow& window)
    {
        QStringList rows;
        for (const std::string& row : window.EntryRowTexts())
            rows << controls::ToQString(row);
        return rows;
    }
};

TEST_F(EntriesRoad, InvoicesAreRenumberedCorrectedAndPrintedAgain)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    store::TBiggerIniFile& invoices = *session.GetKindStore(SectionCode::kSalesInvoice);

    const std::string first = IssueInvoice(window, {{"Papier ksero", "ryz", "", "23 %", "2", "20,00"},
                                                    {"Toner", "szt.", "", "23 %", "1", "10,00"}});
    const std::string second = IssueInvoice(window, {{"Segregator", "szt.", "", "23 %", "3", "8,00"}});
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    // The first becomes 9, the second 11: the list orders them by number,
    // not as their texts sort ("11" before "9").
    ASSERT_TRUE(OpenListedEntry(window, first));
    EXPECT_EQ(window.Headline().Text(), "Edycja faktury nr "_w + util::StripMonthKey(first) + ":");
    ChangeCounter(window, "9");
    const std::string nine = WithCounter(first, "9");
    EXPECT_TRUE(
        Rows(window).contains(controls::ToQString("nr "_w + util::StripMonthKey(nine) + "\xA0\xA0Hurtownia Beta")))
        << Rows(window).join('|').toStdString();
    EXPECT_TRUE(window.Headline().Modified());
    SaveShown(window);
    ASSERT_TRUE(OpenListedEntry(window, second));
    ChangeCounter(window, "11");
    SaveShown(window);
    const std::string eleven = WithCounter(second, "11");
    EXPECT_EQ(window.EntryKeys(), (std::vector<std::string>{nine, eleven}));
    // Stored under the new keys; the old sections are gone.
    EXPECT_TRUE(invoices.SectionExists(eleven));
    EXPECT_FALSE(invoices.SectionExists(second));
    EXPECT_FALSE(invoices.SectionExists(first));

    // "Koryguj" on invoice 9: its correction opens with the invoice's
    // positions; one is zeroed for the goods given back.
    ASSERT_TRUE(OpenListedEntry(window, nine));
    trade::ui::TDocumentEditor* correction = StartCorrection(window, answers);
    ASSERT_TRUE(correction);
    const std::string correctionKey = correction->Key();
    EXPECT_TRUE(window.Headline().Text().starts_with("Edycja korekty nr "_w)) << window.Headline().Text();
    EXPECT_EQ(correction->Pozycje()->btnUsun()->text(), "Wyzeruj");
    controls::TVSTGrid* grid = correction->Pozycje()->Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    Settle();
    QTest::mouseClick(correction->Pozycje()->btnUsun(), Qt::LeftButton);
    Settle();
    TypeOver(correction->Ogolne()->cbPrzyczyna(), "Zwrot towaru");
    SaveShown(window);
    store::TBiggerIniFile& corrections = *session.GetKindStore(SectionCode::kCorrection);
    ASSERT_TRUE(corrections.SectionExists(correctionKey));
    EXPECT_EQ(corrections.ReadString(correctionKey, "Przycz", ""), "Zwrot towaru");
    // The correction's row stands beneath its invoice and opens it.
    ASSERT_EQ(window.EntryRowTexts().size(), 3U);
    EXPECT_EQ(window.EntryRowTexts()[1], "korekta");
    EXPECT_EQ(window.EntryKeys()[1], correctionKey);
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    list->SetItemIndex(1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownEditor(window) != nullptr; }, 20000));
    EXPECT_EQ(ShownEditor(window)->Key(), correctionKey);
    EXPECT_TRUE(window.Headline().Text().starts_with("Edycja korekty nr "_w));

    // "Duplikat" of invoice 11: saved as a PDF marked as a duplicate with
    // today's date.
    ASSERT_TRUE(OpenListedEntry(window, eleven));
    const fs::path pdf = SaveDuplicateAsPdf(window, answers, home.Path() / "duplikat");
    ASSERT_FALSE(pdf.empty());
    ORV_REQUIRE_POPPLER();
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("DUPLIKAT"), std::string::npos) << text;
    int year = 0, month = 0, day = 0;
    util::DecodeDate(util::Now(), year, month, day);
    char today[16];
    std::snprintf(today, sizeof today, "%02d.%02d.%04d", day, month, year);
    EXPECT_NE(text.find(today), std::string::npos) << today << "\n" << text;

    // A remark typed and not saved: another section asks first, and
    // "Anuluj" stays with the invoice.
    TypeOver(ShownEditor(window)->Ogolne()->cbUwagi(), "Pilne");
    answers.Then([](QWidget* question) { ClickButton(question, "Anuluj"); }, "the unsaved invoice");
    EXPECT_FALSE(window.GoToSection(SectionCode::kCompanies));
    EXPECT_TRUE(answers.AllUsed());
    EXPECT_EQ(session.CurrentSection(), SectionCode::kSalesInvoice);
    ASSERT_NE(ShownEditor(window), nullptr);
    EXPECT_EQ(ShownEditor(window)->Key(), eleven);
    EXPECT_TRUE(window.Headline().Modified());
    // "Nie": the remark goes, and so does the section.
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the unsaved invoice again");
    EXPECT_TRUE(window.GoToSection(SectionCode::kCompanies));
    EXPECT_TRUE(answers.AllUsed());
    EXPECT_EQ(invoices.ReadString(eleven, "Uwagi", "").find("Pilne"), std::string::npos);
}

TEST_F(EntriesRoad, AGoodsItemAndACompanyOpenFromTheirSearch)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(IssueInvoice(window, {{"Papier ksero", "ryz", "", "23 %", "2", "20,00"},
                                       {"Toner", "szt.", "", "23 %", "1", "10,00"}})
                     .empty());

    SwitchSearchOn(window, answers);

    // In the goods, a part of the name finds the toner; Enter opens its
    // card.
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    auto find = [&](SectionCode section, const char* typed) {
        EXPECT_TRUE(window.GoToSection(section));
        auto* field = window.findChild<controls::TSzukaczMemo*>("cbSzukacz");
        if (!field || field->isHidden()) {
            ADD_FAILURE() << "no search field in section " << model::ToInt(section);
            return;
        }
        field->GetMemo()->setFocus();
        TypeText(field->GetMemo(), typed);
        Settle();
    };
    auto openFirst = [&] {
        list->SetItemIndex(0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        Settle();
    };
    find(SectionCode::kGoods, "ton");
    EXPECT_EQ(Rows(window), QStringList{"Toner"});
    openFirst();
    EXPECT_TRUE(window.Headline().Text().find("Toner") != std::string::npos) << window.Headline().Text();

    // In the companies, a word of the name finds the wholesaler.
    find(SectionCode::kCompanies, "beta");
    ASSERT_EQ(Rows(window).size(), 1) << Rows(window).join('|').toStdString();
    EXPECT_TRUE(Rows(window)[0].contains("Beta", Qt::CaseInsensitive)) << Rows(window)[0].toStdString();
    openFirst();
    EXPECT_TRUE(window.Headline().Text().find(window.EntryKeys()[0]) != std::string::npos) << window.Headline().Text();
}

}  // namespace
}  // namespace orv::test
