/*
 * Drives the positions frame with key presses and clicks and checks how fields, grid rows and the
 * entry behind them stay in step. A typed field goes through the handlers into the entry, which
 * recomputes the position, and the grid shows the result, while the fake host supplies goods facts
 * and records changes. SetDocument chooses the rules for a document kind and precedes the typing.
 * Tests that set rows directly follow this with SelectRow, ShowRows and LoadFields to bring grid
 * and fields in line. The last group of tests adds company settings, which decide the optional
 * fields shown.
 */
#include "trade/positions/ui/positions_frame.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/grids/choice_combo.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "modal_answer.h"
#include "platform/win1250.h"
#include "positions/fake_positions_host.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade_test_support.h"

#include "qt_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::test::Settle;
using orv::test::TypeOverAndLeave;
using orv::test::TypeText;

// Used alike for prices, quantities and discount percentages, which share the Currency type.
Currency Units(double value) { return Currency::FromDouble(value); }

// Joins a real frame, entry and handlers with a fake host. It chooses no document kind, so the
// tests that need one call SetDocument themselves.
class PositionsFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        entry_.State().DocumentOpen = true;
        frame_.resize(900, 500);
        frame_.show();
        frame_.activateWindow();
        // Qt gives keyboard focus to widgets of the active window, and the field rules run when a
        // field loses focus. Without this wait, Tab and the arrow keys might not reach them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame_));
    }

    // Types into a field and leaves it with Tab.
    static void Type(QWidget* field, const char* text) { TypeOverAndLeave(field, QString::fromUtf8(text)); }
    void ChooseVat(const char* label)
    {
        // Walks to the rate with arrow keys as a user would, since the handlers react to a choice
        // made by hand: from index 4 to index 1 that is three presses of Up. Tab then leaves the
        // field. An unknown label fails the test and returns from this helper before the loop.
        frame_.cbStawkaVAT()->setFocus();
        const int index = frame_.cbStawkaVAT()->findText(QString::fromUtf8(label));
        ASSERT_GE(index, 0) << label;
        while (frame_.cbStawkaVAT()->currentIndex() != index) {
            const bool down = frame_.cbStawkaVAT()->currentIndex() < index;
            QTest::keyClick(frame_.cbStawkaVAT(), down ? Qt::Key_Down : Qt::Key_Up);
        }
        QTest::keyClick(frame_.cbStawkaVAT(), Qt::Key_Tab);
        Settle();
    }
    std::string Cell(PositionColumn column, int row = 0) const
    {
        // Rows are counted from 0 over the positions, while grid row 0 is the heading, hence the +
        // 1. The grid holds Win1250 text and the expectations are UTF-8.
        return platform::Win1250ToUtf8(frame_.Grid()->GetCell(static_cast<int>(column), row + 1));
    }

    VatRateList rates_;
    trade::test::FakePositionsHost host_;
    PositionEntry entry_{rates_, host_};
    TPozycje frame_;
    // The program's own dialogs: a test answers their windows.
    controls::TMyDialogs dialogs_;
    // handlers_ receives the address of prompts_, which in turn uses dialogs_, so these three have
    // to stay in this order.
    controls::DialogPrompts prompts_{dialogs_};
    PositionFieldHandlers handlers_{frame_, entry_, rates_, {}, {.Prompts = &prompts_}};
};

TEST_F(PositionsFrameTest, TypedRowIsRecomputedFieldByFieldInBothPriceModes)
{
    // One document kind with the texts it must show. The gross and net amounts are listed for the
    // same three steps, so gross[1] and net[1] belong to the moment after the discount.
    struct Mode {
        SectionCode kind;
        PriceModes modes;
        const char* priceCaption;
        const char* column;
        // After the price, the discount and the VAT rate.
        const char* gross[3];
        const char* net[3];
    };
    // The row is 3 pieces at 10 with 10% off, first at 23% VAT and then at 8%. With net prices the
    // net goes 30, 27, 27 and the gross is 30 * 1.23 = 36,90, 27 * 1.23 = 33,21 and 27 * 1.08 =
    // 29,16. With gross prices the gross goes 30, 27, 27 and the net is 30 / 1.23 = 24,39, 27 /
    // 1.23 = 21,95 and 27 / 1.08 = 25,00.
    const Mode modes[] = {
        {SectionCode::kSalesInvoice,
         {},
         "Cena &sprz. netto:",
         "C. netto",
         {"36,90", "33,21", "29,16"},
         {"30,00", "27,00", "27,00"}},
        {SectionCode::kReceipt,
         {.SalePricesNet = false, .NetCalculation = false},
         "Cena &sprz. brutto:",
         "C. brutto",
         {"30,00", "27,00", "27,00"},
         {"24,39", "21,95", "25,00"}},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode.kind));
        handlers_.SetDocument(mode.kind, mode.modes);
        const auto* caption = frame_.findChild<QLabel*>("lbSprzedaz");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text().toStdString(), mode.priceCaption);

        handlers_.StartNewPosition();
        Type(frame_.cbNazwa(), "Kabel miedziany żółty");
        QTest::mouseClick(frame_.btnDodaj(), Qt::LeftButton);
        Settle();
        ASSERT_EQ(entry_.State().CurrentRow, static_cast<int>(entry_.Rows().size()) - 1);
        // Taken from the entry and not fixed at 0, because both modes run on the same entry and
        // the second may add its row below the first.
        const int row = entry_.State().CurrentRow;
        EXPECT_EQ(Cell(PositionColumn::kName, row), "Kabel miedziany żółty");
        EXPECT_EQ(Cell(PositionColumn::kNumber, row), std::to_string(row + 1));

        ChooseVat("23 %");
        Type(frame_.edIlosc(), "3");
        EXPECT_EQ(Cell(PositionColumn::kQuantity, row), "3");
        // With no price entered yet, 3 pieces still amount to zero.
        EXPECT_EQ(Cell(PositionColumn::kGross, row), "0,00");
        Type(frame_.edSprzedaz(), "10");
        EXPECT_EQ(Cell(PositionColumn::kPrice, row), "10,00");
        EXPECT_EQ(Cell(PositionColumn::kGross, row), mode.gross[0]);
        EXPECT_EQ(Cell(PositionColumn::kNet, row), mode.net[0]);
        Type(frame_.edRabat(), "10");
        EXPECT_EQ(Cell(PositionColumn::kDiscount, row), "10");
        EXPECT_EQ(Cell(PositionColumn::kGross, row), mode.gross[1]);
        EXPECT_EQ(Cell(PositionColumn::kNet, row), mode.net[1]);
        // A new rate keeps the amount the prices are given in and moves the other one: net 27
        // stays on the invoice, gross 27 on the receipt.
        ChooseVat("8 %");
        EXPECT_EQ(Cell(PositionColumn::kVatRate, row), "8 %");
        EXPECT_EQ(Cell(PositionColumn::kGross, row), mode.gross[2]);
        EXPECT_EQ(Cell(PositionColumn::kNet, row), mode.net[2]);
        // The heading of the price column has to follow the price mode along with the field's
        // caption.
        EXPECT_EQ(frame_.Grid()->model()->headerData(6, Qt::Horizontal).toString().toStdString(), mode.column);
    }
}

