// Folder archives (backups, the recycle bin, data for the online service)
// of any bytes, plain or encrypted with the password "haslo", unpacked into
// a folder.  Nothing may land outside that folder.

#include "fuzz_support.h"

#include "util/archive/zip_archive.h"

namespace fs = std::filesystem;
using namespace orv::util;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::string_view password = input.Bool() ? "haslo" : "";
    // run/archive.zip is unpacked into run/a/b; run/a may only ever hold b.
    const fs::path run = orv::fuzz::ScratchFolder() / "run";
    std::error_code ec;
    fs::remove_all(run, ec);
    fs::create_directories(run, ec);
    const fs::path archive = run / "archive.zip";
    orv::fuzz::WriteFile(archive, input.Rest());
    const fs::path target = run / "a" / "b";

    (void)UnzipFileToFolder(archive, target, password);

    for (const fs::directory_entry& entry : fs::directory_iterator(run))
        ORV_FUZZ_CHECK(entry.path() == archive || entry.path() == run / "a");
    if (fs::exists(run / "a"))
        for (const fs::directory_entry& entry : fs::directory_iterator(run / "a"))
            ORV_FUZZ_CHECK(entry.path() == target);
    ORV_FUZZ_CHECK(!fs::exists(orv::fuzz::ScratchFolder() / "evil.txt"));
    for (const fs::directory_entry& entry : fs::directory_iterator(orv::fuzz::ScratchFolder()))
        ORV_FUZZ_CHECK(entry.path() == run);
    if (fs::exists(target))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target))
            ORV_FUZZ_CHECK(!entry.is_symlink());
    fs::remove_all(run, ec);
    return 0;
}
