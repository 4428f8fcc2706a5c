/*
 * Tests adding goods to a company's offer, refusing unusable names, the delete question, and the
 * call order of deleting and ordering goods. The adding tests run against a real SQLite-backed
 * goods store in a temporary directory, with scripted prompts standing in for the user, and then
 * check the store, the folder tree and the callbacks. The deletion and ordering tests need no
 * store: a recording host notes the calls made on it, and each table row compares that list with
 * the expected sequence. Answers and flags have to be set before the call under test, because the
 * prompts and the host reply from them during that call.
 */
#include "trade/goods/goods_maintenance.h"

#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/commands/document_deletion.h"
#include "trade/companies/company_services.h"
#include "trade/goods/goods_queries.h"
#include "util/folders/folder_tree.h"
#include "util/text/locale_compare.h"

#include "../common/test_env.h"
#include "recording_prompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The goods of a company: "Stół" in the offer (folder "Meble"), "Szafa"
// kept outside the offer with its stock and prices.
struct GoodsCompany {
    GoodsCompany()
    {
        // The root lists the whole offer and a folder repeats the names filed in it, so "Stół"
        // goes into both. A record in the store with no entry in the tree, like "Szafa", counts as
        // outside the offer.
        tree_.Root().Values().Add("Stół"_w);
        auto folder = std::make_unique<util::TTrItem>();
        folder->SetName("Meble");
        folder->Values().Add("Stół"_w);
        tree_.Root().Children().Add(std::move(folder));
        goods_.WriteString("Stół"_w, "jm", "szt.");
        goods_.WriteString("Szafa", "jm", "szt.");
        goods_.WriteString("Szafa", "dost", kSzafaStock);
        goods_.WriteString("Szafa", "ceny", "1200,00");
    }
    // Runs one add with "Meble" as the listed folder. The typed names, and the answers to any
    // question about an existing record, are taken from prompts_, so a test fills those first. The
    // two callbacks log names into erased_ and recorded_, which lets a test tell a replaced record
    // from one that was put back.
    std::optional<NewGoodsResult> Add(bool service = false)
    {
        return AddGoods({.Goods = &goods_,
                         .Database = database_.get(),
                         .Queries = &queries_,
                         .Tree = &tree_,
                         .RecordErased = [this](const std::string& name) { erased_.push_back(name); },
                         .CardRecorded = [this](const std::string& name) { recorded_.push_back(name); }},
                        prompts_, {.Service = service, .Folder = "Meble"});
    }
    // An empty folder name stands for the root. An unknown folder gives false instead of failing,
    // so a negative check on a misspelt folder would pass unnoticed.
    bool InFolder(const std::string& folder, const std::string& name)
    {
        const util::TTrItem* item = folder.empty() ? &tree_.Root() : tree_.FindByName(folder);
        return item && item->Values().IndexOf(name) >= 0;
    }

    const std::string kSzafaStock = "packed-deliveries-of-Szafa";
    orv::test::TempDir dir_{"orv-goods-maintenance"};
    // Member order matters here: the path is built from dir_, and goods_ below binds to
    // *database_. Destruction runs in reverse, so the store goes before the database and the
    // database before its directory.
    std::unique_ptr<store::TSqliteFile> database_ = std::make_unique<store::TSqliteFile>(dir_.Path() / "data.db");
    store::TSqliteBiggerIniFile goods_{*database_, "towary"};
    util::TTrTree tree_;
    std::string orderedOnly_;
    // The sources are callbacks that capture this, so the fixture has to stay where it was built;
    // moving it would leave them pointing at the old object.
    GoodsQueries queries_{GoodsQuerySources{.Goods = [this]() -> store::TBiggerIniFile* { return &goods_; },
                                            .Tree = [this] { return &tree_; },
                                            .OrderedOnly = [this] { return &orderedOnly_; },
                                            .Options = {},
                                            .Open = {},
                                            .HasComponents = {},
                                            .SearchResult = {},
                                            .Stock = {}}};
    orv::test::RecordingPrompts prompts_;
    std::vector<std::string> erased_;
    std::vector<std::string> recorded_;
};

