/*
 * Turns one trade document into the XML its print templates read, returned as a single string.
 * BuildDocumentXml sets up a Writer with the print kind chosen by PrintKindOf and runs Root,
 * Header, Positions and Summary in that order, each appending to the same XML builder. The order
 * matters, because Root leaves the outer element open until the end and Positions may replace the
 * running totals that Summary then writes. Prices are first converted to the printed net or gross
 * mode, and the position amounts are calculated from those converted prices. The repayment block
 * is built by a separate function that needs only the receivable, some options and the services.
 */
#include "output/xml/document_print_xml.h"

#include "model/kind_traits.h"
#include "output/xml/print_xml_builder.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/position_amounts.h"
#include "trade/companies/company_print.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/text/text_helpers.h"
#include "util/text/text_links.h"
#include "util/xml/xml_text.h"

#include <algorithm>
#include <cstdint>

namespace orv::output {

using namespace orv::literals;
using model::SectionCode;

namespace {

// An empty language counts as Polish. The result selects the date format, the original or copy
// mark and the language flag for amounts in words.
bool IsForeign(std::string_view language) { return !language.empty() && language != "pl"; }

// A number in the XML form ("1234.5", "-2") as an amount; what does not
// read as one counts as 0.
Currency ParseXmlNumber(std::string_view text)
{
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Whole and fractional digits are gathered separately as integers, so no floating-point error
    // can enter an amount. For "1234.5" they end as 1234 and 5.
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Only the first point is accepted. A second one fails the digit test below, so "1.2.3"
        // yields 0, not 1.2.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return {};
        if (!point) {
            if (whole > 100'000'000'000'000LL)
                return {};
            whole = whole * 10 + (c - '0');
        } else if (fractionDigits < 4) {
            // Digits past the fourth decimal must still be digits but are dropped without
            // rounding: "0.12349" is read as 0.1234.
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        }
    }
    // Pads the fraction to four digits so that it can be added to the scaled whole part. For
    // "1234.5" the 5 becomes 5000, and at a scale of 10000 the raw value is 12345000.
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;
    const std::int64_t raw = whole * Currency::kScale + fraction;
    return Currency::FromRaw(negative ? -raw : raw);
}

// The remarks with the line breaks of the sheet: escaped, every "|" made
// "<br/>".
std::string RemarksMarkup(std::string_view remarks)
{
    // Escaping has to come before the breaks are put in; the other way round, the inserted "<br/>"
    // would itself be escaped and show up as text.
    const std::string escaped = util::XmlEscape(remarks);
    std::string markup;
    for (char c : escaped) {
        if (c == '|')
            markup += "<br/>";
        else
            markup += c;
    }
    return markup;
}

// Drops "&" and ":" from a caption, so "Symbol:" becomes "Symbol". Header uses it for the name of
// the goods symbol column.
std::string WithoutCaptionSymbols(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != '&' && c != ':')
            out += c;
    return out;
}

// Carries the state of one print run. The document, request and context are held by reference and
// have to outlive the Writer. It is filled by designated initialisers, so it must stay an
// aggregate and its fields must keep the order used in BuildDocumentXml.
struct Writer {
    const DocumentPrintData& doc;
    const PrintRequest& request;
    const DocumentXmlContext& context;
    // The kind being printed, which can differ from doc.EditorSection, the section the document
    // was edited in. Some conditions below test one, some the other, and they are not
    // interchangeable.
    SectionCode kind;
    bool rr;
    bool foreign;
    // The output so far. Groups swaps it temporarily for an empty builder, so no method should
    // keep a reference into it across calls.
    PrintXmlBuilder xml;
    // The totals the summary writes (a cost estimate's are those of its
    // groups as written).
    trade::VatTotals totals;

    const PrintXmlServices& Services() const { return context.Services; }
    const PrintXmlSettings& Settings() const { return context.Settings; }
    std::string Translate(std::string_view text) const { return Services().Translate(text, doc.Language); }
    std::string PriceTag() const { return doc.PrintedPricesNet ? "CenaNetto" : "CenaBrutto"; }
    std::string OtherPriceTag() const { return doc.PrintedPricesNet ? "CenaBrutto" : "CenaNetto"; }
    // Looks at the first related document only. When true, the summary shows the difference from
    // doc.BeforeTotals and the related documents are listed in the remarks.
    bool SettlesAdvances() const
    {
        return !doc.Related.empty() && doc.Related.front().Kind == SectionCode::kAdvanceInvoice;
    }
    bool WithoutInvoice() const
    {
        return (doc.InvoiceNeededUsed && doc.InvoiceNeededField == "Bez") || doc.BillsSectionOn;
    }
    // A negative FirstPos asks for the whole document. Otherwise FirstPos and LastPos are
    // zero-based and both inclusive.
    bool AllPositions() const { return request.FirstPos < 0; }
    std::string CurrencyCode() const
    {
        // An empty currency code stands for the złoty. The amount in words is given the raw code
        // instead, so there the empty value is passed on as it is.
        return doc.Receivable.CurrencyCode.empty() ? "zł"_w : doc.Receivable.CurrencyCode;
    }

