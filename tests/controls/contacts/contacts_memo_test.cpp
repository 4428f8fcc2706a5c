#include "controls/contacts/contacts_memo.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include "fake_launcher.h"
#include "forms/dialog_test_support.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::Settle;
using orv::test::TypeText;
using orv::util::TStringList;
using Lines = std::vector<std::string>;

namespace {

Lines MenuTexts(QMenu& menu)
{
    Lines texts;
    for (QAction* action : menu.actions())
        texts.push_back(action->isSeparator() ? "-" : FromQString(action->text()));
    return texts;
}

// A card's contact field with its value field, over the shared types.
class ContactsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(460, 200);
        field_ = new TKontaktyMemo(form_.get());
        field_->setGeometry(10, 10, 140, field_->height());
        edit_ = new TPullMemo3(form_.get());
        edit_->setObjectName("edKontakt");
        edit_->setGeometry(160, 10, 260, edit_->height());
        field_->SetEdit(edit_);
        field_->SetTypesForNew(&shared_);
        field_->SetShowPrompt(true);
        QObject::connect(field_, &orv::controls::TKontaktyMemo::changed, field_, [this] { ++changes_; });
        other_ = new QPushButton("Dalej", form_.get());
        other_->move(10, 160);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        other_->setFocus();
    }

    void TypeValue(const QString& text)
    {
        edit_->setFocus();
        Settle();  // the focus's own work first
        edit_->SelectAll();
        TypeText(edit_->GetMemo(), text);
        Settle();
    }

    void ClearValue()
    {
        edit_->setFocus();
        Settle();  // the focus's own work first
        edit_->SelectAll();
        QTest::keyClick(edit_->GetMemo(), Qt::Key_Delete);
        Settle();
    }

    TStringList shared_{"Telefon", "E-mail", "WWW"};
    std::unique_ptr<QWidget> form_;
    TKontaktyMemo* field_ = nullptr;
    TPullMemo3* edit_ = nullptr;
    QPushButton* other_ = nullptr;
    int changes_ = 0;
};

TEST_F(ContactsWindow, CardsOpenOnTheirFirstTypeOrTheFirstSharedOne)
{
    field_->SetContacts({});
    EXPECT_EQ(field_->GetText(), "Telefon");
    EXPECT_EQ(edit_->GetText(), "");
    EXPECT_EQ(edit_->Prompt(), "np. 601-234-567");
    field_->SetContacts({"E-mail=biuro@firma.pl", "Telefon=22 123 45 67"});
    EXPECT_EQ(field_->GetText(), "E-mail");
    EXPECT_EQ(edit_->GetText(), "biuro@firma.pl");
    field_->SetText("Telefon");
    EXPECT_EQ(edit_->GetText(), "22 123 45 67");
    // Nothing to offer at all.
    shared_.Clear();
    field_->SetContacts({});
    EXPECT_EQ(field_->GetText(), "");
}

