#pragma once

// Operations on the current documents: the documents whose header holds
// the key "Biez" form a working set (for example the delivery notes of the
// day), and one command runs the chosen operations over all of them: the
// goods' current prices are taken in, each is printed, its "current" mark
// removed, and it is accepted into a collective invoice.  Every document is
// opened in the document editor and saved with its OK, so that all the
// editor's rules apply; the editor side is OperationsEditor.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/progress.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

inline constexpr char kAnyDriver[] = "(Bez znaczenia)";
// "Operacje na bieżących dokumentach", the window's and the command's caption.
const std::string& OperationsCaption();
inline constexpr int kOperationsHelpContext = 20300;

struct CurrentDocument {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    std::string Key{};
    // "Kier", trimmed.
    std::string Driver{};
    friend bool operator==(const CurrentDocument&, const CurrentDocument&) = default;
};

// The header store of a kind; null when the kind has none.
using HeaderStoreOf = std::function<store::TBiggerIniFile*(model::SectionCode)>;

// The current documents of the kinds 1 to 13 except 9 and 11, in code
// order, each kind's in its store's section order.
std::vector<CurrentDocument> CollectCurrentDocuments(const HeaderStoreOf& stores);

// The drivers offered: "(Bez znaczenia)" first, then the drivers of the
// documents taken once (letter case ignored, the empty one included),
// sorted as person names (surname, then first name).
std::vector<std::string> DriverChoices(const std::vector<CurrentDocument>& documents);

// What the window chose.
struct OperationsChoice {
    bool TakeGoodsPrices = false;       // cxWczytajDaneTowarow
    bool Print = false;                 // cxWydrukuj
    bool RemoveCurrentMark = false;     // cxUsunStatusBiezacy
    bool AcceptIntoCollective = false;  // cxAkceptuj
    std::string Driver = kAnyDriver;
};

// Whether a document of the driver takes part under the chosen driver.
bool DriverMatches(std::string_view chosen, std::string_view driver);

// The acceptance of a current document into a collective invoice: the
// editor's accept button reads "Akceptuj" or "Końcowa", and the document's
// "Potrzebna faktura" field does not apply or holds "Zbiorcza" (item 1).
bool QualifiesForCollectiveInvoice(std::string_view acceptCaption, bool invoiceNeededUsed, int invoiceNeeded);

// The document editor as the run drives it.  Batch mode hides the editor
// pages, keeps the entry list's selection hidden and lets the acceptance
// choose its kind without asking.
class OperationsEditor {
public:
    virtual ~OperationsEditor() = default;
    virtual void SetBatchMode(bool on) = 0;
    // Opens the document; false when it cannot be opened (deleted meanwhile).
    [[nodiscard]] virtual bool TryOpen(const CurrentDocument& document) = 0;
    virtual void CloseEditor() = 0;
    // The goods' current prices into the positions, then the amounts.
    virtual void TakeGoodsPrices() = 0;
    virtual void RefreshAmounts() = 0;
    // Unticks "Bieżący" of the open document.
    virtual void ClearCurrentMark() = 0;
    // The editor's OK; without the print offer when asked.  The run goes on
    // whatever the result.
    virtual bool Confirm(bool withoutPrintOffer) = 0;
    // The open document may be accepted into a collective invoice: the
    // accept button reads "Akceptuj" or "Końcowa" and the "Potrzebna
    // faktura" field does not apply or holds "Zbiorcza".
    virtual bool MayAcceptIntoCollective() = 0;
    // Accepts the open document into a new document (the collective
    // invoice), with the print offer.
    virtual void AcceptIntoNewDocument() = 0;
};

// The window that chooses the operations; none when it was not confirmed.
class OperationsChooser {
public:
    virtual ~OperationsChooser() = default;
    // driverFieldOn: the option "Kier-dow" (the driver row is offered).
    [[nodiscard]] virtual std::optional<OperationsChoice> TryChoose(const std::vector<std::string>& drivers,
                                                                    bool driverFieldOn) = 0;
};

// The progress window of the run, opened for count documents.
class OperationsProgress {
public:
    virtual ~OperationsProgress() = default;
    virtual void Start(const std::string& caption, int count) = 0;
    virtual void Show(const std::string& text, int position) = 0;
    virtual bool StopRequested() const = 0;
    virtual void Finish() = 0;
};

struct OperationsServices {
    util::UserPrompts* Prompts = nullptr;
    OperationsChooser* Chooser = nullptr;
    OperationsEditor* Editor = nullptr;
    OperationsProgress* Progress = nullptr;
    HeaderStoreOf Stores{};
    // The logged-in user has right 7 ("Inne"); null: every right.
    std::function<bool()> MayRunOther{};
    // The open edit is finished (saved, dropped or kept); false: stop.
    std::function<bool()> FinishEditing{};
    // "inne"/"Kier-dow".
    bool DriverFieldOn = false;
};

// What a run did, for the caller and the tests.
struct OperationsRun {
    enum class Outcome { kRefused, kNoDocuments, kCancelled, kDone, kStopped };
    Outcome Result = Outcome::kRefused;
    // The documents opened and worked on, in order.
    std::vector<CurrentDocument> Processed{};
};

// The command "Operacje na bieżących dokumentach".
OperationsRun RunOperationsOnCurrentDocuments(const OperationsServices& services);

// The documents loop alone, for a choice already made.
OperationsRun RunOperations(const OperationsServices& services, const std::vector<CurrentDocument>& documents,
                            const OperationsChoice& choice);

}  // namespace orv::trade