    // The unit price converted from the document's pricing into the printed
    // mode at the label's rate.
    Currency PrintedPrice(Currency price, std::string_view label) const
    {
        // The two flags describe source and target: AmountIsGross follows how the document is
        // priced, ToGross how it is printed. When both modes agree the flags are equal; when they
        // differ the rate of the label decides the result.
        return trade::ConvertNetGross(price, {.ToGross = !doc.PrintedPricesNet, .AmountIsGross = !doc.PricesNet},
                                      context.Rates.ValueByName(label));
    }
    // Net, VAT and gross of a position in the printed mode, from its price
    // in that mode.
    trade::PositionAmounts Amounts(Currency printedPrice, Currency quantity, Currency discount, std::string_view label,
                                   std::string goodsName, int level) const
    {
        // Expects a price already passed through PrintedPrice. The printed mode is given both as
        // the price mode and as the calculation mode, so an unconverted price would be taken for
        // the wrong one.
        return trade::CalcPositionAmountsByRate(context.Rates,
                                                {.Price = printedPrice,
                                                 .Quantity = quantity,
                                                 .Discount = discount,
                                                 .GoodsName = std::move(goodsName),
                                                 .Level = level},
                                                label,
                                                {.PriceIsNet = doc.PrintedPricesNet,
                                                 .NetCalculation = doc.PrintedPricesNet});
    }
    void Root();
    void Header();
    void CompanyBlock(std::string_view name, const PrintCompany& company, const XmlAttributes& attributes = {});
    std::string RemarksText() const;
    void Repayments();
    void ItemisedList();
    void Table(const ItemisedListTable& table, bool withWidth);
    void Positions();
    // A row of the editor's grid, or a position of a cost-estimate group
    // (no order-as name, unit not translated, quantity with fixed decimals,
    // none of the per-row extras).
    enum class RowSource { kEditor, kGroup };
    void EditorRow(const PrintPosition& row, RowSource source);
    void StoredRow(const StoredPrintPosition& row);
    void Composite(std::string_view name, int level, Currency quantity, Currency discount, Currency rate);
    void Groups();
    void RateEntry(int index, Currency net, Currency vat, Currency gross);
    void PartSummary(const trade::VatTotals& sums);
    void Summary();
};

// Opens the "Dokument" element and leaves it open. The other sections are written inside it and
// BuildDocumentXml closes it.
void Writer::Root()
{
    // LastPos is zero-based, so with 10 positions the page ending at index 9 is the last one.
    const bool lastPage = AllPositions() || request.LastPos == static_cast<int>(doc.Positions.size()) - 1;
    std::string mark;
    // The mark needs a template that supports it and either a configured number of copies or
    // output to a file or preview. Documents issued from 2013 on get it only with
    // OriginalCopyAlways. A sales invoice printed from the EU invoice section gets none.
    const bool markApplies = Services().HasOriginalCopyMark(request.TemplateKind) &&
                             !(kind == SectionCode::kSalesInvoice && doc.EditorSection == SectionCode::kEuInvoice) &&
                             (Settings().Copies > 0 || request.ToFileOrPreview) &&
                             (Settings().OriginalCopyAlways || util::YearOfDate(doc.IssueDate) < 2013);
    if (markApplies) {
        if (request.Copy)
            mark = foreign ? "[Copy]" : "[Kopia]";
        else
            mark = foreign ? "[Original]" : "[Oryginał]"_w;
    }
    // The first position is written one-based, so a page starting at index 5 carries "6". The mark
    // attribute is added even when it does not apply, and is then empty.
    XmlAttributes attributes;
    // The waste register has no numbers.
    attributes.Add("Numer", kind == SectionCode::kWaste ? std::string() : doc.Number)
        .Add("Duplikat", XmlFlag(request.Duplicate))
        .Add("OdPozycji", std::to_string(AllPositions() ? 1 : request.FirstPos + 1))
        .Add("OstatniaStrona", XmlFlag(lastPage))
        .Add("OryginałKopia"_w, mark)
        .Add("IssuerAndReceiver", XmlFlag(Settings().IssuerAndReceiver));
    xml.Open("Dokument", attributes);
}

std::string Writer::RemarksText() const
{
    // "|" is the line break of the remarks; RemarksMarkup turns it into markup after this text is
    // complete.
    std::string remarks = doc.Remarks;
    if (!doc.Remarks2.empty())
        remarks += "|" + doc.Remarks2;
    if (!(Settings().ListSourceDocuments || SettlesAdvances()) || doc.Related.empty())
        return remarks;
    std::string list;
    std::string previous;
    for (const RelatedDocument& related : doc.Related) {
        if (!list.empty())
            list += ", ";
        // Headings are compared trimmed and in lower case, so differences in spacing or letter
        // case do not start a new heading.
        const std::string heading = util::LowerCase(util::Trim(related.Heading));
        // A heading is written only when it differs from the one before. Two documents headed
        // "Faktura" numbered 1 and 2, then a "Paragon" numbered 3, give "Faktura nr 1, 2, Paragon
        // nr 3". Only neighbours are compared, so a heading that returns later is written again.
        if (list.empty() || heading != previous)
            list += related.Heading + " nr ";
        list += related.Number;
        previous = heading;
    }
    // The list goes first, and the double "|" leaves an empty line before the remarks. Blank
    // remarks are dropped together with that separator.
    return util::Trim(remarks).empty() ? list : list + "||" + remarks;
}

// Shared by the own company, the buyer or supplier, and the separate receiver. Only the receiver
// passes attributes, which hold its position on the sheet.
void Writer::CompanyBlock(std::string_view name, const PrintCompany& company, const XmlAttributes& attributes)
{
    xml.Open(name, attributes);
    xml.Text("Nazwa", company.Name);
    xml.Text("Ulica", company.Street);
    xml.Text("Kod", company.PostCode);
    xml.Text("Miasto", company.City);
    xml.Text("NIP", company.Nip);
    xml.Text("Regon", company.Regon);
    xml.Text("Bdo", company.Bdo);
    xml.Text("NumerKonta", company.AccountNumber);
    xml.Text("Bank", company.Bank);
    xml.Text("SWIFT", company.Swift);
    // The contacts arrive as finished markup, hence Markup instead of Text. Both optional elements
    // are left out when they have no content.
    if (!company.ContactsMarkup.empty())
        xml.Markup("Telefon", company.ContactsMarkup);
    if (!company.Marks.empty())
        xml.Text("Oznaczenia", company.Marks);
    xml.Close(name);
}

