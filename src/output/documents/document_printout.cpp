/*
 * Collects what a document prints and takes it to HTML, to page XMLs, to text printer codes or
 * through the output entry. The route starts at services_.Data, which Attach sets to the function
 * made by WorkspacePrintData; it loads the document afresh on each call and puts the editor's open
 * state over it. RenderDocument builds XML from that data through a writer handed to
 * PrintRenderer, and keeps the result in lastXml_. DocumentSource lets the output entry call back
 * into the printout for whatever form it needs. The duplicate flag and the host's copy flag are
 * shared state, raised only around one output. Attach has to come before the first printout that
 * relies on the workspace.
 */
#include "output/documents/document_printout.h"

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "model/document_kinds.h"
#include "output/documents/correction_print_data.h"
#include "output/documents/document_markup.h"
#include "output/documents/editor_print_data.h"
#include "output/documents/print_xml_settings_reader.h"
#include "output/documents/rr_print_data.h"
#include "output/log_category.h"
#include "output/render/print_footer.h"
#include "output/render/print_xml_writers.h"
#include "output/xml/composite_xml.h"
#include "output/xml/document_print_xml.h"
#include "output/xml/print_xml_services.h"
#include "platform/error.h"
#include "platform/private_folder.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/amounts/price_modes.h"
#include "trade/documents/document_loader.h"
#include "trade/estimates/estimate_reading.h"
#include "trade/positions/document_positions.h"
#include "trade/stock/waste_register.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <fstream>
#include <system_error>

