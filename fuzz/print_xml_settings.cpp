// The company settings the print XML of a document is written with
// ("drukowanie", "inne", "towary" of any content), read and used to write
// the print XML of a small invoice for every kind of print template.  The
// settings never stop the writer, and what it writes is well-formed XML.

#include "fuzz_stores.h"

#include "platform/win1250.h"

#include "output/documents/print_xml_settings_reader.h"
#include "output/xml/document_print_xml.h"
#include "util/xml/xml_document.h"

#include <array>

using namespace orv::output;
using namespace orv::literals;
using orv::model::SectionCode;

namespace {

// The position matters: the first input byte selects by index, so a new or moved entry changes
// which template an existing input reaches.
constexpr std::array<const char*, 11> kTemplates = {"faktura",  "paragon",    "dowod",      "kosztorys",
                                                    "rachunek", "zamowienie", "eksportowa", "korekta",
                                                    "odpady",   "rr",         "revvat"};

PrintPosition Row(std::string name, std::string quantity, std::int64_t price, std::string vat)
{
    PrintPosition row;
    row.Name = std::move(name);
    row.Unit = "szt.";
    row.QuantityText = std::move(quantity);
    row.Price = orv::Currency::FromUnits(price);
    row.VatLabel = std::move(vat);
    // Must read row.Name, since the parameter was moved from above.
    row.OrderAsName = row.Name;
    return row;
}

}  // namespace

// The first byte sets the options and the rest becomes the settings store. The settings read from
// it are used to build the XML of a fixed two-row document, which is then parsed to prove it
// well-formed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::unique_ptr<orv::store::TTextIniFile> store = orv::fuzz::MemoryIni(input.Rest());
    PrintXmlSettings settings;
    // Only reading the settings may end the run quietly. BuildDocumentXml stands outside any try,
    // so an exception from it ends the run as a failure.
    try {
        settings = ReadPrintXmlSettings(*store, {.Module2Installed = (choice & 1) != 0});
    } catch (const orv::Error&) {
        return 0;
    }

    const orv::trade::VatRateList rates;
    orv::app::KindContext kinds;
    const KindContextPrintServices services(kinds);
    DocumentPrintData doc;
    doc.EditorSection = (choice & 2) ? SectionCode::kProforma : SectionCode::kSalesInvoice;
    doc.Key = "20240112/2024";
    doc.Number = "12/2024";
    doc.IssueDate = orv::fuzz::kToday;
    doc.SaleDate = orv::fuzz::kToday - 3;
    doc.DueDate = orv::fuzz::kToday + 14;
    doc.OwnCompany.Name = "Firma";
    doc.Buyer.Name = "Nabywca";
    doc.Positions = {Row("Śruba"_w, "1.234,5", 1, "23 %"), Row("Książka"_w, "2", 45, "8 %")};
    // Filled for every template and section, not only for "korekta", so any of them may meet
    // earlier positions.
    doc.BeforePositions = {{.Name = "Śruba"_w,
                            .Unit = "szt.",
                            .Quantity = orv::Currency::FromUnits(2),
                            .Price = orv::Currency::FromUnits(1),
                            .VatLabel = "23 %"}};
    // Takes its rows from doc.Positions, which must therefore be filled first.
    doc.Groups = {{.Positions = doc.Positions, .Header = "Etap 1"}};

    // Bit 7 counts both here and for Duplicate, yet each template occurs with and without it: 0 to
    // 31 and 32 to 63 both cover all 11 remainders. A choice of 128 gives 32 % 11 = 10, "revvat",
    // as a duplicate.
    const char* templateKind = kTemplates[(choice >> 2) % kTemplates.size()];
    const std::string xml = BuildDocumentXml(doc, {.TemplateKind = templateKind, .Duplicate = (choice & 128) != 0},
                                             {.Rates = rates, .Settings = settings, .Services = services});
    // The parsed document is dropped; a parse error is turned into a failed check.
    try {
        (void)orv::util::xml::XmlDocument::Parse(xml, "windows-1250");
    } catch (const orv::util::xml::XmlError&) {
        ORV_FUZZ_CHECK(false);
    }
    return 0;
}
