#include "sample_company_writer.h"

#include "app/kinds/folder_trees.h"
#include "app/kinds/kind_maps.h"
#include "app/migration/conversion_flags.h"
#include "model/bank_accounts.h"
#include "model/kind_traits.h"
#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/records/document_record.h"
#include "trade/stock/delivery_list.h"
#include "util/dates/month_keys.h"
#include "util/folders/folder_tree.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"

#include <array>
#include <cstdio>
#include <memory>

namespace orv::sample {

using namespace orv::literals;
using model::SectionCode;

namespace {

constexpr int kMonths = 12;

// Positions of the i-th document: one to three goods items with a rate each.
std::vector<trade::DocumentPosition> SamplePositions(int document, int goods, const trade::VatRateList& rates)
{
    std::vector<trade::DocumentPosition> positions;
    const int count = 1 + document % 3;
    for (int p = 0; p < count; ++p) {
        const int item = (document * 7 + p * 13) % goods;
        trade::DocumentPosition position;
        position.Name = SampleGoodsName(item);
        position.Price = Currency::FromRaw((100 + item * 25) * 100);  // whole grosze
        position.Discount = (document + p) % 5 == 0 ? Currency::FromUnits(5) : Currency{};
        position.VatLabel = rates.Labels().at(static_cast<size_t>((item + p) % rates.Count()));
        positions.push_back(std::move(position));
    }
    return positions;
}

// The folders of the goods tree; goods item i is filed in folder i % 4
// (the fourth files nothing: those goods are in the root alone).
constexpr std::array<const char*, 3> kGoodsFolders = {"Półki sosnowe", "Półki dębowe", "Wyprzedaż"};

// Goods as the program reads them: unit, VAT label and one delivery (two for
// every third item) with stock in the first warehouse and its sale and
// purchase prices; every name in the root of the goods tree (the offer),
// most of them in a folder too.  Delivery ids come from a fixed seed, so a
// sample is the same at every run.
void WriteSampleGoods(store::TSqliteFile& data, const SampleCompanyOptions& options)
{
    const trade::VatRateList rates;
    util::TRandomState random;
    const DateTime delivered = options.Today > 0 ? options.Today : util::Now();
    util::TTrTree tree;
    std::vector<util::TTrItem*> folders;
    for (const char* name : kGoodsFolders) {
        auto folder = std::make_unique<util::TTrItem>();
        folder->SetName(platform::Utf8ToWin1250(name));
        folders.push_back(folder.get());
        tree.Root().Children().Add(std::move(folder));
    }
    store::TSqliteBiggerIniFile towary(data, "towary");
    data.BeginTransaction();
    for (int i = 0; i < options.Goods; ++i) {
        const std::string name = SampleGoodsName(i);
        towary.WriteString(name, "jm", "szt.");
        towary.WriteString(name, "vat", rates.Labels().at(static_cast<size_t>(i % rates.Count())));
        trade::TDostawyLista deliveries(trade::DefaultStockRules(), &random);
        const int count = i % 3 == 0 ? 2 : 1;
        for (int d = 0; d < count; ++d) {
            trade::TDostawa* delivery = deliveries.AddDelivery("", delivered - 30 * (count - d));
            delivery->SetSupplier(SampleCounterpartyName(i % options.Counterparties));
            delivery->SetQuantity(0, false, Currency::FromUnits(10 + (i + d) % 20));
            const Currency price = Currency::FromUnits(100 + i * 25 + d * 5);
            delivery->SetPrice({.Net = true}, price);
            delivery->SetPrice({.Net = true, .Purchase = true}, Currency::FromRaw(price.Raw() * 7 / 10));
        }
        towary.WriteString(name, "dost", deliveries.GetAsString());
        tree.Root().Values().Add(name);
        if (const size_t folder = static_cast<size_t>(i % 4); folder < folders.size())
            folders[folder]->Values().Add(name);
    }
    data.EndTransaction();
    store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
    ovconfig.WriteString("towary", "foldat", app::FolderTreeToStored(tree));
}

// A valid NIP: the first nine digits from the given number on whose check
// digit is not 10, and their check digit.
std::string ValidNip(int from)
{
    static constexpr std::array<int, 9> kWeights{6, 5, 7, 2, 3, 4, 5, 6, 7};
    for (int base = from;; ++base) {
        const std::string digits = std::to_string(base);
        int sum = 0;
        for (size_t i = 0; i < kWeights.size(); ++i)
            sum += kWeights[i] * (digits[i] - '0');
        if (sum % 11 != 10)
            return digits + std::to_string(sum % 11);
    }
}

// The counterparties' NIPs, the own company's NIP apart from them.
std::string SampleNip(int index) { return ValidNip(725100000 + index * 7); }
std::string SampleOwnNip() { return ValidNip(521300000); }

// A valid Polish account number (26 digits) from the index.
std::string SampleAccount(int index)
{
    std::string body = std::to_string(4500000 + index);
    body = "10201026" + std::string(16 - body.size(), '0') + body;
    // The check digits make the number with "PL" (25 21) and them come to 1
    // modulo 97.
    int rest = 0;
    for (const char c : body + "252100")
        rest = (rest * 10 + (c - '0')) % 97;
    const int check = 98 - rest;
    return std::string(1, static_cast<char>('0' + check / 10)) + static_cast<char>('0' + check % 10) + body;
}

// The counterparties as the program reads them: name, NIP, one address,
// an account for every third, all in the companies' top folder and half of
// them in a folder of their own.
void WriteSampleCompanies(store::TSqliteFile& data, const SampleCompanyOptions& options)
{
    util::TTrTree tree;
    auto wholesalers = std::make_unique<util::TTrItem>();
    wholesalers->SetName("Hurtownie");
    util::TTrItem& folder = *wholesalers;
    tree.Root().Children().Add(std::move(wholesalers));
    store::TSqliteBiggerIniFile adresy(data, "adresy");
    data.BeginTransaction();
    for (int i = 0; i < options.Counterparties; ++i) {
        const std::string name = SampleCounterpartyName(i);
        adresy.WriteString(name, "Nazwa", name);
        adresy.WriteString(name, "NIP", SampleNip(i));
        model::TAdresyLista addresses;
        addresses.SetAsString("");
        model::TAdres& address = *addresses.GetItem(0);
        address.Street = "ul. Źródlana "_w + std::to_string(i + 1);
        address.PostalCode = "90-001";
        address.City = "Łódź"_w;
        adresy.WriteString(name, "Adr", addresses.GetAsString());
        if (i % 3 == 0) {
            model::TKontaLista accounts;
            auto account = std::make_unique<model::TKonto>();
            account->Number = SampleAccount(i);
            account->Bank = "Bank Polska Kasa Opieki S.A.";
            accounts.Add(std::move(account));
            adresy.WriteString(name, "Konta", accounts.GetAsString());
        }
        tree.Root().Values().Add(name);
        if (i % 2 == 0)
            folder.Values().Add(name);
    }
    data.EndTransaction();
    store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
    ovconfig.WriteString("firmy", "foldat", app::FolderTreeToStored(tree));
}

// The own company as the program reads it: name, NIP and one address.  Like
// every own company it stays out of the companies folder tree; having an
// address, it does not ask for its data at start.  An own company already
// in the database is kept as it is.
void WriteSampleOwnCompany(store::TSqliteFile& data)
{
    store::TSqliteBiggerIniFile adresy(data, "adresy");
    if (adresy.HasSection(kSampleOwnCompany))
        return;
    adresy.WriteString(kSampleOwnCompany, "Nazwa", SampleOwnCompanyName());
    adresy.WriteString(kSampleOwnCompany, "NIP", SampleOwnNip());
    model::TAdresyLista addresses;
    addresses.SetAsString("");
    model::TAdres& address = *addresses.GetItem(0);
    address.Street = "ul. Piotrkowska 120";
    address.PostalCode = "90-006";
    address.City = "Łódź"_w;
    adresy.WriteString(kSampleOwnCompany, "Adr", addresses.GetAsString());
}

}  // namespace

const std::vector<SectionCode>& SampleKinds()
{
    static const std::vector<SectionCode> kinds(model::kDocumentCodes.begin(), model::kDocumentCodes.end());
    return kinds;
}

std::string SampleCounterpartyName(int index)
{
    return "Hurtownia Łąka "_w + std::to_string(index + 1) + " sp. z o.o.";
}

std::string SampleOwnCompanyName() { return "Stolarnia Sosnowa Żurawski i Wspólnicy sp.j."_w; }

std::string SampleGoodsName(int index) { return "Żółta półka sosnowa nr "_w + std::to_string(index + 1); }

std::string SampleDocumentNumber(int n, int year, int month)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%02d/%04d", n, month, year);
    return text;
}