// Runs inside Header, before Positions, so the VAT total used here is the one the Writer started
// with, not one that Groups calculates later.
void Writer::Repayments()
{
    RepaymentsXmlOptions options{.Language = doc.Language,
                                 .VatTotal = totals.TotalVat,
                                 .Extended = Settings().ExtendedRepayments && Settings().Module2Installed};
    Currency repaid{};
    int nonZero = 0;
    for (const PrintRepayment& repayment : doc.Receivable.Repayments) {
        repaid += repayment.Amount;
        nonZero += repayment.Amount.Raw() != 0 ? 1 : 0;
    }
    int usedRates = 0;
    // Holds the last used rate found. It is read only when exactly one rate is used, so it then
    // names that rate and cannot still be -1.
    int usedIndex = -1;
    for (int i = 0; i < totals.RateCount(); ++i)
        if (totals.Used[static_cast<std::size_t>(i)]) {
            ++usedRates;
            usedIndex = i;
        }
    // Splitting a repayment into net and VAT needs one single rate, since a mixed document gives
    // no unique split. A document marked as paid with fewer than two non-zero repayments is not
    // split either. SingleRate then stays empty, and BuildRepaymentsXml takes that as the sign to
    // write no split.
    if (Settings().SplitRepayments && kind != SectionCode::kBill && repaid.Raw() != 0 &&
        (!doc.Receivable.Paid || nonZero >= 2) && usedRates == 1)
        options.SingleRate = context.Rates.Value(usedIndex);
    xml.Raw(BuildRepaymentsXml(doc.Receivable, options, Services()));
}

void Writer::Table(const ItemisedListTable& table, bool withWidth)
{
    static constexpr const char* kAlign[] = {"right", "left", "center"};
    xml.Open("Specyfikacja");
    for (const auto& row : table.Rows) {
        xml.Open("Row");
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A row may have more cells than there are columns; the surplus cells get the default
            // column settings instead of reading past the end.
            const ItemisedListColumn column = c < table.Columns.size() ? table.Columns[c] : ItemisedListColumn{};
            // The clamp keeps the index within the three entries of kAlign even when the stored
            // alignment is out of range.
            const int align = std::clamp(static_cast<int>(column.Align), 0, 2);
            XmlAttributes attributes;
            attributes.Add("Align", kAlign[align]);
            if (withWidth)
                attributes.Add("Width", std::to_string(column.Width));
            xml.Text("Col", row[c], attributes);
        }
        xml.Close("Row");
    }
    xml.Close("Specyfikacja");
}

// Writes the itemised list of the whole document. The lists of single positions go straight to
// Table from EditorRow, without font, title, notes or column widths.
void Writer::ItemisedList()
{
    const DocumentItemisedList& spec = doc.ItemisedList;
    if (!doc.ItemisedListShown || spec.Table.Empty())
        return;
    XmlAttributes attributes;
    attributes.Add("Czcionka", spec.Font).Add("Rozmiar", std::to_string(spec.FontSize));
    xml.Open("Specyfikacja", attributes);
    if (!spec.Title.empty())
        xml.Text("Tytuł"_w, spec.Title);
    // Table opens an element of the same name, so the rows end up one level deeper, between the
    // title and the notes.
    Table(spec.Table, true);
    if (!spec.Notes.empty())
        xml.Text("Uwagi", spec.Notes);
    xml.Close("Specyfikacja");
}

