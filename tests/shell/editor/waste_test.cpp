// Waste: "Odpad" on the goods card books a quantity of its delivery into
// the month's waste register, written only with the card's save; the
// register of section 204 opens in the editor over the month record.

#include "editor_window_fixture.h"

#include "controls/forms/dialog_prompts.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"

#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/goods/company_goods.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/goods_save.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/waste_register.h"
#include "util/folders/folder_tree.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace orv::trade::ui {
namespace {

class WasteTest : public EditorWindowTest {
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
        // "Krzesło": 7 pieces bought at 80,00 net, sold at 100,00.
        app::Session& session = session_.Get();
        TDostawyLista list;
        list.Towar = kName;
        TDostawa* delivery = list.AddDelivery("", Today());
        delivery->SetQuantity(0, false, Currency::FromDouble(7));
        delivery->SetPrice({}, Currency::FromDouble(100));
        delivery->SetPrice({.Purchase = true}, Currency::FromDouble(80));
        session.Towary().WriteString(kName, "jm", "szt.");
        session.Towary().WriteString(kName, "vat", "23 %");
        session.Towary().WriteString(kName, "dost", list.GetAsString());
        session.Towary().WriteString(kName, "ostdost", delivery->Id);
        deliveryId_ = delivery->Id;
        window_->Company().StartState().GoodsTree.Root().Values().Add(kName);
        // Another installation booked a line of its own this month (one
        // table, no delivery).
        TUzyteDostawy table;
        table.AddQuantity("", 0, Currency::FromUnits(1));
        other_.Lines.push_back({.Goods = "Stół"_w, .Used = table.GetAsString(), .Price = Currency::FromUnits(7)});
        other_.Write(session.Skarbpoz(), month_);
    }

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
    Currency StoredStock()
    {
        TDostawyLista list;
        list.SetAsString(session_.Get().Towary().ReadString(kName, "dost", ""));
        return list.GetStock(0);
    }
    WasteMonthRecord Register() { return WasteMonthRecord::Read(session_.Get().Skarbpoz(), month_); }

    const std::string kName = "Krzesło"_w;
    const std::string month_ = WasteMonthKey(util::Now());
    std::string deliveryId_;
    GoodsSaveLinks links_;
    WasteMonthRecord other_;
};

