// The own company's card in its window: the first start, reopening, the
// editor's checks on closing and the keys it writes.

#include "shell/companies/own_company_card.h"

#include "app/settings/option_exchange.h"
#include "controls/accounts/konto_memo.h"
#include "controls/accounts/nip_memo.h"
#include "controls/contacts/contacts_memo.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/main_window/main_window.h"
#include "shell/settings/own_company_window.h"
#include "shell/settings/settings_window.h"
#include "store/company_settings.h"
#include "trade/companies/ui/company_frame.h"

#include "../app/app_test_support.h"
#include "../trade/modal_answer.h"
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace orv::shell;

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using orv::test::TypeText;

bool Focused(controls::TPullMemo3* field)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

void Type(controls::TPullMemo3* field, const char* utf8)
{
    field->setFocus();
    TypeText(field->GetMemo(), QString::fromUtf8(utf8));
    // The fields take a typed text on a short timer.
    orv::test::Settle();
}

// The card's "Adr" with one address.
std::string AddressKey(const std::string& street, const std::string& postalCode, const std::string& city)
{
    model::TAdresyLista addresses;
    addresses.SetAsString("");
    addresses.GetItem(0)->Street = street;
    addresses.GetItem(0)->PostalCode = postalCode;
    addresses.GetItem(0)->City = city;
    return addresses.GetAsString();
}

// The window shown and active, its first focus placed.
void ShowActive(orv::shell::TMojaFirmaForm& window, TFirma& frame)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused(frame.cbNazwa()) || Focused(frame.cbUlica()); }));
}

// The card on a main window as the program places it: the activation
// steps open it, the own-companies menu adds a company named "Beta".
struct CardOnMainWindow {
    CardOnMainWindow(OwnCompanyCard& card, app::Session& session, util::UserPrompts& prompts)
        : steps(card, [this] { return &window; }), company(session),
          window(company, {.Prompts = &prompts, .Activation = &steps})
    {
        menus = orv::shell::CompanyMenus::Install(
            window, {.Prompts = &prompts,
                     .EditOwnCompany = [&card, this] { card.ShowWindow(&window); },
                     .AskName = [](const std::string&, const std::string&,
                                   const util::TStringList&) -> std::optional<std::string> { return "Beta"; }});
    }
    OwnCompanyActivation steps;
    app::OpenCompany company;
    orv::shell::MainWindow window;
    orv::shell::CompanyMenus* menus = nullptr;
};

class OwnCompanyCardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Started()); }
    store::TBiggerIniFile& Companies() { return session_.Get().Adresy(); }
    std::string Key(const char* key) { return Companies().ReadString("Moja firma", key, "<none>"); }

    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    OwnCompanyCard card_{session_.Get(), prompts_};
};

TEST_F(OwnCompanyCardTest, ANewCompanyTypesItsCardAndTheKeysAreStoredAsThePrintoutsReadThem)
{
    EXPECT_TRUE(card_.LacksAddress());
    bool nameFirst = false;
    bool chooserHidden = false;
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        TFirma& frame = card_.Frame();
        ShowActive(window, frame);
        nameFirst = Focused(frame.cbNazwa());
        chooserHidden = frame.findChild<orv::controls::TPullMemo3*>("cbFirma")->isHidden() &&
                        frame.findChild<QCheckBox*>("cxInne")->isHidden() &&
                        frame.findChild<orv::controls::TPullMemo3*>("cbREGON")->isVisible();
        Type(frame.cbNazwa(), "Pracownia Stolarska Dąb");
        Type(frame.cbUlica(), "ul. Św. Filipa 17");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbKod"), "31150");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbMiasto"), "Kraków");
        Type(frame.findChild<orv::controls::TNipMemo*>("cbNIP"), "6762468549");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbREGON"), "351558390");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbBDO"), "000123456");
        Type(frame.findChild<orv::controls::TKontoMemo*>("cbKonto"), "61109010140000071219812874");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbKontakt"), "12 345 67 89");
        window.findChild<QPushButton*>("btnZamknij")->click();
    };
    card_.ShowWindow(nullptr);

    EXPECT_TRUE(nameFirst);
    EXPECT_TRUE(chooserHidden);
    // Nothing was missing: no question.
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_FALSE(card_.LacksAddress());

    model::TKontaLista accounts;
    accounts.Add(accounts.NewItem());
    accounts.GetItem(0)->Number = "61 1090 1014 0000 0712 1981 2874";
    EXPECT_EQ(Key("Nazwa"), "Pracownia Stolarska Dąb"_w);
    EXPECT_EQ(Key("NIP"), "6762468549");
    EXPECT_EQ(Key("REGON"), "351558390");
    EXPECT_EQ(Key("BDO"), "000123456");
    EXPECT_EQ(Key("Adr"), AddressKey("ul. Św. Filipa 17"_w, "31-150", "Kraków"_w));
    EXPECT_EQ(Key("Konta"), accounts.GetAsString());
    EXPECT_EQ(Key("Tel"), "Telefon=12 345 67 89");
    // Defaults leave no key: the first account, no address picked.
    EXPECT_EQ(Key("Konto"), "<none>");
    EXPECT_EQ(Key("OstAdr"), "<none>");
    // The block is back out of the window, its chooser shown again.
    EXPECT_EQ(card_.Frame().parentWidget(), nullptr);
    EXPECT_FALSE(card_.Frame().findChild<orv::controls::TPullMemo3*>("cbFirma")->isHidden());
}

