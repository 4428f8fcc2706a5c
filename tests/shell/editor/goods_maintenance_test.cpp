// The goods section's own commands on the main window: "Nowy" makes a
// goods item by name, the delete command sends the open item to the
// recycle bin after its question, and the goods card's "Zamów" starts an
// order of the item.

#include "editor_window_fixture.h"

#include "app/network/change_records.h"
#include "app/recycle/recycle_bin.h"
#include "trade/composites/component_records.h"
#include "trade/goods/company_goods.h"
#include "trade/goods/goods_maintenance.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/goods_save.h"
#include "trade/stock/delivery_list.h"
#include "util/folders/folder_tree.h"

#include <QAction>
#include <QLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace orv::trade::ui {
namespace {

// "Półka dębowa" and "Krzesło" in the offer, the set "Zestaw" made of two
// shelves, the service "Montaż", and "Szafa" kept outside the offer with
// its stock and prices.
class GoodsMaintenanceTest : public EditorWindowTest {
protected:
    bool WithStock() const override { return true; }
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // SetGoodsLinks receives the address of links_, which is why the struct is a member of the
        // fixture and not a local of SetUp. MayCreateGoods stays empty here.
        links_ = {.Queries = &trade::CompanyGoods(window_->Company()),
                  .Tree = &window_->Company().StartState().GoodsTree,
                  .OrderedOnly = &window_->Company().Lists().GoodsToOrder,
                  .MayCreateGoods = {},
                  .ReloadGoodsList = [this] { window_->ReloadGoodsList(); }};
        commands_->SetGoodsLinks(&links_);
        store::TBiggerIniFile& goods = session_.Get().Towary();
        // A store section alone does not put an item into the offer. The name also has to stand
        // among the values of the tree's root, so both are written for each of these three.
        for (const std::string& name : {kShelf, kChair, kSet}) {
            goods.WriteString(name, "jm", "szt.");
            goods.WriteString(name, "vat", "23 %");
            window_->Company().StartState().GoodsTree.Root().Values().Add(name);
        }
        // The set becomes a composite through its "sklad" key, which holds the component list
        // saved in its goods form.
        TSkladnikiLista components(workspace_->Composites().RateLabels());
        TSkladnik* shelf = components.AddComponent();
        shelf->Name = kShelf;
        shelf->Quantity = Currency::FromDouble(2);
        goods.WriteString(kSet, "sklad", components.SaveToString(ComponentForm::kGoods));
        goods.WriteString(kAssembly, "jm", "usł."_w);
        // "usluga" set to "1" is what marks a service. The goods written above have no such key at
        // all, and the cases below check for that same difference on new items.
        goods.WriteString(kAssembly, "usluga", "1");
        window_->Company().StartState().GoodsTree.Root().Values().Add(kAssembly);
        // This name is written to the store but left out of the tree, which is what places it
        // outside the offer.
        goods.WriteString("Szafa", "jm", "szt.");
        TDostawyLista wardrobe;
        wardrobe.Towar = "Szafa";
        TDostawa* delivery = wardrobe.AddDelivery("", Today());
        delivery->SetQuantity(0, false, Currency::FromDouble(5));
        delivery->SetPrice({}, Currency::FromDouble(1200));
        // The text is kept exactly as stored, so that a later case can compare the whole delivery
        // list and notice a change in quantity, price or id.
        kWardrobeStock = wardrobe.GetAsString();
        goods.WriteString("Szafa", "dost", kWardrobeStock);
        goods.WriteString("Szafa", "ceny", "1200,00");
        // The section is entered after the store and the tree are filled, so the rows are there
        // for ChooseRow without a reload. A failed assertion in SetUp keeps the test body from
        // running.
        ASSERT_TRUE(window_->GoToSection(SectionCode::kGoods));
    }

