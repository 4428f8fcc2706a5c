// The document editor on the main window: a new invoice typed and stored,
// a listed one changed, the questions of the editor.

#include "editor_window_fixture.h"

using namespace orv::shell;

namespace orv::trade::ui {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class DocumentWindow : public EditorWindowTest {};

// Follows a new invoice from its number to the stored lists, checking the totals on screen before
// the save and each stored value after it.
TEST_F(DocumentWindow, ANewInvoiceIsNumberedTypedConfirmedStoredAndListed)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    const std::string key = "2026122/12/2026";
    EXPECT_EQ(editor->Key(), key);
    // The new document exists at once, with its list row.
    EXPECT_TRUE(session_.Get().Faktury().SectionExists(key));
    // The row is there before a buyer is chosen, so its name is still empty.
    EXPECT_TRUE(Rows().contains(Row("2/12/2026", "")));

    orv::test::TypeCompany(editor, QString::fromUtf8("Żabka"));
    TypePosition(*editor, QString::fromUtf8("Kawa ziarnista"), "3", "25");
    TypePosition(*editor, QString::fromUtf8("Herbata zielona"), "2", "10");
    ASSERT_EQ(editor->Positions().Rows().size(), 2u);
    // Cells are addressed by column, then row, and row 0 is the header, so the second position is
    // in row 2.
    EXPECT_EQ(editor->Pozycje()->Grid()->GetCell(1, 2), "Herbata zielona");
    // Gross value of the first position: 3 x 25 = 75,00, with 23 % VAT 92,25. The second gives 2 x
    // 10 = 20,00, so 24,60, and the two make the 116,85 below.
    EXPECT_EQ(editor->Pozycje()->Grid()->GetCell(10, 1), "92,25");
    EXPECT_EQ(editor->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 116,85 zł"));

    // The place of issue, payment and issuer are left empty: the warning is
    // answered Yes.
    prompts_.answers = {util::kPromptYes};
    // Sent to whichever widget has the focus, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // All the missing details are gathered in one question, so one answer is enough.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_NE(prompts_.shown[0].Text.find("Nie podano miejsca wystawienia dokumentu. "_w), std::string::npos);
    EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }));

    store::TBiggerIniFile& header = session_.Get().Faktury();
    store::TBiggerIniFile& positions = session_.Get().Faktpoz();
    EXPECT_EQ(header.ReadString(key, "Odbior", ""), "Żabka"_w);
    EXPECT_EQ(header.ReadString(key, "DWyst", ""), util::DateToPacked(Today()));
    // Each key of the positions' record holds one value per position, joined with the byte 0x95 in
    // the order of the grid.
    EXPECT_EQ(positions.ReadString(key, "naz", ""), "Kawa ziarnista\x95Herbata zielona");
    // Prices are stored as packed whole numbers of hundredths: 25,00 becomes 2500.
    EXPECT_EQ(positions.ReadString(key, "cen", ""), util::IntToPacked(2500) + "\x95" + util::IntToPacked(1000));
    // The literal is split because a hex escape takes every hex digit that follows; in one piece
    // "\x9523" would be read as a single character.
    EXPECT_EQ(positions.ReadString(key, "vat", ""), "23 %\x95"
                                                    "23 %");
    // Quantities are read from "uz", the list of used deliveries, even though no stock is kept
    // here.
    EXPECT_EQ(ReadPositionQuantities(positions.ReadString(key, "uz", "")),
              (std::vector<Currency>{Currency::FromUnits(3), Currency::FromUnits(2)}));
    EXPECT_EQ(Rows(), (QStringList{Row("1/12/2026", "Alfa"), Row("2/12/2026", QString::fromUtf8("Żabka"))}));
}

TEST_F(DocumentWindow, OkWithoutAnyPositionNamesTheMissingGoodsAndKeepsTheEditor)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie podano nazwy towaru lub usługi."_w);
    // The very same editor has to stay open, not a new one.
    EXPECT_EQ(commands_->OpenEditor(), editor);
    EXPECT_TRUE(editor->Pozycje()->cbNazwa()->hasFocus());
    // Only the positions' record is checked: the header has existed since the invoice was created.
    EXPECT_FALSE(session_.Get().Faktpoz().SectionExists(editor->Key()));
}

