/*
 * Checks how a document's register entries travel in a change record, so that a deleted document
 * can be restored with its links. The effects object fills a record from the keeper, and when a
 * record is applied or a document removed it passes the change back to the keeper. The keeper
 * saves the register in the started company's settings, updates the marks in the stores and
 * reports stock moves through hooks. Source documents must be stored before a record naming them
 * is applied; otherwise the user is told and nothing is merged.
 */
#include "trade/derived/derived_record_effects.h"

#include "app/session/session.h"
#include "platform/win1250.h"

#include "../app/app_test_support.h"
#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;
using namespace orv::literals;

constexpr SectionCode kInvoice = SectionCode::kSalesInvoice;
constexpr SectionCode kNote = SectionCode::kDeliveryNote;
constexpr SectionCode kCorrection = SectionCode::kCorrection;

const std::string F = "\x95";
const std::string R = "\x96";

// The share over a started company's settings, as the program joins it.
class DerivedRecords : public testing::Test {
protected:
    DerivedRecords()
    {
        keeper_.SetSettings([this]() -> store::TBiggerIniFile* { return &Company().Ovconfig(); });
        keeper_.Attach(stored_);
        // Here any document counts as having updated the stock, and taking its effect away only
        // notes the key. The list given_ therefore shows which documents handed their stock over.
        keeper_.SetStockHooks(
            {.IsStockUpdated = [](const DocumentRef&) { return true; },
             .RemoveStockEffect = [this](const DocumentRef& document, bool) { given_.push_back(document.Key); }});
    }
    app::Session& Company() { return session_.Get(); }
    void Store(SectionCode kind, const std::string& key)
    {
        // One value is enough for the section, and so the document, to exist.
        Company().GetKindStore(kind)->WriteString(key, "Odbior", "Alfa");
    }
    std::string StoredRegister() { return Company().Ovconfig().ReadString("inne", "wynikowe", ""); }
    app::ChangeRecord InvoiceRecord(const std::string& derived)
    {
        app::ChangeRecord record;
        record.Kind = kInvoice;
        record.Name = "F1";
        record.Derived = derived;
        return record;
    }

    // The order matters: the keeper is built from the session, and the effects from the keeper and
    // the prompts.
    orv::test::StartedSession session_;
    app::DerivedDocumentsRegister stored_;
    DerivedRegisterKeeper keeper_{session_.Get()};
    test::RecordingPrompts prompts_;
    DerivedRecordEffects effects_{keeper_, prompts_};
    std::vector<std::string> given_;
};

TEST_F(DerivedRecords, ARecordCarriesTheDocumentsEntriesEvenAfterItsDeletion)
{
    for (const char* key : {"D1", "D9"})
        Store(kNote, key);
    keeper_.AddLink({kNote, "D1"}, {kInvoice, "F1"});
    keeper_.AddLink({kNote, "D9"}, {kInvoice, "F5"});
    keeper_.AddLink({kInvoice, "F1"}, {kCorrection, "K1"});
    // What F1's record must carry: its own entry with the source D1, and the entry of K1 that
    // lists it. The link from D9 to F5 has nothing to do with F1 and stays out.
    const std::string entries = "!" + F + "F1" + F + "#" + F + "D1" + R + "(" + F + "K1" + F + "!" + F + "F1";

    app::ChangeRecord record = InvoiceRecord("");
    effects_.AddDocumentData(record);
    EXPECT_EQ(record.Derived, entries);

    // The user's deletion: the register forgets first, the recycle bin's
    // copy is written after; it still carries the entries.  The record's
    // own removal then finds nothing to forget.
    keeper_.DocumentDeleted({.Kind = kInvoice, .Key = "F1"});
    // F1's entry goes, and K1 goes with it because F1 was its only source.
    const std::string left = StoredRegister();
    EXPECT_EQ(left, "!" + F + "F5" + F + "#" + F + "D9");
    app::ChangeRecord binCopy = InvoiceRecord("");
    // The register text no longer names F1, so these entries must come from what the keeper held
    // on to at the deletion.
    effects_.AddDocumentData(binCopy);
    EXPECT_EQ(binCopy.Derived, entries);
    effects_.RemovingDocument(kInvoice, "F1", true);
    EXPECT_EQ(StoredRegister(), left);

    // Restored from the bin: the links come back, the note's stock goes to
    // the invoice again; the correction, not stored any more, stays out.
    Store(kInvoice, "F1");
    // K1 was never put into the store, so only F1's own entry is merged, behind the one that was
    // left.
    effects_.DocumentApplied(binCopy, false);
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(StoredRegister(), left + R + "!" + F + "F1" + F + "#" + F + "D1");
    EXPECT_EQ(given_, std::vector<std::string>{"D1"});
    EXPECT_EQ(Company().GetKindStore(kNote)->ReadString("D1", "Wyn", ""), "01;");
}

TEST_F(DerivedRecords, ARestoredInvoiceWhoseNoteIsGoneIsToldAndMergesNothing)
{
    // An unrelated link, so the comparison below is made with a register that is not empty.
    Store(kNote, "D9");
    keeper_.AddLink({kNote, "D9"}, {kInvoice, "F5"});
    const std::string before = StoredRegister();
    Store(kInvoice, "F1");

    effects_.DocumentApplied(InvoiceRecord("!" + F + "F1" + F + "#" + F + "202403WZ/1"), false);
    // The message shows the number without its month: "202403WZ/1" becomes WZ/1.
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Najpierw przywróć dowód nr WZ/1."_w});
    EXPECT_EQ(StoredRegister(), before);
    EXPECT_TRUE(given_.empty());
    // The restored invoice itself stays.
    EXPECT_TRUE(Company().GetKindStore(kInvoice)->SectionExists("F1"));
}

TEST_F(DerivedRecords, ADocumentErasedByARecordLeavesTheRegister)
{
    Store(kNote, "D1");
    keeper_.AddLink({kNote, "D1"}, {kInvoice, "F1"});
    // No header of F1 is stored here; the register entry alone is enough for the removal to work
    // on.
    effects_.RemovingDocument(kInvoice, "F1", true);
    EXPECT_EQ(StoredRegister(), "");
    // Nothing is made from D1 any longer, so its mark is removed and not left empty.
    EXPECT_FALSE(Company().GetKindStore(kNote)->ValueExists("D1", "Wyn"));
}

}  // namespace
}  // namespace orv::trade
