/*
 * Checks deleting an open document from the first question to the emptied stores. The fixture
 * writes one sales invoice and keeps a dump of the database, then each test deletes through fakes
 * that stand in for the user interface, the card removal and an event subscriber. A successful
 * deletion passes the editing gate, asks for confirmation, tells the subscribers and removes the
 * card before the editor closes. Where the document is refused, declined or fails to delete, the
 * dump must match the one taken at the start.
 */
#include "trade/commands/document_deletion.h"

#include "platform/win1250.h"
#include "trade/documents/header_fields.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Every header field counts as used, so no field of the record is held back by the rules of its
// kind.
struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

// Removes the card's sections, as the change records do after keeping the
// bin's copy.
class StoreCardRemover : public CardRemover {
public:
    // Keeps a reference, so the stores must outlive this object.
    explicit StoreCardRemover(test::CompanyStores& db) : db_(db) {}
    void RemoveCard(SectionCode kind, const std::string& key) override
    {
        // Logged as the kind's number and the key, for example "1:2603000001/2026".
        removed.push_back(std::to_string(model::ToInt(kind)) + ":" + key);
        db_.header.EraseSection(key);
        db_.positions.EraseSection(key);
    }
    std::vector<std::string> removed;

private:
    test::CompanyStores& db_;
};

// Takes the effects back as a subscriber would: it sees the whole record;
// can fail.
class EffectsListener : public DocumentEventListener {
public:
    void DocumentSaved(const SavedDocument&) override {}
    void DocumentDeleted(const DeletedDocument& document) override
    {
        // A failed ASSERT returns only from this method, so the deletion itself would carry on.
        ASSERT_NE(document.Record, nullptr);
        // Kind, key, counterparty and position names are packed into one string, so a single
        // comparison shows that the subscriber got the stored record complete.
        std::string seen =
            std::to_string(model::ToInt(document.Kind)) + ":" + document.Key + ":" + document.Record->Counterparty;
        for (const DocumentPosition& position : document.Record->Positions)
            seen += ":" + position.Name;
        // Noted before the possible throw, so a call that fails is recorded too.
        deleted.push_back(seen);
        if (fail)
            throw orv::Error("ledger refused");
    }
    std::vector<std::string> deleted;
    bool fail = false;
};

// Plays the user: editing can always be finished, the question gets the preset answer, and calls
// and texts are kept in order for the tests.
class FakeDeletionHost : public DocumentDeletionHost {
public:
    bool FinishEditing(bool force) override
    {
        calls.push_back(force ? "gate force" : "gate");
        return true;
    }
    // Texts arrive in Windows-1250 and are kept as UTF-8, so the tests can compare them with
    // ordinary literals.
    void ShowInformation(const std::string& text) override { shown.push_back(platform::Win1250ToUtf8(text)); }
    bool ConfirmDelete(SectionCode kind, const std::string& key) override
    {
        shown.push_back(platform::Win1250ToUtf8(DeleteQuestion(kind, key)));
        return confirm;
    }
    void CloseEditor() override { calls.push_back("close"); }
    bool confirm = true;
    std::vector<std::string> calls, shown;
};

class DocumentDeletionTest : public testing::Test {
protected:
    // The invoice goes through the record's own Write with the same context the deletion uses, so
    // it can be read back in full. The dump has to come last, or it would not hold the stored
    // invoice.
    void SetUp() override
    {
        events_.Subscribe(listener_);
        DocumentRecord record;
        record.Counterparty = "Kowalski";
        record.IssueDate = util::EncodeDate(2026, 3, 5);
        DocumentPosition position;
        position.Name = "Młotek"_w;
        record.Positions.push_back(position);
        record.Write(Context(SectionCode::kSalesInvoice), db_.header, &db_.positions, kKey);
        before_ = db_.Dump();
    }
    // The context points at members of the fixture and is valid only as long as the fixture is.
    DocumentRecordContext Context(SectionCode kind) const
    {
        DocumentRecordContext context;
        context.Kind = kind;
        context.Fields = &fields_;
        context.Rates = &rates_;
        return context;
    }
    DocumentStores Stores()
    {
        return {.Database = &db_.Database(), .Header = &db_.header, .Positions = &db_.positions};
    }
    DeletionOutcome Delete(OpenDocument document)
    {
        return DeleteOpenDocument(document, Context(document.Kind), Stores(),
                                  {.Host = &host_, .Remover = &remover_, .Events = &events_});
    }
    // Static so that the captureless lambdas in the refusal table can call it.
    static OpenDocument Open(SectionCode kind = SectionCode::kSalesInvoice)
    {
        return {.Kind = kind, .Key = kKey, .RowSelected = true, .EditorShown = true};
    }

