// Saving a sales invoice of 20 positions in a sample company, against
// writing the same keys with raw SQLite statements in the same run.
//
// SaveInvoice: per iteration one new invoice saved as the editor's OK saves
// it (the search for a stored document of the same number, then
// trade::ConfirmDocument: the header check and trade::SaveDocument, with the
// workspace's stores and save services of the program's composition,
// orv::shell::Program; no printout offered): its record
// (header keys and position columns), the last-used values and the
// counterparty's defaults, and what the composition hangs on the document
// events: the receivable ("Dlug", "NieZapl"), the counterparty's document
// index ("Dok", "Dlu"), the derived-documents register, and, once the save
// is committed, the change record pushed to the shared network folder
// (switched on for two computers).  The baseline writes exactly the keys
// the save changed, with the values it wrote: the document's two sections
// as new sections (a section of its own, removed after the iteration), the
// other sections' keys where the save wrote them; one transaction,
// statements prepared once, on the program's own connection.  The keys are
// those one real save changed, found by a diff of the sections it wrote
// (an update hook names them); the list is printed once per size.
// The second baseline, the durable floor, is the first followed by what a
// save to the shared folder cannot do without: the change record the save
// wrote (the same bytes) made durable where the save makes it, written to a
// folder of its own beside a temporary name, fsync, renamed; copied into a
// shared folder of its own the same way (fsync, rename); the first copy
// removed; an empty acknowledgement made and moved into the shared folder:
// two fsyncs, as the save does.
// Reports save_ms, raw_ms, ratio (save / raw), durable_ms, durable_ratio
// (save / durable floor), keys (keys the save changed) and written (rows
// the save wrote, changed or not).
//
// Sizes are documents of the whole company (13 kinds; the counterparties'
// document indexes are rebuilt over them, as a company that saved them
// holds them); the samples are made once per size.
//
// RenameGoods: per iteration trade::RenameGoodsInDocuments renames one goods
// item in every stored document of a database of its own (sales invoices,
// orders and cost estimates in their positions stores, 20 positions each,
// every hundredth document naming the goods), in one transaction, the name
// going back and forth between iterations.  The baseline reads the same
// keys with raw SQLite statements prepared once on the same connection:
// the sections of each store, every section's "naz" (a cost estimate's
// "grupy"), and "snaz" of the documents that name the goods.  Reports
// rename_ms, raw_ms, ratio (rename / raw) and named (documents renamed).
#include "app/network/change_records.h"
#include "app/session/session.h"
#include "controls/system/application_setup.h"
#include "finance/receivables/company_documents.h"
#include "finance/receivables/session_receivables.h"
#include "model/section_codes.h"
#include "platform/win1250.h"
#include "sample_company_writer.h"
#include "sample_home.h"
#include "shell/program.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/amounts/position_amounts.h"
#include "trade/documents/document_confirmation.h"
#include "trade/documents/document_saver.h"
#include "trade/goods/old_names.h"
#include "trade/positions/document_positions.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using Clock = std::chrono::steady_clock;
using orv::model::SectionCode;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const orv::DateTime kToday = orv::util::EncodeDate(2024, 3, 10);
constexpr SectionCode kInvoice = SectionCode::kSalesInvoice;
constexpr int kPositions = 20;

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-trade-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

// The number of the last invoice saved (above the sample's own), over every
// fixture of the run: a size met again goes on where it stopped.
int lastNumber = 5000;

// The texts of the modal windows that came up (none should): each is
// closed, and the running benchmark fails.
std::vector<std::string> modalTexts;

void CloseModalWindows()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    std::string text;
    for (QLabel* label : modal->findChildren<QLabel*>())
        text += label->text().toStdString() + " ";
    modalTexts.push_back(text);
    modal->close();
}

// The sample home of the given size; the installation check looks for the
// reminder sound in the program folder.
fs::path PrepareSample(int documents)
{
    const fs::path root = orv::bench::PrepareSampleHome(folder.path, documents, kToday);
    std::ofstream(root / "program" / "reminder.mp3").put('\0');
    return root;
}

// ---- What one save changes ----

// A key the save changed: in the saved document's own section (DocumentSection)
// or in a section of that name.
struct ChangedKey {
    std::string File;
    std::string Section;
    bool DocumentSection = false;
    std::string Key;
    bool Deleted = false;
};