TEST_F(ContactsWindow, PromptsShowAnExampleOfTheType)
{
    struct Case {
        std::string type;
        std::string prompt;
    };
    const Case cases[] = {
        {"Telefon", "np. 601-234-567"},
        {"E-MAIL firmowy", "np. jan.kowalski@firma.pl"},
        {"WWW-mail", "np. www.firma.pl"},
        {"Fax", "np. 601-234-567"},
    };
    field_->SetContacts({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        field_->setFocus();
        field_->SetText(c.type);
        EXPECT_EQ(edit_->Prompt(), c.prompt);
    }
    field_->SetShowPrompt(false);
    EXPECT_EQ(edit_->Prompt(), "");
}

TEST_F(ContactsWindow, TypedValuesAreStoredAsTypeEqualsValueLines)
{
    struct Case {
        const char* name;
        Lines before;
        std::string type;
        QString typed;  // empty: the value is cleared
        Lines after;
    };
    const Case cases[] = {
        {"new type goes first", {"Telefon=601"}, "E-mail", "jan@firma.pl", {"E-mail=jan@firma.pl", "Telefon=601"}},
        {"changed value moves first", {"Telefon=601", "Fax=22"}, "Fax", "23", {"Fax=23", "Telefon=601"}},
        {"blanks kept as typed", {}, "Uwagi", "po 16 = tak", {"Uwagi=po 16 = tak"}},
        {"Polish text", {}, "Osoba", QString::fromUtf8("Łucja Żak"), {"Osoba=Łucja Żak"_w}},
        {"cleared value deletes the line", {"Telefon=601", "Fax=22"}, "Telefon", "", {"Fax=22"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList before;
        for (const std::string& line : c.before)
            before.Add(line);
        field_->SetContacts(before);
        field_->SetText(c.type);
        changes_ = 0;
        if (c.typed.isEmpty())
            ClearValue();
        else
            TypeValue(c.typed);
        // The field reports a burst of typing once, from the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes_ > 0; }, 1000));
        EXPECT_EQ(field_->Contacts().ToVector(), c.after);
        EXPECT_GT(changes_, 0);
        EXPECT_EQ(field_->GetText(), c.type) << "the type stays";
    }
}

TEST_F(ContactsWindow, TypesNeverHoldAnEqualsSign)
{
    field_->setFocus();
    field_->SelectAll();
    TypeText(field_->GetMemo(), "Tel=dom");
    Settle();
    EXPECT_EQ(field_->GetText(), "Tel-dom");
}

TEST_F(ContactsWindow, LeavingTheFieldMovesItsTypeFirstInTheSharedList)
{
    field_->SetContacts({});
    field_->setFocus();
    field_->SetText("WWW");
    other_->setFocus();
    EXPECT_EQ(shared_.ToVector(), (Lines{"WWW", "Telefon", "E-mail"}));
    // The next new card opens on it.
    field_->SetContacts({});
    EXPECT_EQ(field_->GetText(), "WWW");
}

TEST_F(ContactsWindow, MenuListsTheCardsTypesThenTheSharedOnes)
{
    field_->SetContacts({"Fax=22 1", "E-mail=  ", "Skype=jan.k"});
    field_->setFocus();  // fills the types on offer
    auto menu = field_->CreateMenu();
    EXPECT_EQ(MenuTexts(*menu), (Lines{"Fax", "\t22 1", "E-mail", "Skype", "\tjan.k", "Telefon", "WWW", "-",
                                       "Pokaż ten typ w nowych firmach"_w}));
    QAction* shared = menu->findChild<QAction*>("miNoweFirmy");
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->isChecked()) << "Fax is no shared type";
    shared->trigger();
    EXPECT_EQ(shared_.ToVector(), (Lines{"Fax", "Telefon", "E-mail", "WWW"}));
    // Ticked again: the type leaves the shared list.
    menu = field_->CreateMenu();
    shared = menu->findChild<QAction*>("miNoweFirmy");
    EXPECT_TRUE(shared->isChecked());
    shared->trigger();
    EXPECT_EQ(shared_.ToVector(), (Lines{"Telefon", "E-mail", "WWW"}));
    // A type item makes its type current.
    menu->findChild<QAction*>("miTyp2")->trigger();
    EXPECT_EQ(field_->GetText(), "Skype");
    EXPECT_EQ(edit_->GetText(), "jan.k");

    // No check item while the type is blank.
    field_->SetText("  ");
    menu = field_->CreateMenu();
    EXPECT_EQ(menu->findChild<QAction*>("miNoweFirmy"), nullptr);
    EXPECT_NE(MenuTexts(*menu).back(), "-");
}

TEST_F(ContactsWindow, ClickedValuesOpenThroughTheDesktop)
{
    struct Case {
        const char* name;
        std::string value;
        std::vector<std::vector<std::string>> calls;
    };
    const Case cases[] = {
        {"telephone", "+48 601-234-567", {{"xdg-open", "tel:+48601-234-567"}}},
        {"e-mail", "Jan: jan@firma.pl", {{"xdg-email", "--utf8", "jan@firma.pl"}}},
        {"web address", "www.firma.pl", {{"xdg-open", "http://www.firma.pl"}}},
        {"Polish address", "https://sklep.pl/żółw"_w, {{"xdg-open", "https://sklep.pl/żółw"}}},
        {"no link", "po południu"_w, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::FakeLauncher launcher;
        field_->OpenContact("Kontakt", c.value);
        EXPECT_EQ(launcher.calls, c.calls);
    }
}

TEST_F(ContactsWindow, DropDownOpensTheClickedValue)
{
    orv::test::FakeLauncher launcher;
    field_->SetContacts({"E-mail=biuro@firma.pl"});
    field_->setFocus();
    // The menu comes up a moment after the key.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        menu->setActiveAction(menu->findChild<QAction*>("miWartosc0"));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(5);
    QTest::keyClick(field_->GetMemo(), Qt::Key_F4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher.calls.empty(); }, 2000));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-email", "--utf8", "biuro@firma.pl"}));
}

}  // namespace
