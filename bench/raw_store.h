#pragma once

// The raw SQLite baseline of a benchmark: a read-only connection of its own
// to a company database, with the store's collation, the id of one of its
// virtual files, and statements prepared once and finalised with it.

#include "util/text/locale_compare.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv::bench {

class RawStore {
public:
    RawStore(const std::filesystem::path& path, const char* virtualFile)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("open " + path.string());
        sqlite3_create_collation(db_, "ANSINOCASE", SQLITE_UTF8, nullptr, CompareAnsiNoCase);
        sqlite3_stmt* file = Prepare("SELECT VirtualFileId FROM VirtualFile WHERE VirtualFileName = ?");
        sqlite3_bind_text(file, 1, virtualFile, -1, SQLITE_STATIC);
        if (sqlite3_step(file) != SQLITE_ROW)
            throw std::runtime_error(std::string("no ") + virtualFile);
        fileId_ = sqlite3_column_int64(file, 0);
    }
    ~RawStore()
    {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    sqlite3_int64 FileId() const { return fileId_; }

    sqlite3_stmt* Prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        statements_.push_back(statement);
        return statement;
    }

    // A column's bytes copied out as the store does (empty for NULL).
    static std::string Blob(sqlite3_stmt* statement, int column)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
    }

private:
    static int CompareAnsiNoCase(void*, int la, const void* a, int lb, const void* b)
    {
        return util::AnsiCompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                                     std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
    }

    sqlite3* db_ = nullptr;
    sqlite3_int64 fileId_ = 0;
    std::vector<sqlite3_stmt*> statements_;
};

}  // namespace orv::bench