namespace orv::output {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// The documents the document was made from, as its printout names them.
std::vector<RelatedDocument> RelatedDocuments(trade::DocumentWorkspace& workspace, app::KindContext* kinds,
                                              const trade::DocumentLoadOptions& options, model::SectionCode kind,
                                              std::string_view key)
{
    std::vector<RelatedDocument> related;
    // No register and no record in it are treated alike: the printout names no source documents.
    const std::optional<std::vector<trade::DocumentRef>> sources =
        options.Derived ? options.Derived->MadeFrom(kind, key) : std::nullopt;
    if (!sources)
        return related;
    for (const trade::DocumentRef& source : *sources) {
        // Stays 0 when the source is no longer stored or its date cannot be read. The source is
        // listed all the same, as its key alone is enough to name it.
        DateTime issued = 0;
        if (store::TBiggerIniFile* header = workspace.Stores(source.Kind).Header;
            header && header->SectionExists(source.Key)) {
            try {
                issued = util::PackedToDate(header->ReadString(source.Key, "DWyst", ""), 0);
            } catch (const util::ConvertError& error) {
                // One unreadable date must not stop the whole printout, so the error ends here.
                qCWarning(output::Log) << "the issue date of a source document:"
                                       << platform::Win1250ToUtf8(error.what()).c_str();
            }
        }
        // Without the kind context only the plain name of the kind is available, with neither
        // number nor date in it.
        std::string heading = kinds ? app::GetDocumentHeading(source.Kind, source.Key, *kinds,
                                                              {.NameOnly = true, .ForPrint = true, .IssueDate = issued})
                                    : model::DocumentKindName(source.Kind, 0);
        // The order of the register is kept, and it counts: the text printout looks at the first
        // entry to tell whether advance invoices are settled.
        related.push_back({.Kind = source.Kind,
                           .Heading = std::move(heading),
                           .Number = util::StripMonthKey(source.Key),
                           .IssueDate = issued});
    }
    return related;
}

// The positions of the document a correction corrects (the first source
// of its record in the derived-documents register) as stored now; none
// without a record or a stored source.
std::vector<StoredPrintPosition> CorrectedDocumentPositions(trade::DocumentWorkspace& workspace,
                                                            const trade::DocumentLoadOptions& options,
                                                            std::string_view key, bool pricesNet)
{
    const std::optional<std::vector<trade::DocumentRef>> sources =
        options.Derived ? options.Derived->MadeFrom(model::SectionCode::kCorrection, key) : std::nullopt;
    if (!sources || sources->empty())
        return {};
    const trade::DocumentRef& corrected = sources->front();
    const trade::DocumentStores stores = workspace.Stores(corrected.Kind);
    // The register may name a document that is gone from the store; the correction then prints
    // without the positions before.
    if (!stores.Header || !stores.Header->SectionExists(corrected.Key))
        return {};
    // Loads with the context of the corrected document's own kind, which may differ from that of
    // the correction. Its own pricing then says how to read its prices before they are converted.
    const trade::LoadedDocument source = trade::LoadDocument(workspace.Context(corrected.Kind), *stores.Header,
                                                             stores.Positions, corrected.Key, options);
    return CorrectedPositions(source.Record, trade::IsNetPricing(corrected.Kind, source.Record.Pricing), pricesNet,
                              workspace.Rates());
}

// The goods cards' print texts from the open goods store; none while the
// databases are closed.
std::function<std::optional<trade::GoodsPrintTexts>(std::string_view)> GoodsTextsOf(app::Session& session)
{
    if (!session.DatabasesOpen())
        return nullptr;
    // Holds a reference to the goods store, so the function must not be used after the databases
    // close. It is made anew for each document for that reason among others, never kept in the
    // print data source.
    return [&goods = session.Towary()](std::string_view name) { return trade::ReadGoodsPrintTexts(goods, name); };
}

// What the companies of a document print from besides its record: the
// blocks on screen (null: none) and the own card's marks.  The source shown
// is kept by the caller while the services are used.
trade::CompanyPrintServices CompanyServices(trade::DocumentWorkspace& workspace, const ShownCompanySource& shown,
                                            model::SectionCode kind, std::string_view key)
{
    // The key is copied into the function because the view passed in may end sooner; the source
    // itself is held by reference.
    return {.Shown = shown ? std::function<std::optional<trade::ShownCompany>(std::string_view)>(
                                 [&shown, kind, key = std::string(key)](std::string_view identifier) {
                                     return shown(kind, key, identifier);
                                 })
                           : nullptr,
            .CardFields = workspace.Session().DatabasesOpen()
                              ? std::function<std::vector<trade::CompanyCardField>(std::string_view)>(
                                    [&workspace](std::string_view identifier) {
                                        // The session and its stores are fetched at each call, so
                                        // only the workspace has to stay alive for this function.
                                        app::Session& session = workspace.Session();
                                        return trade::ReadCompanyCardFields(session.Notatnik(), session.Ovconfig(),
                                                                            identifier);
                                    })
                              : nullptr};
}

}  // namespace

