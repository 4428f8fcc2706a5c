/*
 * Checks that saving a goods entry, from a document row or from the goods card, leaves the record,
 * the folders, the deliveries and the documents in agreement. The fixture keeps real SQLite tables
 * in a temporary directory, hands them to StorePositionGoods through Services() and scripts the
 * user's answers in prompts_. A test typically seeds goods with StoreGoods(), saves, and reads the
 * result back with the help of Stored() and InOffer(). Later tests make the store fail halfway to
 * show that everything returns to its former state, and record what the shared folder is told.
 */
#include "trade/goods/goods_save.h"

#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/position_goods.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/quantity_differences.h"
#include "util/folders/folder_tree.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"

#include "../common/test_env.h"
#include "recording_prompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The ids follow the order of the prompt's buttons, "OK,Anuluj,Usługa,Spoza oferty", counted from
// kPromptFirstCustom. Usługa is the third, hence + 2; a button put in the middle would shift those
// after it.
constexpr int kOk = util::kPromptFirstCustom;
constexpr int kCancel = util::kPromptFirstCustom + 1;
constexpr int kService = util::kPromptFirstCustom + 2;
constexpr int kOutside = util::kPromptFirstCustom + 3;

// A company database with its goods, settings, invoice and order positions,
// the goods tree, the ordered-only list and the working set of deliveries.
class GoodsSaveTest : public testing::Test {
protected:
    GoodsSaveTest()
    {
        const unsigned char seed[] = {4, 3, 2, 1};
        random_.Seed(seed);
        utils_ =
            std::make_unique<TDostawyUtils>(StockSources{.Goods = [this]() -> store::TBiggerIniFile& { return goods_; },
                                                         .VatRate =
                                                             [](std::string_view label) {
                                                                 // Only "23 %" has a rate here; another label, "8 %"
                                                                 // too, counts as zero.
                                                                 return label == "23 %" ? Currency::FromRaw(2300)
                                                                                        : Currency::FromRaw(0);
                                                             }},
                                            DefaultStockRules(), &prompts_, &random_);
    }

    // The state is taken by value and its callback replaced: no document counts as open in an
    // editor. A test that needs another callback or changed services calls StorePositionGoods
    // itself.
    GoodsSaveResult Save(const GoodsEntry& entry, GoodsEditorState state)
    {
        state.IsOpenInEditor = [](SectionCode, std::string_view) { return false; };
        return StorePositionGoods(entry, state, Services());
    }
    // The struct refers to the fixture's own objects, so a test can take one, swap a callback and
    // still find the results in the fixture. MayCreateGoods left empty means that creating is
    // allowed, and CardChanges null that nothing is recorded. Now is fixed, so runs do not depend
    // on the clock.
    GoodsSaveServices Services()
    {
        return {.Goods = goods_,
                .Settings = settings_,
                .Database = database_.get(),
                .Queries = queries_,
                .Tree = tree_,
                .OrderedOnly = &orderedOnly_,
                .Deliveries = utils_.get(),
                .PositionsOf = [this](SectionCode kind) -> store::TBiggerIniFile* {
                    // Only these two document kinds have a table; for the others the save gets
                    // null and must go on without them.
                    if (kind == SectionCode::kSalesInvoice)
                        return &invoices_;
                    if (kind == SectionCode::kOrder)
                        return &orders_;
                    return nullptr;
                },
                .Prompts = prompts_,
                .MayCreateGoods = {},
                .ReloadGoodsList = [this] { ++reloads_; },
                .Now = [] { return 45000.5; },
                .CardChanges = nullptr,
                .RecentPackagings = &packagings_};
    }
    // A goods item in the offer with its deliveries' stock.
    void StoreGoods(const std::string& name, std::vector<double> stocks, const std::string& vat = "23 %")
    {
        // The list serves only to produce the text of "dost", with one delivery per stock figure
        // and the quantity in warehouse 0. {1, 2, 3} gives three deliveries; an empty vector
        // writes no "dost" at all.
        TDostawyLista list(DefaultStockRules(), &random_);
        list.Towar = name;
        for (const double stock : stocks)
            list.AddDelivery("", 45000)->SetQuantity(0, false, Currency::FromDouble(stock));
        goods_.WriteString(name, "jm", "szt.");
        goods_.WriteString(name, "vat", vat);
        if (!stocks.empty())
            goods_.WriteString(name, "dost", list.GetAsString());
        // The offer is the root of the tree, so without this line the item would have a record and
        // still be outside the offer.
        tree_.Root().Values().Add(name);
    }
    // Parses the "dost" now in the table into a new list that the caller owns. It is a snapshot: a
    // later save does not change it, and changing it writes nothing back. A delivery pointer taken
    // from a temporary result dies with that statement, so tests copy the Id into a string.
    std::unique_ptr<TDostawyLista> Stored(const std::string& name)
    {
        auto list = std::make_unique<TDostawyLista>(DefaultStockRules(), &random_);
        list->SetAsString(goods_.ReadString(name, "dost", ""));
        return list;
    }
    bool InOffer(const std::string& name) { return tree_.Root().Values().IndexOf(name) >= 0; }