TEST_F(PositionsFrameTest, AddingRemovingAndSelectingRows)
{
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    // A name typed with no row selected is held in the entry alone. Insert in the grid then turns
    // it into a row.
    for (const char* name : {"Pierwszy", "Drugi", "Trzeci"}) {
        Type(frame_.cbNazwa(), name);
        frame_.Grid()->setFocus();
        QTest::keyClick(frame_.Grid(), Qt::Key_Insert);
        Settle();
        // The next position is typed with no row selected.
        handlers_.StartNewPosition();
    }
    // Three positions and the heading row.
    ASSERT_EQ(frame_.Grid()->RowCount(), 4);
    EXPECT_EQ(Cell(PositionColumn::kName, 2), "Trzeci");

    // Choosing a row loads it into the fields; the fields change that row.
    frame_.Grid()->setFocus();
    handlers_.ShowRows();
    // The selection is made in the entry, so the grid and the fields are brought up to date by the
    // two calls after it.
    entry_.SelectRow(0);
    handlers_.ShowRows();
    handlers_.LoadFields();
    QTest::keyClick(frame_.Grid(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(entry_.State().CurrentRow, 1);
    EXPECT_EQ(frame_.cbNazwa()->Text(), "Drugi");
    Type(frame_.cbNazwa(), "Drugi poprawiony");
    EXPECT_EQ(Cell(PositionColumn::kName, 1), "Drugi poprawiony");
    // The edit of the second row must not spill over into the third.
    EXPECT_EQ(Cell(PositionColumn::kName, 2), "Trzeci");

    // Delete in the grid removes the selected row.
    frame_.Grid()->setFocus();
    QTest::keyClick(frame_.Grid(), Qt::Key_Delete);
    Settle();
    // With "Drugi poprawiony" gone, "Trzeci" moves up to index 1, is renumbered 2 and becomes the
    // row loaded in the fields.
    ASSERT_EQ(entry_.Rows().size(), 2u);
    EXPECT_EQ(frame_.Grid()->RowCount(), 3);
    EXPECT_EQ(Cell(PositionColumn::kName, 1), "Trzeci");
    EXPECT_EQ(Cell(PositionColumn::kNumber, 1), "2");
    EXPECT_EQ(frame_.cbNazwa()->Text(), "Trzeci");

    // Three clicks for two rows: the last one finds nothing to remove and must leave the empty
    // list as it is. No ConfirmRemove hook is set, so the rows go without a question.
    QTest::mouseClick(frame_.btnUsun(), Qt::LeftButton);
    QTest::mouseClick(frame_.btnUsun(), Qt::LeftButton);
    QTest::mouseClick(frame_.btnUsun(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(entry_.Rows().empty());
    // The heading row stays when no position is left.
    EXPECT_EQ(frame_.Grid()->RowCount(), 1);
}

TEST_F(PositionsFrameTest, LeavingFieldsRunsTheirRules)
{
    // The key is written the way the mask formats it, so the rate is found by the formatted code
    // and not by the bare digits.
    host_.pkwiuRates["10.71.11-00.00"] = "5 %";
    handlers_.SetDocument(SectionCode::kExportInvoice, {});
    Type(frame_.cbNazwa(), "Chleb");
    QTest::mouseClick(frame_.btnDodaj(), Qt::LeftButton);
    // Starts from 23 % so that the 5 % proposed by the code shows as a change.
    ChooseVat("23 %");

    // The PKWiU mask while typing, and the VAT rate it proposes.
    Type(frame_.cbPKWiU(), "1071110000");
    // Ten digits are split in pairs: 1071110000 becomes 10.71.11-00.00.
    EXPECT_EQ(frame_.cbPKWiU()->Text(), "10.71.11-00.00");
    EXPECT_EQ(frame_.cbStawkaVAT()->Text(), "5 %");
    EXPECT_EQ(Cell(PositionColumn::kVatRate), "5 %");
    // On an export invoice the PKWiU field is not in the tab order.
    EXPECT_EQ(frame_.cbPKWiU()->focusPolicy(), Qt::ClickFocus);

    Type(frame_.cbJm(), "szt..");
    // The doubled dot at the end shrinks to one by the time the field has been left, and the grid
    // gets the corrected unit.
    EXPECT_EQ(frame_.cbJm()->Text(), "szt.");
    EXPECT_EQ(Cell(PositionColumn::kUnit), "szt.");
}

TEST_F(PositionsFrameTest, AQuantityWhoseAmountIsTooLargeIsRefusedWithAWarning)
{
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    Type(frame_.cbNazwa(), "Kabel");
    QTest::mouseClick(frame_.btnDodaj(), Qt::LeftButton);
    ChooseVat("23 %");
    Type(frame_.edIlosc(), "2");
    Type(frame_.edSprzedaz(), "1000000");
    // The amount to fall back to: 2 pieces at 1.000.000 each.
    ASSERT_EQ(Cell(PositionColumn::kNet), "2.000.000,00");

    std::string warning;
    // The answer is prepared before the value that opens the warning is set, because a modal form
    // waits until it is closed. The callback copies the text first and then closes the form with
    // reject.
    trade::test::ModalAnswer<controls::TModalForm> answer([&warning](controls::TModalForm& form) {
        if (auto* text = form.findChild<QLabel*>("lbText"))
            warning = controls::FromQString(text->text());
        form.reject();
    });
    // A billion pieces at a million złoty each is beyond any amount.
    frame_.edIlosc()->SetValue(Units(1e9));
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.seen; }));
    // Searching backwards from position 0 matches at the very start or not at all, so this checks
    // how the warning begins and leaves the rest of its wording free.
    EXPECT_EQ(warning.rfind("Kwota jest zbyt duża"_w, 0), 0u) << warning;
    // The entry and the field keep the quantity that still gives an amount.
    EXPECT_EQ(entry_.Entry().Quantity, Units(2));
    EXPECT_EQ(frame_.edIlosc()->Value(), Units(2));
    EXPECT_EQ(Cell(PositionColumn::kNet), "2.000.000,00");
}

TEST_F(PositionsFrameTest, QuantityLoweredInACorrectionFillsTheReason)
{
    handlers_.SetDocument(SectionCode::kCorrection, {});
    // The corrected document had 5 pieces in its first row. The quantity typed later is compared
    // with this figure.
    host_.sourceQuantities[0] = Units(5);
    // A correction takes no new positions: it corrects those it was made
    // with.
    EXPECT_FALSE(frame_.btnDodaj()->isEnabled());
    frame_.Grid()->setFocus();
    QTest::keyClick(frame_.Grid(), Qt::Key_Insert);
    EXPECT_TRUE(entry_.Rows().empty());
    PositionRow row;
    row.Name = "Kabel";
    row.Quantity = Units(5);
    // The row is put in directly, since a correction lets the user add none.
    entry_.SetRows({row});
    entry_.SelectRow(0);
    handlers_.ShowRows();
    handlers_.LoadFields();
    Type(frame_.edIlosc(), "7");
    // 7 is more than the source's 5, so no reason is filled in. Going down to 2 is a return of
    // goods and fills it.
    EXPECT_EQ(entry_.Rows()[0].Quantity, Units(7));
    EXPECT_EQ(host_.reason, "");
    Type(frame_.edIlosc(), "2");
    EXPECT_EQ(host_.reason, "Zwrot towaru");
}

TEST_F(PositionsFrameTest, PriceAndValueColumnsFitAnAmountOfSixDigits)
{
    const int amount = QFontMetrics(frame_.Grid()->font()).horizontalAdvance(QStringLiteral("999.999,99"));
    using enum PositionColumn;
    // The comparison is strict, so a column exactly as wide as the text "999.999,99" in the grid's
    // font would fail.
    for (const PositionColumn column : {kPrice, kNet, kVat, kGross})
        EXPECT_GT(frame_.Grid()->ColumnWidth(static_cast<int>(column)), amount) << static_cast<int>(column);
}

// Beside the price level's choice the price still shows an amount of six
// digits whole, and the row still fits the width the editor gives the
// positions on a 1280-pixel screen beside the main window's section list.
TEST_F(PositionsFrameTest, PriceBesideTheLevelShowsItsAmountWhole)
{
    constexpr int kEditorPositionsWidth = 960;
    // Both groups take up width, so they are shown before the frame is resized and measured.
    frame_.SetGroupShown(PositionGroup::kPriceLevel, true);
    frame_.SetGroupShown(PositionGroup::kPurchaseRow, true);
    frame_.resize(kEditorPositionsWidth, 500);
    Settle();
    ASSERT_TRUE(frame_.cbPoziom()->isVisible());
    // If the layout needed more than 960 pixels, the frame could not shrink to the width the
    // editor gives it.
    EXPECT_LE(frame_.minimumSizeHint().width(), kEditorPositionsWidth);
    for (controls::TMyCalc* price : {frame_.edSprzedaz(), frame_.edZakup()}) {
        price->SetValue(Units(123456.78));
        // What is left for the digits after both text margins and 8 more pixels: a field 120 wide
        // with margins of 2 and 2 has room for 108.
        const int room = price->width() - price->textMargins().left() - price->textMargins().right() - 8;
        EXPECT_GE(room, price->fontMetrics().horizontalAdvance(price->text()))
            << price->objectName().toStdString() << " \"" << price->text().toStdString() << "\" in " << price->width();
    }
}

TEST_F(PositionsFrameTest, GroupsShowTheirFieldsAndTheOptionsBox)
{
    // No document kind is set in this test, so this is the state in which the frame is built:
    // navigation shown and purchase row hidden.
    EXPECT_TRUE(frame_.btnPowrot()->isVisible());
    EXPECT_FALSE(frame_.edZakup()->isVisible());
    frame_.SetGroupShown(PositionGroup::kPurchaseRow, true);
    EXPECT_TRUE(frame_.edZakup()->isVisible());
    // The purchase price and margin take no input yet, and say so.
    for (QWidget* later : {static_cast<QWidget*>(frame_.edZakup()), static_cast<QWidget*>(frame_.edMarza())}) {
        EXPECT_FALSE(later->isEnabled());
        EXPECT_TRUE(later->toolTip().startsWith("Niedostępne")) << later->toolTip().toStdString();
    }
    EXPECT_GE(frame_.pnlPozycja()->height(), 3 * 31 - 8);
    frame_.SetGroupShown(PositionGroup::kComponentNavigation, false);
    EXPECT_FALSE(frame_.btnPowrot()->isVisible());

    // The warehouse moves to the optional rows while the delivery choice
    // holds the name row.
    frame_.SetGroupShown(PositionGroup::kWarehouse, true);
    EXPECT_TRUE(frame_.cbMagazyn()->isVisible());
    EXPECT_FALSE(frame_.findChild<orv::controls::TMyComboBox*>("cbDostawa")->isVisible());
    frame_.SetGroupShown(PositionGroup::kDeliveryChoice, true);
    EXPECT_TRUE(frame_.cbMagazyn()->isVisible());
    EXPECT_TRUE(frame_.findChild<orv::controls::TMyComboBox*>("cbDostawa")->isVisible());
    // The two fields may lie in different parents, so both positions are mapped to the frame
    // before they are compared. A greater y means lower on the screen.
    EXPECT_GT(frame_.cbMagazyn()->mapTo(&frame_, QPoint()).y(),
              frame_.findChild<orv::controls::TMyComboBox*>("cbDostawa")->mapTo(&frame_, QPoint()).y());

    bool clicked = false;
    QObject::connect(&frame_, &orv::trade::ui::TPozycje::optionsClicked, &frame_,
                     [&](bool checked) { clicked = checked; });
    // The box starts unticked, so one click must send the signal with true.
    QTest::mouseClick(frame_.cxInne(), Qt::LeftButton);
    EXPECT_TRUE(clicked);

    // The list of kinds is filled before a kind is set, and the kind is then read back both as an
    // index and as a value.
    frame_.FillPositionKinds(false);
    frame_.SetPositionKind(PositionKind::kOutsideOffer);
    EXPECT_EQ(frame_.cbRodzaj()->ItemIndex(), 1);
    EXPECT_EQ(frame_.GetPositionKind(), PositionKind::kOutsideOffer);
}

TEST_F(PositionsFrameTest, GridEditingThroughKeysCompletesRecomputesAndRemoves)
{
    std::vector<std::string> questions;
    bool answer = false;
    int totals = 0;
    // The hooks write to the locals above by reference, so the test can change its answer from No
    // to Yes without setting them again.
    handlers_.SetHooks({.ConfirmRemove =
                            [&](const RemoveQuestion& question) {
                                questions.push_back(platform::Win1250ToUtf8(question.Text));
                                // At the top level the question offers no removal of all
                                // positions. That choice belongs to the components.
                                EXPECT_FALSE(question.OffersAll);
                                return answer ? RemoveAnswer::kYes : RemoveAnswer::kNo;
                            },
                        .PositionsChanged = [&] { ++totals; }});
    host_.goods["Młotek"_w] = {.Exists = true, .Pkwiu = "25.73.30-00.00", .Unit = "szt", .VatLabel = "8 %"};
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});

    // The name completes the position from its goods card.
    Type(frame_.cbNazwa(), "Młotek");
    EXPECT_EQ(frame_.cbPKWiU()->Text(), "25.73.30-00.00");
    EXPECT_EQ(frame_.cbJm()->Text(), "szt");
    EXPECT_EQ(frame_.cbStawkaVAT()->Text(), "8 %");
    // The unit from the goods card becomes part of the quantity field's number format.
    EXPECT_EQ(frame_.edIlosc()->DisplayFormat(), ",0.### szt");
    frame_.Grid()->setFocus();
    // No row is selected yet, so Insert takes the position just typed as the first row and adds no
    // empty one.
    QTest::keyClick(frame_.Grid(), Qt::Key_Insert);
    Settle();
    ASSERT_EQ(entry_.Rows().size(), 1u);
    EXPECT_EQ(Cell(PositionColumn::kVatRate), "8 %");
    EXPECT_EQ(Cell(PositionColumn::kPkwiu), "25.73.30-00.00");

    // Each field changed recomputes the row, and the totals follow.
    totals = 0;
    Type(frame_.edIlosc(), "2");
    // A lower bound, because leaving one field may report a change more than once.
    EXPECT_GE(totals, 1);
    Type(frame_.edSprzedaz(), "10");
    // 2 * 10 = 20 net, 8% of that is 1,60, and together they make 21,60.
    EXPECT_EQ(Cell(PositionColumn::kNet), "20,00");
    EXPECT_EQ(Cell(PositionColumn::kVat), "1,60");
    EXPECT_EQ(Cell(PositionColumn::kGross), "21,60");
    Type(frame_.edRabat(), "10");
    // 10% off 20 leaves 18 net, and 18 * 1.08 = 19,44 gross.
    EXPECT_EQ(Cell(PositionColumn::kNet), "18,00");
    EXPECT_EQ(Cell(PositionColumn::kGross), "19,44");

    // With a row selected, Insert adds an empty row that keeps the discount
    // and starts with one unit.
    frame_.Grid()->setFocus();
    QTest::keyClick(frame_.Grid(), Qt::Key_Insert);
    Settle();
    ASSERT_EQ(entry_.Rows().size(), 2u);
    EXPECT_EQ(entry_.State().CurrentRow, 1);
    EXPECT_EQ(Cell(PositionColumn::kName, 1), "");
    EXPECT_EQ(Cell(PositionColumn::kDiscount, 1), "10");
    EXPECT_EQ(Cell(PositionColumn::kQuantity, 1), "1");
    EXPECT_EQ(Cell(PositionColumn::kNumber, 1), "2");
    EXPECT_EQ(frame_.edRabat()->Value(), Units(10));
    // The focus moves to the name, so the user can go on typing the new position at once.
    EXPECT_TRUE(frame_.cbNazwa()->hasFocus());
    Type(frame_.cbNazwa(), "Gwoździe");

    // Delete asks first; No keeps the row.
    frame_.Grid()->setFocus();
    QTest::keyClick(frame_.Grid(), Qt::Key_Delete);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Czy na pewno chcesz usunąć pozycję „Gwoździe”?");
    // The second row is still there, and the next Delete asks again instead of remembering the No.
    EXPECT_EQ(entry_.Rows().size(), 2u);
    answer = true;
    totals = 0;
    QTest::keyClick(frame_.Grid(), Qt::Key_Delete);
    Settle();
    // A removal reports the totals exactly once, however many fields are reloaded after it.
    EXPECT_EQ(totals, 1);
    ASSERT_EQ(entry_.Rows().size(), 1u);
    EXPECT_EQ(frame_.Grid()->RowCount(), 2);
    // The remaining row is selected and loaded, with its amounts unchanged.
    EXPECT_EQ(frame_.cbNazwa()->Text(), "Młotek"_w);
    EXPECT_EQ(Cell(PositionColumn::kGross), "19,44");

    // The only position with a name is asked about too; unnamed, it goes
    // without a question.
    QTest::keyClick(frame_.Grid(), Qt::Key_Delete);
    Settle();
    // Three questions in all: the one answered No, the one answered Yes, and the one for this last
    // named row.
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_TRUE(entry_.Rows().empty());
}