    // The question shows this key in its short form, 0001/2026.
    static constexpr const char* kKey = "2603000001/2026";
    AllFields fields_;
    VatRateList rates_;
    test::CompanyStores db_;
    DocumentEvents events_;
    EffectsListener listener_;
    FakeDeletionHost host_;
    // Declared after db_ because members are initialised in order of declaration and this one
    // takes a reference to it.
    StoreCardRemover remover_{db_};
    std::map<std::string, std::vector<std::string>> before_;
};

TEST_F(DocumentDeletionTest, DeletionTellsTheSubscribersThenRemovesTheCard)
{
    EXPECT_EQ(Delete(Open()), DeletionOutcome::kDeleted);
    EXPECT_EQ(listener_.deleted, std::vector<std::string>{std::string("1:") + kKey + ":Kowalski:" + "Młotek"_w});
    EXPECT_EQ(remover_.removed, std::vector<std::string>{std::string("1:") + kKey});
    EXPECT_FALSE(db_.header.SectionExists(kKey));
    EXPECT_FALSE(db_.positions.SectionExists(kKey));
    // The gate is forced for a deletion, and the editor closes after it.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"gate force", "close"}));
    ASSERT_EQ(host_.shown.size(), 1u);
    // The invoice is named in the sentence's lower case.
    EXPECT_EQ(host_.shown[0], "Czy na pewno chcesz usunąć fakturę nr\u00A0"
                              "0001/2026?")
        << host_.shown[0];
}

TEST_F(DocumentDeletionTest, RefusalsAndNoLeaveTheDocument)
{
    // Confirm is true wherever a refusal or no action is expected, so that outcome cannot come
    // from the user's answer. A null text means the shown messages are not checked.
    struct Case {
        const char* name;
        OpenDocument document;
        bool confirm;
        DeletionOutcome outcome;
        const char* shown;
    } const cases[] = {
        {"answered No", Open(), false, DeletionOutcome::kDeclined, nullptr},
        {"invoice with a correction",
         [] {
             OpenDocument d = Open();
             d.HasCorrectionRow = true;
             return d;
         }(),
         true, DeletionOutcome::kRefused, "Przed usuwaniem tego dokumentu usuń korektę."},
        {"advance invoice something was made from",
         [] {
             OpenDocument d = Open(SectionCode::kAdvanceInvoice);
             // The text is placed in the refusal sentence as it is, already in the grammatical
             // form needed there, and the number is joined to "nr" by a no-break space.
             d.DerivedDocument = "fakturę nr 7/2026"_w;
             return d;
         }(),
         true, DeletionOutcome::kRefused, "Przed usuwaniem tego dokumentu usuń fakturę nr\u00A07/2026."},
        {"collective order",
         [] {
             OpenDocument d = Open(SectionCode::kOrder);
             d.CollectiveOrderMode = true;
             return d;
         }(),
         true, DeletionOutcome::kNothing, nullptr},
        {"no row selected",
         [] {
             OpenDocument d = Open();
             d.RowSelected = false;
             return d;
         }(),
         true, DeletionOutcome::kNothing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all rows, so texts shown for the previous row have to be
        // dropped before the count below.
        host_ = FakeDeletionHost{};
        host_.confirm = c.confirm;
        EXPECT_EQ(Delete(c.document), c.outcome);
        if (c.shown) {
            ASSERT_EQ(host_.shown.size(), 1u);
            EXPECT_EQ(host_.shown[0], c.shown);
        }
        // These lists are not cleared between rows, so they prove that no row so far has told a
        // subscriber or removed a card.
        EXPECT_TRUE(listener_.deleted.empty());
        EXPECT_TRUE(remover_.removed.empty());
        EXPECT_EQ(db_.Dump(), before_);
    }
}

TEST_F(DocumentDeletionTest, ADocumentNoLongerStoredTakesNothingBack)
{
    // With both sections gone there is no record to hand to the subscribers, so neither they nor
    // the remover may be called. RemoveStoredDocument is used directly, without a host, a gate or
    // a question.
    db_.header.EraseSection(kKey);
    db_.positions.EraseSection(kKey);
    RemoveStoredDocument(Context(SectionCode::kSalesInvoice), Stores(), kKey, &events_, remover_);
    EXPECT_TRUE(listener_.deleted.empty());
    EXPECT_TRUE(remover_.removed.empty());
}

TEST_F(DocumentDeletionTest, ASubscriberThatFailsUndoesTheWholeDeletion)
{
    // The subscriber throws in the middle of the deletion. The error must end as the outcome
    // kFailed and not reach the caller, and the stores must be as they were.
    listener_.fail = true;
    EXPECT_EQ(Delete(Open()), DeletionOutcome::kFailed);
    EXPECT_EQ(db_.Dump(), before_);
    // The first text is the question and the second is the error message, of which only the
    // beginning is compared.
    ASSERT_EQ(host_.shown.size(), 2u);
    EXPECT_EQ(host_.shown[1].rfind("Nie udało się usunąć dokumentu.", 0), 0u);
}

}  // namespace
}  // namespace orv::trade