    // The order of these members matters: the database needs the directory's path, and the tables
    // need the open database. They are built in this order and destroyed in reverse.
    orv::test::TempDir dir_{"orv-goods-save"};
    std::unique_ptr<store::TSqliteFile> database_ = std::make_unique<store::TSqliteFile>(dir_.Path() / "data.db");
    store::TSqliteBiggerIniFile goods_{*database_, "towary"};
    store::TSqliteBiggerIniFile settings_{*database_, "ovconfig"};
    store::TSqliteBiggerIniFile invoices_{*database_, "faktpoz"};
    store::TSqliteBiggerIniFile orders_{*database_, "zampoz"};
    util::TTrTree tree_;
    std::string orderedOnly_;
    // Reads the same table, tree and list that the save works on, so its answers show the state
    // after the save.
    GoodsQueries queries_{GoodsQuerySources{.Goods = [this]() -> store::TBiggerIniFile* { return &goods_; },
                                            .Tree = [this] { return &tree_; },
                                            .OrderedOnly = [this] { return &orderedOnly_; },
                                            .Options = {},
                                            .Open = {},
                                            .HasComponents = {},
                                            .SearchResult = {},
                                            .Stock = {}}};
    // buttonAnswers and values answer the quantity prompt, which is logged in asked; answers
    // serves the yes/no questions, logged in shown.
    orv::test::RecordingPrompts prompts_;
    util::TRandomState random_;
    // Gets pointers to prompts_ and random_ and a callback into goods_, so it is declared after
    // them and destroyed before them.
    std::unique_ptr<TDostawyUtils> utils_;
    int reloads_ = 0;
    model::TOpakowaniaLista packagings_;
};

// A new name typed in a document: what "Nowy towar" is answered decides the
// record; orders and cost estimates ask nothing.
struct NewNameCase {
    const char* Name;
    SectionCode Section;
    std::vector<int> Buttons;
    bool Asked;
    bool Ok;
    const char* Usluga;  // "-": no key
    double Stock;        // the stored stock of warehouse 0, -1: no deliveries
    bool InOffer;
    // True for goods first named in an order: they are in the offer, but have no deliveries yet.
    bool OrderedOnly;
};

class NewNameTest : public GoodsSaveTest, public testing::WithParamInterface<NewNameCase> {};