TEST_F(OwnCompanyCardTest, ReopeningANamedCardStartsInTheStreetAndAnUnchangedCardIsSavedAgain)
{
    Companies().WriteString("Moja firma", "Nazwa", "Firma Ala");
    Companies().WriteString("Moja firma", "Tel", "E-mail=ala@firma.pl\x95Telefon=500 600 700");
    bool streetFirst = false;
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        ShowActive(window, card_.Frame());
        streetFirst = Focused(card_.Frame().cbUlica());
        QTest::keyClick(&window, Qt::Key_Escape);
    };
    // The editor's check asks for the missing address, NIP and REGON: saved
    // nonetheless.
    prompts_.answers = {util::kPromptYes};
    card_.ShowWindow(nullptr);
    EXPECT_TRUE(streetFirst);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text,
              "Nie określono ulicy firmy. Nie podano kodu pocztowego firmy. Nie określono miasta firmy. Nie podano "
              "numeru identyfikacji podatkowej firmy. Nie określono numeru REGON firmy. \n\nCzy mimo wszystko "
              "chcesz kontynuować?"_w);
    EXPECT_EQ(Key("Nazwa"), "Firma Ala");
    EXPECT_EQ(Key("Tel"), "E-mail=ala@firma.pl\x95Telefon=500 600 700");
    // An empty address stands in the card now: the window is not offered
    // at the next start.
    EXPECT_FALSE(card_.LacksAddress());
}

// "Nie wymagaj kodu" ticked in the settings (written as its page writes
// it): the check on closing leaves the postal code out.
TEST_F(OwnCompanyCardTest, APostalCodeNotRequiredInTheSettingsIsNotAskedFor)
{
    app::WriteOption(session_.Get().Ovconfig(), store::CompanyCardSettings::kPostalCodeOptional, true);
    Companies().WriteString("Moja firma", "Nazwa", "Firma Ala");
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        ShowActive(window, card_.Frame());
        QTest::keyClick(&window, Qt::Key_Escape);
    };
    prompts_.answers = {util::kPromptYes};
    card_.ShowWindow(nullptr);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text,
              "Nie określono ulicy firmy. Nie określono miasta firmy. Nie podano numeru identyfikacji podatkowej "
              "firmy. Nie określono numeru REGON firmy. \n\nCzy mimo wszystko chcesz kontynuować?"_w);
}

TEST_F(OwnCompanyCardTest, ClosingWithoutANameKeepsTheWindowOpenWithTheEditorsMessage)
{
    bool stayed = false;
    bool nameFocused = false;
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        TFirma& frame = card_.Frame();
        ShowActive(window, frame);
        Type(frame.cbUlica(), "Rynek 1");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbKod"), "31042");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbMiasto"), "Kraków");
        Type(frame.findChild<orv::controls::TNipMemo*>("cbNIP"), "6762468549");
        Type(frame.findChild<orv::controls::TPullMemo3*>("cbREGON"), "351558390");
        prompts_.answers = {util::kPromptNo};
        window.findChild<QPushButton*>("btnZamknij")->click();
        stayed = window.isVisible();
        nameFocused = QTest::qWaitFor([&] { return Focused(frame.cbNazwa()); });
        // The name typed, the window closes.
        Type(frame.cbNazwa(), "Ala");
        window.close();
    };
    card_.ShowWindow(nullptr);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(nameFocused);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie podano nazwy firmy. \n\nCzy mimo wszystko chcesz kontynuować?"_w);
    EXPECT_EQ(Key("Nazwa"), "Ala");
    EXPECT_EQ(Key("NIP"), "6762468549");
}

