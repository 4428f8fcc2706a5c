// Accepting 50 delivery notes of 20 positions each into one invoice, against
// reading the notes' columns with raw SQLite statements in the same run.
//
// AcceptNotes: per iteration trade::BuildFromSourceDocuments builds one new
// invoice from the 50 notes of a database of its own (the notes read as
// records, their positions gathered and equal ones joined — every note
// repeats the same 20 goods from one delivery, so the invoice ends with 20
// positions —, the invoice's record written, the links recorded), in one
// transaction; the invoice is erased again outside the timing.  The stock
// and the receivable are left out (no deliveries in this database).  The
// baseline reads, with statements prepared once on a connection of its own,
// the header keys the build reads of each note and its position columns
// "naz", "rab", "cen", "vat", "uz", "pzm", "gtu", "pds", "sklad".  Reports
// build_ms, raw_ms and ratio (build / raw).

#include "raw_store.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/imports/source_build.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using orv::Currency;
using orv::model::SectionCode;
using namespace orv::trade;

// Steady-clock time since start, in seconds; the benchmark adds these up and turns them into
// milliseconds only when it reports.
double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kNotes = 50;
constexpr int kPositions = 20;
// One date serves as issue and sale date of each note and as the issue date written for the made
// invoice, so both sides fall in the same month.
const orv::DateTime kIssue = orv::util::EncodeDate(2024, 3, 15);

// Answers yes for each header field of each document kind, so no field is left out on account of
// these rules.
struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

// Takes the links the build reports and only counts them, so the timed work includes the calls but
// no storing of links.
struct NoLinks : DerivedDocumentLinks {
    void AddLink(const DocumentRef&, const DocumentRef&) override { ++count; }
    int count = 0;
};

// Owns the database with its 50 notes, the program's stores over it and two raw connections to the
// same file. Build, MadePositions and Erase work on the invoice numbered by made_, so a check or
// an erase has to come before the next Build.
class Fixture {
public:
    Fixture()
    {
        fs::create_directories(folder_);
        db_ = std::make_unique<orv::store::TSqliteFile>(folder_ / "data.db");
        // The order of these names fixes the indexes that Store(i) takes: 0 and 1 are the
        // invoices' headers and positions, 2 and 3 those of the notes, 4 the settings, 5 the
        // companies. Moving a name would silently send reads and writes to another store.
        for (const char* name : {"faktury", "faktpoz", "dowody", "dowpoz", "ovconfig", "adresy"})
            stores_.push_back(std::make_unique<orv::store::TSqliteBiggerIniFile>(*db_, name));
        orv::store::TSqliteTransaction transaction(*db_);
        for (int n = 0; n < kNotes; ++n) {
            // The keys run from "2024031" to "20240350"; the digits before the number are the year
            // and month of kIssue.
            const std::string key = "202403" + std::to_string(n + 1);
            DocumentRecord record;
            record.IssueDate = kIssue;
            record.SaleDate = kIssue;
            record.Counterparty = "Hurtownia";
            record.BuyerAddress = "ul. Polna 1";
            TUzyteDostawyLista used;
            for (int p = 0; p < kPositions; ++p) {
                // Name, price and rate depend on p alone, so position p is equal in all 50 notes
                // and the build can join them into one.
                DocumentPosition position;
                position.Name = "Towar " + std::to_string(p);
                position.Price = Currency::FromUnits(10 + p);
                position.VatLabel = "23 %";
                record.Positions.push_back(position);
                // Position p takes its goods from delivery "AA" to "AT", the same one in each
                // note. Only the quantity changes with the note, 1, 2 or 3 in turn, so over the 50
                // notes each delivery gives 17 * 1 + 17 * 2 + 16 * 3 = 99.
                used.AddNew()->AddQuantity("A" + std::string(1, static_cast<char>('A' + p)), 0,
                                           Currency::FromUnits(1 + n % 3));
            }
            record.UsedDeliveries = used.GetAsString();
            record.Write(Context(SectionCode::kDeliveryNote), Store(2), &Store(3), key);
            keys_.push_back(key);
        }
        // The commit comes before the raw connections are opened, since another SQLite connection
        // sees only committed rows.
        transaction.Commit();
        raw_ = std::make_unique<orv::bench::RawStore>(folder_ / "data.db", "dowpoz");
        header_ = std::make_unique<orv::bench::RawStore>(folder_ / "data.db", "dowody");
        columns_ = raw_->Prepare("SELECT kv.Value FROM KeyValue kv JOIN Section s ON s.SectionId = kv.SectionId "
                                 "WHERE s.VirtualFileId = ? AND s.SectionName = ? AND kv.Key = ?");
        // Returns all of a note's header keys in one pass, while the statement above fetches a
        // single position column per execution.
        headerKeys_ = header_->Prepare("SELECT kv.Key, kv.Value FROM KeyValue kv JOIN Section s ON "
                                       "s.SectionId = kv.SectionId WHERE s.VirtualFileId = ? AND s.SectionName = ?");
    }
    ~Fixture()
    {
        // The connections and stores go before the database object that the stores were built on,
        // and the folder goes last, once nothing holds its files open.
        raw_.reset();
        header_.reset();
        stores_.clear();
        db_.reset();
        fs::remove_all(folder_);
    }

