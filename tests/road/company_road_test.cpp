// The own company and the companies section through a day: the first start
// asks the own company's data (and refuses an empty name), "Edytuj moją
// firmę" opens its card on the companies page and the window's caption
// follows its name, and a company of the companies section takes a second
// address and an account on its card; all of it reads back after a restart.
// A buyer typed into an invoice is created with it, printed as typed and
// proposed with its payment term by the next invoice; renamed later, it
// leaves the invoices issued to it as they were.  A buyer without a name
// stops the save.

#include "app/session/session.h"
#include "controls/accounts/konto_memo.h"
#include "controls/contacts/address_combo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/lists/vst_list_box.h"
#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/companies/ui/company_card.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class CompanyRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    static std::unique_ptr<model::TAdresyLista> Addresses(app::Session& session, const std::string& company)
    {
        auto addresses = std::make_unique<model::TAdresyLista>();
        addresses->SetAsString(session.Adresy().ReadString(company, "Adr", ""));
        return addresses;
    }
    // The card shown on the main window; null when none is.
    static trade::ui::TCompanyCard* ShownCard(orv::shell::MainWindow& window)
    {
        auto* card = window.findChild<trade::ui::TCompanyCard*>();
        return card && card->isVisible() ? card : nullptr;
    }
    // The field of the card's company block, typed over and left with Tab.
    static void TypeOverField(trade::ui::TCompanyCard& card, const char* name, const char* utf8)
    {
        auto* field = card.Frame().findChild<controls::TPullMemo3*>(name);
        ASSERT_TRUE(field) << name;
        field->setFocus();
        field->SelectAll();
        road::TypeText(field->GetMemo(), QString::fromUtf8(utf8));
        QTest::keyClick(field->GetMemo(), Qt::Key_Tab);
        road::Settle();
    }
    // The companies section, the company's row chosen and opened with Enter.
    static trade::ui::TCompanyCard* OpenCompany(orv::shell::MainWindow& window, const std::string& company)
    {
        EXPECT_TRUE(window.GoToSection(SectionCode::kCompanies));
        const std::vector<std::string>& keys = window.EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), company);
        if (row == keys.end()) {
            ADD_FAILURE() << "the companies list does not name " << platform::Win1250ToUtf8(company);
            return nullptr;
        }
        auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
        list->SetItemIndex(static_cast<int>(row - keys.begin()));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        trade::ui::TCompanyCard* card = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (card = ShownCard(window)) != nullptr; }));
        return card;
    }
};