// A NIP whose check digit is wrong: the red corner says so in its tip, and
// closing the card asks once; No keeps the window open on the NIP, Yes
// saves it as typed.
TEST_F(OwnCompanyCardTest, AWrongNipIsAskedAboutOnceBeforeTheCardIsSaved)
{
    Companies().WriteString("Moja firma", "Nazwa", "Firma Ala");
    Companies().WriteString("Moja firma", "Adr", AddressKey("Rynek 1", "31-042", "Kraków"_w));
    Companies().WriteString("Moja firma", "REGON", "351558390");
    QString tip;
    bool stayed = false;
    bool nipFocused = false;
    std::string keptMeanwhile;
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        TFirma& frame = card_.Frame();
        ShowActive(window, frame);
        auto* nip = frame.findChild<orv::controls::TNipMemo*>("cbNIP");
        Type(nip, "6762468543");
        frame.cbNazwa()->setFocus();
        orv::test::Settle();
        tip = nip->toolTip();
        prompts_.answers = {util::kPromptNo};
        window.findChild<QPushButton*>("btnZamknij")->click();
        stayed = window.isVisible();
        nipFocused = QTest::qWaitFor([&] { return Focused(nip); });
        keptMeanwhile = Key("NIP");
        prompts_.answers = {util::kPromptYes};
        window.findChild<QPushButton*>("btnZamknij")->click();
    };
    card_.ShowWindow(nullptr);
    EXPECT_EQ(tip, controls::ToQString(controls::TNipMemo::kInvalidNipTip));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(nipFocused);
    EXPECT_EQ(keptMeanwhile, "<none>");
    // One question each time, the wrong NIP its only subject.
    ASSERT_EQ(prompts_.shown.size(), 2u);
    for (const auto& shown : prompts_.shown)
        EXPECT_EQ(shown.Text,
                  "Nieprawidłowy numer identyfikacji podatkowej firmy. \n\nCzy mimo wszystko chcesz kontynuować?"_w);
    EXPECT_EQ(Key("NIP"), "6762468543");
}

// The field of the window that holds the focus (a memo's inner editor
// counts as its memo).
std::string FocusedField(const QWidget* window)
{
    for (const QWidget* widget = QApplication::focusWidget(); widget && widget != window;
         widget = widget->parentWidget())
        if (widget->objectName().startsWith("cb") || widget->objectName().startsWith("btn"))
            return widget->objectName().toStdString();
    return "?";
}

// Tab walks the card as its rows read: the name, the street with the buyer
// address beside it, the postal code and city, NIP and REGON, the account
// in the row below them, BDO, the contacts, then "Zamknij"; Shift+Tab
// walks back the same way.
TEST_F(OwnCompanyCardTest, TabWalksTheFieldsAsTheirRowsRead)
{
    const std::vector<std::string> rows = {"cbNazwa", "cbUlica", "cbNabywca", "cbKod",      "cbMiasto",  "cbNIP",
                                           "cbREGON", "cbKonto", "cbBDO",     "cbKontakty", "cbKontakt", "btnZamknij"};
    std::vector<std::string> forward, backward;
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        ShowActive(window, card_.Frame());
        card_.Frame().cbNazwa()->setFocus();
        orv::test::Settle();
        forward.push_back(FocusedField(&window));
        for (size_t i = 1; i < rows.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            orv::test::Settle();
            forward.push_back(FocusedField(&window));
        }
        backward.push_back(FocusedField(&window));
        for (size_t i = 1; i < rows.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            orv::test::Settle();
            backward.push_back(FocusedField(&window));
        }
        // The empty card is saved as it is.
        prompts_.answers = {util::kPromptYes};
        window.close();
    };
    card_.ShowWindow(nullptr);
    EXPECT_EQ(forward, rows);
    EXPECT_EQ(backward, std::vector<std::string>(rows.rbegin(), rows.rend()));
}

