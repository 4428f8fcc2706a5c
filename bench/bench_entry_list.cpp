// The entry list of the invoices (trade::DocumentRows), in the same run
// against a raw SQLite baseline:
//
// - MonthWithCorrections: a month of 10,000 invoices, 1,000 of them
//   corrected (a tenth of those twice), beside 2,000 invoices of other
//   months: the month's names and "Odbior" (ReadMonthDocuments), the sort
//   and the "korekta" rows from the parsed register (the program keeps it
//   parsed);
// - Search: the keys a search found, 10,000 or 100,000 invoices over
//   twelve months with a correction to every tenth: "Odbior" of the keys
//   (ReadDocuments), the sort and the "korekta" rows.
//
// The baseline reads the same names and "Odbior" values with one SELECT on
// a connection of its own, and the register's stored text ("inne"/
// "wynikowe" of "ovconfig") split into its records; it neither sorts nor
// builds rows.  Reports rows_ms (the program's), plain_ms (the program's
// without the register: the "korekta" rows' share), raw_ms, ratio
// (rows / raw) and rows (the list's rows, checked against the documents
// and corrections written).
#include "raw_store.h"
#include "sample_company_writer.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/derived/derived_register.h"
#include "trade/entries/entry_rows.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::DateTime;
using orv::model::SectionCode;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-entries-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

const DateTime kShownMonth = orv::util::EncodeDate(2024, 3, 1);

// A company's invoices and register: the keys written, and how many
// "korekta" rows they give.
struct Company {
    fs::path Path;
    std::vector<std::string> Keys;
    int Corrections = 0;
};

// Invoices of the months: month (1..12 of 2024) and count; every
// `correctEvery`-th invoice corrected once, every tenth of those twice.
Company Write(const std::string& name, const std::vector<std::pair<int, int>>& months, int correctEvery)
{
    Company company;
    company.Path = folder.path / (name + ".db");
    TSqliteFile data(company.Path);
    TSqliteBiggerIniFile faktury(data, "faktury");
    TSqliteBiggerIniFile ovconfig(data, "ovconfig");
    orv::trade::TWynikoweLista derived;
    int written = 0;
    data.BeginTransaction();
    for (const auto& [month, count] : months) {
        const std::string monthKey = orv::util::FormatYearMonthKey(2024, month);
        for (int n = 1; n <= count; ++n) {
            const std::string key = monthKey + orv::sample::SampleDocumentNumber(n, 2024, month);
            faktury.WriteString(key, "Odbior", orv::sample::SampleCounterpartyName(n % 50));
            faktury.WriteString(key, "DWyst", "2024-03-05");
            faktury.WriteString(key, "SpZap", "przelew");
            company.Keys.push_back(key);
            if (++written % correctEvery != 0)
                continue;
            const int times = written % (correctEvery * 10) == 0 ? 2 : 1;
            for (int t = 0; t < times; ++t) {
                derived.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, key,
                                monthKey + "K/" + std::to_string(written) + "/" + std::to_string(t));
                ++company.Corrections;
            }
        }
    }
    ovconfig.WriteString("inne", "wynikowe", derived.GetAsString());
    data.EndTransaction();
    return company;
}

const Company& MonthCompany()
{
    static const Company company = [] {
        Company written = Write("month", {{2, 1000}, {3, 10000}, {4, 1000}}, 10);
        // Only March's invoices and corrections are listed.
        written.Keys.erase(written.Keys.begin(), written.Keys.begin() + 1000);
        written.Keys.resize(10000);
        written.Corrections = 1100;
        return written;
    }();
    return company;
}

const Company& SearchCompany(int documents)
{
    static std::map<int, Company> made;
    auto found = made.find(documents);
    if (found != made.end())
        return found->second;
    std::vector<std::pair<int, int>> months;
    for (int month = 1; month <= 12; ++month)
        months.emplace_back(month, documents / 12 + (month <= documents % 12 ? 1 : 0));
    return made.emplace(documents, Write("search" + std::to_string(documents), months, 10)).first->second;
}

