#include "output/documents/editor_print_data.h"

#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "output/log_category.h"
#include "output/xml/document_print_xml.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "trade/documents/document_currency.h"
#include "trade/editor/document_positions.h"
#include "trade/estimates/computed_goods.h"
#include "util/amounts/amounts.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace orv::output {

using namespace orv::literals;

namespace {

constexpr std::string_view kOwnCompany = "Moja firma";

// An item of a packed list the record keeps, read by the list's own rules;
// a damaged list is logged and prints as none.
template <typename List>
std::unique_ptr<List> ReadRecordList(store::TBiggerIniFile& companies, std::string_view identifier,
                                     std::string_view key)
{
    auto list = std::make_unique<List>();
    try {
        list->SetAsString(companies.ReadString(identifier, key, ""));
    } catch (const std::exception& error) {
        platform::LogLine("Nieczytelne pole „"_w + std::string(key) + "” firmy „"_w + std::string(identifier) +
                          "”: "_w + error.what());
        return nullptr;
    }
    return list;
}

// The list's item at the stored index, held to the list.
int IndexInList(store::TBiggerIniFile& companies, std::string_view identifier, std::string_view key, int count)
{
    return std::clamp(companies.ReadInteger(identifier, key, 0), 0, std::max(count - 1, 0));
}

}  // namespace

PrintCompany ReadPrintCompany(store::TBiggerIniFile* companies, const PrintCompanyRequest& request)
{
    const std::string identifier(request.Identifier);
    const bool own = util::AnsiSameText(identifier, kOwnCompany);
    PrintCompany company;
    model::TAdres address;
    if (companies && !identifier.empty() && companies->SectionExists(identifier)) {
        company.Name = companies->ReadString(identifier, "Nazwa", "");
        company.Nip = companies->ReadString(identifier, "NIP", "");
        company.Regon = companies->ReadString(identifier, "REGON", "");
        company.Bdo = companies->ReadString(identifier, "BDO", "");
        if (const auto addresses = ReadRecordList<model::TAdresyLista>(*companies, identifier, "Adr")) {
            const int index =
                IndexInList(*companies, identifier, request.Shipping ? "OstOdb" : "OstAdr", addresses->Count());
            if (index < addresses->Count())
                address = *addresses->GetItem(index);
        }
        if (const auto accounts = ReadRecordList<model::TKontaLista>(*companies, identifier, "Konta")) {
            if (accounts->Count() > 0) {
                const model::TKonto& account =
                    *accounts->GetItem(IndexInList(*companies, identifier, "Konto", accounts->Count()));
                company.AccountNumber = account.Number;
                company.Bank = account.Bank;
                company.Swift = account.SWIFT;
            }
        }
        const std::string contacts = companies->ReadString(identifier, "Tel", "");
        if (!contacts.empty())
            company.ContactsMarkup = ContactsPrintMarkup(util::SplitToList(contacts, util::kFieldSeparator));
    }
    if (company.Name.empty() && !own)
        company.Name = identifier;
    // The document prints the name and NIP it was issued with.
    if (const size_t tab = request.NameAndNip.find('\t'); tab != std::string_view::npos) {
        company.Name = std::string(request.NameAndNip.substr(0, tab));
        company.Nip = std::string(request.NameAndNip.substr(tab + 1));
    }
    if (!request.AddressText.empty())
        address = model::AddressFromDocumentText(request.AddressText);
    // An address with a name of its own (a branch, a warehouse) prints
    // under that name.
    if (!util::Trim(address.AddressName).empty())
        company.Name = util::Trim(address.AddressName);
    company.Street = address.Street;
    company.PostCode = address.PostalCode;
    company.City = address.City;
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

    const std::string counterparty = util::Trim(record.Counterparty);
    data.OwnCompany = ReadPrintCompany(source.Companies, {.Identifier = kOwnCompany});
    data.Buyer = ReadPrintCompany(source.Companies, {.Identifier = counterparty,
                                                     .AddressText = record.BuyerAddress,
                                                     .Shipping = false,
                                                     .NameAndNip = record.NameAndNip});
    data.Receiver = data.Buyer;
    if (record.PrintReceiver || (!record.ReceiverAddress.empty() && record.ReceiverAddress != record.BuyerAddress)) {
        data.Receiver = ReadPrintCompany(source.Companies, {.Identifier = counterparty,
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
        position.Discount = row.Discount;
        // The quantity as the grid shows it.
        position.QuantityText = util::FormatAmount(row.Quantity, quantityForm);
        position.Price = row.Price;
        position.VatLabel = row.VatLabel;
        position.Packaging = {.Name = row.Packaging.Name,
                              .GoodsWeight = row.Packaging.GoodsWeight,
                              .PackagingWeight = row.Packaging.PackageWeight,
                              .Packages = row.Packaging.Count};
        position.ComputedGoods = computed.Find(row.Name, row.Price) != nullptr;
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
        data.Receivable.CurrencyCode = source.Receivable->CurrencyCode;
        const model::TKursWaluty none;
        data.ExchangeRate =
            trade::GetCurrencyRate(source.Receivable->Rate ? &*source.Receivable->Rate : &none, source.Kind).Rate;
    }
    // A cost estimate prints section by section: each section's rows, its
    // title as the heading when it is printed.
    if (source.Sections) {
        size_t next = 0;
        for (int s = 0; s < source.Sections->Count(); ++s) {
            const trade::TGrupa& section = *source.Sections->GetItem(s);
            CostEstimateGroup group;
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
    data.Totals = trade::PositionTotals(source.Rates, counted, source.Calculation, source.Composite, data.ExchangeRate);
    data.Receivable.Amount = data.Totals.TotalGross();
    data.Receivable.Remaining = data.Totals.TotalGross();
    return data;
}

}  // namespace orv::output
