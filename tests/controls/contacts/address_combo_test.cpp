/*
 * Checks address combos that share one set of street, code and city memos. Focusing a combo binds
 * the memos to it and fills them from its address; typed text goes back to that address when the
 * focus leaves the group or when CommitEdits is called. SetUp leaves the recipient combo bound to
 * the main address, and the tests start from there. Around this path they cover the postal mask
 * and the remembered cities, splitting of pasted text, the menu commands and temporary addresses.
 * Questions to the user go to recorded prompts, whose answers a test sets beforehand.
 */
#include "controls/contacts/address_combo.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "model/named_addresses.h"
#include "model/postal_codes.h"
#include "platform/win1250.h"

#include "../../common/recording_prompts.h"
#include "../../common/test_env.h"
#include "forms/dialog_test_support.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::model::TAdres;
using orv::model::TAdresyLista;
using orv::test::Settle;
using orv::test::TypeText;

namespace {

TAdres* Add(TAdresyLista& list, const std::string& street, const std::string& code, const std::string& city,
            const std::string& name = "")
{
    auto adr = std::make_unique<TAdres>();
    adr->Street = street;
    adr->PostalCode = code;
    adr->City = city;
    adr->AddressName = name;
    // Taken before the move empties adr. The list owns the address from then on, so the pointer is
    // good only while the address stays in the list.
    TAdres* p = adr.get();
    list.Add(std::move(adr));
    return p;
}

// Separators become "-", so one comparison covers the items, their order and the grouping.
std::vector<std::string> MenuTexts(QMenu& menu)
{
    std::vector<std::string> texts;
    for (QAction* action : menu.actions())
        texts.push_back(action->isSeparator() ? "-" : FromQString(action->text()));
    return texts;
}

QAction* MenuItem(QMenu& menu, const char* name)
{
    auto* item = menu.findChild<QAction*>(name);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_NE(item, nullptr) << name;
    return item;
}

// An editor like the company card's: a recipient and a buyer combo over one
// street, postal-code and city memo, and a button to leave the group to.
class AddressWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The memory of cities works on a file in the test's own directory, so tests do not see
        // each other's codes.
        kodInfo_ = std::make_unique<orv::model::TKodInfo>(dir_.Path() / "kodinfo.lst");
        kodInfo_->Put("31-042", "Kraków"_w);
        addresses_.SetKodInfo(kodInfo_.get());
        // The main address has no name and is captioned by city and street; the store's caption
        // starts with its name, Magazyn.
        main_ = Add(addresses_, "ul. Długa 5"_w, "00-950", "Warszawa");
        store_ = Add(addresses_, "ul. Polna 1", "31-042", "Kraków"_w, "Magazyn");
        form_ = std::make_unique<QWidget>();
        form_->resize(520, 240);
        // The object names matter: a test tells by them which memo reported an edit.
        auto memo = [&](const char* name, int top) {
            auto* m = new TPullMemo3(form_.get());
            m->setObjectName(name);
            m->setGeometry(200, top, 250, m->height());
            return m;
        };
        ulica_ = memo("edUlica", 10);
        kod_ = memo("edKod", 45);
        miasto_ = memo("edMiasto", 80);
        recipient_ = MakeCombo("cbOdbiorca", 10, main_);
        buyer_ = MakeCombo("cbNabywca", 45, store_);
        other_ = new QPushButton("Dalej", form_.get());
        other_->move(10, 200);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        // Focus is what binds the memos, so this puts the main address into them before each test.
        recipient_->setFocus();
        ASSERT_TRUE(recipient_->IsBound());
    }

    // Both combos get the same three memos and the same list; they differ only in their current
    // address and place. The memos are set before the address.
    TAdresCombo* MakeCombo(const char* name, int top, TAdres* current)
    {
        auto* combo = new TAdresCombo(prompts_, form_.get());
        combo->setObjectName(name);
        combo->setGeometry(10, top, 180, combo->height());
        combo->SetUlica(ulica_);
        combo->SetKod(kod_);
        combo->SetMiasto(miasto_);
        combo->SetAddresses(&addresses_);
        combo->SetCurrent(current);
        return combo;
    }

    // Gives the memo the focus afresh and types into it.
    void TypeInto(TPullMemo3* memo, const QString& text)
    {
        memo->setFocus();
        TypeText(memo->GetMemo(), text);
        // Lets pending events run, so that a caller checks the texts after any delayed handling of
        // the typing.
        Settle();
    }

    void Paste(TPullMemo3* memo, const QString& text)
    {
        memo->setFocus();
        // Selected first so that the paste replaces the old text.
        memo->SelectAll();
        QApplication::clipboard()->setText(text);
        // A real Ctrl+V is sent so that the memo's own handling of pasted text takes part; SetText
        // would bypass the key.
        QTest::keyClick(memo->GetMemo(), Qt::Key_V, Qt::ControlModifier);
        Settle();
    }

    void ClearMemos()
    {
        for (TPullMemo3* memo : {ulica_, kod_, miasto_})
            memo->SetText({});
    }

    // Members are destroyed in reverse order: the form with its combos and memos goes first, then
    // the list, the memory of cities and the directory they were using.
    orv::test::TempDir dir_;
    orv::test::RecordingPrompts prompts_;
    std::unique_ptr<orv::model::TKodInfo> kodInfo_;
    TAdresyLista addresses_;
    TAdres* main_ = nullptr;
    TAdres* store_ = nullptr;
    std::unique_ptr<QWidget> form_;
    TPullMemo3* ulica_ = nullptr;
    TPullMemo3* kod_ = nullptr;
    TPullMemo3* miasto_ = nullptr;
    TAdresCombo* recipient_ = nullptr;
    TAdresCombo* buyer_ = nullptr;
    QPushButton* other_ = nullptr;
};

