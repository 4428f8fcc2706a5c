#pragma once

// Helpers of the store tests: a temporary folder per test and direct SQL on
// a database file.

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orv::store::test {

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The rows of a query, each row's columns as text (NULL as "<null>").
std::vector<std::vector<std::string>> Query(sqlite3* db, const std::string& sql);
// The first column of the first row.
std::string Scalar(sqlite3* db, const std::string& sql);

// A connection of its own, without the collation: only for queries that do
// not compare names (pragma, schema, hex of stored bytes by rowid).
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& file);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    sqlite3* operator*() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace orv::store::test
