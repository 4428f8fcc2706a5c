// The company block's reads from the companies store "adresy", against raw
// SQLite statements on the same database file, in the same run:
//
// - LoadCompany: one company with many named addresses and bank accounts,
//   read as the block loads it (Adr into the address list, OstAdr, Konta
//   into the account list, Konto, Nazwa, NIP, Tel split into contact
//   lines) through the program's store and lists; the baseline reads the
//   same seven keys' bytes.
// - SameNipSearch: the NIP field's search for other companies with the same
//   number: the identifiers of the companies folder tree and, for each,
//   its NIP read from the store, compared as the field compares numbers
//   (util::ComparableNip); the baseline reads every section's NIP in one SELECT and
//   compares the same way.  "one_statement_ms" is the store's own
//   one-statement read of a key over all sections, for comparison.
//
// Each benchmark reports the baseline's time (raw_us, raw_ms), the
// program's (load_us, search_ms) and ratio (program / raw); the load also
// reports the store's reads of the seven keys alone (reads_us, reads_ratio).  The companies are the sample company's
// (tools/sample-company), written once per size into a temporary folder.
#include "app/kinds/folder_trees.h"
#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "raw_store.h"
#include "sample_company_writer.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/company/company_data.h"
#include "util/folders/folder_tree.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;
using Clock = std::chrono::steady_clock;

// The company the load reads, beside the sample's counterparties.
const std::string kBigCompany = "Centrala Handlowa Wielu Adresów"_w;
constexpr const char* kLoadKeys[] = {"Adr", "OstAdr", "Konta", "Konto", "Nazwa", "NIP", "Tel"};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The folder of the run's databases, removed at exit.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-companies-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

// A company of the given numbers of named addresses and accounts, with
// contacts, written through the program's lists.
void WriteBigCompany(TSqliteFile& data, int addressCount, int accountCount)
{
    TSqliteBiggerIniFile adresy(data, "adresy");
    orv::model::TAdresyLista addresses;
    for (int i = 0; i < addressCount; ++i) {
        auto address = std::make_unique<orv::model::TAdres>();
        address->Street = "ul. Wierzbowa " + std::to_string(i + 1);
        address->PostalCode = "90-" + std::to_string(100 + i % 900);
        address->City = "Łódź"_w;
        address->AddressName = "Oddział "_w + std::to_string(i + 1);
        addresses.Add(std::move(address));
    }
    orv::model::TKontaLista accounts;
    for (int i = 0; i < accountCount; ++i) {
        auto account = std::make_unique<orv::model::TKonto>();
        account->Number = "61109010140000071219" + std::to_string(100000 + i);
        account->Bank = "Bank nr " + std::to_string(i + 1);
        account->Currency = i % 2 == 0 ? "PLN" : "EUR";
        accounts.Add(std::move(account));
    }
    data.BeginTransaction();
    adresy.WriteString(kBigCompany, "Nazwa", kBigCompany);
    adresy.WriteString(kBigCompany, "NIP", "676-246-85-42");
    adresy.WriteString(kBigCompany, "Adr", addresses.GetAsString());
    adresy.WriteInteger(kBigCompany, "OstAdr", addressCount / 2);
    adresy.WriteString(kBigCompany, "Konta", accounts.GetAsString());
    adresy.WriteInteger(kBigCompany, "Konto", accountCount - 1);
    adresy.WriteString(kBigCompany, "Tel",
                       "Telefon=42 630 12 34\x95"
                       "E-mail=biuro@centrala.pl\x95WWW=www.centrala.pl\x95Telefon=601 200 300");
    data.EndTransaction();
}

// A company database of the given number of sample counterparties (no
// documents, no goods), made once per size.
const fs::path& Companies(int companies)
{
    static std::map<int, fs::path> made;
    fs::path& path = made[companies];
    if (path.empty()) {
        path = folder.path / ("companies" + std::to_string(companies) + ".db");
        TSqliteFile data(path);
        (void)orv::sample::WriteSampleCompany(data, {.DocumentsPerKind = 0, .Counterparties = companies, .Goods = 0});
    }
    return path;
}

