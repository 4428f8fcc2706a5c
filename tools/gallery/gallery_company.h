#pragma once

// A counterparty's card in the companies store of a gallery scene, so that
// the document editor's company block shows it as a saved company.

#include "model/named_addresses.h"
#include "store/bigger_ini_file.h"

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

}  // namespace orv::gallery
