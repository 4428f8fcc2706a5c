/*
 * Drives the account dialog, the account field and the tax-number field with simulated keys, focus
 * changes and menus, then checks the text, error mark and default button that follow. Three
 * fixtures each show a window and wait until it is active, since typing and focus depend on that.
 * Much of the controls' work runs from short timers, so tests wait with Settle or QTest::qWaitFor
 * before reading such results. Menus and dialogs are answered by timers, set up before the call
 * that opens them. The account list, prompts and callback data live in the fixtures, where a test
 * can change them between steps.
 */
#include "../common/recording_prompts.h"
#include "controls/accounts/konto_form.h"
#include "controls/accounts/konto_memo.h"
#include "controls/accounts/nip_memo.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/memos/mem_utils.h"
#include "controls/text/qt_text.h"
#include "forms/dialog_test_support.h"
#include "model/bank_accounts.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::model::TKontaLista;
using orv::model::TKonto;
using orv::test::Settle;

namespace {

// A whole Polish account number, as digits and as the field shows it: two check digits, then six
// groups of four (2 + 6 × 4 = 26).
const std::string kNrb = "61109010140000071219812874";
const std::string kNrbShown = "61 1090 1014 0000 0712 1981 2874";

void Type(TPullMemo3* field, const std::string& ascii)
{
    QTest::keyClicks(field->GetMemo(), QString::fromStdString(ascii));
}

// Picks the menu entry with the caption once a popup menu is up (the arrow
// opens it from a timer), collecting the captions on the way.
void PickFromMenu(const std::string& caption, std::vector<std::string>* captions = nullptr, int tries = 200)
{
    // Each attempt is one 5 ms timer that starts the next with one try fewer, so 200 tries allow
    // about a second. The function returns at once: call it before the step that opens the menu,
    // and keep the vector behind captions alive until the menu has been answered.
    QTimer::singleShot(5, [caption, captions, tries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries > 0)
                PickFromMenu(caption, captions, tries - 1);
            else
                ADD_FAILURE() << "no menu came up";
            return;
        }
        // A pass of its own, because the loop below returns at the match and would miss the
        // captions after it.
        for (QAction* action : menu->actions()) {
            if (captions && !action->isSeparator())
                captions->push_back(FromQString(action->text()));
        }
        for (QAction* action : menu->actions()) {
            if (FromQString(action->text()) == caption) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
        ADD_FAILURE() << "no menu entry " << caption;
    });
}

// The account dialog, shown as a window of its own, with a button to leave
// the fields for.
class AccountForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TKontoForm>();
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // Taking the focus here also leaves the field that had it, which is when the bank code is
    // checked. A failed ASSERT ends this helper, not the calling test.
    void Focus(TPullMemo3* field)
    {
        field->GetMemo()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->IsMemoFocused());
    }

    std::unique_ptr<TKontoForm> form_;
};

TEST_F(AccountForm, AccountNumberFormatsAsTyped)
{
    TPullMemo3* number = form_->cbKonto();
    Focus(number);
    struct Step {
        std::string keys;
        std::string shown;
    };
    // The steps build on one another, since the field is not cleared between them.
    for (const Step& s : std::vector<Step>{
             {"6", "6"},
             {"1", "61 "},
             {"1090", "61 1090 "},
             {"1", "61 1090 1"},
             {"a", "61 1090 1"},  // a letter after the first two is dropped
         }) {
        Type(number, s.keys);
        EXPECT_EQ(number->GetText(), s.shown) << s.keys;
    }
    // Backspace back to a full group leaves the space after it out until
    // the next digit.
    QTest::keyClick(number->GetMemo(), Qt::Key_Backspace);
    EXPECT_EQ(number->GetText(), "61 1090");
    // Six digits are left after the Backspace and 19 more make 25, one short of a whole number.
    // Settle then gives a late timer the chance to make OK the default wrongly.
    Type(number, "1014000007121981287");
    EXPECT_EQ(number->GetText(), "61 1090 1014 0000 0712 1981 287");
    Settle();
    EXPECT_FALSE(form_->btnOK()->isDefault()) << "25 digits";
    Type(number, "4");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->btnOK()->isDefault(); }));
    EXPECT_EQ(number->GetText(), kNrbShown);
    EXPECT_FALSE(number->Error());
    Type(number, "9");
    EXPECT_EQ(number->GetText(), kNrbShown) << "nothing beyond the last group";

    // A prefix typed in front: after "P" alone the number keeps its digits,
    // after "PL" the check digits get their own group.
    number->GetMemo()->moveCursor(QTextCursor::Start);
    // "P" and 26 digits are 27 characters: P6, five groups of four, and the remaining five in the
    // last group. "PL" becomes a group of its own, so the digits fall back into 2 + 6 × 4. The "l"
    // lands behind the "P" because regrouping keeps the cursor there.
    Type(number, "p");
    EXPECT_EQ(number->GetText(), "P6 1109 0101 4000 0071 2198 12874");
    Type(number, "l");
    EXPECT_EQ(number->GetText(), "PL " + kNrbShown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->btnOK()->isDefault(); }));
    EXPECT_FALSE(number->Error());
    EXPECT_TRUE(form_->btnOK()->isDefault());
}