// A read-only connection of its own with the store's collation and its
// statements prepared once.
class Raw {
public:
    explicit Raw(const fs::path& path)
        : store_(path, "adresy"),
          section_(store_.Prepare("SELECT SectionId FROM Section WHERE VirtualFileId = ? AND SectionName = ?")),
          value_(store_.Prepare("SELECT Value FROM KeyValue WHERE SectionId = ? AND Key = ?")),
          nips_(store_.Prepare("SELECT s.SectionName, kv.Value FROM Section s JOIN KeyValue kv ON kv.SectionId = "
                               "s.SectionId AND kv.Key = 'NIP' WHERE s.VirtualFileId = ? ORDER BY s.SectionId"))
    {}

    // The section's keys' values, copied out as the store does.
    std::vector<std::string> ReadKeys(const std::string& section)
    {
        sqlite3_bind_int64(section_, 1, store_.FileId());
        sqlite3_bind_text(section_, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
        const sqlite3_int64 id = sqlite3_step(section_) == SQLITE_ROW ? sqlite3_column_int64(section_, 0) : -1;
        sqlite3_reset(section_);
        std::vector<std::string> values;
        for (const char* key : kLoadKeys) {
            sqlite3_bind_int64(value_, 1, id);
            sqlite3_bind_text(value_, 2, key, -1, SQLITE_STATIC);
            values.push_back(sqlite3_step(value_) == SQLITE_ROW ? orv::bench::RawStore::Blob(value_, 0)
                                                                : std::string());
            sqlite3_reset(value_);
        }
        return values;
    }

    // Calls found(section, nip) for every section with a NIP.
    template <typename Found> void EachNip(Found found)
    {
        sqlite3_bind_int64(nips_, 1, store_.FileId());
        while (sqlite3_step(nips_) == SQLITE_ROW)
            found(orv::bench::RawStore::Blob(nips_, 0), orv::bench::RawStore::Blob(nips_, 1));
        sqlite3_reset(nips_);
    }

private:
    orv::bench::RawStore store_;
    sqlite3_stmt* section_;
    sqlite3_stmt* value_;
    sqlite3_stmt* nips_;
};

// What the block holds after loading a company.
struct LoadedCompany {
    orv::model::TAdresyLista Addresses;
    int Buyer = 0;
    orv::model::TKontaLista Accounts;
    int Account = 0;
    std::string Name;
    std::string Nip;
    orv::util::TStringList Contacts;
};

// The company block's load of a company record, without its controls.
void LoadCompany(orv::store::TBiggerIniFile& adresy, const std::string& identifier, LoadedCompany& company)
{
    company.Addresses.SetAsString(adresy.ReadString(identifier, "Adr", ""));
    company.Buyer = adresy.ReadInteger(identifier, "OstAdr", 0);
    company.Accounts.SetAsString(adresy.ReadString(identifier, "Konta", ""));
    company.Account = adresy.ReadInteger(identifier, "Konto", 0);
    company.Name = adresy.ReadString(identifier, "Nazwa", "");
    company.Nip = adresy.ReadString(identifier, "NIP", "");
    company.Contacts = orv::util::SplitToList(adresy.ReadString(identifier, "Tel", ""), orv::util::kFieldSeparator);
}

// The times per iteration in the unit (1000: ms, 1e6: us) and the ratio.
void Report(benchmark::State& state, double unit, const std::string& suffix, double raw, const std::string& name,
            double program)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["raw_" + suffix] = raw / n * unit;
    state.counters[name + "_" + suffix] = program / n * unit;
    state.counters["ratio"] = program / raw;
}

