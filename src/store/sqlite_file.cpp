/*
 * Stores virtual INI files in one SQLite database: a VirtualFile row owns Section rows, which own
 * KeyValue rows, and callers address all of them by integer id. The constructor registers the name
 * comparison before any statement needs it, turns away tables of an unusable shape, creates the
 * schema and re-sorts the indexes if they follow another comparison. Later operations mostly take
 * a cached statement, bind, step and compare the result code, and a mismatch becomes an
 * ESqliteIniFileException with SQLite's own error text. Transactions nest through a depth counter,
 * and a rollback makes the registered virtual files reload their section lists. Virtual files must
 * unregister before Close(), which purges empty sections and finalizes the statements before the
 * connection goes.
 */
#include "store/sqlite_file.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "store/sqlite_ini_file.h"
#include "util/text/locale_compare.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace orv::store {

using namespace orv::literals;

namespace {

// Run one by one at each opening; IF NOT EXISTS leaves existing tables alone. The name columns
// carry ANSINOCASE, so their UNIQUE and PRIMARY KEY indexes, and comparisons on them, follow the
// registered function. KeyValue has a two-column key and therefore keeps a hidden ROWID, by which
// the key listings are ordered.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS VirtualFile (   VirtualFileId   INTEGER PRIMARY KEY,   VirtualFileName TEXT UNIQUE "
    "COLLATE ANSINOCASE)",
    "CREATE TABLE IF NOT EXISTS Section (   SectionId       INTEGER PRIMARY KEY,   VirtualFileId   INTEGER NOT NULL,   "
    "SectionName     TEXT COLLATE ANSINOCASE,   UNIQUE          (VirtualFileId, SectionName),   FOREIGN KEY     "
    "(VirtualFileId) REFERENCES VirtualFile(VirtualFileId))",
    "CREATE TABLE IF NOT EXISTS KeyValue (   SectionId       INTEGER NOT NULL,   Key             TEXT COLLATE "
    "ANSINOCASE,   Value           BLOB,   PRIMARY KEY     (SectionId, Key),   FOREIGN KEY     (SectionId) REFERENCES "
    "Section(SectionId))",
};

// In the order of TSqliteFile::Stmt.
constexpr const char* kStatements[] = {
    "SELECT VirtualFileId FROM VirtualFile WHERE VirtualFileName = ?",
    "INSERT INTO VirtualFile (VirtualFileName) VALUES (?)",
    "INSERT INTO Section (VirtualFileId, SectionName) VALUES (?, ?)",
    "INSERT INTO KeyValue (SectionId, Key, Value) VALUES (?, ?, ?)",
    "UPDATE KeyValue SET Value = ? WHERE SectionId = ? AND Key = ?",
    "SELECT Value FROM KeyValue WHERE SectionId = ? AND Key = ?",
    "DELETE FROM KeyValue WHERE SectionId = ? AND Key = ?",
    "DELETE FROM Section WHERE SectionId = ?",
    "DELETE FROM KeyValue WHERE SectionId = ?",
    "SELECT Key FROM KeyValue WHERE SectionId = ? ORDER BY ROWID",
    "SELECT Key, Value FROM KeyValue WHERE SectionId = ? ORDER BY ROWID",
    "SELECT EXISTS (SELECT 1 FROM KeyValue WHERE SectionId = ? AND Key = ?)",
    "UPDATE Section SET SectionName = ? WHERE SectionId = ?",
    "SELECT j.key, kv.Value FROM json_each(?1) AS j JOIN KeyValue AS kv ON kv.SectionId = j.value AND kv.Key = ?2",
    "BEGIN TRANSACTION",
    "END TRANSACTION",
    "ROLLBACK TRANSACTION",
};

// In the order of the name index, which covers the statement; the list is
// put in id order afterwards (cheaper than the statement's own sorting).
constexpr const char* kReadSectionNames = "SELECT SectionId, SectionName FROM Section WHERE VirtualFileId = ?";
// The cast to BLOB makes substr count bytes instead of characters and makes DISTINCT compare bytes
// instead of using the collation. With length 3, "abc1" and "abc2" give one row "abc", while
// "ABC1" gives a row of its own.
constexpr const char* kReadSectionNamePrefixes =
    "SELECT DISTINCT substr(CAST(SectionName AS BLOB), 1, ?2) FROM Section WHERE VirtualFileId = ?1";
// The range is half open: a section equal to ?2 is included, one equal to ?3 is not, both judged
// by the column's collation. LEFT JOIN keeps the sections that lack the key, and the second column
// tells such a section from one whose value is NULL.
constexpr const char* kReadKeyOfSectionRange =
    "SELECT s.SectionName, kv.SectionId IS NOT NULL, kv.Value FROM Section s LEFT JOIN KeyValue kv ON kv.SectionId = "
    "s.SectionId AND kv.Key = ?4 WHERE s.VirtualFileId = ?1 AND s.SectionName >= ?2 AND s.SectionName < ?3 ORDER BY "
    "s.SectionId";
// Prepared but not stepped: preparing already resolves each table and column named here, including
// the ROWID that the key listings sort by.
constexpr const char* kSchemaCheck =
    "SELECT v.VirtualFileId, v.VirtualFileName, s.SectionId, s.VirtualFileId, s.SectionName, k.SectionId, k.Key, "
    "k.Value, k.ROWID FROM VirtualFile v, Section s, KeyValue k LIMIT 0";