// Writes everything that stands before the positions. Which elements appear depends on the print
// kind, and the repayments and the itemised list are written from here too.
void Writer::Header()
{
    const std::string heading = Services().DocumentHeading(kind, doc.Key, doc.IssueDate, doc.Language);
    if (!heading.empty())
        xml.Text("Tytuł"_w, heading);
    // A duplicate carries the day it is printed instead of the original issue date.
    xml.Text("DataWystawienia", XmlDateByLanguage(request.Duplicate ? doc.Today : doc.IssueDate, foreign));
    const bool party = model::HasBuyer(kind);
    if (party) {
        xml.Text("MiejsceWystawienia", doc.PlaceOfIssue);
        xml.Markup("Uwagi", RemarksMarkup(RemarksText()));
        xml.Text("Wystawił"_w, doc.Issuer);
        if (!doc.ReceivedBy.empty())
            xml.Text("Odebrał"_w, doc.ReceivedBy);
    }
    if (kind == SectionCode::kSalesInvoice) {
        std::string marks;
        for (const std::string& mark : doc.InvoiceMarks)
            marks += (marks.empty() ? "" : ", ") + mark;
        if (Settings().PrintGtu) {
            std::vector<std::string> codes;
            // Collects each code once, in the order of first appearance. Rows with "01", "-",
            // "05", "01" give "GTU_01, GTU_05". The whole document is searched, even when only a
            // range of positions is printed.
            for (const PrintPosition& row : doc.Positions)
                if (!row.Gtu.empty() && row.Gtu != "-" && std::find(codes.begin(), codes.end(), row.Gtu) == codes.end())
                    codes.push_back(row.Gtu);
            std::string gtu;
            for (const std::string& code : codes)
                gtu += (gtu.empty() ? "GTU_" : ", GTU_") + code;
            if (!gtu.empty())
                marks += (marks.empty() ? "" : ", ") + gtu;
        }
        if (!marks.empty())
            xml.Text("Oznaczenia", marks);
    }
    if (kind != SectionCode::kWaste) {
        xml.Text("NazwaPKWiU", WithoutCaptionSymbols(Settings().OwnSymbol ? Settings().OwnSymbolName : "PKWiU"));
        xml.Flag("Netto", doc.PrintedPricesNet);
        xml.Text("Waluta", CurrencyCode());
    }
    if (kind == SectionCode::kEuInvoice && !doc.Receivable.CurrencyCode.empty())
        xml.Text("Kurs", XmlRate(doc.ExchangeRate));
    if (kind == SectionCode::kWaste)
        xml.Text("Miesiąc"_w, doc.MonthName);
    const bool noSaleFields = !model::PrintsSaleDetails(kind);
    // Type 0 leaves the sale date out. Type 2 prints only month and year, except for orders and
    // purchases, which keep the full date.
    if (!noSaleFields && Settings().SaleDateType != 0) {
        const bool monthOnly = Settings().SaleDateType == 2 && !model::IsOrderOrPurchase(kind);
        std::string label = Settings().SaleDateLabel;
        // Documents issued before 2013 get one of two fixed labels, whatever label is set in the
        // settings.
        if (util::YearOfDate(doc.IssueDate) < 2013)
            label = Settings().SaleDateType == 2 ? "Miesiąc sprzedaży"_w : "Data sprzedaży"_w;
        XmlAttributes attributes;
        attributes.Add("Label", label);
        xml.Text("DelyDate", monthOnly ? XmlMonthYear(doc.SaleDate) : XmlDateByLanguage(doc.SaleDate, foreign),
                 attributes);
    }
    if (!noSaleFields && doc.TransportUsed)
        xml.Text("ŚrodekTransportu"_w, Translate(doc.Transport));
    if (kind == SectionCode::kCorrection) {
        xml.Text("Przyczyna", doc.CorrectionReason);
        // Without a corrected document there is nothing the element could
        // name: it is left out.
        if (!doc.Related.empty()) {
            const RelatedDocument& source = doc.Related.front();
            XmlAttributes attributes;
            attributes.Add("Tytuł"_w, source.Heading)
                .Add("Numer", source.Number)
                .Add("DataWystawienia", XmlDate(source.IssueDate));
            xml.Open("Dotyczy");
            xml.Empty("Dokument", attributes);
            xml.Close("Dotyczy");
        }
    }
    if (model::PrintsPaymentTerms(kind)) {
        xml.Text("SposóbZapłaty"_w, Translate(doc.PaymentMethod));
        if (Settings().PrintDueDate)
            xml.Text("TerminZapłaty"_w, XmlDate(doc.DueDate));
        Repayments();
    }
    if (kind == SectionCode::kDeliveryNote) {
        xml.Flag("DrukujCeny", !Settings().DeliveryNotePrintPrices || doc.PrintPricesField == "Drukuj");
        // The flag is the reverse of WithoutInvoice: it is cleared when the document says "Bez" or
        // the bills section is on.
        xml.Flag("Faktura", !WithoutInvoice());
    }
    CompanyBlock("Firma", doc.OwnCompany);
    if (party) {
        // On an order the other party is the supplier. The "rr" print also has the order kind, but
        // there the party is written as the buyer.
        CompanyBlock(kind == SectionCode::kOrder && !rr ? "Dostawca" : "Nabywca", doc.Buyer);
        if (doc.SeparateReceiver) {
            XmlAttributes attributes;
            // The settings are turned into offsets from 120 and 55, so a receiver set to exactly
            // those values is written with X and Y of 0.
            attributes.AddAmount("X", Settings().ReceiverX - Currency::FromUnits(120))
                .AddAmount("Y", Settings().ReceiverY - Currency::FromUnits(55));
            CompanyBlock("Odbiorca", doc.Receiver, attributes);
        }
    }
    if (rr) {
        // Missing data falls back to default values, so the "RR" element is present on every "rr"
        // print.
        const RrData data = doc.Rr.value_or(RrData{});
        xml.Open("RR");
        xml.Text("SeriaDowodu", data.IdSeries);
        xml.Text("NrDowodu", data.IdNumber);
        xml.Text("WydanyDnia", XmlDate(data.IdIssueDate));
        xml.Text("WydanyPrzez", data.IdIssuedBy);
        xml.Amount("StawkaZwrotu", data.RefundRate);
        xml.Close("RR");
    }
    // Integer division leaves only whole containers in the test. A count of 0.5 gives 0 and the
    // element is skipped, while 2.5 gives 2 and it is written.
    if (doc.ContainersUsed && doc.Containers.Raw() / Currency::kScale != 0)
        xml.Text("IlośćPojemników"_w, XmlWhole(doc.Containers));
    ItemisedList();
}

// Hands a position made of components to the composite writer and inserts its XML unchanged.
// Without such a writer in the context the position leaves no trace in the output.
void Writer::Composite(std::string_view name, int level, Currency quantity, Currency discount, Currency rate)
{
    if (!context.Composites)
        return;
    xml.Raw(context.Composites->CompositeXml({.Name = std::string(name),
                                              .PriceLevel = level,
                                              .Quantity = quantity,
                                              .Discount = discount,
                                              .Rate = rate,
                                              .PrintedPricesNet = doc.PrintedPricesNet,
                                              .Kind = kind,
                                              .PricesNet = doc.PricesNet,
                                              .DocumentComposites = doc.Composites}));
}

