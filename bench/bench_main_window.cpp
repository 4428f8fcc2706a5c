// Start-up on a sample company to a filled entry list, against reading the
// same rows with raw SQLite statements in the same run.
//
// StartupToEntryList: per iteration a whole start-up (session, start-up
// steps, main window built and shown, the sales invoices current, so the
// month list and the current month's entry list are filled) and the
// baseline: open data.db with sqlite3_open_v2, read the section names of the
// kind (what the month list needs) and the current month's documents with
// their counterparty.  Reports raw_ms, startup_ms (session and start-up
// steps), window_ms (the window built and shown: it opens on the first
// section of the go-to list, the sales invoices, and fills their lists),
// total_ms, ratio (total / raw) and rss_mb: the resident memory (VmRSS) of
// the process with the window shown, the most over the iterations.  The
// freed memory of writing the sample is handed back to the system before
// the first start, so rss_mb is the program with its company open (and
// the benchmark's own few megabytes).
//
// SwitchMonth: the entry list refilled for each of the twelve months in turn
// against the same month read raw; month_ms (one switch), raw_ms, ratio.
//
// GoodsListByFolder: the goods section's list filled for a folder as the
// folder filter fills it (tmComboTowChange, the user's change), over the
// goods of a company with 10,000 or 100,000 goods in ten folders, against
// reading the goods names of the store with one raw SQLite statement;
// fill_ms (one fill of a folder's tenth), all_ms (the whole offer), raw_ms,
// ratio (fill / raw) and all_ratio.
//
// Sizes are documents of the whole company (13 kinds); the samples are made
// once per size.
#include "app/kinds/folder_trees.h"
#include "app/session/session.h"
#include "app/startup/startup.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/system/application_setup.h"
#include "model/section_codes.h"
#include "platform/folders.h"
#include "platform/system_language.h"
#include "sample_home.h"
#include "shell/main_window/main_window.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using orv::model::SectionCode;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const orv::DateTime kToday = orv::util::EncodeDate(2024, 3, 10);

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-main-window-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

class SilentPrompts : public orv::util::UserPrompts {
public:
    orv::util::PromptResult Ask(const std::string& text, orv::util::PromptKind, orv::util::PromptButtons,
                                orv::util::PromptOptions) override
    {
        throw std::runtime_error("start-up asked: " + text);
    }
    std::optional<std::string> AskValue(const orv::util::ValueQuestion&) override { return std::nullopt; }
    void OpenLink(std::string_view) override {}
};

int AnsiNoCase(void*, int aLength, const void* a, int bLength, const void* b)
{
    const int n = aLength < bLength ? aLength : bLength;
    const int c = strncasecmp(static_cast<const char*>(a), static_cast<const char*>(b), static_cast<size_t>(n));
    return c != 0 ? c : aLength - bLength;
}

// The rows of the entry list read straight from the database: the kind's
// section names, and the month's sections with their counterparty.
size_t ReadRaw(const fs::path& database, const std::string& monthKey, bool withNames)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + database.string());
    sqlite3_create_collation(db, "ANSINOCASE", SQLITE_UTF8, nullptr, AnsiNoCase);
    size_t rows = 0;
    sqlite3_stmt* statement = nullptr;
    if (withNames) {
        sqlite3_prepare_v2(
            db,
            "SELECT s.SectionName FROM Section s JOIN VirtualFile v ON v.VirtualFileId = s.VirtualFileId "
            "WHERE v.VirtualFileName = 'faktury' ORDER BY s.SectionId",
            -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_prepare_v2(db,
                       "SELECT s.SectionName, kv.Value FROM Section s JOIN VirtualFile v ON v.VirtualFileId = "
                       "s.VirtualFileId LEFT JOIN KeyValue kv ON kv.SectionId = s.SectionId AND kv.Key = 'Odbior' "
                       "WHERE v.VirtualFileName = 'faktury' AND s.SectionName > ?1 AND s.SectionName < ?1 || 'z' "
                       "ORDER BY s.SectionId",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, monthKey.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row = "nr ";
        row += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) + monthKey.size();
        row += "\xA0\xA0";
        if (const unsigned char* value = sqlite3_column_text(statement, 1))
            row += reinterpret_cast<const char*>(value);
        benchmark::DoNotOptimize(row);
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The resident memory of this process in megabytes (VmRSS), 0 when
// unknown.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        const size_t digits = line.find_first_of("0123456789");
        long kilobytes = 0;
        if (digits == std::string::npos ||
            std::from_chars(line.data() + digits, line.data() + line.size(), kilobytes).ec != std::errc())
            return 0;
        return static_cast<double>(kilobytes) / 1024;
    }
    return 0;
}