constexpr const char* kAnyNames = "SELECT EXISTS (SELECT 1 FROM VirtualFile) OR EXISTS (SELECT 1 FROM Section) OR "
                                  "EXISTS (SELECT 1 FROM KeyValue)";
// Works across all virtual files in the database, so it belongs at closing time, when no section
// list in memory can still hold the id of a deleted section.
constexpr const char* kPurgeEmptySections =
    "DELETE FROM Section WHERE NOT EXISTS (SELECT 1 FROM KeyValue WHERE SectionId = Section.SectionId)";

// Brackets opened inside a transaction.
constexpr const char* kSavepoint = "SAVEPOINT nested";
constexpr const char* kRelease = "RELEASE nested";
// ROLLBACK TO undoes the changes but leaves the savepoint open, so a RELEASE has to follow it. One
// name serves every level because SQLite picks the innermost savepoint of that name.
constexpr const char* kRollbackTo = "ROLLBACK TO nested";

// The order that the comparison gives a fixed set of probe texts, as a
// positive number: another comparison gives another number.
int32_t CollationFingerprint()
{
    std::vector<std::string> probes;
    // The 255 one-byte texts show where the comparison puts each byte on its own; zero is left
    // out. The words after them show how it weighs punctuation and letter case inside a text,
    // which single bytes cannot reveal.
    for (int b = 1; b < 256; ++b)
        probes.emplace_back(1, static_cast<char>(b));
    for (const char* word : {"co-op", "coop", "co op", "co'op", "cop", "Co-Op", "a-b", "ab", "a.b", "a b", "a_b"})
        probes.emplace_back(word);
    std::vector<size_t> order(probes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so that probes comparing equal stay in the order of their creation and the result
    // depends on nothing but the comparison.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return util::AnsiCompareText(probes[a], probes[b]) < 0; });
    // An FNV-1a style hash that takes in a whole 32-bit number at a time instead of a byte; the
    // unsigned multiplication is meant to wrap.
    uint32_t h = 2166136261u;
    const auto mix = [&h](size_t v) {
        h ^= static_cast<uint32_t>(v);
        h *= 16777619u;
    };
    for (size_t i = 0; i < order.size(); ++i) {
        mix(order[i]);
        // Records whether a probe ties with the one before it. Without this, a comparison that
        // finds two probes equal would hash like one that puts them in creation order.
        mix(i > 0 && util::AnsiCompareText(probes[order[i - 1]], probes[order[i]]) == 0);
    }
    // Clears the sign bit and sets the lowest bit, so the result is positive and cannot be 0, the
    // user_version of a database that was never marked. A hash of 0x80000000, for example, becomes
    // 1.
    return static_cast<int32_t>(h & 0x7FFFFFFFu) | 1;
}

// SQLite calls this for each comparison under ANSINOCASE and passes lengths because the texts need
// not end in a zero byte. The stored indexes are sorted by its answers, so a change in them calls
// for the re-sorting that the fingerprint triggers.
int AnsiNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const int r = util::AnsiCompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(lengthA)),
                                        std::string_view(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Fills each %s or %d of the format with the next argument.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> args)
{
    // Inserted text is not scanned again, so a "%s" inside a name stays as it is. Placeholders
    // left without an argument are copied literally: "a %s b %d" with the one argument "x" gives
    // "a x b %d". Surplus arguments are ignored.
    std::string out;
    auto arg = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd') &&
            arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string Num(int64_t n) { return std::to_string(n); }

}  // namespace

// The message of a call site: its format and arguments, filled in only when
// a check fails (the arguments live until the end of the checking call).
class TCheckMessage {
public:
    // Implicit on purpose, so that a plain literal can be passed to Check(). With no arguments, a
    // percent sign in the text comes out unchanged.
    TCheckMessage(const char* text) : format_(text) {}
    TCheckMessage(std::string_view format, std::initializer_list<std::string_view> args) : format_(format), args_(args)
    {}
    std::string Text() const { return Fill(format_, args_); }

private:
    std::string_view format_;
    // Copying an initializer_list does not copy its elements. A message kept in a named variable
    // would point to an array that is gone, so build it inside the call that uses it.
    std::initializer_list<std::string_view> args_;
};

