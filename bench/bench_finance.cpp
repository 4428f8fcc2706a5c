// The ledger books of a year, in the same run against a raw SQLite
// baseline:
//
// - Books: the three books (the tax book, the VAT sales and the VAT purchase
//   register) of each of the twelve months of a year, 500 or 2,000 entries
//   in each book, loaded from "skarbpoz" as the month set loads them (with
//   the month's column tree, so every cell is checked against its column)
//   and saved back with their "<code>-len" counts, one month after the
//   other, each write on its own as the store executes it.
//
// The baseline reads the same stored values with one prepared SELECT on a
// connection of its own and splits them into entries, fields and cells
// (string views, nothing decoded); it writes the same bytes back with two
// prepared UPDATEs per book on a second connection of its own, with the
// store's pragmas.  Reports load_ms and save_ms (the program's), pack_ms
// (the packing of the books alone, which the baseline does not do),
// raw_load_ms and raw_save_ms, load_ratio and save_ratio (program / raw)
// and entries (read per year, checked against those written).
//
// - Balance: the złoty balance of one counterparty with 10,000 invoices in
//   its index, every other one unpaid, a fifth of those in euro
//   (TDokiFirmy::GetBalance: its "Dok", each document's "NieZapl" and, for
//   the unpaid ones, its "Dlug").  The baseline reads the same keys with a
//   prepared SELECT per key and takes the amounts out of "Dlug".
// - Summaries: BuildFakturaInfo with the sums per rate over 10,000 stored
//   invoices of three positions each.  The baseline reads the header and
//   positions keys the summary reads, one prepared SELECT per key.
// Both report ms (the program's), raw_ms and ratio (program / raw).
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_entries.h"
#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "finance/summary/invoice_summary.h"
#include "platform/win1250.h"
#include "raw_store.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/records/position_columns.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::Currency;
using orv::finance::LedgerBook;
using orv::finance::TKolumna;
using orv::finance::TWpis;
using orv::finance::TZeszyt;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-finance-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

constexpr std::array kBooks = {LedgerBook::kTaxBook, LedgerBook::kVatSales, LedgerBook::kVatPurchases};

// The column trees of the three books, shaped as a company keeps them.
const std::map<LedgerBook, std::string>& Trees()
{
    static const std::map<LedgerBook, std::string> trees = {
        {LedgerBook::kTaxBook,
         R"(<k><k i="lp" n="Lp." t="4" z="1"/><k i="dz" n="Data" t="11" f="dd" m="1"/><k i="dk" n="Dowód" t="7"/>)"
         R"(<k n="Kontrahent"><k i="nz" n="Nazwa" t="8"/><k i="ad" n="Adres" t="9"/></k><k i="zd" n="Opis" t="6"/>)"
         R"(<k n="Przychód"><k i="sp" n="Sprzedaż" t="1" p="0"/><k i="po" n="Pozostałe" t="1" p="0"/>)"
         R"(<k i="ra" n="Razem" t="2" p="0" s="sp,po"/></k><k i="zk" n="Zakup towarów" t="1" p="0"/>)"
         R"(<k i="uw" n="Uwagi" t="13" p="0"/></k>)"_w},
        {LedgerBook::kVatSales,
         R"(<k><k i="lp" n="Lp." t="4" z="1"/><k i="dw" n="Data wystawienia" t="11" f="dd.mm" m="1"/>)"
         R"(<k i="dk" n="Dokument" t="7"/><k i="nz" n="Nazwa" t="8"/><k i="ni" n="NIP" t="10"/>)"
         R"(<k i="sk" n="Sprzedaż" t="3" p="0" v="23 %,8 %,5 %,Pozostałe"/><k i="su" n="Razem" t="2" p="0" s="sk,sk*"/></k>)"_w},
        {LedgerBook::kVatPurchases,
         R"(<k><k i="lp" n="Lp." t="4" z="1"/><k i="dd" n="Data" t="12" f="dd.mm" m="1"/><k i="dk" n="Dokument" t="7"/>)"
         R"(<k i="nz" n="Nazwa" t="8"/><k i="ni" n="NIP" t="10"/><k i="zk" n="Zakupy" t="3" p="0" v="23 %,8 %"/>)"
         R"(<k i="lk" n="Lp. z książki" t="5"/><k i="su" n="Razem" t="2" p="0" s="zk,zk*"/></k>)"_w},
    };
    return trees;
}

