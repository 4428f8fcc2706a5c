#pragma once

// The first conversion of data that came from the oldest versions of the
// program: documents named by their bare number, positions kept as one key
// per goods, quantities kept apart from the used deliveries, suppliers in a
// file of their own and the own company in the settings.

#include "app/migration/conversion_progress.h"
#include "store/bigger_ini_file.h"
#include "util/progress.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::app {

class Session;

// Every company section whose name has leading or trailing spaces is
// renamed to the trimmed name, unless a section of that name exists.
void TrimCompanyNames(store::TBiggerIniFile& companies);

// The suppliers of dostawcy.dat (a text ini file of the data folder) and
// the own company of the settings section "firma" into the companies store:
// each supplier section replaces the company of the same name; the own
// company becomes section "Moja firma" ("Konto" renamed "Konta", "Odeb" the
// settings' ostatnie/Wystawil, "tel" and "internet" joined into "Tel");
// without one, an empty "Moja firma" is made when missing.  The last
// recipient of ZUS transfers becomes "Zus" and the company folder tree is
// made anew.
struct OldCompaniesImport {
    store::TBiggerIniFile& Settings;
    store::TBiggerIniFile& Companies;
    std::filesystem::path SuppliersFile;
};
void ImportOldCompanies(const OldCompaniesImport& work);
// The import of the session's company: its settings, companies and the
// data folder's dostawcy.dat.
OldCompaniesImport OldCompaniesOf(Session& session);

// A document whose positions could not be converted (left in its old layout).
struct UnconvertedDocument {
    std::string Section;
    std::string Key;
};

// The old positions layout, one key per position (goods name; discount,
// price and quantity as decimal texts joined by 0x95), into the columns
// "naz", "rab", "cen", "vat" and the used deliveries "uz" (one entry of the
// delivery "im" per position).  The VAT label comes from the goods store.
// A document with a value that cannot be read keeps its old layout and is
// listed in the result.  Each document is reported to the walk's progress.
std::vector<UnconvertedDocument> ConvertPositionStore(store::TBiggerIniFile& positions, store::TBiggerIniFile& goods,
                                                      ProgressWalk progress = {});

// The old quantities column "il" (packed thousandths joined by 0x95) into
// the used deliveries "uz", one entry of the delivery "im" per position.
// Each document is reported to the walk's progress.
void ConvertUsedQuantities(store::TBiggerIniFile& positions, ProgressWalk progress = {});

// The stock of the old goods layout ("ilosc" quantity, "netto"/"brutto" sale
// and "zakupn"/"zakupb" purchase price) as one stock delivery "im" dated
// `now` in warehouse 0, written as "dost"; the old keys are deleted.  A
// price is taken in the form of salePricesNet / purchasePricesNet when the
// goods have it, else in the other form.  Goods that keep deliveries
// already, or that have none of the old keys, are left alone; goods named with spaces around get the trimmed
// name unless it is taken.
struct OldGoodsStock {
    store::TBiggerIniFile& Goods;
    double Now = 0;
    bool SalePricesNet = true;
    bool PurchasePricesNet = true;
    // Each goods is reported here.
    ProgressWalk Progress = {};
};
void ImportGoodsStock(const OldGoodsStock& work);

// The steps the two imports of old data take (shell/migration/
// old_data_import.h) besides the conversions here: the header and positions
// stores of the kinds whose documents are filed by month (1 to 13 except
// receipts, export invoices, transfers and purchases) get their month keys;
// the suppliers and the own company join the companies, once under the flag
// "imp.firmy", before the payments are matched to them.
void AddMonthKeysToKinds(Session& session, double now);
void ImportOldCompaniesOnce(Session& session);

}  // namespace orv::app
