#pragma once

// The printout offered after a trade document was saved: with an output
// entry the output dialog opens for the document (print, preview, save,
// e-mail, FTP); without one the user is only asked whether to see it.  The
// saved document's print XML is built and transformed by the kind's current
// print sheet into HTML in a private temporary folder.

#include "app/kinds/kind_maps.h"
#include "app/periphery/files_in_out.h"
#include "model/section_codes.h"
#include "output/dispatch/output_entry.h"
#include "output/documents/goods_attachments.h"
#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "output/xml/document_print_data.h"
#include "output/xml/print_xml_services.h"
#include "store/bigger_ini_file.h"
#include "trade/companies/company_print.h"
#include "trade/documents/document_confirmation.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {
class DocumentWorkspace;
}

namespace orv::output {

// Shows the HTML file of a printout; the preview window fills it.
class PrintoutViewer {
public:
    virtual ~PrintoutViewer() = default;
    virtual void ShowPrintout(const std::filesystem::path& htmlFile, const std::string& title) = 0;
};

// The document open in the editor as it stands now, edits not saved yet
// included: its preview prints it so.
struct OpenDocumentState {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The key the document is stored under (a new one's proposed key).
    std::string Key{};
    trade::DocumentRecord Record{};
    // The due date the editor shows; none: the stored one.
    std::optional<DateTime> DueDate{};
};
// The open document while it is printed as it stands; null otherwise.
using OpenDocumentSource = std::function<const OpenDocumentState*()>;

// The print data of a saved document; none when it cannot be read.
using PrintDataSource = std::function<std::optional<DocumentPrintData>(model::SectionCode kind, std::string_view key)>;

// The company of the identifier as the company block of the open editor
// shows it now, saved or not, when that editor holds the document of the
// kind and key; none otherwise.
using ShownCompanySource =
    std::function<std::optional<trade::ShownCompany>(model::SectionCode kind, std::string_view key,
                                                     std::string_view identifier)>;

// The print data of the documents of a workspace, read back from its stores,
// with the documents each was made from (the derived-documents register's
// record): their printed headings through the kinds (null: the kinds'
// names), numbers and issue dates.  The companies print as a block on
// screen shows them (null: as stored).  The open document's record
// (null: none) takes the place of the stored one for its kind and key.
PrintDataSource WorkspacePrintData(trade::DocumentWorkspace& workspace, app::KindContext* kinds = nullptr,
                                   ShownCompanySource shown = {}, OpenDocumentSource open = {});

// A renderer host whose temporary files live in one folder of their own
// (made with mkdtemp, readable by the user alone), removed with the host.
class PrivateFolderRendererHost : public PrintRendererHost {
public:
    explicit PrivateFolderRendererHost(util::UserPrompts& prompts);
    ~PrivateFolderRendererHost() override;
    PrivateFolderRendererHost(const PrivateFolderRendererHost&) = delete;
    PrivateFolderRendererHost& operator=(const PrivateFolderRendererHost&) = delete;

    void ShowInformation(const std::string& text) override;
    std::filesystem::path MakeTempFileName(const std::string& extension) override;
    std::filesystem::path TempFolder() const override { return folder_; }
    void DeleteAtExit(const std::filesystem::path&) override {}
    bool CopyFlag() const override { return copy_; }
    void SetCopyFlag(bool copy) { copy_ = copy; }
    // The program's footer follows the rules; without them (the printouts
    // that never carry it: the quick view, the address) it is off.
    PrintFooterState FooterState() const override;
    void SetFooterRules(const PrintFooterRules* rules) { footer_ = rules; }
    // ---- Sample XML: the run's log of the print XML built (null: none).
    void SetXmlLog(app::RenderedXmlLog* log) { xmlLog_ = log; }
    void XmlRendered(std::string_view kind, const std::string& xml) override
    {
        if (xmlLog_)
            xmlLog_->Keep(kind, xml);
    }

private:
    util::UserPrompts& prompts_;
    std::filesystem::path folder_;
    int made_ = 0;
    bool copy_ = false;
    const PrintFooterRules* footer_ = nullptr;
    app::RenderedXmlLog* xmlLog_ = nullptr;
};

struct DocumentPrintoutServices {
    util::UserPrompts* Prompts = nullptr;
    PrintoutViewer* Viewer = nullptr;
    app::KindContext* Kinds = nullptr;
    const trade::VatRateList* Rates = nullptr;
    // The common store: the print sheets ("inne"/"arkusze").
    // As it is open now (it is opened anew with every company reload);
    // null: none.
    std::function<store::TBiggerIniFile*()> Parametry{};
    // The user's print templates.
    std::filesystem::path TemplatesFolder{};
    PrintDataSource Data{};
    // The company settings of the print XML, read at each printout; null:
    // the defaults.
    std::function<PrintXmlSettings()> Settings{};
    // The output entry with its dialog; null: the printout is only offered
    // for viewing.
    OutputEntry* Entry = nullptr;
    // The goods store as it is open now, whose records keep the goods'
    // attachments offered with the e-mail; null: none are offered.
    std::function<store::TBiggerIniFile*()> Goods{};
    // The company block of the editor printing its document: edits not yet
    // saved print; null: the companies print as stored.
    ShownCompanySource ShownCompany{};
    // The rules of the program's footer on the printouts.
    const PrintFooterRules* Footer = nullptr;
    // ---- Sample XML: where the print XML built is kept; null: nowhere.
    app::RenderedXmlLog* XmlLog = nullptr;
};

class DocumentPrintout : public trade::DocumentOutputService {
public:
    explicit DocumentPrintout(DocumentPrintoutServices services);