// "Moja firma" of the settings: the window closes, the company is opened
// again and its activation shows the card; "Edytuj moją firmę" shows it too.
TEST_F(OwnCompanyCardTest, TheSettingsAndTheCompaniesMenuOpenTheCard)
{
    Companies().WriteString("Moja firma", "Nazwa", "Firma Ala");
    Companies().WriteString("Moja firma", "Adr",
                            "Rynek 1\x95"
                            "31-042\x95Kraków"_w);
    int shown = 0;
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        ++shown;
        window.show();
        prompts_.answers = {util::kPromptYes};
        window.close();
    };
    CardOnMainWindow composed(card_, session_.Get(), prompts_);
    orv::shell::MainWindow& window = composed.window;
    orv::shell::CompanyMenus* menus = composed.menus;
    // A card with its address is not offered at the start.
    window.show();
    EXPECT_EQ(shown, 0);

    test::ModalAnswer<orv::shell::TKonfiguracjaForm> settings([](orv::shell::TKonfiguracjaForm& form) {
        auto* button = form.findChild<QPushButton*>("btnOpenMojaFirma");
        ASSERT_TRUE(button->isEnabled());
        button->click();
    });
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    EXPECT_TRUE(settings.seen);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(window.Activation().OpenCompany);

    std::unique_ptr<QMenu> menu = menus->BuildCompaniesMenu();
    QAction* edit = menu->findChild<QAction*>("miEdytujFirme");
    ASSERT_TRUE(edit->isEnabled());
    edit->trigger();
    EXPECT_EQ(shown, 2);

    // A new own company has no address: its card opens once it is open.
    menus->AddCompany();
    EXPECT_EQ(session_.Get().CurrentCompanyIndex(), 1u);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Key("Nazwa"), "Beta");

    // The users are edited on the organizer's employee cards.
    std::unique_ptr<QMenu> users = menus->BuildUsersMenu();
    QAction* editUsers = users->findChild<QAction*>("miEdytujUzytkownikow");
    ASSERT_NE(editUsers, nullptr);
    EXPECT_FALSE(editUsers->isEnabled());
    EXPECT_FALSE(editUsers->toolTip().isEmpty());
    window.close();
}

// The card opened by the activation at the end of a company reload takes
// the keys the user types over its fields: the reload's key lock is gone
// by then.  Reached from "Moja firma" of the settings and by a new own
// company switched to.
TEST_F(OwnCompanyCardTest, TheCardOpenedAfterAReloadTakesTheTypedData)
{
    Companies().WriteString("Moja firma", "Nazwa", "Firma Ala");
    Companies().WriteString("Moja firma", "Adr", AddressKey("Rynek 1", "31-042", "Kraków"_w));
    int shown = 0;
    const char* street = "";
    card_.RunWindow = [&](orv::shell::TMojaFirmaForm& window) {
        ++shown;
        TFirma& frame = card_.Frame();
        ShowActive(window, frame);
        const std::vector<std::pair<controls::TPullMemo3*, const char*>> fields = {
            {frame.cbUlica(), street},
            {frame.findChild<orv::controls::TPullMemo3*>("cbKod"), "31150"},
            {frame.findChild<orv::controls::TPullMemo3*>("cbMiasto"), "Kraków"},
            {frame.findChild<orv::controls::TNipMemo*>("cbNIP"), "6762468549"},
            {frame.findChild<orv::controls::TPullMemo3*>("cbREGON"), "351558390"}};
        for (auto [field, text] : fields) {
            field->setFocus();
            field->SelectAll();
            TypeText(field->GetMemo(), QString::fromUtf8(text));
            orv::test::Settle();
        }
        window.findChild<QPushButton*>("btnZamknij")->click();
    };
    CardOnMainWindow composed(card_, session_.Get(), prompts_);
    orv::shell::MainWindow& window = composed.window;
    orv::shell::CompanyMenus* menus = composed.menus;
    window.show();
    ASSERT_EQ(shown, 0);

    // The settings' "Moja firma".
    street = "Rynek 2";
    test::ModalAnswer<orv::shell::TKonfiguracjaForm> settings(
        [](orv::shell::TKonfiguracjaForm& form) { form.findChild<QPushButton*>("btnOpenMojaFirma")->click(); });
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(Key("Adr"), AddressKey("Rynek 2", "31-150", "Kraków"_w));
    EXPECT_EQ(Key("NIP"), "6762468549");

    // A second own company, switched to: its card has no address.
    street = "ul. Długa 5";
    menus->AddCompany();
    ASSERT_EQ(session_.Get().CurrentCompanyIndex(), 1u);
    ASSERT_EQ(shown, 2);
    EXPECT_EQ(Key("Nazwa"), "Beta");
    EXPECT_EQ(Key("Adr"), AddressKey("ul. Długa 5"_w, "31-150", "Kraków"_w));
    EXPECT_EQ(Key("REGON"), "351558390");
    // Nothing was missing: no question.
    EXPECT_TRUE(prompts_.shown.empty());
    window.close();
}

}  // namespace
}  // namespace orv::trade::ui