TEST_F(PositionsFrameTest, RowIsNotLeftWhileTheEnteredPositionIsRefused)
{
    bool mayLeave = false;
    // The hook reads mayLeave at the time of the call, so changing the local below is enough to
    // let the user go.
    handlers_.SetHooks({.MayLeavePosition = [&] { return mayLeave; }});
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    entry_.SetRows({PositionRow{.Name = "Pierwszy"}, PositionRow{.Name = "Drugi"}});
    entry_.SelectRow(0);
    handlers_.ShowRows();
    handlers_.LoadFields();
    frame_.Grid()->setFocus();
    QTest::keyClick(frame_.Grid(), Qt::Key_Down);
    Settle();
    // A refused move has to leave both sides alone. If the grid moved while the fields stayed,
    // later typing would change the wrong row.
    EXPECT_EQ(entry_.State().CurrentRow, 0);
    EXPECT_EQ(frame_.cbNazwa()->Text(), "Pierwszy");
    // Nor is a new row added.
    QTest::mouseClick(frame_.btnDodaj(), Qt::LeftButton);
    // Adding a row means leaving the current one too, so the same hook stops it.
    EXPECT_EQ(entry_.Rows().size(), 2u);

    // The same key now works, which shows that the hook was what held the row.
    mayLeave = true;
    QTest::keyClick(frame_.Grid(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(entry_.State().CurrentRow, 1);
    EXPECT_EQ(frame_.cbNazwa()->Text(), "Drugi");
}

TEST_F(PositionsFrameTest, RemovingInACorrectionZeroesTheQuantity)
{
    int asked = 0;
    handlers_.SetHooks({.ConfirmRemove = [&](const RemoveQuestion&) {
        ++asked;
        return RemoveAnswer::kYes;
    }});
    handlers_.SetDocument(SectionCode::kCorrection, {});
    // The source row had 4 pieces, so setting the quantity to zero counts as lowering it and fills
    // the reason.
    host_.sourceQuantities[0] = Units(4);
    entry_.SetRows({PositionRow{.Name = "Kabel", .Quantity = Units(4), .Price = Units(2)}});
    entry_.SelectRow(0);
    handlers_.ShowRows();
    handlers_.LoadFields();
    QTest::mouseClick(frame_.btnUsun(), Qt::LeftButton);
    Settle();
    // The row stays in a correction, since it has to show what became of the source position. Its
    // quantity drops to zero, which the grid shows as an empty cell, while the amount is written
    // out as 0,00.
    ASSERT_EQ(entry_.Rows().size(), 1u);
    EXPECT_EQ(Cell(PositionColumn::kQuantity), "");
    EXPECT_EQ(Cell(PositionColumn::kGross), "0,00");
    EXPECT_EQ(frame_.edIlosc()->Value().Raw(), 0);
    EXPECT_EQ(host_.reason, "Zwrot towaru");
    // Nothing leaves the list, so the user is not asked, although the hook is there and would have
    // said yes.
    EXPECT_EQ(asked, 0);
    // A second click finds the quantity already at zero and must not report another change.
    const int changes = host_.changes;
    QTest::mouseClick(frame_.btnUsun(), Qt::LeftButton);
    EXPECT_EQ(host_.changes, changes);
}

TEST_F(PositionsFrameTest, TypedGoodsNameSetsTheKindAndTheCardsChoices)
{
    // This card departs from the defaults in three facts, while the second one states none of them
    // and so shows the default choices.
    host_.goods["Montaż"_w] = {.Exists = true, .IsService = true, .AlwaysOrder = true, .AddToTotal = false};
    host_.goods["Młotek"_w] = {.Exists = true};
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    frame_.SetGroupShown(PositionGroup::kAlwaysOrder, true);
    frame_.SetGroupShown(PositionGroup::kAddToTotal, true);
    struct Case {
        const char* name;
        PositionKind kind;
        const char* alwaysOrder;
        const char* addToTotal;
    } const cases[] = {{"Montaż", PositionKind::kService, "Tak", "Nie"},
                       {"Młotek", PositionKind::kGoods, "Nie", "Tak"}};
    // The service comes first, so the second pass also shows that its "Tak" and "Nie" do not
    // linger when other goods are typed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(frame_.cbNazwa(), c.name);
        EXPECT_EQ(frame_.GetPositionKind(), c.kind);
        EXPECT_EQ(frame_.cbZawszeZamawiaj()->currentText().toStdString(), c.alwaysOrder);
        EXPECT_EQ(frame_.cbDolicz()->currentText().toStdString(), c.addToTotal);
    }
}

TEST_F(PositionsFrameTest, NewPricesRenewStaleRowsAndTheEntry)
{
    host_.goods["Młotek"_w] = {.Exists = true, .VatLabel = "23 %", .SalePrice = Units(40)};
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    // Two rows of the same goods, whose price on the card is 40: the first at an older 35 and the
    // second already at 40.
    entry_.SetRows({PositionRow{.Name = "Młotek"_w, .VatLabel = "23 %", .Quantity = Units(1), .Price = Units(35)},
                    PositionRow{.Name = "Młotek"_w, .VatLabel = "23 %", .Quantity = Units(1), .Price = Units(40)}});
    entry_.SelectRow(0);
    handlers_.ShowRows();
    handlers_.LoadFields();
    // Typing the goods' price in the first row leaves the second (never
    // renewed) stale.
    Type(frame_.edSprzedaz(), "40");
    EXPECT_TRUE(entry_.Rows()[0].PriceCurrent);
    // The second row also stands at 40, but an equal amount is not enough: it counts as stale
    // until its price has been confirmed.
    EXPECT_FALSE(entry_.AllPricesCurrent());
    // A price that differs from the card makes the first row stale again, so Reprice has both rows
    // to renew.
    Type(frame_.edSprzedaz(), "30");
    const RepriceResult result = handlers_.Reprice(RepriceRows::kStale);
    // The renewed rows include the one loaded in the fields, so the entry changes as well and the
    // price field must show 40.
    EXPECT_TRUE(result.EntryChanged);
    EXPECT_EQ(Cell(PositionColumn::kPrice, 0), "40,00");
    // 40 * 1.23 = 49,20, so renewing the price has recomputed the amounts too.
    EXPECT_EQ(Cell(PositionColumn::kGross, 0), "49,20");
    EXPECT_EQ(Cell(PositionColumn::kPrice, 1), "40,00");
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Units(40));
    EXPECT_TRUE(entry_.AllPricesCurrent());
}