// The rows of KeyValue the update hook saw written, by operation.
struct WrittenRows {
    std::set<sqlite3_int64> Written;
    std::set<sqlite3_int64> Deleted;
    int Count = 0;
};

void OnRowWritten(void* context, int operation, const char*, const char* table, sqlite3_int64 row)
{
    auto& rows = *static_cast<WrittenRows*>(context);
    if (std::string_view(table) != "KeyValue")
        return;
    ++rows.Count;
    (operation == SQLITE_DELETE ? rows.Deleted : rows.Written).insert(row);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }
    void Text(int index, std::string_view text)
    {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Blob(int index, std::string_view bytes)
    {
        sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    // Steps once; true while a row came.
    bool Step()
    {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(sqlite3_db_handle(statement_)));
        return result == SQLITE_ROW;
    }
    void Reset()
    {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    std::string Column(int column) const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string();
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// One stored row: where it lies and its value.
struct StoredRow {
    sqlite3_int64 SectionId = 0;
    std::string File, Section, Key, Value;
};

const char* const kRowById = "SELECT kv.SectionId, v.VirtualFileName, s.SectionName, kv.Key, kv.Value FROM KeyValue kv "
                             "JOIN Section s ON s.SectionId = kv.SectionId JOIN VirtualFile v ON v.VirtualFileId = "
                             "s.VirtualFileId WHERE kv.rowid = ?";
const char* const kRowsOfSection = "SELECT kv.rowid, kv.Key, kv.Value FROM KeyValue kv WHERE kv.SectionId = ?";

// ---- The invoice ----

struct Invoice {
    orv::trade::DocumentRecord Record;
    orv::Currency Gross;
};

Invoice MakeInvoice(const orv::trade::VatRateList& rates)
{
    Invoice invoice;
    orv::trade::DocumentRecord& record = invoice.Record;
    record.IssueDate = kToday;
    record.SaleDate = kToday;
    record.PlaceOfIssue = "Łódź"_w;
    record.PaymentMethod = "przelew";
    record.Issuer = "Anna Nowak";
    record.Counterparty = orv::sample::SampleCounterpartyName(0);
    record.BuyerAddress = "ul. Źródlana 1"_w + "\r\n" + "90-001 Łódź"_w;
    record.UpdateStock = true;
    std::vector<orv::trade::PositionRow> rows;
    for (int p = 0; p < kPositions; ++p) {
        orv::trade::PositionRow row;
        row.Name = orv::sample::SampleGoodsName(p * 23 % 500);
        row.Unit = "szt";
        row.VatLabel = rates.Labels().at(static_cast<size_t>(p % rates.Count()));
        row.Quantity = orv::Currency::FromUnits(1 + p % 5);
        row.Discount = p % 4 == 0 ? orv::Currency::FromUnits(5) : orv::Currency{};
        row.Price = orv::Currency::FromRaw((1000 + p * 125) * 100);
        row.Amounts = orv::trade::CalcPositionAmountsByRate(
            rates, {.Price = row.Price, .Quantity = row.Quantity, .Discount = row.Discount}, row.VatLabel,
            {.PriceIsNet = true, .NetCalculation = true});
        invoice.Gross += row.Amounts.Gross;
        rows.push_back(std::move(row));
    }
    record.Positions = orv::trade::StoredPositions(rows);
    record.UsedDeliveries = orv::trade::StoredQuantities(rows);
    return invoice;
}

// ---- The program on a sample company ----

// No question may come up while saving.
class RefusingPrompts : public orv::util::UserPrompts {
public:
    orv::util::PromptResult Ask(const std::string& text, orv::util::PromptKind, orv::util::PromptButtons,
                                orv::util::PromptOptions) override
    {
        modalTexts.push_back(text);
        return {orv::util::kPromptNo};
    }
    std::optional<std::string> AskValue(const orv::util::ValueQuestion&) override { return std::nullopt; }
    void OpenLink(std::string_view) override {}
};

class Fixture {
public:
    explicit Fixture(int documents) : documents_(documents)
    {
        root_ = PrepareSample(documents);
        program_ = orv::shell::Program::Start({.ProgramFolder = root_ / "program", .VersionText = "5.2.0.1"});
        if (!program_)
            throw std::runtime_error("the program did not start");
        orv::app::Session& session = program_->GetSession();
        RebuildIndexes(session);

        // The shared network folder for two computers, as its settings page
        // sets it up.
        fs::create_directories(root_ / "shared");
        session.Network()->SetFolder(orv::platform::PathToWin1250(root_ / "shared"), 2);
        session.Network()->Save(session.Ovconfig());
        session.StartNetwork();
        if (!session.Network()->IsNetworkFolderActive())
            throw std::runtime_error("the network folder is off");

        // The editor takes its stores and save services when it opens.
        orv::trade::DocumentWorkspace& workspace = program_->Workspace();
        stores_ = workspace.Stores(kInvoice);
        services_ = workspace.SaveServices();
        context_ = workspace.Context(kInvoice);
        context_.Options.UpdateStockEnabled = true;
        invoice_ = MakeInvoice(workspace.Rates());

        db_ = session.DataDatabase().Handle();
        // A first save writes the last-used values for the first time: the
        // keys are those of the second.
        Save();
        FindChangedKeys();
        PrepareRaw();
        ReadLastChangeRecord();
    }

    ~Fixture()
    {
        raw_.clear();
        program_.reset();
    }

    int Documents() const { return documents_; }
    const std::vector<ChangedKey>& Keys() const { return keys_; }
    int Written() const { return written_; }

    // The next new invoice saved as the editor's OK saves it: the search for
    // a stored document of the same number, the header check, the save;
    // false when it failed.
    [[gnu::noinline]] bool Save()
    {
        const std::string number = orv::sample::SampleDocumentNumber(++lastNumber, 2024, 3);
        key_ = orv::util::DateToYearMonthKey(kToday) + number;
        orv::trade::ConfirmRequest request;
        orv::trade::HeaderCheckInput& check = request.Check;
        check.Kind = kInvoice;
        check.Key = key_;
        check.DuplicateKey = services_.FindDuplicateNumber(kInvoice, number, kToday, "");
        check.PaymentMethodShown = check.IssuerShown = check.PlaceOfIssueShown = true;
        check.PaymentMethod = invoice_.Record.PaymentMethod;
        check.Issuer = invoice_.Record.Issuer;
        check.PlaceOfIssue = invoice_.Record.PlaceOfIssue;
        check.AmountToPay = [this] { return invoice_.Gross; };
        request.Save = {.Context = context_, .Key = key_, .OldKey = "", .Number = number};
        request.Save.Editor = {.IsNew = true, .Changed = true, .CurrentBoxVisible = true, .DueDate = kToday + 14};
        const orv::trade::ConfirmResult result = orv::trade::ConfirmDocument(
            {.Stores = stores_, .Save = services_, .Output = nullptr}, request, [this] { return invoice_.Record; },
            prompts_);
        return result.Outcome == orv::trade::ConfirmOutcome::kSavedAndClosed && result.Key == key_ &&
               modalTexts.empty();
    }

    // The values of the keys as the last save left them, for the baseline.
    void ReadLastValues()
    {
        values_.clear();
        for (const ChangedKey& changed : keys_) {
            Statement& read = Raw("SELECT kv.Value FROM KeyValue kv JOIN Section s ON s.SectionId = kv.SectionId "
                                  "WHERE s.VirtualFileId = ? AND s.SectionName = ? AND kv.Key = ?");
            read.Reset();
            sqlite3_bind_int64(*read, 1, fileIds_.at(changed.File));
            read.Text(2, changed.DocumentSection ? key_ : changed.Section);
            read.Text(3, changed.Key);
            const bool stored = read.Step();
            if (stored == changed.Deleted)
                throw std::runtime_error("the key " + changed.Key + " is not as the save left it");
            values_.push_back(stored ? read.Column(0) : std::string());
        }
    }

    // The baseline: the same keys with the same values, the document's
    // sections new; one transaction.
    [[gnu::noinline]] void WriteRaw()
    {
        Exec(db_, "BEGIN");
        std::map<std::pair<std::string, std::string>, sqlite3_int64> sections;
        for (size_t i = 0; i < keys_.size(); ++i) {
            const ChangedKey& changed = keys_[i];
            auto [section, added] = sections.try_emplace({changed.File, changed.Section}, 0);
            if (added) {
                Statement& find = changed.DocumentSection ? *insertSection_ : *findSection_;
                find.Reset();
                sqlite3_bind_int64(*find, 1, fileIds_.at(changed.File));
                find.Text(2, changed.DocumentSection ? "~" + key_ : changed.Section);
                if (changed.DocumentSection) {
                    find.Step();
                    section->second = sqlite3_last_insert_rowid(db_);
                    rawSections_.push_back(section->second);
                } else {
                    if (!find.Step())
                        throw std::runtime_error("no section " + changed.Section);
                    section->second = sqlite3_column_int64(*find, 0);
                }
            }
            Statement& write = changed.Deleted ? *deleteValue_ : *upsertValue_;
            write.Reset();
            sqlite3_bind_int64(*write, 1, section->second);
            write.Text(2, changed.Key);
            if (!changed.Deleted)
                write.Blob(3, values_[i]);
            write.Step();
        }
        Exec(db_, "COMMIT");
    }

    // The durable floor's files: the change record made durable in a
    // folder of its own, copied into a shared folder of its own, the first
    // copy removed, an acknowledgement moved beside it.
    [[gnu::noinline]] void WriteRecordFiles()
    {
        const fs::path offline = floor_ / "offline" / "record.orvd";
        WriteDurably(offline, record_);
        WriteDurably(floor_ / "shared" / "record.orvd", record_);
        if (::unlink(offline.c_str()) != 0)
            throw std::runtime_error("cannot remove " + offline.string());
        const fs::path ack = floor_ / "offline" / "record.orve";
        const int fd = ::open(ack.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::close(fd) != 0 || ::rename(ack.c_str(), (floor_ / "shared" / "record.orve").c_str()) != 0)
            throw std::runtime_error("cannot write " + ack.string());
    }

    // The durable floor's shared files go.
    void RemoveRecordFiles()
    {
        for (const char* name : {"record.orvd", "record.orve"})
            fs::remove(floor_ / "shared" / name);
    }

    // The baseline's own sections go.
    void RemoveRaw()
    {
        for (const sqlite3_int64 id : rawSections_) {
            for (const char* sql :
                 {"DELETE FROM KeyValue WHERE SectionId = ?", "DELETE FROM Section WHERE SectionId = ?"}) {
                Statement& remove = Raw(sql);
                remove.Reset();
                sqlite3_bind_int64(*remove, 1, id);
                remove.Step();
            }
        }
        rawSections_.clear();
    }

private:
    // The change record the last save pushed to the shared folder: the
    // newest one there (their names begin with the time).
    void ReadLastChangeRecord()
    {
        fs::path newest;
        for (const fs::directory_entry& entry : fs::directory_iterator(root_ / "shared"))
            if (entry.path().extension() == ".orvd" && entry.path().filename() > newest.filename())
                newest = entry.path();
        if (newest.empty())
            throw std::runtime_error("the save pushed no change record");
        std::ifstream in(newest, std::ios::binary);
        record_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        floor_ = root_ / "floor";
        fs::create_directories(floor_ / "offline");
        fs::create_directories(floor_ / "shared");
    }

    // Bytes written beside the file under a temporary name, made durable,
    // renamed over it: how the program writes a change record.
    static void WriteDurably(const fs::path& file, const std::string& bytes)
    {
        const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            throw std::runtime_error("cannot create " + temp.string());
        const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        const bool synced = ::fsync(fd) == 0;
        if (::close(fd) != 0 || !written || !synced || ::rename(temp.c_str(), file.c_str()) != 0)
            throw std::runtime_error("cannot write " + file.string());
    }

    // The counterparties' document indexes made from the documents, as the
    // saves would have made them.
    static void RebuildIndexes(orv::app::Session& session)
    {
        std::vector<std::string> companies;
        for (int i = 0; i < orv::sample::SampleCompanyOptions{}.Counterparties; ++i)
            companies.push_back(orv::sample::SampleCounterpartyName(i));
        orv::finance::SessionReceivables receivables(session);
        orv::store::TSqliteTransaction transaction(session.DataDatabase());
        orv::finance::RebuildCompanyDocuments(receivables, companies);
        transaction.Commit();
    }

    Statement& Raw(const char* sql)
    {
        std::unique_ptr<Statement>& statement = raw_[sql];
        if (!statement)
            statement = std::make_unique<Statement>(db_, sql);
        return *statement;
    }

    // One save with the update hook on: the rows it wrote.
    WrittenRows SaveWatched()
    {
        WrittenRows rows;
        sqlite3_update_hook(db_, OnRowWritten, &rows);
        const bool saved = Save();
        sqlite3_update_hook(db_, nullptr, nullptr);
        if (!saved)
            throw std::runtime_error("a save failed");
        return rows;
    }

    // Saves two invoices with the update hook on: the first names the
    // sections a save writes apart from its document's own, which are read
    // before the second; of the rows the second wrote, those that changed.
    void FindChangedKeys()
    {
        std::map<sqlite3_int64, StoredRow> sections;  // by section id: its file and name
        for (const sqlite3_int64 row : SaveWatched().Written) {
            const StoredRow stored = ReadRow(row);
            if (stored.Section != key_)
                sections[stored.SectionId] = stored;
        }
        std::map<sqlite3_int64, StoredRow> before;  // by row id
        for (const auto& [id, section] : sections) {
            Statement& rows = Raw(kRowsOfSection);
            rows.Reset();
            sqlite3_bind_int64(*rows, 1, id);
            while (rows.Step())
                before[sqlite3_column_int64(*rows, 0)] = {id, section.File, section.Section, rows.Column(1),
                                                          rows.Column(2)};
        }

        const WrittenRows written = SaveWatched();
        written_ = written.Count;
        for (const sqlite3_int64 row : written.Written) {
            const StoredRow stored = ReadRow(row);
            const bool document = stored.Section == key_;
            if (!document && !sections.count(stored.SectionId))
                throw std::runtime_error("the save wrote a section the probe did not: " + stored.Section);
            const auto old = before.find(row);
            if (old != before.end() && old->second.Value == stored.Value)
                continue;
            keys_.push_back({stored.File, document ? std::string() : stored.Section, document, stored.Key, false});
        }
        for (const sqlite3_int64 row : written.Deleted) {
            const auto old = before.find(row);
            if (old == before.end())
                throw std::runtime_error("the save deleted a row outside the sections it wrote");
            keys_.push_back({old->second.File, old->second.Section, false, old->second.Key, true});
        }
    }

    StoredRow ReadRow(sqlite3_int64 row)
    {
        Statement& read = Raw(kRowById);
        read.Reset();
        sqlite3_bind_int64(*read, 1, row);
        if (!read.Step())
            throw std::runtime_error("a written row is gone");
        return {sqlite3_column_int64(*read, 0), read.Column(1), read.Column(2), read.Column(3), read.Column(4)};
    }

    void PrepareRaw()
    {
        for (const ChangedKey& changed : keys_) {
            if (fileIds_.count(changed.File))
                continue;
            Statement& find = Raw("SELECT VirtualFileId FROM VirtualFile WHERE VirtualFileName = ?");
            find.Reset();
            find.Text(1, changed.File);
            if (!find.Step())
                throw std::runtime_error("no virtual file " + changed.File);
            fileIds_[changed.File] = sqlite3_column_int64(*find, 0);
        }
        insertSection_ =
            std::make_unique<Statement>(db_, "INSERT INTO Section (VirtualFileId, SectionName) VALUES (?, ?)");
        findSection_ =
            std::make_unique<Statement>(db_,
                                        "SELECT SectionId FROM Section WHERE VirtualFileId = ? AND SectionName = ?");
        upsertValue_ = std::make_unique<Statement>(
            db_, "INSERT INTO KeyValue (SectionId, Key, Value) VALUES (?, ?, ?) ON CONFLICT (SectionId, Key) DO UPDATE "
                 "SET Value = excluded.Value");
        deleteValue_ = std::make_unique<Statement>(db_, "DELETE FROM KeyValue WHERE SectionId = ? AND Key = ?");
    }

    int documents_;
    fs::path root_;
    std::unique_ptr<orv::shell::Program> program_;
    orv::trade::DocumentStores stores_;
    orv::trade::DocumentSaveServices services_;
    orv::trade::DocumentRecordContext context_;
    RefusingPrompts prompts_;
    Invoice invoice_;
    std::string key_;

    sqlite3* db_ = nullptr;
    std::vector<ChangedKey> keys_;
    int written_ = 0;
    std::vector<std::string> values_;
    std::map<std::string, sqlite3_int64> fileIds_;
    std::map<std::string, std::unique_ptr<Statement>> raw_;
    std::unique_ptr<Statement> insertSection_, findSection_, upsertValue_, deleteValue_;
    std::vector<sqlite3_int64> rawSections_;
    // The change record of one save and the durable floor's folder.
    std::string record_;
    fs::path floor_;
};

std::unique_ptr<Fixture> fixture;

Fixture& FixtureOf(int documents)
{
    if (!fixture || fixture->Documents() != documents) {
        fixture.reset();
        fixture = std::make_unique<Fixture>(documents);
        // The keys of one save, printed once per size.
        std::string list;
        std::string where;
        for (const ChangedKey& changed : fixture->Keys()) {
            const std::string section =
                changed.File + "[" + (changed.DocumentSection ? "the invoice" : changed.Section) + "]";
            if (section != where) {
                list += "\n  " + orv::platform::Win1250ToUtf8(section) + ":";
                where = section;
            }
            list += " " + orv::platform::Win1250ToUtf8(changed.Key) + (changed.Deleted ? " (deleted)" : "");
        }
        std::fprintf(stderr, "One save at %d documents writes %d rows and changes %zu keys:%s\n", documents,
                     fixture->Written(), fixture->Keys().size(), list.c_str());
    }
    return *fixture;
}

void BM_SaveInvoice(benchmark::State& state)
{
    Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    double save = 0, raw = 0, durable = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const bool saved = f.Save();
        const double took = Seconds(start);
        save += took;
        state.SetIterationTime(took);
        if (!saved) {
            state.SkipWithError("the save failed");
            break;
        }
        f.ReadLastValues();
        start = Clock::now();
        f.WriteRaw();
        raw += Seconds(start);
        f.RemoveRaw();
        start = Clock::now();
        f.WriteRaw();
        f.WriteRecordFiles();
        durable += Seconds(start);
        f.RemoveRaw();
        f.RemoveRecordFiles();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = save / n * 1000;
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["ratio"] = save / raw;
    state.counters["durable_ms"] = durable / n * 1000;
    state.counters["durable_ratio"] = save / durable;
    state.counters["keys"] = static_cast<double>(f.Keys().size());
    state.counters["written"] = f.Written();
}

BENCHMARK(BM_SaveInvoice)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The deliveries of one goods item (1,000 to 100,000; ids are not unique
// beyond 10,000, which none of these operations needs), each against a
// straight loop over the same quantities and prices in the same run.
//
// TakeFromLots: taking the whole stock from a chosen delivery without
// stock, so every delivery gives (the supplier pass, then the price order);
// the loop takes min(available, rest) from an array of quantities.
// FindPrice: only the last delivery has a price, so every step walks the
// list; the loop looks for the first non-zero price in an array.
// Dost: the stored "dost" read into the list and written back; the loop
// splits the same text at 0x96 and 0x95 and reads each quantity, and
// writes the same fields back.
// Each reports ms (the operation), loop_ms and ratio (operation / loop).

std::unique_ptr<orv::trade::TDostawyLista> BenchLots(int count)
{
    auto list = std::make_unique<orv::trade::TDostawyLista>();
    list->Towar = "Towar";
    for (int i = 0; i < count; ++i) {
        auto delivery = std::make_unique<orv::trade::TDostawa>(list->Rules());
        delivery->Id = {static_cast<char>(32 + i % 100), static_cast<char>(32 + i / 100 % 100)};
        delivery->Dostawca = i % 2 ? "Hurt" : "Inny";
        delivery->Producent = "Fabryka";
        delivery->Data = 45000 + i % 300;
        delivery->QuantityKeys = {" "};
        delivery->Quantities = {i == 0 ? 0 : 1000 + i % 7 * 1000};
        delivery->PriceKeys = {"n", "N"};
        delivery->Prices = {1000 + i % 500, 800};
        list->Add(std::move(delivery));
    }
    return list;
}

void Report(benchmark::State& state, double operation, double loop)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = operation / n * 1000;
    state.counters["loop_ms"] = loop / n * 1000;
    state.counters["ratio"] = operation / loop;
}

void BM_TakeFromLots(benchmark::State& state)
{
    auto list = BenchLots(static_cast<int>(state.range(0)));
    const orv::Currency total = list->GetStock(0);
    std::vector<std::int32_t> quantities;
    for (int i = 0; i < list->Count(); ++i)
        quantities.push_back(list->GetDelivery(i)->Quantities[0]);
    double operation = 0, loop = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        orv::trade::TUzyteDostawy record;
        record.TakeFromLots(*list, list->GetDelivery(0), 0, total, {});
        operation += Seconds(start);
        if (record.GetQuantity(0) != total)
            state.SkipWithError("not all taken");
        start = Clock::now();
        std::int64_t rest = total.Raw() / 10;
        std::vector<std::pair<int, std::int32_t>> taken;
        for (size_t i = 0; i < quantities.size() && rest != 0; ++i) {
            const std::int32_t take = static_cast<std::int32_t>(std::min<std::int64_t>(quantities[i], rest));
            if (take > 0) {
                taken.emplace_back(static_cast<int>(i), take);
                rest -= take;
            }
        }
        benchmark::DoNotOptimize(taken.data());
        loop += Seconds(start);
    }
    Report(state, operation, loop);
}

void BM_FindPrice(benchmark::State& state)
{
    auto list = BenchLots(static_cast<int>(state.range(0)));
    std::vector<std::int32_t> prices;
    for (int i = 0; i < list->Count(); ++i) {
        orv::trade::TDostawa* delivery = list->GetDelivery(i);
        delivery->PriceKeys = {"N"};
        delivery->Prices = {i == list->Count() - 1 ? 999 : 0};
        prices.push_back(delivery->Prices[0]);
    }
    double operation = 0, loop = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const orv::Currency price = list->FindPrice(list->GetDelivery(0), {.Net = true, .Purchase = true}, 0);
        operation += Seconds(start);
        benchmark::DoNotOptimize(price);
        start = Clock::now();
        std::int32_t found = 0;
        for (size_t i = 1; i < prices.size() && found == 0; ++i)
            found = prices[i];
        benchmark::DoNotOptimize(found);
        loop += Seconds(start);
    }
    Report(state, operation, loop);
}

