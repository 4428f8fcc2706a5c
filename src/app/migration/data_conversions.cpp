/*
 * Brings the stores of an older company to the present layout, with functions that rewrite values,
 * section names or files in place. RunConversionOnce is the frame for a step: it ties the work to
 * a flag in section "inne" and to one database transaction. Several functions cannot tell
 * converted data from old data and depend on that flag. Texts made of records are split at their
 * separator bytes, changed in one part and joined again. The later ledger steps share ReadEvents
 * and WriteEvents, which know only the event layout that RestructureLedgerEvents leaves.
 */
#include "app/migration/data_conversions.h"

#include "app/kinds/kind_maps.h"
#include "app/log_category.h"
#include "app/migration/store_walk.h"
#include "model/bank_accounts.h"
#include "model/document_numbering.h"
#include "model/named_addresses.h"
#include "model/people/employees.h"
#include "model/postal_codes.h"
#include "model/services/card_services.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "store/text_ini_file.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/files/files.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

// Returns true only when the conversion ran in this call. The flag is written after the work and
// before the commit, so an exception from the conversion leaves without a commit and without the
// flag, and the next call tries again. Files that a conversion renames or writes are outside the
// database transaction and are not undone with it.
bool RunConversionOnce(store::TSqliteFile& database, store::TBiggerIniFile& settings, std::string_view flag,
                       const std::function<void()>& conversion)
{
    if (settings.ReadBool("inne", flag, false))
        return false;
    store::TSqliteTransaction transaction(database);
    conversion();
    settings.WriteBool("inne", flag, true);
    transaction.Commit();
    return true;
}

namespace {

// The date of a stored date-time text or a packed date; 0 when it is
// missing or unreadable.
double StoredDate(store::TBiggerIniFile& store, const std::string& section, std::string_view key, double now)
{
    const std::string text = store.ReadString(section, key, "");
    if (text.empty())
        return 0;
    // The older date-time text is tried first and the packed form second; only when both fail is
    // the date logged and taken as missing.
    try {
        return util::ParseStoredDateTime(text, now);
    } catch (const orv::Error&) {}
    // A date written since in the packed form.
    try {
        return util::PackedToDate(text, 0);
    } catch (const orv::Error& error) {
        qCWarning(app::Log) << "reading the date" << platform::Win1250ToUtf8(section + "/" + std::string(key)).c_str()
                            << "of" << platform::Win1250ToUtf8(store.FileName()).c_str() << ":"
                            << platform::Win1250ToUtf8(error.what()).c_str();
        return 0;
    }
}

}  // namespace

// The month comes from DWyst, else from DSprz, else from now; a value below 2, such as the 0 of
// StoredDate, counts as no date. The document "12/2013" with a DWyst in March 2013 becomes
// "20130312/2013". None means that the name needs no change.
std::optional<std::string> MonthKeyedName(store::TBiggerIniFile& header, const std::string& name, double now)
{
    double date = StoredDate(header, name, "DWyst", now);
    const bool valid = date >= 2;
    if (!valid) {
        date = StoredDate(header, name, "DSprz", now);
        if (date < 2)
            date = now;
    }
    const std::string monthKey = util::DateToYearMonthKey(date);
    // A document filed by its month already keeps its name.
    if (name.size() > monthKey.size() && name.compare(0, monthKey.size(), monthKey) == 0)
        return std::nullopt;
    return monthKey + name;
}

// Returns the documents whose DWyst is missing or unreadable, with the old and new names, since
// their month was taken from DSprz or from now. The section names are read into a list first, so
// renaming does not disturb the walk.
std::vector<RefiledDocument> AddMonthKeys(store::TBiggerIniFile& header, store::TBiggerIniFile* positions, double now)
{
    std::vector<RefiledDocument> refiled;
    util::TStringList sections;
    header.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string name = sections[i];
        const std::optional<std::string> newName = MonthKeyedName(header, name, now);
        if (!newName)
            continue;
        header.RenameSection(name, *newName);
        // The positions are found by the document's name, so their section has to follow the
        // header's.
        if (positions && positions->SectionExists(name))
            positions->RenameSection(name, *newName);
        // Read under the new name, because the old section is gone by now.
        if (StoredDate(header, *newName, "DWyst", now) < 2)
            refiled.push_back({name, *newName});
    }
    return refiled;
}

