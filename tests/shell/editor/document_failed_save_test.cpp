// An OK whose save fails leaves the stores as they were; pressed again, it
// takes the positions' stock once, for a new invoice and for one opened
// from the list with a changed quantity.

#include "editor_window_fixture.h"

#include "store/sqlite_file.h"
#include "trade/stock/delivery_list.h"

#include <sqlite3.h>

namespace orv::trade::ui {
namespace {

// The same name twice: this one is typed into the editor, the std::string below is the goods' key
// in the store. They must stay equal.
const QString kGoodsName = QString::fromUtf8("Kawa ziarnista");
const std::string kGoods = "Kawa ziarnista";
// The key the next new invoice gets: "202612" in front of its number "2/12/2026".
constexpr const char* kSecond = "2026122/12/2026";

// Starts each test with one stored delivery of 10 and can make the writing of deliveries fail
// inside the session's own database, so that a save breaks partway.
class FailedSaveTest : public EditorWindowTest {
protected:
    bool WithStock() const override { return true; }
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // One delivery of 10 kg.
        store::TBiggerIniFile& goods = session_.Get().Towary();
        TDostawyLista list;
        list.Towar = kGoods;
        TDostawa* delivery = list.AddDelivery("", Today());
        delivery->SetQuantity(0, false, Currency::FromUnits(10));
        delivery->SetPrice({}, Currency::FromUnits(25));
        goods.WriteString(kGoods, "jm", "kg");
        goods.WriteString(kGoods, "vat", "23 %");
        // Serialized only after quantity and price are set; later changes to the list would not
        // reach the store.
        goods.WriteString(kGoods, "dost", list.GetAsString());
        deliveryId_ = delivery->Id;
    }

    // Reads the deliveries from the store on each call, so it shows what was really written and
    // not what the editor holds.
    Currency StoredStock()
    {
        TDostawyLista list;
        list.SetAsString(session_.Get().Towary().ReadString(kGoods, "dost", ""));
        return list.GetStock(-1);
    }
    // The goods' deliveries cannot be written (the disk is full) while set.
    void RefuseDeliveryWrites(bool refuse)
    {
        // A temporary trigger exists only on the connection that made it, so it has to be created
        // on the session's own handle.
        sqlite3* db = session_.Get().DataDatabase().Handle();
        // Both kinds of write are refused, so it does not matter whether saving inserts the row or
        // updates it. Only the key 'dost' is hit; other values can still be written, and undoing
        // those is what the test is about.
        for (const char* when : {"INSERT", "UPDATE"}) {
            const std::string name = std::string("temp.refuse_dost_") + when;
            const std::string sql = refuse
                                        ? "CREATE TEMP TRIGGER refuse_dost_" + std::string(when) + " BEFORE " + when +
                                              " ON KeyValue WHEN NEW.Key = 'dost' BEGIN SELECT "
                                              "RAISE(ABORT, 'dysk pełny'); END"
                                        : "DROP TRIGGER " + name;
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
    }
    // OK fails and leaves the stored stock; OK again saves and takes the
    // positions once.
    void FailThenSave(TDocumentEditor& editor, Currency quantity, Currency storedBefore, Currency storedAfter)
    {
        prompts_.answer = util::kPromptYes;
        RefuseDeliveryWrites(true);
        prompts_.shown.clear();
        EXPECT_FALSE(editor.Confirm());
        bool told = false;
        for (const std::string& text : prompts_.Texts())
            told = told || text.find("Nie udało się zapisać: Faktura"_w) != std::string::npos;
        EXPECT_TRUE(told);
        EXPECT_EQ(StoredStock(), storedBefore);
        // The user's edit stays in the grid.
        ASSERT_EQ(editor.Positions().Rows().size(), 1u);
        EXPECT_EQ(editor.Positions().Rows()[0].Quantity, quantity);

        RefuseDeliveryWrites(false);
        // The same editor is confirmed again without retyping, so whatever the failed attempt did
        // to its state has to be undone as well.
        EXPECT_TRUE(editor.Confirm());
        EXPECT_EQ(StoredStock(), storedAfter);
        TUzyteDostawyLista used;
        used.SetAsString(session_.Get().Faktpoz().ReadString(kSecond, "uz", ""));
        // One entry shows that the failed attempt left no second use of the delivery behind.
        ASSERT_EQ(used.Count(), 1);
        EXPECT_EQ(used.GetItem(0)->FirstId(), deliveryId_);
        EXPECT_EQ(used.GetItem(0)->GetQuantity(-1), quantity);
        EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }));
    }

    std::string deliveryId_;
};

TEST_F(FailedSaveTest, AnOkThatFailedAndIsRepeatedTakesThePositionsOnce)
{
    {
        SCOPED_TRACE("a new invoice of 3");
        TDocumentEditor* invoice = NewInvoice();
        ASSERT_NE(invoice, nullptr);
        TypePosition(*invoice, kGoodsName, "3", "25");
        FailThenSave(*invoice, Currency::FromUnits(3), Currency::FromUnits(10), Currency::FromUnits(7));
    }
    {
        SCOPED_TRACE("the stored invoice raised to 4");
        ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
        controls::TVSTListBox* list = EntryList();
        // Row 0 is the fixture's first invoice; row 1 is the one stored by the block above.
        list->SetItemIndex(1);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        TDocumentEditor* invoice = commands_->OpenEditor();
        ASSERT_NE(invoice, nullptr);
        invoice->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(invoice));
        ClickPosition(*invoice, 0);
        ChangeAmount(invoice->Pozycje()->edIlosc(), "4");
        // The stored 3 are given back before 4 are taken: 7 + 3 - 4 = 6. Taking 4 on top would
        // leave 3, and counting the failed attempt too would leave 5.
        FailThenSave(*invoice, Currency::FromUnits(4), Currency::FromUnits(7), Currency::FromUnits(6));
    }
}

}  // namespace
}  // namespace orv::trade::ui