void BM_Dost(benchmark::State& state)
{
    const std::string stored = BenchLots(static_cast<int>(state.range(0)))->GetAsString();
    double operation = 0, loop = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        orv::trade::TDostawyLista list;
        list.SetAsString(stored);
        const std::string written = list.GetAsString();
        operation += Seconds(start);
        if (written != stored)
            state.SkipWithError("written differently");
        start = Clock::now();
        std::vector<std::string_view> fields;
        std::int64_t sum = 0;
        std::string again;
        again.reserve(stored.size());
        std::string_view rest = stored;
        while (!rest.empty()) {
            const size_t end = rest.find('\x96');
            const std::string_view record = rest.substr(0, end);
            fields.clear();
            size_t from = 0;
            for (size_t at; (at = record.find('\x95', from)) != std::string_view::npos; from = at + 1)
                fields.push_back(record.substr(from, at - from));
            fields.push_back(record.substr(from));
            sum += orv::util::PackedToInt(fields[4], 0);
            if (!again.empty())
                again += '\x96';
            for (size_t f = 0; f < fields.size(); ++f) {
                if (f > 0)
                    again += '\x95';
                again += f == 4 ? orv::util::IntToPacked(orv::util::PackedToInt(fields[4], 0)) : std::string(fields[f]);
            }
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        benchmark::DoNotOptimize(sum);
        loop += Seconds(start);
        if (again != stored)
            state.SkipWithError("loop wrote differently");
    }
    Report(state, operation, loop);
}