TEST_F(AccountForm, WrongCheckDigitsMarkTheNumber)
{
    TPullMemo3* number = form_->cbKonto();
    Focus(number);
    // The last digit is 5 where the valid number has 4. The button goes by the count of digits and
    // the mark by the check digits, so OK can be the default while the number is marked.
    Type(number, "61109010140000071219812875");
    EXPECT_TRUE(QTest::qWaitFor([&] { return number->Error(); }));
    EXPECT_TRUE(form_->btnOK()->isDefault()) << "26 digits are enough for OK";
    QTest::keyClick(number->GetMemo(), Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !number->Error(); })) << "a number not yet whole is not checked";
    EXPECT_FALSE(form_->btnOK()->isDefault());
}

TEST_F(AccountForm, CodesAreCapitalsOfTheirKind)
{
    Focus(form_->cbWaluta());
    Type(form_->cbWaluta(), "e1u r9");
    EXPECT_EQ(form_->cbWaluta()->GetText(), "EUR");

    // Bank codes with digits in the location and the branch are taken.
    struct Case {
        std::string typed, shown;
        bool error;
    };
    // Codes of 8 and 11 characters pass, 9 are marked, and an empty field is not. Digits are kept
    // in the location and the branch, while the 1 in "bpk1oplpw" is dropped on typing, which
    // leaves eight valid characters.
    for (const Case& c : std::vector<Case>{
             {"bpkoplpw", "BPKOPLPW", false},
             {"albpplp1", "ALBPPLP1", false},
             {"deutdeff500", "DEUTDEFF500", false},
             {"bpkoplpwx", "BPKOPLPWX", true},  // 9 characters
             {"bpk1oplpw", "BPKOPLPW", false},  // no digit in the bank code
             {"", "", false},
         }) {
        SCOPED_TRACE(c.typed);
        Focus(form_->cbSWIFT());
        form_->cbSWIFT()->SetText("");
        Type(form_->cbSWIFT(), c.typed);
        EXPECT_EQ(form_->cbSWIFT()->GetText(), c.shown);
        EXPECT_FALSE(form_->cbSWIFT()->Error()) << "no mark while typing";
        Focus(form_->cbNazwa());
        EXPECT_EQ(form_->cbSWIFT()->Error(), c.error);
    }
}

TEST_F(AccountForm, LoadsAndSavesTheAccount)
{
    TKonto source;
    source.Number = kNrbShown;
    source.Name = "Główne"_w;
    source.Currency = "PLN";
    source.Bank = "PKO BP";
    // Nine characters, so loading marks the code, yet SaveAccount below hands it back unchanged:
    // the mark does not block saving.
    source.SWIFT = "BPKOPLPWX";
    form_->LoadAccount(source);
    EXPECT_EQ(form_->cbNazwa()->GetText(), "Główne"_w);
    EXPECT_EQ(form_->cbKonto()->GetText(), kNrbShown);
    EXPECT_TRUE(form_->cbSWIFT()->Error()) << "loading checks the bank code";
    EXPECT_TRUE(form_->btnOK()->isDefault());

    Focus(form_->cbBank());
    form_->cbBank()->GetMemo()->moveCursor(QTextCursor::End);
    Type(form_->cbBank(), "  ");
    Focus(form_->cbNazwa());
    form_->cbNazwa()->GetMemo()->moveCursor(QTextCursor::End);
    Type(form_->cbNazwa(), " ");
    Settle();
    orv::test::Settle();
    TKonto target;
    form_->SaveAccount(target);
    EXPECT_EQ(target.Name, "Główne"_w) << "trimmed";
    EXPECT_EQ(target.Bank, "PKO BP") << "trimmed";
    EXPECT_EQ(target.Number, kNrbShown);
    EXPECT_EQ(target.SWIFT, "BPKOPLPWX");
}