namespace {

using Msg = TCheckMessage;

// Gives empty texts and values a non-null address. SQLite binds NULL for a null pointer, which a
// default string_view holds, and a NULL name matches nothing with "=" and escapes the UNIQUE rule.
const char kEmpty[] = "";

int BindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // away before the statement is stepped or reset.
    return sqlite3_bind_text(stmt, index, text.empty() ? kEmpty : text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

int BindBlob(sqlite3_stmt* stmt, int index, std::string_view bytes)
{
    return sqlite3_bind_blob(stmt, index, bytes.empty() ? kEmpty : bytes.data(), static_cast<int>(bytes.size()),
                             SQLITE_TRANSIENT);
}

// A name read back: the text up to its terminating zero byte.
std::string ColumnName(sqlite3_stmt* stmt, int column)
{
    // SQLite owns this memory and may reuse it at the next step or reset, hence the copy. A NULL
    // name reads as an empty one.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? std::string(p) : std::string();
}

// A value read back: the BLOB's bytes up to the first zero byte.
std::string ColumnValue(sqlite3_stmt* stmt, int column)
{
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    // SQLite returns a null pointer for a NULL and also for a BLOB of zero length; both read as an
    // empty value.
    if (!p)
        return {};
    const auto n = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
    // A BLOB has no terminator, so the search is bounded by its size. Five bytes "ab", zero, "cd"
    // read as "ab".
    return std::string(p, strnlen(p, n));
}

}  // namespace

// Resets a cached statement when its use ends, also on an error.
class TStatementUse {
public:
    TStatementUse(TSqliteFile& file, TSqliteFile::Stmt stmt) : stmt_(file.Statement(stmt)) {}
    // A statement that was stepped must be reset before it can be bound again, and until then it
    // may hold a read open. The result is ignored because it repeats the failure of the last step,
    // which the caller has already checked. Bindings survive the reset and are overwritten by the
    // next use.
    ~TStatementUse() { sqlite3_reset(stmt_); }
    TStatementUse(const TStatementUse&) = delete;
    TStatementUse& operator=(const TStatementUse&) = delete;
    sqlite3_stmt* operator*() const { return stmt_; }

private:
    // Borrowed from the file's cache. Two live uses of the same Stmt would share one cursor, and
    // the first to end would reset the other.
    sqlite3_stmt* stmt_;
};

namespace {

// Finalizes a statement prepared for one use.
class OneUse {
public:
    explicit OneUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~OneUse() { sqlite3_finalize(stmt_); }
    OneUse(const OneUse&) = delete;
    OneUse& operator=(const OneUse&) = delete;
    sqlite3_stmt* operator*() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

}  // namespace

TSqliteFile::TSqliteFile(const std::filesystem::path& fileName) : fileName_(platform::PathToWin1250(fileName))
{
    // One connection serves one thread (the object's cached statements
    // allow no other use): SQLite's own locking of the connection around
    // every call is left out.
    const int opened = sqlite3_open_v2(fileName.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open normally still yields a handle, which carries the error text and has to be
        // closed. It stays null when SQLite could not even allocate it.
        if (!db_)
            throw ESqliteIniFileException(Fill("Could not open database \"%s\" due to unknown error", {fileName_}));
        try {
            Raise("Could not open database");
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the handle
            // has to be released here. The same holds for the catch block at the end of the
            // constructor.
            CloseHandle();
            throw;
        }
    }
    try {
        // A collation belongs to the connection and is not stored in the file, so each opening
        // registers it anew, before the first statement that could compare or index a name.
        Check(sqlite3_create_collation(db_, "ANSINOCASE", SQLITE_UTF8, nullptr, AnsiNoCase), SQLITE_OK,
              "Could not register collation ANSINOCASE");
        // Waits up to 60000 ms for a lock held by another connection instead of failing at once.
        Check(sqlite3_busy_timeout(db_, 60000), SQLITE_OK, "Could not set busy timeout");
        // Must precede the journal mode and the schema, the first steps that write, so that a
        // refused file keeps its contents.
        RefuseUnusableIds();
        // SQLite enforces foreign keys per connection and normally has them off. The setting has
        // no effect inside a transaction, so it is made here, before any can begin.
        ExecSQL("PRAGMA foreign_keys = ON", SQLITE_DONE);
        ExecSQL("PRAGMA journal_mode = WAL", SQLITE_ROW);
        ExecSQL("PRAGMA synchronous = NORMAL", SQLITE_DONE);
        for (const char* sql : kSchema)
            ExecSQL(sql, SQLITE_DONE);
        // Needs the tables to exist, because it asks whether they hold any rows.
        MatchIndexesToCollation();
        // Every table and column the statements name is there (a file of
        // another shape is refused now, not at its first use).  The
        // transaction brackets are prepared now, so that a rollback needs
        // no preparing; every other statement at its first use.
        OneUse check(Prepare(kSchemaCheck));
        for (const Stmt stmt : {kBegin, kEnd, kRollback})
            Statement(stmt);
    } catch (...) {
        CloseHandle();
        throw;
    }
}

// The inserts leave the id out and take sqlite3_last_insert_rowid() for it. That holds just when
// the id column is an alias of the row id; in another shape of table the new row's id column would
// not hold that number.
void TSqliteFile::RefuseUnusableIds()
{
    // An id column is the table's row id when it is the table's only key
    // column, declared INTEGER, and SQLite made no index of its own for the
    // key (it makes one for any other key, and for a table without row ids).
    for (const auto& [table, column] : {std::pair<const char*, const char*>{"VirtualFile", "VirtualFileId"},
                                        std::pair<const char*, const char*>{"Section", "SectionId"}}) {
        // One row answers three questions: the number of columns, the key columns with their
        // types, and the number of indexes made for the key. For Section as created here it is 3,
        // "SectionId:INTEGER" and 0. A key of two columns gives a comma-separated list, which
        // fails the comparison below.
        const std::string sql = std::string("SELECT (SELECT COUNT(*) FROM pragma_table_info('") + table +
                                "')), (SELECT group_concat(name || ':' || upper(type)) FROM pragma_table_info('" +
                                table + "') WHERE pk > 0), (SELECT COUNT(*) FROM pragma_index_list('" + table +
                                "') WHERE origin = 'pk')";
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
            // A file that cannot be read so far: the following steps of the
            // opening raise its error.
            sqlite3_finalize(raw);
            return;
        }
        OneUse stmt(raw);
        if (sqlite3_step(*stmt) != SQLITE_ROW)
            return;
        // A table that does not exist has no columns.
        if (sqlite3_column_int(*stmt, 0) == 0)
            continue;  // made by the schema
        // Null when the table declares no primary key; such a table is refused as well.
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(*stmt, 1));
        const std::string expected = std::string(column) + ":INTEGER";
        if (key && key == expected && sqlite3_column_int(*stmt, 2) == 0)
            continue;
        throw ESqliteIniFileException(
            "Plik bazy danych \""_w + fileName_ + "\" ma tabelę "_w + table + ", której kolumna "_w + column +
            " nie jest numerem wiersza, jak w bazach tego programu. Program nie może zapisywać w nim danych i "
            "nie otworzy go, aby go nie uszkodzić."_w);
    }
}

