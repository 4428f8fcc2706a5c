#pragma once

// The quick view of a stored document: a short printout of a document of
// any section, given by its kind and key, read from the stores and never
// from the editor (template kind "wglad").  The ledger's document preview,
// the repayment window and the organizer's document cards show it; the
// program's composition makes the one StoredDocumentQuickView and hands it
// to them as a DocumentQuickView.
//
// The print XML is BuildStoredDocumentXml's over a StoredDocumentSource:
// WorkspaceStoredDocuments reads the kind's stores as the editor's loading
// does, and the receivable with its repayments through
// QuickViewReceivables, which the receivables fill.

#include "app/kinds/kind_maps.h"
#include "model/section_codes.h"
#include "output/documents/document_printout.h"
#include "output/render/print_xml_writers.h"
#include "output/xml/document_print_data.h"
#include "output/xml/stored_document_xml.h"
#include "store/bigger_ini_file.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::trade {
class DocumentWorkspace;
}

namespace orv::output {

class DocumentQuickView {
public:
    virtual ~DocumentQuickView() = default;
    // The quick view of the document rendered into an HTML file and, unless
    // returnOnly, shown in the preview.  The file (removed at exit); empty
    // when nothing was rendered (the user was told why).
    virtual std::filesystem::path ShowDocumentView(model::SectionCode kind, std::string_view key, bool returnOnly) = 0;
};

// The receivable of a stored document as the quick view prints it.
class QuickViewReceivables {
public:
    virtual ~QuickViewReceivables() = default;
    // The amount, currency and repayments kept in the document; an empty
    // receivable (0 in złoty) when it keeps none.
    virtual PrintReceivable LoadReceivable(model::SectionCode kind, std::string_view key) const = 0;
    // The document takes part in receivables.
    virtual bool IsPayable(model::SectionCode kind, std::string_view key) const = 0;
};

// The documents of the workspace's stores, read as the editor loads them:
// the issue date, the transfer title, the positions with the quantities of
// their lots and the units of their goods, the prices-net flag and the
// business event; the receivable from the receivables.
class WorkspaceStoredDocuments : public StoredDocumentSource {
public:
    WorkspaceStoredDocuments(trade::DocumentWorkspace& workspace, const QuickViewReceivables& receivables)
        : workspace_(workspace), receivables_(receivables)
    {}

    std::optional<StoredDocumentView> FindDocument(model::SectionCode kind, std::string_view key) const override;

private:
    trade::DocumentWorkspace& workspace_;
    const QuickViewReceivables& receivables_;
};

struct QuickViewServices {
    util::UserPrompts* Prompts = nullptr;
    // Shows the rendered view; null: only rendered.
    PrintoutViewer* Viewer = nullptr;
    app::KindContext* Kinds = nullptr;
    // The common store (the print sheets) as it is open now; null: none.
    std::function<store::TBiggerIniFile*()> Parametry{};
    // The user's print templates.
    std::filesystem::path TemplatesFolder{};
    const StoredDocumentSource* Documents = nullptr;
    // The company's options of the XML, read at each view; null: the
    // defaults.
    std::function<StoredDocumentXmlOptions()> Options{};
};

class StoredDocumentQuickView : public DocumentQuickView {
public:
    explicit StoredDocumentQuickView(QuickViewServices services);

    std::filesystem::path ShowDocumentView(model::SectionCode kind, std::string_view key, bool returnOnly) override;

    // The template kind of the quick view.
    static constexpr std::string_view kTemplateKind = "wglad";

private:
    std::filesystem::path Render();

    QuickViewServices services_;
    PrivateFolderRendererHost host_;
    // The document of the last call, which the writer of "wglad" prints.
    model::SectionCode kind_{};
    std::string key_;
    PrintXmlWriters writers_;
};

}  // namespace orv::output