// The baseline: names and "Odbior" of the invoices (one month, or all),
// then the register's records.
class Raw {
public:
    explicit Raw(const fs::path& path)
        : headers_(path, "faktury"), settings_(path, "ovconfig"),
          names_(headers_.Prepare("SELECT s.SectionName, kv.Value FROM Section s LEFT JOIN KeyValue kv ON "
                                  "kv.SectionId = s.SectionId AND kv.Key = 'Odbior' WHERE s.VirtualFileId = ?1 AND "
                                  "(?2 = '' OR substr(s.SectionName, 1, 6) = ?2)")),
          register_(settings_.Prepare("SELECT kv.Value FROM Section s JOIN KeyValue kv ON kv.SectionId = s.SectionId "
                                      "AND kv.Key = 'wynikowe' WHERE s.VirtualFileId = ? AND s.SectionName = 'inne'"))
    {}

    // Rows read: documents and register records.
    size_t Read(const std::string& monthKey)
    {
        using orv::bench::RawStore;
        std::vector<std::pair<std::string, std::string>> documents;
        sqlite3_bind_int64(names_, 1, headers_.FileId());
        sqlite3_bind_text(names_, 2, monthKey.data(), static_cast<int>(monthKey.size()), SQLITE_STATIC);
        while (sqlite3_step(names_) == SQLITE_ROW)
            documents.emplace_back(RawStore::Blob(names_, 0), RawStore::Blob(names_, 1));
        sqlite3_reset(names_);

        std::vector<std::vector<std::string_view>> records;
        sqlite3_bind_int64(register_, 1, settings_.FileId());
        std::string text;
        if (sqlite3_step(register_) == SQLITE_ROW)
            text = RawStore::Blob(register_, 0);
        sqlite3_reset(register_);
        std::string_view rest = text;
        while (!rest.empty()) {
            const size_t end = rest.find('\x96');
            std::string_view record = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            auto& fields = records.emplace_back();
            for (size_t at = 0; at <= record.size();) {
                const size_t next = std::min(record.find('\x95', at), record.size());
                fields.push_back(record.substr(at, next - at));
                at = next + 1;
            }
        }
        return documents.size() + records.size();
    }

private:
    orv::bench::RawStore headers_;
    orv::bench::RawStore settings_;
    sqlite3_stmt* names_;
    sqlite3_stmt* register_;
};

template <typename ReadDocuments>
void Measure(benchmark::State& state, const Company& company, const std::string& rawMonthKey, const ReadDocuments& read)
{
    TSqliteFile data(company.Path);
    TSqliteBiggerIniFile faktury(data, "faktury");
    TSqliteBiggerIniFile ovconfig(data, "ovconfig");
    orv::trade::TWynikoweLista derived;
    derived.SetAsString(ovconfig.ReadString("inne", "wynikowe", ""));
    Raw raw(company.Path);

    double rowsTime = 0, plainTime = 0, rawTime = 0;
    size_t rows = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(raw.Read(rawMonthKey));
        rawTime += Seconds(start);

        // Freed before the next call, so that each starts from the same
        // heap.
        size_t plainRows = 0;
        {
            start = Clock::now();
            const auto plain = orv::trade::DocumentRows(SectionCode::kSalesInvoice, read(faktury), {});
            plainTime += Seconds(start);
            plainRows = plain.size();
        }

        start = Clock::now();
        const auto list = orv::trade::DocumentRows(SectionCode::kSalesInvoice, read(faktury), {.Derived = &derived});
        const double t = Seconds(start);
        rowsTime += t;
        state.SetIterationTime(t);

        rows = list.size();
        if (plainRows != company.Keys.size() || rows != company.Keys.size() + static_cast<size_t>(company.Corrections))
            throw std::runtime_error("the list does not hold every document and correction");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows_ms"] = rowsTime / n * 1000;
    state.counters["plain_ms"] = plainTime / n * 1000;
    state.counters["raw_ms"] = rawTime / n * 1000;
    state.counters["ratio"] = rowsTime / rawTime;
    state.counters["rows"] = static_cast<double>(rows);
}

void MonthWithCorrections(benchmark::State& state)
{
    Measure(state, MonthCompany(), orv::util::DateToYearMonthKey(kShownMonth),
            [](orv::store::TBiggerIniFile& headers) { return orv::trade::ReadMonthDocuments(headers, kShownMonth); });
}

void Search(benchmark::State& state)
{
    const Company& company = SearchCompany(static_cast<int>(state.range(0)));
    Measure(state, company, "", [&company](orv::store::TBiggerIniFile& headers) {
        return orv::trade::ReadDocuments(headers, company.Keys);
    });
}

}  // namespace

BENCHMARK(MonthWithCorrections)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Search)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