BENCHMARK(BM_TakeFromLots)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPrice)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dost)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- Renaming goods in the stored documents ----

class RenameFixture {
public:
    static constexpr int kNamingEvery = 100;

    explicit RenameFixture(int documents) : path_(folder.path / ("rename-" + std::to_string(documents) + ".db"))
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(path_.string() + suffix);
        db_ = std::make_unique<orv::store::TSqliteFile>(path_);
        for (const auto& [kind, name] : kStores)
            stores_.emplace(kind, std::make_unique<orv::store::TSqliteBiggerIniFile>(*db_, name));
        orv::store::TSqliteTransaction transaction(*db_);
        for (int d = 0; d < documents; ++d) {
            const SectionCode kind = kStores[static_cast<size_t>(d % 10 == 9 ? 2 : d % 2)].first;
            const std::string key = "202403" + std::to_string(d) + "/2024";
            std::string names;
            for (int p = 0; p < kPositions; ++p) {
                const bool goods = p == 7 && d % kNamingEvery == 0;
                const std::string name = goods ? names_[0] : orv::sample::SampleGoodsName((d + p * 31) % 500);
                if (kind == SectionCode::kCostEstimate)
                    names += (p ? "\x96" : "") + name + "\x95!\x95\x95\x95\x22\x95" + "23 %";
                else
                    names += (p ? "\x95" : "") + name;
            }
            stores_.at(kind)->WriteString(key, kind == SectionCode::kCostEstimate ? "grupy" : "naz", names);
            named_ += d % kNamingEvery == 0 ? 1 : 0;
        }
        transaction.Commit();
    }

    int Named() const { return named_; }

    // Renames the goods to its other name.
    void Rename()
    {
        orv::store::TSqliteTransaction transaction(*db_);
        const bool renamed = orv::trade::RenameGoodsInDocuments(
            [this](SectionCode kind) -> orv::store::TBiggerIniFile* {
                const auto it = stores_.find(kind);
                return it == stores_.end() ? nullptr : it->second.get();
            },
            names_[current_], names_[1 - current_]);
        transaction.Commit();
        if (!renamed)
            throw std::runtime_error("no document was renamed");
        current_ = 1 - current_;
    }

    // Reads what the rename read; answers the bytes read.
    size_t ReadRaw()
    {
        sqlite3* db = db_->Handle();
        Statement sections(db, "SELECT s.SectionId FROM Section s JOIN VirtualFile v ON v.VirtualFileId = "
                               "s.VirtualFileId WHERE v.VirtualFileName = ?");
        Statement value(db, "SELECT Value FROM KeyValue WHERE SectionId = ? AND Key = ?");
        size_t bytes = 0;
        for (const auto& [kind, name] : kStores) {
            const char* key = kind == SectionCode::kCostEstimate ? "grupy" : "naz";
            sections.Text(1, name);
            while (sections.Step()) {
                const sqlite3_int64 id = sqlite3_column_int64(*sections, 0);
                const std::string text = ReadValue(value, id, key);
                bytes += text.size();
                if (kind != SectionCode::kCostEstimate && text.find(names_[current_]) != std::string::npos)
                    bytes += ReadValue(value, id, "snaz").size();
            }
            sections.Reset();
        }
        return bytes;
    }

    ~RenameFixture()
    {
        stores_.clear();
        db_.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(path_.string() + suffix);
    }