TEST_F(AccountForm, ConfirmedOnlyWithAWholeNumber)
{
    // OK closes the dialog with mrOk even for six digits, so a caller must ask Confirmed before it
    // takes the account over.
    form_->cbKonto()->SetText("61 1090");
    form_->btnOK()->click();
    EXPECT_EQ(form_->result(), mrOk);
    EXPECT_FALSE(form_->Confirmed());
    form_->show();
    form_->cbKonto()->SetText(kNrbShown);
    QTest::keyClick(form_->cbNazwa()->GetMemo(), Qt::Key_Return);
    EXPECT_FALSE(form_->isVisible()) << "Enter presses the default OK";
    EXPECT_TRUE(form_->Confirmed());
}

// The fields of an accepted account window join the remembered entries:
// the next window offers the bank and the currency typed, first.
TEST(AccountFormEntries, AcceptedBankAndCurrencyAreOfferedFirstByTheNextWindow)
{
    // Both windows use this one store, which is how the entries of the first reach the second.
    TMemUtils memory;
    SetMemUtils(&memory);
    {
        TKontoForm form;
        form.LoadAccount(TKonto());
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (const auto& [field, text] : {std::pair{form.cbBank(), "Bank Spółdzielczy"}, {form.cbWaluta(), "eur"}}) {
            field->GetMemo()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(field->IsMemoFocused());
            orv::test::TypeText(field->GetMemo(), QString::fromUtf8(text));
        }
        form.cbNazwa()->GetMemo()->setFocus(Qt::TabFocusReason);
        TKonto accepted;
        form.SaveAccount(accepted);
    }
    TKontoForm next;
    next.LoadAccount(TKonto());
    next.show();
    next.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
    // The currency typed as "eur" is expected as "EUR": the field's text is remembered, not the
    // keys. The count is asserted first because Items()[0] needs an entry.
    for (const auto& [field, text] : {std::pair{next.cbBank(), "Bank Spółdzielczy"_w}, {next.cbWaluta(), "EUR"}}) {
        field->GetMemo()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->IsMemoFocused());
        ASSERT_GT(field->GetMemo()->Items().Count(), 0);
        EXPECT_EQ(field->GetMemo()->Items()[0], text);
    }
}

// The account field on a window with a list of three accounts.
class AccountField : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(420, 200);
        field_ = new TKontoMemo(prompts_, window_.get());
        field_->setGeometry(10, 10, 360, field_->height());
        other_ = new QPushButton("Dalej", window_.get());
        other_->move(10, 150);
        Add("11 1111", "Bieżące"_w, "", "PKO");
        Add(kNrbShown, "Firmowe", "EUR", "Santander");
        Add("PL 27 1140 2004 0000 3002 0135 5387", "", "", "mBank");
        field_->SetAccounts(&accounts_);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // Sort runs last because an account's place depends on the name or, without one, the bank set
    // just before. The indexes used in the tests refer to this sorted order.
    TKonto* Add(const std::string& number, const std::string& name, const std::string& currency,
                const std::string& bank)
    {
        TKonto* account = accounts_.FindOrAdd(number);
        account->Name = name;
        account->Currency = currency;
        account->Bank = bank;
        accounts_.Sort();
        return account;
    }

    // Leaving the field is what completes a typed name, adds a whole number or clears a partial
    // one; Settle lets the timers finish that.
    void Leave()
    {
        other_->setFocus(Qt::TabFocusReason);
        Settle();
    }

    // Members are destroyed in reverse order, so window_ and the field in it go while the list and
    // the prompts given to the field still exist. Keep accounts_ and prompts_ above window_.
    TKontaLista accounts_;
    int changes_ = 0;
    orv::test::RecordingPrompts prompts_;
    std::unique_ptr<QWidget> window_;
    TKontoMemo* field_ = nullptr;
    QPushButton* other_ = nullptr;
};