TEST_P(NewNameTest, TheAnswerDecidesTheRecord)
{
    const NewNameCase& c = GetParam();
    prompts_.buttonAnswers = c.Buttons;
    // The user types 10 over the offered 3. The two differ so that the stored stock tells which
    // was taken: 10 after OK, 3 after "Spoza oferty".
    prompts_.values = {util::CurrToPacked(Currency::FromDouble(10))};
    const GoodsSaveResult result =
        Save({.Name = " Półka dębowa "_w, .Unit = "szt.", .VatLabel = "23 %", .Quantity = Currency::FromDouble(3)},
             {.Section = c.Section});
    // The name was typed with blanks on both sides; the record must be found without them.
    const std::string name = "Półka dębowa"_w;
    EXPECT_EQ(prompts_.asked.size(), c.Asked ? 1U : 0U);
    if (c.Asked) {
        EXPECT_EQ(prompts_.asked[0].Caption, "Nowy towar"_w);
        EXPECT_EQ(prompts_.asked[0].Prompt, "Podaj ilość w magazynie nowego towaru:"_w);
        EXPECT_EQ(prompts_.asked[0].CustomButtons, "OK,Anuluj,Usługa,Spoza oferty"_w);
        // The typed quantity is offered.
        EXPECT_EQ(prompts_.asked[0].Value, util::CurrToPacked(Currency::FromDouble(3)));
    }
    EXPECT_EQ(result.Ok, c.Ok);
    // The default "-" comes back only when the key is missing, which is how a case can demand that
    // no key was written.
    EXPECT_EQ(goods_.ReadString(name, "usluga", "-"), c.Usluga);
    const std::string dost = goods_.ReadString(name, "dost", "");
    if (c.Stock < 0) {
        EXPECT_EQ(dost, "");
    } else {
        const auto list = Stored(name);
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->GetDelivery(0)->GetQuantity(0, false), Currency::FromDouble(c.Stock));
        EXPECT_EQ(result.DeliveryId, list->GetDelivery(0)->Id);
    }
    EXPECT_EQ(InOffer(name), c.InOffer);
    EXPECT_EQ(queries_.IsInGoodsNameList(name), c.OrderedOnly);
}

// InvoiceService expects one delivery holding 0, unlike InvoiceCancel, where -1 stands for no
// delivery. The order case asks nothing, yet files the name both in the offer and on the
// ordered-only list.
INSTANTIATE_TEST_SUITE_P(
    GoodsSave, NewNameTest,
    testing::Values(
        NewNameCase{"InvoiceOk", SectionCode::kSalesInvoice, {kOk}, true, true, "-", 10, true, false},
        NewNameCase{"InvoiceService", SectionCode::kSalesInvoice, {kService}, true, true, "1", 0, true, false},
        // Outside the offer the typed quantity is the stock.
        NewNameCase{"InvoiceOutsideOffer", SectionCode::kSalesInvoice, {kOutside}, true, true, "-", 3, false, false},
        NewNameCase{"InvoiceCancel", SectionCode::kSalesInvoice, {kCancel}, true, false, "-", -1, false, false},
        // Esc or the window closed: no button at all.
        NewNameCase{
            "InvoiceClosed", SectionCode::kSalesInvoice, {util::kPromptCancel}, true, false, "-", -1, false, false},
        NewNameCase{"Order", SectionCode::kOrder, {}, false, true, "-", -1, true, true}),
    [](const testing::TestParamInfo<NewNameCase>& info) { return std::string(info.param.Name); });

TEST_F(GoodsSaveTest, TheServiceAnswerSavesNoQuantityAndOpensTheOptionsOnce)
{
    // Two names are needed: the first service answer leaves "byl_nie_towar" set in the settings,
    // so OpenOptions is true for "Montaż" and false for "Transport".
    for (const char* name : {"Montaż", "Transport"}) {
        prompts_.buttonAnswers = {kService};
        const GoodsSaveResult result =
            Save({.Name = platform::Utf8ToWin1250(name), .Unit = "szt.", .Quantity = Currency::FromDouble(3)},
                 {.Section = SectionCode::kSalesInvoice});
        ASSERT_TRUE(result.ChosenKind);
        EXPECT_EQ(*result.ChosenKind, GoodsKind::kService);
        EXPECT_EQ(result.OpenOptions, std::string(name) == "Montaż");
        // The row's quantity of 3 is dropped: a service gets a delivery, but an empty one.
        EXPECT_TRUE(Stored(platform::Utf8ToWin1250(name))->GetDelivery(0)->IsEmpty());
    }
    EXPECT_TRUE(settings_.ReadBool("ostatnie", "byl_nie_towar", false));
}

