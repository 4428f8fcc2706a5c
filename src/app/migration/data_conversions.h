#pragma once

// Conversions that bring an older company database up to date once.  Each
// runs inside one transaction of its database and records its flag (a
// Boolean key "imp.<word>" of section "inne") in the same transaction: an
// interrupted conversion leaves the data as they were, without its flag, and
// runs again at the next start.

#include "app/settings/vat_rate_settings.h"
#include "store/bigger_ini_file.h"
#include "store/ref_ini.h"
#include "store/sqlite_file.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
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

// The name AddMonthKeys gives the document: the month key of its date of
// issue (else of its sale date, else of now) followed by its name; none
// when the name starts with that month key already.
[[nodiscard]] std::optional<std::string> MonthKeyedName(store::TBiggerIniFile& header, const std::string& name,
                                                        double now);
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

// Company addresses from the old keys "Ulica", "Kod" and "Miasto" into an
// address list "Adr".
void MoveAddressesIntoLists(store::TBiggerIniFile& companies);
// The remembered entries of the drop-down memos from the old list files of
// the common folder ("<MemID>.lst", one entry a line) into the memo store
// (section "Mem" of the text ini file memStore); the city names of
// "miasta.lst" into the post-code memory kodInfo.
struct OldListFiles {
    std::filesystem::path CommonFolder;
    std::filesystem::path MemStore;
    std::filesystem::path KodInfo;
};
void ImportOldListFiles(const OldListFiles& files);

// The issuers of the old program ("wyst.lst": a full name a line, in
// Windows-1250) found or added among the employees of the own company in
// the organizer store; a missing file adds none.
void AddIssuersAsEmployees(const std::filesystem::path& issuersFile, store::TBiggerIniFile& organizer);

// Every company's old "Konta" text (numbers one a line, the line breaks
// stored as byte 0x95) as a packed account list.
void ConvertAccountTexts(store::TBiggerIniFile& companies);
// "DWyst" and "DSprz" of every section from stored date-time texts to packed
// dates; a value that cannot be read (or is packed already) stays.
void PackDocumentDates(store::TBiggerIniFile& header, double now);

// Quantities from hundredths to thousandths: every entry of the used
// deliveries "uz" of the positions stores, and every quantity (stock and
// reserved) of the goods' stock deliveries "dost".
void RescaleUsedQuantities(store::TBiggerIniFile& positions);
void RescaleStockQuantities(store::TBiggerIniFile& goods);

// Removes the fields at the given positions (counted from 0) of every record
// of a list of records (records joined by 0x96, fields by 0x95).  A record
// with fewer fields loses those it has.
std::string RemoveRecordFields(std::string_view records, std::initializer_list<int> positions);
// The ledger of the old layout: sections of skarb.bak (a text ini file of
// the data folder) that the ledger lacks are copied in; the business events
// ("zdarz", positions 1, 2 and 4) and the recently used ones ("zdarzost",
// "izdarzost", positions 2, 7, 8, 12 and 13) lose their dropped fields, as
// do the business events of the documents ("ZdarzK"); the ledger keys are
// stored again as shared values.  Nothing while "domyslne" holds key "200".
struct LedgerRestructure {
    store::TRefIni& Ledger;
    std::filesystem::path LedgerBackup;
    // The header stores of the kinds that carry business events.
    std::vector<store::TBiggerIniFile*> Documents;
};
// True when it ran (the ledger was in the old layout).
bool RestructureLedgerEvents(const LedgerRestructure& work);

// EU invoices and corrections numbered before they had schemes of their
// own keep the sales invoice's scheme: for each kind whose header store
// holds a document and whose scheme is still the kind's default.  The
// latest ledger section gains the event "Przyjęcie zaliczki", a copy of the
// goods-sale event without its postings to the tax book, unless an event
// of advances is there.
struct NumberingKeep {
    store::TBiggerIniFile& Settings;
    store::TBiggerIniFile& Ledger;
    store::TBiggerIniFile* EuInvoices;
    store::TBiggerIniFile* Corrections;
};
void KeepOldNumbering(const NumberingKeep& work);

// The lump-sum ledger's column definitions (key "205" of section "lumpsum"
// of the factory file skarb.imp) for a ledger without them: written to
// "domyslne" and every other section; the factory's business events of that
// section ("zdarz") join those of the latest ledger section where their id
// is new.  Nothing when the file has no definitions.
void AddLumpSumColumns(store::TBiggerIniFile& ledger, const std::filesystem::path& factoryLedgerFile);

// The VAT label of reverse charge ("odwr.<no-break space>obc.", rate 0)
// appended to the company's rates (builtIn when none is stored), unless
// present.
void AddReverseChargeRate(store::TBiggerIniFile& settings, const std::vector<VatRateSetting>& builtIn);

// The 2013 rules for invoices: the sale-date label, and for a company that
// has invoices the two questions on the invoice title and the printed
// "Oryginał/Kopia"; ask returns true for Yes.
void ApplyInvoiceRules2013(store::TBiggerIniFile& settings, bool hasInvoices,
                           const std::function<bool(const std::string& question)>& ask);

}  // namespace orv::app