// Ctrl+Enter confirms from any field, the keypad's Enter too, also from a
// memo that would take it as a line break; the main window's own
// Ctrl+Enter ("Zapisz edytowany element") steps aside while the editor lies
// on it and comes back after.
TEST_F(DocumentWindow, CtrlEnterInAMemoConfirmsTheEditorWithoutALineBreak)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    auto* save2 = window_->findChild<QAction*>("aSave2");
    ASSERT_NE(save2, nullptr);
    EXPECT_TRUE(save2->shortcut().isEmpty());
    auto* buyer = orv::test::BlockField(editor, "cbFirma");
    buyer->setFocus();
    TypeText(buyer, "Alfa");
    // The block takes the typed identifier on its short timer.
    orv::test::Settle();
    // Qt reports the keypad's key as Key_Enter with KeypadModifier and the main one as Key_Return,
    // so both are tried. The invoice has no position, so each confirmation stops at the missing
    // goods: the message shows that the key arrived, and the editor stays open for the next round.
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier}) {
        prompts_.shown.clear();
        QTest::keyClick(buyer, modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, modifiers);
        ASSERT_EQ(prompts_.shown.size(), 1u);
        EXPECT_EQ(prompts_.shown[0].Text, "Nie podano nazwy towaru lub usługi."_w);
    }
    // A line break taken by the memo would show up here as a longer text.
    EXPECT_EQ(buyer->toPlainText(), "Alfa");
    EXPECT_EQ(commands_->OpenEditor(), editor);

    window_->CloseEditor();
    // The shortcut has to come back with the closing, or Ctrl+Enter would be dead on the main
    // window from then on.
    EXPECT_EQ(save2->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
}

TEST_F(DocumentWindow, ClosingAChangedDocumentAsksWhetherToKeepTheChanges)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    orv::test::TypeCompany(editor, "Beta");
    ASSERT_TRUE(editor->IsChanged());

    // Anuluj of the question keeps the editor open.
    prompts_.answers = {util::kPromptFirstCustom};
    // Escape goes through the same question as any other closing of a changed document.
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Faktura nr 2/12/2026 została zmieniona.\r\nCzy chcesz ją zachować?"_w);
    // "Anuluj" is the first custom button, which is what kPromptFirstCustom above answers with.
    EXPECT_EQ(prompts_.shown[0].CustomButtons, "Anuluj");
    EXPECT_TRUE(editor->isVisible());

    // No drops the change: the document stays as it was made.
    prompts_.answers = {util::kPromptNo};
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }));
    // The typed "Beta" never reached the store, so the default comes back.
    EXPECT_EQ(session_.Get().Faktury().ReadString("2026122/12/2026", "Odbior", "<none>"), "<none>");
}

TEST_F(DocumentWindow, TheNumberWindowRefusesANumberAlreadyStored)
{
    // Set up before the key press that opens the number window: the function runs while that
    // window is open, and the key press returns only once it is closed.
    NumberWindowAnswer answer([](TNowy& window) {
        // The fields show the proposal: clear the counter and type the
        // stored one.
        auto* field = qobject_cast<controls::TPullMemo3*>(window.findChild<QLabel*>("LabelPolecenie")->buddy());
        ASSERT_NE(field, nullptr);
        QWidget* first = field->GetMemo();
        first->setFocus();
        QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(first, Qt::Key_Backspace);
        // Typing is handled from the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.findChild<QPushButton*>("BtnOk")->isEnabled(); }));
        // A free number first, to see the button come on; otherwise the disabled button further
        // down could be left over from the empty field.
        QTest::keyClicks(first, "3");
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.findChild<QPushButton*>("BtnOk")->isEnabled(); }));
        QTest::keyClick(first, Qt::Key_Backspace);
        QTest::keyClicks(first, "1");
        // Only the counter is typed; the month and year come from the proposal. The result is the
        // number the list already holds.
        EXPECT_EQ(window.Number(), "1/12/2026");
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.findChild<QPushButton*>("BtnOk")->isEnabled(); }));
        // Enter does not confirm a taken number.
        QTest::keyClick(first, Qt::Key_Return);
        // The window is still there to be cancelled, which shows that Enter did not close it.
        QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton);
    });
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    // Without this the test would pass even if the window had never opened and none of the checks
    // above had run.
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(commands_->OpenEditor(), nullptr);
    EXPECT_EQ(Rows(), QStringList{Row("1/12/2026", "Alfa")});
}

