// Filling the document list of the main list's search (TDokumentyLista) from
// a header store of one kind, against reading the same keys (issue date and
// categories of every document) with raw SQLite statements on the same
// database, in the same run.  The list also builds an entry per document and
// its views; the target is a ratio (list / raw) of at most 2 at 10,000 and
// 100,000 documents.
#include "model/items/documents.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"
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
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv::model;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;
using orv::store::TSqliteTransaction;
using Clock = std::chrono::steady_clock;

constexpr const char* kHeaderFile = "faktury";

struct TempFolder {
    // The process id keeps the folders of two simultaneous runs apart. The object is global, so
    // the databases in it last for all sizes and are removed at normal program exit.
    fs::path path = fs::temp_directory_path() / ("orv-bench-model-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The key starts with year and two-digit month, followed by a number that contains i and so keeps
// keys unique. For i = 13 the month is 1 + 13 % 12 = 2, giving "202502FV 13/2/2025".
std::string DocumentKey(int i)
{
    const int month = 1 + i % 12;
    return "2025" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "FV " + std::to_string(i) + "/" +
           std::to_string(month) + "/2025";
}

// A database whose header store holds the documents with a few keys each,
// made once per size.
const fs::path& Filled(int documents)
{
    // The map outlives the call, so a repeated call for the same size reuses the file. References
    // to std::map elements stay valid when other sizes are inserted, which makes returning one by
    // reference sound.
    static std::map<int, fs::path> made;
    fs::path& path = made[documents];
    if (path.empty()) {
        path = folder.path / ("documents" + std::to_string(documents) + ".db");
        TSqliteFile db(path);
        TSqliteBiggerIniFile headers(db, kHeaderFile);
        // One transaction covers all the writes, so SQLite does not commit for each key; at
        // 100,000 documents that would be several hundred thousand commits.
        TSqliteTransaction transaction(db);
        for (int i = 0; i < documents; ++i) {
            const std::string key = DocumentKey(i);
            // The month matches the one in the key, and the day stays within 1 to 28, so it exists
            // in every month. For i = 30 the date is 3 July 2025.
            headers.WriteString(key, "DWyst",
                                orv::util::DateToPacked(orv::util::EncodeDate(2025, 1 + i % 12, 1 + i % 28)));
            headers.WriteString(key, "Kateg", i % 3 == 0 ? "Pilne" : "");
            // The literal is split because a hex escape takes in every hex digit after it: without
            // the break, the letter d would become part of \xF3.
            headers.WriteString(key, "Nabywca",
                                "Firma Handlowa \xA3\xF3"
                                "d\x9F sp. z o.o.");
            headers.WriteString(key, "Netto", std::to_string(i * 10));
            if (i % 2 == 0)
                headers.WriteString(key, "NieZapl", " ");
        }
        transaction.Commit();
    }
    return path;
}

// One company whose document index lists every document of the store.
class Documents : public TCompanyDocuments {
public:
    // Only a reference to the keys is kept, so the vector must outlive this object.
    explicit Documents(const std::vector<std::string>& keys) : keys_(keys) {}
    int Count() const override { return static_cast<int>(keys_.size()); }
    SectionCode Kind(int) const override { return SectionCode::kSalesInvoice; }
    std::string Key(int index) const override { return keys_[static_cast<size_t>(index)]; }
    orv::Currency SumAmounts(bool, orv::DateTime, orv::DateTime) const override { return {}; }

private:
    const std::vector<std::string>& keys_;
};

class Finance : public TFinanceServices {
public:
    explicit Finance(const std::vector<std::string>& keys) : keys_(keys) {}
    TDocumentReceivable LoadReceivable(SectionCode, std::string_view) const override { return {}; }
    // The company name is ignored and each call returns a new index over the same keys, owned by
    // the caller.
    std::unique_ptr<TCompanyDocuments> OpenCompanyDocuments(std::string_view) const override
    {
        return std::make_unique<Documents>(keys_);
    }

private:
    const std::vector<std::string>& keys_;
};

class Trade : public TTradeServices {
public:
    orv::util::TStringList CreateCompanyNameList() const override { return orv::util::TStringList{"Firma"}; }
    orv::util::TStringList CreateGoodsNameList(bool, SectionCode) const override { return {}; }
    // Accepting everything means the folder filter drops no document.
    bool MatchesFolderFilter(std::string_view, const TSzukaczBase&) const override { return true; }
    bool IsService(std::string_view) const override { return false; }
    bool IsCompositeGoods(std::string_view) const override { return false; }
    std::unique_ptr<TGoodsLots> LoadLots(std::string_view) const override { return nullptr; }
    std::string GetDocumentEvent(SectionCode, std::string_view) const override { return {}; }
    std::string GetEstimateGroupsText(std::string_view) const override { return {}; }
    bool HasDerived(SectionCode, std::string_view, bool) const override { return false; }
    bool HasDerivedRecord(SectionCode, std::string_view) const override { return false; }
    bool IsPayableDocument(SectionCode, std::string_view) const override { return false; }
};

class Stores : public TDocumentStores {
public:
    explicit Stores(TSqliteBiggerIniFile& headers) : headers_(headers) {}
    orv::store::TBiggerIniFile* GetKindStore(SectionCode kind) override
    {
        // Only sales invoices have a store here; other kinds get null. The pointer is not owned by
        // the caller.
        return kind == SectionCode::kSalesInvoice ? &headers_ : nullptr;
    }
    orv::store::TBiggerIniFile* GetKindItemStore(SectionCode) override { return nullptr; }

private:
    TSqliteBiggerIniFile& headers_;
};

// A connection of its own with the store's collation.
class Raw {
public:
    explicit Raw(const fs::path& path)
    {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("open");
        // The collation has to be registered before the statement is prepared, because SQLite
        // refuses to prepare a comparison that needs an unknown collation. SQLite passes lengths
        // with the text and does not promise a terminating zero, hence the explicit sizes.
        sqlite3_create_collation(db_, "ANSINOCASE", SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     return orv::util::AnsiCompareText(std::string_view(static_cast<const char*>(a),
                                                                                        static_cast<size_t>(la)),
                                                                       std::string_view(static_cast<const char*>(b),
                                                                                        static_cast<size_t>(lb)));
                                 });
        const char* sql = "SELECT kv.Value FROM KeyValue kv JOIN Section s ON s.SectionId = kv.SectionId "
                          "JOIN VirtualFile f ON f.VirtualFileId = s.VirtualFileId "
                          "WHERE f.VirtualFileName = ? AND s.SectionName = ? AND kv.Key = ?";
        if (sqlite3_prepare_v2(db_, sql, -1, &select_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~Raw()
    {
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // unfinalized statements.
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    // Returns the first matching value, or an empty string when no row is found.
    std::string Read(const std::string& section, const char* key)
    {
        // SQLITE_STATIC makes SQLite use the caller's buffers without copying. They need to live
        // only through the step below, as all three parameters are bound again on the next call.
        sqlite3_bind_text(select_, 1, kHeaderFile, -1, SQLITE_STATIC);
        sqlite3_bind_text(select_, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
        sqlite3_bind_text(select_, 3, key, -1, SQLITE_STATIC);
        std::string value;
        if (sqlite3_step(select_) == SQLITE_ROW) {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(select_, 0));
            // The bytes are copied before the reset, which invalidates the column pointer.
            value.assign(p, static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
        }
        sqlite3_reset(select_);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

void FillDocumentList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const fs::path& path = Filled(count);
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys.push_back(DocumentKey(i));

    TSqliteFile db(path);
    TSqliteBiggerIniFile headers(db, kHeaderFile);
    Stores stores(headers);
    Trade trade;
    Finance finance(keys);
    // The services hold plain pointers to the objects above, which therefore have to be declared
    // first and outlive every list.
    TItemServices items{.DocumentStores = &stores, .Trade = &trade, .Finance = &finance};
    const TCardServices services{.Items = &items};
    Raw raw(path);

    double rawTime = 0, listTime = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const std::string& key : keys) {
            // Two queries per document make 20,000 statements per iteration at 10,000 documents.
            // The date is also unpacked, so that the raw side pays for decoding it.
            const std::string date = raw.Read(key, "DWyst");
            bytes += date.size() + raw.Read(key, "Kateg").size();
            benchmark::DoNotOptimize(orv::util::PackedToDate(date, 0));
        }
        rawTime += Seconds(start);

        start = Clock::now();
        {
            // The inner block puts the list's destruction inside the measured time, and a new list
            // each iteration means no entries carry over.
            TDokumentyLista list(&services);
            list.Refresh();
            bytes += static_cast<size_t>(list.MainView().Count());
        }
        const double t = Seconds(start);
        listTime += t;
        // Only the list's time is reported as the iteration time; the raw reads show up in the
        // counters alone.
        state.SetIterationTime(t);
    }
    benchmark::DoNotOptimize(bytes);
    const auto n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = rawTime / n * 1000;
    state.counters["list_ms"] = listTime / n * 1000;
    // Both sums cover the same iterations, so their quotient equals the ratio of the averages.
    state.counters["ratio"] = listTime / rawTime;
}

}  // namespace

BENCHMARK(FillDocumentList)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