TEST_F(WasteTest, BookedWasteIsWrittenWithTheCardsSaveAndDroppedWithItsDiscarding)
{
    struct Case {
        const char* what;
        Currency add;     // typed into "Dodaj:" first
        Currency wasted;  // typed into the dialog
        const char* leave;
        Currency quantityShown;
        Currency stock;
        bool lineWritten;
    };
    const Currency none;
    const std::vector<Case> cases = {
        {"OK: the line and the stock change together", none, Currency::FromUnits(2), "btnTowaryOK",
         Currency::FromUnits(5), Currency::FromUnits(5), true},
        {"the whole quantity and addition: nothing left", Currency::FromUnits(3), Currency::FromUnits(10),
         "btnTowaryOK", Currency(), Currency(), true},
        {"Anuluj: neither the line nor the stock change", none, Currency::FromUnits(2), "btnTowaryAnuluj",
         Currency::FromUnits(5), Currency::FromUnits(7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session_.Get().Towary().WriteString(kName, "dost", [&] {
            TDostawyLista list;
            list.SetAsString(session_.Get().Towary().ReadString(kName, "dost", ""));
            list.FindById(deliveryId_)->SetQuantity(0, false, Currency::FromUnits(7));
            return list.GetAsString();
        }());
        other_.Write(session_.Get().Skarbpoz(), month_);
        TGoodsCard* card = OpenCard();
        ASSERT_NE(card, nullptr);
        TPozycje& frame = *card->Pozycje();
        if (c.add != none)
            EditorWindowTest::ChangeAmount(frame.edRabat(), "3");
        prompts_.values = {util::CurrToPacked(c.wasted)};
        prompts_.asked.clear();
        QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOdpad"), Qt::LeftButton);
        ASSERT_EQ(prompts_.asked.size(), 1u);
        const util::ValueQuestion& question = prompts_.asked.front();
        EXPECT_EQ(question.Caption, "Odpad");
        EXPECT_EQ(question.Prompt, "Podaj ilość odpadu:"_w);
        EXPECT_EQ(question.Decimals, 2);
        // The dialog's check: above 0, at most quantity and addition.
        EXPECT_FALSE(question.Accepts(util::CurrToPacked(Currency())));
        EXPECT_FALSE(question.Accepts(util::CurrToPacked(Currency::FromUnits(-1))));
        EXPECT_FALSE(question.Accepts(util::CurrToPacked(Currency::FromUnits(7) + c.add + Currency::FromRaw(100))));
        EXPECT_TRUE(question.Accepts(util::CurrToPacked(Currency::FromUnits(7) + c.add)));
        EXPECT_EQ(frame.edIlosc()->Value(), c.quantityShown);
        EXPECT_EQ(frame.edRabat()->Value(), Currency());
        // Nothing is written before the card's save.
        EXPECT_EQ(Register(), other_);
        QTest::mouseClick(card->findChild<QPushButton*>(c.leave), Qt::LeftButton);
        orv::test::Settle();
        EXPECT_EQ(StoredStock(), c.stock);
        WasteMonthRecord expected = other_;
        if (c.lineWritten) {
            TUzyteDostawy used;
            used.AddQuantity(deliveryId_, 0, c.wasted);
            expected.Lines.push_back({.Goods = kName, .Used = used.GetAsString(), .Price = Currency::FromUnits(80)});
        }
        EXPECT_EQ(Register(), expected);
        if (auto* open = commands_->OpenGoodsCard())
            QTest::mouseClick(open->findChild<QPushButton*>("btnTowaryAnuluj"), Qt::LeftButton);
        orv::test::Settle();
    }
}

TEST_F(WasteTest, ThreeQuantityDecimalsAreAskedWithTheQuantitySetting)
{
    session_.Get().Ovconfig().WriteBool("towary", "ilosc3", true);
    TGoodsCard* card = OpenCard();
    ASSERT_NE(card, nullptr);
    prompts_.values = {util::CurrToPacked(Currency::FromDouble(0.125), {.ThreeDecimals = true})};
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOdpad"), Qt::LeftButton);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked.front().Decimals, 3);
    EXPECT_EQ(card->Pozycje()->edIlosc()->Value(), Currency::FromDouble(6.875));
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    orv::test::Settle();
    ASSERT_EQ(Register().Lines.size(), 2u);
    EXPECT_EQ(Register().Quantity(1), Currency::FromDouble(0.125));
}

TEST_F(WasteTest, TheRegisterOpensOverTheMonthRecordAndADamagedOneIsToldAndNeverWrittenBack)
{
    // The month's record: the chair's line of 2 and the other's.
    WasteMonthRecord stored = other_;
    TUzyteDostawy used;
    used.AddQuantity(deliveryId_, 0, Currency::FromUnits(2));
    stored.Lines.insert(stored.Lines.begin(),
                        {.Goods = kName, .Used = used.GetAsString(), .Price = Currency::FromUnits(80)});
    stored.Write(session_.Get().Skarbpoz(), month_);
    // The section's one row, the month, opened.
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kWaste, month_, {}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() != nullptr; }, 5000));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_EQ(editor->Positions().Rows().size(), 2u);
    const PositionRow& row = editor->Positions().Rows()[0];
    EXPECT_EQ(row.Name, kName);
    EXPECT_EQ(row.Quantity, Currency::FromUnits(2));
    EXPECT_EQ(row.Price, Currency::FromUnits(80));
    EXPECT_EQ(row.Discount, Currency());
    // The goods' own rate and unit.
    EXPECT_EQ(row.VatLabel, "23 %");
    EXPECT_EQ(row.Unit, "szt.");
    // OK writes the record back as it was.
    prompts_.answer = util::kPromptNo;
    EXPECT_TRUE(editor->Confirm());
    EXPECT_EQ(Register(), stored);

    // A damaged "204-uz": told in Polish with the month, nothing written.
    editor->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }, 5000));
    const std::string damaged = std::string("AB\x9A\x01\x96");
    session_.Get().Skarbpoz().WriteString(month_, "204-uz", damaged);
    prompts_.shown.clear();
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kWaste, month_, {}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() != nullptr; }, 5000));
    editor = commands_->OpenEditor();
    EXPECT_TRUE(editor->Positions().Rows().empty());
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_NE(prompts_.shown.front().Text.find(WasteMonthText(month_)), std::string::npos)
        << prompts_.shown.front().Text;
    EXPECT_NE(prompts_.shown.front().Text.find("uszkodzony"), std::string::npos);
    EXPECT_FALSE(editor->Confirm());
    EXPECT_EQ(session_.Get().Skarbpoz().ReadString(month_, "204-uz", ""), damaged);
}

