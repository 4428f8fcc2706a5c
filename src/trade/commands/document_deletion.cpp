/*
 * Deletes the open trade document in two layers. DeleteOpenDocument checks the editor's state,
 * shows refusals, asks the user and closes the editor; RemoveStoredDocument then reads the stored
 * record, lets the event subscribers undo its effects and removes the card. The lower layer lets
 * errors through, and the upper one turns them into a message and an outcome. Host and Remover
 * must be set, while Events and the store's Database may be null.
 */
#include "trade/commands/document_deletion.h"

#include "app/message_text.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "store/sqlite_file.h"

#include <exception>
#include <optional>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

namespace {

// Kinds a correction can be made of.
bool CanHaveCorrection(SectionCode kind)
{
    return kind == SectionCode::kSalesInvoice || kind == SectionCode::kBill || kind == SectionCode::kExportInvoice ||
           kind == SectionCode::kEuInvoice || kind == SectionCode::kAdvanceInvoice;
}

// Form 6 of a kind's name: the accusative.
constexpr std::uint8_t kAccusative = 6;

}  // namespace

void ChangeRecordCardRemover::RemoveCard(SectionCode kind, const std::string& key)
{
    // The key goes into OldName and Name stays empty, as the card has no name after the change.
    siec_.RecordCardChange({.Kind = kind, .Name = {}, .OldName = key, .Type = app::ChangeRecordType::kCard},
                           {.Record = true, .ToRecycleBin = false});
}

std::string DeleteQuestion(SectionCode kind, const std::string& key)
{
    // Goods are named by a quoted name instead of a document kind with a number, so they need
    // their own sentence.
    if (kind == SectionCode::kGoods)
        return "Czy na pewno chcesz usunąć towar „"_w + key + "”?"_w;
    return "Czy na pewno chcesz usunąć "_w +
           app::KeepNumberTogether(app::InSentence(model::DocumentKindWithNumber(kind, key, kAccusative))) + "?";
}

bool ConfirmDelete(util::UserPrompts& prompts, SectionCode kind, const std::string& key, bool severalSelected)
{
    if (severalSelected)
        return true;
    return prompts.Show(DeleteQuestion(kind, key), util::PromptKind::kQuestion, util::PromptButtons::kYesNo) ==
           util::kPromptYes;
}

void RemoveStoredDocument(const DocumentRecordContext& context, const DocumentStores& stores, const std::string& key,
                          DocumentEvents* events, CardRemover& remover)
{
    // A document no longer stored has no effects to take back.
    if (!stores.Header->SectionExists(key))
        return;
    // Opened before the read, so that the record, the subscribers' work and the removal fall into
    // one transaction. Without a Database the same steps run with none.
    std::optional<store::TSqliteTransaction> transaction;
    if (stores.Database)
        transaction.emplace(*stores.Database);
    // The subscribers take the effects back from the record as stored.
    const DocumentRecord record = DocumentRecord::Read(context, *stores.Header, stores.Positions, key);
    // Raised while the card is still stored. The record is a local object, so the pointer is valid
    // only during this call.
    if (events)
        events->RaiseDeleted({.Kind = context.Kind, .Key = key, .Record = &record});
    remover.RemoveCard(context.Kind, key);
    // Reached only when no step has thrown; an exception leaves the function without a commit.
    if (transaction)
        transaction->Commit();
}

DeletionOutcome DeleteOpenDocument(const OpenDocument& document, const DocumentRecordContext& context,
                                   const DocumentStores& stores, const DocumentDeletionServices& services)
{
    DocumentDeletionHost& host = *services.Host;
    if (!document.RowSelected || !document.EditorShown || document.Key.empty())
        return DeletionOutcome::kNothing;
    if (document.CollectiveOrderMode) {
        // Only the gate runs; a collective order is not deleted from here.
        (void)host.FinishEditing(false);
        return DeletionOutcome::kNothing;
    }
    // Both parts are needed: a correction row next to a kind outside the list, such as a receipt,
    // does not block the deletion.
    if (CanHaveCorrection(document.Kind) && document.HasCorrectionRow) {
        host.ShowInformation("Przed usuwaniem tego dokumentu usuń korektę."_w);
        return DeletionOutcome::kRefused;
    }
    if (document.Kind == SectionCode::kAdvanceInvoice && !document.DerivedDocument.empty()) {
        host.ShowInformation("Przed usuwaniem tego dokumentu usuń "_w +
                             app::KeepNumberTogether(document.DerivedDocument) + ".");
        return DeletionOutcome::kRefused;
    }
    // Asked before the forced gate below, which drops unsaved changes: after a No the editor and
    // its edits stay as they were.
    if (!host.ConfirmDelete(document.Kind, document.Key))
        return DeletionOutcome::kDeclined;
    // The kind as it was before the gate: a correction goes as a correction
    // even though closing it ends the correction mode.
    const SectionCode kind = document.Kind;
    (void)host.FinishEditing(true);
    host.CloseEditor();
    // The caller's context stays untouched; the copy carries the kind remembered above, which
    // selects the record that is read and the card that is removed.
    DocumentRecordContext deletion = context;
    deletion.Kind = kind;
    try {
        RemoveStoredDocument(deletion, stores, document.Key, services.Events, *services.Remover);
    } catch (const std::exception& error) {
        // The editor is already closed at this point, and the edits dropped by the gate do not
        // come back.
        host.ShowInformation("Nie udało się usunąć dokumentu.\n\n"_w + error.what());
        return DeletionOutcome::kFailed;
    }
    // Also the outcome when the key was not stored, because RemoveStoredDocument then returns
    // without an error.
    return DeletionOutcome::kDeleted;
}

}  // namespace orv::trade
