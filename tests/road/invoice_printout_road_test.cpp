// A saved invoice printed again: the own company typed at the first start
// with its account, REGON, BDO and telephone; an invoice for a new buyer
// with a service line typed with its unit and PKWiU and a due date typed
// by hand, confirmed and kept without a printout; reopened from the list,
// confirmed again and saved at the output dialog as a PDF.  The PDF shows
// the seller's block whole, the line's unit and code, the due date and the
// issuer, and the own company's printed own field.  A telephone typed into the buyer's block of the reopened invoice
// and never saved is in its duplicate's printout.

#include "app/session/session.h"
#include "controls/fields/my_date_time_picker.h"
#include "model/document_kinds.h"
#include "model/organizer/company_cards.h"
#include "model/organizer/own_fields.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/date_time.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_hand.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

std::string WithoutSpaces(std::string text)
{
    // No-break spaces as well.
    for (size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0"))
        text.erase(at, 2);
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

class InvoicePrintoutRoad : public RoadTest {};

TEST_F(InvoicePrintoutRoad, AReopenedInvoicePrintsTheSellersAccountRegonBdoPhoneLineCodesDueDateAndIssuer)
{
    ORV_REQUIRE_POPPLER();
    // The own company at the first start: besides what every road types,
    // its BDO number and a telephone among its contacts.
    answers.Always("MojaFirmaForm", [](QWidget* window) {
        for (const auto& [field, text] : {std::pair{"cbBDO", "000123456"}, std::pair{"cbKontakty", "Telefon"},
                                          std::pair{"cbKontakt", "12 345 67 89"}})
            EXPECT_TRUE(road::TypeInto(window, field, QString::fromUtf8(text))) << field;
        TypeOwnCompany(window);
    });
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
        TypeDate(editor.findChild<orv::controls::TMyDateTimePicker*>("edTermin"), util::EncodeDate(2027, 1, 13));
        TypeLine(editor, {"Usługa montażu", "godz.", "43.21.10-00.00", "23 %", "8", "150,00"});
        // OK saves; the printout it offers is declined.
        answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "\"Czy chcesz wydrukować?\": Nie");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); })) << SeenWindows(answers);
    }

    trade::ui::TDocumentEditor* reopened = OpenListedEntry(window, key);
    ASSERT_TRUE(reopened) << SeenWindows(answers);
    auto* edTermin = reopened->findChild<orv::controls::TMyDateTimePicker*>("edTermin");
    EXPECT_EQ(util::DateOf(edTermin->Date()), util::EncodeDate(2027, 1, 13)) << edTermin->text().toStdString();

    // The own company's own field marked for printing and its value on the
    // company's own-fields card, as the organizer of an earlier installation
    // left them: the value prints among the seller's marks.
    {
        app::Session& session = program->GetSession();
        model::TMojePolaLista definitions;
        auto definition = definitions.NewItem();
        static_cast<model::TMojePole*>(definition.get())->Name = platform::Utf8ToWin1250("Kapitał zakładowy");
        static_cast<model::TMojePole*>(definition.get())->Print = true;
        definitions.Add(std::move(definition));
        model::WriteOwnFields(session.Ovconfig(), SectionCode::kCompanies, definitions);
        model::TMojeLista cards(nullptr);
        auto card = cards.NewItem();
        static_cast<model::TMoje*>(card.get())->OwnFields = platform::Utf8ToWin1250("50 000 zł");
        cards.Add(std::move(card));
        session.Notatnik().WriteString("Moja firma", model::DocumentKindKey(SectionCode::kMyEntries),
                                       cards.GetAsString());
    }
    const fs::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "faktura ponownie");
    ASSERT_FALSE(pdf.empty());
    const std::string text = PdfText(pdf);
    const std::string packed = WithoutSpaces(text);
    for (const std::string& expected : {std::string(OwnCompanyOfTheRoads::Account), std::string("351558390"),
                                        std::string("000123456"), std::string("123456789"), std::string("13.01.2027"),
                                        std::string("AnnaNowak"), std::string("Kapitałzakładowy:50000zł")})
        EXPECT_NE(packed.find(expected), std::string::npos) << expected << "\n" << text;
    // The line with its code and unit (the entry keeps a unit without its
    // closing full stop).
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Usługa montażu +43\.21\.10-00\.00 +godz +8 +150,00)"))) << text;

    // The buyer's telephone typed into the block of the invoice opened
    // again, the company not saved: "Duplikat" prints the telephone typed.
    trade::ui::TDocumentEditor* edited = OpenListedEntry(window, key);
    ASSERT_TRUE(edited) << SeenWindows(answers);
    for (const auto& [field, text] : {std::pair{"cbKontakty", "Telefon"}, std::pair{"cbKontakt", "601 200 300"}})
        EXPECT_TRUE(road::TypeInto(edited->Firma(), field, QString::fromUtf8(text))) << field;
    answers.Always("fTestPub", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier); });
    const fs::path duplicate = home.Path() / "duplikat z telefonem";
    answers.Then([duplicate](QWidget* dialog) { SaveAsPdf(dialog, duplicate); }, "the save window");
    QTest::mouseClick(window.findChild<QPushButton*>("btnDuplikat"), Qt::LeftButton);
    fs::path duplicatePdf = duplicate;
    duplicatePdf += ".pdf";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && fs::exists(duplicatePdf); }, 60000))
        << SeenWindows(answers);
    const std::string duplicateText = PdfText(duplicatePdf);
    EXPECT_NE(WithoutSpaces(duplicateText).find("601200300"), std::string::npos) << duplicateText;
    // Left without saving: the company's card never held it.
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the question whether to save");
    QTest::mouseClick(edited->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); })) << SeenWindows(answers);
    EXPECT_EQ(program->GetSession().Adresy().ReadString("Hurtownia Beta", "Tel", "").find("601"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