// The register's lines hold stock as a document's positions do: opened,
// the working set shows the stock without them; OK takes the lines' stock
// again as edited, in the transaction of the month record; closing without
// OK changes nothing.
TEST_F(WasteTest, TheRegistersLinesGiveTheirStockBackAndTakeItAgainAsEditedAtOk)
{
    enum class Edit { kNone, kQuantity, kDelete, kAdd };
    struct Case {
        const char* what;
        Edit edit;
        const char* quantity;  // typed over the chair's line
        Currency typed;
        bool ok;         // else closed and not saved
        Currency stock;  // the chair's delivery afterwards
        Currency line;   // the chair's line afterwards; 0: none
    };
    const std::vector<Case> cases = {
        {"unchanged, OK: the stock stays", Edit::kNone, "", {}, true, Currency::FromUnits(7), Currency::FromUnits(2)},
        {"lowered from 2 to 1: one comes back", Edit::kQuantity, "1", Currency::FromUnits(1), true,
         Currency::FromUnits(8), Currency::FromUnits(1)},
        {"deleted: both come back", Edit::kDelete, "", {}, true, Currency::FromUnits(9), Currency()},
        {"raised to 5: three more are taken", Edit::kQuantity, "5", Currency::FromUnits(5), true,
         Currency::FromUnits(4), Currency::FromUnits(5)},
        // Taking more than the deliveries hold is never refused: the stock
        // labels warn and the delivery goes below 0.
        {"raised beyond the stock: taken, the delivery below 0", Edit::kQuantity, "12", Currency::FromUnits(12), true,
         Currency::FromUnits(-3), Currency::FromUnits(12)},
        // A line typed in takes from the delivery with stock.
        {"a line of 3 at 90,00 added: three more are taken", Edit::kAdd, "3", Currency::FromUnits(3), true,
         Currency::FromUnits(4), Currency::FromUnits(2)},
        {"lowered, then closed without saving: nothing changes", Edit::kQuantity, "1", Currency::FromUnits(1), false,
         Currency::FromUnits(7), Currency::FromUnits(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 7 in stock after the chair's line of 2 was booked.
        TDostawyLista lots;
        lots.SetAsString(session_.Get().Towary().ReadString(kName, "dost", ""));
        lots.FindById(deliveryId_)->SetQuantity(0, false, Currency::FromUnits(7));
        session_.Get().Towary().WriteString(kName, "dost", lots.GetAsString());
        WasteMonthRecord stored;
        TUzyteDostawy used;
        used.AddQuantity(deliveryId_, 0, Currency::FromUnits(2));
        stored.Lines.push_back({.Goods = kName, .Used = used.GetAsString(), .Price = Currency::FromUnits(80)});
        stored.Lines.push_back(other_.Lines.front());
        stored.Write(session_.Get().Skarbpoz(), month_);

        ASSERT_TRUE(commands_->OpenDocument(SectionCode::kWaste, month_, {}));
        ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() != nullptr; }, 5000));
        TDocumentEditor* editor = commands_->OpenEditor();
        ASSERT_EQ(editor->Positions().Rows().size(), 2u);
        // Opened is not changed: leaving it asks nothing.
        EXPECT_FALSE(editor->IsChanged());
        ClickPosition(*editor, 0);
        // The line's 2 are back in the working set: the editor shows 9.
        TPozycje& frame = *editor->Pozycje();
        EXPECT_NE(frame.lbInfoIloscLeft()->text().indexOf("9"), -1) << frame.lbInfoIloscLeft()->text().toStdString();
        EXPECT_FALSE(frame.StockWarning());
        if (c.edit == Edit::kQuantity) {
            ChangeAmount(frame.edIlosc(), c.quantity);
            ASSERT_EQ(editor->Positions().Rows()[0].Quantity, c.typed);
            EXPECT_EQ(frame.StockWarning(), c.typed > Currency::FromUnits(9));
        } else if (c.edit == Edit::kAdd) {
            // "Dodaj" makes a new row beside the chosen one, typed in.
            QTest::mouseClick(frame.btnDodaj(), Qt::LeftButton);
            ASSERT_EQ(editor->Positions().Rows().size(), 3u);
            frame.cbNazwa()->setFocus();
            TypeText(frame.cbNazwa(), QString::fromUtf8("Krzesło"));
            QTest::keyClick(frame.cbNazwa(), Qt::Key_Tab);
            ChangeAmount(frame.edIlosc(), c.quantity);
            if (!frame.cxInne()->isChecked())
                frame.cxInne()->click();
            ChangeAmount(frame.edZakup(), "90");
            ASSERT_EQ(editor->Positions().Rows().size(), 3u);
        } else if (c.edit == Edit::kDelete) {
            prompts_.answers = {util::kPromptYes};
            QTest::mouseClick(frame.btnUsun(), Qt::LeftButton);
            ASSERT_EQ(editor->Positions().Rows().size(), 1u);
        }
        if (c.ok) {
            prompts_.answer = util::kPromptNo;  // no printout
            EXPECT_TRUE(editor->Confirm());
            // Saved and loaded again: nothing left to save.
            EXPECT_FALSE(editor->IsChanged());
        }
        prompts_.answers = {util::kPromptNo};  // the changes are not saved
        prompts_.answer = util::kPromptNo;
        editor->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }, 5000));

        EXPECT_EQ(StoredStock(), c.stock);
        WasteMonthRecord expected;
        if (c.line != Currency()) {
            TUzyteDostawy taken;
            taken.AddQuantity(deliveryId_, 0, c.line);
            expected.Lines.push_back({.Goods = kName, .Used = taken.GetAsString(), .Price = Currency::FromUnits(80)});
        }
        expected.Lines.push_back(other_.Lines.front());
        if (c.edit == Edit::kAdd) {
            TUzyteDostawy taken;
            taken.AddQuantity(deliveryId_, 0, c.typed);
            expected.Lines.push_back({.Goods = kName, .Used = taken.GetAsString(), .Price = Currency::FromUnits(90)});
        }
        // The order of the lines is the editor's.
        WasteMonthRecord written = Register();
        for (WasteMonthRecord* record : {&written, &expected})
            std::ranges::sort(record->Lines, {}, [](const WasteLine& line) {
                return std::tuple(line.Goods, line.Price.Raw(), line.Used);
            });
        EXPECT_EQ(written, expected);
    }
}

