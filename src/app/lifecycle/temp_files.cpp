/*
 * Hands out temporary files by creating them: MakeTempFileName draws random names until the system
 * accepts one as new, records its path and returns it, and DeleteRecorded later removes what was
 * recorded. The paths are kept only in memory, so the files of a run that ends without
 * DeleteRecorded stay on the disk.
 */
#include "app/lifecycle/temp_files.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/win1250.h"
#include "util/random_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace orv::app {

using namespace orv::literals;

namespace {

constexpr int kCollisionsBeforeLonger = 201;
// Gives up when the folder refuses every name for a reason other than a
// name taken (a read-only or missing folder).
constexpr int kOtherFailuresLimit = 10;

}  // namespace

TempFiles::TempFiles(std::filesystem::path tempFolder, std::filesystem::path templateFolder,
                     std::function<std::string(int)> random)
    : tempFolder_(std::move(tempFolder)), templateFolder_(std::move(templateFolder)), random_(std::move(random))
{
    // An empty generator is replaced here, because calling an empty std::function throws.
    if (!random_)
        random_ = [](int n) { return util::RandomAlnumLower(n); };
}

std::filesystem::path TempFiles::UserTempFolder()
{
    return platform::EnsureFolder(platform::TempFolder() / ("orvanta-" + std::to_string(::getuid())));
}

std::filesystem::path TempFiles::MakeTempFileName(const std::string& extension, TempFileOptions options)
{
    const std::filesystem::path folder = options.InTemplateFolder ? templateFolder_ : tempFolder_;
    const std::string prefix = options.NoPrefix ? "" : "orvanta~";
    int length = options.NoPrefix ? 5 : 2;
    int collisions = 0;
    int failures = 0;
    while (true) {
        const std::filesystem::path candidate = folder / (prefix + random_(length) + extension);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            recorded_.push_back(candidate);
            return candidate;
        }
        if (errno == EEXIST) {
            // Counts over all lengths: the 201st taken name adds a character and the 402nd
            // another, so a crowded folder still yields a free name.
            if (++collisions % kCollisionsBeforeLonger == 0)
                ++length;
            continue;
        }
        // Taken names do not count here; the tenth failure of another kind ends the loop with the
        // error.
        if (++failures >= kOtherFailuresLimit)
            throw Error("Nie można utworzyć pliku tymczasowego w folderze "_w + platform::PathToWin1250(folder));
    }
}

void TempFiles::DeleteRecorded()
{
    for (const auto& file : recorded_) {
        std::error_code error;
        std::filesystem::remove(file, error);
    }
    recorded_.clear();
}

}  // namespace orv::app
