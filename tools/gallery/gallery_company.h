#pragma once

// A counterparty's card in the companies store of a gallery scene, so that
// the document editor's company block shows it as a saved company; and an
// invoice's header made out to it.

#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <string>

namespace orv::gallery {

inline void StoreCompany(store::TBiggerIniFile& companies, const std::string& identifier, const std::string& name,
                         const std::string& nip, const std::string& street, const std::string& postalCode,
                         const std::string& city)
{
    model::TAdresyLista addresses;
    addresses.SetAsString("");
    if (!addresses.GetItem(0))
        addresses.Add(addresses.NewItem());
    model::TAdres& address = *addresses.GetItem(0);
    address.Street = street;
    address.PostalCode = postalCode;
    address.City = city;
    companies.WriteString(identifier, "Nazwa", name);
    companies.WriteString(identifier, "NIP", nip);
    companies.WriteString(identifier, "Adr", addresses.GetAsString());
}

// The header of an invoice issued in Kraków on 14 December 2026 to
// Elektro-Max, paid by transfer; the company's card goes into companies.
inline trade::DocumentRecord ElektroMaxInvoice(store::TBiggerIniFile& companies)
{
    using namespace orv::literals;
    const DateTime day = util::EncodeDate(2026, 12, 14);
    trade::DocumentRecord record;
    record.IssueDate = day;
    record.SaleDate = day;
    record.PlaceOfIssue = "Kraków"_w;
    record.PaymentMethod = "przelewem";
    record.Counterparty = "ELEKTRO-MAX";
    StoreCompany(companies, "ELEKTRO-MAX", "Elektro-Max Sp. z o.o.", "677-10-23-456", "ul. Świętokrzyska 12"_w,
                 "30-015", "Kraków"_w);
    return record;
}

// An invoice issued in Kraków on the day to Łąka-Rol by Anna Wiśniewska,
// paid by transfer: 40 sacks of fertiliser (8 %) and 40 jute sacks (23 %).
// The company's card goes into companies.
inline trade::DocumentRecord LakaRolInvoice(store::TBiggerIniFile& companies, DateTime day)
{
    using namespace orv::literals;
    trade::DocumentRecord record;
    record.IssueDate = day;
    record.SaleDate = day;
    record.PlaceOfIssue = "Kraków"_w;
    record.PaymentMethod = "przelewem";
    record.Issuer = "Anna Wiśniewska"_w;
    record.Counterparty = "ŁĄKA-ROL"_w;
    record.Positions = {{.Name = "Nawóz azotowy saletra 25 kg"_w,
                         .Price = Currency::FromDouble(89.9),
                         .VatLabel = "8 %"},
                        {.Name = "Worek jutowy", .Price = Currency::FromDouble(3.5), .VatLabel = "23 %"}};
    record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(40), Currency::FromUnits(40)});
    StoreCompany(companies, "ŁĄKA-ROL"_w, "Łąka-Rol Sp. z o.o."_w, "796-00-12-342", "ul. Żwirki i Wigury 7"_w, "26-600",
                 "Radom");
    return record;
}

}  // namespace orv::gallery