TEST(NewGoods, TheQuestionOffersTheOfferAndANewNameJoinsTheRootAndTheListedFolder)
{
    GoodsCompany c;
    // The blanks around the name are there to be trimmed: "  Krzesło  " must be stored, listed and
    // recorded as "Krzesło".
    c.prompts_.values = {"  Krzesło  "_w};
    const std::optional<NewGoodsResult> made = c.Add();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Name, "Krzesło"_w);
    EXPECT_FALSE(made->PutBack);
    ASSERT_EQ(c.prompts_.asked.size(), 1U);
    EXPECT_EQ(c.prompts_.asked[0].Caption, "Nowy towar");
    EXPECT_EQ(c.prompts_.asked[0].Prompt, "Podaj nazwę nowego towaru:"_w);
    // "Szafa" has a record but is missing from this list, which shows that the choices come from
    // the offer and not from the store.
    EXPECT_EQ(c.prompts_.asked[0].Items, std::vector<std::string>{"Stół"_w});
    // Only the unit (empty) is written: the record exists, not a service.
    EXPECT_TRUE(c.goods_.SectionExists("Krzesło"_w));
    EXPECT_EQ(c.goods_.ReadString("Krzesło"_w, "jm", "<none>"), "");
    EXPECT_EQ(c.goods_.ReadString("Krzesło"_w, "usluga", "<none>"), "<none>");
    EXPECT_TRUE(c.InFolder("", "Krzesło"_w));
    EXPECT_TRUE(c.InFolder("Meble", "Krzesło"_w));
    EXPECT_EQ(c.recorded_, std::vector<std::string>{"Krzesło"_w});
    EXPECT_TRUE(c.prompts_.shown.empty());
}

TEST(NewGoods, AServiceIsMarkedAsOne)
{
    GoodsCompany c;
    c.prompts_.values = {"Montaż"_w};
    ASSERT_TRUE(c.Add(true));
    EXPECT_EQ(c.goods_.ReadString("Montaż"_w, "usluga", ""), "1");
}

