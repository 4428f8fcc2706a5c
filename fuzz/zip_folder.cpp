// Folder archives (backups, the recycle bin, data for the online service)
// of any bytes, plain or encrypted with the password "haslo", unpacked into
// a folder.  Nothing may land outside that folder, the files written never
// exceed the limit, and an archive refused for its size writes nothing.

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

    constexpr std::uint64_t kLimit = std::uint64_t{16} << 20;
    const UnzipResult result = UnzipFileToFolder(archive, target, password, {.MaxUnpackedSize = kLimit});
    ORV_FUZZ_CHECK(static_cast<bool>(result) == result.Message.empty());

    for (const fs::directory_entry& entry : fs::directory_iterator(run))
        ORV_FUZZ_CHECK(entry.path() == archive || entry.path() == run / "a");
    if (fs::exists(run / "a"))
        for (const fs::directory_entry& entry : fs::directory_iterator(run / "a"))
            ORV_FUZZ_CHECK(entry.path() == target);
    ORV_FUZZ_CHECK(!fs::exists(orv::fuzz::ScratchFolder() / "evil.txt"));
    for (const fs::directory_entry& entry : fs::directory_iterator(orv::fuzz::ScratchFolder()))
        ORV_FUZZ_CHECK(entry.path() == run);
    std::uint64_t written = 0;
    if (fs::exists(target))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target)) {
            ORV_FUZZ_CHECK(!entry.is_symlink());
            if (entry.is_regular_file())
                written += entry.file_size();
        }
    ORV_FUZZ_CHECK(written <= kLimit);
    if (result.Failure == UnzipFailure::kTooLarge || result.Failure == UnzipFailure::kNoSpace)
        ORV_FUZZ_CHECK(!fs::exists(run / "a"));
    fs::remove_all(run, ec);
    return 0;
}