TEST_F(PositionsFrameTest, InsideComponentsEveryPositionCanGoAtOnce)
{
    std::vector<bool> offered;
    handlers_.SetHooks({.ConfirmRemove = [&](const RemoveQuestion& question) {
        // Records what was offered and answers for the whole list with one reply.
        offered.push_back(question.OffersAll);
        return RemoveAnswer::kAll;
    }});
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    entry_.SetRows({PositionRow{.Name = "Rama"}, PositionRow{.Name = "Koło"_w}, PositionRow{.Name = "Siodło"_w}});
    // Level 1 means the rows are the components of a position. This is what makes the question
    // offer to remove them together.
    entry_.State().ComponentLevel = 1;
    entry_.SelectRow(1);
    handlers_.ShowRows();
    handlers_.LoadFields();
    QTest::mouseClick(frame_.btnUsun(), Qt::LeftButton);
    Settle();
    // The list has a single element: one question covers the three rows, although the middle one
    // was selected.
    EXPECT_EQ(offered, std::vector<bool>{true});
    EXPECT_TRUE(entry_.Rows().empty());
    EXPECT_EQ(frame_.Grid()->RowCount(), 1);
    EXPECT_EQ(frame_.cbNazwa()->Text(), "");
}

// ---- The goods name: its list of goods names and the completion ----

