// The goods card: a goods item of the goods list opened with Enter on the
// main window's right part, changed and saved with OK; a new name on the
// card renames the item in the stored documents.

#include "editor_window_fixture.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/labels/headline.h"
#include "trade/goods/company_goods.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/goods_save.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/positions/ui/price_menu.h"
#include "trade/stock/delivery_list.h"
#include "util/folders/folder_tree.h"

#include <QCheckBox>
#include <QPointer>

namespace orv::trade::ui {
namespace {

class GoodsCardTest : public EditorWindowTest {
protected:
    bool WithStock() const override { return true; }
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        links_ = {.Queries = &trade::CompanyGoods(window_->Company()),
                  .Tree = &window_->Company().StartState().GoodsTree,
                  .OrderedOnly = &window_->Company().Lists().GoodsToOrder,
                  .MayCreateGoods = {},
                  .ReloadGoodsList = [this] { window_->ReloadGoodsList(); }};
        commands_->SetGoodsLinks(&links_);
        // "Półka dębowa": 7 pieces at 100,00 net in one delivery, in the
        // offer.
        app::Session& session = session_.Get();
        TDostawyLista list;
        list.Towar = kName;
        TDostawa* delivery = list.AddDelivery("", Today());
        delivery->SetQuantity(0, false, Currency::FromDouble(7));
        delivery->SetPrice({}, Currency::FromDouble(100));
        session.Towary().WriteString(kName, "jm", "szt.");
        session.Towary().WriteString(kName, "vat", "23 %");
        session.Towary().WriteString(kName, "dost", list.GetAsString());
        deliveryId_ = delivery->Id;
        window_->Company().StartState().GoodsTree.Root().Values().Add(kName);
        // A stored invoice names it.
        session.GetKindItemStore(SectionCode::kSalesInvoice)->WriteString("2026121/12/2026", "naz", kName);
    }

    // The goods section, the item's row chosen and Enter pressed.
    TGoodsCard* OpenCard()
    {
        EXPECT_TRUE(window_->GoToSection(SectionCode::kGoods));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->EntryKeys().empty(); }, 5000));
        window_->SelectEntry(0);
        auto* list = window_->findChild<controls::TVSTListBox*>("ListBox");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenGoodsCard() != nullptr; }, 5000));
        return commands_->OpenGoodsCard();
    }
    Currency StoredStock(const std::string& name)
    {
        TDostawyLista list;
        list.SetAsString(session_.Get().Towary().ReadString(name, "dost", ""));
        return list.GetStock(0);
    }

    // An estimate is stored and reserves 2 of the delivery, the one chosen
    // last.
    void ReserveTwoForAnEstimate()
    {
        app::Session& session = session_.Get();
        TDostawyLista list;
        list.SetAsString(session.Towary().ReadString(kName, "dost", ""));
        list.FindById(deliveryId_)->SetQuantity(0, true, Currency::FromDouble(2));
        session.Towary().WriteString(kName, "dost", list.GetAsString());
        session.Towary().WriteString(kName, "ostdost", deliveryId_);
        session.GetKindStore(SectionCode::kCostEstimate)->WriteString("1/12/2026", "data", "2026-12-14");
    }

    const std::string kName = "Półka dębowa"_w;
    std::string deliveryId_;
    GoodsSaveLinks links_;
};

TEST_F(GoodsCardTest, TheCardOpensFromTheGoodsListShowsItsStockAndSavesWithOk)
{
    // The delivery chosen last, with stock, is the card's.
    session_.Get().Towary().WriteString(kName, "ostdost", deliveryId_);
    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    // The card lies on the main window's right part.
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(window_->isAncestorOf(card));
    TPozycje& frame = *card->Pozycje();
    EXPECT_EQ(frame.cbNazwa()->Text(), kName);
    EXPECT_EQ(frame.edIlosc()->Value(), Currency::FromDouble(7));
    EXPECT_EQ(frame.edSprzedaz()->Value(), Currency::FromDouble(100));
    EXPECT_NE(frame.findChild<QLabel*>("lbInfoIloscLeft")->text().indexOf("7"), -1);

    // Another unit, 5 added to the stock, a new price; OK.
    frame.cbJm()->setFocus();
    frame.cbJm()->selectAll();
    TypeText(frame.cbJm(), "kpl");
    EditorWindowTest::ChangeAmount(frame.edRabat(), "5");
    EditorWindowTest::ChangeAmount(frame.edSprzedaz(), "120");
    EXPECT_TRUE(card->IsChanged());
    EXPECT_TRUE(window_->Headline().Modified());
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);

    app::Session& session = session_.Get();
    EXPECT_EQ(session.Towary().ReadString(kName, "jm", ""), "kpl");
    EXPECT_EQ(StoredStock(kName), Currency::FromDouble(12));
    TDostawyLista stored;
    stored.SetAsString(session.Towary().ReadString(kName, "dost", ""));
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored.GetDelivery(0)->GetPrice({}), Currency::FromDouble(120));
    // Saved, the card closes: the hint comes back, the headline tells no
    // change.
    EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenGoodsCard() == nullptr; }, 5000));
    EXPECT_TRUE(window_->findChild<QWidget*>("lbZacheta")->isVisible());
    EXPECT_FALSE(window_->Headline().Modified());
    // Opened again, it shows what was saved, unchanged.
    card = OpenCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsChanged());
    EXPECT_EQ(card->Pozycje()->edIlosc()->Value(), Currency::FromDouble(12));
}