void Writer::EditorRow(const PrintPosition& row, RowSource source)
{
    // The quantity is parsed back from the same text that gets printed for editor rows, so the
    // amounts agree with the quantity shown.
    const std::string quantityText = XmlQuantityFromGrid(row.QuantityText);
    const Currency quantity = ParseXmlNumber(quantityText);
    // The components label marks a composite, not a VAT rate, so it has to be caught before any
    // rate is looked up by label.
    if (row.VatLabel == trade::ComponentsRateLabel()) {
        Composite(row.Name, row.PriceLevel, quantity, row.Discount, doc.ExchangeRate);
        return;
    }
    const bool fromEditor = source == RowSource::kEditor;
    const bool orderAs = fromEditor && kind == SectionCode::kOrder && Settings().OrderAsNames;
    const std::string name = orderAs ? row.OrderAsName : row.Name;
    // A row with a blank name writes nothing. When order names are in use the test applies to that
    // name, so a row with goods but no order name is skipped as well.
    if (util::Trim(name).empty())
        return;
    const Currency rate = context.Rates.ValueByName(row.VatLabel);
    const Currency price = PrintedPrice(row.Price, row.VatLabel);
    // Computed goods are passed without a name, while the row is still printed under its own.
    const trade::PositionAmounts amounts = Amounts(price, quantity, row.Discount, row.VatLabel,
                                                   row.ComputedGoods ? std::string() : row.Name, row.PriceLevel);
    // Kept values take precedence over the current ones for name, PKWiU and unit. A name used for
    // ordering is the exception and is printed as it stands.
    const std::string printedName = orderAs ? name : row.KeptName.value_or(name);
    const std::string pkwiu = row.KeptPkwiu.value_or(row.Pkwiu);
    const std::string unit = row.KeptUnit.value_or(row.Unit);

    xml.Open("Towar");
    xml.Text("Nazwa", (row.MarkAsService ? "U/" : "") + printedName);
    if (!pkwiu.empty())
        xml.Text("PKWiU", pkwiu);
    xml.Text("Jm", fromEditor ? Translate(unit) : unit);
    xml.Amount("Rabat", row.Discount);
    xml.Text("Ilość"_w, fromEditor ? quantityText : XmlNumber(quantity, Settings().ThreeDecimals ? 3 : 2));
    xml.Amount(PriceTag(), price);
    // This print shows the unit price in both modes. The target flag is the opposite of the one in
    // PrintedPrice and the start is again the document's own price, so the second price does not
    // inherit the rounding of the first.
    if (rr)
        xml.Amount(OtherPriceTag(),
                   trade::ConvertNetGross(row.Price, {.ToGross = doc.PrintedPricesNet, .AmountIsGross = !doc.PricesNet},
                                          rate));
    xml.Amount("CenaRabatowa", trade::DiscountRounded(price, row.Discount));
    xml.Amount("WartośćNetto"_w, amounts.Net);
    xml.Text("StawkaVAT", PrintedVatLabel(row.VatLabel, context.Rates));
    xml.Amount("WartośćVAT"_w, amounts.Vat);
    xml.Amount("WartośćBrutto"_w, amounts.Gross);
    if (fromEditor) {
        // This tests the section the document was edited in, not the print kind, so the remarks
        // follow the source document even under another template.
        if ((doc.EditorSection == SectionCode::kOrder && Settings().OrderPositionRemarks) ||
            (doc.EditorSection == SectionCode::kDeliveryNote && Settings().DeliveryNotePositionRemarks))
            xml.Text("Uwagi", row.Remarks);
        if (doc.ItemisedListShown && !row.ItemisedList.Empty())
            Table(row.ItemisedList, false);
        if (model::IsForeignTradeInvoice(kind)) {
            const PositionPackaging& p = row.Packaging;
            xml.Text("Opakowanie", Translate(p.Name));
            xml.Amount("WagaTowaru", p.GoodsWeight);
            xml.Amount("WagaOpakowania", p.PackagingWeight);
            xml.Amount("IlośćOpakowań"_w, p.Packages);
            // Goods weight is multiplied by the quantity sold, packaging weight by the number of
            // packages. Goods of 0.5 in a quantity of 10 give 5; packaging of 2 with 3 packages
            // gives 6.
            xml.Amount("WagaTowaruRazem", trade::MultiplyRounded(p.GoodsWeight, quantity));
            xml.Amount("WagaOpakowaniaRazem", trade::MultiplyRounded(p.PackagingWeight, p.Packages));
        }
    }
    xml.Close("Towar");
}

// Writes a position as it was before a correction. Unlike EditorRow it has a numeric quantity, no
// kept values and no extras, but prices and amounts take the same path, so both halves of a
// correction can be compared.
void Writer::StoredRow(const StoredPrintPosition& row)
{
    if (row.VatLabel == trade::ComponentsRateLabel()) {
        Composite(row.Name, row.PriceLevel, row.Quantity, row.Discount, doc.ExchangeRate);
        return;
    }
    const Currency price = PrintedPrice(row.Price, row.VatLabel);
    const trade::PositionAmounts amounts =
        Amounts(price, row.Quantity, row.Discount, row.VatLabel, row.Name, row.PriceLevel);
    xml.Open("Towar");
    xml.Text("Nazwa", (row.MarkAsService ? "U/" : "") + row.Name);
    if (!row.Pkwiu.empty())
        xml.Text("PKWiU", row.Pkwiu);
    xml.Text("Jm", Translate(row.Unit));
    xml.Amount("Rabat", row.Discount);
    xml.Text("Ilość"_w, XmlShortNumber(row.Quantity));
    xml.Amount(PriceTag(), price);
    xml.Amount("CenaRabatowa", trade::DiscountRounded(price, row.Discount));
    xml.Amount("WartośćNetto"_w, amounts.Net);
    xml.Text("StawkaVAT", PrintedVatLabel(row.VatLabel, context.Rates));
    xml.Amount("WartośćVAT"_w, amounts.Vat);
    xml.Amount("WartośćBrutto"_w, amounts.Gross);
    xml.Close("Towar");
}

