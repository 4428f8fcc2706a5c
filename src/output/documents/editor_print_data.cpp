/*
 * Turns the document held by the editor into the data its printout is written from.
 * MakeEditorPrintData fills the header from the record, asks ReadPrintCompany for the own company,
 * the buyer and, when needed, a separate receiver, and then builds one printed position for each
 * row. Later steps lean on earlier ones: the sections of a cost estimate are cut out of the
 * finished positions by a running index, and the amounts need the exchange rate settled first. The
 * totals come last and are counted on a copy, so the caller's rows stay as they were.
 */
#include "output/documents/editor_print_data.h"

#include "app/kinds/kind_maps.h"
#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "output/log_category.h"
#include "output/xml/document_print_xml.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "trade/documents/document_currency.h"
#include "trade/estimates/computed_goods.h"
#include "trade/positions/document_positions.h"
#include "util/amounts/amounts.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <set>

namespace orv::output {

using namespace orv::literals;

namespace {

constexpr std::string_view kOwnCompany = trade::kOwnCompanyIdentifier;

}  // namespace

// The result is built in layers: the gathered company first, then the name and NIP kept by the
// document, then its address. A later layer overwrites an earlier one, so changing the order
// changes what prints; a named address wins over the name the document was issued with.
PrintCompany ReadPrintCompany(const trade::CompanyPrintServices& services, const PrintCompanyRequest& request)
{
    const std::string identifier(request.Identifier);
    PrintCompany gathered = trade::GatherCompanyForPrint(services, identifier, request.Shipping);
    // The document prints the name and NIP it was issued with.
    if (const size_t tab = request.NameAndNip.find('\t'); tab != std::string_view::npos) {
        // The text counts only when it holds a tab; without one both gathered values stay. The cut
        // is at the first tab, so "Firma", a tab and "123" give the name "Firma" and the NIP
        // "123", while a text starting with a tab leaves the name empty.
        gathered.Name = std::string(request.NameAndNip.substr(0, tab));
        gathered.Nip = std::string(request.NameAndNip.substr(tab + 1));
    }
    if (!request.AddressText.empty()) {
        const model::TAdres address = model::AddressFromDocumentText(request.AddressText);
        // An address with a name of its own (a branch, a warehouse) prints
        // under that name.
        if (!util::Trim(address.AddressName).empty())
            gathered.Name = util::Trim(address.AddressName);
        // Street, post code and city are replaced together, even by empty parts, so a line of the
        // company's own address cannot mix with the document's.
        gathered.Street = address.Street;
        gathered.PostCode = address.PostalCode;
        gathered.City = address.City;
    }
    gathered.ContactsMarkup = trade::CompanyContactsMarkup(gathered.Contacts);
    return gathered;
}

// With only the store given, the other services keep their defaults.
PrintCompany ReadPrintCompany(store::TBiggerIniFile* companies, const PrintCompanyRequest& request)
{
    return ReadPrintCompany(trade::CompanyPrintServices{.Companies = companies}, request);
}

// Rows and the record's positions are matched by index, so both must be in the same order. The
// record may hold fewer positions than there are rows; the extra rows then go without a remark and
// a GTU.
DocumentPrintData MakeEditorPrintData(const EditorPrintSource& source)
{
    const trade::DocumentRecord& record = source.Record;
    DocumentPrintData data;
    data.EditorSection = source.Kind;
    data.Key = source.Key;
    data.Number = util::StripMonthKey(source.Key);
    // A record without an issue date takes the one derived from the month key. The sale date falls
    // back to this result, and so does the due date, so the issue date must be set before both.
    data.IssueDate = record.IssueDate > 0 ? record.IssueDate : util::YearMonthKeyToDate(source.Key);
    data.SaleDate = record.SaleDate > 0 ? record.SaleDate : data.IssueDate;
    data.Today = source.Today;
    data.PlaceOfIssue = record.PlaceOfIssue;
    data.Issuer = record.Issuer;
    data.Transport = record.Transport;
    data.TransportUsed = !record.Transport.empty();
    data.CorrectionReason = record.CorrectionReason;
    data.PaymentMethod = record.PaymentMethod;
    // A missing or zero due date is counted from the issue date: with 14 payment days it falls 14
    // days after issue.
    data.DueDate = source.DueDate && *source.DueDate > 0 ? *source.DueDate : data.IssueDate + source.PaymentDays;
    data.PrintPricesField = record.PrintPrices ? "Drukuj" : "Nie drukuj";
    data.Remarks = record.Remarks;
    data.Remarks2 = record.Remarks2;
    data.InvoiceMarks = record.Marks;

    const std::string counterparty = util::Trim(record.Counterparty);
    trade::CompanyPrintServices companies = source.CompanyPrint;
    // A store already set in CompanyPrint is kept; the source's own field only fills the gap.
    if (!companies.Companies)
        companies.Companies = source.Companies;
    // The currency is replaced even when there is no receivable, so a code left in CompanyPrint by
    // the caller does not reach the company blocks.
    companies.DocumentCurrency = source.Receivable ? source.Receivable->CurrencyCode : std::string();
    // An unreadable record is reported once for the whole printout.
    companies.Reported = std::make_shared<std::set<std::string>>();
    data.OwnCompany = ReadPrintCompany(companies, {.Identifier = kOwnCompany});
    data.Buyer = ReadPrintCompany(companies, {.Identifier = counterparty,
                                              .AddressText = record.BuyerAddress,
                                              .Shipping = false,
                                              .NameAndNip = record.NameAndNip});
    // The receiver starts as a copy of the buyer, so it is filled even when the document names no
    // separate one.
    data.Receiver = data.Buyer;
    // A receiver of its own prints when the record asks for it or keeps a receiver address
    // different from the buyer's. When it is asked for with no address kept, the empty text
    // replaces nothing and the company's shipping address is used.
    if (record.PrintReceiver || (!record.ReceiverAddress.empty() && record.ReceiverAddress != record.BuyerAddress)) {
        data.Receiver = ReadPrintCompany(companies, {.Identifier = counterparty,
                                                     .AddressText = record.ReceiverAddress,
                                                     .Shipping = true,
                                                     .NameAndNip = record.NameAndNip});
        data.SeparateReceiver = true;
    }

    data.PricesNet = record.Pricing.SalePricesNet;
    data.PrintedPricesNet = record.Pricing.NetCalculation;
    data.Composites = record.Composites;
    const util::FormatAmountOptions quantityForm{.WholeIfInteger = true, .TrimZero = true, .Decimals = 1};
    // The goods a section sum priced print without their name.
    trade::TObliczoneTowaryLista computed;
    if (record.ComputedGoods) {
        try {
            computed.SetAsString(*record.ComputedGoods);
        } catch (const util::ConvertError& error) {
            // A list that cannot be read does not stop the printout; the failure is only logged.
            qCWarning(output::Log) << "the computed goods of" << platform::Win1250ToUtf8(source.Key).c_str() << ":"
                                   << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    for (size_t i = 0; i < source.Rows.size(); ++i) {
        const trade::PositionRow& row = source.Rows[i];
        PrintPosition position;
        position.Name = row.Name;
        position.Pkwiu = row.Pkwiu;
        position.Unit = row.Unit;
        position.KeptName = row.KeptName;
        position.KeptPkwiu = row.KeptPkwiu;
        position.KeptUnit = row.KeptUnit;
        // The goods card is asked only for what the line lacks.
        std::optional<trade::GoodsPrintTexts> card;
        if (source.GoodsTexts && (position.Unit.empty() || position.Pkwiu.empty() ||
                                  (source.Kind == model::SectionCode::kOrder && row.OrderAs.empty())))
            card = source.GoodsTexts(util::Trim(row.Name));
        // A line without its own unit or PKWiU (an older document, or the
        // record of the editor's preview) prints its goods' ones; a text the
        // document keeps for the line wins over both.
        if (card && (position.Unit.empty() || position.Pkwiu.empty())) {
            if (const std::string unit = util::Trim(card->Unit); position.Unit.empty() && !unit.empty())
                position.Unit = unit;
            if (const std::string pkwiu = app::ClearEmptyPkwiuMask(card->Pkwiu);
                position.Pkwiu.empty() && !pkwiu.empty())
                position.Pkwiu = pkwiu;
        }
        position.Discount = row.Discount;
        // The quantity as the grid shows it.
        position.QuantityText = util::FormatAmount(row.Quantity, quantityForm);
        position.Price = row.Price;
        position.VatLabel = row.VatLabel;
        position.Packaging = {.Name = row.Packaging.Name,
                              .GoodsWeight = row.Packaging.GoodsWeight,
                              .PackagingWeight = row.Packaging.PackageWeight,
                              .Packages = row.Packaging.Count};
        // Both name and price must match, so the same goods entered at another price are not
        // marked by this entry.
        position.ComputedGoods = computed.Find(row.Name, row.Price) != nullptr;
        // An order names the goods as they are ordered: the row's own
        // order-as name while it is edited, else the goods'.
        position.OrderAsName = row.OrderAs;
        if (position.OrderAsName.empty() && card && source.Kind == model::SectionCode::kOrder)
            position.OrderAsName = card->OrderAs;
        // For a cost estimate the row's level is taken first, with a negative one raised to 0. The
        // record's level, where it has a position at this index, then replaces it unclamped.
        if (source.Sections)
            position.PriceLevel = std::max(row.PriceLevel, 0);
        if (i < record.Positions.size()) {
            position.PriceLevel = record.Positions[i].PriceLevel;
            position.Remarks = record.Positions[i].Remark;
            position.Gtu = record.Positions[i].Gtu;
        }
        data.Positions.push_back(std::move(position));
    }
    // The amounts are counted again from the rows, so rows read from a
    // record print as the editor showed them.
    // The amounts are in the receivable's currency, at its rate.
    if (source.Receivable && !source.Receivable->CurrencyCode.empty()) {
        // The code and the rate are set only when a currency is named; otherwise both keep their
        // defaults, and that default rate is what the amounts below are counted with.
        data.Receivable.CurrencyCode = source.Receivable->CurrencyCode;
        const model::TKursWaluty none;
        // A receivable without a rate record passes an empty one, so GetCurrencyRate still decides
        // the rate from the document's kind.
        data.ExchangeRate =
            trade::GetCurrencyRate(source.Receivable->Rate ? &*source.Receivable->Rate : &none, source.Kind).Rate;
    }
    // A cost estimate prints section by section: each section's rows, its
    // title as the heading when it is printed.
    if (source.Sections) {
        // The index runs on across the sections: with sections of 2 and 3 rows the first takes
        // positions 0 and 1, the second 2 to 4. This holds only while the rows are listed section
        // by section. The bound on it stops the copying when the sections claim more rows than
        // there are positions.
        size_t next = 0;
        for (int s = 0; s < source.Sections->Count(); ++s) {
            const trade::TGrupa& section = *source.Sections->GetItem(s);
            CostEstimateGroup group;
            // Without a printed title the group still goes in, with its header left at the
            // default.
            if (section.PrintTitle)
                group.Header = section.Name();
            for (size_t r = 0; r < section.Rows.size() && next < data.Positions.size(); ++r)
                group.Positions.push_back(data.Positions[next++]);
            data.Groups.push_back(std::move(group));
        }
    }
    std::vector<trade::PositionRow> counted = source.Rows;
    for (size_t i = 0; i < counted.size(); ++i) {
        trade::PositionRow& row = counted[i];
        // The record's level comes first, then the row's for a cost estimate, else -1. With 2
        // record positions and 3 rows of an ordinary document, the third row is counted with -1.
        const int level =
            i < record.Positions.size() ? record.Positions[i].PriceLevel : (source.Sections ? row.PriceLevel : -1);
        row.Amounts =
            trade::CalcPositionAmountsByRate(source.Rates,
                                             {.Price = row.Price,
                                              .Quantity = row.Quantity,
                                              .Discount = row.Discount,
                                              .GoodsName = row.Name,
                                              .Level = level},
                                             row.VatLabel, source.Calculation, source.Composite, data.ExchangeRate);
    }
    // The totals must follow the loop, because they are summed from the copy whose amounts it has
    // just renewed, with the same rates, calculation and exchange rate.
    data.Totals = trade::PositionTotals(source.Rates, counted, source.Calculation, source.Composite, data.ExchangeRate);
    data.Receivable.Amount = data.Totals.TotalGross();
    // No repayments are taken off here: the whole gross total is given as remaining.
    data.Receivable.Remaining = data.Totals.TotalGross();
    return data;
}

}  // namespace orv::output
