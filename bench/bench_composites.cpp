// Where a goods item is used (trade::TSkladnikiUtils::WhereUsed) over a goods
// store "towary" of N goods (10000, 100000), every tenth of them composite
// (three goods each) and every thousandth also holding the next composite,
// so the goods asked about sits two levels deep.  In the same run:
//
// - raw: on a connection of its own, one SELECT of every "sklad" value,
//   then the same climb (a value holding the name as a substring, split
//   into components, the name found among them) over the rows read.
//
// Reports where_ms (the program's), raw_ms, ratio (where / raw) and found
// (the goods found; the same for both, checked).
#include "raw_store.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/composites/component_walks.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-composites-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

std::string GoodsName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "Towar %06d", i);
    return name;
}

const std::string kAsked = GoodsName(11);

const fs::path& Store(int goods)
{
    static std::map<int, fs::path> made;
    fs::path& path = made[goods];
    if (!path.empty())
        return path;
    path = folder.path / ("goods" + std::to_string(goods) + ".db");
    TSqliteFile data(path);
    TSqliteBiggerIniFile towary(data, "towary");
    data.BeginTransaction();
    for (int i = 0; i < goods; ++i) {
        const std::string name = GoodsName(i);
        towary.WriteString(name, "jm", "szt.");
        towary.WriteString(name, "vat", "23 %");
        if (i % 10 != 0 || i + 10 >= goods)
            continue;
        orv::trade::TSkladnikiLista components;
        for (int j : {i + 1, i + 2, i + 3}) {
            orv::trade::TSkladnik* item = components.AddComponent();
            item->Name = GoodsName(j);
            item->Quantity = orv::Currency::FromUnits(1 + j % 3);
        }
        if (i % 1000 == 0)
            components.AddComponent()->Name = GoodsName(i + 10);
        towary.WriteString(name, "sklad", components.SaveToString(orv::trade::ComponentForm::kGoods));
    }
    data.EndTransaction();
    return path;
}

// The climb over the rows of one SELECT.
class Raw {
public:
    explicit Raw(const fs::path& path)
        : store_(path, "towary"),
          values_(store_.Prepare("SELECT s.SectionName, kv.Value FROM Section s JOIN KeyValue kv ON "
                                 "kv.SectionId = s.SectionId AND kv.Key = 'sklad' WHERE s.VirtualFileId = ?"))
    {}

    std::vector<std::string> WhereUsed(const std::string& name)
    {
        using orv::bench::RawStore;
        rows_.clear();
        sqlite3_bind_int64(values_, 1, store_.FileId());
        while (sqlite3_step(values_) == SQLITE_ROW)
            rows_.emplace_back(RawStore::Blob(values_, 0), RawStore::Blob(values_, 1));
        sqlite3_reset(values_);
        std::vector<std::string> found;
        Climb(name, found);
        return found;
    }

private:
    void Climb(const std::string& name, std::vector<std::string>& found)
    {
        for (const auto& [composite, value] : rows_) {
            if (value.find(name) == std::string::npos || orv::util::AnsiSameText(composite, name))
                continue;
            bool holds = false;
            for (const std::string& record : orv::util::SplitToList(value, '\x96').ToVector()) {
                const std::string component = record.substr(0, record.find('\x95'));
                if (orv::util::AnsiSameText(component, name)) {
                    holds = true;
                    break;
                }
            }
            if (!holds)
                continue;
            found.push_back(composite);
            Climb(composite, found);
        }
    }

    orv::bench::RawStore store_;
    sqlite3_stmt* values_;
    std::vector<std::pair<std::string, std::string>> rows_;
};

void WhereUsed(benchmark::State& state)
{
    const fs::path& path = Store(static_cast<int>(state.range(0)));
    TSqliteFile data(path);
    TSqliteBiggerIniFile towary(data, "towary");
    orv::trade::TSkladnikiUtils utils({.Goods = [&towary]() -> orv::store::TBiggerIniFile* { return &towary; }});
    Raw raw(path);

    double whereTime = 0, rawTime = 0;
    size_t found = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const std::vector<std::string> byRaw = raw.WhereUsed(kAsked);
        rawTime += Seconds(start);

        start = Clock::now();
        const orv::util::TStringList list = utils.WhereUsed(kAsked);
        const double t = Seconds(start);
        whereTime += t;
        state.SetIterationTime(t);

        found = static_cast<size_t>(list.Count());
        if (list.ToVector() != byRaw || found != 2)
            throw std::runtime_error("the two answers differ");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["where_ms"] = whereTime / n * 1000;
    state.counters["raw_ms"] = rawTime / n * 1000;
    state.counters["ratio"] = whereTime / rawTime;
    state.counters["found"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(WhereUsed)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