// Writes the cost estimate group by group. The totals run on across the groups, and each group's
// own figures are the growth since the group before.
void Writer::Groups()
{
    const trade::TotalsCalculation calculation{.PriceIsNet = doc.PrintedPricesNet,
                                               .NetCalculation = doc.PrintedPricesNet,
                                               .CurrencyRate = doc.ExchangeRate};
    totals.Reset(context.Rates.Count());
    bool first = true;
    for (const CostEstimateGroup& group : doc.Groups) {
        // The first position decides for the group: if its name is blank the whole group is
        // skipped and adds nothing to the totals.
        if (group.Positions.empty() || util::Trim(group.Positions.front().Name).empty())
            continue;
        // With a total net of 100 after the first group and 250 after the second, the second group
        // is written with 150.
        const Currency netBefore = first ? Currency{} : totals.TotalNet;
        const Currency vatBefore = first ? Currency{} : totals.TotalVat;
        // The group element carries its sums as attributes, and these are known only after its
        // rows are done. The rows therefore go into a fresh builder while the outer one is set
        // aside.
        PrintXmlBuilder outer = std::move(xml);
        xml = PrintXmlBuilder();
        std::vector<trade::TotalsRow> rows;
        for (const PrintPosition& row : group.Positions) {
            EditorRow(row, RowSource::kGroup);
            const Currency quantity = ParseXmlNumber(XmlQuantityFromGrid(row.QuantityText));
            // EditorRow returns no amounts, so they are calculated again here. The arguments have
            // to stay the same as in that method, or the printed rows and the group sums would
            // drift apart.
            const trade::PositionAmounts amounts =
                Amounts(PrintedPrice(row.Price, row.VatLabel), quantity, row.Discount, row.VatLabel,
                        row.ComputedGoods ? std::string() : row.Name, row.PriceLevel);
            rows.push_back({.RateLabel = row.VatLabel,
                            .Net = amounts.Net,
                            .Vat = amounts.Vat,
                            .Gross = amounts.Gross,
                            .GoodsName = row.Name,
                            .Quantity = quantity,
                            .Discount = row.Discount,
                            .Level = row.PriceLevel});
        }
        // The flag stays true until one group has really been summed, so skipped groups at the
        // start do not use it up.
        trade::SumByVatRate(totals, rows, context.Rates, calculation, first);
        first = false;
        // The inner text must be taken before the outer builder is moved back, because that
        // assignment replaces the builder holding it.
        const std::string inner = xml.Take();
        xml = std::move(outer);
        const Currency net = totals.TotalNet - netBefore;
        const Currency vat = totals.TotalVat - vatBefore;
        XmlAttributes attributes;
        attributes.AddAmount("Netto", net).AddAmount("VAT", vat).AddAmount("Brutto", net + vat);
        if (group.Header)
            attributes.Add("Nagłówek"_w, *group.Header);
        xml.Markup("Grupa", inner, attributes);
    }
}

void Writer::RateEntry(int index, Currency net, Currency vat, Currency gross)
{
    XmlAttributes attributes;
    attributes.Add("Symbol", PrintedVatLabel(context.Rates.Name(index), context.Rates))
        .AddAmount("WartośćNetto"_w, net)
        .AddAmount("WartośćVAT"_w, vat)
        .AddAmount("WartośćBrutto"_w, gross);
    xml.Empty("Stawka", attributes);
}

// Sums for one half of a correction. The gross is the rounded sum of net and VAT, not a sum of the
// gross values per rate.
void Writer::PartSummary(const trade::VatTotals& sums)
{
    xml.Open("Podsumowanie");
    for (int i = 0; i < sums.RateCount(); ++i)
        if (sums.Used[static_cast<std::size_t>(i)])
            RateEntry(i, sums.Net[static_cast<std::size_t>(i)], sums.Vat[static_cast<std::size_t>(i)],
                      sums.Gross[static_cast<std::size_t>(i)]);
    xml.Amount("Netto", sums.TotalNet);
    xml.Amount("VAT", sums.TotalVat);
    xml.Amount("Brutto", trade::RoundMoney(sums.TotalNet + sums.TotalVat));
    xml.Close("Podsumowanie");
}