TEST_F(GoodsSaveTest, WithoutTheStockQuestionAndWithoutTheRightNothingIsAskedOrCreated)
{
    // With "ilpytaj" off the row's own quantity, 2, becomes the stock without a prompt.
    settings_.WriteBool("towary", "ilpytaj", false);
    EXPECT_TRUE(Save({.Name = "Kawa", .Unit = "kg", .Quantity = Currency::FromDouble(2)},
                     {.Section = SectionCode::kSalesInvoice})
                    .Ok);
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_EQ(Stored("Kawa")->GetDelivery(0)->GetQuantity(0, false), Currency::FromDouble(2));

    // A local set of services withdraws the right for this save alone. The refusal shows a
    // message, returns Ok false and leaves no record.
    GoodsSaveServices services = Services();
    services.MayCreateGoods = [] { return false; };
    EXPECT_FALSE(StorePositionGoods({.Name = "Herbata"}, {.Section = SectionCode::kSalesInvoice}, services).Ok);
    EXPECT_EQ(prompts_.Texts().back(),
              "Funkcja „Tworzenie towarów przy edycji dokumentów” jest aktualnie wyłączona."_w);
    EXPECT_FALSE(goods_.SectionExists("Herbata"));
}

TEST_F(GoodsSaveTest, KeysFollowTheFieldsWithTheirDefaults)
{
    StoreGoods("Kawa", {5});
    // The record starts with values other than the saved ones, so a key that the save merely
    // passed over would be caught by the checks.
    goods_.WriteString("Kawa", "sww", "10.83.11-");
    goods_.WriteString("Kawa", "gtu", "GTU_01");
    goods_.WriteString("Kawa", "zawzam", "1");
    goods_.WriteString("Kawa", "dolicz", "0");
    goods_.WriteString("Kawa", "zalacz", "zdjecie.jpg");
    // An emptied PKWiU and GTU remove their keys; "Zawsze zamawiaj:" Nie and
    // "Dolicz:" Tak are the defaults.
    Save({.Name = "Kawa",
          .Unit = "kg",
          .Pkwiu = "  .  .  -  .  ",
          .VatLabel = "8 %",
          .RateCurrent = true,
          .AlwaysOrder = false,
          .AddOn = true},
         {.Section = SectionCode::kSalesInvoice});
    // The Pkwiu given above is the input mask with nothing filled in: separators without digits
    // count as empty and remove the key.
    EXPECT_FALSE(goods_.KeyExists("Kawa", "sww"));
    EXPECT_FALSE(goods_.KeyExists("Kawa", "gtu"));
    EXPECT_FALSE(goods_.KeyExists("Kawa", "zawzam"));
    EXPECT_FALSE(goods_.KeyExists("Kawa", "dolicz"));
    EXPECT_FALSE(goods_.KeyExists("Kawa", "usluga"));
    EXPECT_EQ(goods_.ReadString("Kawa", "jm", ""), "kg");
    EXPECT_EQ(goods_.ReadString("Kawa", "vat", ""), "8 %");
    // A position does not edit the attachments: they stay.
    EXPECT_EQ(goods_.ReadString("Kawa", "zalacz", ""), "zdjecie.jpg");

    // The second save turns the choices round. Attachments = "" differs from leaving the field
    // out: left out above, the key stayed; given empty here, it goes.
    Save({.Name = "Kawa",
          .Unit = "",
          .Pkwiu = "10.83.12-",
          .Gtu = "GTU_02",
          .RateCurrent = false,
          .Attachments = "",
          .AlwaysOrder = true,
          .AddOn = false},
         {.Section = SectionCode::kSalesInvoice});
    EXPECT_FALSE(goods_.KeyExists("Kawa", "zalacz"));
    EXPECT_EQ(goods_.ReadString("Kawa", "sww", ""), "10.83.12-");
    EXPECT_EQ(goods_.ReadString("Kawa", "gtu", ""), "GTU_02");
    EXPECT_EQ(goods_.ReadString("Kawa", "zawzam", ""), "1");
    EXPECT_EQ(goods_.ReadString("Kawa", "dolicz", ""), "0");
    // The unit is written even empty.
    EXPECT_TRUE(goods_.KeyExists("Kawa", "jm"));
    // The default "-" tells a stored empty unit from a missing key.
    EXPECT_EQ(goods_.ReadString("Kawa", "jm", "-"), "");
    // The rate no longer followed: "vat" stays.
    EXPECT_EQ(goods_.ReadString("Kawa", "vat", ""), "8 %");
}

