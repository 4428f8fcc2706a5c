/*
 * Gives the store tests their own folder on disk, direct SQL on an open handle, and whole-file
 * reads and writes. Scalar takes its answer from Query, which runs one statement to its end and
 * turns each column into text. SQL errors are thrown as std::runtime_error, so a broken query
 * stops a test instead of giving it wrong rows.
 */
#include "store_test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orv::store::test {

TempFolder::TempFolder()
{
    // The process id keeps test programs running side by side apart, the counter keeps folders
    // within one process apart.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("orv-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder left under this name is emptied first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder()
{
    // With an error_code remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::vector<std::string>> Query(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::vector<std::string>> rows;
    int r;
    while ((r = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // The length is asked after the text, so it fits the converted form and keeps zero
            // bytes inside it.
            row.push_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))) : "<null>");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (r != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    return rows;
}

std::string Scalar(sqlite3* db, const std::string& sql)
{
    const auto rows = Query(db, sql);
    return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
}

RawConnection::RawConnection(const std::filesystem::path& file)
{
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open can still give a handle, and the destructor does not run when the
        // constructor throws.
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string());
    }
}

RawConnection::~RawConnection() { sqlite3_close(db_); }

std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace orv::store::test