// "▾" beside the sale price (and "Ceny" of the headline) open the price
// menu: with gross sale prices the card shows its price gross, unchanged;
// a gross price typed is kept in its delivery in that form.
TEST_F(GoodsCardTest, ThePriceMenuShowsTheCardsPriceGross)
{
    session_.Get().Towary().WriteString(kName, "ostdost", deliveryId_);
    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    TPozycje& frame = *card->Pozycje();
    EXPECT_TRUE(window_->findChild<QPushButton*>("btnCeny")->isVisibleTo(window_.get()));
    auto* menu = card->findChild<TCenyMenu*>();
    ASSERT_NE(menu, nullptr);
    bool keepShown = true;
    QTimer::singleShot(0, menu, [menu, &keepShown] {
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        keepShown = menu->Item(PriceMenuItem::kKeepGeneralPrices)->isVisible();
        menu->setActiveAction(menu->Item(PriceMenuItem::kSaleGross));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(frame.imSprzedaz(), Qt::LeftButton);
    orv::test::Settle();
    EXPECT_FALSE(keepShown) << "the card keeps no general prices apart";
    EXPECT_EQ(frame.edSprzedaz()->Value(), Currency::FromDouble(123));
    EXPECT_NE(frame.findChild<QLabel*>("lbSprzedaz")->text().indexOf("brutto"), -1);
    EXPECT_FALSE(card->IsChanged());

    // The desktop makes the window active again as the menu closes.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window_.get(); }));
    EditorWindowTest::ChangeAmount(frame.edSprzedaz(), "246");
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    TDostawyLista stored;
    stored.SetAsString(session_.Get().Towary().ReadString(kName, "dost", ""));
    stored.SetVatRate(Currency::FromRaw(2300));
    const TDostawa* lot = stored.FindById(deliveryId_);
    ASSERT_NE(lot, nullptr);
    EXPECT_TRUE(lot->HasPrice({.Net = false}));
    EXPECT_EQ(lot->GetPrice({.Net = false}), Currency::FromDouble(246));
    EXPECT_EQ(lot->GetPrice({.Net = true}), Currency::FromDouble(200));
}

TEST_F(GoodsCardTest, APurchasePriceAndAMarginTypedOnTheCardPriceItsDelivery)
{
    session_.Get().Towary().WriteString(kName, "ostdost", deliveryId_);
    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    TPozycje& frame = *card->Pozycje();
    // "Opcje »" shows the purchase row.
    if (!frame.cxInne()->isChecked())
        QTest::mouseClick(frame.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&frame] { return frame.edZakup()->isVisible(); }));
    ASSERT_TRUE(frame.edZakup()->isEnabled());
    EditorWindowTest::ChangeAmount(frame.edZakup(), "80");
    // No margin yet: the sale price stays; the margin is measured.
    EditorWindowTest::ChangeAmount(frame.edSprzedaz(), "100");
    EXPECT_EQ(frame.edMarza()->Value(), Currency::FromDouble(25));
    EditorWindowTest::ChangeAmount(frame.edMarza(), "50");
    EXPECT_EQ(frame.edSprzedaz()->Value(), Currency::FromDouble(120));
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);

    TDostawyLista stored;
    stored.SetAsString(session_.Get().Towary().ReadString(kName, "dost", ""));
    const TDostawa* lot = stored.FindById(deliveryId_);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->GetPrice({}), Currency::FromDouble(120));
    EXPECT_EQ(lot->GetPrice({.Purchase = true}), Currency::FromDouble(80));
}

