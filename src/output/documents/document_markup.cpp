/*
 * Fills a text template with a document's values and returns the bytes for a text printer. One
 * string passes through all the steps: TemplateText brings it into the Mazovia code page and adds
 * the footer, the fill functions replace its field tags in place, and MarkupToPrinterCodes turns
 * the finished text into printer codes at the very end. Values are converted before they go in,
 * because the text around them already is. Position lines are made from a block cut out of the
 * text, so the tags in that block are filled apart from the document's own.
 */
#include "output/documents/document_markup.h"

#include "app/vouchers/cash_voucher.h"
#include "output/log_category.h"
#include "output/render/print_footer.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/vat_totals.h"
#include "trade/companies/company_print.h"
#include "trade/records/document_record.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/files/files.h"
#include "util/lists/string_list.h"
#include "util/text/code_page_converter.h"
#include "util/text/text_helpers.h"
#include "util/text/text_printer_template.h"

#include <algorithm>
#include <vector>

namespace orv::output {

using namespace orv::literals;

namespace {

constexpr std::string_view kIfDiscount = "<if rab=";
constexpr std::string_view kLineBreak = "\r\n";
constexpr util::FixedWidthFieldOptions kRight{.AlignRight = true};
constexpr util::FixedWidthFieldOptions kWrapped{.Wrap = true};

// The template's text with its line breaks made CR LF and the last one
// dropped, the footer appended, in the Mazovia code page.
std::string TemplateText(std::string_view stored, std::string_view title)
{
    util::TStringList lines;
    lines.SetText(stored);
    std::string text = lines.Text();
    // A text shorter than a line break would make the unsigned subtraction wrap, hence the check.
    if (text.size() >= kLineBreak.size())
        text.resize(text.size() - kLineBreak.size());
    // The footer goes on before the conversion, so the title in it passes through the same code
    // page tables as the template.
    text += GetPrintFooter(kTextPrintoutFooter, title);
    util::TKonwerter converter;
    converter.SetCRLF(false);
    return converter.ConvertTables(text, util::TKody::kLat, util::TKody::kMaz);
}

// A Windows-1250 value converted and filled.
void FillText(std::string& text, std::string_view tag, std::string_view value,
              util::FixedWidthFieldOptions options = {})
{
    // The tag is given only up to its "d="; the width that follows is read from the template, so a
    // column is widened there and not here.
    util::FillFixedWidthField(tag, util::ConvertToMazovia(value), text, options);
}

// Two decimals without thousands separators ("%f").
std::string Plain(Currency value) { return util::FormatNumberSpec("%f", value); }

// Two decimals with the thousands apart by a plain space ("%n"): the
// no-break space of the number format would be "Ź" in Mazovia.
std::string Grouped(Currency value)
{
    std::string text = util::FormatNumberSpec("%n", value);
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    return text;
}

// "0,00" in the number format's decimal separator.
std::string ZeroAmount() { return Plain(Currency()); }

void FillAmount(std::string& text, std::string_view tag, Currency value)
{
    util::FillFixedWidthField(tag, Plain(value), text, kRight);
}

// The remarks and the second remarks as one line: each "|" a space.
std::string RemarksLine(const DocumentPrintData& data)
{
    std::string remarks = data.Remarks;
    // The joining "|" becomes a blank with the others below: "a|b" and "c" print as "a b c".
    if (!data.Remarks2.empty())
        remarks += "|" + data.Remarks2;
    std::replace(remarks.begin(), remarks.end(), '|', ' ');
    return remarks;
}

// Takes the sums before from BeforeTotals, so MeasureAgainst must have run for a document that has
// any. Only the first related document decides whether advance invoices are settled; those after
// it are not looked at.
Currency AmountToPay(const DocumentPrintData& data)
{
    const bool settlesAdvances =
        !data.Related.empty() && data.Related.front().Kind == model::SectionCode::kAdvanceInvoice;
    return trade::AmountToPay(data.Totals, data.EditorSection,
                              {.Net = data.BeforeTotals.TotalNet,
                               .Vat = data.BeforeTotals.TotalVat,
                               .SettlesAdvanceInvoices = settlesAdvances});
}

// The due date, followed by what was paid when the repayments sum to
// anything.
std::string DueDateText(const DocumentPrintData& data)
{
    // Repayments of 100,00 and 50,00 add "[Zapłacono: 150,00 zł]" after the date. The sum decides,
    // not the number of entries: 50,00 and -50,00 add nothing.
    Currency repaid;
    for (const PrintRepayment& repayment : data.Receivable.Repayments)
        repaid += repayment.Amount;
    std::string text = util::DateToDotted(data.DueDate);
    if (repaid.Raw() != 0)
        text += " [Zapłacono: "_w + Grouped(repaid) + " zł]"_w;
    return text;
}

// ---- The VAT summary -------------------------------------------------------------

// The rate's name in its summary tags: "23", "8", "zw".
std::string SummaryTagLabel(std::string_view rate, const trade::VatRateList& rates)
{
    // The lower case matters, since the result is searched for in the template as part of a tag
    // name such as "zwnetto".
    return util::LowerCase(trade::GetPrintedVatRate(rate, false, rates));
}

// The rate column of a summary row: a blank and the rate as printed, five
// characters.
std::string RateColumn(std::string_view rate, const trade::VatRateList& rates)
{
    // A rate printed in three characters makes four with the blank and gets one more behind it. A
    // longer text is not cut, so a rate of more than four characters would push the columns after
    // it to the right.
    std::string column = " " + trade::GetPrintedVatRate(rate, true, rates);
    if (column.size() < 5)
        column.append(5 - column.size(), ' ');
    return util::ConvertToMazovia(column);
}

// The end of the first field of the tag (the tag, its width digits and the
// two closing characters); npos without one.
std::size_t FieldEnd(const std::string& text, std::string_view tag)
{
    // For the tag "23netto d=" with the width 10, the position moves past the tag, then past "10",
    // then past the two closing characters. The result is the index of the first character after
    // the field, held to the end of the text when the field is cut short.
    std::size_t at = text.find(tag);
    if (at == std::string::npos)
        return at;
    at += tag.size();
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    return std::min(at + 2, text.size());
}

struct RateSums {
    Currency Net;
    Currency Vat;
    Currency Gross;
};

// The label picks the row, the sums fill it, and the two need not belong to the same rate:
// TakeOverUnusedRow passes the label of an unused rate with the sums of a missing one.
void FillRateRow(std::string& text, std::string_view label, const RateSums& sums)
{
    FillAmount(text, "<" + std::string(label) + "netto d=", sums.Net);
    FillAmount(text, "<" + std::string(label) + "vat d=", sums.Vat);
    FillAmount(text, "<" + std::string(label) + "brutto d=", sums.Gross);
}

// Takes over the row of the last unused rate whose net and VAT fields are
// both in the text for the missing rate; false when there is none.
bool TakeOverUnusedRow(std::string& text, std::vector<int>& unused, int missing, const RateSums& sums,
                       const trade::VatRateList& rates)
{
    // Goes from the last rate to the first; testing before the decrement lets the unsigned index
    // stop at 0.
    for (std::size_t i = unused.size(); i-- > 0;) {
        const std::string label = SummaryTagLabel(rates.Name(unused[i]), rates);
        const std::size_t netEnd = FieldEnd(text, "<" + label + "netto d=");
        const std::size_t vatStart = text.find("<" + label + "vat");
        // Both fields are needed in this order, because the text between them is the rate column
        // that gets replaced.
        if (netEnd == std::string::npos || vatStart == std::string::npos || vatStart < netEnd)
            continue;
        // If the row of 8% is taken for 5%, the text between its net and VAT fields becomes the 5%
        // column, and the tags still named after 8 receive the sums of 5%.
        text.replace(netEnd, vatStart - netEnd, RateColumn(rates.Name(missing), rates));
        FillRateRow(text, label, sums);
        // Drops the rate just used and also those after it, which were passed over for want of a
        // usable row. With three unused rates, the last without a row and the second taken, only
        // the first is left for the next call.
        unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(i), unused.end());
        return true;
    }
    return false;
}

// A new row for the missing rate above the first line that holds a blank
// and the left tee of the table's bottom edge; nothing without such a line.
void AddRowAboveBottomEdge(std::string& text, int missing, const RateSums& sums, const trade::VatRateList& rates)
{
    const std::size_t edge = text.find(" \xC3");
    if (edge == std::string::npos)
        return;
    // The break that starts the edge line is the place to insert. The new row brings its own break
    // in front, so it lands between the line above and the edge, and a second added row comes
    // below the first.
    const std::size_t lineBreak = text.rfind(kLineBreak, edge);
    if (lineBreak == std::string::npos)
        return;
    // The row borrows the tags of the label "0" just long enough for FillRateRow to fill them.
    // Between the two bars it holds 10 + 5 + 9 + 1 + 10 = 35 characters, so a change to one width
    // or to RateColumn moves the closing bar.
    const std::string row = std::string(kLineBreak) + std::string(97, ' ') + "\xB3<0netto d=10/>" +
                            RateColumn(rates.Name(missing), rates) + "<0vat d=9/> <0brutto d=10/>\xB3";
    text.insert(lineBreak, row);
    FillRateRow(text, "0", sums);
}

void FillVatSummary(std::string& text, const DocumentPrintData& data, const trade::VatRateList& rates)
{
    const trade::VatTotals& totals = data.Totals;
    // An index past the end of a totals list reads as zero, so totals made for fewer rates than
    // the table has do no harm.
    const auto sumsOf = [&totals](int index) {
        const auto n = static_cast<std::size_t>(index);
        const auto at = [n](const std::vector<Currency>& v) { return n < v.size() ? v[n] : Currency(); };
        return RateSums{at(totals.Net), at(totals.Vat), at(totals.Gross)};
    };
    std::vector<int> missing;
    std::vector<int> unused;
    for (int i = 0; i < rates.Count(); ++i) {
        const auto n = static_cast<std::size_t>(i);
        const std::string label = SummaryTagLabel(rates.Name(i), rates);
        if (n < totals.Used.size() && totals.Used[n]) {
            // The row has to be looked for before FillRateRow runs, because that replaces the very
            // tag searched for.
            if (text.find("<" + label + "netto") == std::string::npos)
                missing.push_back(i);
            FillRateRow(text, label, sumsOf(i));
        } else {
            unused.push_back(i);
        }
    }
    // TakeOverUnusedRow shortens the list it gets, while the loop at the end needs every unused
    // rate; so it works on a copy.
    std::vector<int> spare = unused;
    // Missing rates are served in the order of the rate table: the first gets the last usable
    // spare row, and one that finds none left gets a new row.
    for (int rate : missing)
        if (!TakeOverUnusedRow(text, spare, rate, sumsOf(rate), rates))
            AddRowAboveBottomEdge(text, rate, sumsOf(rate), rates);
    // The rows of every rate not used (its row not taken over) read 0,00.
    const std::string zero = ZeroAmount();
    // Has to come after the takeovers. A row taken over has its tags filled by then, so the zeros
    // reach only the rows still open.
    for (int rate : unused) {
        const std::string label = SummaryTagLabel(rates.Name(rate), rates);
        for (std::string_view column : {"netto d=", "vat d=", "brutto d="})
            util::FillFixedWidthField("<" + label + std::string(column), zero, text, kRight);
    }
}

// ---- Positions ---------------------------------------------------------------------

struct LineAmounts {
    Currency UnitNet;
    trade::PositionAmounts Values;
};

// Works the amounts out again from the price, the quantity as printed and the discount; the row's
// net, VAT and gross all come from this one calculation.
LineAmounts AmountsOf(const PrintPosition& position, const DocumentPrintData& data, const DocumentMarkupInputs& inputs,
                      bool discounts)
{
    const trade::VatRateList& rates = inputs.Rates;
    const Currency quantity = util::ParseAmountDots(position.QuantityText);
    const std::string name = position.ComputedGoods ? std::string() : position.Name;
    LineAmounts amounts;
    amounts.Values =
        trade::CalcPositionAmountsByRate(rates,
                                         {.Price = position.Price,
                                          .Quantity = quantity,
                                          .Discount = position.Discount,
                                          .GoodsName = name,
                                          .Level = position.PriceLevel},
                                         position.VatLabel,
                                         {.PriceIsNet = data.PricesNet, .NetCalculation = data.PrintedPricesNet},
                                         inputs.Composite, data.ExchangeRate);
    // A gross price of 123,00 at 23% gives a unit net of 100,00; with a discount of 10 the step
    // below makes it 100,00 * 90 / 100 = 90,00.
    amounts.UnitNet = data.PricesNet
                          ? position.Price
                          : trade::DivideOnePlusRounded(position.Price, rates.ValueByName(position.VatLabel));
    if (discounts)
        amounts.UnitNet =
            trade::MulDivKept(amounts.UnitNet, Currency::FromUnits(100) - position.Discount, Currency::FromUnits(100));
    return amounts;
}

// Takes the block by value, so every position fills a fresh copy. The discounts flag is that of
// the whole document: once one position has a discount, all lines are laid out with it, and a
// position without one prints a blank there.
std::string DocumentLine(std::string line, int number, const PrintPosition& position, const DocumentPrintData& data,
                         const DocumentMarkupInputs& inputs, bool discounts)
{
    const LineAmounts amounts = AmountsOf(position, data, inputs, discounts);
    util::FillFixedWidthField("<lp d=", std::to_string(number), line, kRight);
    FillText(line, "<towar d=", position.KeptName.value_or(position.Name), kWrapped);
    FillText(line, "<sww d=", position.KeptPkwiu.value_or(position.Pkwiu));
    FillText(line, "<jm d=", position.KeptUnit.value_or(position.Unit));
    FillText(line, "<ilosc d=", position.QuantityText, kRight);
    FillAmount(line, "<netto d=", amounts.UnitNet);
    if (discounts)
        FillText(line, "<rab d=",
                 util::FormatAmount(position.Discount, {.WholeIfInteger = true, .BlankZero = true, .TrimZero = true}),
                 kRight);
    FillText(line, "<wnetto d=", util::FormatAmount(amounts.Values.Net), kRight);
    FillText(line, "<vat d=", trade::GetPrintedVatRate(position.VatLabel, true, inputs.Rates));
    FillText(line, "<wvat d=", util::FormatAmount(amounts.Values.Vat), kRight);
    FillText(line, "<brutto d=", util::FormatAmount(amounts.Values.Gross), kRight);
    util::ResolveIfBlocks(kIfDiscount, line, discounts ? 1 : 0);
    return line;
}

std::string OrderLine(std::string line, const PrintPosition& position, const DocumentMarkupInputs& inputs)
{
    const std::string name = inputs.OrderAsNames ? position.OrderAsName : position.KeptName.value_or(position.Name);
    FillText(line, "<towar d=", name, kWrapped);
    // A blank quantity prints as zero, so the field is never left empty on an order.
    FillText(line, "<ilosc d=", util::Trim(position.QuantityText).empty() ? ZeroAmount() : position.QuantityText,
             kRight);
    // With remarks switched off the field is still filled, with nothing, because an unfilled tag
    // would stay in the text.
    FillText(line, "<uwagi d=", inputs.OrderPositionRemarks ? position.Remarks : std::string());
    util::ResolveIfBlocks(kIfDiscount, line, 0);
    return line;
}

// The "<pozycja>" block cut out and one filled copy per position put in its
// place; a text without the block gets no lines.
template <typename MakeLine>
void FillPositionLines(std::string& text, const std::vector<PrintPosition>& positions, MakeLine makeLine)
{
    // The block leaves the text even when there are no positions, so an empty document prints no
    // sample line. Numbers passed to makeLine start at 1.
    std::string block;
    int at = 0;
    if (!util::CutTaggedBlock(text, "<pozycja>", "</pozycja>", block, at))
        return;
    std::string lines;
    for (std::size_t i = 0; i < positions.size(); ++i)
        lines += makeLine(block, static_cast<int>(i) + 1, positions[i]);
    // CutTaggedBlock reports the place counted from 1, while insert counts from 0.
    text.insert(static_cast<std::size_t>(at - 1), lines);
}

void FillCompanies(std::string& text, const DocumentMarkupInputs& inputs)
{
    if (!inputs.WriteCompany)
        return;
    inputs.WriteCompany(trade::kOwnCompanyIdentifier, text);
    inputs.WriteCompany(inputs.Counterparty, text);
}

}  // namespace