// What the user types (and answers) and what becomes of it.
TEST(NewGoods, NamesThatCannotBeAndNamesTakenMakeNothingAndARecordOutsideTheOfferIsAskedAbout)
{
    const struct Case {
        const char* what;
        // One entry for each time the name question is expected, with nullopt for a cancelled one.
        // A refused name brings the question back, so rows with a warning need a second entry to
        // end the loop: nullopt, or a good name as in "refused, then a good name".
        std::vector<std::optional<std::string>> typed;
        // Replies to the question about a record outside the offer; empty in rows where that
        // question must not appear.
        std::vector<int> answers;
        // The warning shown before the question came back; empty: none.
        std::string warning;
        // The name made; empty: nothing.
        std::string made;
        bool putBack;
    } cases[] = {
        {"cancelled", {std::nullopt}, {}, "", "", false},
        {"empty", {"", std::nullopt}, {}, "Podaj nazwę nowego towaru."_w, "", false},
        {"blanks only", {"   ", std::nullopt}, {}, "Podaj nazwę nowego towaru."_w, "", false},
        {"a line break",
         {"Krze\nsło"_w, std::nullopt},
         {},
         "Nazwa towaru musi mieścić się w jednym wierszu."_w,
         "",
         false},
        {"a list separator",
         {"Krzesło"_w + "\x95", std::nullopt},
         {},
         "Nazwa towaru nie może zawierać znaków •, – ani —."_w,
         "",
         false},
        {"the separator 0x97",
         {"A\x97"
          "B",
          std::nullopt},
         {},
         "Nazwa towaru nie może zawierać znaków •, – ani —."_w,
         "",
         false},
        {"refused, then a good name", {"", "Krzesło"_w}, {}, "Podaj nazwę nowego towaru."_w, "Krzesło"_w, false},
        {"a name of the offer", {"Stół"_w}, {}, "", "", false},
        {"outside the offer, put back", {"Szafa"}, {kPutBackIntoOffer}, "", "Szafa", true},
        {"outside the offer, a new record", {"Szafa"}, {kReplaceRecord}, "", "Szafa", false},
        {"outside the offer typed in small letters, put back under its own spelling",
         {"szafa"},
         {kPutBackIntoOffer},
         "",
         "Szafa",
         true},
        {"outside the offer, cancelled", {"Szafa"}, {util::kPromptFirstCustom + 2}, "", "", false},
        {"outside the offer, window closed", {"Szafa"}, {util::kPromptCancel}, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoodsCompany fresh;
        fresh.prompts_.values = c.typed;
        fresh.prompts_.answers = c.answers;
        const std::optional<NewGoodsResult> made = fresh.Add();
        // A missing result is turned into an empty name, so one comparison covers both "nothing
        // made" and "made under this name".
        EXPECT_EQ(made ? made->Name : std::string(), c.made);
        EXPECT_EQ(made && made->PutBack, c.putBack);
        const std::vector<std::string> texts = fresh.prompts_.Texts();
        if (!c.warning.empty()) {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front(), c.warning);
            // The question comes back with the text typed.
            ASSERT_GE(fresh.prompts_.asked.size(), 2U);
            // The text comes back exactly as typed, before any trimming: the row "blanks only"
            // expects its three blanks again. Reading typed[0] without a check relies on every row
            // with a warning starting with a real string, not nullopt.
            EXPECT_EQ(fresh.prompts_.asked[1].Value, *c.typed[0]);
        }
        // "Stół" is never touched; "Szafa" keeps its stock and prices unless
        // a new record was chosen.
        EXPECT_EQ(fresh.goods_.ReadString("Stół"_w, "jm", ""), "szt.");
        const bool replaced = !c.made.empty() && c.made == "Szafa" && !c.putBack;
        EXPECT_EQ(fresh.goods_.ReadString("Szafa", "dost", ""), replaced ? "" : fresh.kSzafaStock);
        EXPECT_EQ(fresh.goods_.ReadString("Szafa", "ceny", ""), replaced ? "" : "1200,00");
        EXPECT_EQ(fresh.goods_.ReadString("Szafa", "jm", "<none>"), replaced ? "" : "szt.");
        // The erase callback has to fire once for a replaced record, and not at all when the
        // record is put back or the user backs out.
        EXPECT_EQ(fresh.erased_, replaced ? std::vector<std::string>{"Szafa"} : std::vector<std::string>{});
        // Only what was made is in the offer and recorded.
        EXPECT_EQ(fresh.InFolder("", "Szafa"), c.made == "Szafa");
        EXPECT_EQ(fresh.InFolder("Meble", "Szafa"), c.made == "Szafa");
        // The offer holds the name spelt as made.
        if (const int listed = fresh.tree_.Root().Values().IndexOf(c.made); !c.made.empty() && listed >= 0) {
            EXPECT_EQ(fresh.tree_.Root().Values()[listed], c.made);
        }
        EXPECT_EQ(fresh.goods_.SectionExists("Krzesło"_w), c.made == "Krzesło"_w);
        EXPECT_EQ(fresh.recorded_.size(), c.made.empty() ? 0U : 1U);
        // A record outside the offer is asked about, naming it.
        const bool outside = c.typed.size() == 1 && c.typed[0] && util::AnsiSameText(*c.typed[0], "Szafa");
        if (outside) {
            ASSERT_EQ(texts.size(), 1U);
            EXPECT_NE(texts[0].find("Towar „Szafa” nie należy do oferty"_w), std::string::npos) << texts[0];
            // The buttons are listed in answer order: the third, "Anuluj", is the
            // kPromptFirstCustom + 2 used by the cancelled row. Reordering this text without the
            // matching constants would attach answers to the wrong buttons.
            EXPECT_EQ(fresh.prompts_.shown[0].CustomButtons, "Przywróć do oferty,Utwórz nowy,Anuluj"_w);
        } else if (c.warning.empty()) {
            EXPECT_TRUE(texts.empty());
        }
    }
}

