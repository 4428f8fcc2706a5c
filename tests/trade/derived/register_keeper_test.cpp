/*
 * Checks the register that records which document was made from which. A keeper, built on a
 * started session, is attached to a register holding the links as text. Links and document events
 * go in through the keeper, and the tests then read the answers from the keeper, from the
 * register's text and from the marks in the source documents' stores. Attach comes first, because
 * until then the register cannot answer. Later tests put the text in the settings, where it
 * follows a transaction, and load a correction that takes its base amounts from the linked
 * invoice.
 */
#include "trade/derived/register_keeper.h"

#include "app/message_text.h"
#include "app/session/session.h"
#include "platform/win1250.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_loader.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include "../app/app_test_support.h"
#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using model::SectionCode;
using namespace orv::literals;

constexpr SectionCode kInvoice = SectionCode::kSalesInvoice;
constexpr SectionCode kNote = SectionCode::kDeliveryNote;
constexpr SectionCode kCorrection = SectionCode::kCorrection;
constexpr SectionCode kEstimate = SectionCode::kCostEstimate;
constexpr SectionCode kProforma = SectionCode::kProforma;
constexpr SectionCode kAdvance = SectionCode::kAdvanceInvoice;
constexpr SectionCode kOrder = SectionCode::kOrder;

// The keeper is built from the session, so session_ must stay declared before keeper_. Each test
// starts with an empty register that it has to attach itself.
class RegisterKeeper : public testing::Test {
protected:
    app::Session& Company() { return session_.Get(); }

    orv::test::StartedSession session_;
    DerivedRegisterKeeper keeper_{session_.Get()};
    app::DerivedDocumentsRegister stored_;
};

TEST_F(RegisterKeeper, WorksOnTheStoredTextAndAnswersTheMainWindow)
{
    // Before it is attached the main window's register knows nothing.
    stored_.SetText("!\x95"
                    "F1\x95#\x95"
                    "D1");
    EXPECT_FALSE(stored_.FirstSourceKind(kInvoice, "F1"));
    keeper_.Attach(stored_);
    EXPECT_EQ(stored_.FirstSourceKind(kInvoice, "F1"), kNote);
    ASSERT_TRUE(keeper_.MadeFrom(kInvoice, "F1"));
    EXPECT_EQ(*keeper_.MadeFrom(kInvoice, "F1"), (std::vector<DocumentRef>{{kNote, "D1"}}));
    // D1 appears only as a source. MadeFrom looks for a document's own entry, so it has no answer
    // here.
    EXPECT_FALSE(keeper_.MadeFrom(kNote, "D1"));
    // Attaching reads the text without marking it as changed.
    EXPECT_FALSE(stored_.Modified());

    // A link written by the keeper reaches the stored text, its modified
    // flag and the source's marks.
    keeper_.AddLink({kInvoice, "F1"}, {kCorrection, "K1"});
    EXPECT_TRUE(stored_.Modified());
    // An entry is the kind's sign, the key and then a sign and key for each source, parted by
    // \x95, with \x96 between entries. Here "!" is the invoice, "#" the note and "(" the
    // correction. The literals are split because a hex escape takes in every hex digit after it:
    // "\x95F1" in one piece would not be \x95 followed by F1.
    EXPECT_EQ(stored_.Text(), "!\x95"
                              "F1\x95#\x95"
                              "D1\x96(\x95K1\x95!\x95"
                              "F1");
    // The mark goes to the source's record and depends on the kind made from it: a correction
    // leaves "08;" here, while an invoice leaves "01;" on its note in the next test.
    EXPECT_EQ(Company().Faktury().ReadString("F1", "Wyn", ""), "08;");
    EXPECT_EQ(stored_.CorrectedKind("K1"), kInvoice);
    // Corrections are left out of the first source and of made-from.
    EXPECT_FALSE(stored_.FirstSourceKind(kCorrection, "K1"));
    EXPECT_FALSE(stored_.HasDerived(kInvoice, "F1"));
    // The correction does have an entry of its own, so MadeFrom answers for it even though
    // FirstSourceKind gives nothing.
    ASSERT_TRUE(keeper_.MadeFrom(kCorrection, "K1"));

    keeper_.AddLink({kNote, "D2"}, {kInvoice, "F2"});
    EXPECT_TRUE(stored_.HasDerived(kNote, "D2"));
    EXPECT_TRUE(keeper_.HasDerived(kNote, "D2"));

    // The text read again (another company): the entries follow it.
    stored_.SetText("");
    // No second Attach is needed: replacing the text of an attached register is enough to drop the
    // old entries.
    EXPECT_FALSE(keeper_.MadeFrom(kInvoice, "F1"));
    EXPECT_FALSE(stored_.CorrectedKind("K1"));
}

