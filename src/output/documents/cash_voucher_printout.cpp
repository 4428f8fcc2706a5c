/*
 * Gives the cash voucher the data it reads from documents, the editor and the companies, and sends
 * its finished print XML and text to the output entry. OutputDocument wraps both strings in a
 * VoucherSource, which answers the entry's requests for a rendered sheet, XML or printer text.
 * Unset Record, Open, PersonNames, Today, Footer and Entry services have fallbacks, while Prompts,
 * Kinds and Companies are used unchecked and must be set.
 */
#include "output/documents/cash_voucher_printout.h"

#include "output/documents/document_markup.h"
#include "output/log_category.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "util/text/text_printer_template.h"

namespace orv::output {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// The voucher as the output entry prints it: its print XML through the
// "kpkw" sheet, its text form on the text printer.
class VoucherSource : public PrintoutSource {
public:
    // Services and host are held by reference, so the source must not outlive the
    // CashVoucherPrintout that creates it. The three strings are its own.
    VoucherSource(const CashVoucherPrintoutServices& services, PrivateFolderRendererHost& host, std::string title,
                  std::string xml, std::string text)
        : services_(services), host_(host), title_(std::move(title)), xml_(std::move(xml)), text_(std::move(text))
    {}

    fs::path RenderHtml(const PrintoutRender& render) override
    {
        // The sheets are loaded again for each render, so the store that is open at that moment
        // counts; without a store the list keeps its default state.
        TArkuszeDokLista sheets;
        if (store::TBiggerIniFile* parametry = services_.Parametry ? services_.Parametry() : nullptr)
            sheets.Load(*parametry);
        PrintXmlWriters writers;
        // The request is ignored because the voucher's XML was built beforehand. The lambda
        // captures this, which is fine as the writers live only for this call.
        writers.SetWriter("kpkw", [this](const PrintXmlRequest&) { return xml_; });
        PrintRenderer renderer(host_, sheets, writers, services_.TemplatesFolder);
        // The flag sits in the host, which outlives this source, so it is cleared again after the
        // render.
        host_.SetCopyFlag(render.Copy);
        // An empty kind falls back to "kpkw". Given source XML is rendered as it stands with
        // BuildXml false; empty source XML sets BuildXml, and the writer registered above supplies
        // the text.
        fs::path html = renderer.RenderHtml({.Kind = render.Kind.empty() ? "kpkw" : render.Kind,
                                             .Source = render.SourceXml,
                                             .HtmlFile = render.HtmlFile,
                                             .BuildXml = render.SourceXml.empty(),
                                             .ForViewer = render.ForViewer});
        host_.SetCopyFlag(false);
        return html;
    }
    // The source holds print XML only, so a KSeF request gets an empty string.
    std::string BuildXml(std::string_view, bool ksef) override { return ksef ? std::string() : xml_; }
    std::string Title(std::string_view) const override { return title_; }
    bool HasOriginalCopyMark(std::string_view) const override { return false; }
    // The text form left by the voucher; none when its template could not
    // be read (the sheet prints then).
    std::optional<std::string> TextPrintout(std::string_view kind) override
    {
        if (kind != "kpkw" || text_.empty())
            return std::nullopt;
        return text_;
    }

private:
    const CashVoucherPrintoutServices& services_;
    PrivateFolderRendererHost& host_;
    std::string title_;
    std::string xml_;
    std::string text_;
};

}  // namespace

// host_ is built from services_, not from the moved-from parameter, so services_ has to stay
// declared before host_ in the class. Prompts is dereferenced here and must not be null.
CashVoucherPrintout::CashVoucherPrintout(CashVoucherPrintoutServices services)
    : services_(std::move(services)), host_(*services_.Prompts)
{
    host_.SetFooterRules(services_.Footer);
    host_.SetXmlLog(services_.XmlLog);
}

DateTime CashVoucherPrintout::Today() const { return services_.Today ? services_.Today() : util::Now(); }

