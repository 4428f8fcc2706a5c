#pragma once

// What a loaded document learns from the rest of the program: the
// documents it was made from and those made from it (the derived-documents
// register), the business events of its month, and its receivable.  Each
// is kept elsewhere; the loading reaches them through these interfaces, and
// a null pointer stands for a part of the program that keeps none yet.

#include "model/exchange_rates.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct DocumentRef {
    model::SectionCode Kind{};
    std::string Key{};
    friend bool operator==(const DocumentRef&, const DocumentRef&) = default;
};

class DerivedDocuments {
public:
    virtual ~DerivedDocuments() = default;
    // The documents the document was made from, in the order of its own
    // register entry; none when it has no entry.
    virtual std::optional<std::vector<DocumentRef>> MadeFrom(model::SectionCode kind, std::string_view key) const = 0;
    // Some document was made from it.
    virtual bool HasDerived(model::SectionCode kind, std::string_view key) const = 0;
};

// Records that a document was made from another (the derived-documents
// register).
class DerivedDocumentLinks {
public:
    virtual ~DerivedDocumentLinks() = default;
    virtual void AddLink(const DocumentRef& source, const DocumentRef& made) = 0;
};

// One business event (a template of ledger entries).
struct BusinessEvent {
    std::string Id{};
    std::string Name{};
    friend bool operator==(const BusinessEvent&, const BusinessEvent&) = default;
};

class BusinessEvents {
public:
    virtual ~BusinessEvents() = default;
    // The events of the month of the date.
    virtual std::vector<BusinessEvent> EventsOfMonth(DateTime date) const = 0;
    // The event a document keeps as its copy ("ZdarzK"); none when the text
    // holds none.
    virtual std::optional<BusinessEvent> EventFromCopy(std::string_view text) const = 0;
};

// The receivable of a document as the editor shows it.
struct DocumentReceivable {
    Currency Amount{};
    // Empty: the home currency.
    std::string CurrencyCode{};
    // The rate record the document converts with; none in złoty.
    std::optional<model::TKursWaluty> Rate{};
    // 0: none set.
    DateTime DueDate = 0;
};

class DocumentReceivables {
public:
    virtual ~DocumentReceivables() = default;
    // The receivable kept in the document's record; none when it has none.
    virtual std::optional<DocumentReceivable> LoadFromDocument(model::SectionCode kind, std::string_view key) const = 0;
};

// What the receivable of a document made from others is built from.
struct MadeReceivableRequest {
    // The sources, all of one kind, in their order.
    model::SectionCode SourceKind{};
    std::vector<std::string> Sources{};
    // The new document.
    DocumentRef Made{};
    DateTime IssueDate = 0;
    // The new receivable's due date (0: none).
    DateTime DueDate = 0;
    // The new kind keeps a payment schedule: a payable document made from a
    // source that is not gets one repayment of the remaining amount.
    bool UsesPaymentSchedule = false;
    // Its title ("ostatnie"/"ZaplTytulem").
    std::string RepaymentTitle{};
};

// The receivable of a document made from others: the first source's
// currency and rate, the sources' amounts summed, their repayments copied
// when the new document is payable; written into the new document, which
// joins its buyer's index of documents.
class SourceReceivables {
public:
    virtual ~SourceReceivables() = default;
    virtual void WriteMadeReceivable(const MadeReceivableRequest& request) = 0;
};

// The index of a company's documents kept in its record ("Dok").
class CompanyDocumentIndex {
public:
    virtual ~CompanyDocumentIndex() = default;
    // The keys of the company's documents of the kind, in the index's
    // order; none when the company keeps no index.
    virtual std::optional<std::vector<std::string>> DocumentsOfKind(const std::string& company,
                                                                    model::SectionCode kind) const = 0;
};

}  // namespace orv::trade
