/*
 * Replaces a file's contents in one step: the bytes go to a ".tmp" file, which is synced, closed
 * and then renamed over the target.
 */
#include "platform/private_file.h"

#include "platform/error.h"
#include "platform/win1250.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orv::platform {

using namespace orv::literals;
namespace fs = std::filesystem;

void WritePrivateFile(const fs::path& file, std::string_view bytes)
{
    // Beside the target, so that the rename stays within one file system.
    const fs::path temp = file.string() + ".tmp";
    auto fail = [&](int error) {
        ::unlink(temp.c_str());
        throw Error("Nie można zapisać pliku \""_w + PathToWin1250(file) + "\": "_w +
                    Utf8ToWin1250(std::strerror(error)));
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(errno);
    // A temporary file left behind by a crash may carry wider rights.
    ::fchmod(fd, 0600);
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Kept before close, which may change errno.
            const int error = errno;
            ::close(fd);
            fail(error);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error);
    }
    // When close fails, the rename is skipped and the old file stays.
    if (::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0)
        fail(errno);
}

}  // namespace orv::platform