private:
    static std::string ReadValue(Statement& value, sqlite3_int64 id, const char* key)
    {
        sqlite3_bind_int64(*value, 1, id);
        value.Text(2, key);
        std::string text = value.Step() ? value.Column(0) : std::string();
        value.Reset();
        return text;
    }

    static constexpr std::pair<SectionCode, const char*> kStores[] = {{SectionCode::kSalesInvoice, "faktpoz"},
                                                                      {SectionCode::kOrder, "zampoz"},
                                                                      {SectionCode::kCostEstimate, "kosztpoz"}};

    fs::path path_;
    std::unique_ptr<orv::store::TSqliteFile> db_;
    std::map<SectionCode, std::unique_ptr<orv::store::TSqliteBiggerIniFile>> stores_;
    const std::string names_[2] = {"Kawa ziarnista"_w, "Kawa ziarnista Arabica"_w};
    int current_ = 0;
    int named_ = 0;
};

void BM_RenameGoods(benchmark::State& state)
{
    RenameFixture f(static_cast<int>(state.range(0)));
    double rename = 0, raw = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bytes += f.ReadRaw();
        raw += Seconds(start);
        start = Clock::now();
        f.Rename();
        const double took = Seconds(start);
        rename += took;
        state.SetIterationTime(took);
    }
    benchmark::DoNotOptimize(bytes);
    const auto n = static_cast<double>(state.iterations());
    state.counters["rename_ms"] = rename / n * 1000;
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["ratio"] = rename / raw;
    state.counters["named"] = f.Named();
}

BENCHMARK(BM_RenameGoods)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    orv::controls::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    orv::controls::RestoreNumericLocale();
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [] { CloseModalWindows(); });
    modalWatch.start(100);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int status = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    fixture.reset();
    benchmark::Shutdown();
    for (const std::string& text : modalTexts)
        std::fprintf(stderr, "a window came up: %s\n", text.c_str());
    return status == 0 && modalTexts.empty() ? 0 : 1;
}
