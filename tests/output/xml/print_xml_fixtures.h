#pragma once

// Shared pieces of the print XML tests: the print services over a kind
// context with a small English dictionary, the default VAT rates, a small
// sales invoice, and reading a written text back through libxml2.

#include "app/kinds/kind_maps.h"
#include "output/xml/document_print_data.h"
#include "output/xml/document_print_xml.h"
#include "output/xml/print_xml_services.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "util/dates/date_time.h"
#include "util/xml/xml_document.h"

#include <map>
#include <string>

namespace orv::output::test {

using namespace orv::literals;

// A main window showing the given section, with an English dictionary of a
// few printout words.
class TestKindContext : public app::KindContext {
public:
    model::SectionCode section = model::SectionCode::kSalesInvoice;
    model::SectionCode CurrentSection() const override { return section; }
    std::string TranslatePrintText(const std::string& text, std::string_view language) const override
    {
        if (language == "pl" || language.empty())
            return text;
        static const std::map<std::string, std::string> kEnglish = {{"szt.", "pcs"},
                                                                    {"Przelew"_w, "Bank transfer"},
                                                                    {"Gotówka"_w, "Cash"},
                                                                    {"Wpłata"_w, "Payment"}};
        const auto found = kEnglish.find(text);
        return found == kEnglish.end() ? text : found->second;
    }
};

inline DateTime Day(int year, int month, int day) { return util::EncodeDate(year, month, day); }

inline Currency Units(double value) { return Currency::FromDouble(value); }

// Per-rate sums from (label, net, VAT) entries: gross is net plus VAT, the
// totals their sums.
struct RateSum {
    const char* label;
    double net;
    double vat;
};
inline trade::VatTotals Totals(const trade::VatRateList& rates, std::initializer_list<RateSum> sums)
{
    trade::VatTotals totals(rates.Count());
    for (const RateSum& sum : sums) {
        const auto i = static_cast<std::size_t>(rates.IndexOf(sum.label));
        totals.Used[i] = true;
        totals.Net[i] = Units(sum.net);
        totals.Vat[i] = Units(sum.vat);
        totals.Gross[i] = Units(sum.net + sum.vat);
        totals.TotalNet += Units(sum.net);
        totals.TotalVat += Units(sum.vat);
    }
    return totals;
}

inline PrintCompany OwnCompany()
{
    PrintCompany company;
    company.Name = "Hurtownia Żółw Sp. z o.o."_w;
    company.Street = "ul. Długa 5"_w;
    company.PostCode = "00-950";
    company.City = "Warszawa";
    company.Nip = "525-000-00-00";
    company.Regon = "012345678";
    company.AccountNumber = "12 3456 7890 1234 5678 9012 3456";
    company.Bank = "Bank Przykładowy"_w;
    company.ContactsMarkup = "tel.: \xA0 601 000 000";
    return company;
}

inline PrintCompany BuyerCompany()
{
    PrintCompany company;
    company.Name = "Sklep \"Pod Lipą\" & Syn"_w;
    company.Street = "ul. Krótka 1"_w;
    company.PostCode = "30-001";
    company.City = "Kraków"_w;
    company.Nip = "676-000-00-00";
    return company;
}

inline PrintPosition Row(std::string name, std::string quantity, double price, std::string vat, double discount = 0)
{
    PrintPosition row;
    row.Name = std::move(name);
    row.Unit = "szt.";
    row.QuantityText = std::move(quantity);
    row.Price = Units(price);
    row.VatLabel = std::move(vat);
    row.Discount = Units(discount);
    return row;
}

// A sales invoice of two positions at 23 % and 8 %, net prices, in złoty.
inline DocumentPrintData SmallInvoice(const trade::VatRateList& rates)
{
    DocumentPrintData doc;
    doc.EditorSection = model::SectionCode::kSalesInvoice;
    doc.Key = "20240112/2024";
    doc.Number = "12/2024";
    doc.IssueDate = Day(2024, 1, 5);
    doc.SaleDate = Day(2024, 1, 5);
    doc.DueDate = Day(2024, 1, 19);
    doc.PlaceOfIssue = "Warszawa";
    doc.Issuer = "Jan Kowalski";
    doc.PaymentMethod = "Przelew";
    doc.OwnCompany = OwnCompany();
    doc.Buyer = BuyerCompany();
    doc.Positions = {Row("Śruba M8 <ocynk>"_w, "1.234,5", 0.40, "23 %"), Row("Książka"_w, "2", 45.00, "8 %", 10)};
    doc.Positions[0].Pkwiu = "25.94.11";
    // 1234.5 x 0.40 = 493.80 at 23 %; 2 x 40.50 = 81.00 at 8 %.
    doc.Totals = Totals(rates, {{"23 %", 493.80, 113.57}, {"8 %", 81.00, 6.48}});
    doc.Receivable.Amount = Units(694.85);
    doc.Receivable.Remaining = Units(694.85);
    return doc;
}

// The written Windows-1250 text parsed (raises XmlError when malformed).
inline util::xml::XmlDocument Parse(const std::string& xml)
{
    return util::xml::XmlDocument::Parse(xml, "windows-1250");
}

// The text of the first element of that name below node, in document order;
// "<none>" when there is none.
inline std::string TextOf(util::xml::XmlNode node, std::string_view name)
{
    for (util::xml::XmlNode child : node.ChildElements()) {
        if (child.Name() == name)
            return child.Text();
        const std::string inner = TextOf(child, name);
        if (inner != "<none>")
            return inner;
    }
    return "<none>";
}

}  // namespace orv::output::test
