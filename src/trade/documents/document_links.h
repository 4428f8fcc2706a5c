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

}  // namespace orv::trade