// The open entry counts only if both kind and key match; with key "5" open, a request for "6"
// yields none and the caller turns to the stored record.
std::optional<CashVoucherPrintoutServices::OpenEntry> CashVoucherPrintout::OpenEntryOf(model::SectionCode kind,
                                                                                       std::string_view key) const
{
    std::optional<CashVoucherPrintoutServices::OpenEntry> open = services_.Open ? services_.Open() : std::nullopt;
    if (open && open->Kind == kind && open->Key == key)
        return open;
    return std::nullopt;
}

// Reads the stored header even when the document is open in the editor, unlike Counterparty. A
// record that cannot be read gives DateTime(0).
DateTime CashVoucherPrintout::DocumentDate(model::SectionCode kind, std::string_view key)
{
    const std::optional<trade::DocumentRecord> record = services_.Record ? services_.Record(kind, key) : std::nullopt;
    return record ? record->IssueDate : DateTime(0);
}

// The editor's company wins over the stored one, even when it is empty; the record is read only if
// this document is not the open one.
std::string CashVoucherPrintout::Counterparty(model::SectionCode kind, std::string_view key)
{
    if (const auto open = OpenEntryOf(kind, key))
        return open->Company;
    const std::optional<trade::DocumentRecord> record = services_.Record ? services_.Record(kind, key) : std::nullopt;
    return record ? record->Counterparty : std::string();
}

std::string CashVoucherPrintout::DocumentHeading(model::SectionCode kind, std::string_view key)
{
    return app::GetDocumentHeading(kind, key, *services_.Kinds);
}

// No document is passed in, so whichever entry is open supplies the issuer. An empty issuer there
// is returned as it is; the person names serve only when no entry is open.
std::string CashVoucherPrintout::Issuer()
{
    if (const auto open = services_.Open ? services_.Open() : std::nullopt)
        return open->Issuer;
    return services_.PersonNames ? services_.PersonNames() : std::string();
}

std::string CashVoucherPrintout::CompanyForPrint(std::string_view companyName)
{
    return trade::GetCompanyForPrint(services_.Companies(), companyName, 0);
}

void CashVoucherPrintout::WriteCompanyForPrint(std::string_view companyName, std::string& text)
{
    trade::WriteCompanyForPrint(text, services_.Companies(), companyName, false, 0);
}

std::optional<std::string> CashVoucherPrintout::ReadTextTemplate(std::string_view printKind)
{
    try {
        // The output:: prefix is needed: inside the class the bare name finds this method, not the
        // free function. The same holds for the util:: and app:: calls below.
        return output::ReadTextTemplate(services_.TemplatesFolder, GetTextTemplateName(printKind, false));
    } catch (const Error& error) {
        // The voucher goes out through its sheet alone.
        qCWarning(Log) << platform::Win1250ToUtf8(error.what()).c_str();
        return std::nullopt;
    }
}

std::string CashVoucherPrintout::PrintFooter()
{
    const PrintFooterState state = services_.Footer ? services_.Footer->State() : PrintFooterState{};
    return GetPrintFooter(kTextPrintoutFooter, state.Title);
}

std::string CashVoucherPrintout::MarkupToPrinterCodes(const std::string& markup)
{
    return util::MarkupToPrinterCodes(markup);
}

bool CashVoucherPrintout::IsIncomingAmount(model::SectionCode kind, std::string_view key, Currency amount)
{
    return app::IsIncomingAmount(kind, key, amount, *services_.Kinds);
}

bool CashVoucherPrintout::OutputDocument(std::string_view printKind, const std::string& title, std::uint8_t flag,
                                         const std::string& printXml, const std::string& textPrinterText)
{
    if (!services_.Entry)
        return false;
    // The source lives on the stack for this one call. The result is then read from the entry's
    // state, so the voucher learns whether output was really executed, not merely requested.
    VoucherSource source(services_, host_, title, printXml, textPrinterText);
    // The flag shows the output dialog; without it the voucher prints at once.
    (void)services_.Entry->OutputDocument(source, printKind, title, {.ShowDialog = flag != 0});
    return services_.Entry->State().OutputExecuted;
}

}  // namespace orv::output