TEST_F(RegisterKeeper, FollowsRenumberedAndDeletedDocuments)
{
    keeper_.Attach(stored_);
    for (const char* key : {"D1", "D2"})
        Company().GetKindStore(kNote)->WriteString(key, "Odbior", "Alfa");
    keeper_.AddLink({kNote, "D1"}, {kInvoice, "F1"});
    keeper_.AddLink({kInvoice, "F1"}, {kCorrection, "K1"});
    keeper_.AddLink({kNote, "D2"}, {kInvoice, "F2"});
    const std::string before = stored_.Text();

    // Documents the register does not know leave it unmodified.
    stored_.SetModified(false);
    keeper_.DocumentSaved({.Kind = kInvoice, .Key = "F7", .OldKey = "F6"});
    // F1 is in the register, but its old and new keys are equal, so there is nothing to rename.
    keeper_.DocumentSaved({.Kind = kInvoice, .Key = "F1", .OldKey = "F1"});
    keeper_.DocumentDeleted({.Kind = kNote, .Key = "D3"});
    EXPECT_EQ(stored_.Text(), before);
    EXPECT_FALSE(stored_.Modified());

    // Renumbered: its own entry and the correction's source follow.
    keeper_.DocumentSaved({.Kind = kInvoice, .Key = "F9", .OldKey = "F1"});
    EXPECT_TRUE(stored_.Modified());
    EXPECT_FALSE(keeper_.MadeFrom(kInvoice, "F1"));
    EXPECT_EQ(*keeper_.MadeFrom(kInvoice, "F9"), (std::vector<DocumentRef>{{kNote, "D1"}}));
    EXPECT_EQ(*keeper_.MadeFrom(kCorrection, "K1"), (std::vector<DocumentRef>{{kInvoice, "F9"}}));

    // Deleted: the correction loses its only source, the note its mark.
    keeper_.DocumentDeleted({.Kind = kInvoice, .Key = "F9"});
    EXPECT_FALSE(keeper_.MadeFrom(kInvoice, "F9"));
    EXPECT_FALSE(keeper_.MadeFrom(kCorrection, "K1"));
    // The invoice was the only document made from D1, so the value is removed altogether and not
    // left as an empty text. D2 keeps its mark, as F2 still stands.
    EXPECT_FALSE(Company().GetKindStore(kNote)->ValueExists("D1", "Wyn"));
    EXPECT_EQ(Company().GetKindStore(kNote)->ReadString("D2", "Wyn", ""), "01;");
    EXPECT_EQ(stored_.Text(), "!\x95"
                              "F2\x95#\x95"
                              "D2");
}

