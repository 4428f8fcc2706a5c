#pragma once

// Deleting the document open in the editor: the refusals (a collective
// order, a document with a correction, an advance invoice something was
// made from), the question, and the deletion itself.  The deletion tells
// the document-event subscribers first, so that the stock, the receivable,
// the ledger and the registers take the document's effects back, and then
// removes the card through the change records (which keep a copy in the
// recycle bin); all of it in one store transaction.

#include "app/network/change_records.h"
#include "model/section_codes.h"
#include "trade/documents/document_events.h"
#include "trade/documents/document_saver.h"
#include "trade/records/document_record.h"
#include "util/prompts/user_prompts.h"

#include <string>

namespace orv::trade {

// Removes a card from its stores, recorded for the shared folder and kept
// in the recycle bin.
class CardRemover {
public:
    virtual ~CardRemover() = default;
    virtual void RemoveCard(model::SectionCode kind, const std::string& key) = 0;
};

// The change records carry out a deletion: the recorded form of
// TSiec::RecordCardChange.
class ChangeRecordCardRemover : public CardRemover {
public:
    explicit ChangeRecordCardRemover(app::TSiec& siec) : siec_(siec) {}
    void RemoveCard(model::SectionCode kind, const std::string& key) override;

private:
    app::TSiec& siec_;
};

// What the deletion asks of the editor.  The main window fills it.
class DocumentDeletionHost {
public:
    virtual ~DocumentDeletionHost() = default;
    // The save-changes gate; with force the changes are dropped.
    virtual bool FinishEditing(bool force) = 0;
    virtual void ShowInformation(const std::string& text) = 0;
    // "Czy na pewno chcesz usunąć …?"; true without asking while several
    // documents are being deleted at once.
    virtual bool ConfirmDelete(model::SectionCode kind, const std::string& key) = 0;
    virtual void CloseEditor() = 0;
};

// The open document as the entry list and the editor see it.
struct OpenDocument {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    std::string Key{};
    bool RowSelected = false;
    bool EditorShown = false;
    bool CollectiveOrderMode = false;
    // The entry list's next row is a correction of this document.
    bool HasCorrectionRow = false;
    // An advance invoice: the document made from it, named in the
    // accusative ("fakturę nr 1/2026"); empty when none.
    std::string DerivedDocument{};
};

// The question of the deletion: "Czy na pewno chcesz usunąć fakturę nr …?";
// a goods item is named in Polish quotes ("towar „Krzesło”").
std::string DeleteQuestion(model::SectionCode kind, const std::string& key);

// The shared delete question of the open entry (documents, goods,
// companies): true without asking while several selected entries are
// handled at once; otherwise whether the user answered Yes.
bool ConfirmDelete(util::UserPrompts& prompts, model::SectionCode kind, const std::string& key, bool severalSelected);

enum class DeletionOutcome : std::uint8_t {
    kNothing,   // no document to delete
    kRefused,   // a refusal was shown
    kDeclined,  // the user answered No
    kDeleted,
    kFailed,  // the stores refused; nothing was changed
};

struct DocumentDeletionServices {
    DocumentDeletionHost* Host = nullptr;
    CardRemover* Remover = nullptr;
    DocumentEvents* Events = nullptr;
};

// The delete command on a trade document.
DeletionOutcome DeleteOpenDocument(const OpenDocument& document, const DocumentRecordContext& context,
                                   const DocumentStores& stores, const DocumentDeletionServices& services);

// Removes a stored document: the subscribers take its effects back from
// the record as it stood, then the card goes.  When any step fails nothing
// is changed and the error reaches the caller.  A key that is not stored
// changes nothing.
void RemoveStoredDocument(const DocumentRecordContext& context, const DocumentStores& stores, const std::string& key,
                          DocumentEvents* events, CardRemover& remover);

}  // namespace orv::trade
