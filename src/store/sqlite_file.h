#pragma once

// One open SQLite database holding any number of virtual ini files (tables
// VirtualFile, Section and KeyValue).  The object owns the connection, makes
// the schema, keeps one prepared statement per operation the virtual files
// need and turns every unexpected SQLite result into ESqliteIniFileException.
// It caches no values: every read and write goes to the database at once.
// An object is used by one thread at a time (its connection is opened
// without SQLite's own locking around every call).
//
// Names (virtual files, sections, keys) are Windows-1250 bytes bound as TEXT
// unconverted and compared by the ANSINOCASE collation (the Polish locale's
// comparison ignoring case, util/locale_compare.h).  Values are BLOBs of the
// exact bytes.

#include "platform/error.h"
#include "store/section_list.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orv::store {

class TSqliteIniFile;
class TCheckMessage;

// Every failure of the store.  Messages of database errors have the form
//   <what>. Result was "<n>" while expected "<m>". File name: "<path>".
//   Error details: "<SQLite's text>"
class ESqliteIniFileException : public orv::Error {
public:
    using orv::Error::Error;
};

class TSqliteFile {
public:
    // Opens (creating when missing) the database and prepares it: collation,
    // busy timeout, pragmas, schema (and that its tables have every column
    // the statements name), the order of the name indexes (see
    // MatchIndexesToCollation).  Raises on any failure and then leaves
    // nothing open; a file that is not a database, or whose ids the store
    // cannot use (RefuseUnusableIds), is not changed.  Each statement is
    // prepared at its first use.
    explicit TSqliteFile(const std::filesystem::path& fileName);
    // Close(), errors swallowed.
    ~TSqliteFile();
    TSqliteFile(const TSqliteFile&) = delete;
    TSqliteFile& operator=(const TSqliteFile&) = delete;

    // Removes every section left without keys, then closes.  Every virtual
    // file opened on the database must be gone by then.  Does nothing when
    // already closed.  The connection is closed even when the purge fails
    // (the error is raised afterwards).
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // The database path as the caller gave it, as Windows-1250 text.
    const std::string& FileName() const { return fileName_; }

    // Full checkpoint of the write-ahead log.
    void Flush();

    int64_t GetVirtualFileId(std::string_view name);
    // The virtual file's sections with their ids, in id order.
    TSectionList ReadSectionNames(int64_t virtualFileId);
    // The distinct first bytes (at most length) of the file's section names.
    std::vector<std::string> ReadSectionNamePrefixes(int64_t virtualFileId, int length);
    // The file's sections whose names lie from `from` (included) to `to`
    // (excluded) as the names' collation orders them, in id order, each
    // with the key's value (none: the section lacks the key).
    std::vector<std::pair<std::string, std::optional<std::string>>>
    ReadKeyOfSectionRange(int64_t virtualFileId, std::string_view from, std::string_view to, std::string_view key);
    int64_t InsertSection(int64_t virtualFileId, std::string_view name);
    void InsertValue(int64_t sectionId, std::string_view key, std::string_view value);
    void UpdateValue(int64_t sectionId, std::string_view key, std::string_view value);
    void WriteValue(int64_t sectionId, std::string_view key, std::string_view value);
    // The stored bytes up to the first zero byte; the default when the key
    // is missing.
    std::string ReadValue(int64_t sectionId, std::string_view key, std::string_view defaultValue);
    // The key's value in each of the sections, in one statement: parallel to
    // the ids, the default where a section lacks the key.
    std::vector<std::string> ReadValues(const std::vector<int64_t>& sectionIds, std::string_view key,
                                        std::string_view defaultValue);
    void DeleteValue(int64_t sectionId, std::string_view key);
    void DeleteSection(int64_t sectionId);
    void DeleteSectionValues(int64_t sectionId);
    // Append to the list (not cleared): the keys, or lines "key=value", in
    // the order the keys were first written.
    void ReadKeys(int64_t sectionId, util::TStringList& list);
    void ReadKeyValues(int64_t sectionId, util::TStringList& list);
    bool ValueExists(int64_t sectionId, std::string_view key);
    void RenameSection(int64_t sectionId, std::string_view newName);

    // Transaction brackets.  The outermost pair is BEGIN / END TRANSACTION;
    // a bracket opened inside another becomes a savepoint, so the store's
    // own grouped writes (section write, key rename) work inside a caller's
    // transaction and a rollback undoes exactly its own bracket.  After a
    // rollback every virtual file whose section list changed inside the
    // bracket reads its list again, so no rolled-back section is offered.
    // RollbackTransaction does nothing when SQLite already rolled the
    // transaction back by itself after an error.
    void BeginTransaction();
    void EndTransaction();
    void RollbackTransaction();
    int TransactionDepth() const { return depth_; }

    // The connection, for tests and benchmarks that inspect the file.
    sqlite3* Handle() const { return db_; }

private:
    friend class TSqliteIniFile;
    friend class TStatementUse;

    enum Stmt {
        kSelectVirtualFile,
        kInsertVirtualFile,
        kInsertSection,
        kInsertValue,
        kUpdateValue,
        kSelectValue,
        kDeleteValue,
        kDeleteSection,
        kDeleteSectionValues,
        kSelectKeys,
        kSelectKeyValues,
        kValueExists,
        kRenameSection,
        kSelectValuesOfSections,
        kBegin,
        kEnd,
        kRollback,
        kStatementCount
    };

    sqlite3_stmt* Prepare(std::string_view sql);
    // The cached statement, prepared at its first use.
    sqlite3_stmt* Statement(Stmt stmt);
    void ExecSQL(std::string_view sql, int expectedResult);
    // Raises when result differs from expected, with the call site's
    // message and the SQLite error.
    void Check(int result, int expected, const TCheckMessage& message) const;
    [[noreturn]] void Raise(const std::string& message) const;
    void CloseHandle() noexcept;
    // Refuses, before anything is written, a file whose tables VirtualFile
    // and Section exist with ids that are not their row ids (another
    // program's layout): new rows would get ids the store cannot find them
    // by.
    void RefuseUnusableIds();
    // The indexes of the names are ordered by the comparison of whoever
    // wrote the file (another program's, or an earlier one of ours).  They
    // are rebuilt under this program's comparison when the file does not
    // carry its mark (user_version), so every lookup finds what is there.
    // A file that held names gets one line in the program's log saying so.
    void MatchIndexesToCollation();

    // False, with nothing written, when keyMayExist and the key is there.
    bool InsertValue(int64_t sectionId, std::string_view key, std::string_view value, bool keyMayExist);
    void RunCached(Stmt stmt, int expected, const char* message);
    void RunNested(std::string_view sql, const char* message);

    void Register(TSqliteIniFile* file);
    void Unregister(TSqliteIniFile* file);
    void ReloadChangedFiles(int depth);

    sqlite3* db_ = nullptr;
    std::string fileName_;
    sqlite3_stmt* statements_[kStatementCount] = {};
    int depth_ = 0;
    std::vector<TSqliteIniFile*> files_;
};

// A transaction bracket for a group of writes that must happen together:
// begun by the constructor, committed by Commit(), rolled back by the
// destructor when Commit() was not reached (an exception on the way).
class TSqliteTransaction {
public:
    explicit TSqliteTransaction(TSqliteFile& database);
    ~TSqliteTransaction();
    TSqliteTransaction(const TSqliteTransaction&) = delete;
    TSqliteTransaction& operator=(const TSqliteTransaction&) = delete;

    void Commit();

private:
    TSqliteFile& database_;
    bool open_ = true;
};

}  // namespace orv::store
