#pragma once

// The options of the current own company and of the common store that the
// main window keeps for the whole run, read once after the stores are open
// (and again at every company reload).  Each option is read through its
// named accessor (store/company_settings.h), whose default is the one its
// settings page writes with, so a key stands in the store only while it
// differs from its default.  An option whose condition fails (a
// module that is not installed, stock off) is off whatever the key holds.

#include "util/dates/date_time.h"

#include <string>
#include <vector>

namespace orv::app {

class Session;

// When the options are read: the program's start, or a company reload (some
// options are read only at start, others also while the settings window is
// open).
enum class OptionsMoment {
    kStart,
    kReload,
    kReloadFromSettings,
};

struct CompanyOptions {
    bool UsersOn = false;
    bool GoodsFolders = false;
    bool CompanyFolders = false;
    bool TransferFolders = false;
    bool PriceLevels = false;
    bool PriceLevelsPerFolder = false;
    bool SearchShown = false;
    bool MonthInNumber = true;
    bool AskNumber = false;
    bool TwoDigitMonth = false;
    bool NumberingPerMonth = false;
    bool RepaymentsOn = false;
    bool RepaymentsWithVat = false;
    bool TextPrinting = false;
    bool PageNumbers = true;
    int Copies = 1;
    bool StockOn = true;
    bool DeliveriesOn = true;
    bool FillVatFromGoods = true;
    bool AskQuantityInStock = true;
    bool QuantitiesWithoutZeros = false;
    bool CompleteGoodsName = true;
    bool RemindPurchasePrice = false;
    // At least one entry (empty when stock is off).
    std::vector<std::string> Warehouses;
    // At least one entry.
    std::vector<std::string> PriceNames;
    bool FooterOff = false;
    std::string Printer;
    // The stored window placement; empty: 1218 x 755, maximised.
    std::string PlacementText;
    bool MeansOfTransport = true;
    // The month chosen last (first day); 0: the current month.
    DateTime RememberedMonth = 0;
    bool ScrollToLatest = false;
    bool CurrentDocuments = true;
    bool CompositeGoods = true;
    bool PrintServiceMark = false;
    bool ReplenishMode = false;
    bool ThreeDecimals = false;
    int PaymentTermDays = 14;
    bool DeliveryNotesPayable = false;
    bool NewDocumentsPaid = true;
    bool NewOrdersPaid = true;
    bool BackupAtExit = false;
    bool SmallBackup = false;
    bool RememberEditorGoodsFolder = true;
    std::string DefaultVat = "23 %";
    std::string DefaultVat2;
    bool RemindGtu = false;
    bool PrintGtu = false;
    bool AutosaveOn = true;
    int RecycleBinDays = 14;
    bool Rr = false;
    int Compact = 0;
    // The folder opened last in the editor's goods list and in the lists of
    // goods, companies and transfers; read only while that list has folders.
    std::string LastEditorGoodsFolder;
    std::string LastGoodsFolder;
    std::string LastCompanyFolder;
    std::string LastTransferFolder;
    // The text of vatinfo.lst when the VAT rate is filled from the goods.
    std::string VatInfo;

    bool operator==(const CompanyOptions&) const = default;
};

// Reads the options of the current company (ovconfig) and the common store
// (parametry) of an open session.
CompanyOptions LoadCompanyOptions(Session& session, OptionsMoment moment);

// "nazwa<0x95>nazwa" split at byte 0x95; at least one (empty) item.
std::vector<std::string> SplitNameList(const std::string& text);

}  // namespace orv::app
