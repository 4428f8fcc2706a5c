#pragma once

// Conversions that bring an older company database up to date once.  Each
// runs inside one transaction of its database and records its flag (a
// Boolean key "imp.<word>" of section "inne") in the same transaction: an
// interrupted conversion leaves the data as they were, without its flag, and
// runs again at the next start.

#include "store/bigger_ini_file.h"
#include "store/sqlite_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

class Session;

// Runs the conversion unless its flag is set in the settings store; the
// conversion's writes and the flag are committed together.  False when the
// flag was already set (nothing ran).
bool RunConversionOnce(store::TSqliteFile& database, store::TBiggerIniFile& settings, std::string_view flag,
                       const std::function<void()>& conversion);

// A document AddMonthKeys could not file by its date of issue.
struct RefiledDocument {
    std::string OldName;
    std::string NewName;
};

// Renames every document of the header store, and its positions section,
// from its bare number to the month key of its date of issue ("DWyst", a
// stored date-time text) followed by the number.  A document without a
// valid date of issue is kept: it is filed under the month of its sale date
// ("DSprz") or, failing that, of the moment of the conversion, and listed
// in the result.
std::vector<RefiledDocument> AddMonthKeys(store::TBiggerIniFile& header, store::TBiggerIniFile* positions, double now);

// The go-to list's row count "przejdzdo"/"pokaz" as the packed amount N + 0.5.
void ConvertGoToRows(store::TBiggerIniFile& settings);
// In the purchase register's column tree (key "202") of section "domyslne"
// and of every month section from October 2020 on: the JPK marks
// "tns:K_45" and "tns:K_46" become "tns:K_42" and "tns:K_43".
void ConvertJpkV7Marks(store::TBiggerIniFile& ledger);
// Every receipt: "NDruk" written false, "Netto" removed.
void MarkReceiptsGross(store::TBiggerIniFile& receipts);
// "print.dat" and "print.lst" of the data folder become "text.dat" and
// "text.lst".
void RenamePrintFiles(const std::filesystem::path& dataFolder);
// The first-run hints and the light look in "parametry": on for a company
// without invoices.
void SetFirstRunHints(store::TBiggerIniFile& parametry, bool noInvoices);

// Runs the conversions above that are due for the session's company, each
// under its flag.
void RunDataConversions(Session& session);

}  // namespace orv::app