    // The invoice built from every note; erased by Erase.
    void Build()
    {
        // A new number gives each build a key of its own, "202403F1" for the first, "202403F2" for
        // the second.
        ++made_;
        // The invoice's section has its issue date before the build starts. This write is part of
        // the time measured for Build.
        Store(0).WriteString(MadeKey(), "DWyst", orv::util::DateToPacked(kIssue));
        BuildFromSourceDocuments({.Database = db_.get(),
                                  .Stores =
                                      [this](SectionCode kind) {
                                          // Only the sales invoice gets the invoice stores; any
                                          // other kind gets the note stores. Settings and
                                          // companies are the same for both.
                                          return kind == SectionCode::kSalesInvoice
                                                     ? DocumentStores{db_.get(), &Store(0), &Store(1), &Store(4),
                                                                      &Store(5)}
                                                     : DocumentStores{db_.get(), &Store(2), &Store(3), &Store(4),
                                                                      &Store(5)};
                                      },
                                  .Context = [this](SectionCode kind) { return Context(kind); },
                                  .Companies = &Store(5),
                                  .Settings = &Store(4),
                                  .Links = &links_},
                                 {.SourceKind = SectionCode::kDeliveryNote,
                                  .Sources = keys_,
                                  .Made = {SectionCode::kSalesInvoice, MadeKey()}});
    }
    void Erase()
    {
        // Header and positions are stored apart, so both sections have to go; otherwise the
        // database would grow with each iteration and later builds would run on a larger file.
        Store(0).EraseSection(MadeKey());
        Store(1).EraseSection(MadeKey());
    }
    // Reads each note with one header query and nine column queries. The sum of the value lengths
    // is returned so that the reads have a result the caller can use.
    size_t ReadRaw()
    {
        size_t bytes = 0;
        for (const std::string& key : keys_) {
            sqlite3_bind_int64(headerKeys_, 1, header_->FileId());
            // SQLITE_STATIC makes SQLite keep the pointer without copying the text; this holds
            // because keys_ does not change while the statement runs.
            sqlite3_bind_text(headerKeys_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            while (sqlite3_step(headerKeys_) == SQLITE_ROW)
                bytes += orv::bench::RawStore::Blob(headerKeys_, 1).size();
            // A statement that has been stepped must be reset before it can be bound again, here
            // for the next note.
            sqlite3_reset(headerKeys_);
            for (const char* column : {"naz", "rab", "cen", "vat", "uz", "pzm", "gtu", "pds", "sklad"}) {
                sqlite3_bind_int64(columns_, 1, raw_->FileId());
                sqlite3_bind_text(columns_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                sqlite3_bind_text(columns_, 3, column, -1, SQLITE_STATIC);
                // One row at most is taken; a column the note does not have adds nothing to the
                // sum.
                if (sqlite3_step(columns_) == SQLITE_ROW)
                    bytes += orv::bench::RawStore::Blob(columns_, 0).size();
                sqlite3_reset(columns_);
            }
        }
        return bytes;
    }
    // Counts the entries of the quantity column "uz" in the stored invoice, so it checks what was
    // written and not what the build held in memory.
    size_t MadePositions() { return ReadPositionQuantities(Store(1).ReadString(MadeKey(), "uz", "")).size(); }

private:
    std::string MadeKey() const { return "202403F" + std::to_string(made_); }
    orv::store::TSqliteBiggerIniFile& Store(size_t i) { return *stores_[i]; }
    // The context points at members of this object, so it must not be used after the Fixture is
    // gone.
    DocumentRecordContext Context(SectionCode kind) const
    {
        DocumentRecordContext context;
        context.Kind = kind;
        context.Fields = &fields_;
        context.Rates = &rates_;
        return context;
    }

    // The process id keeps runs started at the same time out of each other's folder.
    fs::path folder_ = fs::temp_directory_path() / ("orv-bench-acceptance-" + std::to_string(::getpid()));
    std::unique_ptr<orv::store::TSqliteFile> db_;
    std::vector<std::unique_ptr<orv::store::TSqliteBiggerIniFile>> stores_;
    std::vector<std::string> keys_;
    std::unique_ptr<orv::bench::RawStore> raw_, header_;
    sqlite3_stmt* columns_ = nullptr;
    sqlite3_stmt* headerKeys_ = nullptr;
    AllFields fields_;
    VatRateList rates_;
    NoLinks links_;
    int made_ = 0;
};

// Each iteration times the raw reads, then the build, and afterwards checks and erases the invoice
// with no clock running. The notes are made once, before the loop.
void BM_AcceptNotes(benchmark::State& state)
{
    Fixture f;
    double build = 0, raw = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bytes += f.ReadRaw();
        raw += Seconds(start);
        start = Clock::now();
        f.Build();
        const double took = Seconds(start);
        build += took;
        // Only the build's time goes to the library, which also uses it to decide how many
        // iterations to run; the raw reads show in the counters alone.
        state.SetIterationTime(took);
        // All 1,000 source positions have to end as 20; any other count means the build did
        // different work from what is being measured.
        if (f.MadePositions() != kPositions)
            state.SkipWithError("the equal positions were not joined");
        f.Erase();
    }
    // Uses the byte sum, so the compiler cannot drop it as a value nobody reads.
    benchmark::DoNotOptimize(bytes);
    const auto n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = build / n * 1000;
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["ratio"] = build / raw;
}

BENCHMARK(BM_AcceptNotes)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
