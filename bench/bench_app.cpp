// Applying received change records against writing the same keys straight
// into the store, in the same run: each record is a document of 20 header
// keys and 10 position keys, read from its ini file, checked and written
// into the header and positions stores.  Reports raw_ms (the direct writes),
// apply_ms and ratio (apply / raw); run at two sizes so that a path that
// grows faster than the number of records shows.
#include "app/network/change_records.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/lists/string_list.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using orv::model::SectionCode;

// The one global object makes the folder before main starts and removes it at exit, with the
// record files that both sizes leave in it.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-app-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

std::string Key(int n) { return "202603FV/" + std::to_string(n); }

// The step of 31 is larger than the 20 keys, so no number occurs in two records: record 0 has 0 to
// 19, record 1 has 31 to 50.
orv::util::TStringList HeaderLines(int n)
{
    orv::util::TStringList lines;
    for (int k = 0; k < 20; ++k)
        lines.Add("K" + std::to_string(k) + "=Firma Handlowa " + std::to_string(n * 31 + k));
    return lines;
}

orv::util::TStringList PositionLines(int n)
{
    orv::util::TStringList lines;
    // The literal is split after \x95 because a hex escape takes in every hex digit that follows;
    // in one piece, the 12 of "12,50" would become part of the escape.
    for (int k = 0; k < 10; ++k)
        lines.Add("P" + std::to_string(k) + "=" + std::to_string(n) +
                  "\x95"
                  "szt\x95"
                  "12,50");
    return lines;
}

// Gives the same two stores for whatever section code is asked. Both sides of the comparison use
// this class, so they write into stores of the same make. The returned pointers stay owned by this
// object.
class Stores : public orv::app::ChangeRecordStores {
public:
    explicit Stores(const fs::path& db) : file_(db), header_(file_, "faktury"), items_(file_, "faktpoz") {}
    orv::store::TBiggerIniFile* HeaderStore(SectionCode) override { return &header_; }
    orv::store::TBiggerIniFile* ItemStore(SectionCode) override { return &items_; }
    orv::store::TSqliteFile& File() { return file_; }

private:
    // Declared before the stores, which are built on it: members are made in this order and
    // destroyed in reverse.
    orv::store::TSqliteFile file_;
    orv::store::TSqliteBiggerIniFile header_, items_;
};

// The record files, written once per size.
std::vector<fs::path> Records(int count)
{
    const fs::path dir = folder.path / ("records-" + std::to_string(count));
    std::vector<fs::path> files;
    // Has to be asked before the folder is created, or it would always be true and no file would
    // be written. When the folder is there already, only the list of paths is made again.
    const bool exists = fs::exists(dir);
    fs::create_directories(dir);
    for (int n = 0; n < count; ++n) {
        files.push_back(dir / (std::to_string(n) + ".orvd"));
        if (exists)
            continue;
        // Binary mode keeps the \r\n line ends as written on any platform.
        std::ofstream out(files.back(), std::ios::binary);
        out << "[Info]\r\nKart=1\r\nNazwa=" << Key(n) << "\r\n\r\n[G\xB3\xF3wna]\r\n"
            << HeaderLines(n).Text() << "\r\n[Poz]\r\n"
            << PositionLines(n).Text();
    }
    return files;
}

// Each run starts both sides on new, empty database files, so neither meets keys left by the other
// or by an earlier run.
void BM_ApplyChangeRecords(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<fs::path> files = Records(count);
    double rawMs = 0, applyMs = 0;
    int run = 0;
    for (auto _ : state) {
        const fs::path rawDb = folder.path / ("raw" + std::to_string(run) + ".db");
        // The increment stands in the second name, so both files of a run share a number (raw0.db,
        // apply0.db) and run ends as the count of runs that the averages divide by.
        const fs::path applyDb = folder.path / ("apply" + std::to_string(run++) + ".db");
        {
            Stores raw(rawDb);
            const auto start = Clock::now();
            for (int n = 0; n < count; ++n) {
                // The lines are made inside the timed loop, so raw_ms includes building both lists
                // as well as writing them.
                raw.HeaderStore(SectionCode::kSalesInvoice)->WriteSectionValues(Key(n), HeaderLines(n));
                raw.ItemStore(SectionCode::kSalesInvoice)->WriteSectionValues(Key(n), PositionLines(n));
            }
            rawMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        {
            Stores applied(applyDb);
            // Opening the databases and making this object stay outside the timing. It works on
            // the stores above, so it is declared after them and destroyed first.
            orv::app::TSiec network(applied, {.Base = folder.path / "base", .Temp = folder.path});
            const auto start = Clock::now();
            for (const fs::path& file : files)
                network.ApplyChangeFile(file);
            applyMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        // Both databases were closed at the end of their blocks. SQLite may leave -wal and -shm
        // files beside a database; removing one that is not there is no error.
        for (const fs::path& db : {rawDb, applyDb})
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::remove(db.string() + suffix);
    }
    state.counters["raw_ms"] = rawMs / run;
    state.counters["apply_ms"] = applyMs / run;
    state.counters["ratio"] = applyMs / rawMs;
}
// One iteration per size, as each writes the whole set of records. A path whose cost per record
// stays level takes about ten times as long at 10,000 as at 1,000.
BENCHMARK(BM_ApplyChangeRecords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
