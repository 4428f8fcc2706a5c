#pragma once

// The sample company the benchmarks that start the program work on: a home
// and program folder under a root, the company the first own company.

#include "platform/folders.h"
#include "sample_company_writer.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace orv::bench {

// A home and program folder under the folder holding a sample company of
// about the given number of documents (spread over the sample's kinds, 500
// goods) as the first own company, written once per size and process;
// HOME points at it (the XDG folders follow it).  Returns the root of the
// two folders.
inline std::filesystem::path PrepareSampleHome(const std::filesystem::path& folder, int documents, DateTime today)
{
    static std::map<int, std::filesystem::path> made;
    const std::filesystem::path root = folder / std::to_string(documents);
    setenv("HOME", (root / "home").c_str(), 1);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        unsetenv(name);
    if (made.count(documents))
        return root;
    sample::WriteSampleFactoryData(root / "program");
    const std::filesystem::path data = platform::AppDataFolder() / "data";
    std::filesystem::create_directories(data);
    store::TSqliteFile db(data / "data.db");
    const int kinds = static_cast<int>(sample::SampleKinds().size());
    (void)sample::WriteSampleCompany(db, {.DocumentsPerKind = (documents + kinds - 1) / kinds,
                                          .Today = today,
                                          .Goods = 500});
    made[documents] = root;
    return root;
}

}  // namespace orv::bench
