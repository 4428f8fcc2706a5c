#include "output/documents/editor_print_data.h"

#include "model/named_addresses.h"
#include "trade/editor/document_positions.h"
#include "util/amounts/amounts.h"
#include "util/dates/month_keys.h"
#include "util/text/text_helpers.h"

#include <exception>

namespace orv::output {

namespace {

void TakeAddress(PrintCompany& company, const model::TAdres& address)
{
    company.Street = address.Street;
    company.PostCode = address.PostalCode;
    company.City = address.City;
}

}  // namespace

PrintCompany ReadPrintCompany(store::TBiggerIniFile* companies, std::string_view identifier,
                              std::string_view addressText)
{
    PrintCompany company;
    company.Name = std::string(identifier);
    if (companies && !identifier.empty() && companies->SectionExists(identifier)) {
        const std::string name = companies->ReadString(identifier, "Nazwa", "");
        if (!name.empty())
            company.Name = name;
        company.Nip = companies->ReadString(identifier, "NIP", "");
        model::TAdresyLista addresses;
        try {
            addresses.SetAsString(companies->ReadString(identifier, "Adr", ""));
            if (addresses.Count() > 0)
                TakeAddress(company, *addresses.GetItem(0));
        } catch (const std::exception&) {
            // A damaged address list prints no address rather than no
            // printout.
        }
    }
    if (!addressText.empty()) {
        model::TAdres address;
        model::TAdres::SetText(address, addressText);
        TakeAddress(company, address);
    }
    return company;
}

DocumentPrintData MakeEditorPrintData(const EditorPrintSource& source)
{
    const trade::DocumentRecord& record = source.Record;
    DocumentPrintData data;
    data.EditorSection = source.Kind;
    data.Key = source.Key;
    data.Number = util::StripMonthKey(source.Key);
    data.IssueDate = record.IssueDate > 0 ? record.IssueDate : util::YearMonthKeyToDate(source.Key);
    data.SaleDate = record.SaleDate > 0 ? record.SaleDate : data.IssueDate;
    data.Today = source.Today;
    data.PlaceOfIssue = record.PlaceOfIssue;
    data.Issuer = record.Issuer;
    data.Transport = record.Transport;
    data.TransportUsed = !record.Transport.empty();
    data.CorrectionReason = record.CorrectionReason;
    data.PaymentMethod = record.PaymentMethod;
    data.DueDate = source.DueDate && *source.DueDate > 0 ? *source.DueDate : data.IssueDate + source.PaymentDays;
    data.PrintPricesField = record.PrintPrices ? "Drukuj" : "Nie drukuj";
    data.Remarks = record.Remarks;
    data.Remarks2 = record.Remarks2;
    data.InvoiceMarks = record.Marks;

    data.OwnCompany = ReadPrintCompany(source.Companies, "Moja firma");
    data.Buyer = ReadPrintCompany(source.Companies, util::Trim(record.Counterparty), record.BuyerAddress);
    data.Receiver = data.Buyer;
    if (record.PrintReceiver || (!record.ReceiverAddress.empty() && record.ReceiverAddress != record.BuyerAddress)) {
        data.Receiver = ReadPrintCompany(source.Companies, util::Trim(record.Counterparty), record.ReceiverAddress);
        data.SeparateReceiver = true;
    }

    data.PricesNet = record.Pricing.SalePricesNet;
    data.PrintedPricesNet = record.Pricing.NetCalculation;
    const util::FormatAmountOptions quantityForm{.WholeIfInteger = true, .TrimZero = true, .Decimals = 1};
    for (size_t i = 0; i < source.Rows.size(); ++i) {
        const trade::PositionRow& row = source.Rows[i];
        PrintPosition position;
        position.Name = row.Name;
        position.Pkwiu = row.Pkwiu;
        position.Unit = row.Unit;
        position.Discount = row.Discount;
        // The quantity as the grid shows it.
        position.QuantityText = util::FormatAmount(row.Quantity, quantityForm);
        position.Price = row.Price;
        position.VatLabel = row.VatLabel;
        if (i < record.Positions.size()) {
            position.PriceLevel = record.Positions[i].PriceLevel;
            position.Remarks = record.Positions[i].Remark;
            position.Gtu = record.Positions[i].Gtu;
        }
        data.Positions.push_back(std::move(position));
    }
    // The amounts are counted again from the rows, so rows read from a
    // record print as the editor showed them.
    std::vector<trade::PositionRow> counted = source.Rows;
    for (trade::PositionRow& row : counted)
        row.Amounts = trade::CalcPositionAmountsByRate(
            source.Rates,
            {.Price = row.Price, .Quantity = row.Quantity, .Discount = row.Discount, .GoodsName = row.Name},
            row.VatLabel, source.Calculation);
    data.Totals = trade::PositionTotals(source.Rates, counted, source.Calculation);
    data.Receivable.Amount = data.Totals.TotalGross();
    data.Receivable.Remaining = data.Totals.TotalGross();
    return data;
}

}  // namespace orv::output