TEST(ListNames, CompaniesAndGoodsRefuseTheSameNames)
{
    // The literals are split after each hex escape because B is itself a hex digit: "\x95B" would
    // be read as one oversized escape, not as the byte 0x95 followed by B.
    for (const char* name : {"", "  ", "A\nB", "A\rB",
                             "A\x95"
                             "B",
                             "A\x96"
                             "B",
                             "A\x97"
                             "B"}) {
        // PrintToString escapes unprintable bytes, so a failure on a line break or a separator can
        // be told apart in the trace.
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        EXPECT_NE(CheckListName(name), ListNameFault::kNone);
        EXPECT_FALSE(NewGoodsRefusal(name).empty());
        EXPECT_FALSE(NewCompanyRefusal(name).empty());
    }
    // Letters of Windows-1250 around the separators are names.
    for (const std::string& name : {"Krzesło"_w,
                                    std::string("A\x94"
                                                "B"),
                                    std::string("A\x98"
                                                "B"),
                                    std::string(" X ")}) {
        // " X " passes although "  " is refused above: blanks around a name do no harm as long as
        // something else remains.
        EXPECT_EQ(CheckListName(name), ListNameFault::kNone);
        EXPECT_TRUE(NewCompanyRefusal(name).empty());
    }
}

TEST(GoodsDeleteQuestion, NamesTheGoodsInPolishQuotesAndIsNotAskedForSeveral)
{
    EXPECT_EQ(DeleteQuestion(SectionCode::kGoods, "Krzesło"_w), "Czy na pewno chcesz usunąć towar „Krzesło”?"_w);
    orv::test::RecordingPrompts prompts;
    // Used up in order by the first two calls, No and then Yes. The third call passes true for
    // several goods and must return true without asking, so the count of shown prompts stays at 2.
    prompts.answers = {util::kPromptNo, util::kPromptYes};
    EXPECT_FALSE(ConfirmDelete(prompts, SectionCode::kGoods, "Krzesło"_w, false));
    EXPECT_TRUE(ConfirmDelete(prompts, SectionCode::kGoods, "Krzesło"_w, false));
    EXPECT_EQ(prompts.shown.size(), 2U);
    EXPECT_EQ(prompts.shown[0].Kind, util::PromptKind::kQuestion);
    EXPECT_TRUE(ConfirmDelete(prompts, SectionCode::kGoods, "Krzesło"_w, true));
    EXPECT_EQ(prompts.shown.size(), 2U);
}

// The main window as the deletion and "Zamów" see it: every call kept in
// order.
class RecordingHost : public GoodsDeletionHost, public GoodsOrderHost {
public:
    bool ConfirmDelete(const std::string& name) override
    {
        calls.push_back("question " + name);
        return yes;
    }
    // Leaves no entry in calls, so the expected sequences don't depend on when or how often this
    // is asked.
    bool IsComposite(const std::string&) override { return composite; }
    // nullopt stands for a failed save. Otherwise the fixed text "diff" is returned, which should
    // turn up again in RemoveGoods as "remove Krzes diff".
    std::optional<std::string> SaveCardForDeletion() override
    {
        calls.push_back("save");
        return saves ? std::optional<std::string>("diff") : std::nullopt;
    }
    void CloseCard() override { calls.push_back("close"); }
    void RemoveGoods(const std::string& name, const std::string& difference) override
    {
        calls.push_back("remove " + name + (difference.empty() ? "" : " " + difference));
    }
    void HoldHeadline(bool held) override { calls.push_back(held ? "hold" : "repaint"); }
    // Just the order section can refuse, and only while ordersShown is false; going back to
    // another section succeeds. The entry holds the numeric section code, as in "section 6".
    bool GoToSection(SectionCode section) override
    {
        calls.push_back("section " + std::to_string(model::ToInt(section)));
        return section != SectionCode::kOrder || ordersShown;
    }
    bool NewOrder() override
    {
        calls.push_back("new order");
        return orderMade;
    }
    void FillPosition(const std::string& name) override { calls.push_back("position " + name); }
    void SelectGoods(const std::string& key) override { calls.push_back("select " + key); }