TEST_F(AccountField, ShowsTheChosenAccountAndMarksBadNumbers)
{
    // Sorted: "Bieżące", "Firmowe - EUR", "mBank".
    ASSERT_EQ(accounts_.Count(), 3);
    // An index outside the list moves to its nearest end: 7 becomes 2, and -3 further down becomes
    // 0. The last account has no name, so its bank is shown.
    field_->SelectNearest(7);
    EXPECT_EQ(field_->IndexOfChosen(), 2);
    EXPECT_EQ(field_->GetText(), "mBank");
    EXPECT_EQ(field_->GetBank(), "mBank");
    EXPECT_FALSE(field_->Error());
    field_->SelectByCurrency("eur");
    EXPECT_EQ(field_->GetText(), "Firmowe - EUR");
    EXPECT_EQ(field_->GetAccountNumber(), kNrbShown);
    field_->SelectByCurrency("USD");
    EXPECT_EQ(field_->GetCurrency(), "EUR") << "no account in dollars: nothing changes";
    field_->SelectNearest(-3);
    EXPECT_EQ(field_->GetText(), "Bieżące"_w);
    EXPECT_FALSE(field_->Error()) << "a number of other length is not checked";
    // An unknown number is added and chosen even when its check digits are wrong, so the count
    // goes from 3 to 4.
    field_->SetAccountNumber("61 1090 1014 0000 0712 1981 2875");
    EXPECT_EQ(accounts_.Count(), 4);
    EXPECT_EQ(field_->GetText(), "61 1090 1014 0000 0712 1981 2875") << "no name: the number";
    EXPECT_TRUE(field_->Error());
    field_->SetAccount(nullptr);
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_EQ(field_->GetAccountNumber(), "");
}

TEST_F(AccountField, TypingChoosesOrAddsAnAccount)
{
    QObject::connect(field_, &orv::controls::TKontoMemo::kontoChanged, field_, [this] { ++changes_; });
    field_->GetMemo()->setFocus(Qt::TabFocusReason);
    // A name typed to choose an account is not formatted as a number.
    Type(field_, "Fir");
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes_ > 0; }));
    EXPECT_EQ(field_->GetText().substr(0, 3), "Fir");
    Leave();
    EXPECT_EQ(field_->GetText(), "Firmowe - EUR") << "completed from the names";
    EXPECT_EQ(field_->GetCurrency(), "EUR");

    field_->GetMemo()->setFocus(Qt::TabFocusReason);
    field_->SelectAll();
    // While the field has the focus, a whole number is formatted and checked but chooses no
    // account. Leaving the field adds it as the fourth.
    Type(field_, "10105000997603123456789123");
    orv::test::Settle();
    EXPECT_EQ(field_->GetText(), "10 1050 0099 7603 1234 5678 9123");
    EXPECT_EQ(field_->Chosen(), nullptr);
    EXPECT_FALSE(field_->Error()) << "without a prefix Polish check digits are assumed";
    Leave();
    ASSERT_EQ(accounts_.Count(), 4) << "a whole number left in the field is added";
    EXPECT_EQ(field_->GetAccountNumber(), "10 1050 0099 7603 1234 5678 9123");

    field_->GetMemo()->setFocus(Qt::TabFocusReason);
    field_->SelectAll();
    Type(field_, "99 12");
    Leave();
    EXPECT_EQ(field_->Chosen(), nullptr) << "part of a number chooses nothing";
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_EQ(accounts_.Count(), 4);
}

TEST_F(AccountField, MenuChoosesAddsEditsAndDeletes)
{
    field_->SelectNearest(0);
    std::vector<std::string> captions;
    PickFromMenu("Firmowe - EUR", &captions);
    field_->GetMemo()->DropDown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field_->GetCurrency() == "EUR"; }));
    EXPECT_EQ(captions, (std::vector<std::string>{"Bieżące"_w, "Firmowe - EUR", "mBank", "Dodaj konto", "Edytuj konto",
                                                  "Usuń konto"_w}));

    // Adding through the dialog: the dialog's number decides the account.
    const QMetaObject::Connection adding =
        QObject::connect(field_, &orv::controls::TKontoMemo::formShowing, field_, [](TKontoForm& form) {
            EXPECT_EQ(form.windowTitle(), "Dodaj konto");
            // AddAccount returns after the dialog has closed, and formShowing comes before the
            // dialog runs. The typing therefore waits in a zero timer that fires in the dialog's
            // own event loop.
            QTimer::singleShot(0, &form, [&form] {
                form.cbKonto()->GetMemo()->setFocus();
                Type(form.cbKonto(), "pl10105000997603123456789123");
                form.cbNazwa()->GetMemo()->setFocus();
                Type(form.cbNazwa(), "Nowe");
                EXPECT_TRUE(QTest::qWaitFor([&form] { return form.btnOK()->isDefault(); }));
                orv::test::Settle();
                form.btnOK()->click();
            });
        });
    field_->AddAccount();
    ASSERT_EQ(accounts_.Count(), 4);
    EXPECT_EQ(field_->GetText(), "Nowe");
    EXPECT_EQ(field_->GetAccountNumber(), "PL 10 1050 0099 7603 1234 5678 9123");

    // OK with a number that is not whole changes nothing.
    QObject::disconnect(adding);
    // The first handler had to be disconnected, since it expects the title "Dodaj konto" and would
    // fill in this dialog too. Two digits are no whole number, so the edit is discarded, the new
    // name included.
    QObject::connect(field_, &orv::controls::TKontoMemo::formShowing, field_, [](TKontoForm& form) {
        EXPECT_EQ(form.windowTitle(), "Edytuj konto");
        form.cbKonto()->SetText("12");
        form.cbNazwa()->SetText("Zepsute");
        QTimer::singleShot(0, &form, [&form] { form.btnOK()->click(); });
    });
    field_->EditAccount();
    EXPECT_EQ(field_->GetText(), "Nowe");
    EXPECT_EQ(field_->GetAccountNumber(), "PL 10 1050 0099 7603 1234 5678 9123");
}