// The function returned keeps a reference to the workspace and the bare kinds pointer, so both
// must outlive it. It gives nullopt when the document is not stored. The refund rate of RR
// invoices falls back to 5 when the workspace has no service for them.
PrintDataSource WorkspacePrintData(trade::DocumentWorkspace& workspace, app::KindContext* kinds,
                                   ShownCompanySource shown, OpenDocumentSource open)
{
    return [&workspace, kinds, shown = std::move(shown),
            open = std::move(open)](model::SectionCode kind, std::string_view key) -> std::optional<DocumentPrintData> {
        const trade::DocumentStores stores = workspace.Stores(kind);
        // The waste register is the month record of its key (no header).
        const bool waste = kind == model::SectionCode::kWaste;
        if (!stores.Header || (!waste && !stores.Header->SectionExists(key)))
            return std::nullopt;
        const trade::DocumentLoadOptions options = workspace.LoadOptions();
        trade::LoadedDocument loaded =
            trade::LoadDocument(workspace.Context(kind), *stores.Header, stores.Positions, key, options);
        // The document open in the editor prints as it stands.
        if (const OpenDocumentState* shownNow = open ? open() : nullptr;
            shownNow && shownNow->Kind == kind && shownNow->Key == key) {
            // Only the record and a due date that is set come from the editor. The receivable, the
            // linked totals and the payment base remain those loaded from the store.
            loaded.Record = shownNow->Record;
            if (shownNow->DueDate)
                loaded.DueDate = shownNow->DueDate;
        }
        // Without an open goods store the register is still filled, with a null in place of the
        // goods.
        if (waste && stores.Positions)
            trade::FillWasteDocument(loaded.Record, trade::WasteMonthRecord::Read(*stores.Positions, key),
                                     workspace.Session().DatabasesOpen() ? &workspace.Session().Towary() : nullptr,
                                     workspace.PositionOptions().DefaultVat);
        // Worked out after the editor's record has come in, so a change of pricing not yet saved
        // already counts.
        const trade::PriceCalculation calculation{.PriceIsNet = trade::IsNetPricing(kind, loaded.Record.Pricing),
                                                  .NetCalculation = loaded.Record.Pricing.NetCalculation};
        std::vector<trade::PositionRow> rows = trade::PositionRowsOf(loaded.Record);
        // A cost estimate's rows come from its sections.
        std::unique_ptr<trade::TGrupyLista> sections;
        // The section list must live until MakeEditorPrintData returns, because that gets a bare
        // pointer to it; hence the owner outside this block.
        if (kind == model::SectionCode::kCostEstimate && stores.Positions) {
            trade::EstimateRead read =
                trade::ReadCostEstimatePositions(workspace.Composites(),
                                                 trade::EstimatePositionTexts::FromStores(*stores.Header,
                                                                                          *stores.Positions, key),
                                                 nullptr, {.NetPrices = calculation.PriceIsNet});
            sections = std::move(read.Sections);
            // The rows taken from the record are dropped even if no sections were read, so the two
            // sources never mix.
            rows.clear();
            for (int i = 0; sections && i < sections->Count(); ++i) {
                trade::TGrupa& section = *sections->GetItem(i);
                // Each section keeps its own rows, and the flat list repeats them in section
                // order: sections of 2 and 3 rows give 5 rows, the third being the first of the
                // second section.
                section.Rows = trade::RowsOfSectionGrid(section);
                rows.insert(rows.end(), section.Rows.begin(), section.Rows.end());
            }
        }
        DocumentPrintData data = MakeEditorPrintData({.Kind = kind,
                                                      .Key = std::string(key),
                                                      .Record = loaded.Record,
                                                      .Rows = rows,
                                                      .Rates = workspace.Rates(),
                                                      .Calculation = calculation,
                                                      .Companies = stores.Companies,
                                                      .Today = util::Now(),
                                                      .PaymentDays = workspace.SaveServices().DefaultPaymentDays,
                                                      .DueDate = loaded.DueDate,
                                                      .Receivable = loaded.Receivable,
                                                      .Composite = &workspace.CompositePrices(),
                                                      .Sections = sections.get(),
                                                      .CompanyPrint = CompanyServices(workspace, shown, kind, key),
                                                      .GoodsTexts = GoodsTextsOf(workspace.Session())});
        // These three fields overwrite what MakeEditorPrintData set, so they have to come after
        // it.
        if (waste) {
            data.MonthName = trade::WasteMonthText(key);
            // The register's prices are net purchase prices.
            data.PrintedPricesNet = true;
            data.IssueDate = util::TodayOrMonthEnd(util::YearMonthKeyToDate(key));
        }
        data.Related = RelatedDocuments(workspace, kinds, options, kind, key);
        // A correction prints the document it corrects before its own
        // positions, and with an invoice that settles advance invoices the
        // difference to what they asked.
        if (kind == model::SectionCode::kCorrection || loaded.AdvanceInvoiced)
            MeasureAgainst(data, kind, loaded.LinkedTotals, loaded.Base);
        // The prices are converted into this correction's pricing, so the positions before and
        // after can be compared line by line.
        if (kind == model::SectionCode::kCorrection)
            data.BeforePositions = CorrectedDocumentPositions(workspace, options, key, data.PricesNet);
        // RR invoices.
        FillRrPrintData(data, kind, loaded.Record, *stores.Header, key, stores.Companies,
                        workspace.Rr() ? workspace.Rr()->RefundRate() : Currency::FromUnits(5));
        return data;
    };
}