void LoadCompanyWithAddresses(benchmark::State& state)
{
    const int addressCount = static_cast<int>(state.range(0));
    const int accountCount = static_cast<int>(state.range(1));
    const fs::path path = folder.path / ("load" + std::to_string(addressCount) + ".db");
    fs::copy_file(Companies(1000), path, fs::copy_options::overwrite_existing);
    TSqliteFile data(path);
    WriteBigCompany(data, addressCount, accountCount);
    TSqliteBiggerIniFile adresy(data, "adresy");
    Raw raw(path);
    const std::string& identifier = kBigCompany;

    double rawTime = 0, loadTime = 0, readTime = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const std::string& value : raw.ReadKeys(identifier))
            bytes += value.size();
        rawTime += Seconds(start);

        start = Clock::now();
        for (const char* key : kLoadKeys)
            bytes += adresy.ReadString(identifier, key, "").size();
        readTime += Seconds(start);

        start = Clock::now();
        LoadedCompany company;
        LoadCompany(adresy, identifier, company);
        const double t = Seconds(start);
        loadTime += t;
        state.SetIterationTime(t);
        if (company.Addresses.Count() != addressCount || company.Accounts.Count() != accountCount ||
            company.Contacts.Count() != 4)
            throw std::runtime_error("the company did not load whole");
        bytes += company.Name.size() + company.Nip.size();
    }
    benchmark::DoNotOptimize(bytes);
    Report(state, 1e6, "us", rawTime, "load", loadTime);
    // The store's reads of the same keys alone, without making the lists.
    state.counters["reads_us"] = readTime / static_cast<double>(state.iterations()) * 1e6;
    state.counters["reads_ratio"] = readTime / rawTime;
}

void SameNipSearch(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const fs::path& path = Companies(count);
    TSqliteFile data(path);
    TSqliteBiggerIniFile adresy(data, "adresy");
    // The folder tree the main window holds; its root lists every company.
    orv::util::TTrTree tree;
    {
        TSqliteBiggerIniFile ovconfig(data, "ovconfig");
        orv::app::FolderTreeFromStored(tree, ovconfig.ReadString("firmy", "foldat", ""));
    }
    if (tree.Root().Values().Count() != count)
        throw std::runtime_error("the folder tree does not list every company");
    Raw raw(path);
    // A number one company of the middle has, typed with the country prefix;
    // the company open in the block is another one.
    const std::string typed = "PL" + adresy.ReadString(orv::sample::SampleCounterpartyName(count / 2), "NIP", "");
    const std::string open = orv::sample::SampleCounterpartyName(0);

    double rawTime = 0, searchTime = 0, oneStatement = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::vector<std::string> rawFound;
        if (orv::util::IsValidNip(typed, {.Strict = true})) {
            const std::string number = orv::util::ComparableNip(typed);
            raw.EachNip([&](const std::string& company, const std::string& nip) {
                if (orv::util::ComparableNip(nip) == number && !orv::util::AnsiSameText(company, open))
                    rawFound.push_back(company);
            });
        }
        rawTime += Seconds(start);

        start = Clock::now();
        orv::util::TStringList found;
        if (orv::util::IsValidNip(typed, {.Strict = true})) {
            const std::string number = orv::util::ComparableNip(typed);
            const orv::util::TStringList all = tree.Root().Values();
            for (const std::string& company : all.ToVector())
                if (orv::util::ComparableNip(adresy.ReadString(company, "NIP", "")) == number &&
                    !orv::util::AnsiSameText(company, open))
                    found.Add(company);
        }
        const double t = Seconds(start);
        searchTime += t;
        state.SetIterationTime(t);

        start = Clock::now();
        size_t keyed = 0;
        for (const auto& [company, nip] : adresy.ReadKeyOfSections("", "NIP", ""))
            keyed += orv::util::ComparableNip(nip) == orv::util::ComparableNip(typed) ? 1 : 0;
        oneStatement += Seconds(start);

        if (found.Count() != 1 || rawFound.size() != 1 || keyed != 1)
            throw std::runtime_error("the search did not find the one company");
    }
    Report(state, 1000, "ms", rawTime, "search", searchTime);
    state.counters["one_statement_ms"] = oneStatement / static_cast<double>(state.iterations()) * 1000;
    state.counters["companies"] = count;
}

}  // namespace

BENCHMARK(LoadCompanyWithAddresses)->Args({50, 10})->Args({500, 100})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SameNipSearch)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