void ConvertGoToRows(store::TBiggerIniFile& settings)
{
    // An older version kept the rows as a whole number.
    constexpr store::TextSetting kRows = store::FrameSettings::kGoToRows;
    if (!store::IsStored(settings, kRows))
        return;
    const int rows = settings.ReadInteger(kRows.Section, kRows.Key, 8);
    // Currency counts in ten-thousandths, so adding 5000 stores half a row more: 8 rows become raw
    // 85000, which is 8.5. This must run once, since the value is then no longer a plain whole
    // number.
    store::Write(settings, kRows,
                 util::CurrToPacked(orv::Currency::FromRaw(static_cast<std::int64_t>(rows) * 10000 + 5000)));
}

// Renames two marks in the trees under key "202", in the default section and in the months from
// October 2020 on. Neither new mark is one of the old ones, so the order of the two replacements
// does not matter and a second run changes nothing.
void ConvertJpkV7Marks(store::TBiggerIniFile& ledger)
{
    const double october2020 = util::YearMonthKeyToDate("202010");
    util::TStringList sections;
    ledger.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& section = sections[i];
        // A section name that is no month key gives date 0 and is skipped with the earlier months;
        // "domyslne" is let through by name.
        if (section != "domyslne" && util::YearMonthKeyToDate(section) < october2020)
            continue;
        if (!ledger.ValueExists(section, "202"))
            continue;
        std::string tree = ledger.ReadString(section, "202", "");
        tree = util::ReplaceAll(tree, "tns:K_45", "tns:K_42");
        tree = util::ReplaceAll(tree, "tns:K_46", "tns:K_43");
        ledger.WriteString(section, "202", tree);
    }
}

// Treats every receipt alike, whatever it held in "Netto": the value is dropped, not converted.
void MarkReceiptsGross(store::TBiggerIniFile& receipts)
{
    util::TStringList sections;
    receipts.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        receipts.WriteBool(sections[i], "NDruk", false);
        receipts.DeleteKey(sections[i], "Netto");
    }
}

void RenamePrintFiles(const fs::path& dataFolder)
{
    std::error_code error;
    for (const auto& [from, to] : {std::pair{"print.dat", "text.dat"}, std::pair{"print.lst", "text.lst"}}) {
        // A missing file is passed over. The error code keeps a failed rename from throwing, so
        // the second file is still tried.
        if (fs::exists(dataFolder / from))
            fs::rename(dataFolder / from, dataFolder / to, error);
    }
}

// One answer drives all four settings: a company without invoices gets the hints and the value 1,
// one with invoices gets them switched off.
void SetFirstRunHints(store::TBiggerIniFile& parametry, bool noInvoices)
{
    store::Write(parametry, store::LookSettings::kLighten, noInvoices ? 1 : 0);
    for (const char* key : {"contactprompt", "printhint", "notatniktip"})
        parametry.WriteBool("last", key, noInvoices);
}

namespace {

// The lines of a text file; none when it is missing.
std::vector<std::string> FileLines(const fs::path& file)
{
    util::TStringList lines;
    if (fs::exists(file))
        lines.SetText(util::LoadFileToString(file));
    std::vector<std::string> result;
    for (int i = 0; i < lines.Count(); ++i)
        result.push_back(lines[i]);
    return result;
}

// The memos whose old list files are taken over, in this order.
constexpr const char* kOldMemoLists[] = {"jm",          "uwagi",    "sposzapl", "srodtrans", "pkwiu",   "przyczyna",
                                         "przyjmtytul", "pozuwagi", "pozjako",  "prod",      "pozmuwag"};

}  // namespace

void MoveAddressesIntoLists(store::TBiggerIniFile& companies)
{
    for (const std::string& company : SectionNames(companies)) {
        // "Ulica" marks a company still in the old layout. It is deleted at the end with the other
        // two keys, so a second run passes the company by.
        if (!companies.ValueExists(company, "Ulica"))
            continue;
        model::TAdresyLista addresses;
        auto address = std::make_unique<model::TAdres>();
        address->Street = companies.ReadString(company, "Ulica", "");
        address->PostalCode = companies.ReadString(company, "Kod", "");
        address->City = companies.ReadString(company, "Miasto", "");
        addresses.Add(std::move(address));
        companies.WriteString(company, "Adr", addresses.GetAsString());
        for (const char* key : {"Ulica", "Kod", "Miasto"})
            companies.DeleteKey(company, key);
    }
}

