#pragma once

// Helpers shared by the harnesses: taking an input apart into the pieces a
// reader needs, and a private scratch folder for readers of files.

#include "platform/error.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace orv::fuzz {

// Reads an input from the front: small numbers and choices first, then
// texts.  Past the end every read gives zero or the empty text.
class TInput {
public:
    TInput(const std::uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t Byte()
    {
        if (rest_.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    bool Bool() { return Byte() & 1; }
    std::int32_t Int32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | Byte();
        return static_cast<std::int32_t>(v);
    }
    // A text that ends at the next byte 0 (taken too), or at the end.
    std::string_view Text()
    {
        const size_t end = rest_.find('\0');
        const std::string_view text = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return text;
    }
    // Everything that is left.
    std::string_view Rest()
    {
        const std::string_view text = rest_;
        rest_ = {};
        return text;
    }
    bool Empty() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// A fixed today (2024-03-05 12:00) for the readers that depend on it, so
// that an input always runs the same way.
inline constexpr double kToday = 45356.5;

// Runs a reader that may refuse its input with the program's own error.
template <class Read> void Refusable(Read&& read)
{
    try {
        read();
    } catch (const orv::Error&) {}
}

// A folder of the process's own below the temporary folder, made on first
// use and removed at exit.
inline const std::filesystem::path& ScratchFolder()
{
    // Never destroyed, so that the removal at exit can still name it.
    static const std::filesystem::path* folder = [] {
        // In memory where there is such a folder: the readers of files
        // force every write to disk.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "orv-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return made;
    }();
    return *folder;
}

// A folder of that name in the scratch folder, empty.
inline std::filesystem::path FreshFolder(const std::string& name)
{
    const std::filesystem::path folder = ScratchFolder() / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A broken promise of a reader: abort, so that libFuzzer keeps the input.
#define ORV_FUZZ_CHECK(condition)                                                                                      \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// A record or list read from the text (its reader may refuse it with the
// program's error): what it writes reads back to the same text.  The record
// as read, or none when it was refused.
template <class Record, class... Args> std::unique_ptr<Record> ReadWrittenAgain(std::string_view text, Args&... args)
{
    auto first = std::make_unique<Record>(args...);
    try {
        first->SetAsString(text);
    } catch (const orv::Error&) {
        return nullptr;
    }
    const std::string written = first->GetAsString();
    Record second(args...);
    second.SetAsString(written);
    ORV_FUZZ_CHECK(second.GetAsString() == written);
    return first;
}

}  // namespace orv::fuzz