TEST_F(GoodsCardTest, WithoutADeliveryChosenLastTheCardAddsANewDelivery)
{
    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    TPozycje& frame = *card->Pozycje();
    // The new delivery is chosen: nothing in it yet, 7 in stock; the
    // fields say which is which.
    EXPECT_EQ(frame.edIlosc()->Value(), Currency());
    EXPECT_NE(frame.findChild<QLabel*>("lbInfoIloscLeft")->text().indexOf("7"), -1);
    EXPECT_NE(frame.edIlosc()->toolTip().indexOf(QString::fromUtf8("dostawie wybranej")), -1);
    EXPECT_NE(frame.lbInfoIloscLeft()->toolTip().indexOf(QString::fromUtf8("wszystkich dostawach")), -1);
    EXPECT_NE(frame.cbDostawa()->currentText().indexOf("+"), -1);
    EditorWindowTest::ChangeAmount(frame.edRabat(), "4");
    EXPECT_NE(frame.findChild<QLabel*>("lbInfoIloscLeft")->text().indexOf("11"), -1);
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);

    TDostawyLista stored;
    stored.SetAsString(session_.Get().Towary().ReadString(kName, "dost", ""));
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.FindById(deliveryId_)->GetQuantity(0, false), Currency::FromDouble(7));
    EXPECT_EQ(stored.GetStock(0), Currency::FromDouble(11));
    // The new delivery takes the prices of the one before it.
    for (int i = 0; i < stored.Count(); ++i)
        EXPECT_EQ(stored.GetDelivery(i)->GetPrice({}), Currency::FromDouble(100));
}

// A price typed with the new delivery chosen and nothing added: the new
// delivery is not kept, its price is, in the delivery it was made from.
TEST_F(GoodsCardTest, APriceTypedForANewDeliveryThatBringsNothingStaysWithTheDeliveryBefore)
{
    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    TPozycje& frame = *card->Pozycje();
    ASSERT_NE(frame.cbDostawa()->currentText().indexOf("+"), -1);
    EditorWindowTest::ChangeAmount(frame.edSprzedaz(), "130");
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);

    TDostawyLista stored;
    stored.SetAsString(session_.Get().Towary().ReadString(kName, "dost", ""));
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored.GetDelivery(0)->Id, deliveryId_);
    EXPECT_EQ(stored.GetDelivery(0)->GetQuantity(0, false), Currency::FromDouble(7));
    EXPECT_EQ(stored.GetDelivery(0)->GetPrice({}), Currency::FromDouble(130));
}

TEST_F(GoodsCardTest, WhileCostEstimatesReserveTheCardShowsAndSetsItsDeliverysReservation)
{
    ReserveTwoForAnEstimate();
    app::Session& session = session_.Get();

    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    TPozycje& frame = *card->Pozycje();
    ASSERT_TRUE(frame.edRezerwacja()->isVisibleTo(card));
    EXPECT_EQ(frame.edRezerwacja()->Value(), Currency::FromDouble(2));
    EXPECT_NE(frame.findChild<QLabel*>("lbInfoIloscRight")->text().indexOf("5"), -1);
    EditorWindowTest::ChangeAmount(frame.edRezerwacja(), "3");
    EXPECT_TRUE(card->IsChanged());
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);

    TDostawyLista stored;
    stored.SetAsString(session.Towary().ReadString(kName, "dost", ""));
    EXPECT_EQ(stored.FindById(deliveryId_)->GetQuantity(0, true), Currency::FromDouble(3));
    EXPECT_EQ(stored.FindById(deliveryId_)->GetQuantity(0, false), Currency::FromDouble(7));
}

// The reservations show while cost estimates are in use: their section
// switched on and their store holding entries.  Switched off, neither the
// card nor an invoice shows them, whatever the store holds.
class ReservationsShown : public GoodsCardTest, public testing::WithParamInterface<bool> {};

TEST_P(ReservationsShown, FollowTheSwitchOfCostEstimates)
{
    const bool on = GetParam();
    ReserveTwoForAnEstimate();
    commands_->SetGoodsPage(
        {.ListFolder = {},
         .SectionOn = [on](SectionCode section) { return on || section != SectionCode::kCostEstimate; },
         .HoldHeadline = {}});

    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Pozycje()->edRezerwacja()->isVisibleTo(card), on);
    EXPECT_EQ(card->Pozycje()->findChild<QLabel*>("lbInfoIloscRight")->isVisibleTo(card), on);
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryAnuluj"), Qt::LeftButton);

    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    TDocumentEditor* invoice = NewInvoice();
    ASSERT_NE(invoice, nullptr);
    TPozycje& frame = *invoice->Pozycje();
    frame.cbNazwa()->setFocus();
    TypeText(frame.cbNazwa(), controls::ToQString(kName));
    orv::test::Settle();
    EXPECT_NE(frame.lbInfoIloscLeft()->text().indexOf("7"), -1);
    const QLabel* right = frame.findChild<QLabel*>("lbInfoIloscRight");
    EXPECT_EQ(right->isVisibleTo(invoice), on) << right->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReservationsShown, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SwitchedOn" : "SwitchedOff");
                         });