TEST_F(AddressWindow, FocusedComboShowsItsAddressInTheMemos)
{
    EXPECT_EQ(recipient_->Text(), "Warszawa - ul. Długa 5"_w);
    EXPECT_EQ(buyer_->Text(), "Magazyn - Kraków - ul. Polna 1"_w);
    EXPECT_EQ(ulica_->GetText(), "ul. Długa 5"_w);
    EXPECT_EQ(kod_->GetText(), "00-950");
    // Binding is exclusive: focusing the buyer releases the recipient and refills the memos with
    // the store's address.
    buyer_->setFocus();
    EXPECT_TRUE(buyer_->IsBound());
    EXPECT_FALSE(recipient_->IsBound());
    EXPECT_EQ(ulica_->GetText(), "ul. Polna 1");
    EXPECT_EQ(miasto_->GetText(), "Kraków"_w);
    // Edits now go to the buyer's address only.
    ulica_->setFocus();
    ulica_->SelectAll();
    TypeText(ulica_->GetMemo(), "Polna 2");
    // The button is outside the group, so moving the focus there writes the street back and renews
    // the caption.
    other_->setFocus();
    EXPECT_EQ(store_->Street, "Polna 2");
    EXPECT_EQ(main_->Street, "ul. Długa 5"_w);
    EXPECT_EQ(buyer_->Text(), "Magazyn - Kraków - Polna 2"_w);
}

