// The ini store against raw SQLite statements doing the same work on the
// same schema, in the same run: writing sections of 20 keys, reading them
// all back, listing the sections, and reading single keys of a large file.
// Each benchmark times both sides per iteration and reports raw_ms, ini_ms
// and ratio (ini / raw); the target is a ratio of at most 1.5 for reads and
// writes inside one transaction.
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/text/locale_compare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;
using orv::store::TSqliteTransaction;
using Clock = std::chrono::steady_clock;

// Each benchmark iteration runs the same work twice, first through Raw's prepared statements and
// then through the ini classes, adding the elapsed seconds of both sides to running totals that
// Report turns into counters. SectionName, KeyName and Value make the data from plain indexes, so
// both sides handle identical bytes. Writes starts from an empty database for both sides on each
// iteration, while the reading benchmarks share one database per size, made by Filled and opened
// by a store connection and a Raw connection together. Only the ini time is handed to the
// framework as the iteration time.
constexpr int kKeysPerSection = 20;

// The folder of the run's databases, removed at exit.
struct TempFolder {
    // The process id keeps two runs at the same time from deleting each other's databases.
    fs::path path = fs::temp_directory_path() / ("orv-bench-store-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

const fs::path& Folder() { return folder.path; }

// In WAL mode SQLite keeps two more files beside the database, and a leftover one must not meet a
// new database of the same name. Removing a file that does not exist is no error.
void RemoveDatabase(const fs::path& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(path.string() + suffix);
}

// The serial number keeps the names distinct although the prefix takes only three values: section
// 4 is "202611FV/4".
std::string SectionName(int s) { return "2026" + std::to_string(10 + s % 3) + "FV/" + std::to_string(s); }
// The index must lie in 0 to kKeysPerSection - 1; nothing checks it. Raising the constant without
// adding names would leave null pointers at the end of the table.
std::string KeyName(int k)
{
    static const char* const names[kKeysPerSection] = {"DWyst", "DSprz",    "Nabywca", "NIP",    "Adres",
                                                       "Kateg", "NieZapl",  "Tytul",   "Fakt",   "Waluta",
                                                       "Kurs",  "Uwagi",    "Zaplata", "Termin", "Bank",
                                                       "Konto", "Wystawil", "Odebral", "Netto",  "Brutto"};
    return names[k];
}
// The literal is split after \xF3 because a hex escape takes every hex digit that follows, and the
// "d" would become part of it. The bytes are not valid UTF-8. Section 2, key 3 ends in "2", the
// byte 0x95 and "3002".
std::string Value(int s, int k)
{
    return "Firma Handlowa \xA3\xF3"
           "d\x9F sp. z o.o.\x95ul. D\xB3uga " +
           std::to_string(s) + "\x95" + std::to_string(k * 1000 + s);
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A connection of its own with the same collation and settings as the store.
class Raw {
public:
    explicit Raw(const fs::path& path)
    {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("open");
        // A collation belongs to the connection, not to the database file, so it must be
        // registered here before a statement that uses it is prepared. SQLite passes lengths with
        // the texts, hence the string views.
        sqlite3_create_collation(db_, "ANSINOCASE", SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     return orv::util::AnsiCompareText(std::string_view(static_cast<const char*>(a),
                                                                                        static_cast<size_t>(la)),
                                                                       std::string_view(static_cast<const char*>(b),
                                                                                        static_cast<size_t>(lb)));
                                 });
        // Foreign key enforcement is also set per connection, and the setting has no effect inside
        // a transaction, so it comes before any BEGIN.
        Exec("PRAGMA foreign_keys = ON");
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = NORMAL");
    }
    ~Raw()
    {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, stmt] : statements_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Prepares each SQL text once and keeps it in the map, so later calls cost only a lookup. The
    // handle stays owned by this object: callers reset it but must not finalize it. A failed
    // prepare leaves the slot null, and the next call tries again.
    sqlite3_stmt* Statement(const std::string& sql)
    {
        auto& stmt = statements_[sql];
        if (!stmt && sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return stmt;
    }
    int64_t LastId() { return sqlite3_last_insert_rowid(db_); }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, which lets callers pass temporaries such
// as SectionName(s). Parameter indexes start at 1.
void Text(sqlite3_stmt* stmt, int i, const std::string& s)
{
    sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void Step(sqlite3_stmt* stmt, int expected)
{
    if (sqlite3_step(stmt) != expected)
        throw std::runtime_error("step");
    // Without the reset the next bind on this statement would be refused; the bound values
    // themselves survive it.
    sqlite3_reset(stmt);
}

// One value by section id and key, copied out as the store does.
size_t RawRead(sqlite3_stmt* select, int64_t sectionId, const std::string& key)
{
    sqlite3_bind_int64(select, 1, sectionId);
    Text(select, 2, key);
    std::string value;
    if (sqlite3_step(select) == SQLITE_ROW) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(select, 0));
        // The column's bytes belong to SQLite and last only until the statement is stepped or
        // reset, so they are copied before the reset below. A missing key leaves the string empty
        // and counts as 0 bytes.
        value.assign(p, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    }
    sqlite3_reset(select);
    return value.size();
}

// An empty database with the schema and the virtual file "faktury" (id 1).
fs::path FreshDatabase(const std::string& name)
{
    const fs::path path = Folder() / name;
    RemoveDatabase(path);
    TSqliteFile db(path);
    // The raw SQL names VirtualFileId 1 literally, so this must stay the first virtual file
    // registered in the database.
    db.GetVirtualFileId("faktury");
    return path;
}

double WriteRaw(int sections)
{
    const fs::path path = FreshDatabase("raw.db");
    Raw raw(path);
    // The clock starts after the database is made and opened, but preparing the two statements and
    // the commit count towards the raw time.
    const auto start = Clock::now();
    raw.Exec("BEGIN");
    sqlite3_stmt* section = raw.Statement("INSERT INTO Section (VirtualFileId, SectionName) VALUES (1, ?)");
    sqlite3_stmt* value = raw.Statement("INSERT INTO KeyValue (SectionId, Key, Value) VALUES (?, ?, ?) "
                                        "ON CONFLICT (SectionId, Key) DO UPDATE SET Value = excluded.Value");
    for (int s = 0; s < sections; ++s) {
        Text(section, 1, SectionName(s));
        Step(section, SQLITE_DONE);
        // The id must be read before the key inserts below, which change the connection's last row
        // id.
        const int64_t id = raw.LastId();
        for (int k = 0; k < kKeysPerSection; ++k) {
            const std::string v = Value(s, k);
            sqlite3_bind_int64(value, 1, id);
            Text(value, 2, KeyName(k));
            sqlite3_bind_blob(value, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            Step(value, SQLITE_DONE);
        }
    }
    raw.Exec("COMMIT");
    return Seconds(start);
}

// Writes the sections through the ini interface in one transaction;
// returns the time of the writes alone (not of opening and closing).
double WriteThroughIni(const fs::path& path, int sections)
{
    TSqliteFile db(path);
    // Declared after the database it works on, so it is destroyed first.
    TSqliteBiggerIniFile ini(db, "faktury");
    const auto start = Clock::now();
    TSqliteTransaction transaction(db);
    for (int s = 0; s < sections; ++s) {
        const std::string name = SectionName(s);
        for (int k = 0; k < kKeysPerSection; ++k)
            ini.WriteString(name, KeyName(k), Value(s, k));
    }
    transaction.Commit();
    return Seconds(start);
}

double WriteIni(int sections) { return WriteThroughIni(FreshDatabase("ini.db"), sections); }

void Report(benchmark::State& state, double raw, double ini)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["ini_ms"] = ini / n * 1000;
    // The ratio comes from the totals, so long iterations weigh more than in a mean of single
    // ratios. For the averages, 0.5 s over 10 iterations gives 50 ms.
    state.counters["ratio"] = ini / raw;
}

void Writes(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    double raw = 0, ini = 0;
    for (auto _ : state) {
        raw += WriteRaw(sections);
        const double t = WriteIni(sections);
        ini += t;
        state.SetIterationTime(t);
    }
    Report(state, raw, ini);
    state.counters["keys"] = sections * kKeysPerSection;
}

// A database of the given number of sections, made once per run.
const fs::path& Filled(int sections)
{
    static std::map<int, fs::path> made;
    auto& path = made[sections];
    // An empty path marks a size not made yet. References into a std::map stay valid when other
    // sizes are added, so callers may keep the result.
    if (path.empty()) {
        path = FreshDatabase("filled" + std::to_string(sections) + ".db");
        WriteThroughIni(path, sections);
    }
    return path;
}

void Reads(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    const fs::path& path = Filled(sections);
    TSqliteFile db(path);
    TSqliteBiggerIniFile ini(db, "faktury");
    Raw rawDb(path);
    double raw = 0, iniTime = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // One transaction around all the reads, as on the ini side; otherwise each lookup outside
        // an open read would start and end its own.
        rawDb.Exec("BEGIN");
        sqlite3_stmt* ids = rawDb.Statement("SELECT SectionId FROM Section WHERE VirtualFileId = 1 ORDER BY SectionId");
        sqlite3_stmt* select = rawDb.Statement("SELECT Value FROM KeyValue WHERE SectionId = ? AND Key = ?");
        while (sqlite3_step(ids) == SQLITE_ROW) {
            const int64_t id = sqlite3_column_int64(ids, 0);
            for (int k = 0; k < kKeysPerSection; ++k)
                bytes += RawRead(select, id, KeyName(k));
        }
        // Ends the section cursor before the COMMIT and lets the next iteration start again from
        // the first section.
        sqlite3_reset(ids);
        rawDb.Exec("COMMIT");
        raw += Seconds(start);

        start = Clock::now();
        {
            TSqliteTransaction transaction(db);
            const auto& list = ini.SectionList();
            for (int i = 0; i < list.Count(); ++i)
                for (int k = 0; k < kKeysPerSection; ++k)
                    bytes += ini.ReadString(list.Name(i), KeyName(k), {}).size();
            transaction.Commit();
        }
        const double t = Seconds(start);
        iniTime += t;
        state.SetIterationTime(t);
    }
    benchmark::DoNotOptimize(bytes);
    Report(state, raw, iniTime);
}

void ListSections(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    const fs::path& path = Filled(sections);
    TSqliteFile db(path);
    Raw rawDb(path);
    double raw = 0, ini = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            sqlite3_stmt* stmt = rawDb.Statement(
                "SELECT SectionId, SectionName FROM Section WHERE VirtualFileId = ? ORDER BY SectionId");
            sqlite3_bind_int(stmt, 1, 1);
            std::vector<std::pair<std::string, int>> names;
            // The name is copied into the vector before the next step invalidates SQLite's text.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                   sqlite3_column_int(stmt, 0));
            sqlite3_reset(stmt);
            benchmark::DoNotOptimize(names.data());
        }
        raw += Seconds(start);

        start = Clock::now();
        {
            // A new ini object per iteration, so its construction is timed and no state of an
            // earlier object is carried over.
            TSqliteBiggerIniFile file(db, "faktury");
            benchmark::DoNotOptimize(file.SectionList().Count());
        }
        const double t = Seconds(start);
        ini += t;
        state.SetIterationTime(t);
    }
    Report(state, raw, ini);
}

// One key of a large file: an indexed lookup, so the time per read hardly
// grows with the file (20,000 against 200,000 keys).
void ReadOneKey(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    const fs::path& path = Filled(sections);
    TSqliteFile db(path);
    TSqliteBiggerIniFile ini(db, "faktury");
    Raw rawDb(path);
    // The fixed seed gives the same sequence of picks on every run of the function.
    std::mt19937 random(42);
    constexpr int kReads = 1000;
    std::vector<std::pair<int, int>> picks(kReads);
    double raw = 0, iniTime = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        // Picks are drawn outside both timed parts, and both sides read the same ones.
        for (auto& p : picks)
            p = {static_cast<int>(random() % static_cast<unsigned>(sections)),
                 static_cast<int>(random() % kKeysPerSection)};
        auto start = Clock::now();
        sqlite3_stmt* select = rawDb.Statement("SELECT Value FROM KeyValue WHERE SectionId = ? AND Key = ?");
        for (const auto& [s, k] : picks)
            bytes += RawRead(select, s + 1, KeyName(k));
        raw += Seconds(start);

        start = Clock::now();
        for (const auto& [s, k] : picks)
            bytes += ini.ReadString(SectionName(s), KeyName(k), {}).size();
        const double t = Seconds(start);
        iniTime += t;
        state.SetIterationTime(t);
    }
    benchmark::DoNotOptimize(bytes);
    Report(state, raw, iniTime);
    // Seconds per iteration over 1000 reads, in microseconds: 0.02 s over 4 iterations is 5 per
    // read.
    state.counters["ini_us_per_read"] = iniTime / static_cast<double>(state.iterations()) / kReads * 1e6;
    state.counters["keys"] = sections * kKeysPerSection;
}

}  // namespace

// The argument is the number of sections, so 10000 means 200,000 keys. UseManualTime requires
// SetIterationTime in every iteration, and the framework chooses the iteration count from that ini
// time, so the real run takes longer than the minimum suggests.
BENCHMARK(Writes)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Reads)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ListSections)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
// The time shown here covers a whole batch of 1000 reads; ini_us_per_read gives the time of one.
BENCHMARK(ReadOneKey)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