// One entry of a book as a posted document leaves it.
std::unique_ptr<TWpis> Entry(LedgerBook book, int month, int n)
{
    auto entry = std::make_unique<TWpis>();
    const orv::DateTime date = orv::util::EncodeDate(2024, month, 1 + n % 28);
    const std::string number = std::to_string(n) + "/" + std::to_string(month) + "/2024";
    entry->Kind =
        book == LedgerBook::kVatPurchases ? orv::model::SectionCode::kPurchase : orv::model::SectionCode::kSalesInvoice;
    entry->DocumentKey = orv::util::FormatYearMonthKey(2024, month) + number;
    entry->Date = date;
    const Currency net = Currency::FromRaw(1234500 + 100 * n);
    const Currency vat = Currency::FromRaw(283900 + 100 * n);
    entry->SetValue("dk", "FV " + number);
    entry->SetValue("nz", "Przedsiębiorstwo Handlowe nr "_w + std::to_string(n % 200));
    if (book == LedgerBook::kTaxBook) {
        entry->SetValue("dz", orv::util::DateToPacked(date));
        entry->SetValue("ad", "ul. Długa "_w + std::to_string(n % 90) + ", 00-950 Warszawa");
        entry->SetValue("zd", "Sprzedaż towarów"_w);
        entry->SetAmount("sp", net);
        entry->SetAmount("ra", net);
        return entry;
    }
    entry->SetValue(book == LedgerBook::kVatSales ? "dw" : "dd", orv::util::DateToPacked(date));
    entry->SetValue("ni", "5250001009");
    orv::util::TStringList rates;
    rates.Add("23 %=" + TWpis::VatPairToText(net, vat));
    rates.Add("8 %=" + TWpis::VatPairToText(Currency::FromRaw(100000), Currency::FromRaw(8000)));
    entry->SetValueList(book == LedgerBook::kVatSales ? "sk" : "zk", rates);
    entry->SetAmount("su", net + vat);
    if (book == LedgerBook::kVatPurchases)
        entry->SetValue("lk", orv::util::IntToPacked(n));
    return entry;
}

// A company whose "skarbpoz" holds the three books of every month of 2024.
fs::path Write(int entries)
{
    const fs::path path = folder.path / ("year" + std::to_string(entries) + ".db");
    TSqliteFile data(path);
    TSqliteBiggerIniFile skarbpoz(data, "skarbpoz");
    data.BeginTransaction();
    for (int month = 1; month <= 12; ++month) {
        for (const LedgerBook code : kBooks) {
            TZeszyt book(code);
            book.LoadSection(orv::util::FormatYearMonthKey(2024, month), {.Store = &skarbpoz});
            for (int n = 1; n <= entries; ++n)
                book.Add(Entry(code, month, n));
            book.SaveSection();
        }
    }
    data.EndTransaction();
    return path;
}

const fs::path& Company(int entries)
{
    static std::map<int, fs::path> made;
    auto found = made.find(entries);
    if (found == made.end())
        found = made.emplace(entries, Write(entries)).first;
    return found->second;
}

