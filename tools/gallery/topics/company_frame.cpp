// The company block: in the document editor in layout modes 0 to 3 with
// "Opcje »" open (the company tab and the options tab), on the companies
// page, and the own company (mode 4), on stores of a sample company; and a
// buyer's debt waiting for the payment window.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/companies/company_services.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "util/amounts/currency.h"
#include "util/folders/folder_change.h"
#include "util/folders/folder_tree.h"

#include <QTabBar>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using trade::ui::CompanyFrameHost;
namespace fs = std::filesystem;

// Writes two sample companies into a temporary database and presents the company block eight times
// in different hosts and layouts. The lambda in CompanyFrame builds a new frame for each picture,
// gives it stores, places it for its host and section, loads the company and sizes it. The
// settings written between the calls are what moves the document editor's block from one layout
// mode to another. They stay on once written, so the calls depend on their order.
void WriteCompany(store::TBiggerIniFile& companies, const std::string& identifier, const std::string& name)
{
    model::TAdresyLista addresses;
    auto main = std::make_unique<model::TAdres>();
    main->Street = "ul. Świętokrzyska 12/4"_w;
    main->PostalCode = "00-950";
    main->City = "Warszawa";
    // The list takes ownership, and the order of adding is the order in the list: the main address
    // first, then the warehouse.
    addresses.Add(std::move(main));
    auto store = std::make_unique<model::TAdres>();
    store->Street = "ul. Przemysłowa 3"_w;
    store->PostalCode = "05-800";
    store->City = "Pruszków"_w;
    store->AddressName = "Magazyn";
    addresses.Add(std::move(store));
    model::TKontaLista accounts;
    auto account = std::make_unique<model::TKonto>();
    account->Number = "61109010140000071219812874";
    account->Name = "Podstawowe";
    accounts.Add(std::move(account));
    companies.WriteString(identifier, "Nazwa", name);
    companies.WriteString(identifier, "NIP", "526-025-02-74");
    companies.WriteString(identifier, "Adr", addresses.GetAsString());
    companies.WriteString(identifier, "Konta", accounts.GetAsString());
    companies.WriteString(identifier, "Ceny", "Hurtowe");
    companies.WriteString(identifier, "Odeb", "Anna Nowak-Kowalska");
    // The two contacts are parted by the byte \x95. The literal breaks after it, as otherwise the
    // hex escape would also take in the E of "E-mail".
    companies.WriteString(identifier, "Tel",
                          "Telefon=22 628 11 00\x95"
                          "E-mail=biuro@zak.pl");
}

// A debt of the buyer while the payment window is not in the program.
class WaitingDebts : public trade::CompanyDebts {
public:
    // Debts can be asked for, while CanShowUnpaid denies that there is a window to list them.
    // Together the two answers make the state this class stands for.
    bool Available() const override { return true; }
    bool CanShowUnpaid() const override { return false; }
    Currency Outstanding(const std::string&, SectionCode, const std::string&) override
    {
        // The same amount for whatever company, section and key is asked about, so the picture
        // does not depend on stored documents.
        return Currency::FromDouble(2309.55);
    }
    void ShowUnpaid(const std::string&, SectionCode, const std::string&) override {}
};

