// The company database as another program (or a damaged copy) may leave
// it: sections of any 64-bit ids, negative ones and ones past 32 bits
// included, holding values, and at times tables of another layout.  Values
// written through the store read back, after the database is opened again
// too, and no value of another section changes; a file the store refuses
// is left byte for byte as it was.

#include "fuzz_support.h"

#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include <sqlite3.h>

#include <array>
#include <map>
#include <memory>
#include <tuple>

namespace fs = std::filesystem;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;

namespace {

constexpr std::array<const char*, 3> kFiles = {"towary", "firmy", "faktury"};

constexpr std::array<const char*, 4> kForeignLayouts = {
    "CREATE TABLE Section (SectionId INT PRIMARY KEY, VirtualFileId INTEGER NOT NULL, SectionName TEXT)",
    "CREATE TABLE Section (SectionId INTEGER PRIMARY KEY DESC, VirtualFileId INTEGER NOT NULL, SectionName TEXT)",
    "CREATE TABLE Section (SectionId INTEGER, VirtualFileId INTEGER NOT NULL, SectionName TEXT, PRIMARY KEY "
    "(SectionId)) WITHOUT ROWID",
    "CREATE TABLE VirtualFile (VirtualFileId TEXT PRIMARY KEY, VirtualFileName TEXT)",
};

// Names from a few lower-case letters, so that names meet and no two
// differ only in case.
std::string Name(orv::fuzz::TInput& input)
{
    std::string name;
    for (std::uint8_t length = 1 + input.Byte() % 3; length > 0; --length)
        name += static_cast<char>('a' + input.Byte() % 4);
    return name;
}

std::int64_t Id(orv::fuzz::TInput& input)
{
    const auto high = static_cast<std::uint32_t>(input.Int32());
    const auto low = static_cast<std::uint32_t>(input.Int32());
    return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
}

void Exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// Every stored value by file, section and key, read straight from the
// tables.
using Values = std::map<std::tuple<std::string, std::string, std::string>, std::string>;
Values Stored(sqlite3* db)
{
    Values values;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT v.VirtualFileName, s.SectionName, k.Key, k.Value FROM KeyValue k JOIN Section s ON "
                       "s.SectionId = k.SectionId JOIN VirtualFile v ON v.VirtualFileId = s.VirtualFileId",
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [stmt](int column) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return p ? std::string(p) : std::string();
        };
        values[{text(0), text(1), text(2)}] = text(3);
    }
    sqlite3_finalize(stmt);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const fs::path folder = orv::fuzz::FreshFolder("db");
    const fs::path file = folder / "data.db";

    if (choice & 1) {
        // Tables of another program's layout: refused, the file unchanged.
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        Exec(raw, kForeignLayouts[(choice >> 1) % kForeignLayouts.size()]);
        sqlite3_close(raw);
        const std::string bytes = orv::fuzz::ReadFile(file);
        try {
            TSqliteFile db(file);
            ORV_FUZZ_CHECK(false);
        } catch (const orv::store::ESqliteIniFileException&) {}
        ORV_FUZZ_CHECK(orv::fuzz::ReadFile(file) == bytes);
        ORV_FUZZ_CHECK(!fs::exists(folder / "data.db-wal"));
        return 0;
    }

    // The sections another writer left, with their ids.
    {
        TSqliteFile db(file);
        for (const char* name : kFiles)
            (void)db.GetVirtualFileId(name);
        for (std::uint8_t count = input.Byte() % 6; count > 0; --count) {
            const std::int64_t id = Id(input);
            const std::int64_t fileId = 1 + input.Byte() % kFiles.size();
            const std::string section = Name(input);
            if (sqlite3_exec(db.Handle(),
                             ("INSERT INTO Section VALUES (" + std::to_string(id) + ", " + std::to_string(fileId) +
                              ", '" + section + "')")
                                 .c_str(),
                             nullptr, nullptr, nullptr) == SQLITE_OK)
                db.InsertValue(id, "k", "stored " + std::to_string(id));
        }
    }

    // Writes through the stores, and what each value must read afterwards.
    Values expected;
    {
        TSqliteFile db(file);
        expected = Stored(db.Handle());
        std::array<std::unique_ptr<TSqliteBiggerIniFile>, kFiles.size()> stores;
        for (size_t i = 0; i < kFiles.size(); ++i)
            stores[i] = std::make_unique<TSqliteBiggerIniFile>(db, kFiles[i]);
        while (!input.Empty()) {
            const size_t index = input.Byte() % kFiles.size();
            const std::string section = Name(input);
            const std::string key = Name(input);
            const std::string value = Name(input) + std::to_string(input.Byte());
            stores[index]->WriteString(section, key, value);
            expected[{kFiles[index], section, key}] = value;
            ORV_FUZZ_CHECK(stores[index]->ReadString(section, key, "") == value);
        }
        ORV_FUZZ_CHECK(Stored(db.Handle()) == expected);
    }
    TSqliteFile db(file);
    ORV_FUZZ_CHECK(Stored(db.Handle()) == expected);
    for (const auto& [where, value] : expected) {
        TSqliteBiggerIniFile store(db, std::get<0>(where));
        ORV_FUZZ_CHECK(store.ReadString(std::get<1>(where), std::get<2>(where), "") == value);
    }
    return 0;
}