TEST_F(CompanyRoad, TheOwnCompanyIsAskedAtTheFirstStartAndEditedOnItsCardAndACompanyKeepsItsAddressesAndAccounts)
{
    using Own = OwnCompanyOfTheRoads;
    const std::string hurt = "Hurtownia Żak"_w;
    const char* account = "11 1020 1026 0000 1002 0123 4567";
    {
        // The first start: "Zamknij" with the name empty is refused with
        // the block's message and the window stays with nothing written;
        // then the data are typed and the window closes.
        app::Session* opened = nullptr;
        std::string prompt;
        std::string refusal;
        bool stayed = false;
        bool written = true;
        answers.Always("MojaFirmaForm", [&](QWidget* window) {
            prompt = WindowText(window);
            answers.Then(
                [&, window](QWidget* message) {
                    refusal = WindowText(message);
                    ClickButton(message, "Nie");
                    QTimer::singleShot(0, window, [&, window] {
                        stayed = window->isVisible();
                        written = opened && opened->Adresy().SectionExists("Moja firma") &&
                                  opened->Adresy().ValueExists("Moja firma", "Adr");
                        TypeOwnCompany(window);
                    });
                },
                "the refusal of an empty name");
            QTimer::singleShot(0, window, [window] { ClickButton(window, "Zamknij"); });
        });
        std::unique_ptr<orv::shell::Program> program = StartProgram();
        ASSERT_TRUE(program);
        app::Session& session = program->GetSession();
        opened = &session;
        orv::shell::MainWindow& window = program->Window();
        program->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !QApplication::activeModalWidget() && session.Adresy().ValueExists("Moja firma", "Adr"); },
            20000));
        EXPECT_NE(prompt.find("Podaj dane Twojej firmy:"), std::string::npos) << prompt;
        EXPECT_NE(refusal.find("Nie podano nazwy firmy."), std::string::npos) << refusal;
        EXPECT_TRUE(stayed);
        EXPECT_FALSE(written);

        // "adresy"/"Moja firma" holds what was typed.
        store::TBiggerIniFile& companies = session.Adresy();
        EXPECT_EQ(platform::Win1250ToUtf8(companies.ReadString("Moja firma", "Nazwa", "")), Own::Name);
        EXPECT_NE(companies.ReadString("Moja firma", "NIP", "").find("676"), std::string::npos);
        std::unique_ptr<model::TAdresyLista> own = Addresses(session, "Moja firma");
        ASSERT_EQ(own->Count(), 1);
        EXPECT_EQ(platform::Win1250ToUtf8(own->GetItem(0)->Street), Own::Street);
        EXPECT_EQ(platform::Win1250ToUtf8(own->GetItem(0)->City), Own::City);
        EXPECT_EQ(own->GetItem(0)->PostalCode, "31-150");

        // The caption names the own company once there are two; a second
        // one is listed as "Dodaj moją firmę" would list it.
        session.Companies().Items().push_back({.Id = "abc", .Path = ""});

        // "Edytuj moją firmę": the card "Moja firma" on the companies page.
        auto* menus = window.findChild<orv::shell::CompanyMenus*>();
        ASSERT_TRUE(menus);
        std::unique_ptr<QMenu> menu = menus->BuildCompaniesMenu();
        QAction* edit = menu->findChild<QAction*>("miEdytujFirme");
        ASSERT_TRUE(edit);
        EXPECT_TRUE(edit->isVisible());
        ASSERT_TRUE(edit->isEnabled());
        edit->trigger();
        trade::ui::TCompanyCard* card = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (card = ShownCard(window)) != nullptr; }));
        EXPECT_EQ(session.CurrentSection(), SectionCode::kCompanies);
        EXPECT_EQ(card->Frame().LayoutMode(), 4);
        EXPECT_TRUE(card->Frame().findChild<controls::TPullMemo3*>("cbFirma")->GetReadOnly());
        // A new street and a new name, OK.
        TypeOverField(*card, "cbUlica", "ul. Zwierzyniecka 3");
        TypeOverField(*card, "cbNazwa", "Pracownia Stolarska Dąb i Syn");
        QTest::mouseClick(card->findChild<QPushButton*>("btnFirmyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownCard(window) == nullptr; }));
        own = Addresses(session, "Moja firma");
        ASSERT_EQ(own->Count(), 1);
        EXPECT_EQ(platform::Win1250ToUtf8(own->GetItem(0)->Street), "ul. Zwierzyniecka 3");
        EXPECT_NE(window.windowTitle().indexOf(QString::fromUtf8("[Moja firma: Pracownia Stolarska Dąb i Syn]")), -1)
            << window.windowTitle().toStdString();
        session.Companies().Items().pop_back();

        // A company of the companies section, as an invoice typed with it
        // stores it: a second address and an account on its card, OK.
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        companies.WriteString(hurt, "Nazwa", hurt);
        companies.WriteString(hurt, "NIP", "5260250995");
        model::TAdresyLista first;
        first.SetAsString("");
        first.GetItem(0)->Street = "ul. Polna 2";
        first.GetItem(0)->PostalCode = "00-950";
        first.GetItem(0)->City = "Warszawa";
        companies.WriteString(hurt, "Adr", first.GetAsString());
        // As the save of a document that named it first files it.
        window.Company().StartState().CompanyTree.Root().Values().Add(hurt);
        window.Company().StartState().CompanyTree.SetModified(true);
        card = OpenCompany(window, hurt);
        ASSERT_TRUE(card);
        auto* buyer = card->Frame().findChild<controls::TAdresCombo*>("cbNabywca");
        ASSERT_TRUE(buyer);
        // "Dodaj adres" of the picker's menu, the address typed.
        buyer->AddAddress();
        TypeOverField(*card, "cbUlica", "ul. Magazynowa 8");
        TypeOverField(*card, "cbKod", "05800");
        TypeOverField(*card, "cbMiasto", "Pruszków");
        TypeOverField(*card, "cbKonto", account);
        QTest::mouseClick(card->findChild<QPushButton*>("btnFirmyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownCard(window) == nullptr; }));
    }

    // After a restart the company reads back the same, and its card shows
    // both addresses and the account.
    std::unique_ptr<orv::shell::Program> again = StartAndShow();
    ASSERT_TRUE(again);
    app::Session& session = again->GetSession();
    EXPECT_EQ(platform::Win1250ToUtf8(session.Adresy().ReadString("Moja firma", "Nazwa", "")),
              "Pracownia Stolarska Dąb i Syn");
    std::unique_ptr<model::TAdresyLista> addresses = Addresses(session, hurt);
    ASSERT_EQ(addresses->Count(), 2);
    std::vector<std::string> streets;
    for (int i = 0; i < addresses->Count(); ++i)
        streets.push_back(platform::Win1250ToUtf8(addresses->GetItem(i)->Street));
    std::sort(streets.begin(), streets.end());
    EXPECT_EQ(streets, (std::vector<std::string>{"ul. Magazynowa 8", "ul. Polna 2"}));
    model::TKontaLista accounts;
    accounts.SetAsString(session.Adresy().ReadString(hurt, "Konta", ""));
    ASSERT_EQ(accounts.Count(), 1);
    EXPECT_NE(accounts.FindByNumber(account), nullptr);
    trade::ui::TCompanyCard* card = OpenCompany(again->Window(), hurt);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Frame().findChild<controls::TAdresCombo*>("cbNabywca")->Addresses()->Count(), 2);
    EXPECT_NE(card->Frame().findChild<controls::TKontoMemo*>("cbKonto")->GetAccountNumber(), "");
}

// The text of a field of the editor's company block (UTF-8).
std::string BlockText(trade::ui::TDocumentEditor& editor, const char* name)
{
    controls::TPullMemo* field = BlockField(&editor, name);
    EXPECT_TRUE(field) << name;
    return field ? field->toPlainText().toStdString() : std::string();
}

// The text with every run of spaces made one: the printout's layout spreads
// a label and its value.
std::string OneSpaced(const std::string& text) { return std::regex_replace(text, std::regex(" +"), " "); }

// The buyer of the road as its user types it into an invoice's block.
struct Buyer {
    static constexpr const char* Name = "Hurtownia Żak";
    static constexpr const char* Street = "ul. Polna 2";
    static constexpr const char* PostalCode = "00-950";
    static constexpr const char* City = "Warszawa";
    static constexpr const char* Nip = "526-025-09-95";
};

// A position and the header fields, the due date typed days after the
// date of issue.
void FillInvoice(trade::ui::TDocumentEditor& editor, int dueDays)
{
    TypeHeaderFields(editor);
    auto* issued = editor.findChild<controls::TMyDateTimePicker*>("edDataWystawienia");
    auto* due = editor.findChild<controls::TMyDateTimePicker*>("edTermin");
    ASSERT_TRUE(issued && due);
    const DateTime dueDate = util::DateOf(issued->Date()) + dueDays;
    TypeDate(due, dueDate);
    EXPECT_EQ(util::DateOf(due->Date()), dueDate) << due->text().toStdString();
    TypeLine(editor, {"Deska sosnowa", "szt.", "16.10.10", "23 %", "10", "25,00"});
}

TEST_F(CompanyRoad, ABuyerTypedIntoAnInvoiceIsFiledPrintedProposedAgainAndKeptByTheInvoiceWhenRenamed)
{
    ORV_REQUIRE_POPPLER();
    namespace fs = std::filesystem;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    store::TBiggerIniFile& companies = session.Adresy();
    store::TBiggerIniFile& invoices = session.Faktury();
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The first invoice: the new buyer typed field by field from its name;
    // the identifier is made from what was typed.
    const std::string first = StartNewInvoice(window, answers);
    ASSERT_FALSE(first.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    for (const auto& [field, text] :
         {std::pair{"cbNazwa", Buyer::Name}, std::pair{"cbUlica", Buyer::Street}, std::pair{"cbKod", Buyer::PostalCode},
          std::pair{"cbMiasto", Buyer::City}, std::pair{"cbNIP", Buyer::Nip}})
        TypeOverAndLeave(BlockField(editor, field), QString::fromUtf8(text));
    const std::string identifier = BlockText(*editor, "cbFirma");
    EXPECT_EQ(identifier, std::string(Buyer::Name) + "; " + Buyer::Street);
    EXPECT_FALSE(editor->Firma()->IdentifierTypedByHand());
    FillInvoice(*editor, 21);
    ASSERT_FALSE(HasFatalFailure());

    // OK; the output dialog offers the printout, kept as a PDF ("Zapisz do
    // pliku", Ctrl+S).  The dialog is on top again for a moment when the
    // save window closes; then it is left alone.  The next offer is
    // declined.
    enum class Offer { kSave, kLeave, kDecline };
    auto offer = std::make_shared<Offer>(Offer::kSave);
    answers.Always("fTestPub", [offer](QWidget* dialog) {
        if (*offer == Offer::kSave) {
            *offer = Offer::kLeave;
            QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
        } else if (*offer == Offer::kDecline) {
            ClickButton(dialog, "Nie");
        }
    });
    const fs::path file = home.Path() / "faktura dla Żaka";
    answers.Then([file](QWidget* dialog) { SaveAsPdf(dialog, file); }, "the save window");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    fs::path pdf = file;
    pdf += ".pdf";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && fs::exists(pdf) && !ShownEditor(window); }, 60000))
        << SeenWindows(answers);

    // "adresy" holds the buyer as typed, with the term its invoice gave.
    const std::string key = platform::Utf8ToWin1250(identifier);
    EXPECT_EQ(platform::Win1250ToUtf8(companies.ReadString(key, "Nazwa", "")), Buyer::Name);
    EXPECT_EQ(companies.ReadString(key, "NIP", ""), Buyer::Nip);
    std::unique_ptr<model::TAdresyLista> addresses = Addresses(session, key);
    ASSERT_EQ(addresses->Count(), 1);
    EXPECT_EQ(platform::Win1250ToUtf8(addresses->GetItem(0)->Street), Buyer::Street);
    EXPECT_EQ(addresses->GetItem(0)->PostalCode, Buyer::PostalCode);
    EXPECT_EQ(platform::Win1250ToUtf8(addresses->GetItem(0)->City), Buyer::City);
    EXPECT_EQ(companies.ReadInteger(key, "TZapl", 0), 21);
    EXPECT_EQ(invoices.ReadString(first, "Odbior", ""), key);
    // The printout names the seller and the buyer as they were typed.
    const std::string text = OneSpaced(PdfText(pdf));
    using Own = OwnCompanyOfTheRoads;
    for (const std::string& expected :
         {std::string(Own::Name), std::string(Own::Street), "31-150 " + std::string(Own::City),
          "NIP: " + std::string(Own::Nip), std::string(Buyer::Name), std::string(Buyer::Street),
          std::string(Buyer::PostalCode) + " " + Buyer::City, "NIP: " + std::string(Buyer::Nip)})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The companies section lists it.
    ASSERT_TRUE(window.GoToSection(SectionCode::kCompanies));
    const std::vector<std::string>& listed = window.EntryKeys();
    EXPECT_NE(std::find(listed.begin(), listed.end(), key), listed.end());
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The second invoice: the buyer picked in the identifier's list: its
    // first letters typed (the field completes them), the list opened with
    // Alt+Down and its row taken with Enter.
    const std::string second = StartNewInvoice(window, answers);
    ASSERT_FALSE(second.empty()) << SeenWindows(answers);
    editor = ShownEditor(window);
    controls::TPullMemo* chooser = BlockField(editor, "cbFirma");
    chooser->setFocus();
    road::Settle();
    TypeText(chooser, QString::fromUtf8("Hurtownia Ż"));
    road::Settle();
    QTest::keyClick(chooser, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(chooser, Qt::Key_Return);
    QTest::keyClick(chooser, Qt::Key_Tab);
    road::Settle();
    EXPECT_EQ(BlockText(*editor, "cbFirma"), identifier);
    EXPECT_EQ(BlockText(*editor, "cbNazwa"), Buyer::Name);
    EXPECT_EQ(BlockText(*editor, "cbNIP"), Buyer::Nip);
    EXPECT_EQ(BlockText(*editor, "cbUlica"), Buyer::Street);
    EXPECT_EQ(BlockText(*editor, "cbKod"), Buyer::PostalCode);
    EXPECT_EQ(BlockText(*editor, "cbMiasto"), Buyer::City);
    auto* issued = editor->findChild<controls::TMyDateTimePicker*>("edDataWystawienia");
    auto* due = editor->findChild<controls::TMyDateTimePicker*>("edTermin");
    EXPECT_EQ(util::DateOf(due->Date()), util::DateOf(issued->Date()) + 21);
    TypeHeaderFields(*editor);
    TypeLine(*editor, {"Deska sosnowa", "szt.", "16.10.10", "23 %", "4", "25,00"});
    *offer = Offer::kDecline;
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);
    EXPECT_EQ(invoices.ReadString(second, "Odbior", ""), key);
    EXPECT_EQ(companies.ReadInteger(key, "TZapl", 0), 21);

    // The buyer renamed on its card in the companies section.
    trade::ui::TCompanyCard* card = OpenCompany(window, key);
    ASSERT_TRUE(card);
    TypeOverField(*card, "cbNazwa", "Hurtownia Żak i Synowie");
    QTest::mouseClick(card->findChild<QPushButton*>("btnFirmyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownCard(window) == nullptr; }));
    EXPECT_EQ(platform::Win1250ToUtf8(companies.ReadString(key, "Nazwa", "")), "Hurtownia Żak i Synowie");
    // The invoices issued to it keep the name and NIP they were issued with.
    const std::string issuedWith = platform::Utf8ToWin1250(std::string(Buyer::Name) + "\t" + Buyer::Nip);
    EXPECT_EQ(invoices.ReadString(first, "NazNIP", ""), issuedWith);
    EXPECT_EQ(invoices.ReadString(second, "NazNIP", ""), issuedWith);

    // The first invoice reopened from its list shows them.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::vector<std::string>& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), first);
    ASSERT_NE(row, keys.end());
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    list->SetItemIndex(static_cast<int>(row - keys.begin()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = ShownEditor(window)) != nullptr; }));
    ASSERT_EQ(editor->Key(), first);
    EXPECT_EQ(BlockText(*editor, "cbNazwa"), Buyer::Name);
    EXPECT_EQ(BlockText(*editor, "cbNIP"), Buyer::Nip);
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); })) << SeenWindows(answers);
}