// An index sorted by another comparison makes lookups miss rows that are there. user_version
// therefore holds the fingerprint of the comparison that last sorted the indexes, and an opening
// that finds its own number has nothing to do.
void TSqliteFile::MatchIndexesToCollation()
{
    // Computed once per process, at the first opening, since it sorts a few hundred probes.
    static const int32_t fingerprint = CollationFingerprint();
    int32_t marked = 0;
    {
        // The inner braces finalize this query, and so end its read, before the statements below
        // write.
        OneUse stmt(Prepare("PRAGMA user_version"));
        Check(sqlite3_step(*stmt), SQLITE_ROW, "Could not execute statement \"PRAGMA user_version\"");
        marked = sqlite3_column_int(*stmt, 0);
    }
    if (marked == fingerprint)
        return;
    bool hasNames = false;
    {
        OneUse stmt(Prepare(kAnyNames));
        Check(sqlite3_step(*stmt), SQLITE_ROW, Msg("Could not execute statement \"%s\"", {kAnyNames}));
        hasNames = sqlite3_column_int(*stmt, 0) != 0;
    }
    try {
        // Given a collation's name, REINDEX rebuilds each index that uses it. Two names that now
        // compare equal break a UNIQUE index and end in SQLITE_CONSTRAINT.
        ExecSQL("REINDEX ANSINOCASE", SQLITE_DONE);
    } catch (const ESqliteIniFileException&) {
        // Names that this comparison takes for one but the file's writer did
        // not: keep the indexes as they are (and try again next time) rather
        // than refuse the data.  Any other failure is the file's.
        if (sqlite3_errcode(db_) != SQLITE_CONSTRAINT)
            throw;
        return;
    }
    ExecSQL("PRAGMA user_version = " + std::to_string(fingerprint), SQLITE_DONE);
    // A file another program (or another version of this one) may still
    // use: its user should know that the indexes are in our order now.
    if (hasNames)
        platform::LogLine("Przebudowano indeksy pliku bazy danych \""_w + fileName_ +
                          "\" według porządku nazw tego programu (plik zapisał inny program lub inna jego wersja)."_w);
}

TSqliteFile::~TSqliteFile()
{
    try {
        Close();
    } catch (const std::exception& error) {
        platform::LogLine(std::string("closing a database file: ") + error.what());
        // Closing from a destructor cannot report; Close() already closed.
    }
}

void TSqliteFile::Close()
{
    // Makes a second call harmless, as when the destructor follows an explicit Close().
    if (!db_)
        return;
    assert(files_.empty() && "every virtual file must be freed before its database");
    std::exception_ptr error;
    try {
        ExecSQL(kPurgeEmptySections, SQLITE_DONE);
    } catch (...) {
        // Held back so that a failed purge does not leave the connection open; it is thrown again
        // once the handle is closed.
        error = std::current_exception();
    }
    CloseHandle();
    if (error)
        std::rethrow_exception(error);
}

// The statements go first because sqlite3_close() refuses a connection that still has prepared
// ones. Finalizing or closing a null pointer does nothing, so this also serves a constructor that
// failed halfway, with part of the cache filled. A transaction still open is rolled back by the
// close.
void TSqliteFile::CloseHandle() noexcept
{
    for (auto*& stmt : statements_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    depth_ = 0;
}

void TSqliteFile::Raise(const std::string& message) const
{
    assert(db_);
    // sqlite3_errmsg() describes the latest failed call on the connection, so it has to be read
    // before another SQLite call replaces it.
    const std::string details = platform::Utf8ToWin1250(sqlite3_errmsg(db_));
    throw ESqliteIniFileException(Fill("%s. File name: \"%s\". Error details: \"%s\"", {message, fileName_, details}));
}

void TSqliteFile::Check(int result, int expected, const TCheckMessage& message) const
{
    // The exact code is compared because success has several forms. If SQLITE_DONE (101) is
    // expected and a row (100) arrives, the message ends with: Result was "100" while expected
    // "101".
    if (result == expected)
        return;
    Raise(message.Text() + ". Result was \"" + Num(result) + "\" while expected \"" + Num(expected) + "\"");
}

// The caller owns the returned statement: OneUse finalizes it, or the cache keeps it until
// CloseHandle(). The length is passed along, so the text need not end in a zero byte.
sqlite3_stmt* TSqliteFile::Prepare(std::string_view sql)
{
    sqlite3_stmt* stmt = nullptr;
    const int r = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (r != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Check(r, SQLITE_OK, Msg("Could not prepare statement \"%s\"", {sql}));
    }
    // SQLite reports success but gives no statement for a text that is blank or just a comment.
    if (!stmt)
        throw std::logic_error("empty SQL statement");
    return stmt;
}

void TSqliteFile::ExecSQL(std::string_view sql, int expectedResult)
{
    OneUse stmt(Prepare(sql));
    // A single step, which suits statements that finish in one or answer with one row. The
    // exception is built before stmt is finalized, so the error text is still that of the failed
    // step.
    Check(sqlite3_step(*stmt), expectedResult, Msg("Could not execute statement \"%s\"", {sql}));
}

void TSqliteFile::Flush()
{
    // With synchronous = NORMAL in WAL mode, a commit may not have reached the disk yet. A FULL
    // checkpoint copies the whole log into the database file and syncs it, waiting for other
    // connections up to the busy timeout.
    Check(sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr), SQLITE_OK,
          "Could not flush file");
}