    // The row of the name chosen in the goods list; false when not listed.
    bool ChooseRow(const std::string& name)
    {
        // The position of a name in EntryKeys is also its row number, so looking the name up keeps
        // the cases independent of how the list is ordered.
        const std::vector<std::string>& keys = window_->EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), name);
        if (row == keys.end())
            return false;
        window_->SelectEntry(static_cast<int>(row - keys.begin()));
        return true;
    }
    // The item's card opened from its row.
    TGoodsCard* OpenCard(const std::string& name)
    {
        // An unlisted name and a card that did not open both come back as null, so one ASSERT_NE
        // in the caller covers the two.
        if (!ChooseRow(name))
            return nullptr;
        auto* list = window_->findChild<controls::TVSTListBox*>("ListBox");
        list->setFocus();
        // QTest delivers the key before it returns, and the card is read straight afterwards with
        // no waiting. The card therefore has to open within the handling of Enter.
        QTest::keyClick(list, Qt::Key_Return);
        return commands_->OpenGoodsCard();
    }
    void Trigger(const char* action)
    {
        // The command is found by its object name, such as "aNew" or "aDelete". A failed assertion
        // here leaves Trigger but not its caller, which is why the loop over the cases asks
        // HasFatalFailure afterwards.
        QAction* command = window_->findChild<QAction*>(action);
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled()) << action;
        command->trigger();
    }
    bool Listed(const std::string& name)
    {
        const std::vector<std::string>& keys = window_->EntryKeys();
        return std::find(keys.begin(), keys.end(), name) != keys.end();
    }
    // The recycle bin's entry of the goods item, as it will be restored.
    std::optional<app::ChangeRecord> BinEntry(const std::string& name)
    {
        // With no bin the answer is the same as for an item that is not in it: an empty optional.
        app::TKosz* bin = session_.Get().RecycleBin();
        if (!bin)
            return std::nullopt;
        // Both kind and key are compared, since a key alone does not tell a goods item from an
        // entry of another section. The first match is read from its file.
        for (int i = 0; i < bin->Count(); ++i)
            if (bin->Items().Item(i).Kind == SectionCode::kGoods && bin->Items().Item(i).Key == name)
                return app::ReadChangeRecord(bin->EntryFile(bin->Items().Item(i)));
        return std::nullopt;
    }
    static bool HasLine(const app::ChangeRecord& record, const std::string& line)
    {
        // The whole line has to be equal, key and value together: "jm=kpl." is not found in a
        // record that holds "jm=szt.".
        for (const std::string& kept : record.Main.ToVector())
            if (kept == line)
                return true;
        return false;
    }

    const std::string kShelf = "Półka dębowa"_w;
    const std::string kChair = "Krzesło"_w;
    const std::string kSet = "Zestaw";
    const std::string kAssembly = "Montaż"_w;
    // Five wardrobes at 1200,00.
    std::string kWardrobeStock;
    GoodsSaveLinks links_;
};

