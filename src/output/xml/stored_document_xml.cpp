/*
 * Builds a short `Raport` element for one stored document, found by kind and key. The title comes
 * first, then either a notice that the document is missing or its date, the contents that suit its
 * kind, and the total with its currency. Both ways out close the root element before the text is
 * taken.
 */
#include "output/xml/stored_document_xml.h"

#include "model/document_kinds.h"
#include "output/xml/document_print_xml.h"
#include "output/xml/print_xml_builder.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "util/text/text_helpers.h"

namespace orv::output {

using namespace orv::literals;
using model::SectionCode;

std::string BuildStoredDocumentXml(model::SectionCode kind, std::string_view key, const StoredDocumentSource& source,
                                   const PrintXmlServices& services, StoredDocumentXmlOptions options)
{
    // Kind 0 gets an empty title without asking for a document name. The title is made before the
    // lookup because the notice for a missing document repeats it.
    const std::string title =
        model::ToInt(kind) == 0 ? std::string()
                                : util::RemoveQuoteChars(model::DocumentKindWithNumber(kind, key, model::kNominative));
    PrintXmlBuilder xml;
    xml.Open("Raport");
    xml.Text("Tytuł"_w, title);
    const std::optional<StoredDocumentView> document = source.FindDocument(kind, key);
    if (!document) {
        // "Brak dokumentu %s" with the title.
        xml.Text("Info", "Brak dokumentu " + title);
        xml.Close("Raport");
        return xml.Take();
    }
    xml.Text("DataWystawienia", XmlDate(document->IssueDate));
    // A transfer has only its title here: positions, repayments and event name are all skipped,
    // and the total below still follows.
    if (kind == SectionCode::kTransfer) {
        xml.Text("TytułPrzelewu"_w, document->TransferTitle);
    } else {
        // A purchase leaves out the positions and the net-price flag but can still carry
        // repayments and an event name.
        if (kind != SectionCode::kPurchase) {
            xml.Open("Pozycje");
            for (const StoredViewPosition& position : document->Positions) {
                xml.Open("Pozycja");
                xml.Text("Nazwa", position.Name);
                // Quantities take the two-decimal amount form, so 1.125 is shown as "1.13".
                xml.Amount("Ilość"_w, position.Quantity);
                xml.Text("Jm", position.Unit);
                xml.Amount("Cena", trade::DiscountRounded(position.Price, position.Discount));
                xml.Close("Pozycja");
            }
            xml.Close("Pozycje");
            xml.Flag("CenyNetto", document->PricesNet);
        }
        // The block arrives as finished markup, hence Raw; Text would escape its tags.
        if (document->Payable)
            xml.Raw(BuildRepaymentsXml(document->Receivable, {.Language = "pl", .Extended = options.ExtendedRepayments},
                                       services));
        if (document->EventName)
            xml.Text("OpisZdarzenia", *document->EventName);
    }
    // The total is read from the receivable, not summed from positions, so it must be filled even
    // when the document is not payable.
    xml.Amount("Razem", document->Receivable.Amount);
    xml.Text("Waluta", document->Receivable.CurrencyCode.empty() ? "zł"_w : document->Receivable.CurrencyCode);
    xml.Close("Raport");
    return xml.Take();
}

}  // namespace orv::output
