#pragma once

// A new document of a kind: its number proposed by the kind's numbering
// scheme and confirmed by the user, then its section created at once in the
// kind's header store with the header keys that have a remembered or a
// default value, so that opening its list row loads a document that
// already exists.

#include "model/document_numbering.h"
#include "model/kind_stores.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/documents/document_links.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <optional>
#include <string>

namespace orv::trade {

// The number question of a new document: "Nowa faktura", "Podaj numer nowej
// faktury:", the proposed number and the scheme that lays out its fields.
struct NumberQuestion {
    std::string Caption{};
    std::string Prompt{};
    std::string Number{};
    model::TNumeracja* Scheme = nullptr;
    // The kind's header store, for the test of a taken number.
    store::TBiggerIniFile* Store = nullptr;
    DateTime Date = 0;
};

// Asks the user for the number; the window lives in the editor's ui.
class NumberConfirmation {
public:
    virtual ~NumberConfirmation() = default;
    // The number composed from the fields; none when the user cancelled or
    // the number was incomplete or taken.
    [[nodiscard]] virtual std::optional<std::string> TryConfirmNumber(const NumberQuestion& question) = 0;
};

// The caption and prompt of the number question for a kind.
NumberQuestion NewNumberQuestion(model::SectionCode kind);

struct NewDocumentRequest {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // Work out the number only: nothing is written or asked.
    bool NumberOnly = false;
    // The issue date; 0: the date of a new document of the kind.
    DateTime Date = 0;
    // When set, the document gets this number and nothing is asked.
    std::string FixedNumber{};
    // Take the proposed number without asking.
    bool NoPrompt = false;
    // Used instead of the scheme's proposal.
    std::string ProposedNumber{};
    // The add action's flag: no number question for this call.
    bool SkipNumberPrompt = false;
    // A correction (kind 8): the document it corrects, whose header and
    // positions it starts from.
    std::optional<DocumentRef> Corrected{};
};

struct NewDocumentResult {
    // The section was created.
    bool Created = false;
    // The number (without the month key); after a cancel the proposal.
    std::string Number{};
    // The month key and number of the created document.
    std::string Key{};
    DateTime Date = 0;
};

// The company options a new document's header reads.
struct NewDocumentOptions {
    int PaymentDays = 14;                 // "inne"/"termin"
    bool BlankRemarks = false;            // "inne"/"pusteuwagi"
    bool CurrentDocuments = true;         // "inne"/"biezace"
    bool DeliveryNotePrices = true;       // "inne"/"drucen-dow"
    bool DeliveryNoteInvoice = false;     // "inne"/"PotrzFakt-dow"
    bool OrderStockAfterInvoice = false;  // StockSettings::OrderStockAfterInvoice
};
NewDocumentOptions ReadNewDocumentOptions(store::TBiggerIniFile& settings, bool moduleFourOn);

struct NewDocumentServices {
    model::TNumeracjaKartotek* Schemes = nullptr;
    model::TKindStores* Stores = nullptr;
    store::TBiggerIniFile* Settings = nullptr;
    const HeaderFieldRules* Fields = nullptr;
    NumberConfirmation* Confirmation = nullptr;
    util::UserPrompts* Prompts = nullptr;
    // The issue date of a new document of the kind.
    std::function<DateTime(model::SectionCode)> NewDocumentDate{};
    // The person who issues a new document ("Wyst"), asked at each new
    // document (the login and the stored person change); null: none.
    std::function<std::string()> Issuer{};
    NewDocumentOptions Options{};
    // Corrections: the positions store of a kind (null: none), the
    // derived-documents register's link from the corrected document to its
    // correction, how many corrections were made from a document before,
    // and whether the stock is kept ("towary"/"wlmag" with module 6).
    std::function<store::TBiggerIniFile*(model::SectionCode)> PositionsOf{};
    std::function<void(const DocumentRef& source, const DocumentRef& made)> AddLink{};
    std::function<int(const DocumentRef& source)> CorrectionCount{};
    std::function<bool()> StockKeeping{};
    // The business event proposed for a new document of the kind issued on
    // the date (its id; empty: none); null: no ledger kept.
    std::function<std::string(model::SectionCode kind, DateTime date)> DefaultEvent{};
};

// The information shown when a document gets a further correction while
// the stock is kept.
const std::string& FurtherCorrectionInformation();

// The header keys a correction does not take over from the document it
// corrects: the kinds made from it, its receivable and payment demands,
// its KSeF number and its first posting date.  The correction's own are
// made by its save.
bool StaysWithCorrectedDocument(std::string_view key);

// The message that a confirmed number was taken meanwhile and which
// number the document gets instead.
std::string NumberTakenMessage(std::string_view taken, std::string_view number);

class NewDocumentMaker {
public:
    explicit NewDocumentMaker(NewDocumentServices services) : services_(std::move(services)) {}

    // Works out the number, asks for it when wanted and creates the
    // document's section.  A call while another runs does nothing.
    NewDocumentResult Make(const NewDocumentRequest& request);
    bool Busy() const { return busy_; }

private:
    std::string Propose(model::TNumeracja& scheme, store::TBiggerIniFile& header, DateTime date) const;
    void Prefill(model::SectionCode kind, store::TBiggerIniFile& header, const std::string& key, DateTime date) const;
    // The correction of the key starts as a copy of the stored corrected
    // document and joins the derived-documents register.
    void StartCorrection(const DocumentRef& corrected, store::TBiggerIniFile& header, const std::string& key) const;

    NewDocumentServices services_;
    bool busy_ = false;
};

}  // namespace orv::trade