TEST_F(AddressWindow, PostalCodesGetTheMaskAndTheCityFromMemory)
{
    struct Case {
        const char* name;
        bool mask;
        std::string cityBefore;
        QString typed;
        std::string code;
        std::string city;
    };
    // With the mask on, "31042" becomes "31-042", and that code fills an empty city with the
    // Kraków stored in SetUp. With it off the digits stay as typed and no city is found. A code
    // starting with a letter is left alone.
    const Case cases[] = {
        {"masked, city from memory", true, "", "31042", "31-042", "Kraków"_w},
        {"city already typed stays", true, "Wieliczka", "31042", "31-042", "Wieliczka"},
        {"code unknown to memory", true, "", "12345", "12-345", ""},
        {"mask off", false, "", "31042", "31042", ""},
        {"foreign code", true, "", "D-101", "D-101", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recipient_->SetPostalMask(c.mask);
        ClearMemos();
        // Set before the code is typed, because the lookup fills in only an empty city.
        miasto_->SetText(c.cityBefore);
        TypeInto(kod_, c.typed);
        EXPECT_EQ(kod_->GetText(), c.code);
        EXPECT_EQ(miasto_->GetText(), c.city);
    }
}

TEST_F(AddressWindow, BackspaceOverTheDashLeavesTheDigits)
{
    // The dash appears right after the second digit, without waiting for a third.
    TypeInto(kod_, "12");
    EXPECT_EQ(kod_->GetText(), "12-");
    // Removes just the dash. If the mask put it back at once, the user could never delete past it;
    // it returns with the next digit, giving "12-3".
    QTest::keyClick(kod_->GetMemo(), Qt::Key_Backspace);
    Settle();
    EXPECT_EQ(kod_->GetText(), "12");
    TypeText(kod_->GetMemo(), "3");
    EXPECT_EQ(kod_->GetText(), "12-3");
}

TEST_F(AddressWindow, LeavingTheCityRemembersItForTheCode)
{
    ClearMemos();
    // This code is not in the memory yet, so the city stays empty until it is typed.
    TypeInto(kod_, "64-100");
    TypeInto(miasto_, "Leszno");
    // Leaving the city memo is what stores the pair of code and city.
    other_->setFocus();
    EXPECT_EQ(kodInfo_->Get("64-100"), "Leszno");
    // The city memo offers the cities typed before, newest first.
    miasto_->setFocus();
    // Fatal, because the lines below index the first two entries.
    ASSERT_GE(miasto_->GetItems().Count(), 2);
    EXPECT_EQ(miasto_->GetItems()[0], "Leszno");
    EXPECT_EQ(miasto_->GetItems()[1], "Kraków"_w);
}

TEST_F(AddressWindow, PastedBlocksAreSplitOverTheMemos)
{
    // A postal code and a city into the empty code memo.
    ClearMemos();
    // The city memo is empty, so the block is split: the code stays here and the rest goes to the
    // city.
    Paste(kod_, "05-500 Stara Iwiczna");
    EXPECT_EQ(kod_->GetText(), "05-500");
    EXPECT_EQ(miasto_->GetText(), "Stara Iwiczna");
    // The same with the city filled in: the block goes to the mask.
    ClearMemos();
    miasto_->SetText("Piaseczno");
    // The result for the code is the same as above, but the city already there is kept.
    Paste(kod_, "05-500 Stara Iwiczna");
    EXPECT_EQ(kod_->GetText(), "05-500");
    EXPECT_EQ(miasto_->GetText(), "Piaseczno");

    // Street, code and city into the empty street memo.
    ClearMemos();
    // The line break parts the street from the code, and the blank after the code parts it from
    // the city.
    Paste(ulica_, QString::fromUtf8("ul. Krótka 7\r\n80-001 Gdańsk"));
    EXPECT_EQ(ulica_->GetText(), "ul. Krótka 7"_w);
    EXPECT_EQ(kod_->GetText(), "80-001");
    EXPECT_EQ(miasto_->GetText(), "Gdańsk"_w);

    // With the city filled in, only the street text is replaced.
    ClearMemos();
    miasto_->SetText("Sopot");
    // A filled city prevents the split, so the code memo stays empty.
    Paste(ulica_, QString::fromUtf8("ul Krótka 7\r\n80-001 Gdańsk"));
    EXPECT_EQ(kod_->GetText(), "");
    EXPECT_EQ(miasto_->GetText(), "Sopot");
    // Only the start is compared: the pasted "ul " has gained its dot.
    EXPECT_EQ(ulica_->GetText().substr(0, 4), "ul. ");
}

TEST_F(AddressWindow, EditsReachTheAddressWhenTheFocusLeavesTheGroup)
{
    // Both combos show the same address.
    buyer_->SetCurrent(main_);
    std::vector<std::string> changed;
    QObject::connect(recipient_, &orv::controls::TAdresCombo::editChanged, recipient_,
                     [&](TPullMemo3* sender) { changed.push_back(FromQString(sender->objectName())); });
    ulica_->setFocus();
    ulica_->SelectAll();
    TypeText(ulica_->GetMemo(), "Nowa 3");
    Settle();
    // Tab goes on to the code memo, which belongs to the group, so nothing is written to the
    // address yet.
    QTest::keyClick(ulica_->GetMemo(), Qt::Key_Tab);
    EXPECT_TRUE(kod_->IsMemoFocused());
    EXPECT_EQ(main_->Street, "ul. Długa 5"_w) << "the focus is still in the group";
    other_->setFocus();
    EXPECT_EQ(main_->Street, "Nowa 3");
    EXPECT_EQ(recipient_->Text(), "Warszawa - Nowa 3");
    // The buyer combo is not bound, yet its caption follows, because it shows the same address.
    EXPECT_EQ(buyer_->Text(), "Warszawa - Nowa 3");
    EXPECT_FALSE(changed.empty());
    EXPECT_EQ(changed.back(), "edUlica");
    // The program's own writing is no user edit.
    changed.clear();
    // Refills the memos with the store's address, which must not raise editChanged.
    recipient_->SetCurrent(store_);
    EXPECT_TRUE(changed.empty());
}

TEST_F(AddressWindow, CommitEditsTakesTheTextsWhileEditing)
{
    ulica_->setFocus();
    ulica_->SelectAll();
    TypeText(ulica_->GetMemo(), "Nowa 3");
    Settle();
    // The focus is still in the street memo, so this commits without the user leaving the group.
    recipient_->CommitEdits(TCommitWhen::kOnlyWhileEditing);
    EXPECT_EQ(main_->Street, "Nowa 3");
    // Outside the memos nothing is taken.
    other_->setFocus();
    // Differs from the address while no memo has the focus, which separates the two modes:
    // kOnlyWhileEditing ignores it and kAlways takes it.
    ulica_->SetText("Inna");
    recipient_->CommitEdits(TCommitWhen::kOnlyWhileEditing);
    EXPECT_EQ(main_->Street, "Nowa 3");
    recipient_->CommitEdits(TCommitWhen::kAlways);
    EXPECT_EQ(main_->Street, "Inna");
}

TEST_F(AddressWindow, MenuChoosesAddressesAndOffersCommandsWhenBound)
{
    recipient_->SetOpcja("Adres dostawy");
    int chosen = 0;
    int optionClicks = 0;
    QObject::connect(recipient_, &orv::controls::TAdresCombo::wybranoAdres, recipient_, [&] { ++chosen; });
    QObject::connect(recipient_, &orv::controls::TAdresCombo::opcjaClicked, recipient_, [&] { ++optionClicks; });
    // Builds the menu without showing it, so items can be triggered directly and no menu loop
    // runs.
    auto menu = recipient_->CreateMenu();
    EXPECT_EQ(MenuTexts(*menu),
              (std::vector<std::string>{"Warszawa - ul. Długa 5"_w, "Magazyn - Kraków - ul. Polna 1"_w, "-",
                                        "Dodaj adres", "Usuń adres"_w, "Zmień nazwę"_w, "Adres dostawy"}));
    EXPECT_TRUE(MenuItem(*menu, "miAdres0")->isChecked());
    // Choosing an address changes the current one, reports it once, refills the memos and puts the
    // focus into the street memo.
    MenuItem(*menu, "miAdres1")->trigger();
    EXPECT_EQ(recipient_->Current(), store_);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(ulica_->GetText(), "ul. Polna 1");
    EXPECT_TRUE(ulica_->IsMemoFocused());
    // Triggering the option ticks it and reports one click.
    MenuItem(*menu, "miOpcja")->trigger();
    EXPECT_TRUE(recipient_->OptionChecked());
    EXPECT_EQ(optionClicks, 1);

    // A combo whose memos another combo holds offers no commands.
    auto unbound = buyer_->CreateMenu();
    EXPECT_EQ(MenuTexts(*unbound),
              (std::vector<std::string>{"Warszawa - ul. Długa 5"_w, "Magazyn - Kraków - ul. Polna 1"_w, "-"}));
}

TEST_F(AddressWindow, DropDownShowsTheMenuUnderTheCombo)
{
    // Queued beforehand because DoPullDown does not return until the menu closes; the timer fires
    // inside the menu's loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Leaves only this lambda, not the test.
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->findChild<QAction*>("miDodajAdres"));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    recipient_->DoPullDown();
    EXPECT_EQ(addresses_.Count(), 3);
    // The new address is empty, has the caption Nowy and becomes the current one.
    EXPECT_EQ(recipient_->Current()->GetCaption(), "Nowy");
    EXPECT_EQ(ulica_->GetText(), "");
    // The window's focus is in the street memo (offscreen, the window is
    // not made active again when the menu closes).
    EXPECT_EQ(form_->focusWidget(), ulica_->GetMemo());
    EXPECT_FALSE(recipient_->DroppedDown());
}