TEST_F(AccountField, DeletingChoosesTheNearestAccount)
{
    // Index 2 is "mBank". Once it is deleted two accounts remain, so the choice moves to index 1,
    // "Firmowe - EUR".
    field_->SelectNearest(2);
    prompts_.answer = orv::util::kPromptYes;
    field_->DeleteAccount();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Czy na pewno chcesz usunąć konto „mBank”?"_w);
    EXPECT_EQ(accounts_.Count(), 2);
    EXPECT_EQ(field_->GetText(), "Firmowe - EUR") << "the new last account";
    // No queued answers exist, so each question falls back to prompts_.answer and gets Yes again.
    for (int i = 0; i < 2; ++i)
        field_->DeleteAccount();
    EXPECT_EQ(accounts_.Count(), 0);
    EXPECT_EQ(field_->Chosen(), nullptr);
    EXPECT_EQ(field_->GetText(), "");
}

// The tax-number field comparing with four companies.
class NipField : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(420, 200);
        field_ = new TNipMemo(window_.get());
        field_->setGeometry(10, 10, 200, field_->height());
        other_ = new QPushButton("Dalej", window_.get());
        other_->move(10, 150);
        // The callbacks read the fixture's members on each call, so a test changes the data by
        // assigning to numbers_ or open_. Each name listed here must be a key of numbers_, as at()
        // throws for an unknown one.
        field_->OnListaFirm = [] { return orv::util::TStringList{"Alfa", "Beta", "Gamma", "Delta"}; };
        field_->OnNipFirmy = [this](const std::string& company) { return numbers_.at(company); };
        field_->OnOtwarta = [this] { return open_; };
        QObject::connect(field_, &orv::controls::TNipMemo::nowyPoprawny, field_, [this] { ++newValid_; });
        QObject::connect(field_, &orv::controls::TNipMemo::edited, field_, [this] { ++changes_; });
        QObject::connect(field_, &orv::controls::TNipMemo::companyClicked, field_,
                         [this](const std::string& company) { clicked_.push_back(company); });
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // The search finishes after SetText has returned, so the companies and flags may be read once
    // SearchPending is false.
    void SetNumber(const std::string& nip)
    {
        field_->SetText(nip);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !field_->SearchPending(); }));
    }

    // Alfa, Beta and Delta hold the same ten digits: hyphens, spaces and a PL prefix in either
    // case must not matter in the comparison.
    std::map<std::string, std::string> numbers_{{"Alfa", "111-222-33-49"},
                                                {"Beta", "PL 1112223349"},
                                                {"Gamma", "1234563218"},
                                                {"Delta", "pl1112223349"}};
    std::string open_ = "Delta";
    int newValid_ = 0;
    int changes_ = 0;
    std::vector<std::string> clicked_;
    std::unique_ptr<QWidget> window_;
    TNipMemo* field_ = nullptr;
    QPushButton* other_ = nullptr;
};