// An OK whose write fails leaves the register open as edited; the next OK
// takes the lines' stock once, not once more on top of the failed try.
TEST_F(WasteTest, AnOkThatFailedAndIsRepeatedTakesTheLinesOnce)
{
    app::Session& session = session_.Get();
    TUzyteDostawy used;
    used.AddQuantity(deliveryId_, 0, Currency::FromUnits(2));
    WasteMonthRecord stored = other_;
    stored.Lines.insert(stored.Lines.begin(),
                        {.Goods = kName, .Used = used.GetAsString(), .Price = Currency::FromUnits(80)});
    stored.Write(session.Skarbpoz(), month_);
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kWaste, month_, {}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() != nullptr; }, 5000));
    TDocumentEditor* editor = commands_->OpenEditor();
    ClickPosition(*editor, 0);
    ChangeAmount(editor->Pozycje()->edIlosc(), "1");

    // The prices of the register cannot be written.
    sqlite3* db = session.DataDatabase().Handle();
    for (const char* when : {"INSERT", "UPDATE"}) {
        const std::string sql = std::string("CREATE TEMP TRIGGER refuse_") + when + " BEFORE " + when +
                                " ON KeyValue WHEN NEW.Key = '204-cen' BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    prompts_.shown.clear();
    prompts_.answer = util::kPromptNo;
    EXPECT_FALSE(editor->Confirm());
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_NE(prompts_.shown.front().Text.find("Nie udało się zapisać rejestru odpadów"_w), std::string::npos);
    EXPECT_EQ(StoredStock(), Currency::FromUnits(7));
    EXPECT_EQ(Register(), stored);
    EXPECT_EQ(editor->Positions().Rows()[0].Quantity, Currency::FromUnits(1));

    for (const char* when : {"INSERT", "UPDATE"})
        ASSERT_EQ(sqlite3_exec(db, (std::string("DROP TRIGGER temp.refuse_") + when).c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    EXPECT_TRUE(editor->Confirm());
    EXPECT_EQ(StoredStock(), Currency::FromUnits(8));
    EXPECT_EQ(Register().Quantity(0), Currency::FromUnits(1));
}

// A program killed after "Odpad" and before the card's save leaves nothing
// of the booking on the disk: no register line, and the delivery as it
// was.  A child process books 2 on the chair's card and kills itself; the
// store is then opened again from its file.
TEST_F(WasteTest, AKillBeforeTheCardsSaveLeavesNeitherTheLineNorTheStockChange)
{
    app::Session& session = session_.Get();
    for (const char* suffix : {"-naz", "-uz", "-cen"})
        session.Skarbpoz().DeleteKey(month_, WasteKey(suffix));
    const std::filesystem::path file = session.DataDatabase().FileName();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // The parent's painting threads are not in the child: it paints
        // nothing, which the booking does not need.
        window_->setUpdatesEnabled(false);
        // 1: booked, the card shows 5 left; 2: the booking did not take.
        char booked = 2;
        if (TGoodsCard* card = OpenCard()) {
            prompts_.values = {util::CurrToPacked(Currency::FromUnits(2))};
            QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOdpad"), Qt::LeftButton);
            if (card->Pozycje()->edIlosc()->Value() == Currency::FromUnits(5))
                booked = 1;
        }
        if (::write(report[1], &booked, 1) != 1)
            ::_exit(3);
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    ::close(report[1]);
    // The child is given a minute; one that hangs is killed.
    pollfd waiting{.fd = report[0], .events = POLLIN, .revents = 0};
    char booked = 0;
    if (::poll(&waiting, 1, 60000) == 1 && ::read(report[0], &booked, 1) != 1)
        booked = 0;
    ::close(report[0]);
    int status = 0;
    for (int tries = 0; ::waitpid(child, &status, WNOHANG) == 0; ++tries) {
        if (tries == 100)
            ::kill(child, SIGKILL);
        ::usleep(50000);
    }
    ASSERT_EQ(booked, 1) << "the child did not book the waste";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // The store as the disk holds it.
    store::TSqliteFile reopened(file);
    store::TSqliteBiggerIniFile ledger(reopened, "skarbpoz");
    util::TStringList keys;
    ledger.ReadSection(month_, keys);
    for (int i = 0; i < keys.Count(); ++i)
        EXPECT_NE(keys[i].rfind("204", 0), 0u) << keys[i];
    store::TSqliteBiggerIniFile goods(reopened, "towary");
    TDostawyLista lots;
    lots.SetAsString(goods.ReadString(kName, "dost", ""));
    ASSERT_NE(lots.FindById(deliveryId_), nullptr);
    EXPECT_EQ(lots.GetStock(0), Currency::FromUnits(7));
}

}  // namespace
}  // namespace orv::trade::ui