std::string ReadTextTemplate(const std::filesystem::path& templatesFolder, std::string_view fileName)
{
    try {
        return util::LoadFileToString(templatesFolder / platform::Win1250ToPath(fileName));
    } catch (const util::FileError& error) {
        // The cause goes to the log only; the user's message names just the template.
        qCWarning(output::Log) << "text template:" << platform::Win1250ToUtf8(error.what()).c_str();
        throw Error("Nie można odczytać szablonu wydruku tekstowego „"_w + std::string(fileName) + "”."_w);
    }
}

bool HasDiscountedPositions(std::string_view kind, const DocumentPrintData& data)
{
    if (kind != "faktura" && kind != "dowod")
        return false;
    return std::any_of(data.Positions.begin(), data.Positions.end(),
                       [](const PrintPosition& position) { return position.Discount.Raw() != 0; });
}

std::string BuildDocumentMarkup(bool invoice, const DocumentPrintData& data, const DocumentMarkupInputs& inputs)
{
    std::string text = TemplateText(inputs.Template, inputs.Title);
    const Currency toPay = AmountToPay(data);
    if (invoice) {
        util::FillFixedWidthField("<datas d=", util::DateToDotted(data.SaleDate), text);
        FillText(text, "<spzapl d=", data.PaymentMethod);
        FillText(text, "<termin d=", DueDateText(data));
        // The underscore marks an unused field so that the replacement below can find the label
        // together with it. That works only while the template words the label exactly so.
        FillText(text, "<strans d=", data.TransportUsed ? data.Transport : std::string("_"));
        // The transport line goes when the field is not in use.
        util::ReplaceInPlace("\x9E"
                             "rodek transportu: _",
                             "", text, 0);
        FillVatSummary(text, data, inputs.Rates);
        FillAmount(text, "<rvat d=", data.Totals.TotalVat);
        const std::string currency =
            data.Receivable.CurrencyCode.empty() ? std::string("zł"_w) : data.Receivable.CurrencyCode;
        FillText(text, "<slownie d=", app::AmountInWordsForCurrency(toPay, currency));
    } else {
        FillText(text, "<tytul d=",
                 util::Trim(inputs.DocumentTitle).empty() ? trade::DefaultDeliveryNoteTitle() : inputs.DocumentTitle);
    }
    // Uses the same amount as the amount in words above, so figures and words on an invoice agree.
    util::FillFixedWidthField("<dozapl d=", Grouped(toPay), text, kRight);
    FillText(text, "<miejsce d=", data.PlaceOfIssue);
    util::FillFixedWidthField("<data d=", util::DateToDotted(data.IssueDate), text);
    FillText(text, "<nr d=", data.Number);
    FillText(text, "<wystawil d=", data.Issuer);
    FillText(text, "<uwagi d=", RemarksLine(data));
    FillAmount(text, "<rnetto d=", data.Totals.TotalNet);

    const bool discounts = HasDiscountedPositions(invoice ? "faktura" : "dowod", data);
    FillPositionLines(text, data.Positions, [&](const std::string& block, int number, const PrintPosition& position) {
        return DocumentLine(block, number, position, data, inputs, discounts);
    });
    // The position lines resolved their own blocks already; this pass is for those in the rest of
    // the text, and gets the same flag so that both parts match.
    util::ResolveIfBlocks(kIfDiscount, text, discounts ? 1 : 0);
    FillCompanies(text, inputs);
    return util::MarkupToPrinterCodes(std::move(text));
}

std::string BuildOrderMarkup(const DocumentPrintData& data, const DocumentMarkupInputs& inputs)
{
    std::string text = TemplateText(inputs.Template, inputs.Title);
    util::FillFixedWidthField("<data d=", util::DateToDotted(data.IssueDate), text);
    // The lines come before the document's remarks because both use the tag "uwagi d=". Filled
    // first, the document's remarks could end up in the field of the position block.
    FillPositionLines(text, data.Positions, [&](const std::string& block, int, const PrintPosition& position) {
        return OrderLine(block, position, inputs);
    });
    FillText(text, "<uwagi d=", RemarksLine(data));
    FillText(text, "<nr d=", data.Number);
    FillCompanies(text, inputs);
    return util::MarkupToPrinterCodes(std::move(text));
}

}  // namespace orv::output