sqlite3_stmt* TSqliteFile::Statement(Stmt stmt)
{
    // A reference into the cache, so that the assignment below fills the slot. If preparing
    // throws, the slot stays null and the next call tries again.
    sqlite3_stmt*& prepared = statements_[stmt];
    if (!prepared)
        prepared = Prepare(kStatements[stmt]);
    return prepared;
}

// Finds the virtual file or creates it, so asking for an unknown name writes to the database.
int64_t TSqliteFile::GetVirtualFileId(std::string_view name)
{
    TStatementUse select(*this, kSelectVirtualFile);
    Check(BindText(*select, 1, name), SQLITE_OK, Msg("Could not bind parameter to select virtual file \"%s\"", {name}));
    int r = sqlite3_step(*select);
    if (r == SQLITE_DONE) {
        TStatementUse insert(*this, kInsertVirtualFile);
        Check(BindText(*insert, 1, name), SQLITE_OK,
              Msg("Could not bind parameter to insert virtual file \"%s\"", {name}));
        Check(sqlite3_step(*insert), SQLITE_DONE, Msg("Could not insert virtual file \"%s\"", {name}));
        // Has to be read before another insert on this connection. It equals VirtualFileId because
        // that column is the row id.
        return sqlite3_last_insert_rowid(db_);
    }
    Check(r, SQLITE_ROW, Msg("Could not select virtual file \"%s\"", {name}));
    const int64_t id = sqlite3_column_int64(*select, 0);
    // The id is copied out first, because stepping on invalidates the current row. A second row
    // would make the choice of file ambiguous and is an error.
    Check(sqlite3_step(*select), SQLITE_DONE, Msg("More than one virtual file \"%s\"", {name}));
    return id;
}

TSectionList TSqliteFile::ReadSectionNames(int64_t virtualFileId)
{
    OneUse stmt(Prepare(kReadSectionNames));
    Check(sqlite3_bind_int64(*stmt, 1, virtualFileId), SQLITE_OK,
          Msg("Could not bind virtual file \"%d\" to read section names", {Num(virtualFileId)}));
    // The names stay where they were read; only their ids and places are
    // sorted.
    struct Place {
        int64_t Id;
        uint32_t Index;
    };
    std::vector<std::string> names;
    std::vector<Place> order;
    int r;
    while ((r = sqlite3_step(*stmt)) == SQLITE_ROW) {
        // Index is the place that the name pushed next will take. Rows (7, "a") and (3, "b") give
        // places {7, 0} and {3, 1}; sorted by id, the list receives "b" with 3, then "a" with 7.
        order.push_back({sqlite3_column_int64(*stmt, 0), static_cast<uint32_t>(names.size())});
        names.push_back(ColumnName(*stmt, 1));
    }
    Check(r, SQLITE_DONE, "Could not finish reading section names");
    const auto byId = [](const Place& a, const Place& b) { return a.Id < b.Id; };
    // A linear check that spares the sort when name order and id order already agree.
    if (!std::is_sorted(order.begin(), order.end(), byId))
        std::sort(order.begin(), order.end(), byId);
    TSectionList list;
    list.Reserve(static_cast<int>(order.size()));
    for (const Place& place : order)
        list.Add(std::move(names[place.Index]), place.Id);
    return list;
}

std::vector<std::string> TSqliteFile::ReadSectionNamePrefixes(int64_t virtualFileId, int length)
{
    OneUse stmt(Prepare(kReadSectionNamePrefixes));
    Check(sqlite3_bind_int64(*stmt, 1, virtualFileId), SQLITE_OK,
          Msg("Could not bind virtual file \"%d\" to read section names", {Num(virtualFileId)}));
    Check(sqlite3_bind_int(*stmt, 2, length), SQLITE_OK, "Could not bind the length of section name prefixes");
    std::vector<std::string> prefixes;
    int r;
    // The prefix is a BLOB, so it is read as a value, up to its first zero byte. The query sets no
    // order for the rows.
    while ((r = sqlite3_step(*stmt)) == SQLITE_ROW)
        prefixes.push_back(ColumnValue(*stmt, 0));
    Check(r, SQLITE_DONE, "Could not finish reading section name prefixes");
    return prefixes;
}

