/*
 * Turns a stored document into an HTML page for a quick look, and passes it to a viewer if one is
 * set. The requested kind and key are kept in members, and the renderer is run for one fixed
 * template kind. The XML writer registered in the constructor reads those members back and draws
 * the document's data through the documents interface. That request state is shared, so one object
 * serves one view at a time.
 */
#include "output/documents/document_quick_view.h"
#include "output/log_category.h"

#include "model/document_kinds.h"
#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "output/xml/print_xml_services.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "trade/amounts/price_modes.h"
#include "trade/documents/document_loader.h"
#include "trade/positions/document_positions.h"
#include "trade/workspace/document_workspace.h"

#include <vector>

namespace orv::output {

using namespace orv::literals;
namespace fs = std::filesystem;

std::optional<StoredDocumentView> WorkspaceStoredDocuments::FindDocument(model::SectionCode kind,
                                                                         std::string_view key) const
{
    const trade::DocumentStores stores = workspace_.Stores(kind);
    // A kind without a header store and an unknown key both end here, before anything is loaded.
    if (!stores.Header || !stores.Header->SectionExists(key))
        return std::nullopt;
    const trade::LoadedDocument loaded =
        trade::LoadDocument(workspace_.Context(kind), *stores.Header, stores.Positions, key, workspace_.LoadOptions());
    StoredDocumentView view;
    view.IssueDate = loaded.Record.IssueDate;
    view.TransferTitle = loaded.Record.Transfer.Title;
    for (const trade::PositionRow& row : trade::PositionRowsOf(loaded.Record))
        view.Positions.push_back({.Name = row.Name,
                                  .Quantity = row.Quantity,
                                  .Unit = row.Unit,
                                  .Price = row.Price,
                                  .Discount = row.Discount});
    view.PricesNet = trade::IsNetPricing(kind, loaded.Record.Pricing);
    view.Payable = receivables_.IsPayable(kind, key);
    view.Receivable = receivables_.LoadReceivable(kind, key);
    if (loaded.Event)
        view.EventName = loaded.Event->Name;
    return view;
}

// The host is built from the services_ member because the parameter has been moved from by then,
// so services_ must be declared before host_. Prompts must not be null.
StoredDocumentQuickView::StoredDocumentQuickView(QuickViewServices services)
    : services_(std::move(services)), host_(*services_.Prompts)
{
    // The writer captures this object's address, so the object must stay in place while the writer
    // can run.
    writers_.SetWriter(std::string(kTemplateKind), [this](const PrintXmlRequest&) {
        KindContextPrintServices printServices(*services_.Kinds);
        return BuildStoredDocumentXml(kind_, key_, *services_.Documents, printServices,
                                      services_.Options ? services_.Options() : StoredDocumentXmlOptions{});
    });
}

fs::path StoredDocumentQuickView::ShowDocumentView(model::SectionCode kind, std::string_view key, bool returnOnly)
{
    // Both must be set before Render, whose XML writer takes no document from its request.
    kind_ = kind;
    key_ = std::string(key);
    fs::path html;
    try {
        html = Render();
    } catch (const Error& error) {
        // Error texts are in Windows-1250, so the log line needs them converted to UTF-8.
        // Exceptions other than Error pass on to the caller.
        qCWarning(output::Log) << "the quick view of a document:" << platform::Win1250ToUtf8(error.what()).c_str();
        services_.Prompts->Show("Nie można pokazać dokumentu.\n\n"_w + error.what(), util::PromptKind::kWarning,
                                util::PromptButtons::kOk);
        return {};
    }
    // A document of kind 0 is shown with an empty title.
    if (!html.empty() && !returnOnly && services_.Viewer)
        services_.Viewer->ShowPrintout(html, model::ToInt(kind) == 0
                                                 ? std::string()
                                                 : model::DocumentKindWithNumber(kind, key, model::kNominative));
    return html;
}

fs::path StoredDocumentQuickView::Render()
{
    // The user may choose another sheet between two views.
    TArkuszeDokLista sheets;
    // Without a store the sheet list stays as constructed and rendering still goes ahead.
    if (store::TBiggerIniFile* parametry = services_.Parametry ? services_.Parametry() : nullptr)
        sheets.Load(*parametry);
    PrintRenderer renderer(host_, sheets, writers_, services_.TemplatesFolder);
    return renderer.RenderHtml({.Kind = std::string(kTemplateKind)});
}

}  // namespace orv::output