// The cases run in this order on one window and one store, and each starts from what the one
// before left. "Zestaw" is deleted only after the order case has used it, and "Krzesło" goes in
// the last case because several earlier ones open it. A new case has to fit into that chain.
TEST_F(GoodsMaintenanceTest, NewDeleteAndOrderOfTheGoodsSection)
{
    store::TBiggerIniFile& goods = session_.Get().Towary();
    // The question about unsaved changes is cancelled with the first of the prompt's custom
    // answers, not with Yes or No.
    const int kCancelChanges = util::kPromptFirstCustom;
    const struct Case {
        const char* what;
        std::function<void()> run;
        std::function<void()> check;
    } cases[] = {
        {"\"Dodaj\" with unsaved changes asks first; cancelling leaves everything",
         [&] {
             TGoodsCard* card = OpenCard(kShelf);
             ASSERT_NE(card, nullptr);
             card->Pozycje()->cbJm()->setFocus();
             card->Pozycje()->cbJm()->selectAll();
             TypeText(card->Pozycje()->cbJm(), "kpl.");
             ASSERT_TRUE(card->IsChanged());
             prompts_.answers = {kCancelChanges};
             // A name is queued although the cancelled command should not get as far as asking for
             // it. If it did, "Krzesło2" would be created and the check below would find it.
             prompts_.values = {kChair + "2"};
             Trigger("aNew");
         },
         [&] {
             ASSERT_EQ(prompts_.shown.size(), 1U);
             EXPECT_EQ(prompts_.shown[0].Text, "Czy zapisać zmiany w towarze „"_w + kShelf + "”?"_w);
             // The queued name was not asked for, so the command stopped at the question about the
             // changes.
             EXPECT_TRUE(prompts_.asked.empty());
             ASSERT_NE(commands_->OpenGoodsCard(), nullptr);
             EXPECT_EQ(commands_->OpenGoodsCard()->Name(), kShelf);
             EXPECT_TRUE(commands_->OpenGoodsCard()->IsChanged());
             EXPECT_EQ(goods.ReadString(kShelf, "jm", ""), "szt.");
             EXPECT_FALSE(goods.SectionExists(kChair + "2"));
             // The user drops the changes to go on.
             commands_->CloseEditor();
         }},
        {"an empty name creates nothing",
         [&] {
             // The empty name brings a message and a second request for a name. The second answer,
             // without a value, ends the command; hence one text shown and two requests in the
             // check.
             prompts_.values = {"", std::nullopt};
             Trigger("aNew");
         },
         [&] {
             EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Podaj nazwę nowego towaru."_w});
             EXPECT_EQ(prompts_.asked.size(), 2U);
             EXPECT_EQ(commands_->OpenGoodsCard(), nullptr);
         }},
        {"a name in the offer creates nothing",
         [&] {
             prompts_.values = {kShelf};
             Trigger("aNew");
         },
         [&] {
             EXPECT_TRUE(prompts_.shown.empty());
             EXPECT_EQ(goods.ReadString(kShelf, "jm", ""), "szt.");
             EXPECT_EQ(commands_->OpenGoodsCard(), nullptr);
         }},
        {"a new name is made and opens on its card",
         [&] {
             prompts_.values = {"Taboret"};
             Trigger("aNew");
         },
         [&] {
             EXPECT_TRUE(goods.SectionExists("Taboret"));
             EXPECT_EQ(goods.ReadString("Taboret", "usluga", "<none>"), "<none>");
             EXPECT_TRUE(Listed("Taboret"));
             ASSERT_NE(commands_->OpenGoodsCard(), nullptr);
             EXPECT_EQ(commands_->OpenGoodsCard()->Name(), "Taboret");
         }},
        {"\"Dodaj\" while a service's card is open makes a service; a goods card's makes goods",
         [&] {
             TGoodsCard* card = OpenCard(kAssembly);
             ASSERT_NE(card, nullptr);
             // The kind of the open card decides what "Dodaj" makes, so the case first makes sure
             // that a service is open. The card must also be unchanged, as no answer is queued for
             // a question about saving.
             ASSERT_EQ(card->Pozycje()->GetPositionKind(), PositionKind::kService);
             EXPECT_FALSE(card->IsChanged());
             prompts_.values = {"Szlifowanie"};
             Trigger("aNew");
             // A goods card is opened in between, so that the second item has to follow the card
             // open now and not the service made just before.
             ASSERT_NE(OpenCard(kChair), nullptr);
             prompts_.values = {"Stolik"};
             Trigger("aNew");
         },
         [&] {
             EXPECT_EQ(goods.ReadString("Szlifowanie", "usluga", "<none>"), "1");
             EXPECT_EQ(goods.ReadString("Szlifowanie", "jm", "<none>"), "");
             EXPECT_EQ(goods.ReadString("Stolik", "usluga", "<none>"), "<none>");
             ASSERT_NE(commands_->OpenGoodsCard(), nullptr);
             EXPECT_EQ(commands_->OpenGoodsCard()->Name(), "Stolik");
         }},
        {"a name outside the offer asks; putting it back keeps its stock and prices",
         [&] {
             prompts_.values = {"Szafa"};
             prompts_.answers = {kPutBackIntoOffer};
             Trigger("aNew");
         },
         [&] {
             ASSERT_EQ(prompts_.shown.size(), 1U) << testing::PrintToString(prompts_.Texts());
             EXPECT_NE(prompts_.shown[0].Text.find("Towar „Szafa” nie należy do oferty"_w), std::string::npos);
             EXPECT_EQ(goods.ReadString("Szafa", "dost", ""), kWardrobeStock);
             EXPECT_EQ(goods.ReadString("Szafa", "ceny", ""), "1200,00");
             EXPECT_TRUE(Listed("Szafa"));
             ASSERT_NE(commands_->OpenGoodsCard(), nullptr);
             EXPECT_EQ(commands_->OpenGoodsCard()->Name(), "Szafa");
         }},
        {"\"Zamów\" on a composite does nothing",
         [&] {
             TGoodsCard* card = OpenCard(kSet);
             ASSERT_NE(card, nullptr);
             auto* order = card->findChild<QPushButton*>("btnTowaryZamow");
             ASSERT_NE(order, nullptr);
             // The button is shown for a composite too, so the unchanged section and card come
             // from what the click does and not from a hidden button.
             EXPECT_TRUE(order->isVisibleTo(card));
             order->click();
         },
         [&] {
             EXPECT_EQ(session_.Get().CurrentSection(), SectionCode::kGoods);
             EXPECT_EQ(commands_->OpenEditor(), nullptr);
             ASSERT_NE(commands_->OpenGoodsCard(), nullptr);
             EXPECT_EQ(commands_->OpenGoodsCard()->Name(), kSet);
         }},
        {"\"Zamów\" with the new order refused leads back to the item's row and card",
         [&] {
             TGoodsCard* card = OpenCard(kChair);
             ASSERT_NE(card, nullptr);
             auto* order = card->findChild<QPushButton*>("btnTowaryZamow");
             ASSERT_NE(order, nullptr);
             // The answer has to be in place before the click, because the window asking for the
             // order's number comes up while the click is being handled. The handler presses its
             // cancel button.
             NumberWindowAnswer refuse(
                 [](TNowy& window) { QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton); });
             order->click();
             // Without this the case would also pass if no order had been started, since the
             // checks below only look for the goods section and the item's card.
             EXPECT_TRUE(refuse.seen);
         },
         [&] {
             EXPECT_EQ(session_.Get().CurrentSection(), SectionCode::kGoods);
             EXPECT_EQ(commands_->OpenEditor(), nullptr);
             ASSERT_NE(commands_->OpenGoodsCard(), nullptr);
             EXPECT_EQ(commands_->OpenGoodsCard()->Name(), kChair);
             const int row = window_->findChild<controls::TVSTListBox*>("ListBox")->ItemIndex();
             // The row is checked before the cast to size_t, where a row of -1 would turn into a
             // huge index.
             ASSERT_GE(row, 0);
             EXPECT_EQ(window_->EntryKeys()[static_cast<size_t>(row)], kChair);
         }},
        {"deleting a composite saves its card first",
         [&] {
             TGoodsCard* card = OpenCard(kSet);
             ASSERT_NE(card, nullptr);
             card->Pozycje()->cbJm()->setFocus();
             card->Pozycje()->cbJm()->selectAll();
             TypeText(card->Pozycje()->cbJm(), "kpl.");
             // One answer is enough: the delete question is the only one expected, even though the
             // card has unsaved changes. The check on the texts fails if a question about saving
             // appears as well.
             prompts_.answers = {util::kPromptYes};
             Trigger("aDelete");
         },
         [&] {
             EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Czy na pewno chcesz usunąć towar „Zestaw”?"_w});
             EXPECT_FALSE(goods.SectionExists(kSet));
             EXPECT_FALSE(Listed(kSet));
             // The recycle bin keeps the card as its save left it.
             const std::optional<app::ChangeRecord> kept = BinEntry(kSet);
             ASSERT_TRUE(kept);
             // The unit was "szt." in the store and "kpl." only on the card, so this line can be
             // in the record only if the card was saved before the item was removed.
             EXPECT_TRUE(HasLine(*kept, "jm=kpl.")) << testing::PrintToString(kept->Main.ToVector());
             EXPECT_EQ(commands_->OpenGoodsCard(), nullptr);
         }},
        {"deleting with no row selected does nothing",
         [&] { EXPECT_FALSE(commands_->DeleteDocument(SectionCode::kGoods, "")); },
         [&] {
             EXPECT_TRUE(prompts_.shown.empty());
             EXPECT_TRUE(goods.SectionExists(kChair));
         }},
        {"deleting with the card open but no row selected does nothing",
         [&] {
             ASSERT_NE(OpenCard(kChair), nullptr);
             // The card stays open while the list has no chosen row. Deleting has to go by the
             // row, so the open card must not be taken in its place.
             window_->SelectEntry(-1);
             window_->DeleteSelectedEntry();
         },
         [&] {
             EXPECT_TRUE(prompts_.shown.empty());
             EXPECT_TRUE(goods.SectionExists(kChair));
             ASSERT_NE(commands_->OpenGoodsCard(), nullptr);
             EXPECT_EQ(commands_->OpenGoodsCard()->Name(), kChair);
         }},
        {"the delete question names the goods; No keeps it, Yes sends it to the bin",
         [&] {
             ASSERT_NE(OpenCard(kChair), nullptr);
             prompts_.answers = {util::kPromptNo};
             Trigger("aDelete");
             EXPECT_TRUE(goods.SectionExists(kChair));
             // The answer is set anew for the second question. The texts shown are not cleared
             // within a case, so the check finds the same question twice.
             prompts_.answers = {util::kPromptYes};
             Trigger("aDelete");
         },
         [&] {
             const std::string question = "Czy na pewno chcesz usunąć towar „Krzesło”?"_w;
             EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{question, question}));
             EXPECT_FALSE(goods.SectionExists(kChair));
             EXPECT_FALSE(Listed(kChair));
             const std::optional<app::ChangeRecord> kept = BinEntry(kChair);
             ASSERT_TRUE(kept);
             EXPECT_TRUE(HasLine(*kept, "jm=szt."));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers and names that a case left unused, such as "Krzesło2" in the first one, must not
        // reach the next case.
        prompts_.shown.clear();
        prompts_.asked.clear();
        prompts_.answers.clear();
        prompts_.values.clear();
        c.run();
        c.check();
        // An assertion that fails inside run or check leaves just that lambda. The loop stops
        // here, because the later cases build on the state this one should have left.
        if (HasFatalFailure())
            return;
    }
}