TEST_F(GoodsSaveTest, AnExportInvoiceWithItsZeroRateKeepsCodeAndRateAndStoresThePackaging)
{
    StoreGoods("Cukier", {5}, "5 %");
    goods_.WriteString("Cukier", "sww", "10.81.11-");
    // "karton" differs from the "Karton" saved below in case only. If the two were not matched,
    // three entries would remain instead of two.
    for (const char* used : {"karton", "Worek"}) {
        model::TOpakowanie packaging;
        packaging.Name = used;
        packagings_.AddRecent(packaging);
    }
    // KindForcesRate marks the 0 % as coming from the document, not from the goods, so "vat" stays
    // 5 % although RateCurrent is set. The empty Pkwiu does not erase "sww" here either, unlike on
    // the sales invoice in the test above.
    Save({.Name = "Cukier",
          .Unit = "kg",
          .Pkwiu = "",
          .VatLabel = "0 %",
          .RateCurrent = true,
          .Quantity = Currency::FromDouble(10),
          .PackagingName = "Karton",
          .PackageWeight = Currency::FromDouble(1.5),
          .GoodsWeight = Currency::FromDouble(20),
          .PackageCount = Currency::FromDouble(3)},
         {.Section = SectionCode::kExportInvoice, .KindForcesRate = true});
    EXPECT_EQ(goods_.ReadString("Cukier", "sww", ""), "10.81.11-");
    EXPECT_EQ(goods_.ReadString("Cukier", "vat", ""), "5 %");
    // 10 units in 3 packages: 3.33 a package.
    EXPECT_EQ(goods_.ReadString("Cukier", "opako", ""), "Karton\x95" + util::CurrToPacked(Currency::FromDouble(1.5)) +
                                                            "\x95" + util::CurrToPacked(Currency::FromDouble(20)) +
                                                            "\x95" + util::CurrToPacked(Currency::FromDouble(3.33)));
    // The packaging heads the recently used ones, without the goods' own
    // figures; the entry of the same name goes.
    ASSERT_EQ(packagings_.Count(), 2);
    EXPECT_EQ(packagings_.GetItem(0)->Name, "Karton");
    EXPECT_EQ(packagings_.GetItem(0)->PackageWeight, Currency::FromDouble(1.5));
    EXPECT_EQ(packagings_.GetItem(0)->GoodsWeight, Currency());
    EXPECT_EQ(packagings_.GetItem(0)->PackageCount, Currency());
    EXPECT_EQ(packagings_.GetItem(1)->Name, "Worek");
}

TEST_F(GoodsSaveTest, AServiceSavedOnTheCardKeepsOneDeliveryAndTheCardAddsToItsDelivery)
{
    StoreGoods("Montaż"_w, {1, 2, 3});
    // The second delivery is taken on purpose: with the first one, a save that simply kept index 0
    // would pass as well.
    const std::string kept = Stored("Montaż"_w)->GetDelivery(1)->Id;
    Save({.Name = "Montaż"_w, .Kind = GoodsKind::kService, .Unit = "godz.", .VatLabel = "23 %"},
         {.Section = SectionCode::kGoods, .OpenName = "Montaż"_w, .PositionDeliveryId = kept});
    const auto service = Stored("Montaż"_w);
    ASSERT_EQ(service->Count(), 1);
    EXPECT_EQ(service->GetDelivery(0)->Id, kept);
    EXPECT_EQ(goods_.ReadString("Montaż"_w, "usluga", ""), "1");

    StoreGoods("Półka"_w, {7});
    const std::string card = Stored("Półka"_w)->GetDelivery(0)->Id;
    Save({.Name = "Półka"_w, .Unit = "szt.", .VatLabel = "23 %", .Add = Currency::FromDouble(5)},
         {.Section = SectionCode::kGoods, .OpenName = "Półka"_w, .PositionDeliveryId = card});
    // Add is a difference, not a new total: 7 in stock and 5 added give 12.
    EXPECT_EQ(Stored("Półka"_w)->GetDelivery(0)->GetQuantity(0, false), Currency::FromDouble(12));
}