TEST_F(AddressWindow, DeletingAnAddressMovesEveryComboThatShowedIt)
{
    // The last address in sorted order (by street) is the store's.
    recipient_->SetCurrent(store_);
    buyer_->SetCurrent(store_);
    // The answer has to be in place before DeleteAddress asks its question.
    prompts_.answers = {orv::util::kPromptYes};
    recipient_->DeleteAddress();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Czy na pewno chcesz usunąć adres „Magazyn - Kraków - ul. Polna 1”?"_w);
    EXPECT_EQ(prompts_.shown[0].Kind, orv::util::PromptKind::kQuestion);
    ASSERT_EQ(addresses_.Count(), 1);
    // The deleted address was last, so the combos fall back to the one before it. The buyer moves
    // too, though the deletion was started from the recipient.
    EXPECT_EQ(recipient_->Current(), main_);
    EXPECT_EQ(buyer_->Current(), main_);
    EXPECT_EQ(buyer_->Text(), "Warszawa - ul. Długa 5"_w);

    // With one address left there is no question, only a notice, and the list stays at one.
    recipient_->DeleteAddress();
    ASSERT_EQ(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[1].Text, "Jedynego adresu nie można usunąć."_w);
    EXPECT_EQ(prompts_.shown[1].Kind, orv::util::PromptKind::kInformation);
    EXPECT_EQ(addresses_.Count(), 1);
}