// The layout (at any depth below layout) that holds the widget.
QLayout* LayoutHolding(QLayout* layout, QWidget* widget)
{
    // QLayout::indexOf sees the layout's direct items only, so nested layouts are searched one by
    // one, depth first. Items that are widgets or spacers have no layout and are passed over.
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            if (QLayout* found = LayoutHolding(inner, widget))
                return found;
    return nullptr;
}

TEST_F(GoodsMaintenanceTest, TheCardShowsZamowWhileOrdersAreOnAndOdpadWhileTheWasteRegisterIs)
{
    const struct Case {
        bool orders;
        bool waste;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orders " << c.orders << ", waste " << c.waste);
        // The card left by the previous round is closed first, so that OpenCard works under the
        // switches set for this one.
        commands_->CloseEditor();
        // The case is captured by value, as the function is called after SetGoodsPage has
        // returned, when the card asks for its sections.
        commands_->SetGoodsPage({.ListFolder = {}, .SectionOn = [c](SectionCode section) {
                                     if (section == SectionCode::kOrder)
                                         return c.orders;
                                     // Sections other than the two under test count as switched
                                     // on.
                                     return section == SectionCode::kWaste ? c.waste : true;
                                 }});
        TGoodsCard* card = OpenCard(kChair);
        ASSERT_NE(card, nullptr);
        auto* waste = card->findChild<QPushButton*>("btnTowaryOdpad");
        ASSERT_NE(waste, nullptr);
        card->UpdateGoodsButtons();
        auto* order = card->findChild<QPushButton*>("btnTowaryZamow");
        EXPECT_EQ(order->isVisibleTo(card), c.orders);
        EXPECT_EQ(waste->isVisibleTo(card), c.waste);
        // The buttons shown stand from the left edge one after another, with
        // no gap where a hidden one would be; OK stays on the right.
        card->resize(1000, card->height());
        // Activating the layout applies the new width at once. Otherwise the geometries read below
        // could still be those from before the resize.
        card->layout()->activate();
        // A hidden button remains an item of its layout, so the row is found through the order
        // button even when orders are off.
        QLayout* row = LayoutHolding(card->layout(), order);
        ASSERT_NE(row, nullptr);
        const int left = row->geometry().left();
        if (c.orders) {
            EXPECT_LE(order->geometry().left() - left, 1);
        }
        if (c.waste) {
            // QRect::right() is the last pixel inside, so 1 is added to get the first free one. An
            // order button at 0 with a width of 100 has right() 99 and gives 100, and the waste
            // button may then start at 112 at most, which leaves room for the layout's spacing.
            // With orders off it is measured from the row's left edge.
            const int after = c.orders ? order->geometry().right() + 1 : left;
            EXPECT_LE(waste->geometry().left() - after, 12) << "Odpad at " << waste->geometry().left();
        }
        // On a card 1000 wide, a left edge beyond 600 shows that OK did not move left together
        // with the other buttons.
        EXPECT_GT(card->findChild<QPushButton*>("btnTowaryOK")->geometry().left(), 600);
    }
}

}  // namespace
}  // namespace orv::trade::ui