util::TStringList Names(std::initializer_list<const char*> names)
{
    // The goods list works in Win1250 while this source is written in UTF-8, so the names are
    // converted on the way in.
    util::TStringList list;
    for (const char* name : names)
        list.Add(platform::Utf8ToWin1250(name));
    return list;
}

TEST_F(PositionsFrameTest, TheNameCompletesAndDropsDownTheGoodsNamesThatFillThePosition)
{
    host_.goods["Kabel"] = {.Exists = true, .Unit = "metr", .VatLabel = "23 %"};
    host_.goods["Książka"_w] = {.Exists = true, .Unit = "szt", .VatLabel = "5 %"};
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    controls::TPullMemo* name = frame_.pnlNazwa()->GetMemo();
    // The names are given after SetDocument, which has already decided whether the field has a
    // list and completes.
    name->SetItems(Names({"Kabel", "Książka", "Młotek"}));
    EXPECT_TRUE(frame_.pnlNazwa()->BtnVisible());

    // "Ksi" is completed to the goods name, which fills the position.
    name->setFocus();
    Settle();
    // TypeText does not leave the field, so the position below is filled by the completion itself
    // and not by the rule that runs on leaving.
    TypeText(name, "Ksi");
    Settle();
    EXPECT_EQ(platform::Win1250ToUtf8(name->Text()), "Książka");
    EXPECT_EQ(entry_.Entry().Name, "Książka"_w);
    EXPECT_EQ(frame_.cbJm()->Text(), "szt");
    EXPECT_EQ(frame_.cbStawkaVAT()->currentText().toStdString(), "5 %");

    // The list drops down with every name; the one chosen fills the
    // position.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    // The field is emptied first, so the list opens without a name already typed in.
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClick(name, Qt::Key_F4);
    // Opening and closing are waited for, since the state may change only after events have been
    // handled.
    ASSERT_TRUE(QTest::qWaitFor([name] { return name->IsDroppedDown(); }));
    EXPECT_EQ(name->GetList()->GetCount(), 3);
    EXPECT_EQ(name->GetList()->Items()[1], "Książka"_w);
    // The button works as a toggle: this click closes the list that F4 opened, and the next one
    // opens it again.
    QTest::mouseClick(frame_.pnlNazwa()->Button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([name] { return !name->IsDroppedDown(); }));
    QTest::mouseClick(frame_.pnlNazwa()->Button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([name] { return name->IsDroppedDown(); }));
    // The list opens on its first name; the arrows move through it.
    EXPECT_EQ(name->Text(), "Kabel");
    QTest::keyClick(name, Qt::Key_Down);
    Settle();
    EXPECT_EQ(name->Text(), "Książka"_w);
    QTest::keyClick(name, Qt::Key_Up);
    Settle();
    // Down and Up lead back to the first name, and Return takes it and closes the list.
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([name] { return !name->IsDroppedDown(); }));
    Settle();
    EXPECT_EQ(name->Text(), "Kabel");
    // The chosen goods replace what "Książka" had filled in: the unit turns from "szt" to "metr"
    // and the rate from 5 % to 23 %.
    EXPECT_EQ(entry_.Entry().Name, "Kabel");
    EXPECT_EQ(frame_.cbJm()->Text(), "metr");
    EXPECT_EQ(frame_.cbStawkaVAT()->currentText().toStdString(), "23 %");
}