// Each old list file found replaces the memo of the same name, its lines joined by 0x95; a memo
// without a file keeps its value. The town list goes to its own store, and only when its file
// exists.
void ImportOldListFiles(const OldListFiles& files)
{
    {
        store::TTextIniFile memos(files.MemStore);
        for (const char* memo : kOldMemoLists) {
            const fs::path list = files.CommonFolder / (std::string(memo) + ".lst");
            if (fs::exists(list))
                memos.WriteString("Mem", memo, JoinWith(FileLines(list), '\x95'));
        }
        memos.UpdateFile();
    }
    if (fs::exists(files.CommonFolder / "miasta.lst")) {
        model::TKodInfo kodInfo(files.KodInfo);
        kodInfo.ImportLines(files.CommonFolder / "miasta.lst");
    }
}

namespace {

// The own company alone, whose employees the issuers become.
class OwnCompanyOnly : public model::TCompanyDirectory {
public:
    util::TStringList CompanyNames() const override
    {
        util::TStringList names;
        names.Add(std::string(model::kOwnCompany));
        return names;
    }
    void CompanyChanged(std::string_view) override {}
    std::string CompanyDisplayName(std::string_view name) const override { return std::string(name); }
};

}  // namespace

// Adds each issuer's name to the own company's employees and saves the list once at the end. A
// missing or empty file returns before the organizer is touched.
void AddIssuersAsEmployees(const fs::path& issuersFile, store::TBiggerIniFile& organizer)
{
    const std::vector<std::string> names = FileLines(issuersFile);
    if (names.empty())
        return;
    OwnCompanyOnly companies;
    // Declared before the list that receives its address, so it is destroyed after that list.
    const model::TCardServices services{.Companies = &companies, .OrganizerStore = &organizer};
    model::TPracownicyLista employees(&services);
    employees.Load();
    for (const std::string& name : names)
        (void)employees.FindOrCreate(name, model::kOwnCompany, model::kMarker0);
    employees.Save();
}

// Turns the lines of "Konta", joined by 0x95, into the text form of the account list. Lines are
// trimmed and blank ones dropped. The result goes into the same key, so a second run would read
// the new form as lines; the step has to run once.
void ConvertAccountTexts(store::TBiggerIniFile& companies)
{
    for (const std::string& company : SectionNames(companies)) {
        if (!companies.ValueExists(company, "Konta"))
            continue;
        model::TKontaLista accounts;
        for (const std::string& line : SplitAt(companies.ReadString(company, "Konta", ""), '\x95')) {
            const std::string number = util::Trim(line);
            if (!number.empty())
                (void)accounts.FindOrAdd(number);
        }
        // When only blank lines were there, the key is removed instead of holding an empty list.
        if (accounts.Count() == 0)
            companies.DeleteKey(company, "Konta");
        else
            companies.WriteString(company, "Konta", accounts.GetAsString());
    }
}

void PackDocumentDates(store::TBiggerIniFile& header, double now)
{
    for (const std::string& document : SectionNames(header)) {
        for (const char* key : {"DWyst", "DSprz"}) {
            const std::string text = header.ReadString(document, key, "");
            if (text.empty())
                continue;
            // Stays 0 when the text cannot be read; the failure is logged and the walk goes on
            // with the next date.
            double date = 0;
            try {
                date = util::ParseStoredDateTime(text, now);
            } catch (const orv::Error& error) {
                qCWarning(app::Log) << "packing the date" << platform::Win1250ToUtf8(document + "/" + key).c_str()
                                    << ":" << platform::Win1250ToUtf8(error.what()).c_str();
            }
            // A date that cannot be read stays as it is.
            if (date > 0)
                header.WriteString(document, key, util::DateToPacked(date));
        }
    }
}