TEST_F(NipField, MarksInvalidNumbersOnceTheFieldIsLeft)
{
    struct Case {
        std::string nip;
        bool focusedError, leftError;
    };
    // For 1112223349 the first nine digits times 6, 5, 7, 2, 3, 4, 5, 6, 7 add up to 97, and 97
    // mod 11 is 9, so a final 8 is wrong. Ten digits are marked even with the focus in the field,
    // three once it is left. The DE number is not held to this rule.
    for (const Case& c : std::vector<Case>{
             {"", false, false},
             {"111", false, true},  // a number being typed
             {"1112223349", false, false},
             {"1112223348", true, true},  // wrong check digit
             {"DE123456789", false, false},
         }) {
        SCOPED_TRACE(c.nip);
        field_->GetMemo()->setFocus(Qt::TabFocusReason);
        field_->SetText("");
        Type(field_, c.nip);
        Settle();
        EXPECT_EQ(field_->Error(), c.focusedError);
        other_->setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(field_->Error(), c.leftError);
        // The mark says why in its tip.
        EXPECT_EQ(field_->toolTip(), c.leftError ? ToQString(TNipMemo::kInvalidNipTip) : QString());
    }
}

TEST_F(NipField, FindsOtherCompaniesWithTheNumber)
{
    // Three companies have the number, but Delta is open, so it sets OpenHasNumber and stays out
    // of Companies. A number already in use emits no nowyPoprawny.
    SetNumber("PL 111-222-33-49");
    EXPECT_GT(changes_, 0);
    EXPECT_EQ(field_->Companies().ToVector(), (std::vector<std::string>{"Alfa", "Beta"}));
    EXPECT_TRUE(field_->OpenHasNumber());
    EXPECT_TRUE(field_->BtnVisible());
    EXPECT_EQ(newValid_, 0);

    // The open company's own number only sets the flag.
    SetNumber("1234563218");
    // The open company is matched without regard to case. Assigning open_ tells the field nothing,
    // so Recheck has to run the search again.
    open_ = "gamma";
    field_->Recheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field_->SearchPending(); }));
    EXPECT_EQ(field_->Companies().Count(), 0);
    EXPECT_TRUE(field_->OpenHasNumber());
    EXPECT_FALSE(field_->BtnVisible());
    EXPECT_EQ(newValid_, 0);

    // A valid number nobody has.
    SetNumber("9990000008");
    // 9 × 6 + 9 × 5 + 9 × 7 = 162 and 162 mod 11 is 8, the last digit, so the number is valid.
    EXPECT_FALSE(field_->OpenHasNumber());
    EXPECT_FALSE(field_->BtnVisible());
    EXPECT_EQ(newValid_, 1);
    // An invalid number: no search, no event.
    SetNumber("1112223348");
    EXPECT_EQ(newValid_, 1);
    EXPECT_FALSE(field_->BtnVisible());
}

TEST_F(NipField, ArrowOpensTheOneCompanyOrAMenu)
{
    // With Beta moved away, Alfa is the one company besides the open Delta, and the arrow reports
    // it directly, without a menu.
    numbers_["Beta"] = "1234563218";
    SetNumber("1112223349");  // Alfa only; Delta is open
    ASSERT_EQ(field_->Companies().Count(), 1);
    field_->GetMemo()->DropDown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked_.size() == 1; }));
    EXPECT_EQ(clicked_[0], "Alfa");

    numbers_["Beta"] = "1112223349";
    SetNumber("PL1112223349");
    ASSERT_EQ(field_->Companies().Count(), 2);
    std::vector<std::string> captions;
    std::vector<int> pictures;
    // Called for each menu entry with one shared list of pictures: it appends its own and gives
    // back the place, so the indexes run 0, 1, 2.
    field_->OnImgFirmy = [&](const std::string& company, std::vector<QIcon>& images, int& index) {
        EXPECT_EQ(index, -1);
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        images.emplace_back(picture);
        index = static_cast<int>(images.size()) - 1;
        pictures.push_back(index);
        (void)company;
    };
    // The open company's entry is checked and does nothing.
    PickFromMenu("Delta", &captions);
    field_->GetMemo()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field_->GetMemo(), Qt::Key_Return);
    // The captions are complete before the entry is pressed, so the wait also needs the popup
    // gone; otherwise the next PickFromMenu could catch the old menu.
    EXPECT_TRUE(QTest::qWaitFor([&] { return captions.size() == 3 && !QApplication::activePopupWidget(); }));
    EXPECT_EQ(captions, (std::vector<std::string>{"Alfa", "Beta", "Delta"}));
    EXPECT_EQ(pictures, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(clicked_.size(), 1u);
    PickFromMenu("Beta");
    QTest::keyClick(field_->GetMemo(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked_.size() == 2; }));
    EXPECT_EQ(clicked_[1], "Beta");
}

}  // namespace