void CompanyFrame()
{
    // Declared before the database so that the folder is removed after the database object has
    // been destroyed.
    QTemporaryDir folder;
    const fs::path home = folder.path().toStdString();
    store::TSqliteFile data(home / "data.db");
    store::TSqliteBiggerIniFile companies(data, "adresy");
    store::TSqliteBiggerIniFile settings(data, "ovconfig");
    store::TSqliteBiggerIniFile common(data, "parametry");
    util::TTrTree tree;
    (void)util::TDodajUsunFolder(util::TFolderChangeKind::Add, "", "Hurtownie", "").ApplyTo(tree);
    WriteCompany(companies, "Hurtownia Żak"_w, "Hurtownia Spożywcza „Żak” Sp. z o.o."_w);
    // FindByName is dereferenced at once, so the folder must have been added to the tree before
    // this line.
    tree.FindByName("Hurtownie")->Values().Add("Hurtownia Żak"_w);
    WriteCompany(companies, "Moja firma", "Stolarnia Dąb Sp. z o.o."_w);
    companies.WriteString("Moja firma", "REGON", "351558390");
    companies.WriteString("Moja firma", "BDO", "000012345");
    settings.WriteBool("firmy", "foldery", true);
    settings.WriteBool("inne", "wluzytk", true);
    util::TStringList types{"Telefon", "E-mail", "WWW"};
    gallery::QuietPrompts prompts;
    // One memory shared by all the calls below. The frames come and go, but this lives through the
    // whole function.
    trade::ui::CompanyFrameHostMemory memory;

    WaitingDebts debts;
    // Captures by reference, so each call works with the stores as they are at that moment,
    // including settings written since the last call. The frame is local to the call, and no state
    // of its own is carried from one picture to the next.
    auto show = [&](CompanyFrameHost host, SectionCode section, const std::string& identifier, bool options, int tab,
                    const QString& name, trade::CompanyDebts* owed = nullptr) {
        trade::ui::TFirma frame(prompts);
        frame.SetStores({.Companies = &companies,
                         .Common = &common,
                         .Settings = &settings,
                         .ContactTypes = &types,
                         .Folders = &tree});
        // With the default null pointer SetServices is not called at all. Only the debt picture
        // passes a service.
        if (owed)
            frame.SetServices({.Debts = owed});
        trade::ui::PlaceCompanyFrame(frame, host, section, memory);
        frame.SetOptionsShown(options);
        // The identifier is set before the reload, so that the reload works on this company.
        frame.SetIdentifierText(identifier);
        frame.ForceReload();
        // The tab bar is looked up by its object name. If the frame has none, the tab argument is
        // ignored.
        if (auto* tabs = frame.findChild<QTabBar*>("tcKartoteki"))
            tabs->setCurrentIndex(tab);
        // Comes after the options, data and tab are set, so that the size hint is asked for the
        // content actually shown.
        frame.resize(frame.sizeHint());
        frame.show();
        gallery::Present(&frame, name);
    };
    // Mode 0: no price lists, no shipping beside the NIP.
    show(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice, "Hurtownia Żak"_w, true, 0,
         "company-frame-mode0");
    // The same host, section and company as the picture before, but with the options closed and a
    // debt service supplied.
    show(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice, "Hurtownia Żak"_w, false, 0,
         "company-frame-debt", &debts);
    show(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice, "Hurtownia Żak"_w, true, 1,
         "company-frame-mode0-options");
    // Mode 2: the shipping address beside the NIP.
    settings.WriteBool("firmy", "wysylkanip", true);
    // At this point "wysylkanip" has been switched on and "ceny" has not yet been written.
    show(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice, "Hurtownia Żak"_w, true, 1,
         "company-frame-mode2");
    // Mode 1: the price list beside the NIP.
    settings.WriteBool("firmy", "ceny", true);
    // Both settings are now on, since "wysylkanip" was not switched back. The price list takes
    // precedence and the layout is mode 1, not 2.
    show(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice, "Hurtownia Żak"_w, true, 1,
         "company-frame-mode1");
    // Mode 3: a transfer, the account in the NIP row.
    show(CompanyFrameHost::kDocumentEditor, SectionCode::kTransfer, "Hurtownia Żak"_w, true, 1, "company-frame-mode3");
    // The two settings are still on here, but the last two calls change the host, and with it the
    // place the block is laid out for.
    show(CompanyFrameHost::kCompaniesPage, SectionCode::kCompanies, "Hurtownia Żak"_w, false, 0,
         "company-frame-companies-page");
    show(CompanyFrameHost::kOwnCompanyWindow, SectionCode::kCompanies, "Moja firma", false, 0, "company-frame-mode4");
}

}  // namespace

// Eight pictures, one for each call of the lambda.
ORV_GALLERY_TOPIC(company_frame, 8, CompanyFrame);
