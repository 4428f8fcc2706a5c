#pragma once

// A document made from stored documents of one kind (an invoice from
// delivery notes, a final invoice from advance invoices): the documents
// that take part, and the new document built from them.
//
// The build gives each source's stock back, gathers the sources' positions
// (equal positions joined), writes the header values the new document
// inherits and its receivable, records the links and applies the new
// document's stock once.  Everything is written inside one transaction of
// the company's database: an error leaves neither a half-built document nor
// a source without its stock.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_links.h"
#include "trade/documents/document_saver.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

class TSkladnikiUtils;

// ---- The documents that take part --------------------------------------

// The "Potrzebna faktura" choice of a document ("PotFa").
enum class InvoiceNeeded : int { kSeparate = 0, kCollective = 1, kNone = 2 };

struct AcceptanceSourcesSetup {
    // The header store of the accepted kind.
    store::TBiggerIniFile* Header = nullptr;
    // The buyer's index of documents; null: none kept.
    const CompanyDocumentIndex* Companies = nullptr;
    // Something other than an order or correction was made from the
    // document; null: nothing was.
    std::function<bool(const std::string& key)> HasDerived{};
    // "Potrzebna faktura" applies to the accepted kind.
    bool InvoiceNeededUsed = false;
    // "inne"/"PotrzFakt-dow": delivery notes say whether they need an
    // invoice.
    bool DeliveryNoteInvoiceNeeded = false;
};

struct AcceptanceSources {
    // Nothing is accepted: the document needs no invoice ("Bez").
    bool Refused = false;
    // The document wants an invoice of its own ("Faktura").
    bool Separate = false;
    // The documents offered, the accepted one among them; the accepted one
    // alone when its buyer keeps no index or it wants an invoice of its own.
    std::vector<std::string> Keys{};
};

// The documents of the accepted one's buyer that go into the new document:
// those of the same kind listed in the buyer's index from which nothing
// but orders and corrections was made; delivery notes only while they are
// collective ("Zbiorcza") when delivery notes carry the choice.
[[nodiscard]] AcceptanceSources ListAcceptanceSources(const AcceptanceSourcesSetup& setup, model::SectionCode kind,
                                                      const std::string& key);

// ---- The build ---------------------------------------------------------

struct SourceBuildServices {
    store::TSqliteFile* Database = nullptr;
    // The stores of a kind.
    std::function<DocumentStores(model::SectionCode kind)> Stores{};
    // How a kind's record is read and written.
    std::function<DocumentRecordContext(model::SectionCode kind)> Context{};
    // The companies store ("adresy"): the buyer's "TZapl" and "SpZap".
    store::TBiggerIniFile* Companies = nullptr;
    // The company settings: "ostatnie"/"ZaplTytulem".
    store::TBiggerIniFile* Settings = nullptr;
    // The stock effect of a stored document: whether it has changed the
    // stock, and giving it back or applying it in the stored deliveries.
    // Null: documents change no stock.
    std::function<bool(const DocumentRef& document)> StockUpdated{};
    std::function<void(const DocumentRef& document, bool giveBack)> UpdateStock{};
    // The receivable of the new document; null: none is written.
    SourceReceivables* Receivables = nullptr;
    // Where the links are recorded; null: nowhere.
    DerivedDocumentLinks* Links = nullptr;
    // The kind keeps a payment schedule (new documents start unpaid).
    std::function<bool(model::SectionCode kind)> UsesPaymentSchedule{};
    // The components object the sections of a cost estimate are read with;
    // null: a cost estimate gives no positions.
    TSkladnikiUtils* Composites = nullptr;
    // The goods names a cost estimate handed over leave the ordered-only
    // goods list; null: no list is kept.
    std::function<void(const std::vector<std::string>& names)> TakeOffOrderedOnly{};
};

struct SourceBuildRequest {
    model::SectionCode SourceKind = model::SectionCode::kDeliveryNote;
    std::vector<std::string> Sources{};
    // The new document, its section created.
    DocumentRef Made{};
    // The accepted document wants an invoice of its own: the sale date is
    // its own.
    bool Separate = false;
    // The new document's due date before the buyer's payment term; 0: none.
    DateTime DueDate = 0;
};

// Builds the new document from its sources, in one transaction of the
// database (a rollback on any error, which is rethrown).
void BuildFromSourceDocuments(const SourceBuildServices& services, const SourceBuildRequest& request);

// Joins equal positions: the same name (trimmed, letter case ignored), one
// equal single lot in their used deliveries, and equal base price, price,
// level, discount, VAT label, price variant and GTU mark.  The later one's
// quantity goes to the first, whose texts stay.  `used` is the packed
// used-deliveries list, one record per position; returns it joined.
std::string JoinEqualPositions(std::vector<DocumentPosition>& positions, const std::string& used);

}  // namespace orv::trade