void Writer::Positions()
{
    XmlAttributes attributes;
    // The two settings exclude each other in the output, and three decimals win when both are on.
    if (Settings().ThreeDecimals)
        attributes.Add("TrzyCyfry", "1");
    else if (Settings().WholeQuantities)
        attributes.Add("Całkowite"_w, "1");
    if (kind == SectionCode::kSalesInvoice && Settings().SumQuantities) {
        bool same = true;
        // The first non-empty unit becomes the yardstick for the rows after it. If no row has a
        // unit, they count as the same.
        std::optional<std::string> first;
        for (const PrintPosition& row : doc.Positions) {
            const std::string unit = row.KeptUnit.value_or(row.Unit);
            if (!first) {
                if (!unit.empty())
                    first = unit;
            } else if (unit != *first) {
                same = false;
            }
        }
        attributes.Add("Sumuj", "1").Add("TaSamaJm", XmlFlag(same));
    }
    if (kind == SectionCode::kOrder)
        attributes.Add("PrintPrices", XmlFlag(Settings().PricesOnOrders));
    xml.Open("Pozycje", attributes);
    // Limits the rows to the requested page range. Cost-estimate groups and the rows before a
    // correction do not go through here and are written in full.
    auto editorRows = [&] {
        for (std::size_t i = 0; i < doc.Positions.size(); ++i) {
            const int index = static_cast<int>(i);
            if (AllPositions() || (index >= request.FirstPos && index <= request.LastPos))
                EditorRow(doc.Positions[i], RowSource::kEditor);
        }
    };
    if (kind == SectionCode::kCorrection) {
        xml.Open("Przed");
        for (const StoredPrintPosition& row : doc.BeforePositions)
            StoredRow(row);
        PartSummary(doc.BeforeTotals);
        xml.Close("Przed");
        xml.Open("Po");
        editorRows();
        PartSummary(totals);
        xml.Close("Po");
    } else if (kind == SectionCode::kCostEstimate) {
        // Groups recalculates the totals from the rows it writes, so it has to run before Summary.
        // A caller that supplied a target also gets these totals back.
        Groups();
        if (context.CostEstimateTotals)
            *context.CostEstimateTotals = totals;
    } else {
        editorRows();
    }
    xml.Close("Pozycje");
}

void Writer::Summary()
{
    xml.Open("Podsumowanie");
    // Corrections and invoices settling advances show only the change. A net of 100 before and 80
    // after is written as -20.
    if (kind == SectionCode::kCorrection || SettlesAdvances()) {
        const trade::VatTotals& before = doc.BeforeTotals;
        for (int i = 0; i < totals.RateCount(); ++i) {
            const auto n = static_cast<std::size_t>(i);
            const bool usedBefore = n < before.Used.size() && before.Used[n];
            // A rate used on either side gets an entry, so one that the correction removed still
            // appears with its amounts taken back.
            if (!totals.Used[n] && !usedBefore)
                continue;
            // The earlier totals may cover fewer rates than the current ones; a missing entry
            // counts as zero.
            auto at = [&](const std::vector<Currency>& v) { return n < v.size() ? v[n] : Currency{}; };
            RateEntry(i, at(totals.Net) - at(before.Net), at(totals.Vat) - at(before.Vat),
                      at(totals.Gross) - at(before.Gross));
        }
        // Each side is rounded before the subtraction, so the result is the difference of two
        // rounded amounts, which can differ from the rounded difference.
        const Currency gross =
            trade::RoundMoney(totals.TotalGross()) - trade::RoundMoney(before.TotalNet + before.TotalVat);
        xml.Amount("Netto", totals.TotalNet - before.TotalNet);
        xml.Amount("VAT", totals.TotalVat - before.TotalVat);
        xml.Amount("Brutto", gross);
        // The words are made from the absolute value; the sign is visible only in the "Brutto"
        // element.
        xml.Text("Słownie"_w,
                 Services().AmountInWords(gross.Raw() < 0 ? -gross : gross, doc.Receivable.CurrencyCode, foreign));
    } else {
        if (model::PrintsSaleDetails(kind))
            for (int i = 0; i < totals.RateCount(); ++i) {
                const auto n = static_cast<std::size_t>(i);
                if (totals.Used[n])
                    RateEntry(i, totals.Net[n], totals.Vat[n], totals.Gross[n]);
            }
        Currency vat = totals.TotalVat;
        // On this print the VAT is the refund, worked out as a percentage of the total net instead
        // of summed from the rates. The gross and the amount in words below use this value too.
        if (rr)
            vat = util::PercentOfToHundredths(totals.TotalNet, doc.Rr.value_or(RrData{}).RefundRate);
        xml.Amount("Netto", totals.TotalNet);
        xml.Amount("VAT", vat);
        const bool standsAlone = WithoutInvoice();
        // With the setting on, a delivery note leaves out the gross unless no invoice will follow
        // it. The amount in words on a delivery note depends on that same condition.
        if (!(kind == SectionCode::kDeliveryNote && Settings().DeliveryNoteWithoutGross && !standsAlone))
            xml.Amount("Brutto", totals.TotalNet + vat);
        if (model::PrintsAmountInWords(kind) && (kind != SectionCode::kDeliveryNote || standsAlone))
            xml.Text("Słownie"_w,
                     Services().AmountInWords(totals.TotalNet + vat, doc.Receivable.CurrencyCode, foreign));
    }
    xml.Close("Podsumowanie");
}

}  // namespace

// The template gives the kind, and the editor's section refines it where several kinds share a
// template. An export template for an EU invoice prints as the EU invoice, and a sales template
// keeps a proforma or advance invoice as such. The names "revvat" and "rr" are consulted only when
// the services return the zero code; other templates with that code keep it.
model::SectionCode PrintKindOf(const PrintRequest& request, model::SectionCode editorSection,
                               const PrintXmlServices& services)
{
    SectionCode kind = services.KindOfTemplate(request.TemplateKind);
    if (kind == SectionCode::kExportInvoice && editorSection == SectionCode::kEuInvoice)
        kind = SectionCode::kEuInvoice;
    else if (kind == SectionCode::kSalesInvoice &&
             (editorSection == SectionCode::kProforma || editorSection == SectionCode::kAdvanceInvoice))
        kind = editorSection;
    else if (model::ToInt(kind) == 0 && request.TemplateKind == "revvat")
        kind = SectionCode::kSalesInvoice;
    else if (model::ToInt(kind) == 0 && request.TemplateKind == "rr")
        kind = SectionCode::kOrder;
    return kind;
}

