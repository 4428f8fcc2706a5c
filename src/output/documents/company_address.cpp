/*
 * Builds the sender and recipient XML of an address printout and the plain address text for the
 * clipboard. PrintAddress passes the XML to the output entry, while RenderAddress renders it
 * straight to a file; both store it in xml_ first, because AddressSource only refers to that
 * string. CopyAddress needs neither XML nor rendering. The recipient is read with Shipping set in
 * the XML and in the text alike.
 */
#include "output/documents/company_address.h"

#include "output/documents/editor_print_data.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "output/xml/print_xml_builder.h"
#include "util/text/text_helpers.h"

namespace orv::output {

namespace {

// The identifier under which the sender is looked up in the companies store, so changing it
// changes the lookup, not just a caption.
constexpr std::string_view kOwnCompany = "Moja firma";
constexpr std::string_view kAddressKind = "adres";

void WriteBlock(PrintXmlBuilder& xml, std::string_view name, const PrintCompany& company)
{
    xml.Open(name);
    xml.Text("Nazwa", company.Name);
    xml.Text("Ulica", company.Street);
    xml.Text("Kod", company.PostCode);
    xml.Text("Miasto", company.City);
    xml.Text("NIP", company.Nip);
    xml.Close(name);
}

// The address printout as the output entry's source.
class AddressSource : public PrintoutSource {
public:
    // Everything is held by reference, the XML included, so the caller's string must stay alive
    // and unchanged while the source is in use.
    AddressSource(const std::string& xml, const CompanyAddressServices& services, PrivateFolderRendererHost& host)
        : xml_(xml), services_(services), host_(host)
    {}

    std::filesystem::path RenderHtml(const PrintoutRender& render) override
    {
        TArkuszeDokLista sheets;
        if (store::TBiggerIniFile* parametry = services_.Parametry ? services_.Parametry() : nullptr)
            sheets.Load(*parametry);
        // The writers stay empty: the finished XML goes in as Source with BuildXml false, so
        // nothing has to be built. The kind is fixed to kAddressKind whatever the request carries.
        PrintXmlWriters writers;
        PrintRenderer renderer(host_, sheets, writers, services_.TemplatesFolder);
        return renderer.RenderHtml({.Kind = std::string(kAddressKind),
                                    .Source = xml_,
                                    .HtmlFile = render.HtmlFile,
                                    .BuildXml = false,
                                    .ForViewer = render.ForViewer});
    }
    std::string BuildXml(std::string_view, bool ksef) override { return ksef ? std::string() : xml_; }
    std::string Title(std::string_view) const override { return "Adres"; }
    bool HasOriginalCopyMark(std::string_view) const override { return false; }
    // An envelope lies on its long side.
    bool IsPortrait(std::string_view) const override { return false; }

private:
    const std::string& xml_;
    const CompanyAddressServices& services_;
    PrivateFolderRendererHost& host_;
};

}  // namespace

std::string BuildAddressXml(store::TBiggerIniFile* companies, const std::string& identifier)
{
    PrintXmlBuilder xml;
    xml.Open("Adres");
    WriteBlock(xml, "Nadawca", ReadPrintCompany(companies, {.Identifier = kOwnCompany}));
    WriteBlock(xml, "Odbiorca", ReadPrintCompany(companies, {.Identifier = identifier, .Shipping = true}));
    xml.Close("Adres");
    return xml.Take();
}

// With street, post code and city all blank the result is empty, even if a name is known. Trimming
// the joined last line drops the spare space: an empty post code with "Gdynia" gives "Gdynia". A
// blank street alone still leaves its empty middle line.
std::string CompanyAddressText(store::TBiggerIniFile* companies, const std::string& identifier)
{
    const PrintCompany company = ReadPrintCompany(companies, {.Identifier = identifier, .Shipping = true});
    if (util::Trim(company.Street).empty() && util::Trim(company.PostCode).empty() && util::Trim(company.City).empty())
        return {};
    return company.Name + "\r\n" + company.Street + "\r\n" + util::Trim(company.PostCode + " " + company.City);
}

// Prompts is dereferenced here and must not be null.
CompanyAddressOutput::CompanyAddressOutput(CompanyAddressServices services)
    : services_(std::move(services)), host_(*services_.Prompts)
{}

CompanyAddressOutput::~CompanyAddressOutput() = default;

void CompanyAddressOutput::PrintAddress(const std::string& identifier, bool withDialog)
{
    if (!services_.Entry || identifier.empty())
        return;
    xml_ = BuildAddressXml(Companies(), identifier);
    AddressSource source(xml_, services_, host_);
    (void)services_.Entry->OutputDocument(source, kAddressKind, "Adres", {.ShowDialog = withDialog});
}

// ---- Headline drag
std::filesystem::path CompanyAddressOutput::RenderAddress(const std::string& identifier,
                                                          const std::filesystem::path& htmlFile)
{
    if (identifier.empty())
        return {};
    // The source is called directly, so this works without an output entry and shows no dialog. An
    // empty identifier has already returned an empty path.
    xml_ = BuildAddressXml(Companies(), identifier);
    AddressSource source(xml_, services_, host_);
    return source.RenderHtml({.Kind = std::string(kAddressKind), .HtmlFile = htmlFile, .ToFileOrPreview = true});
}

// A company without an address still reaches ToClipboard, with an empty string.
void CompanyAddressOutput::CopyAddress(const std::string& identifier)
{
    if (services_.ToClipboard)
        services_.ToClipboard(CompanyAddressText(Companies(), identifier));
}

}  // namespace orv::output
