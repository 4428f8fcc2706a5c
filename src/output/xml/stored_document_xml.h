#pragma once

// The print XML of a stored document for the quick view (template kind
// "wglad"): a short summary read from the stores, never from the editor.
// Root `Raport` with the title, and either `Info` ("Brak dokumentu ...")
// for a missing document, or the issue date, the transfer title or the
// positions, the repayments, the business event, the total and the
// currency.

#include "model/section_codes.h"
#include "output/xml/document_print_data.h"
#include "output/xml/print_xml_services.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::output {

// One stored position as the quick view shows it.
struct StoredViewPosition {
    std::string Name{};
    // The quantity taken from the lots the position used ("uz").
    Currency Quantity{};
    // The unit of the goods record of that name ("jm").
    std::string Unit{};
    // The stored unit price and discount (percent).
    Currency Price{};
    Currency Discount{};
};

// A stored document as the quick view reads it.
struct StoredDocumentView {
    DateTime IssueDate = 0;
    // Transfers: the stored title ("Tytul").
    std::string TransferTitle{};
    std::vector<StoredViewPosition> Positions{};
    // The stored prices-net flag.
    bool PricesNet = true;
    // The document takes part in receivables.
    bool Payable = false;
    PrintReceivable Receivable{};
    // The business event's name, when the kind uses the event field and the
    // document has one.
    std::optional<std::string> EventName{};
};

// The stores behind the quick view; the main window fills it.
class StoredDocumentSource {
public:
    virtual ~StoredDocumentSource() = default;
    // The document of the kind and key (month key and number); none when
    // its header store has no section for the key.
    [[nodiscard]] virtual std::optional<StoredDocumentView> FindDocument(model::SectionCode kind,
                                                                         std::string_view key) const = 0;
};

struct StoredDocumentXmlOptions {
    // inne/splatywl with installed module 2: Prosta="0" in the repayments.
    bool ExtendedRepayments = false;
};

std::string BuildStoredDocumentXml(model::SectionCode kind, std::string_view key, const StoredDocumentSource& source,
                                   const PrintXmlServices& services, StoredDocumentXmlOptions options = {});

}  // namespace orv::output