// The card's renames: to a free name, onto an existing item (asked), and
// in the letter case only (never asked, never erasing the item itself).
struct RenameCase {
    const char* Name;
    const char* NewName;
    std::vector<int> Answers;
    bool Asked;
    bool Ok;
    // False also for a rename in letter case only, where the old and the new name mean the same
    // item.
    bool OldGone;
};

class RenameTest : public GoodsSaveTest, public testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, TheRecordAndTheDocumentsTakeTheNewName)
{
    const RenameCase& c = GetParam();
    // The two stocks differ, 7 and 2, so the check after the rename shows whose deliveries
    // survived.
    StoreGoods("Półka dębowa"_w, {7});
    StoreGoods("Regał"_w, {2});
    invoices_.WriteString("2024031/1/2024", "naz", "Półka dębowa"_w);
    orders_.WriteString("2024036/1/2024", "naz", "Półka dębowa"_w);
    prompts_.answers = c.Answers;
    const std::string newName = platform::Utf8ToWin1250(c.NewName);
    const GoodsSaveResult result = Save({.Name = newName, .Unit = "szt.", .VatLabel = "23 %"},
                                        {.Section = SectionCode::kGoods,
                                         .OpenName = "Półka dębowa"_w,
                                         .NameChanged = true,
                                         .PositionDeliveryId = Stored("Półka dębowa"_w)->GetDelivery(0)->Id});
    EXPECT_EQ(prompts_.shown.size(), c.Asked ? 1U : 0U);
    EXPECT_EQ(result.Ok, c.Ok);
    // Answering no stops the save before the rename, and Focus sends the user back to the name.
    if (!c.Ok) {
        EXPECT_EQ(result.Focus, GoodsSaveFocus::kName);
        EXPECT_TRUE(goods_.SectionExists("Regał"_w));
        EXPECT_EQ(invoices_.ReadString("2024031/1/2024", "naz", ""), "Półka dębowa"_w);
        return;
    }
    // The renamed record holds its own deliveries under the new name.
    util::TStringList sections;
    goods_.ReadSections(sections);
    EXPECT_GE(sections.IndexOf(newName), 0);
    // This is 7 also when renamed onto "Regał": the moved record replaces the other one, and the
    // stocks are not summed to 9.
    EXPECT_EQ(Stored(newName)->GetDelivery(0)->GetQuantity(0, false), Currency::FromDouble(7));
    EXPECT_TRUE(InOffer(newName));
    EXPECT_EQ(invoices_.ReadString("2024031/1/2024", "naz", ""), newName);
    EXPECT_EQ(orders_.ReadString("2024036/1/2024", "naz", ""), newName);
    if (c.OldGone) {
        // The invoice keeps printing the old name; the order keeps none.
        EXPECT_NE(invoices_.ReadString("2024031/1/2024", "snaz", "").find("Półka dębowa"_w), std::string::npos);
        EXPECT_FALSE(orders_.KeyExists("2024036/1/2024", "snaz"));
        EXPECT_EQ(reloads_, 1);
    }
}

// "PÓŁKA DĘBOWA" matches existing goods when compared without case, but that is the item itself,
// so no answer is scripted and none may be asked for.
INSTANTIATE_TEST_SUITE_P(GoodsSave, RenameTest,
                         testing::Values(RenameCase{"FreeName", "Półka dębowa 80 cm", {}, false, true, true},
                                         RenameCase{"OntoAnotherYes", "Regał", {util::kPromptYes}, true, true, true},
                                         RenameCase{"OntoAnotherNo", "Regał", {util::kPromptNo}, true, false, false},
                                         RenameCase{"LetterCaseOnly", "PÓŁKA DĘBOWA", {}, false, true, false}),
                         [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.Name); });