TEST_F(CompanyRoad, AnInvoiceWhoseNewBuyerHasNoNameIsRefusedAndFilesNoCompany)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);

    // The identifier typed, the name it gave the block emptied again.
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Bez Nazwy"));
    TypeOverAndLeave(BlockField(&editor, "cbNazwa"), QString());
    TypeOverAndLeave(BlockField(&editor, "cbUlica"), QString::fromUtf8("ul. Polna 2"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Deska sosnowa", "szt.", "16.10.10", "23 %", "1", "25,00"});

    // OK: the block's message, and the invoice stays open.
    std::string refusal;
    answers.Then(
        [&](QWidget* message) {
            refusal = WindowText(message);
            ClickButton(message, "OK");
        },
        "the block's message");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    EXPECT_NE(refusal.find("Nie podano nazwy odbiorcy."), std::string::npos) << refusal;
    EXPECT_TRUE(ShownEditor(window));
    EXPECT_FALSE(session.Adresy().SectionExists("Hurtownia Bez Nazwy"));
    EXPECT_EQ(session.Faktury().ReadString(key, "Odbior", ""), "");
    EXPECT_EQ(window.Company().StartState().CompanyTree.Root().Values().IndexOf("Hurtownia Bez Nazwy"), -1);
}

}  // namespace
}  // namespace orv::test