// Returns one pair for each section in the range, in id order. An absent value means that the
// section lacks the key; a present but empty one means that the key is there with nothing in it.
std::vector<std::pair<std::string, std::optional<std::string>>>
TSqliteFile::ReadKeyOfSectionRange(int64_t virtualFileId, std::string_view from, std::string_view to,
                                   std::string_view key)
{
    OneUse stmt(Prepare(kReadKeyOfSectionRange));
    Check(sqlite3_bind_int64(*stmt, 1, virtualFileId), SQLITE_OK,
          Msg("Could not bind virtual file \"%d\" to read section names", {Num(virtualFileId)}));
    Check(BindText(*stmt, 2, from), SQLITE_OK, Msg("Could not bind section \"%s\" to select values", {from}));
    Check(BindText(*stmt, 3, to), SQLITE_OK, Msg("Could not bind section \"%s\" to select values", {to}));
    Check(BindText(*stmt, 4, key), SQLITE_OK, Msg("Could not bind key \"%s\" to select values", {key}));
    std::vector<std::pair<std::string, std::optional<std::string>>> rows;
    int r;
    while ((r = sqlite3_step(*stmt)) == SQLITE_ROW) {
        std::optional<std::string> value;
        if (sqlite3_column_int(*stmt, 1) != 0)
            value = ColumnValue(*stmt, 2);
        rows.emplace_back(ColumnName(*stmt, 0), std::move(value));
    }
    Check(r, SQLITE_DONE, Msg("Could not select values of key \"%s\"", {key}));
    return rows;
}

// A name that the collation finds already taken in the same virtual file breaks the UNIQUE rule
// and raises. The same name in another virtual file is accepted.
int64_t TSqliteFile::InsertSection(int64_t virtualFileId, std::string_view name)
{
    TStatementUse stmt(*this, kInsertSection);
    Check(sqlite3_bind_int64(*stmt, 1, virtualFileId), SQLITE_OK,
          Msg("Could not bind virtual file \"%d\" to insert section", {Num(virtualFileId)}));
    Check(BindText(*stmt, 2, name), SQLITE_OK, Msg("Could not bind section \"%s\" to insert", {name}));
    Check(sqlite3_step(*stmt), SQLITE_DONE,
          Msg("Could not insert section \"%s\" into file \"%d\"", {name, Num(virtualFileId)}));
    return sqlite3_last_insert_rowid(db_);
}

void TSqliteFile::InsertValue(int64_t sectionId, std::string_view key, std::string_view value)
{
    // The result can be dropped: with keyMayExist false, a duplicate key raises instead of
    // returning false.
    InsertValue(sectionId, key, value, false);
}

bool TSqliteFile::InsertValue(int64_t sectionId, std::string_view key, std::string_view value, bool keyMayExist)
{
    TStatementUse stmt(*this, kInsertValue);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to insert key-value", {Num(sectionId)}));
    Check(BindText(*stmt, 2, key), SQLITE_OK, Msg("Could not bind key \"%s\" to insert key-value", {key}));
    Check(BindBlob(*stmt, 3, value), SQLITE_OK, Msg("Could not bind value \"%s\" to insert key-value", {value}));
    const int r = sqlite3_step(*stmt);
    // The plain code covers all constraint failures; the extended one singles out the duplicate
    // key, so a missing section still raises. A failed insert undoes just itself, and a
    // surrounding transaction stays usable.
    if (keyMayExist && r == SQLITE_CONSTRAINT && sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_PRIMARYKEY)
        return false;
    Check(r, SQLITE_DONE, Msg("Could not insert key-value \"%d\", \"%s\", \"%s\"", {Num(sectionId), key, value}));
    return true;
}