TEST_F(DocumentWindow, ATypedNameIsCompletedFromItsGoodsCard)
{
    store::TBiggerIniFile& goods = session_.Get().Towary();
    // Unit, rate and code all differ from the defaults of a new position, "szt." and "23 %", so
    // the card is the only place they can come from.
    goods.WriteString("Mąka żytnia"_w, "jm", "kg");
    goods.WriteString("Mąka żytnia"_w, "vat", "8 %");
    goods.WriteString("Mąka żytnia"_w, "gtu", "GTU_01");
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);

    TypePosition(*editor, QString::fromUtf8("Mąka żytnia"), "2", "10");
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    const PositionRow& row = editor->Positions().Rows()[0];
    EXPECT_EQ(row.Unit, "kg");
    EXPECT_EQ(row.VatLabel, "8 %");
    EXPECT_EQ(row.Gtu, "GTU_01");
    EXPECT_EQ(editor->Pozycje()->Grid()->GetCell(3, 1), "kg");
    // 2 x 10 = 20,00, with the card's 8 % VAT 21,60. The default 23 % would have given 24,60.
    EXPECT_EQ(editor->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 21,60 zł"));
    // The next position starts afresh, not from the goods before.
    EXPECT_EQ(editor->Pozycje()->cbNazwa()->Text(), "");
    // The unit has to go back to the default too; a "kg" left over would be stored with the next
    // goods.
    EXPECT_EQ(editor->Pozycje()->cbJm()->Text(), "szt.");

    // A name without a card keeps what was typed.
    TypePosition(*editor, QString::fromUtf8("Usługa transportowa"), "1", "100");
    ASSERT_EQ(editor->Positions().Rows().size(), 2u);
    EXPECT_EQ(editor->Positions().Rows()[1].Unit, "szt.");
    EXPECT_EQ(editor->Positions().Rows()[1].VatLabel, "23 %");

    ConfirmWithWarnings();
    const std::string key = "2026122/12/2026";
    EXPECT_EQ(session_.Get().Faktpoz().ReadString(key, "vat", ""), "8 %\x95"
                                                                   "23 %");
    // The second position has no code but keeps its place, so the value ends with the separator.
    // Dropping it would break the match of values and positions by index.
    EXPECT_EQ(session_.Get().Faktpoz().ReadString(key, "gtu", ""), "GTU_01\x95");
}