std::unique_ptr<orv::app::Session> Start(const fs::path& root, SilentPrompts& prompts)
{
    auto session = std::make_unique<orv::app::Session>(
        orv::app::SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = root / "program"});
    if (orv::app::RunStartup(*session, {.Prompts = &prompts, .LanguageId = [] {
                                            return orv::platform::kPolishLanguageId;
                                        }}) != orv::app::StartupOutcome::kStarted)
        throw std::runtime_error("start-up stopped");
    return session;
}

orv::shell::MainWindowServices Services(SilentPrompts& prompts)
{
    return {.Prompts = &prompts, .Today = [] { return kToday; }};
}

// A started session and its main window, shown.
struct Opened {
    std::unique_ptr<orv::app::Session> Session;
    std::unique_ptr<orv::app::OpenCompany> Company;
    std::unique_ptr<orv::shell::MainWindow> Window;
};

// The measured part of a start: the session and its start-up steps, then
// the main window built and shown on the sales invoices.  Kept out of line
// so that a profiler can collect this part alone (callgrind
// --toggle-collect='*OpenToEntryList*').
[[gnu::noinline]] Opened OpenToEntryList(const fs::path& root, SilentPrompts& prompts, double& startup, double& window)
{
    const auto start = Clock::now();
    Opened opened;
    opened.Session = Start(root, prompts);
    startup += Seconds(start);
    const auto step = Clock::now();
    opened.Company = std::make_unique<orv::app::OpenCompany>(*opened.Session);
    opened.Window = std::make_unique<orv::shell::MainWindow>(*opened.Company, Services(prompts));
    orv::shell::MainWindow& shown = *opened.Window;
    shown.resize(1024, 700);
    shown.show();
    QApplication::processEvents();
    (void)shown.GoToSection(SectionCode::kSalesInvoice);
    window += Seconds(step);
    return opened;
}

void BM_StartupToEntryList(benchmark::State& state)
{
    const fs::path root = orv::bench::PrepareSampleHome(folder.path, static_cast<int>(state.range(0)), kToday);
    const fs::path database = orv::platform::AppDataFolder() / "data" / "data.db";
    const std::string monthKey = orv::util::DateToYearMonthKey(kToday);
    // What writing the sample freed goes back to the system.
    malloc_trim(0);
    SilentPrompts prompts;
    double raw = 0, startup = 0, window = 0, total = 0, resident = 0;
    size_t rows = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        rows = ReadRaw(database, monthKey, true);
        raw += Seconds(start);

        start = Clock::now();
        Opened opened = OpenToEntryList(root, prompts, startup, window);
        const double took = Seconds(start);
        total += took;
        state.SetIterationTime(took);
        if (opened.Session->CurrentSection() != SectionCode::kSalesInvoice || opened.Window->EntryKeys().size() != rows)
            state.SkipWithError("the entry list does not hold the month's documents");
        resident = std::max(resident, ResidentMegabytes());
        // The window goes before its session, outside the measured part.
        opened.Window.reset();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["startup_ms"] = startup / n * 1000;
    state.counters["window_ms"] = window / n * 1000;
    state.counters["total_ms"] = total / n * 1000;
    state.counters["ratio"] = total / raw;
    state.counters["rss_mb"] = resident;
}

void BM_SwitchMonth(benchmark::State& state)
{
    const fs::path root = orv::bench::PrepareSampleHome(folder.path, static_cast<int>(state.range(0)), kToday);
    const fs::path database = orv::platform::AppDataFolder() / "data" / "data.db";
    SilentPrompts prompts;
    auto session = Start(root, prompts);
    orv::app::OpenCompany shownCompany(*session);
    orv::shell::MainWindow shown(shownCompany, Services(prompts));
    shown.show();
    if (!shown.GoToSection(SectionCode::kSalesInvoice)) {
        state.SkipWithError("no sales invoices");
        return;
    }
    std::vector<orv::DateTime> months;
    for (int m = 4; m <= 12; ++m)
        months.push_back(orv::util::EncodeDate(2023, m, 1));
    for (int m = 1; m <= 3; ++m)
        months.push_back(orv::util::EncodeDate(2024, m, 1));
    double raw = 0, switching = 0;
    long switches = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const orv::DateTime month : months) {
            shown.ShowMonth(month);
            benchmark::DoNotOptimize(shown.EntryKeys().size());
        }
        switching += Seconds(start);
        state.SetIterationTime(Seconds(start));
        const auto rawStart = Clock::now();
        for (const orv::DateTime month : months)
            benchmark::DoNotOptimize(ReadRaw(database, orv::util::DateToYearMonthKey(month), false));
        raw += Seconds(rawStart);
        switches += static_cast<long>(months.size());
    }
    state.counters["rows"] = static_cast<double>(shown.EntryKeys().size());
    state.counters["month_ms"] = switching / static_cast<double>(switches) * 1000;
    state.counters["raw_ms"] = raw / static_cast<double>(switches) * 1000;
    state.counters["ratio"] = switching / raw;
}