TEST_F(AddressWindow, RenameGivesTheAddressItsOwnName)
{
    // The blanks around the name are there to be trimmed: the address is named "Biuro".
    prompts_.values = {std::string("  Biuro ")};
    recipient_->RenameAddress();
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].Caption, "Zmień nazwę"_w);
    EXPECT_EQ(prompts_.asked[0].Prompt,
              "Podaj nazwę dla adresu „Warszawa - ul. Długa 5” lub pozostaw to pole puste, aby użyć główej nazwy:"_w);
    EXPECT_EQ(prompts_.asked[0].Value, "");
    // Checked before the call below, since calling an empty function object would throw.
    ASSERT_TRUE(prompts_.asked[0].Accepts);
    EXPECT_TRUE(prompts_.asked[0].Accepts("")) << "an empty name is the main name";
    EXPECT_EQ(main_->AddressName, "Biuro");
    EXPECT_EQ(recipient_->Text(), "Biuro - Warszawa - ul. Długa 5"_w);
}

TEST_F(AddressWindow, TemporaryAddressesComeAndGo)
{
    // The text of an existing address, blanks around its fields.
    recipient_->SetAddressText(" ul. Polna 1 \t31-042\t Kraków\tMagazyn\t"_w);
    EXPECT_EQ(recipient_->Current(), store_);
    EXPECT_EQ(addresses_.Count(), 2);
    // An existing address was selected, so there is no temporary one to drop.
    EXPECT_FALSE(recipient_->DropTemporary());

    // The main address becomes the one to return to once the temporary address goes.
    recipient_->SetCurrent(main_);
    recipient_->SetAddressText("Rynek 1\t50-101\tWrocław\t\t"_w);
    ASSERT_EQ(addresses_.Count(), 3);
    TAdres* shown = recipient_->Current();
    // The Deleted mark sets a temporary address apart while it is still in the list, so it counts
    // in Count but is left out of GetAsString.
    EXPECT_TRUE(shown->Deleted);
    EXPECT_EQ(shown->City, "Wrocław"_w);
    EXPECT_EQ(recipient_->GetAddressText(), "Rynek 1\t50-101\tWrocław\t\t"_w);
    // Read into a variable first: the call can reorder the list, so IndexOf has to run after it.
    const int index = recipient_->GetCurrentIndex();  // sorts the list
    EXPECT_EQ(index, addresses_.IndexOf(main_)) << "the previous address counts";
    EXPECT_EQ(addresses_.GetAsString().find("Rynek"), std::string::npos) << "never saved";
    // The other combo shows it too, and follows when it goes.
    buyer_->SetCurrent(shown);
    // The address leaves the list here, so shown is not used after this line.
    EXPECT_TRUE(recipient_->DropTemporary());
    EXPECT_EQ(addresses_.Count(), 2);
    EXPECT_EQ(recipient_->Current(), main_);
    // Which address the buyer moves to is left open; it only has to be one that is still in the
    // list.
    EXPECT_NE(buyer_->Current(), nullptr);
    EXPECT_NE(addresses_.IndexOf(buyer_->Current()), -1);
    // Empty text creates no temporary address.
    recipient_->SetAddressText("");
    EXPECT_EQ(addresses_.Count(), 2);
}

TEST_F(AddressWindow, IndexesAreClampedAndEmptyAddressesCaptionedNowy)
{
    // An index below zero becomes 0, and 100 becomes the last index, here 1 with two addresses.
    recipient_->SetCurrentIndex(-5);
    EXPECT_EQ(recipient_->GetCurrentIndex(), 0);
    recipient_->SetCurrentIndex(100);
    EXPECT_EQ(recipient_->GetCurrentIndex(), addresses_.Count() - 1);
    recipient_->AddAddress();
    EXPECT_EQ(recipient_->Text(), "Nowy");
    // The hook receives the finished caption by reference and may change it. Setting it alters
    // nothing shown until UpdateCaption builds the text again.
    recipient_->OnSetText = [](std::string& text) { text = "Adres: " + text; };
    recipient_->UpdateCaption();
    EXPECT_EQ(recipient_->Text(), "Adres: Nowy");
}

}  // namespace