TEST_F(DocumentWindow, AChosenRowIsEditedInPlaceAndRemovedAfterTheQuestion)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    TypePosition(*editor, QString::fromUtf8("Kawa ziarnista"), "3", "25");
    TypePosition(*editor, QString::fromUtf8("Herbata zielona"), "2", "10");
    ASSERT_EQ(editor->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 116,85 zł"));

    // The second row chosen: its fields load and its quantity changes the
    // row and the totals at once.
    ClickPosition(*editor, 1);
    // Positions count from 0, while the grid's row 0 is the header: row 1 here is grid row 2
    // below.
    ASSERT_EQ(editor->Positions().State().CurrentRow, 1);
    EXPECT_EQ(editor->Pozycje()->cbNazwa()->Text(), "Herbata zielona");
    ChangeAmount(editor->Pozycje()->edIlosc(), "5");
    ASSERT_EQ(editor->Positions().Rows().size(), 2u);
    EXPECT_EQ(editor->Positions().Rows()[1].Quantity, Currency::FromUnits(5));
    // 5 x 10 = 50,00, with VAT 61,50. Added to the 92,25 of the first row this makes the new total
    // of 153,75.
    EXPECT_EQ(editor->Pozycje()->Grid()->GetCell(10, 2), "61,50");
    EXPECT_EQ(editor->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 153,75 zł"));
    EXPECT_TRUE(editor->IsChanged());

    // "Usuń" asks first; No keeps the row.
    prompts_.shown.clear();
    prompts_.answers = {util::kPromptNo};
    QTest::mouseClick(editor->Pozycje()->btnUsun(), Qt::LeftButton);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Czy na pewno chcesz usunąć pozycję „Herbata zielona”?"_w);
    EXPECT_EQ(editor->Positions().Rows().size(), 2u);

    prompts_.answers = {util::kPromptYes};
    // Chosen again, so that the removal does not depend on what the declined question left
    // selected.
    ClickPosition(*editor, 1);
    QTest::mouseClick(editor->Pozycje()->btnUsun(), Qt::LeftButton);
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Name, "Kawa ziarnista");
    // The header and the one position left.
    EXPECT_EQ(editor->Pozycje()->Grid()->RowCount(), 2);
    EXPECT_EQ(editor->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 92,25 zł"));
}

TEST_F(DocumentWindow, AListedInvoiceOpensAndKeepsItsChangedQuantity)
{
    StoreFirstInvoicePositions();
    // The goods record is written before the invoice is opened, because the position takes its
    // unit and code from there while loading.
    session_.Get().Towary().WriteString("Kawa ziarnista", "jm", "kg");
    session_.Get().Towary().WriteString("Kawa ziarnista", "sww", "10.83.11");
    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    controls::TVSTListBox* list = EntryList();
    list->SetItemIndex(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Key(), kFirst);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    // The unit and the code come from the goods record of the name.
    EXPECT_EQ(editor->Positions().Rows()[0].Unit, "kg");
    EXPECT_EQ(editor->Positions().Rows()[0].Pkwiu, "10.83.11");
    EXPECT_EQ(editor->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 92,25 zł"));

    ClickPosition(*editor, 0);
    ChangeAmount(editor->Pozycje()->edIlosc(), "4");
    // 4 x 25 = 100,00, with VAT 123,00.
    EXPECT_EQ(editor->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 123,00 zł"));
    ConfirmWithWarnings();
    store::TBiggerIniFile& positions = session_.Get().Faktpoz();
    // Exactly one quantity, the new one: the save replaces the stored list and does not add to it.
    EXPECT_EQ(ReadPositionQuantities(positions.ReadString(kFirst, "uz", "")),
              std::vector<Currency>{Currency::FromUnits(4)});
    EXPECT_EQ(positions.ReadString(kFirst, "naz", ""), "Kawa ziarnista");
    EXPECT_EQ(session_.Get().Faktury().ReadString(kFirst, "Odbior", ""), "Alfa");
}

TEST_F(DocumentWindow, TheDeleteCommandAsksThenRemovesTheListedInvoice)
{
    StoreFirstInvoicePositions();
    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    auto* remove = window_->findChild<QAction*>("aDelete");
    ASSERT_NE(remove, nullptr);
    // The row chosen with a click, as the user does.
    controls::TVSTListBox* list = EntryList();
    // An item view takes its mouse events on the viewport, and visualRect gives coordinates
    // relative to it, so the click is aimed there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(remove->isEnabled());

    // No keeps the invoice.
    prompts_.answers = {util::kPromptNo};
    remove->trigger();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    // The expected text comes from DeleteQuestion, so the test follows a change of its wording.
    EXPECT_EQ(prompts_.shown[0].Text, DeleteQuestion(SectionCode::kSalesInvoice, kFirst));
    EXPECT_TRUE(session_.Get().Faktury().SectionExists(kFirst));
    EXPECT_TRUE(deleted_.keys.empty());

    prompts_.answers = {util::kPromptYes};
    remove->trigger();
    EXPECT_FALSE(session_.Get().Faktury().SectionExists(kFirst));
    // Header and positions are separate stores under one key; a position record left behind would
    // belong to no invoice.
    EXPECT_FALSE(session_.Get().Faktpoz().SectionExists(kFirst));
    // The deletion is reported once, and the declined attempt before it added nothing.
    EXPECT_EQ(deleted_.keys, std::vector<std::string>{kFirst});
    EXPECT_TRUE(Rows().isEmpty());
}

}  // namespace
}  // namespace orv::trade::ui