TEST_F(PositionsFrameTest, TheGoodsCardsOwnNameAndTheOptionOffTakeNoCompletion)
{
    controls::TPullMemo* name = frame_.pnlNazwa()->GetMemo();
    name->SetItems(Names({"Książka"}));
    // The card's own name at its top level: no list, no completion.
    handlers_.SetDocument(SectionCode::kGoods, {}, true);
    // At this level the field names the card itself, so taking over the name of other goods would
    // be wrong.
    EXPECT_FALSE(frame_.pnlNazwa()->BtnVisible());
    EXPECT_FALSE(name->Complete());
    // Its components are typed like positions.
    entry_.State().ComponentLevel = 1;
    // The level in the entry's state does not reach the widgets by itself. Applying the control
    // states switches the list button and the completion on.
    handlers_.ApplyControlStates({.GoodsCard = true, .ComponentLevel = 1});
    EXPECT_TRUE(frame_.pnlNazwa()->BtnVisible());
    EXPECT_TRUE(name->Complete());

    // "Uzupełniaj nazwę" off: the list stays, the completion goes.
    TPozycje frame;
    // The option is passed when the handlers are built, so this part needs a frame, entry and
    // handlers of its own. It shares the rates and the host with the fixture.
    PositionEntry entry{rates_, host_};
    PositionFieldHandlers handlers{frame, entry, rates_, {.CompleteGoodsName = false}};
    handlers.SetDocument(SectionCode::kSalesInvoice, {});
    EXPECT_TRUE(frame.pnlNazwa()->BtnVisible());
    EXPECT_FALSE(frame.pnlNazwa()->GetMemo()->Complete());
}

