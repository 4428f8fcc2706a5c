#include "output/documents/open_document_preview.h"

namespace orv::output {

using model::SectionCode;

bool OpenDocumentPreview::HasPreview(SectionCode kind)
{
    // A transfer's printout and the transfer made from a purchase are not
    // there yet.
    return kind != SectionCode::kTransfer && kind != SectionCode::kPurchase;
}

std::filesystem::path OpenDocumentPreview::PreviewOpenDocument(const OpenDocumentState& open, bool dragOnly)
{
    DocumentPrintout* printouts = services_.Printouts;
    if (!printouts || !HasPreview(open.Kind))
        return {};
    // The document prints as the editor holds it for as long as this runs.
    struct OpenWhile {
        DocumentPrintout& printouts;
        OpenWhile(DocumentPrintout& p, const OpenDocumentState& o) : printouts(p) { printouts.SetOpenDocument(&o); }
        ~OpenWhile() { printouts.SetOpenDocument(nullptr); }
    } const shown(*printouts, open);
    // A receipt goes to the fiscal printer when there is one; without it
    // the button prints it through the output dialog.
    if (open.Kind == SectionCode::kReceipt && !dragOnly && !(services_.FiscalPrinter && services_.FiscalPrinter())) {
        (void)printouts->OutputDocument(open.Kind, open.Key);
        return {};
    }
    if (!services_.Previewer)
        return {};
    std::optional<DocumentPrintout::Printable> printable = printouts->PrintableDocument(open.Kind, open.Key);
    if (!printable)
        return {};
    return services_.Previewer->ShowPreview(*printable->Source, printable->TemplateKind,
                                            {.ReturnOnly = dragOnly, .NamedFile = dragOnly});
}

}  // namespace orv::output
