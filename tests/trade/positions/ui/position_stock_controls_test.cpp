/*
 * Exercises the stock side of a position, that is the stock label, the delivery choice and the
 * reservation field, on a real frame with a real entry and field handlers. The fixture stores
 * goods with their deliveries, Open builds the controls for one document kind, and typing a goods
 * name then makes the handlers refresh the stock side through a callback. What comes out is read
 * from the widgets, from the entry or from the stored goods. Stock has to be stored before the
 * name is typed, and a change of company or currency takes effect in the choice after
 * UpdatePositionStock.
 */
#include "trade/positions/ui/position_stock_controls.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "positions/fake_positions_host.h"
#include "stock/stock_test_support.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"

#include "qt_test_support.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace orv::trade::ui {
namespace {

using model::SectionCode;
using orv::test::Settle;
using orv::test::TypeOverAndLeave;
using orv::test::TypeText;
using test::Q;
using test::StockFixture;

// The frame, its handlers and the stock side over a small company: "Polka"
// with 3 in stock, "Stol" with a sold-out delivery AA and 4 in BB, "Lampa"
// with none; every one a goods record.
class PositionStockTest : public ::testing::Test {
protected:
    PositionStockTest()
    {
        Store("Polka", {{"BB", 3, 12.5}});
        Store("Stol", {{"AA", 0, 100}, {"BB", 4, 120}});
        Store("Lampa", {{"AA", 0, 40}});
        // The goods are registered twice: here with the host, which gives the handlers their unit
        // and VAT label, and by Store in the fixture's goods records, which the stock controls are
        // given. A goods name missing from both, such as "Nieznany", counts as unknown.
        for (const char* name : {"Polka", "Stol", "Lampa"})
            host_.goods[name] = GoodsFacts{.Exists = true, .Unit = "szt", .VatLabel = "23 %"};
    }

    // One delivery to store. Store passes Price on as it stands and sets the purchase price to 80%
    // of it, so 120 becomes a purchase price of 96.
    struct Lot {
        const char* Id;
        double Stock;
        double Price;
    };
    void Store(const std::string& name, std::initializer_list<Lot> lots)
    {
        // Builds the delivery list in memory and writes it into the goods record as text under
        // "dost". Storing a name a second time overwrites that text, which is how a test gives
        // "Stol" a third delivery.
        auto list = fixture_.NewList(name);
        for (const Lot& lot : lots)
            StockFixture::Add(*list, lot.Id, lot.Stock, lot.Price, "DOST1")
                ->SetPrice({.Purchase = true}, Q(lot.Price * 0.8));
        fixture_.goods.WriteString(name, "vat", "23 %");
        fixture_.goods.WriteString(name, "dost", list->GetAsString());
    }

    // The document of the kind opened with the stock side (or without it).
    void Open(SectionCode kind, bool withStock = true, bool goodsCard = false, bool reservations = false)
    {
        // May be called again within a test to reopen the same frame as another kind. A null
        // Deliveries pointer stands for a document without the stock side.
        entry_.State().DocumentOpen = true;
        handlers_.SetDocument(kind, {}, goodsCard);
        controls_ =
            std::make_unique<PositionStockControls>(frame_, entry_, handlers_,
                                                    PositionStockServices{.Deliveries =
                                                                              withStock ? &deliveries_ : nullptr,
                                                                          .Goods = &fixture_.goods,
                                                                          .ReservationsInUse = reservations,
                                                                          .MarkChanged = [this] { ++changes_; },
                                                                          .OrderCompany = [this] { return company_; }});
        // The callback reads controls_ when it runs, so after a second Open it reaches the new
        // controls. It is set once they exist and before StartNewPosition and the typing that can
        // trigger it.
        handlers_.SetEntryShown([this] { controls_->UpdatePositionStock(); });
        frame_.resize(1000, 500);
        frame_.show();
        handlers_.StartNewPosition();
        Settle();
    }

    // Types into a field and leaves it with Tab.
    static void Type(QWidget* field, const char* text) { TypeOverAndLeave(field, QString::fromUtf8(text)); }