// A composite goods item's position is at "Składniki": the rate choice
// offers it (and shows it) for such goods only.
TEST_F(PositionsFrameTest, TheRateChoiceOffersComponentsForCompositeGoodsOnly)
{
    const std::string components = ComponentsRateLabel();
    host_.goods["Zestaw"] = {.Exists = true, .VatLabel = components};
    host_.goods["Młotek"_w] = {.Exists = true, .VatLabel = "8 %"};
    // The entry asks this function whether goods are composite, so "Zestaw" alone gets the
    // additional rate.
    entry_.SetComposites(nullptr, [](std::string_view name) { return name == "Zestaw"; });
    handlers_.SetDocument(SectionCode::kSalesInvoice, {});
    // findText returns -1 for a text that is not in the list.
    EXPECT_EQ(frame_.cbStawkaVAT()->findText(controls::ToQString(components)), -1);

    Type(frame_.cbNazwa(), "Zestaw");
    // One item more than the rate list while composite goods are entered. It goes away again with
    // the next ordinary goods.
    EXPECT_EQ(frame_.cbStawkaVAT()->count(), rates_.Count() + 1);
    EXPECT_EQ(frame_.cbStawkaVAT()->currentText(), controls::ToQString(components));
    EXPECT_EQ(entry_.Entry().VatLabel, components);

    Type(frame_.cbNazwa(), "Młotek");
    EXPECT_EQ(frame_.cbStawkaVAT()->count(), rates_.Count());
    EXPECT_EQ(frame_.cbStawkaVAT()->currentText().toStdString(), "8 %");

    // A stored row at "Składniki" shows it when selected again.
    entry_.SetRows({PositionRow{.Name = "Zestaw", .VatLabel = components}, PositionRow{.Name = "Młotek"_w}});
    // The last goods typed were ordinary, so the choice has just lost the components item. Loading
    // this row has to put it back before it can be shown.
    entry_.SelectRow(0);
    handlers_.ShowRows();
    handlers_.LoadFields();
    EXPECT_EQ(frame_.cbStawkaVAT()->currentText(), controls::ToQString(components));
}

// ---- The optional groups that follow the document ----

class PositionGroupsFrameTest : public PositionsFrameTest {
protected:
    void Open(SectionCode kind)
    {
        // The settings are handed over before SetDocument, which decides from them which groups
        // appear. A test that changes a setting therefore calls Open again.
        handlers_.SetOptionsSettings(&stores_.settings);
        handlers_.SetDocument(kind, {});
    }
    // Asks whether the field would show if the frame does, so the result does not depend on the
    // state of the window itself.
    bool Shown(QWidget* field) const { return field->isVisibleTo(&frame_); }

    test::CompanyStores stores_;
};