// The goods names of the store read straight from the database.
size_t ReadGoodsRaw(const fs::path& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + database.string());
    sqlite3_create_collation(db, "ANSINOCASE", SQLITE_UTF8, nullptr, AnsiNoCase);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT s.SectionName FROM Section s JOIN VirtualFile v ON v.VirtualFileId = "
                           "s.VirtualFileId WHERE v.VirtualFileName = 'towary' ORDER BY s.SectionId",
                           -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Goods "Towar <n>" with a unit and a rate in ten folders "Folder <n % 10>"
// of the goods tree, folders on.
void WriteGoods(orv::app::Session& session, int count)
{
    orv::store::TSqliteTransaction transaction(session.DataDatabase());
    orv::util::TTrTree tree;
    std::vector<std::unique_ptr<orv::util::TTrItem>> folders;
    for (int f = 0; f < 10; ++f) {
        folders.push_back(std::make_unique<orv::util::TTrItem>());
        folders.back()->SetName("Folder " + std::to_string(f));
    }
    orv::util::TStringList& root = tree.Root().Values();
    root.BeginUpdate();
    for (int i = 0; i < count; ++i) {
        const std::string name = "Towar " + std::to_string(i);
        session.Towary().WriteString(name, "jm", "szt");
        session.Towary().WriteString(name, "vat", "23 %");
        root.Add(name);
        folders[static_cast<size_t>(i % 10)]->Values().Add(name);
    }
    root.EndUpdate();
    for (auto& folder : folders)
        tree.Root().Children().Add(std::move(folder));
    session.Ovconfig().WriteString("towary", "foldat", orv::app::FolderTreeToStored(tree));
    session.Ovconfig().WriteBool("towary", "foldery", true);
    transaction.Commit();
}

void BM_GoodsListByFolder(benchmark::State& state)
{
    const int goods = static_cast<int>(state.range(0));
    // The goods go into a small sample company of their own per size.
    const fs::path root = orv::bench::PrepareSampleHome(folder.path, 1000 + goods / 10000, kToday);
    const fs::path database = orv::platform::AppDataFolder() / "data" / "data.db";
    SilentPrompts prompts;
    auto session = Start(root, prompts);
    if (session->Towary().ReadString("Towar 0", "jm", "").empty())
        WriteGoods(*session, goods);
    double raw = 0, fill = 0, all = 0;
    size_t rows = 0, rawRows = 0;
    {
        orv::app::OpenCompany shownCompany(*session);
        orv::shell::MainWindow shown(shownCompany, Services(prompts));
        shown.show();
        if (!shown.GoToSection(SectionCode::kGoods)) {
            state.SkipWithError("no goods section");
            return;
        }
        int turn = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            shown.FolderFilter().SetFolder("Folder " + std::to_string(turn++ % 10));
            shown.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
            const double took = Seconds(start);
            fill += took;
            state.SetIterationTime(took);
            rows = shown.EntryKeys().size();
            start = Clock::now();
            shown.FolderFilter().SetFolder("");
            shown.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
            all += Seconds(start);
            if (shown.EntryKeys().size() != static_cast<size_t>(goods))
                state.SkipWithError("the whole offer is not listed");
            start = Clock::now();
            rawRows = ReadGoodsRaw(database);
            raw += Seconds(start);
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["raw_rows"] = static_cast<double>(rawRows);
    state.counters["fill_ms"] = fill / n * 1000;
    state.counters["all_ms"] = all / n * 1000;
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["ratio"] = fill / raw;
    state.counters["all_ratio"] = all / raw;
}

BENCHMARK(BM_StartupToEntryList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SwitchMonth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_GoodsListByFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    orv::controls::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    orv::controls::RestoreNumericLocale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