namespace orv::trade::ui {
namespace {

// The waste dialog as the program shows it: its number field takes no
// letters and no second decimal separator, so "abc" and "1,2,3" never
// reach the check as typed.
TEST(WasteDialogTest, TheNumberFieldRefusesLettersAndASecondSeparator)
{
    struct Case {
        const char* typed;
        Currency value;
    };
    const std::vector<Case> cases = {{"abc", Currency()}, {"1,2,3", Currency()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        controls::TMyDialogs dialogs;
        controls::DialogPrompts prompts(dialogs);
        std::vector<std::string> judged;
        QTimer::singleShot(0, [&dialogs, &c] {
            controls::TModalForm* form = dialogs.InputForm();
            auto* field = form->findChild<controls::TMyCalc*>();
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClicks(field, c.typed);
            // What stands in the field is not what was typed, and it is
            // not an amount the check would take.
            EXPECT_NE(field->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(field->Value(), c.value) << field->text().toStdString();
            form->done(util::kPromptCancel);
        });
        (void)prompts.AskValue({.Caption = "Odpad",
                                .Prompt = "Podaj ilość odpadu:"_w,
                                .Value = util::CurrToPacked(Currency()),
                                .Kind = util::ValueKind::kNumber,
                                .Accepts =
                                    [&judged](const std::string& value) {
                                        judged.push_back(value);
                                        return true;
                                    },
                                .Decimals = 2,
                                .FormName = "dlgOdpad"});
    }
}

}  // namespace
}  // namespace orv::trade::ui