TEST_F(GoodsSaveTest, AFailedSaveLeavesRecordDocumentsFoldersAndDeliveriesAsTheyWere)
{
    StoreGoods("Półka"_w, {7});
    invoices_.WriteString("2024031/1/2024", "naz", "Półka"_w);
    // The reference is kept to compare addresses at the end: the working set must hold the same
    // object again, not a rebuilt one.
    TDostawyLista& working = *utils_->Working().Get("Półka"_w, true);
    // The ordered-only list is read through the store that fails last.
    GoodsSaveServices services = Services();
    // Counts requests for kinds other than the sales invoice: the first three return null and the
    // fourth throws. The invoice table stays available throughout.
    int calls = 0;
    services.PositionsOf = [&](SectionCode kind) -> store::TBiggerIniFile* {
        // The rename in documents has run when the second document kind is
        // asked; then the store fails.
        if (kind == SectionCode::kSalesInvoice)
            return &invoices_;
        if (++calls > 3)
            throw std::runtime_error("dysk pełny");
        return nullptr;
    };
    // Called directly, not through Save(), to pass the changed services; IsOpenInEditor must then
    // be given here.
    EXPECT_THROW(StorePositionGoods({.Name = "Półka nowa"_w, .Unit = "kg", .VatLabel = "23 %"},
                                    {.Section = SectionCode::kGoods,
                                     .OpenName = "Półka"_w,
                                     .NameChanged = true,
                                     .IsOpenInEditor = [](SectionCode, std::string_view) { return false; }},
                                    services),
                 std::runtime_error);
    EXPECT_TRUE(goods_.SectionExists("Półka"_w));
    EXPECT_FALSE(goods_.SectionExists("Półka nowa"_w));
    EXPECT_EQ(goods_.ReadString("Półka"_w, "jm", ""), "szt.");
    EXPECT_EQ(invoices_.ReadString("2024031/1/2024", "naz", ""), "Półka"_w);
    EXPECT_FALSE(invoices_.KeyExists("2024031/1/2024", "snaz"));
    // The tree and the working set live in memory, where undoing the database writes does not
    // reach, so the save has to put them back separately.
    EXPECT_TRUE(InOffer("Półka"_w));
    EXPECT_FALSE(InOffer("Półka nowa"_w));
    EXPECT_EQ(utils_->Working().Get("Półka"_w, false), &working);
    EXPECT_EQ(working.Towar, "Półka"_w);
}

// With the shared folder active a save is recorded: the card's addition
// as a stock difference, a rename with its old name, and a failed rename
// as no rename.
TEST_F(GoodsSaveTest, TheSharedFolderHearsOfTheSaveWithItsStockDifferenceAndRename)
{
    struct Recorded {
        std::string Name, OldName, Difference;
    };
    std::vector<std::string> begun;
    std::vector<Recorded> ended;
    // The services hold only a pointer to this object, so it must live as long as the saves that
    // use it.
    const GoodsCardChanges changes{.Active = [] { return true; },
                                   .Begin = [&](const std::string& name) { begun.push_back(name); },
                                   .End =
                                       [&](const std::string& name, const std::string& oldName,
                                           const std::string& difference) {
                                           ended.push_back({name, oldName, difference});
                                       }};
    GoodsSaveServices services = Services();
    services.CardChanges = &changes;
    const auto save = [&](const GoodsEntry& entry, GoodsEditorState state) {
        state.IsOpenInEditor = [](SectionCode, std::string_view) { return false; };
        return StorePositionGoods(entry, state, services);
    };

    StoreGoods("Półka"_w, {7});
    const std::string card = Stored("Półka"_w)->GetDelivery(0)->Id;
    save({.Name = "Półka"_w, .Unit = "szt.", .VatLabel = "23 %", .Add = Currency::FromDouble(5)},
         {.Section = SectionCode::kGoods, .OpenName = "Półka"_w, .PositionDeliveryId = card});
    ASSERT_EQ(ended.size(), 1U);
    EXPECT_EQ(begun, std::vector<std::string>{"Półka"_w});
    EXPECT_EQ(ended[0].OldName, "");
    TRoznicaIlosci difference;
    // The difference travels as text and is parsed back first. It holds the 5 that were added, not
    // the new total of 12.
    difference.SetAsString(ended[0].Difference);
    ASSERT_EQ(difference.Towary.Count(), 1);
    EXPECT_EQ(difference.Towary[0], "Półka"_w);
    EXPECT_EQ(difference.Stan.GetItem(0)->GetQuantity(-1), Currency::FromDouble(5));

    save({.Name = "Półka nowa"_w, .Unit = "szt.", .VatLabel = "23 %"},
         {.Section = SectionCode::kGoods, .OpenName = "Półka"_w, .NameChanged = true, .PositionDeliveryId = card});
    ASSERT_EQ(ended.size(), 2U);
    EXPECT_EQ(ended[1].Name, "Półka nowa"_w);
    EXPECT_EQ(ended[1].OldName, "Półka"_w);

    // From here a request for a document table throws, so renaming the item, by now called "Półka
    // nowa", fails. End is still called, but with no old name and no difference, so the shared
    // folder does not hear of a rename that did not last.
    services.PositionsOf = [](SectionCode) -> store::TBiggerIniFile* { throw std::runtime_error("dysk pełny"); };
    EXPECT_THROW(save({.Name = "Półka stara"_w, .Unit = "szt.", .VatLabel = "23 %"},
                      {.Section = SectionCode::kGoods, .OpenName = "Półka nowa"_w, .NameChanged = true}),
                 std::runtime_error);
    ASSERT_EQ(ended.size(), 3U);
    EXPECT_EQ(ended[2].OldName, "");
    EXPECT_EQ(ended[2].Difference, "");
}