    bool yes = true;
    bool composite = false;
    bool saves = true;
    bool ordersShown = true;
    bool orderMade = true;
    std::vector<std::string> calls;
};

TEST(GoodsDeletion, TheQuestionComesFirstAndACompositeIsSavedBeforeItGoes)
{
    using Calls = std::vector<std::string>;
    const struct Case {
        const char* what;
        // Filled by position in the rows, so the order of these flags matters: "answered No" reads
        // true, false, false, true, meaning a selected row, a No, not a composite and a working
        // save.
        bool rowSelected, yes, composite, saves;
        GoodsDeleteOutcome outcome;
        Calls calls;
    } cases[] = {
        {"no row selected", false, true, false, true, GoodsDeleteOutcome::kNothing, {}},
        {"answered No", true, false, false, true, GoodsDeleteOutcome::kDeclined, {"question Krzes"}},
        {"plain goods",
         true,
         true,
         false,
         true,
         GoodsDeleteOutcome::kDeleted,
         {"question Krzes", "hold", "close", "remove Krzes", "repaint"}},
        {"a composite",
         true,
         true,
         true,
         true,
         GoodsDeleteOutcome::kDeleted,
         {"question Krzes", "hold", "save", "close", "remove Krzes diff", "repaint"}},
        {"a composite whose save fails",
         true,
         true,
         true,
         false,
         GoodsDeleteOutcome::kKept,
         {"question Krzes", "hold", "save", "repaint"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost host;
        host.yes = c.yes;
        host.composite = c.composite;
        host.saves = c.saves;
        // The question has to come before "hold", so declining leaves the headline alone. Once
        // held, it must be released on each path: a failed save still ends with "repaint", but
        // without "close" or "remove".
        EXPECT_EQ(DeleteGoods(host, "Krzes", c.rowSelected), c.outcome);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST(GoodsOrder, ANewOrderTakesTheItemAndARefusedOneLeadsBackToIt)
{
    using Calls = std::vector<std::string>;
    const struct Case {
        const char* what;
        // The order differs from the deletion table: composite comes first here and rowSelected
        // second.
        bool composite, rowSelected, ordersShown, orderMade;
        GoodsOrderOutcome outcome;
        Calls calls;
    } cases[] = {
        {"a composite", true, true, true, true, GoodsOrderOutcome::kNothing, {}},
        {"orders not shown", false, true, false, true, GoodsOrderOutcome::kNothing, {"section 6"}},
        {"ordered", false, true, true, true, GoodsOrderOutcome::kOrdered, {"section 6", "new order", "position Krzes"}},
        {"no row selected: an empty position",
         false,
         false,
         true,
         true,
         GoodsOrderOutcome::kOrdered,
         {"section 6", "new order"}},
        {"the order refused",
         false,
         true,
         true,
         false,
         GoodsOrderOutcome::kRefused,
         {"section 6", "new order", "section 100", "select Krzes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost host;
        host.composite = c.composite;
        host.ordersShown = c.ordersShown;
        host.orderMade = c.orderMade;
        // The third argument is padded on purpose. The expected entries "position Krzes" and
        // "select Krzes" have no blanks, so the padding must not reach the host. With no row
        // selected the order is still made, but no position is filled.
        EXPECT_EQ(OrderGoods(host, "Krzes", "  Krzes ", c.rowSelected), c.outcome);
        EXPECT_EQ(host.calls, c.calls);
    }
}

}  // namespace
}  // namespace orv::trade