namespace {

// The packed integers of the text joined by the separator, each times ten.
// A value that cannot be read, or whose tenfold lies beyond 64 bits, stays
// as it is and is counted in kept.
std::string TimesTen(std::string_view text, char separator, int& kept)
{
    if (text.empty())
        return {};
    std::vector<std::string> values = SplitAt(text, separator);
    for (std::string& value : values) {
        std::int64_t tenfold = 0;
        try {
            // The quantities go from hundredths to thousandths: 150, meaning 1.50, becomes 1500.
            // The builtin returns true when the product does not fit, and the value then keeps its
            // old text.
            if (__builtin_mul_overflow(util::PackedToInt64(value), 10, &tenfold)) {
                ++kept;
                continue;
            }
        } catch (const util::ConvertError&) {
            ++kept;
            continue;
        }
        value = util::Int64ToPacked(tenfold);
    }
    return JoinWith(values, separator);
}

// In every section's value of the key (records joined by 0x96), the part
// of each record at the index (parts joined by partSeparator) holds packed
// quantities joined by valueSeparator: each is multiplied by ten.
struct QuantityPlace {
    const char* Key;
    char PartSeparator;
    size_t Part;
    char ValueSeparator;
};

// Works on the text of one key in every section that has it. Records with too few parts are joined
// back unchanged. Values left as they were are counted over the whole section and give one log
// line, so damaged data do not stop the conversion.
void RescaleQuantities(store::TBiggerIniFile& store, const QuantityPlace& place)
{
    for (const std::string& section : SectionNames(store)) {
        if (!store.ValueExists(section, place.Key))
            continue;
        const std::string stored = store.ReadString(section, place.Key, "");
        std::vector<std::string> records = SplitAt(stored, util::kRecordSeparator);
        int kept = 0;
        for (std::string& record : records) {
            std::vector<std::string> parts = SplitAt(record, place.PartSeparator);
            if (parts.size() <= place.Part)
                continue;
            parts[place.Part] = TimesTen(parts[place.Part], place.ValueSeparator, kept);
            record = JoinWith(parts, place.PartSeparator);
        }
        if (kept > 0)
            platform::LogLine("Przeliczanie ilości na tysięczne: w \""_w + section + "\" klucza \"" + place.Key +
                              "\" magazynu \"" + store.FileName() + "\" pozostawiono bez zmian "_w +
                              std::to_string(kept) +
                              " wartości, których nie można odczytać albo pomnożyć przez 10 (uszkodzone dane)."_w);
        const std::string rescaled = JoinWith(records, util::kRecordSeparator);
        // Compared first, so sections where nothing changed are not written.
        if (rescaled != stored)
            store.WriteString(section, place.Key, rescaled);
    }
}

}  // namespace

// In decimal figures, "7", 0x9A, "150", 0x9D, "200" becomes "7", 0x9A, "1500", 0x9D, "2000".
// Nothing in the text shows that it was converted, so a second run would multiply again.
void RescaleUsedQuantities(store::TBiggerIniFile& positions)
{
    // Identifiers, 0x9A, the quantities joined by 0x9D (and perhaps 0x9A and
    // the warehouses).
    RescaleQuantities(positions, {.Key = "uz", .PartSeparator = '\x9A', .Part = 1, .ValueSeparator = '\x9D'});
}

// As with the used quantities, a second run would multiply by ten once more.
void RescaleStockQuantities(store::TBiggerIniFile& goods)
{
    // The fifth field of a delivery holds its quantities joined by 0x97.
    RescaleQuantities(goods,
                      {.Key = "dost", .PartSeparator = util::kFieldSeparator, .Part = 4, .ValueSeparator = '\x97'});
}

// Positions count from 0 and refer to the record as stored, so removing one field does not shift
// the others: {1, 2, 4} leaves a, d and f of a, b, c, d, e, f. Positions beyond the end of a
// record are ignored.
std::string RemoveRecordFields(std::string_view records, std::initializer_list<int> positions)
{
    if (records.empty())
        return {};
    std::vector<std::string> list = SplitAt(records, '\x96');
    for (std::string& record : list) {
        const std::vector<std::string> fields = SplitAt(record, '\x95');
        std::vector<std::string> kept;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (std::find(positions.begin(), positions.end(), static_cast<int>(i)) == positions.end())
                kept.push_back(fields[i]);
        }
        record = JoinWith(kept, '\x95');
    }
    return JoinWith(list, '\x96');
}