TEST_F(GoodsCardTest, TheFolderFieldMovesTheItemToTheFolderChosen)
{
    util::TTrTree& tree = window_->Company().StartState().GoodsTree;
    auto folder = std::make_unique<util::TTrItem>();
    folder->SetName("Meble");
    tree.Root().Children().Add(std::move(folder));
    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    // "Opcje »" shows the folder field; the item lies in the top folder:
    // the field shows all folders.
    card->Pozycje()->cxInne()->click();
    controls::TPullMemo3& field = *card->Pozycje()->cbFolder();
    ASSERT_TRUE(field.isVisibleTo(card));
    EXPECT_EQ(field.GetMemo()->Text(), "Wszystkie");
    field.GetMemo()->setFocus();
    field.GetMemo()->selectAll();
    TypeText(field.GetMemo(), "meble");
    EXPECT_TRUE(QTest::qWaitFor([card] { return card->IsChanged(); }, 5000));
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);

    EXPECT_EQ(tree.FolderNameOf(kName), "Meble");
    // The top folder lists the whole offer: it keeps the name.
    EXPECT_GE(tree.Root().Values().IndexOf(kName), 0);
    EXPECT_EQ(field.GetMemo()->Text(), "Meble");
}

TEST_F(GoodsCardTest, InAnInvoiceTheFolderFieldOffersTheGoodsOfTheFolderChosen)
{
    // "Regał" lies in "Meble"; the shelf in the top folder only.
    const std::string rack = "Regał"_w;
    session_.Get().Towary().WriteString(rack, "jm", "szt.");
    util::TTrTree& tree = window_->Company().StartState().GoodsTree;
    tree.Root().Values().Add(rack);
    auto folder = std::make_unique<util::TTrItem>();
    folder->SetName("Meble");
    folder->Values().Add(rack);
    tree.Root().Children().Add(std::move(folder));
    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    TPozycje& frame = *editor->findChild<TPozycje*>();
    // "Opcje »" shows the folder field and is remembered.
    frame.cxInne()->click();
    EXPECT_TRUE(session_.Get().Ovconfig().ReadBool("ostatnie", "pokZakF", false));
    controls::TPullMemo3& field = *frame.cbFolder();
    ASSERT_TRUE(field.isVisibleTo(editor));
    field.GetMemo()->setFocus();
    field.GetMemo()->selectAll();
    TypeText(field.GetMemo(), "Meble");
    frame.cbNazwa()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.cbNazwa()->Items().IndexOf(kName) < 0; }, 5000));
    EXPECT_GE(frame.cbNazwa()->Items().IndexOf(rack), 0);
}

TEST_F(GoodsCardTest, ANewNameOnTheCardRenamesTheItemInTheDocumentsWhichKeepTheOldOne)
{
    QPointer<TGoodsCard> card = OpenCard();
    ASSERT_NE(card, nullptr);
    TPozycje& frame = *card->Pozycje();
    frame.cbNazwa()->setFocus();
    frame.cbNazwa()->selectAll();
    TypeText(frame.cbNazwa(), QString::fromUtf8("Półka dębowa 80 cm"));
    // Ctrl+S of the main window saves the open card.
    EXPECT_TRUE(commands_->SaveOpenEntry(SectionCode::kGoods));

    const std::string renamed = "Półka dębowa 80 cm"_w;
    app::Session& session = session_.Get();
    EXPECT_FALSE(session.Towary().SectionExists(kName));
    EXPECT_EQ(StoredStock(renamed), Currency::FromDouble(7));
    store::TBiggerIniFile& positions = *session.GetKindItemStore(SectionCode::kSalesInvoice);
    EXPECT_EQ(positions.ReadString("2026121/12/2026", "naz", ""), renamed);
    EXPECT_NE(positions.ReadString("2026121/12/2026", "snaz", "").find(kName), std::string::npos);
    // The goods list names the new name.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !window_->EntryKeys().empty() && window_->EntryKeys()[0] == renamed; }, 5000));
    // Saved, the card closed.
    EXPECT_TRUE(QTest::qWaitFor([&card] { return card.isNull(); }, 5000));
}

}  // namespace
}  // namespace orv::trade::ui