    // The documents, VAT rates and company settings of the workspace, made after this service
    // because it is handed this service.
    void Attach(trade::DocumentWorkspace& workspace);
    // The company blocks on screen (the editors are made after this
    // service).
    void SetShownCompany(ShownCompanySource shown) { services_.ShownCompany = std::move(shown); }

    // Asks whether to show the printout; shows it when the user agrees.
    trade::OutputOutcome OutputDocument(model::SectionCode kind, std::string_view key) override;
    // The same as a duplicate: while its dialog is open the print XML marks
    // the document so and dates it today.
    trade::OutputOutcome OutputDuplicate(model::SectionCode kind, std::string_view key) override;

    // The HTML of the document's printout with the kind's current sheet; empty
    // when it failed (the user was told why).
    std::filesystem::path RenderDocument(model::SectionCode kind, std::string_view key);
    // The same into the target (empty: a temporary file), with the flags of
    // the rendering and the XML given (empty: built).
    std::filesystem::path RenderDocument(model::SectionCode kind, std::string_view key, const PrintoutRender& render);
    // The print XML of the document; empty when it cannot be read.
    std::string DocumentXml(model::SectionCode kind, std::string_view key);
    // The print XML of each printed page of the document as the template
    // kind splits it (positions per page); empty when it is not split or
    // cannot be read.
    std::vector<std::string> PageXmls(model::SectionCode kind, std::string_view key, std::string_view templateKind);
    // The template kind of a document kind.
    std::string TemplateKind(model::SectionCode kind) const;
    // The goods attachments of the document's rows (every section's rows of
    // a cost estimate), one list per row.
    CollectedAttachments CollectGoodsAttachments(model::SectionCode kind, const DocumentPrintData& data) const;

    // The question of the offer.
    static const std::string& OfferQuestion();

    // ---- Preview of the open document: while set (not null), the document
    // of its kind and key prints as the editor holds it; the caller keeps
    // it alive meanwhile.
    void SetOpenDocument(const OpenDocumentState* open) { open_ = open; }
    // The document as the output's printout and its template kind; none
    // (the user told) when it cannot be read.
    struct Printable {
        std::unique_ptr<PrintoutSource> Source;
        std::string TemplateKind;
    };
    std::optional<Printable> PrintableDocument(model::SectionCode kind, std::string_view key);
    // One copy of the document's text-printer printout for "faktura",
    // "dowod" and "zamowienie" (none for any other kind); raises orv::Error
    // when the document cannot be read, or naming the text template when
    // that cannot be read.
    std::optional<std::string> TextPrintout(model::SectionCode kind, std::string_view key, std::string_view printKind);

private:
    DocumentPrintoutServices services_;
    PrivateFolderRendererHost host_;
    std::string lastXml_;
    // Set while a duplicate's output dialog is open.
    bool duplicate_ = false;
    // The components of composite positions (the workspace's).
    std::unique_ptr<CompositeXmlWriter> composites_;
    // The open document printed as it stands (the preview).
    const OpenDocumentState* open_ = nullptr;
    // The workspace attached (the text printouts read its stores).
    trade::DocumentWorkspace* workspace_ = nullptr;
};

}  // namespace orv::output