// The links message, the delete refusals' names and the organizer's
// sources, over one register.
TEST_F(RegisterKeeper, AnswersTheLinksMessageTheRefusalsAndTheOrganizer)
{
    keeper_.Attach(stored_);
    // The keys start with six digits that the messages leave out: "2024031/2024" is shown as
    // 1/2024 and "202403WZ/1" as WZ/1.
    keeper_.AddLink({kNote, "202403WZ/1"}, {kInvoice, "2024031/2024"});
    keeper_.AddLink({kNote, "202403WZ/2"}, {kInvoice, "2024031/2024"});
    keeper_.AddLink({kInvoice, "2024031/2024"}, {kCorrection, "202404K/1"});
    keeper_.AddLink({kEstimate, "202403KO/1"}, {kProforma, "202403PF/1"});
    keeper_.AddLink({kProforma, "202403PF/1"}, {kInvoice, "2024033/2024"});
    keeper_.AddLink({kAdvance, "202403Z/1"}, {kInvoice, "2024032/2024"});
    keeper_.AddLink({kNote, "202403WZ/3"}, {kOrder, "202403ZM/1"});

    // An empty links or derived means that the keeper must answer with an empty text.
    struct Case {
        SectionCode kind;
        const char* key;
        std::string links;
        std::string derived;
        bool corrected;
    };
    // The first invoice has a correction, yet its derived name is empty: corrections show through
    // HasCorrection alone. The last row is a key the register has never seen, which gives empty
    // answers and no error.
    const Case cases[] = {
        {kInvoice, "2024031/2024", "Ta faktura powstała z akceptacji dowodu nr WZ/1, dowodu nr WZ/2."_w, "", true},
        {kNote, "202403WZ/2", "Ten dowód został zaakceptowany na fakturę nr 1/2024."_w, "fakturę nr 1/2024"_w, false},
        // Made from one and accepted into another: both, an empty line
        // between.
        {kProforma, "202403PF/1",
         "Ta proforma powstała z akceptacji kosztorysu nr KO/1.\r\n\r\n"
         "Ta proforma została zaakceptowana na fakturę nr 3/2024."_w,
         "fakturę nr 3/2024"_w, false},
        {kAdvance, "202403Z/1", "Ta zaliczkowa została zaakceptowana na fakturę nr 2/2024."_w, "fakturę nr 2/2024"_w,
         false},
        // Orders and corrections make no links of the message.
        {kNote, "202403WZ/3", "", "", false},
        {kCorrection, "202404K/1", "", "", false},
        {kInvoice, "2024039/2024", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // The message keeps each number with its "nr".
        EXPECT_EQ(keeper_.LinksText(c.kind, c.key), app::KeepNumberTogether(c.links));
        EXPECT_EQ(keeper_.DerivedDocumentName(c.kind, c.key), c.derived);
        EXPECT_EQ(keeper_.HasCorrection(c.kind, c.key), c.corrected);
    }

    // The organizer: the sources of the own record, orders included.
    const std::vector<model::TDocumentRef> sources = keeper_.SourcesOf(kOrder, "202403ZM/1");
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(sources.size(), 1U);
    EXPECT_EQ(sources.front(), (model::TDocumentRef{kNote, "202403WZ/3"}));
    // A document that is only a source gets an empty list here, where MadeFrom would give no
    // value.
    EXPECT_TRUE(keeper_.SourcesOf(kNote, "202403WZ/3").empty());
}

// The register lives in the settings, written with every change inside
// the transaction that makes it: no autosave is needed for it to be kept,
// and a rolled-back transaction leaves it as it was.
TEST_F(RegisterKeeper, EveryChangeIsStoredAtOnceAndARollbackTakesItBack)
{
    keeper_.SetSettings([this]() -> store::TBiggerIniFile* { return &Company().Ovconfig(); });
    keeper_.Attach(stored_);
    const auto storedText = [this] { return Company().Ovconfig().ReadString("inne", "wynikowe", "<none>"); };
    for (const char* key : {"D1", "D2"})
        Company().GetKindStore(kNote)->WriteString(key, "Odbior", "Alfa");

    keeper_.AddLink({kNote, "D1"}, {kInvoice, "F1"});
    const std::string one = "!\x95"
                            "F1\x95#\x95"
                            "D1";
    EXPECT_EQ(storedText(), one);
    EXPECT_EQ(stored_.Text(), one);
    // With settings in place the change is already stored, so the flag stays clear. Without them,
    // as in the first test, the same call sets it.
    EXPECT_FALSE(stored_.Modified());

    {
        // The block's end destroys the transaction uncommitted, which rolls back both changes made
        // inside it.
        store::TSqliteTransaction transaction(Company().DataDatabase());
        keeper_.AddLink({kNote, "D2"}, {kInvoice, "F1"});
        keeper_.DocumentSaved({.Kind = kInvoice, .Key = "F9", .OldKey = "F1"});
        // Reads within the transaction see both steps: F1 gains D2 as a second source, then the
        // whole entry moves to F9.
        EXPECT_EQ(storedText(), "!\x95"
                                "F9\x95#\x95"
                                "D1\x95#\x95"
                                "D2");
        // Not committed: the save failed.
    }
    EXPECT_EQ(storedText(), one);
    // Nothing tells the keeper about the rollback, yet it answers from the restored text, so it
    // must not go on using entries read before it.
    EXPECT_EQ(*keeper_.MadeFrom(kInvoice, "F1"), (std::vector<DocumentRef>{{kNote, "D1"}}));
    EXPECT_FALSE(keeper_.MadeFrom(kInvoice, "F9"));
    EXPECT_FALSE(keeper_.HasDerived(kNote, "D2"));
    EXPECT_EQ(stored_.Text(), one);

    // Another company's settings: the keeper reads them.
    Company().Ovconfig().WriteString("inne", "wynikowe", "");
    // The value was written straight to the settings, and the keeper notices that on its next
    // question.
    EXPECT_FALSE(keeper_.MadeFrom(kInvoice, "F1"));
}

TEST_F(RegisterKeeper, ALoadedCorrectionIsMeasuredAgainstItsRegisteredInvoice)
{
    test::RecordingPrompts prompts;
    // The workspace is given the keeper, so loading a document through its options can look up the
    // document's links.
    DocumentWorkspace workspace(Company(), {.Prompts = &prompts, .Derived = &keeper_});
    const std::string invoice = "2024031/2024";
    const std::string correction = "202404K/1/2024";
    {
        DocumentRecord r;
        r.IssueDate = util::EncodeDate(2024, 3, 5);
        r.Counterparty = "Alfa";
        r.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(100), .VatLabel = workspace.Rates().Name(0)}};
        // The position itself carries no quantity; the 2 comes from here. With the price of 100 it
        // makes the net 200 expected below.
        r.UsedDeliveries = PackPositionQuantities({Currency::FromUnits(2)});
        const DocumentStores stores = workspace.Stores(kInvoice);
        r.Write(workspace.Context(kInvoice), *stores.Header, stores.Positions, invoice);
    }
    {
        // The correction is stored without positions, so the amounts found after loading can come
        // only from the invoice.
        DocumentRecord r;
        r.IssueDate = util::EncodeDate(2024, 4, 2);
        r.Counterparty = "Alfa";
        const DocumentStores stores = workspace.Stores(kCorrection);
        r.Write(workspace.Context(kCorrection), *stores.Header, stores.Positions, correction);
    }
    // Loads afresh on every call, so the same stored correction can be compared before and after
    // it is linked.
    const auto load = [&] {
        const DocumentStores stores = workspace.Stores(kCorrection);
        return LoadDocument(workspace.Context(kCorrection), *stores.Header, stores.Positions, correction,
                            workspace.LoadOptions());
    };
    // Not registered: nothing to measure against.
    EXPECT_EQ(load().Base.Net, Currency());
    EXPECT_FALSE(load().HasOwnEntry);

    keeper_.AddLink({kInvoice, invoice}, {kCorrection, correction});
    const LoadedDocument loaded = load();
    EXPECT_TRUE(loaded.HasOwnEntry);
    EXPECT_EQ(loaded.Base.Net, Currency::FromUnits(200));
    EXPECT_EQ(loaded.LinkedTotals.TotalNet, Currency::FromUnits(200));
    // The key "202404K/1/2024" without its first six digits.
    EXPECT_EQ(loaded.CorrectionNumber, "K/1/2024");

    // The invoice itself: a correction does not lock it.
    const DocumentStores stores = workspace.Stores(kInvoice);
    const LoadedDocument source =
        LoadDocument(workspace.Context(kInvoice), *stores.Header, stores.Positions, invoice, workspace.LoadOptions());
    // The invoice's one derived document is a correction, which does not count here. It is also
    // only a source in the register, hence no entry of its own below.
    EXPECT_FALSE(source.HasDerived);
    EXPECT_FALSE(source.HasOwnEntry);
}

}  // namespace
}  // namespace orv::trade