TEST(RecordGoodsChange, BracketsTheChangeOnlyWhileTheSharedFolderIsActiveAndAlsoWhenItFails)
{
    std::vector<std::string> calls;
    bool active = true;
    const GoodsCardChanges changes{.Active = [&] { return active; },
                                   .Begin = [&](const std::string& name) { calls.push_back("begin " + name); },
                                   .End = [&](const std::string& name, const std::string&,
                                              const std::string&) { calls.push_back("end " + name); }};
    RecordGoodsChange(&changes, "Kawa", [&] { calls.push_back("change"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Kawa", "change", "end Kawa"}));
    calls.clear();
    // The change throws, End still closes what Begin opened, and the exception reaches the caller.
    EXPECT_THROW(RecordGoodsChange(&changes, "Kawa", [] { throw std::runtime_error("dysk pełny"); }),
                 std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Kawa", "end Kawa"}));
    calls.clear();
    // Active reads this variable, so the same object now reports inactive. Neither Begin nor End
    // may run, while the change must; a null pointer below gives the same result.
    active = false;
    RecordGoodsChange(&changes, "Kawa", [&] { calls.push_back("change"); });
    RecordGoodsChange(nullptr, "Kawa", [&] { calls.push_back("change"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"change", "change"}));
}

// A name typed or pasted with an em dash (byte 0x97, the escape of nested
// records) is stored with "-" in its place, also when the card renames.
TEST_F(GoodsSaveTest, SeparatorBytesOfATypedNameAreReplacedInTheRecord)
{
    StoreGoods("Kabel", {1});
    // 0x97 becomes "-", and the closing 0x95, which parts the names in stored lists, leaves
    // nothing behind. The blank after \x97 also ends the hex escape, which would otherwise take in
    // the digit 2.
    const GoodsSaveResult result = Save({.Name = "Kabel \x97 2 m\x95", .Unit = "szt.", .VatLabel = "23 %"},
                                        {.Section = SectionCode::kGoods,
                                         .OpenName = "Kabel",
                                         .NameChanged = true,
                                         .PositionDeliveryId = Stored("Kabel")->GetDelivery(0)->Id});
    EXPECT_TRUE(result.Ok);
    EXPECT_TRUE(goods_.SectionExists("Kabel - 2 m"));
    EXPECT_TRUE(InOffer("Kabel - 2 m"));
    // The tree must take the cleaned name too; with the raw one the offer and the record would no
    // longer match.
    EXPECT_FALSE(InOffer("Kabel \x97 2 m\x95"));
}

TEST_F(GoodsSaveTest, AnEmptyNameDoesNothing)
{
    // A name of blanks counts as empty. The save reports Ok, so such a row does not hold up its
    // document, but it makes no record and asks nothing.
    EXPECT_TRUE(Save({.Name = "  "}, {.Section = SectionCode::kSalesInvoice}).Ok);
    util::TStringList sections;
    goods_.ReadSections(sections);
    EXPECT_EQ(sections.Count(), 0);
    EXPECT_TRUE(prompts_.asked.empty());
}

}  // namespace
}  // namespace orv::trade