// Cuts the old fields out of the business events in the ledger and in the documents, then moves
// repeated values to shared references. Sections found only in the backup are copied in first, so
// that they are converted with the rest. Returns false, with nothing changed, when the ledger is
// of the present layout.
bool RestructureLedgerEvents(const LedgerRestructure& work)
{
    store::TRefIni& ledger = work.Ledger;
    // A default section that already has "200" is the sign of the present layout.
    if (ledger.RawValueExists("domyslne", "200"))
        return false;
    if (fs::exists(work.LedgerBackup)) {
        store::TTextIniFile backup(work.LedgerBackup);
        for (const std::string& section : SectionNames(backup)) {
            // A section the ledger has is left whole; keys from the backup are not mixed into it.
            if (ledger.SectionExists(section))
                continue;
            util::TStringList keys;
            backup.ReadSection(section, keys);
            for (int i = 0; i < keys.Count(); ++i)
                ledger.WriteString(section, keys[i], backup.ReadString(section, keys[i], ""));
        }
    }
    // The old values are stored as they are; a value stored as a shared
    // reference is of the present layout already.
    const auto removeFields = [&ledger](const std::string& section, const char* key,
                                        std::initializer_list<int> positions) {
        if (!ledger.RawValueExists(section, key))
            return;
        const std::string stored = ledger.RawReadString(section, key, "");
        // The raw text and the resolved text are equal only for a value stored in place; where
        // they differ the raw text is a reference and must not be cut into fields.
        if (stored == ledger.ReadString(section, key, ""))
            ledger.RawWriteString(section, key, RemoveRecordFields(stored, positions));
    };
    for (const std::string& section : SectionNames(ledger)) {
        removeFields(section, "zdarz", {1, 2, 4});
        removeFields(section, "zdarzost", {2, 7, 8, 12, 13});
        removeFields(section, "izdarzost", {2, 7, 8, 12, 13});
    }
    for (store::TBiggerIniFile* documents : work.Documents) {
        for (const std::string& document : SectionNames(*documents)) {
            // The events kept in a document have the same old fields as "zdarz", so the same
            // positions go.
            if (documents->ValueExists(document, "ZdarzK"))
                documents->WriteString(document, "ZdarzK",
                                       RemoveRecordFields(documents->ReadString(document, "ZdarzK", ""), {1, 2, 4}));
        }
    }
    // Has to come last: removeFields passes over references, so values turned into them earlier
    // would keep their old fields.
    ledger.ConvertKeysToReferences({"200", "201", "202", "zdarz"});
    return true;
}

