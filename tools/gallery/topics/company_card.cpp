// The companies section's card: a company with two addresses, an account
// and contacts, with "Opcje »" closed and open, and the own company
// "Moja firma" on the same card (layout mode 4).

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/companies/ui/company_card.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "util/folders/folder_tree.h"

#include <QTemporaryDir>

#include <filesystem>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Fills a temporary database with two companies and presents the card for each, the first one
// twice, with its options closed and then open. WriteCompany turns address and account lists into
// single strings and stores them beside the name, NIP and contacts. Both cards take the same
// services, a bundle of pointers to locals of CompanyCard, so those locals must outlive the cards.
// Only the identifier and the window height differ between the two cards.
void WriteCompany(store::TBiggerIniFile& companies, const std::string& identifier, const std::string& name,
                  const std::string& nip)
{
    model::TAdresyLista addresses;
    addresses.SetAsString("");
    // The first address is filled in place, so the code counts on item 0 being there after
    // SetAsString. The second one is built apart and added.
    addresses.GetItem(0)->Street = "ul. Polna 2";
    addresses.GetItem(0)->PostalCode = "00-950";
    addresses.GetItem(0)->City = "Warszawa";
    auto second = std::make_unique<model::TAdres>();
    second->Street = "ul. Magazynowa 8";
    second->PostalCode = "05-800";
    second->City = "Pruszków"_w;
    second->AddressName = "Magazyn";
    // Ownership passes to the list, and the local pointer is null afterwards.
    addresses.Add(std::move(second));
    model::TKontaLista accounts;
    accounts.SetAsString("");
    (void)accounts.FindOrAdd("11 1020 1026 0000 1002 0123 4567");
    companies.WriteString(identifier, "Nazwa", name);
    companies.WriteString(identifier, "NIP", nip);
    companies.WriteString(identifier, "Adr", addresses.GetAsString());
    companies.WriteString(identifier, "Konta", accounts.GetAsString());
    // The byte \x95 stands between the two contacts. The literal is split after it because a hex
    // escape takes every hex digit that follows, and the E of "E-mail" is one.
    companies.WriteString(identifier, "Tel",
                          "Telefon=22 123 45 67\x95"
                          "E-mail=biuro@hurtowniazak.pl");
}

void CompanyCard()
{
    // Declared first so that it goes last: the folder is removed after the database object inside
    // it is gone.
    QTemporaryDir folder;
    store::TSqliteFile database(std::filesystem::path(folder.path().toStdString()) / "data.db");
    // Three stores on one database file, each with its own table.
    store::TSqliteBiggerIniFile companies(database, "adresy"), settings(database, "ovconfig"),
        common(database, "parametry");
    const std::string hurt = "Hurtownia Żak"_w;
    WriteCompany(companies, hurt, "Hurtownia Spożywcza Żak Sp. z o.o."_w, "526-025-09-95");
    WriteCompany(companies, "Moja firma", "Pracownia Stolarska Dąb"_w, "676-246-85-42");
    // Only this company gets a REGON, so it is written here and not in WriteCompany.
    companies.WriteString("Moja firma", "REGON", "351558390");
    util::TTrTree tree;
    // Only the supplier is placed in the tree. The own company is not.
    tree.Root().Values().Add(hurt);
    trade::ui::CompanyFrameHostMemory hosts;
    const trade::ui::CompanyCardLinks links{.Folders = &tree, .HostMemory = &hosts};
    gallery::QuietPrompts prompts;
    const trade::ui::CompanyCardServices services{
        .Stores = {.Companies = &companies, .Common = &common, .Settings = &settings, .KodInfoFile = {}},
        .Prompts = &prompts,
        .Links = &links};
    {
        trade::ui::TCompanyCard card(services, hurt);
        card.resize(900, 420);
        card.show();
        Present(&card, "company-card");
        // "Opcje »": the card tabs.
        card.Frame().SetOptionsShown(true);
        Present(&card, "company-card-options");
    }
    {
        // The same services as before: the identifier alone tells the card which company it shows.
        trade::ui::TCompanyCard card(services, "Moja firma");
        card.resize(900, 460);
        card.show();
        Present(&card, "company-card-own");
    }
}

}  // namespace

// Three pictures: two of the supplier's card and one of the own company's.
ORV_GALLERY_TOPIC(company_card, 3, CompanyCard);