TEST_F(PositionGroupsFrameTest, AnOrderShowsOrderAsWhichFollowsTheGoodsAndTakesTheTypedName)
{
    host_.goods["Śruba"_w] = {.Exists = true, .OrderAs = "Śruba M6 wg katalogu"_w};
    Open(SectionCode::kOrder);
    ASSERT_TRUE(Shown(frame_.cbZamowJako()));
    EXPECT_TRUE(Shown(frame_.cbUwagi()));

    // The goods' own order-as name, else the goods name.
    Type(frame_.cbNazwa(), "Śruba");
    EXPECT_EQ(frame_.cbZamowJako()->Text(), "Śruba M6 wg katalogu"_w);
    EXPECT_EQ(entry_.Entry().OrderAs, "Śruba M6 wg katalogu"_w);
    Type(frame_.cbNazwa(), "Nakrętka");
    // The host knows no "Nakrętka", so there is no order-as name to take and the typed goods name
    // is used.
    EXPECT_EQ(frame_.cbZamowJako()->Text(), "Nakrętka"_w);
    // What is typed there is the position's.
    const int changes = host_.changes;
    Type(frame_.cbZamowJako(), "Nakrętka M6");
    EXPECT_EQ(entry_.Entry().OrderAs, "Nakrętka M6"_w);
    EXPECT_GT(host_.changes, changes);
    // Reloading from the entry shows that the typed text was stored there and did not merely stay
    // in the field.
    handlers_.LoadFields();
    EXPECT_EQ(frame_.cbZamowJako()->Text(), "Nakrętka M6"_w);

    // Switched off in the settings, or in another kind: not shown.
    stores_.settings.WriteBool("inne", "pozjako-zam", false);
    Open(SectionCode::kOrder);
    EXPECT_FALSE(Shown(frame_.cbZamowJako()));
    // A hidden field gives the position no order-as name, so nothing is stored that the user
    // cannot see.
    EXPECT_EQ(entry_.Entry().OrderAs, "");
    // Removes the key so that the check on the invoice depends on the document kind alone and not
    // on the setting.
    stores_.settings.DeleteKey("inne", "pozjako-zam");
    Open(SectionCode::kSalesInvoice);
    EXPECT_FALSE(Shown(frame_.cbZamowJako()));
}

TEST_F(PositionGroupsFrameTest, AlwaysOrderComesWithTheOptionsWhereTheOrderButtonApplies)
{
    host_.goods["Cement"] = {.Exists = true, .AlwaysOrder = true};
    // An invoice has no order button.
    Open(SectionCode::kSalesInvoice);
    QTest::mouseClick(frame_.cxInne(), Qt::LeftButton);
    EXPECT_FALSE(Shown(frame_.cbZawszeZamawiaj()));
    // The box is a toggle, so a second click closes the options again and the cost estimate starts
    // with them closed.
    QTest::mouseClick(frame_.cxInne(), Qt::LeftButton);

    // Set before Open, so that it is already known when the document's groups are decided.
    handlers_.SetOrderButtonApplies(true);
    Open(SectionCode::kCostEstimate);
    Type(frame_.cbNazwa(), "Cement");
    EXPECT_FALSE(Shown(frame_.cbZawszeZamawiaj()));
    // An empty optional means that no choice was made for this position, which differs from a
    // choice of "Nie". It stays empty while the field is hidden, although the card says yes.
    EXPECT_EQ(entry_.Entry().AlwaysOrder, std::nullopt);
    QTest::mouseClick(frame_.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(Shown(frame_.cbZawszeZamawiaj()));
    EXPECT_EQ(frame_.cbZawszeZamawiaj()->currentText().toStdString(), "Tak");
    // Once shown, the field takes over the choice from the goods card.
    EXPECT_EQ(entry_.Entry().AlwaysOrder, true);
    // The choice made is the position's (and the goods' once it is left).
    frame_.cbZawszeZamawiaj()->setFocus();
    // One step down from "Tak" is "Nie", and the entry follows at once, without the field being
    // left.
    QTest::keyClick(frame_.cbZawszeZamawiaj(), Qt::Key_Down);
    EXPECT_EQ(entry_.Entry().AlwaysOrder, false);
    QTest::mouseClick(frame_.cxInne(), Qt::LeftButton);
    EXPECT_FALSE(Shown(frame_.cbZawszeZamawiaj()));
    // Closing the options withdraws the choice as well, so the "Nie" picked above is not kept.
    EXPECT_EQ(entry_.Entry().AlwaysOrder, std::nullopt);
}

TEST_F(PositionGroupsFrameTest, AddToTotalAndAttachmentsFollowTheirSettingsAndSayWhyTheyTakeNoInput)
{
    host_.goods["Gratis"] = {.Exists = true, .AddToTotal = false};
    // Without the two settings the groups stay hidden: unlike the order-as field, they count as
    // off until switched on.
    Open(SectionCode::kSalesInvoice);
    EXPECT_FALSE(Shown(frame_.cbDolicz()));
    EXPECT_FALSE(Shown(frame_.btnZalaczniki()));

    stores_.settings.WriteBool("towary", "dolicz", true);
    stores_.settings.WriteBool("towary", "zalacz", true);
    Open(SectionCode::kSalesInvoice);
    ASSERT_TRUE(Shown(frame_.cbDolicz()));
    ASSERT_TRUE(Shown(frame_.btnZalaczniki()));
    Type(frame_.cbNazwa(), "Gratis");
    // The field takes no input but still shows the value from the goods card, where AddToTotal is
    // false.
    EXPECT_EQ(frame_.cbDolicz()->currentText().toStdString(), "Nie");
    EXPECT_EQ(frame_.btnZalaczniki()->text().toStdString(), "(Brak)");
    // The casts give both pointers one type, without which the braced list could not be formed.
    // Each field has to be disabled and to say why in its tooltip.
    for (QWidget* field : {static_cast<QWidget*>(frame_.cbDolicz()), static_cast<QWidget*>(frame_.btnZalaczniki())}) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_TRUE(field->toolTip().startsWith(QString::fromUtf8("Niedostępne: "))) << field->toolTip().toStdString();
    }
}

}  // namespace
}  // namespace orv::trade::ui