std::string BuildDocumentXml(const DocumentPrintData& document, const PrintRequest& request,
                             const DocumentXmlContext& context)
{
    // The totals are copied, so the recalculation for a cost estimate leaves the caller's document
    // unchanged.
    Writer writer{.doc = document,
                  .request = request,
                  .context = context,
                  .kind = PrintKindOf(request, document.EditorSection, context.Services),
                  .rr = request.TemplateKind == "rr",
                  .foreign = IsForeign(document.Language),
                  .xml = {},
                  .totals = document.Totals};
    // Totals and rates are addressed by the same index, so the totals must cover at least as many
    // rates as the current list before anything is written.
    if (writer.totals.RateCount() < context.Rates.Count())
        writer.totals.Reset(context.Rates.Count());
    writer.Root();
    writer.Header();
    writer.Positions();
    writer.Summary();
    writer.xml.Close("Dokument");
    return writer.xml.Take();
}

// Writes the repayments and the amount still open, with net and VAT parts when a single rate is
// given. A first pass works out the parts and a second writes the entries, because the attributes
// of the enclosing element already need the VAT repaid in total.
std::string BuildRepaymentsXml(const PrintReceivable& receivable, const RepaymentsXmlOptions& options,
                               const PrintXmlServices& services)
{
    const bool foreign = IsForeign(options.Language);
    Currency repaymentsVat{};
    std::vector<std::pair<Currency, Currency>> split;  // net, VAT
    Currency repaid{};
    for (const PrintRepayment& repayment : receivable.Repayments) {
        // Repayments without a split still get an empty slot, which keeps the indexes of both
        // lists aligned for the second loop.
        if (repayment.Amount.Raw() == 0 || !options.SingleRate) {
            split.emplace_back();
            continue;
        }
        repaid += repayment.Amount;
        Currency vat;
        // The repayment that brings the sum exactly to the receivable takes all the VAT left, so
        // rounding differences end there. For 123 with 23 VAT at 23 %, a repayment of 100 gives
        // net 81.30 and VAT 18.70 when rounded to hundredths; the closing 23 then gets VAT 4.30
        // and net 18.70.
        if (repaid == receivable.Amount) {
            vat = options.VatTotal - repaymentsVat;
        } else {
            const Currency net = trade::DivideOnePlusRounded(repayment.Amount, *options.SingleRate);
            vat = repayment.Amount - net;
        }
        repaymentsVat += vat;
        split.emplace_back(repayment.Amount - vat, vat);
    }
    XmlAttributes attributes;
    attributes.AddAmount("Pozostało"_w, receivable.Remaining).Add("Prosta", options.Extended ? "0" : "1");
    if (options.SingleRate && receivable.Remaining.Raw() != 0) {
        // The open part takes the VAT not yet covered by repayments, and its net is the rest. In a
        // case with 23 still open and 18.70 of 23 VAT repaid, that is 4.30 VAT and 18.70 net.
        const Currency openVat = options.VatTotal - repaymentsVat;
        attributes.AddAmount("PozostałoNetto"_w, receivable.Remaining - openVat).AddAmount("PozostałoVAT"_w, openVat);
    }
    PrintXmlBuilder xml;
    xml.Open("Zapłacono"_w, attributes);
    for (std::size_t i = 0; i < receivable.Repayments.size(); ++i) {
        const PrintRepayment& repayment = receivable.Repayments[i];
        if (repayment.Amount.Raw() == 0)
            continue;
        XmlAttributes entry;
        entry.AddAmount("Kwota", repayment.Amount)
            .Add("Data", XmlDateByLanguage(repayment.Date, foreign))
            .Add("Tytuł"_w, services.Translate(repayment.Title, options.Language))
            .Add("Nr", repayment.Number);
        if (options.SingleRate)
            entry.AddAmount("Netto", split[i].first).AddAmount("VAT", split[i].second);
        xml.Empty("Spłata"_w, entry);
    }
    xml.Close("Zapłacono"_w);
    return xml.Take();
}

// Copies the lines in their order into the container type the shared company formatter accepts, so
// contacts are marked up by that formatter and not here.
std::string ContactsPrintMarkup(const util::TStringList& lines)
{
    std::vector<std::string> contacts;
    for (int i = 0; i < lines.Count(); ++i)
        contacts.push_back(lines[i]);
    return trade::CompanyContactsMarkup(contacts);
}

// Shortens a rate label for print. Labels without a percent sign stay as they are, the components
// label becomes empty, and other percentages are printed from the value in the rate list. A raw
// value of 2300 gives "23"; the integer division drops hundredths of a percent.
std::string PrintedVatLabel(std::string_view label, const trade::VatRateList& rates)
{
    if (label == "zw.")
        return std::string(label);
    if (label == trade::ComponentsRateLabel())
        return {};
    if (label.find('%') == std::string_view::npos)
        return std::string(label);
    // These labels are cut at the space, so "22 %" gives "22" from the text alone, without needing
    // an entry in the rate list.
    for (std::string_view old : {"0 %", "3 %", "7 %", "12 %", "22 %"})
        if (label == old)
            return std::string(label.substr(0, label.find(' ')));
    // The value in ten-thousandths is the rate in hundredths of a percent.
    return std::to_string(rates.ValueByName(label).Raw() / 100);
}

}  // namespace orv::output