    std::string Label(const char* name) const
    {
        // Label text is turned into Win1250 and then UTF-8, so that it can be compared with the
        // UTF-8 literals of the test cases.
        return controls::FromQString(frame_.findChild<QLabel*>(name)->text()) == ""
                   ? std::string()
                   : platform::Win1250ToUtf8(controls::FromQString(frame_.findChild<QLabel*>(name)->text()));
    }
    std::vector<std::string> ChoiceIds() const
    {
        // The delivery ids are kept as user data in column 6, the hidden last column, and are
        // returned in the order of the rows.
        std::vector<std::string> ids;
        const QAbstractItemModel* model = frame_.cbDostawa()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            ids.push_back(model->index(i, 6).data(Qt::UserRole).toString().toStdString());
        return ids;
    }
    std::string FirstLotOfEntry() const
    {
        // The entry holds its used deliveries as text, so they are parsed back before the first id
        // can be read.
        TUzyteDostawy used;
        used.SetAsString(entry_.Entry().UsedLots);
        return used.FirstId();
    }

    // Members are built in this order and destroyed in reverse: entry_ needs rates_ and host_,
    // handlers_ needs frame_ and entry_, and controls_ is given all three, so it has to go before
    // them.
    StockFixture fixture_;
    TDostawyUtils deliveries_{fixture_.sources, fixture_.rules, nullptr, &fixture_.random};
    VatRateList rates_;
    test::FakePositionsHost host_;
    PositionEntry entry_{rates_, host_};
    TPozycje frame_;
    PositionFieldHandlers handlers_{frame_, entry_, rates_};
    std::unique_ptr<PositionStockControls> controls_;
    // Counts the MarkChanged calls. Tests compare it with zero, not with an exact number of calls.
    int changes_ = 0;
    // Read through OrderCompany at the time of the call, so a test can change it after Open.
    std::string company_;
};

// Quantity is typed text and takes a decimal comma. Warns is expected both of the frame's flag and
// of the label's own property.
struct WarningCase {
    const char* Name;
    SectionCode Kind;
    const char* Goods;
    const char* Quantity;
    const char* Label;
    bool Warns;
};

class PositionStockWarning : public PositionStockTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(PositionStockWarning, TheLabelsShowTheStockAndWarnWhenItRunsShort)
{
    const WarningCase& c = GetParam();
    Open(c.Kind);
    Type(frame_.cbNazwa(), c.Goods);
    Type(frame_.edIlosc(), c.Quantity);
    EXPECT_EQ(Label("lbInfoIloscLeft"), c.Label);
    // The warning is reported in two places, the frame's flag and a dynamic property on the label,
    // and they must agree.
    EXPECT_EQ(frame_.StockWarning(), c.Warns);
    EXPECT_EQ(frame_.lbInfoIloscLeft()->property("orvWarning").toBool(), c.Warns);
}

// The quantity warns once it exceeds the stock: 5 against 3 does, 2 against 3 does not, and 0,5
// against 0 does. An order stays quiet even at 5 against 0, and unknown goods show "n/d" without a
// warning because there is no stock figure to compare with.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionStockWarning,
    ::testing::Values(
        WarningCase{"FiveAgainstThree", SectionCode::kSalesInvoice, "Polka", "5", "Ilość w magazynie: 3,00", true},
        WarningCase{"TwoAgainstThree", SectionCode::kSalesInvoice, "Polka", "2", "Ilość w magazynie: 3,00", false},
        WarningCase{"ZeroStockAnyQuantity", SectionCode::kReceipt, "Lampa", "0,5", "Ilość w magazynie: 0,00", true},
        WarningCase{"OrdersNever", SectionCode::kOrder, "Lampa", "5", "Ilość w magazynie: 0,00", false},
        WarningCase{"UnknownGoods", SectionCode::kSalesInvoice, "Nieznany", "5", "Ilość w magazynie: n/d", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PositionStockTest, ADeliveryWithoutStockIsHiddenInAnInvoiceAndListedInAnOrder)
{
    Open(SectionCode::kSalesInvoice);
    Type(frame_.cbNazwa(), "Stol");
    EXPECT_EQ(ChoiceIds(), (std::vector<std::string>{"BB"}));
    // The position takes its quantity from the delivery shown.
    EXPECT_EQ(FirstLotOfEntry(), "BB");

    entry_.SelectRow(-1);
    Open(SectionCode::kOrder);
    Type(frame_.cbNazwa(), "Stol");
    EXPECT_EQ(ChoiceIds(), (std::vector<std::string>{"AA", "BB"}));
}

// The open choice holds every delivery whole under its header, one row
// and several, also where the desktop's look gives its rows room around
// the text (here a style sheet does).
TEST_F(PositionStockTest, TheOpenDeliveryChoiceShowsEveryRowWhole)
{
    // An order also lists deliveries that are sold out, so "Polka" gives one row and "Stol" two.
    Open(SectionCode::kOrder);
    frame_.cbDostawa()->view()->setStyleSheet("QTreeView::item { padding: 4px 2px; }");
    for (const char* goods : {"Polka", "Stol"}) {
        SCOPED_TRACE(goods);
        Type(frame_.cbNazwa(), goods);
        controls::TMyComboBox* choice = frame_.cbDostawa();
        choice->showPopup();
        // The row rectangles are read after the popup is shown and its events handled, since the
        // view is laid out only by then.
        Settle();
        auto* view = qobject_cast<QTreeView*>(choice->view());
        ASSERT_NE(view, nullptr);
        const int rows = choice->model()->rowCount();
        ASSERT_GE(rows, 1);
        for (int row = 0; row < rows; ++row) {
            const QRect shown = view->visualRect(choice->model()->index(row, 0));
            EXPECT_GE(shown.height(), view->fontMetrics().height()) << row;
            EXPECT_GE(shown.top(), 0) << row;
            // The bottom of a QRect is its last pixel row, so in a viewport 40 high it may be at
            // most 39.
            EXPECT_LE(shown.bottom(), view->viewport()->height() - 1) << row;
        }
        choice->hidePopup();
        Settle();
    }
}

TEST_F(PositionStockTest, AnOrderStartsOnTheLastDeliveryOfItsCompany)
{
    // Stored again with a third delivery, CC, as the last from DOST1, while "ostdost" points to
    // AA. The two rules for the starting delivery therefore give different answers.
    Store("Stol", {{"AA", 0, 100}, {"BB", 4, 120}, {"CC", 1, 130}});
    fixture_.goods.WriteString("Stol", "ostdost", "AA");
    Open(SectionCode::kOrder);
    // Without a company: the delivery the goods remember.
    Type(frame_.cbNazwa(), "Stol");
    EXPECT_EQ(frame_.SelectedLotId(), "AA");
    // The supplier in the counterparty field: its last delivery.
    company_ = "dost1";
    // Nothing signals that company_ has changed, so the refresh is asked for. "dost1" finds the
    // deliveries of "DOST1": letter case does not matter.
    controls_->UpdatePositionStock();
    EXPECT_EQ(frame_.SelectedLotId(), "CC");
}

TEST_F(PositionStockTest, TheDeliveryChoiceHasItsColumnsAndChoosingSetsThePositionsDelivery)
{
    Open(SectionCode::kOrder);
    Type(frame_.cbNazwa(), "Stol");
    auto* view = qobject_cast<QTreeView*>(frame_.cbDostawa()->view());
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = frame_.cbDostawa()->model();
    std::vector<std::string> titles;
    for (int column = 0; column < 6; ++column)
        titles.push_back(model->headerData(column, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Data dostawy", "Dostawca", "Producent", "", "Ilość w magazynie",
                                                "Po rezerwacji"}));
    // Without reservations "Po rezerwacji" is hidden; closed, the choice
    // shows the short date of the hidden last column.
    EXPECT_TRUE(view->isColumnHidden(5));
    EXPECT_TRUE(view->isColumnHidden(6));
    EXPECT_EQ(frame_.cbDostawa()->modelColumn(), 6);
    // The row of BB: supplier, price, quantity.
    EXPECT_EQ(model->index(1, 1).data().toString().toStdString(), "DOST1");
    // Row 1 is BB because the order also lists the sold-out AA at row 0. BB was stored at 120, so
    // its purchase price is 120 * 0.8 = 96.
    EXPECT_EQ(model->index(1, 3).data().toString().toStdString(), "96,00 zł");
    // In an order in euro at 4,00 the price is in euro.
    const PositionsContext zloty = entry_.Context();
    PositionsContext euro = zloty;
    euro.CurrencyRate = Q(4);
    euro.CurrencyCode = "EUR";
    entry_.SetContext(euro);
    controls_->UpdatePositionStock();
    // 96 zł at a rate of 4 is 24 EUR. The refresh after SetContext is what rewrites the row.
    EXPECT_EQ(model->index(1, 3).data().toString().toStdString(), "24,00 EUR");
    // Back to złoty before AA is chosen, as the price expected below, 80, is in złoty.
    entry_.SetContext(zloty);
    controls_->UpdatePositionStock();
    EXPECT_EQ(model->index(1, 4).data().toString().toStdString(), "4,00");

    // Choosing AA: the order's position adds to it, the goods remember it
    // and the price is AA's purchase price.
    frame_.cbDostawa()->setCurrentIndex(0);
    // QComboBox does not emit activated when the index is set from code, so the signal is sent by
    // hand, after the index it reports is in place.
    emit frame_.cbDostawa()->activated(0);
    Settle();
    EXPECT_EQ(entry_.Entry().LotId, "AA");
    EXPECT_EQ(fixture_.goods.ReadString("Stol", "ostdost", ""), "AA");
    // AA was stored at 100, and 100 * 0.8 = 80.
    EXPECT_EQ(entry_.Entry().Price, Q(80));
    EXPECT_GT(changes_, 0);
}

TEST_F(PositionStockTest, AnOrderInACurrencyTakesTheChosenDeliverysPurchasePriceInThatCurrency)
{
    Open(SectionCode::kOrder);
    // The rate is changed before the name is typed, so it already applies when the delivery gives
    // its price. The currency code is left as it was: the rate alone divides the price.
    PositionsContext context = entry_.Context();
    context.CurrencyRate = Q(4);
    entry_.SetContext(context);
    Type(frame_.cbNazwa(), "Stol");
    // AA was bought at 80.00 zł: 20.00 in the order, the base kept in złoty.
    frame_.cbDostawa()->setCurrentIndex(0);
    emit frame_.cbDostawa()->activated(0);
    Settle();
    EXPECT_EQ(entry_.Entry().Price, Q(20));
    EXPECT_EQ(entry_.Entry().BasePrice, Q(80));
}

TEST_F(PositionStockTest, AShortDeliveryIsGreyAndTintsTheChoiceUnlessTheLabelsWarn)
{
    // Stol: BB holds 4.
    Open(SectionCode::kSalesInvoice);
    Type(frame_.cbNazwa(), "Stol");
    // Taking 3 of 4 raises neither warning, while 6 of 4 raises the label's. BB is the one
    // delivery with stock, so the goods as a whole run short together with it.
    Type(frame_.edIlosc(), "3");
    EXPECT_FALSE(frame_.StockWarning());
    EXPECT_FALSE(frame_.LotChoiceWarning());
    Type(frame_.edIlosc(), "6");
    // The labels warn: the choice keeps its colour.
    EXPECT_TRUE(frame_.StockWarning());
    EXPECT_FALSE(frame_.LotChoiceWarning());
}

TEST_F(PositionStockTest, TheReservationFieldChangesTheCardDeliverysReservedQuantity)
{
    Open(SectionCode::kGoods, true, true, true);
    // On a goods card the name is set on the entry and PrepareCard is called directly, with no
    // typing. The delivery is then looked up by the LotId the entry holds.
    entry_.SetName("Polka");
    controls_->PrepareCard("Polka");
    TDostawa* lot = deliveries_.Working().Get("Polka", false)->FindById(entry_.Entry().LotId);
    ASSERT_NE(lot, nullptr);
    frame_.edRezerwacja()->SetValue(Q(2));
    Settle();
    // Read from the delivery in the working list, not from the field, so the test shows that the
    // typed 2 reached the stock data.
    EXPECT_EQ(lot->GetQuantity(0, true), Q(2));
    EXPECT_GT(changes_, 0);
}

TEST_F(PositionStockTest, WithoutTheDeliveriesTheStockControlsAreHidden)
{
    Open(SectionCode::kSalesInvoice, false);
    Type(frame_.cbNazwa(), "Polka");
    // Open has shown the frame, so isVisible is false here because the widget itself is hidden and
    // not because its window is.
    EXPECT_FALSE(frame_.lbInfoIloscLeft()->isVisible());
    EXPECT_FALSE(frame_.cbDostawa()->isVisible());
    EXPECT_TRUE(entry_.Entry().UsedLots.empty());
}

}  // namespace
}  // namespace orv::trade::ui