SampleCompanySummary WriteSampleCompany(store::TSqliteFile& data, const SampleCompanyOptions& options)
{
    SampleCompanySummary summary;
    {
        // Written in the present layout: no conversion of older data is due.
        store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
        app::MarkConversionsDone(ovconfig);
    }
    {
        WriteSampleCompanies(data, options);
        WriteSampleOwnCompany(data);
        WriteSampleGoods(data, options);
    }

    const trade::VatRateList rates;
    const trade::HeaderFieldTable fields(trade::HeaderFieldSettings{}, [](SectionCode) { return true; });
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(options.Today > 0 ? options.Today : util::Now(), year, month, day);
    const trade::PriceCalculation calculation{.PriceIsNet = true, .NetCalculation = true};

    for (const SectionCode kind : SampleKinds()) {
        const app::KindStoreNames names = app::KindStoreNamesOf(kind);
        store::TSqliteBiggerIniFile headers(data, std::string(names.Header));
        std::unique_ptr<store::TSqliteBiggerIniFile> items;
        if (!names.Items.empty())
            items = std::make_unique<store::TSqliteBiggerIniFile>(data, std::string(names.Items));
        const trade::DocumentRecordContext context{.Kind = kind, .Fields = &fields, .Rates = &rates, .Options = {}};
        data.BeginTransaction();
        int shownMonth = -1;
        int numberInMonth = 0;
        for (int i = 0; i < options.DocumentsPerKind; ++i) {
            // The oldest month first, the last document in the current month;
            // the documents of a month numbered from 1.
            const int monthIndex =
                kMonths - 1 - (options.DocumentsPerKind - 1 - i) * kMonths / options.DocumentsPerKind;
            if (monthIndex != shownMonth) {
                shownMonth = monthIndex;
                numberInMonth = 0;
            }
            ++numberInMonth;
            const int back = kMonths - 1 - monthIndex;
            const int m = (month - 1 - back + 2 * kMonths) % kMonths + 1;
            const int y = year - (month - 1 - back < 0 ? 1 : 0);
            const DateTime issued = util::EncodeDate(y, m, 1 + (numberInMonth - 1) % util::DaysInMonth(y, m));
            const std::string key = util::DateToYearMonthKey(issued) + SampleDocumentNumber(numberInMonth, y, m);

            trade::DocumentRecord record;
            record.IssueDate = issued;
            record.SaleDate = issued;
            record.PlaceOfIssue = "Łódź"_w;
            record.PaymentMethod = i % 2 == 0 ? "przelew" : "gotówka"_w;
            record.Counterparty = SampleCounterpartyName(i % options.Counterparties);
            record.BuyerAddress =
                "ul. Źródlana "_w + std::to_string(i % options.Counterparties + 1) + "\r\n" + "90-001 Łódź"_w;
            if (kind == SectionCode::kCorrection)
                record.CorrectionReason = "Zwrot towaru"_w;
            if (kind == SectionCode::kTransfer) {
                record.Transfer.Title = "Zapłata za fakturę "_w + SampleDocumentNumber(numberInMonth, y, m);
                record.Transfer.ReceiverAccount = "12 3456 7890 1234 5678 9012 3456";
            }
            if (model::HasPositionColumns(kind)) {
                record.Positions = SamplePositions(i, options.Goods, rates);
                for (const auto& position : record.Positions) {
                    const trade::PositionAmounts amounts = trade::CalcPositionAmountsByRate(
                        rates,
                        {.Price = position.Price, .Quantity = Currency::FromUnits(1), .Discount = position.Discount},
                        position.VatLabel, calculation);
                    summary.Totals.Net += amounts.Net;
                    summary.Totals.Vat += amounts.Vat;
                    summary.Totals.Gross += amounts.Gross;
                }
            }
            record.Write(context, headers, items.get(), key);
            ++summary.Documents;
        }
        data.EndTransaction();
    }
    return summary;
}

void WriteSampleFactoryData(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder = programFolder / "defaults" / "data";
    std::filesystem::create_directories(folder);
    {
        store::TSqliteFile data(folder / "data.db");
        store::TSqliteBiggerIniFile skarb(data, "skarb");
        skarb.WriteString("domyslne", "zdarz", "x");
        store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
        app::MarkConversionsDone(ovconfig);
    }
    {
        store::TSqliteFile common(folder / "common.db");
        store::TSqliteBiggerIniFile parametry(common, "parametry");
        parametry.WriteString("inne", "wersja", "1");
    }
}

}  // namespace orv::sample