// The baseline's writer: a connection of its own with the store's pragmas.
class RawWriter {
public:
    explicit RawWriter(const fs::path& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open " + path.string());
        sqlite3_create_collation(db_, "ANSINOCASE", SQLITE_UTF8, nullptr, CompareAnsiNoCase);
        sqlite3_busy_timeout(db_, 60000);
        sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (sqlite3_prepare_v2(db_, "UPDATE KeyValue SET Value = ? WHERE SectionId = ? AND Key = ?", -1, &update_,
                               nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~RawWriter()
    {
        sqlite3_finalize(update_);
        sqlite3_close(db_);
    }
    RawWriter(const RawWriter&) = delete;
    RawWriter& operator=(const RawWriter&) = delete;

    void Write(sqlite3_int64 section, const std::string& key, const std::string& value)
    {
        sqlite3_bind_blob(update_, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_bind_int64(update_, 2, section);
        sqlite3_bind_text(update_, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(update_) != SQLITE_DONE || sqlite3_changes(db_) != 1)
            throw std::runtime_error("raw write failed");
        sqlite3_reset(update_);
    }

private:
    static int CompareAnsiNoCase(void*, int la, const void* a, int lb, const void* b)
    {
        return orv::util::AnsiCompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                                          std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
};

// The parts of a packed text between separators (views into it).
std::vector<std::string_view> Parts(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (size_t at = 0; at <= text.size();) {
        const size_t next = std::min(text.find(separator, at), text.size());
        parts.push_back(text.substr(at, next - at));
        at = next + 1;
    }
    return parts;
}

// The baseline: each month's three stored books read and split, then
// written back as they were read.
class Raw {
public:
    explicit Raw(const fs::path& path)
        : reader_(path, "skarbpoz"),
          read_(reader_.Prepare("SELECT s.SectionId, kv.Value FROM Section s JOIN KeyValue kv ON kv.SectionId = "
                                "s.SectionId AND kv.Key = ?3 WHERE s.VirtualFileId = ?1 AND s.SectionName = ?2")),
          writer_(path)
    {}

    // Entries read.
    size_t Load()
    {
        size_t entries = 0;
        books_.clear();
        for (int month = 1; month <= 12; ++month) {
            const std::string monthKey = orv::util::FormatYearMonthKey(2024, month);
            for (const LedgerBook code : kBooks) {
                const std::string key = std::to_string(static_cast<int>(code));
                sqlite3_bind_int64(read_, 1, reader_.FileId());
                sqlite3_bind_text(read_, 2, monthKey.data(), static_cast<int>(monthKey.size()), SQLITE_STATIC);
                sqlite3_bind_text(read_, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (sqlite3_step(read_) != SQLITE_ROW)
                    throw std::runtime_error("no book " + monthKey + "/" + key);
                Book& book = books_.emplace_back();
                book.Section = sqlite3_column_int64(read_, 0);
                book.Key = key;
                book.Text = orv::bench::RawStore::Blob(read_, 1);
                sqlite3_reset(read_);
                entries += Split(book.Text);
            }
        }
        return entries;
    }

    void Save()
    {
        for (const Book& book : books_) {
            writer_.Write(book.Section, book.Key, book.Text);
            writer_.Write(book.Section, book.Key + "-len", std::to_string(Count(book.Text)));
        }
    }

private:
    struct Book {
        sqlite3_int64 Section = 0;
        std::string Key;
        std::string Text;
    };

    // Entries, their fields and the cells of the last field.
    static size_t Split(std::string_view text)
    {
        size_t entries = 0;
        for (const std::string_view entry : Parts(text, '\x96')) {
            const std::vector<std::string_view> fields = Parts(entry, '\x95');
            benchmark::DoNotOptimize(Parts(fields.back(), '\x98'));
            ++entries;
        }
        return entries;
    }

    static size_t Count(std::string_view text) { return text.empty() ? 0 : Parts(text, '\x96').size(); }

    orv::bench::RawStore reader_;
    sqlite3_stmt* read_;
    RawWriter writer_;
    std::vector<Book> books_;
};

void Books(benchmark::State& state)
{
    const int perBook = static_cast<int>(state.range(0));
    const fs::path& path = Company(perBook);
    TSqliteFile data(path);
    TSqliteBiggerIniFile skarbpoz(data, "skarbpoz");
    std::map<LedgerBook, std::unique_ptr<TKolumna>> trees;
    for (const auto& [code, xml] : Trees()) {
        trees[code] = std::make_unique<TKolumna>();
        trees[code]->LoadFromXmlText(xml);
    }
    Raw raw(path);

    double loadTime = 0, saveTime = 0, packTime = 0, rawLoadTime = 0, rawSaveTime = 0;
    size_t entries = 0;
    const size_t expected = 12 * kBooks.size() * static_cast<size_t>(perBook);
    for (auto _ : state) {
        auto start = Clock::now();
        const size_t rawEntries = raw.Load();
        rawLoadTime += Seconds(start);
        start = Clock::now();
        raw.Save();
        rawSaveTime += Seconds(start);

        // One month's books at a time, as a month switch keeps them.
        double load = 0, save = 0;
        entries = 0;
        for (int month = 1; month <= 12; ++month) {
            const std::string monthKey = orv::util::FormatYearMonthKey(2024, month);
            std::vector<std::unique_ptr<TZeszyt>> books;
            start = Clock::now();
            for (const LedgerBook code : kBooks) {
                books.push_back(std::make_unique<TZeszyt>(code));
                books.back()->LoadSection(monthKey, {.Store = &skarbpoz, .Tree = trees[code].get()});
                entries += static_cast<size_t>(books.back()->Count());
            }
            load += Seconds(start);
            start = Clock::now();
            for (const auto& book : books)
                book->SaveSection();
            save += Seconds(start);
            // The packing alone, the share of the save the baseline does
            // not do.
            start = Clock::now();
            for (const auto& book : books)
                benchmark::DoNotOptimize(book->GetAsString());
            packTime += Seconds(start);
        }
        loadTime += load;
        saveTime += save;
        state.SetIterationTime(load + save);
        if (entries != expected || rawEntries != expected)
            throw std::runtime_error("the books do not hold every entry written");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadTime / n * 1000;
    state.counters["save_ms"] = saveTime / n * 1000;
    state.counters["pack_ms"] = packTime / n * 1000;
    state.counters["raw_load_ms"] = rawLoadTime / n * 1000;
    state.counters["raw_save_ms"] = rawSaveTime / n * 1000;
    state.counters["load_ratio"] = loadTime / rawLoadTime;
    state.counters["save_ratio"] = saveTime / rawSaveTime;
    state.counters["entries"] = static_cast<double>(entries);
}

// ---- Receivables and summaries ----------------------------------------------

constexpr int kDocuments = 10000;

// The receivables over a company database: invoices in "faktury" and
// "faktpoz", companies in "adresy"; every invoice takes part in payments.
class BenchReceivables : public orv::finance::ReceivableContext {
public:
    explicit BenchReceivables(TSqliteFile& data)
        : faktury_(data, "faktury"), faktpoz_(data, "faktpoz"), adresy_(data, "adresy")
    {}
    orv::store::TBiggerIniFile* HeaderStore(orv::model::SectionCode kind) override
    {
        return kind == orv::model::SectionCode::kSalesInvoice ? &faktury_ : nullptr;
    }
    orv::store::TBiggerIniFile& Companies() override { return adresy_; }
    orv::model::TWalutyLista& Currencies() override { return currencies_; }
    bool IsPayableDocument(orv::model::SectionCode, std::string_view) override { return true; }
    void DocumentPaid(orv::model::SectionCode, std::string_view, bool) override {}
    void CompanyIndexSaved(const std::string&) override {}
    bool CompanyInFolderTree(const std::string&) override { return true; }
    bool NumbersCompareFromLast(orv::model::SectionCode) override { return true; }
    std::optional<OpenDocument> DocumentInEditor() override { return std::nullopt; }
    TSqliteBiggerIniFile& Faktpoz() { return faktpoz_; }

private:
    TSqliteBiggerIniFile faktury_;
    TSqliteBiggerIniFile faktpoz_;
    TSqliteBiggerIniFile adresy_;
    orv::model::TWalutyLista currencies_;
};

std::string InvoiceKey(int n)
{
    return "2024" + std::string(n % 12 < 9 ? "0" : "") + std::to_string(n % 12 + 1) + std::to_string(n) + "/2024";
}

// A company "Alfa" with 10,000 invoices of three positions, each with its
// receivable, listed in its index.
fs::path WriteInvoices()
{
    const fs::path path = folder.path / "invoices.db";
    TSqliteFile data(path);
    BenchReceivables context(data);
    orv::store::TBiggerIniFile& faktury = *context.HeaderStore(orv::model::SectionCode::kSalesInvoice);
    const orv::trade::VatRateList rates;
    orv::model::TWaluta* euro = context.Currencies().FindOrAdd("EUR", true);
    data.BeginTransaction();
    orv::finance::TDokiFirmy index("Alfa", context);
    for (int n = 0; n < kDocuments; ++n) {
        const std::string key = InvoiceKey(n);
        faktury.WriteString(key, "Odbior", "Alfa");
        faktury.WriteString(key, "DWyst", orv::util::DateToPacked(orv::util::EncodeDate(2024, n % 12 + 1, 1)));
        faktury.WriteString(key, "jpkproc", "TP");
        orv::trade::WritePositionColumns(context.Faktpoz(), key,
                                         {.Names = {"Worek jutowy", "Sznurek", "Mąka pszenna"_w},
                                          .Discounts = {0, 500, 0},
                                          .Prices = {1000 + n % 100, 250, 399},
                                          .VatIndexes = {4, 4, 2}},
                                         rates);
        context.Faktpoz().WriteString(key, "uz",
                                      orv::trade::PackPositionQuantities(
                                          {Currency::FromUnits(2), Currency::FromUnits(10), Currency::FromUnits(1)}));
        orv::finance::TDlug dlug;
        dlug.Amount = Currency::FromRaw(700000 + 100 * n);
        dlug.DueDate = orv::util::EncodeDate(2024, n % 12 + 1, 15);
        if (n % 10 == 5) {
            dlug.Waluta = euro;
            dlug.Rate.Date = orv::util::EncodeDate(2024, 1, 2);
            dlug.Rate.Multiplier = Currency::FromUnits(1);
            dlug.Rate.SellRate = Currency::FromRaw(43210);
        }
        if (n % 2 == 0) {
            orv::finance::TSplata repayment;
            repayment.Date = dlug.DueDate;
            repayment.Amount = dlug.Amount;
            dlug.Splaty.Add(repayment);
        }
        dlug.SaveToDocument(orv::model::SectionCode::kSalesInvoice, key, false, context);
        index.AddDocument(orv::model::SectionCode::kSalesInvoice, key);
    }
    index.Save();
    data.EndTransaction();
    return path;
}

const fs::path& Invoices()
{
    static const fs::path path = WriteInvoices();
    return path;
}

// One prepared SELECT of a key of a section of a virtual file.
class RawKeys {
public:
    RawKeys(const fs::path& path, const char* file)
        : store_(path, file),
          read_(store_.Prepare("SELECT kv.Value FROM Section s JOIN KeyValue kv ON kv.SectionId = s.SectionId AND "
                               "kv.Key = ?3 WHERE s.VirtualFileId = ?1 AND s.SectionName = ?2"))
    {}
    std::string Read(const std::string& section, const char* key)
    {
        sqlite3_bind_int64(read_, 1, store_.FileId());
        sqlite3_bind_text(read_, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
        sqlite3_bind_text(read_, 3, key, -1, SQLITE_STATIC);
        std::string value = sqlite3_step(read_) == SQLITE_ROW ? orv::bench::RawStore::Blob(read_, 0) : std::string();
        sqlite3_reset(read_);
        return value;
    }

private:
    orv::bench::RawStore store_;
    sqlite3_stmt* read_;
};

// The program's and the baseline's time per run and their ratio.
void ReportRatio(benchmark::State& state, double time, double rawTime)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = time / n * 1000;
    state.counters["raw_ms"] = rawTime / n * 1000;
    state.counters["ratio"] = time / rawTime;
}

void Balance(benchmark::State& state)
{
    const fs::path& path = Invoices();
    TSqliteFile data(path);
    BenchReceivables context(data);
    RawKeys companies(path, "adresy");
    RawKeys invoices(path, "faktury");
    double time = 0, rawTime = 0;
    Currency balance;
    for (auto _ : state) {
        auto start = Clock::now();
        // Raw: the index, each document's mark, the unpaid ones' receivable
        // cut into its fields (amount and repaid total decoded).
        const std::string dok = companies.Read("Alfa", "Dok");
        const std::string_view keys = std::string_view(dok).substr(0, dok.find('\x96'));
        std::int64_t rawSum = 0;
        for (const std::string_view key : Parts(keys, '\x95')) {
            const std::string section(key);
            if (invoices.Read(section, "NieZapl") != "1")
                continue;
            const std::string dlug = invoices.Read(section, "Dlug");
            const std::vector<std::string_view> fields = Parts(dlug, '\x95');
            rawSum += orv::util::PackedToCurr(fields[0]).Raw() - orv::util::PackedToCurr(fields[3]).Raw();
        }
        benchmark::DoNotOptimize(rawSum);
        rawTime += Seconds(start);

        start = Clock::now();
        orv::finance::TDokiFirmy documents("Alfa", context);
        balance = documents.GetBalance();
        const double elapsed = Seconds(start);
        time += elapsed;
        state.SetIterationTime(elapsed);
        if (documents.Count() != kDocuments)
            throw std::runtime_error("the index does not hold every document");
    }
    ReportRatio(state, time, rawTime);
    state.counters["balance"] = static_cast<double>(balance.ToLongDouble());
}

void Summaries(benchmark::State& state)
{
    const fs::path& path = Invoices();
    TSqliteFile data(path);
    BenchReceivables context(data);
    const orv::trade::VatRateList rates;
    const orv::finance::FakturaInfoServices services{
        .Receivables = &context,
        .PositionsStore = [&context](orv::model::SectionCode) { return &context.Faktpoz(); },
        .Rates = &rates};
    RawKeys header(path, "faktury");
    RawKeys positions(path, "faktpoz");
    std::vector<std::string> keys;
    for (int n = 0; n < kDocuments; ++n)
        keys.push_back(InvoiceKey(n));
    double time = 0, rawTime = 0;
    Currency gross;
    for (auto _ : state) {
        auto start = Clock::now();
        size_t bytes = 0;
        for (const std::string& key : keys) {
            for (const char* name : {"Dlug", "Odbior", "jpkproc", "NDruk", "Netto", "pzm"})
                bytes += header.Read(key, name).size();
            for (const char* name : {"naz", "rab", "cen", "vat", "uz", "sklad", "gtu", "pzm"})
                bytes += positions.Read(key, name).size();
        }
        benchmark::DoNotOptimize(bytes);
        rawTime += Seconds(start);

        start = Clock::now();
        gross = Currency();
        for (const std::string& key : keys)
            gross += orv::finance::BuildFakturaInfo(orv::model::SectionCode::kSalesInvoice, key, {.Rates = true}, true,
                                                    services)
                         .Gross;
        const double elapsed = Seconds(start);
        time += elapsed;
        state.SetIterationTime(elapsed);
    }
    ReportRatio(state, time, rawTime);
    state.counters["gross"] = static_cast<double>(gross.ToLongDouble());
}

}  // namespace

BENCHMARK(Books)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Balance)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Summaries)->UseManualTime()->Unit(benchmark::kMillisecond);