// Makes one folder for the life of the host; every temporary file of its printouts goes there. The
// prompts are held by reference and must outlive the host.
PrivateFolderRendererHost::PrivateFolderRendererHost(util::UserPrompts& prompts) : prompts_(prompts)
{
    folder_ = platform::MakePrivateFolder(platform::TempFolderOrTmp(), "orvanta-",
                                          "Nie można utworzyć folderu tymczasowego wydruków."_w);
}

PrivateFolderRendererHost::~PrivateFolderRendererHost()
{
    // A destructor must not throw, so a file still in use only means that something is left
    // behind. Files made by MakeTempFileName vanish with the host, and their paths are useless
    // afterwards.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void PrivateFolderRendererHost::ShowInformation(const std::string& text)
{
    prompts_.Show(text, util::PromptKind::kInformation, util::PromptButtons::kOk);
}

// With made_ at 2 and the extension ".html", the next name is "wydruk3.html"; a name already
// present is passed over. The extension has to bring its own dot.
fs::path PrivateFolderRendererHost::MakeTempFileName(const std::string& extension)
{
    fs::path file;
    do
        file = folder_ / ("wydruk" + std::to_string(++made_) + extension);
    while (fs::exists(file));
    // Creates the file empty at once, so the name is taken before the caller writes to it.
    std::ofstream(file, std::ios::binary).flush();
    return file;
}

PrintFooterState PrivateFolderRendererHost::FooterState() const
{
    // Without footer rules the state says the footer is off, so no rules and a switched-off footer
    // look the same to the renderer.
    if (footer_)
        return footer_->State();
    return {.FooterOff = true};
}

// Prompts must be set, as it is dereferenced here without a check. The host is built from
// services_, so services_ has to stay declared before host_ in the class.
DocumentPrintout::DocumentPrintout(DocumentPrintoutServices services)
    : services_(std::move(services)), host_(*services_.Prompts)
{
    host_.SetFooterRules(services_.Footer);
    host_.SetXmlLog(services_.XmlLog);
}

// Replaces the data source, rates, settings and composites with ones that read from this
// workspace, which must then outlive the printout. The functions also hold this object's address,
// so it must not move. Kinds is copied at this moment and has to be set before.
void DocumentPrintout::Attach(trade::DocumentWorkspace& workspace)
{
    services_.Data = WorkspacePrintData(
        workspace, services_.Kinds,
        [this](model::SectionCode kind, std::string_view key,
               std::string_view identifier) -> std::optional<trade::ShownCompany> {
            // Looked up at each call, so a ShownCompany service set after Attach is still found,
            // and one that is missing only means that no block is on screen.
            if (!services_.ShownCompany)
                return std::nullopt;
            return services_.ShownCompany(kind, key, identifier);
        },
        [this] { return open_; });
    services_.Rates = &workspace.Rates();
    workspace_ = &workspace;
    // Settings are read again for every printout, so a change in the configuration shows in the
    // next one without another Attach.
    services_.Settings = [&workspace] {
        app::Session& session = workspace.Session();
        return ReadPrintXmlSettings(session.Ovconfig(), {.Module2Installed = session.Modules().IsModuleOn(2)});
    };
    // The function answers yes only when stock keeping and the printing of the service mark are
    // both on.
    composites_ = std::make_unique<CompositePrintXml>(workspace.Composites(), [&workspace] {
        app::Session& session = workspace.Session();
        store::TBiggerIniFile& settings = session.Ovconfig();
        return store::CompanySettings(settings).Stock().StockKeeping() &&
               store::CompanySettings(settings).Stock().PrintServiceMark();
    });
}

const std::string& DocumentPrintout::OfferQuestion()
{
    // A static, so that the reference returned stays valid for as long as the program runs.
    static const std::string question = "Czy pokazać wydruk dokumentu?"_w;
    return question;
}

namespace {

// One saved document as the output entry's printout.
class DocumentSource : public PrintoutSource {
public:
    // The data passed in is a snapshot for the recipient, the position count, the attachments and
    // the receipt. HTML, XML and text are not made from it: those calls go back to the printout,
    // which loads the document again.
    DocumentSource(DocumentPrintout& printout, app::KindContext& kinds, model::SectionCode kind, std::string key,
                   std::optional<DocumentPrintData> data)
        : printout_(printout), kinds_(kinds), kind_(kind), key_(std::move(key)), data_(std::move(data))
    {}

    fs::path RenderHtml(const PrintoutRender& render) override { return printout_.RenderDocument(kind_, key_, render); }
    std::string BuildXml(std::string_view, bool ksef) override
    {
        // No KSeF FA(3) writer yet: the file type is never offered.
        return ksef ? std::string() : printout_.DocumentXml(kind_, key_);
    }
    std::string Title(std::string_view) const override
    {
        return model::DocumentKindWithNumber(kind_, key_, model::kNominative);
    }
    bool HasOriginalCopyMark(std::string_view printKind) const override
    {
        return app::HasOriginalCopyMark(printKind, kinds_);
    }
    std::optional<MailRecipient> Recipient() const override
    {
        if (!data_)
            return std::nullopt;
        std::string address = FindMailtoAddress(data_->Buyer.ContactsMarkup);
        // A buyer without a mail address in the contacts gives no recipient at all, not one with
        // an empty address.
        if (address.empty())
            return std::nullopt;
        return MailRecipient{.Address = std::move(address), .Name = data_->Buyer.Name};
    }
    int PositionCount() const override { return data_ ? static_cast<int>(data_->Positions.size()) : 0; }
    std::vector<std::string> PageXmls(std::string_view printKind) override
    {
        return printout_.PageXmls(kind_, key_, printKind);
    }
    // Asked by the output entry while the company's goods attachments are
    // on, for the kinds of documents.
    std::vector<PositionAttachments> PositionAttachmentLists() const override
    {
        // Without data there are no positions to collect from, so the list is empty and the goods
        // store is not asked.
        if (!data_)
            return {};
        return printout_.CollectGoodsAttachments(kind_, *data_).Lists;
    }
    model::SectionCode Section() const override { return kind_; }
    std::string DocumentKey() const override { return key_; }  // series of invoices
    // The receipt printed on the fiscal printer.
    const DocumentPrintData* DocumentData() const override { return data_ ? &*data_ : nullptr; }
    std::optional<std::string> TextPrintout(std::string_view printKind) override
    {
        return printout_.TextPrintout(kind_, key_, printKind);
    }

private:
    DocumentPrintout& printout_;
    app::KindContext& kinds_;
    model::SectionCode kind_;
    std::string key_;
    std::optional<DocumentPrintData> data_;
};

}  // namespace

// Kinds must be set, as it is dereferenced without a check.
std::string DocumentPrintout::TemplateKind(model::SectionCode kind) const
{
    return app::GetKindFileName(kind, *services_.Kinds);
}

CollectedAttachments DocumentPrintout::CollectGoodsAttachments(model::SectionCode kind,
                                                               const DocumentPrintData& data) const
{
    store::TBiggerIniFile* goods = services_.Goods ? services_.Goods() : nullptr;
    // With no goods store open there is nowhere to read attachments from, so the result is empty.
    if (!goods)
        return {};
    // The namespace has to be written out: inside the class the bare name would find this method
    // instead of the free function.
    return output::CollectGoodsAttachments(RowGoodsNames(data, kind),
                                           {.StoredAttachments = [goods](std::string_view name) {
                                               return goods->ReadString(name, "zalacz", "");
                                           }});
}

// Gives the caller a source to output itself. The source refers back to this printout and to
// Kinds, so it must not outlive them. When nothing can be read the user has been told already, and
// the caller need not say it again.
std::optional<DocumentPrintout::Printable> DocumentPrintout::PrintableDocument(model::SectionCode kind,
                                                                               std::string_view key)
{
    std::optional<DocumentPrintData> data = services_.Data ? services_.Data(kind, key) : std::nullopt;
    if (!data) {
        host_.ShowInformation("Nie można odczytać dokumentu do wydruku."_w);
        return std::nullopt;
    }
    // Has to be worked out before the data is moved into the source in the next statement.
    std::string templateKind = DocumentTemplateKind(*data, TemplateKind(kind));
    return Printable{.Source = std::make_unique<DocumentSource>(*this, *services_.Kinds, kind, std::string(key),
                                                                std::move(data)),
                     .TemplateKind = std::move(templateKind)};
}

// With an output entry its dialog decides what happens; without one the user is asked a plain
// question and the HTML goes to the viewer. The outcome tells the caller whether the document may
// be closed.
trade::OutputOutcome DocumentPrintout::OutputDocument(model::SectionCode kind, std::string_view key)
{
    if (services_.Entry) {
        std::optional<DocumentPrintData> data = services_.Data ? services_.Data(kind, key) : std::nullopt;
        if (!data) {
            host_.ShowInformation("Nie można odczytać dokumentu do wydruku."_w);
            return trade::OutputOutcome::kClosedWithoutOutput;
        }
        // This and the reverse-charge test read the data, so both stand before the move into the
        // source.
        const std::string templateKind = DocumentTemplateKind(*data, TemplateKind(kind));
        const bool reverseCharge = NeedsReverseChargePrintout(kind, *data);
        DocumentSource source(*this, *services_.Kinds, kind, std::string(key), std::move(data));
        // "Anuluj" keeps the document open; "Tak" and "Nie" close it.
        services_.Entry->State().OutputExecuted = false;
        // OutputExecuted was cleared just above, so a mark left by an earlier document cannot set
        // off the second printout below.
        if (!services_.Entry->OutputDocument(source, templateKind, {}))
            return trade::OutputOutcome::kClosedWithoutOutput;
        // A printed invoice with reverse-charge positions gets its
        // "Odwrotne obciążenie" printout by the same output: the same
        // printer, mail or type of file.
        if (reverseCharge && services_.Entry->State().OutputExecuted)
            (void)services_.Entry->OutputDocument(source, kReverseChargeTemplate, {},
                                                  {.ShowDialog = false, .RepeatExecuted = true});
        return trade::OutputOutcome::kDone;
    }
    if (services_.Prompts->Show(OfferQuestion(), util::PromptKind::kQuestion, util::PromptButtons::kYesNo) !=
        util::kPromptYes)
        return trade::OutputOutcome::kClosedWithoutOutput;
    const fs::path html = RenderDocument(kind, key);
    // An empty path means that no HTML was made, so the document stays open.
    if (html.empty())
        return trade::OutputOutcome::kClosedWithoutOutput;
    // A missing viewer does not change the outcome: the HTML was made, and the call still reports
    // it as done.
    if (services_.Viewer)
        services_.Viewer->ShowPrintout(html, model::DocumentKindWithNumber(kind, key, model::kNominative));
    return trade::OutputOutcome::kDone;
}

// The flag stays raised for the length of OutputDocument, and RenderDocument and PageXmls read it
// while they build XML. It works because the output runs inside this call; XML built after the
// return would lose the mark.
trade::OutputOutcome DocumentPrintout::OutputDuplicate(model::SectionCode kind, std::string_view key)
{
    // Cleared however the dialog returns.
    struct DuplicateFlag {
        bool& flag;
        explicit DuplicateFlag(bool& on) : flag(on) { flag = true; }
        // Runs on an exception too, so a failed output cannot turn the next ordinary printout into
        // a duplicate.
        ~DuplicateFlag() { flag = false; }
    } const raised(duplicate_);
    return OutputDocument(kind, key);
}

fs::path DocumentPrintout::RenderDocument(model::SectionCode kind, std::string_view key)
{
    // With the kind given, the full overload takes it as it stands and does not ask
    // DocumentTemplateKind.
    return RenderDocument(kind, key, {.Kind = TemplateKind(kind)});
}

std::string DocumentPrintout::DocumentXml(model::SectionCode kind, std::string_view key)
{
    // The XML is a by-product of rendering the HTML. The path has to be tested, because a document
    // that cannot be read leaves lastXml_ untouched, still holding the XML of the one before.
    return RenderDocument(kind, key, {.Kind = TemplateKind(kind)}).empty() ? std::string() : lastXml_;
}

// Builds one XML per printed page from a single load of the data, so all pages show the same state
// of the document. An unreadable document and a kind that is not split both give an empty list,
// but only the first shows a message.
std::vector<std::string> DocumentPrintout::PageXmls(model::SectionCode kind, std::string_view key,
                                                    std::string_view templateKind)
{
    std::optional<DocumentPrintData> data = services_.Data ? services_.Data(kind, key) : std::nullopt;
    if (!data) {
        host_.ShowInformation("Nie można odczytać dokumentu do wydruku."_w);
        return {};
    }
    const std::vector<PagePositions> pages = SplitIntoPages(templateKind, static_cast<int>(data->Positions.size()));
    if (pages.empty())
        return {};
    TArkuszeDokLista sheets;
    if (store::TBiggerIniFile* parametry = services_.Parametry ? services_.Parametry() : nullptr)
        sheets.Load(*parametry);
    // The sheet belongs to the list above, so the list has to stay in scope while the pointer is
    // used. A language set on the sheet replaces the document's own.
    const TArkusz* sheet = sheets.GetCurrentSheet(PrintRenderer::SheetKind(templateKind));
    if (!sheet->Languages.empty() && !sheet->Languages.front().empty())
        data->Language = sheet->Languages.front();
    const PrintXmlSettings settings = services_.Settings ? services_.Settings() : PrintXmlSettings{};
    KindContextPrintServices printServices(*services_.Kinds);
    std::vector<std::string> xmls;
    xmls.reserve(pages.size());
    // The pages differ only in their range of positions; the data, the settings and the duplicate
    // mark are the same for each.
    for (const PagePositions& page : pages)
        xmls.push_back(BuildDocumentXml(*data,
                                        {.TemplateKind = std::string(templateKind),
                                         .FirstPos = page.First,
                                         .LastPos = page.Last,
                                         .Duplicate = duplicate_},
                                        {.Rates = *services_.Rates,
                                         .Settings = settings,
                                         .Services = printServices,
                                         .Composites = composites_.get()}));
    return xmls;
}

// Makes the text form of an invoice, a delivery note or an order. A nullopt says that this kind of
// printout has no text form, whereas a document or template that cannot be read raises an error.
std::optional<std::string> DocumentPrintout::TextPrintout(model::SectionCode kind, std::string_view key,
                                                          std::string_view printKind)
{
    const bool order = printKind == "zamowienie";
    if (!order && printKind != "faktura" && printKind != "dowod")
        return std::nullopt;
    const std::optional<DocumentPrintData> data = services_.Data ? services_.Data(kind, key) : std::nullopt;
    // Nothing is printed then, on either printer.
    if (!data || !workspace_ || !workspace_->Stores(kind).Header)
        throw Error("Nie można odczytać dokumentu do wydruku."_w);
    const PrintXmlSettings settings = services_.Settings ? services_.Settings() : PrintXmlSettings{};
    // The name depends on the settings as well as on the kind. The text must stay in this variable
    // until the end, because the inputs below only hold a view of it.
    const std::string stored =
        ReadTextTemplate(services_.TemplatesFolder, GetTextTemplateName(printKind, settings.DeliveryNoteWithoutGross));
    // The counterparty and the title as the editor holds them, else as stored.
    const trade::DocumentStores stores = workspace_->Stores(kind);
    // Only fields of the header are needed here, so the stored record is read without its
    // positions.
    const trade::DocumentRecord record =
        open_ && open_->Kind == kind && open_->Key == key
            ? open_->Record
            : trade::DocumentRecord::Read(workspace_->Context(kind), *stores.Header, nullptr, key);
    // A local that the WriteCompany function below uses by reference; this is sound because the
    // markup is finished before this method returns.
    trade::CompanyPrintServices companies = CompanyServices(*workspace_, services_.ShownCompany, kind, key);
    companies.Companies = stores.Companies;
    companies.DocumentCurrency = data->Receivable.CurrencyCode;
    const std::string title = services_.Footer ? services_.Footer->State().Title : std::string("Orvanta");
    const DocumentMarkupInputs inputs{.Template = stored,
                                      .Title = title,
                                      .Rates = workspace_->Rates(),
                                      .WriteCompany =
                                          [&companies](std::string_view identifier, std::string& text) {
                                              trade::WriteCompanyForPrint(text, companies, identifier, false, 0);
                                          },
                                      .Counterparty = util::Trim(record.Counterparty),
                                      .DocumentTitle = record.Title,
                                      .OrderAsNames = settings.OrderAsNames,
                                      .OrderPositionRemarks = settings.OrderPositionRemarks,
                                      .Composite = &workspace_->CompositePrices()};
    return order ? BuildOrderMarkup(*data, inputs) : BuildDocumentMarkup(printKind == "faktura", *data, inputs);
}

// The step that the other HTML and XML calls end in: loads the data, picks the template and the
// sheet, and lets the renderer ask for the XML. An empty path means failure.
fs::path DocumentPrintout::RenderDocument(model::SectionCode kind, std::string_view key, const PrintoutRender& render)
{
    std::optional<DocumentPrintData> data = services_.Data ? services_.Data(kind, key) : std::nullopt;
    if (!data) {
        host_.ShowInformation("Nie można odczytać dokumentu do wydruku."_w);
        return {};
    }
    // A kind named by the caller wins; an empty one leaves the choice to the document's own data.
    const std::string templateKind =
        render.Kind.empty() ? DocumentTemplateKind(*data, TemplateKind(kind)) : render.Kind;
    TArkuszeDokLista sheets;
    if (store::TBiggerIniFile* parametry = services_.Parametry ? services_.Parametry() : nullptr)
        sheets.Load(*parametry);
    const TArkusz* sheet = sheets.GetCurrentSheet(PrintRenderer::SheetKind(templateKind));
    if (!sheet->Languages.empty() && !sheet->Languages.front().empty())
        data->Language = sheet->Languages.front();

    const PrintXmlSettings settings = services_.Settings ? services_.Settings() : PrintXmlSettings{};
    KindContextPrintServices printServices(*services_.Kinds);
    PrintXmlWriters writers;
    // The writer holds the local data, settings and services by reference, so it may run only
    // while this method does; RenderHtml calls it from within.
    writers.SetDocumentWriter([&](const PrintXmlRequest& request) {
        return BuildDocumentXml(*data,
                                {.TemplateKind = request.Kind,
                                 .Duplicate = duplicate_,
                                 .Copy = render.Copy,
                                 .ToFileOrPreview = render.ToFileOrPreview},
                                {.Rates = *services_.Rates,
                                 .Settings = settings,
                                 .Services = printServices,
                                 .Composites = composites_.get()});
    });
    PrintRenderer renderer(host_, sheets, writers, services_.TemplatesFolder);
    host_.SetCopyFlag(render.Copy);
    // XML passed in by the caller is rendered as it stands, and the writer above is then not
    // needed.
    const bool fromXml = !render.SourceXml.empty();
    fs::path html = renderer.RenderHtml({.Kind = templateKind,
                                         .Source = render.SourceXml,
                                         .HtmlFile = render.HtmlFile,
                                         .BuildXml = !fromXml,
                                         .ForViewer = render.ForViewer});
    // The host is shared by all printouts of this object, so the copy flag has to be down again
    // before the next one.
    host_.SetCopyFlag(false);
    // Taken over even when rendering gave no file, so the XML belongs to the latest attempt and
    // not to the latest success.
    lastXml_ = renderer.LastXml();
    return html;
}

}  // namespace orv::output
