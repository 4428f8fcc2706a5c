#pragma once

// Confirming the document open in the editor (its OK button): the header
// check, the goods data of the entered position, the save in one
// transaction, then the offer of its printouts.

#include "model/document_numbering.h"
#include "model/kind_stores.h"
#include "model/section_codes.h"
#include "trade/documents/document_saver.h"
#include "trade/documents/document_validation.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::trade {

// What became of the offer of a saved document's printouts.
enum class OutputOutcome : std::uint8_t {
    // Nothing was offered: the editor closes.
    kNotOffered,
    // A printout, file or message was made.
    kDone,
    // The user closed the offer without any output: the document stays open.
    kClosedWithoutOutput,
};

// The printouts of a saved document; the output layer fills it.
class DocumentOutputService {
public:
    virtual ~DocumentOutputService() = default;
    virtual OutputOutcome OutputDocument(model::SectionCode kind, std::string_view key) = 0;
    // The same printout marked as a duplicate and dated today; the next
    // printout is the document's own again.
    virtual OutputOutcome OutputDuplicate(model::SectionCode kind, std::string_view key) = 0;
};

// The workspace's output when it is given none (the program gives it the
// printouts): nothing is offered, so a saved document's editor closes.
class NoDocumentOutput final : public DocumentOutputService {
public:
    OutputOutcome OutputDocument(model::SectionCode, std::string_view) override { return OutputOutcome::kNotOffered; }
    OutputOutcome OutputDuplicate(model::SectionCode, std::string_view) override { return OutputOutcome::kNotOffered; }
};

struct ConfirmServices {
    DocumentStores Stores{};
    DocumentSaveServices Save{};
    DocumentOutputService* Output = nullptr;
};

struct ConfirmRequest {
    HeaderCheckInput Check{};
    DocumentSaveRequest Save{};
    // No printout is offered (operations that save documents themselves,
    // a document without a name and with a single row, a current document).
    bool WithoutPrintOffer = false;
    // Stores the goods data of the position in the entry fields in the
    // goods store, once the checks passed and before the save (not for
    // transfers and purchases); false: it could not (the user was told),
    // nothing is saved and the name field takes the focus.  None: nothing
    // to store.
    std::function<bool()> StorePositionGoods{};
};

enum class ConfirmOutcome : std::uint8_t {
    // A check refused; nothing was written.
    kRefused,
    // The save failed and was undone (the user was told).
    kSaveFailed,
    // Saved; the editor closes.
    kSavedAndClosed,
    // Saved; the editor reloads the document and stays open.
    kSavedAndOpen,
};

struct ConfirmResult {
    ConfirmOutcome Outcome = ConfirmOutcome::kRefused;
    std::optional<CheckedField> Focus{};
    std::string Key{};
};

// The record is built once the checks passed (the position check may move
// the entry fields' position into the grid).
ConfirmResult ConfirmDocument(const ConfirmServices& services, const ConfirmRequest& request,
                              const std::function<DocumentRecord()>& buildRecord, util::UserPrompts& prompts);

// The stored document of the kind with the number in the numbering period
// of the issue date, other than the old key: its key, or empty.
DuplicateNumberFinder MakeDuplicateNumberFinder(model::TNumeracjaKartotek& schemes, model::TKindStores& stores);

}  // namespace orv::trade