// The value is parameter 1 here, unlike in the insert. An update that matches no row also ends in
// SQLITE_DONE, so a missing key is not reported.
void TSqliteFile::UpdateValue(int64_t sectionId, std::string_view key, std::string_view value)
{
    TStatementUse stmt(*this, kUpdateValue);
    Check(BindBlob(*stmt, 1, value), SQLITE_OK, Msg("Could not bind value \"%s\" to update key-value", {value}));
    Check(sqlite3_bind_int64(*stmt, 2, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to update key-value", {Num(sectionId)}));
    Check(BindText(*stmt, 3, key), SQLITE_OK, Msg("Could not bind key \"%s\" to update key-value", {key}));
    Check(sqlite3_step(*stmt), SQLITE_DONE,
          Msg("Could not update key-value \"%d\", \"%s\", \"%s\"", {Num(sectionId), key, value}));
}

// Updating keeps the row's ROWID, and with it the key's place in ReadKeys() and ReadKeyValues().
// An INSERT OR REPLACE would give the row a new ROWID and move the key.
void TSqliteFile::WriteValue(int64_t sectionId, std::string_view key, std::string_view value)
{
    // Insert, and update when the key is there already: the same result as
    // asking first, with one statement instead of two for a new key.  The
    // insert stops at its key check before it writes anything.
    if (!InsertValue(sectionId, key, value, true))
        UpdateValue(sectionId, key, value);
}

std::string TSqliteFile::ReadValue(int64_t sectionId, std::string_view key, std::string_view defaultValue)
{
    TStatementUse stmt(*this, kSelectValue);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to select value", {Num(sectionId)}));
    Check(BindText(*stmt, 2, key), SQLITE_OK, Msg("Could not bind key \"%s\" to select value", {key}));
    const int r = sqlite3_step(*stmt);
    // The default stands for a missing row; a key stored with an empty value returns an empty
    // string.
    if (r == SQLITE_DONE)
        return std::string(defaultValue);
    Check(r, SQLITE_ROW, Msg("Could not select value \"%d\", \"%s\"", {Num(sectionId), key}));
    // Copied before the next step, which invalidates the row's memory.
    std::string value = ColumnValue(*stmt, 0);
    Check(sqlite3_step(*stmt), SQLITE_DONE, Msg("More than one value \"%d\", \"%s\"", {Num(sectionId), key}));
    return value;
}

std::vector<std::string> TSqliteFile::ReadValues(const std::vector<int64_t>& sectionIds, std::string_view key,
                                                 std::string_view defaultValue)
{
    // Filled with the default beforehand, because the query returns no row for a section that
    // lacks the key.
    std::vector<std::string> values(sectionIds.size(), std::string(defaultValue));
    if (sectionIds.empty())
        return values;
    // Passing the ids as one JSON array lets a single cached statement serve any number of them.
    // For sections 5 and 9 the text is "[5,9]", and json_each gives them the keys 0 and 1.
    std::string ids = "[";
    for (const int64_t id : sectionIds) {
        if (ids.size() > 1)
            ids += ',';
        ids += Num(id);
    }
    ids += ']';
    TStatementUse stmt(*this, kSelectValuesOfSections);
    Check(BindText(*stmt, 1, ids), SQLITE_OK, "Could not bind the sections to select values");
    Check(BindText(*stmt, 2, key), SQLITE_OK, Msg("Could not bind key \"%s\" to select values", {key}));
    int r;
    while ((r = sqlite3_step(*stmt)) == SQLITE_ROW) {
        // The array position comes back with each value, so the row order does not matter, and an
        // id listed twice gets its value in both places.
        const auto index = static_cast<size_t>(sqlite3_column_int64(*stmt, 0));
        if (index < values.size())
            values[index] = ColumnValue(*stmt, 1);
    }
    Check(r, SQLITE_DONE, Msg("Could not select values of key \"%s\"", {key}));
    return values;
}

// Deleting a key that is not there succeeds and changes nothing.
void TSqliteFile::DeleteValue(int64_t sectionId, std::string_view key)
{
    TStatementUse stmt(*this, kDeleteValue);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to delete key-value", {Num(sectionId)}));
    Check(BindText(*stmt, 2, key), SQLITE_OK, Msg("Could not bind key \"%s\" to delete key-value", {key}));
    Check(sqlite3_step(*stmt), SQLITE_DONE, Msg("Could not delete key-value \"%d\", \"%s\"", {Num(sectionId), key}));
}

// With foreign keys enforced, this fails while the section still has values, so
// DeleteSectionValues() has to come first.
void TSqliteFile::DeleteSection(int64_t sectionId)
{
    TStatementUse stmt(*this, kDeleteSection);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to delete", {Num(sectionId)}));
    Check(sqlite3_step(*stmt), SQLITE_DONE, Msg("Could not delete section \"%d\"", {Num(sectionId)}));
}

// The section row and its id remain. If no value is added afterwards, Close() purges the section.
void TSqliteFile::DeleteSectionValues(int64_t sectionId)
{
    TStatementUse stmt(*this, kDeleteSectionValues);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to delete key-values", {Num(sectionId)}));
    Check(sqlite3_step(*stmt), SQLITE_DONE, Msg("Could not delete key-values from section \"%d\"", {Num(sectionId)}));
}

void TSqliteFile::ReadKeys(int64_t sectionId, util::TStringList& list)
{
    TStatementUse stmt(*this, kSelectKeys);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to select keys", {Num(sectionId)}));
    int r;
    list.BeginUpdate();
    while ((r = sqlite3_step(*stmt)) == SQLITE_ROW)
        list.Add(ColumnName(*stmt, 0));
    // Comes before the check, so that a failed read does not leave the list in its updating state.
    // Keys read up to then stay in the list, which is appended to and not cleared.
    list.EndUpdate();
    Check(r, SQLITE_DONE, Msg("Could not finish selecting keys from section \"%d\"", {Num(sectionId)}));
}

void TSqliteFile::ReadKeyValues(int64_t sectionId, util::TStringList& list)
{
    TStatementUse stmt(*this, kSelectKeyValues);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to select key-values", {Num(sectionId)}));
    int r;
    list.BeginUpdate();
    // A key "a" with the value "1" becomes the line "a=1".
    while ((r = sqlite3_step(*stmt)) == SQLITE_ROW)
        list.Add(ColumnName(*stmt, 0) + '=' + ColumnValue(*stmt, 1));
    list.EndUpdate();
    Check(r, SQLITE_DONE, Msg("Could not finish selecting key-values from section \"%d\"", {Num(sectionId)}));
}

bool TSqliteFile::ValueExists(int64_t sectionId, std::string_view key)
{
    TStatementUse stmt(*this, kValueExists);
    Check(sqlite3_bind_int64(*stmt, 1, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to select key exists", {Num(sectionId)}));
    Check(BindText(*stmt, 2, key), SQLITE_OK, Msg("Could not bind key \"%s\" to select key exists", {key}));
    // EXISTS gives exactly one row whether or not the key is there, so SQLITE_ROW is right in both
    // cases and the answer is in the column.
    Check(sqlite3_step(*stmt), SQLITE_ROW, Msg("Could not select key exists \"%d\", \"%s\"", {Num(sectionId), key}));
    return sqlite3_column_int(*stmt, 0) != 0;
}

// The values hang on the id, which does not change, so they follow the section to its new name. A
// name held by another section of the same virtual file raises.
void TSqliteFile::RenameSection(int64_t sectionId, std::string_view newName)
{
    TStatementUse stmt(*this, kRenameSection);
    Check(BindText(*stmt, 1, newName), SQLITE_OK, Msg("Could not bind name \"%s\" to update section", {newName}));
    Check(sqlite3_bind_int64(*stmt, 2, sectionId), SQLITE_OK,
          Msg("Could not bind section \"%d\" to update section", {Num(sectionId)}));
    Check(sqlite3_step(*stmt), SQLITE_DONE, Msg("Could not update section \"%d\", \"%s\"", {Num(sectionId), newName}));
}

void TSqliteFile::RunCached(Stmt stmt, int expected, const char* message)
{
    TStatementUse use(*this, stmt);
    Check(sqlite3_step(*use), expected, message);
}

void TSqliteFile::RunNested(std::string_view sql, const char* message)
{
    OneUse stmt(Prepare(sql));
    Check(sqlite3_step(*stmt), SQLITE_DONE, message);
}

// The outermost level is a real transaction and deeper ones are savepoints, since SQLite does not
// nest BEGIN. Three calls in a row run BEGIN, SAVEPOINT, SAVEPOINT and leave the depth at 3. The
// counter rises after success, so a failed begin needs no matching end.
void TSqliteFile::BeginTransaction()
{
    if (depth_ == 0)
        RunCached(kBegin, SQLITE_DONE, "Could not begin transaction");
    else
        RunNested(kSavepoint, "Could not begin transaction");
    ++depth_;
}

// If the statement fails, the depth stays as it was, and the caller can still roll this level
// back.
void TSqliteFile::EndTransaction()
{
    if (depth_ <= 1)
        RunCached(kEnd, SQLITE_DONE, "Could not end transaction");
    else
        RunNested(kRelease, "Could not end transaction");
    if (depth_ > 0)
        --depth_;
    // Just the outermost commit makes the section lists final. After a nested one the marks stay,
    // because an outer rollback can still undo those changes.
    if (depth_ == 0)
        for (auto* file : files_)
            file->sectionsChanged_ = false;
}

void TSqliteFile::RollbackTransaction()
{
    // The old depth selects the statement below, while the counter is lowered first, so this level
    // counts as left even if the rollback raises.
    const int depth = depth_;
    if (depth_ > 0)
        --depth_;
    // Nonzero means that no transaction is open on the connection.
    if (sqlite3_get_autocommit(db_)) {
        // SQLite ended the transaction itself (after an I/O or memory error):
        // nothing is left to roll back at any level.
        depth_ = 0;
    } else if (depth <= 1) {
        RunCached(kRollback, SQLITE_DONE, "Could not rollback transaction");
    } else {
        RunNested(kRollbackTo, "Could not rollback transaction");
        RunNested(kRelease, "Could not rollback transaction");
    }
    // Has to follow the rollback, because the files read their sections back from the restored
    // rows.
    ReloadChangedFiles(depth_);
}

void TSqliteFile::Register(TSqliteIniFile* file) { files_.push_back(file); }

void TSqliteFile::Unregister(TSqliteIniFile* file)
{
    // A pointer that is not registered leaves the list as it is. The list does not own the files.
    files_.erase(std::remove(files_.begin(), files_.end(), file), files_.end());
}

void TSqliteFile::ReloadChangedFiles(int depth)
{
    for (auto* file : files_) {
        if (!file->sectionsChanged_)
            continue;
        file->ReloadSections();
        // Below the outermost level the mark stays. If a section changed at level 1 and a
        // savepoint at level 2 is rolled back, the list is reloaded now and must be reloaded again
        // should level 1 roll back too.
        if (depth == 0)
            file->sectionsChanged_ = false;
    }
}

// If the begin raises, the object does not come to exist and its destructor does not run, so a
// level that was not opened is not rolled back.
TSqliteTransaction::TSqliteTransaction(TSqliteFile& database) : database_(database) { database_.BeginTransaction(); }

// Rolls back unless Commit() succeeded, so leaving the scope by an early return or an exception
// undoes the work. Errors are logged because one leaving a destructor during unwinding would end
// the program.
TSqliteTransaction::~TSqliteTransaction()
{
    if (!open_)
        return;
    try {
        database_.RollbackTransaction();
    } catch (const std::exception& error) {
        platform::LogLine(std::string("rolling back a transaction: ") + error.what());
        // The exception that brought us here matters more.
    }
}

void TSqliteTransaction::Commit()
{
    database_.EndTransaction();
    // Cleared after the commit has succeeded: if it raises, the destructor still rolls the level
    // back.
    open_ = false;
}

}  // namespace orv::store