namespace {

// The business events of a ledger section: records joined by 0x96, each the
// id, the name and the postings (joined by 0x98; a posting's fields, the book
// first, joined by 0x9A) joined by 0x95.
struct BusinessEvent {
    std::string Id;
    std::string Name;
    std::vector<std::string> Postings;
};

// Reads the id, name and postings and drops any field after the third, so text written back by
// WriteEvents has exactly three. Records of the older layout carry other fields at positions 1 and
// 2, so RestructureLedgerEvents must have run before.
std::vector<BusinessEvent> ReadEvents(std::string_view text)
{
    std::vector<BusinessEvent> events;
    if (text.empty())
        return events;
    for (const std::string& record : SplitAt(text, util::kRecordSeparator)) {
        const std::vector<std::string> fields = SplitAt(record, util::kFieldSeparator);
        BusinessEvent event{.Id = fields[0], .Name = fields.size() > 1 ? fields[1] : std::string(), .Postings = {}};
        // An event without postings is written with an empty third field; the check keeps that
        // from coming back as one empty posting.
        if (fields.size() > 2 && !fields[2].empty())
            event.Postings = SplitAt(fields[2], '\x98');
        events.push_back(std::move(event));
    }
    return events;
}

std::string WriteEvents(const std::vector<BusinessEvent>& events)
{
    return util::JoinEach(events.size(), util::kRecordSeparator, [&events](size_t i) {
        return events[i].Id + util::kFieldSeparator + events[i].Name + util::kFieldSeparator +
               JoinWith(events[i].Postings, '\x98');
    });
}

bool HasEventId(const std::vector<BusinessEvent>& events, std::string_view id)
{
    return std::any_of(events.begin(), events.end(), [id](const BusinessEvent& e) { return e.Id == id; });
}

// Two characters of 0-9, A-Z and a-z that no event has.
std::string NewEventId(const std::vector<BusinessEvent>& events)
{
    static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Draws until the id is free, from 62 times 62, or 3844, possible ids. Each byte is taken
    // modulo 62: the bytes 10 and 65 give "A" and "3".
    while (true) {
        std::string bytes;
        (void)util::GetRandomBytes(2, bytes);
        std::string id;
        for (const char byte : bytes)
            id += kDigits[static_cast<unsigned char>(byte) % kDigits.size()];
        if (!HasEventId(events, id))
            return id;
    }
}

// Only the name is lowered here, so the text looked for must be given in lower case.
bool NameContains(const BusinessEvent& event, std::string_view lowerText)
{
    return util::AnsiLowerCase(event.Name).find(lowerText) != std::string::npos;
}

// The advance received for sales: a copy of the goods-sale event without its
// postings to the tax book, unless some event speaks of advances already.
void AddAdvanceEvent(store::TBiggerIniFile& ledger)
{
    // Only the last ledger section gets the event; earlier ones stay as they are.
    const std::string section = GetLastLedgerSection(ledger);
    std::vector<BusinessEvent> events = ReadEvents(ledger.ReadString(section, "zdarz", ""));
    // The name given below contains "zaliczk" as well, so a second run stops here.
    if (std::any_of(events.begin(), events.end(), [](const BusinessEvent& e) { return NameContains(e, "zaliczk"); }))
        return;
    const std::string sale = "sprzedaż towarów"_w;
    const auto found =
        std::find_if(events.begin(), events.end(), [&sale](const BusinessEvent& e) { return NameContains(e, sale); });
    // Without a goods-sale event there are no postings to copy, and nothing is added.
    if (found == events.end())
        return;
    BusinessEvent advance{.Id = NewEventId(events), .Name = "Przyjęcie zaliczki"_w, .Postings = {}};
    for (const std::string& posting : found->Postings) {
        // The book is the text before the first 0x9A, or the whole posting when there is none;
        // postings to book "200" are left out.
        if (posting.substr(0, posting.find('\x9A')) != "200")
            advance.Postings.push_back(posting);
    }
    // Follows the copying, because a growing vector can invalidate the iterator to the sale event.
    events.push_back(std::move(advance));
    ledger.WriteString(section, "zdarz", WriteEvents(events));
}

}  // namespace

// For EU invoices and corrections that already exist and have no numbering scheme of their own,
// stores the default scheme of sales invoices under their kind. The advance event is added in the
// same step, whatever the numbering gave.
void KeepOldNumbering(const NumberingKeep& work)
{
    const model::TNumberingOptions options = model::ReadNumberingOptions(work.Settings);
    model::TodayDocumentDates dates;
    const model::TNumeracjaEnv env{.Settings = work.Settings, .Options = options, .Services = dates};
    const std::pair<store::TBiggerIniFile*, model::SectionCode> kinds[] = {
        {work.EuInvoices, model::SectionCode::kEuInvoice},
        {work.Corrections, model::SectionCode::kCorrection},
    };
    for (const auto& [store, kind] : kinds) {
        // A kind without documents has no old numbers to continue and keeps its own default.
        if (!store || store->SectionCount() == 0)
            continue;
        model::TNumeracja scheme(env);
        scheme.SetDocKind(kind);
        scheme.Load();
        // A scheme the user has changed is not replaced.
        if (!scheme.IsDefault())
            continue;
        // The kind is switched twice: SetDefault runs as a sales invoice to get that default, and
        // Save runs under the real kind so that it is stored there.
        scheme.SetDocKind(model::SectionCode::kSalesInvoice);
        scheme.SetDefault();
        scheme.SetDocKind(kind);
        scheme.Save();
    }
    AddAdvanceEvent(work.Ledger);
}

// Copies the lump-sum columns from the factory file into the defaults and into every ledger
// section, then adds the factory events to the last section. Key "205" in the defaults marks the
// work as done; a factory file that is missing or lacks the columns leaves the ledger as it was.
void AddLumpSumColumns(store::TBiggerIniFile& ledger, const fs::path& factoryLedgerFile)
{
    if (ledger.ValueExists("domyslne", "205") || !fs::exists(factoryLedgerFile))
        return;
    store::TTextIniFile factory(factoryLedgerFile);
    if (!factory.ValueExists("lumpsum", "205"))
        return;
    const std::string columns = factory.ReadString("lumpsum", "205", "");
    ledger.WriteString("domyslne", "205", columns);
    for (const std::string& section : SectionNames(ledger))
        ledger.WriteString(section, "205", columns);
    const std::string factoryEvents = factory.ReadString("lumpsum", "zdarz", "");
    if (factoryEvents.empty())
        return;
    const std::string section = GetLastLedgerSection(ledger);
    std::vector<BusinessEvent> events = ReadEvents(ledger.ReadString(section, "zdarz", ""));
    for (BusinessEvent& event : ReadEvents(factoryEvents)) {
        // Events are matched by id alone, so one of the company's own with the same id wins over
        // the factory's.
        if (!HasEventId(events, event.Id))
            events.push_back(std::move(event));
    }
    ledger.WriteString(section, "zdarz", WriteEvents(events));
}

// Adds the reverse-charge label with rate 0 at the end of the company's rates, and writes nothing
// when the label is already there.
void AddReverseChargeRate(store::TBiggerIniFile& settings, const std::vector<VatRateSetting>& builtIn)
{
    // The 0xA0 is a no-break space and the comparison is exact, so a label typed with an ordinary
    // space counts as a different one.
    const std::string label = "odwr.\xA0obc.";
    std::vector<VatRateSetting> rates = ReadVatRates(settings, builtIn);
    for (const VatRateSetting& rate : rates) {
        if (rate.Name == label)
            return;
    }
    rates.push_back({label, 0});
    WriteVatRates(settings, rates);
}

// Sets the label and type of the delivery date for every company, by whether it used monthly
// sales. A company with invoices is then asked two questions, the second whatever the answer to
// the first. Yes writes nothing; no stores the older way of printing.
void ApplyInvoiceRules2013(store::TBiggerIniFile& settings, bool hasInvoices,
                           const std::function<bool(const std::string& question)>& ask)
{
    if (store::CompanySettings(settings).Import().MonthlySales()) {
        store::Write(settings, store::DocumentSettings::kDeliveryDateLabel, "Miesiąc sprzedaży"_w);
        store::Write(settings, store::DocumentSettings::kDeliveryDateType, 2);
    } else {
        store::Write(settings, store::DocumentSettings::kDeliveryDateLabel, "Data dostawy/usługi"_w);
        store::Write(settings, store::DocumentSettings::kDeliveryDateType, 1);
    }
    // Without invoices there is no earlier look to keep, so the questions are not asked.
    if (!hasInvoices)
        return;
    if (!ask("W związku ze zmianami przepisów faktury nie muszą już (choć nadal mogą) mieć słowa „VAT” w tytule. "
             "Czy chcesz, aby faktury były drukowane z tytułem „Faktura” zamiast „Faktura VAT”?•Tytuły faktur "
             "możesz później dowolnie zmienić w ustawieniach (rozdział 7, przycisk „Tytuły dokumentów”). Faktury "
             "wystawione przed rokiem 2013 będą drukowane jak poprzednio."_w)) {
        // Both the full and the short title are stored, so the two stay in step.
        settings.WriteString("titles", "pl1", "Faktura VAT");
        settings.WriteString("titles", "pl1short", "F-ra VAT");
    }
    if (!ask("W związku ze zmianami przepisów nie trzeba już (choć nadal można) drukować napisów Oryginał/Kopia na "
             "fakturach. Czy chcesz pominąć drukowanie tych napisów?•Opcję tę można później zmienić w "
             "ustawieniach (rozdział 8, pole „Oryginał/Kopia”). Faktury wystawione przed rokiem 2013 będą "
             "drukowane jak poprzednio."_w))
        store::Write(settings, store::PrintSettings::kOriginalCopy, true);
}

}  // namespace orv::app
