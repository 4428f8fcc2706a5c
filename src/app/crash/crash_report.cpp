/*
 * Turns an error into text for the crash window and the log, and carries a fatal signal over to
 * the next start. An exception takes the direct path: it is caught again to read its type and
 * message, and a stack is captured with it. A fatal signal takes the long path: the handler writes
 * a small file, and a later call reads that file back into the same CrashInfo. The intro lines and
 * report blocks are built from that struct plus facts read from the system. The handler relies on
 * a path stored in a global beforehand, so it must be installed before a crash can be kept.
 */
#include "app/crash/crash_report.h"

#include "platform/folders.h"
#include "platform/win1250.h"
#include "util/dates/dates.h"
#include "util/dates/times.h"
#include "util/text/text_helpers.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <typeinfo>

namespace orv::app {

using namespace orv::literals;

namespace {

// The first pass only measures the text, the second writes it. The extra byte is for the
// terminating NUL, which lands on the string's own terminator. A negative size, meaning a
// formatting error, is treated as 0 and leaves an empty string.
std::string Format(const char* format, auto... args)
{
    const int size = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<size_t>(std::max(size, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

std::string Demangle(const char* name)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to go back through std::free.
    // When it fails, the raw name is returned instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// Every CR, LF and CR LF as CR LF.
std::string AdjustLineBreaks(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            out += "\r\n";
            // Steps over the LF of a CR LF pair, so that the pair yields one break. The opposite
            // order, LF CR, counts as two breaks.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Only a final "." counts: "Failed" becomes "Failed.", and an empty text becomes a lone ".".
std::string WithFullStop(std::string text)
{
    if (text.empty() || text.back() != '.')
        text += '.';
    return text;
}

// Reads one pair per line, as in NAME="Debian" or MemTotal: 16384000 kB. Lines without the
// separator are passed over, and a file that cannot be opened gives an empty map.
std::map<std::string, std::string> ReadKeyValues(const std::filesystem::path& file, char separator)
{
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first separator, so the value itself may contain further ones.
        const auto pos = line.find(separator);
        if (pos == std::string::npos)
            continue;
        std::string key = util::Trim(line.substr(0, pos));
        std::string value = util::Trim(line.substr(pos + 1));
        // The length test keeps a value that is a single quote character from being taken for a
        // quoted pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // emplace leaves an existing key alone, so the first of several equal keys wins.
        values.emplace(std::move(key), std::move(value));
    }
    return values;
}

// atoll stops at the first character that is no digit, so "16384000 kB" gives 16384000; text
// without a leading number gives 0.
std::int64_t KilobytesOf(const std::string& text) { return std::atoll(text.c_str()); }

// "2399.600" of /proc/cpuinfo, always with a decimal point, rounded; 0 when
// it is no number.
int CpuMhzOf(std::string_view text)
{
    double mhz = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mhz);
    // "2399.600" becomes 2400. The upper bound keeps the rounded value within an int, and NaN
    // fails the comparison with 0, so it gives 0 as well.
    return error == std::errc() && mhz >= 0 && mhz < 1e9 ? static_cast<int>(std::lround(mhz)) : 0;
}

// The path of the pending-crash file, kept where the signal handler can
// reach it without allocating.
char pendingPath[4096];

// write may accept only part of the text, so the rest is offered again from where it stopped. An
// error or a zero count ends the attempt, as the handler has nobody to report it to.
void WriteAll(int fd, const char* text, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<size_t>(written);
    }
}

// Writes the layout that TakePendingCrash reads: the signal name on the first line, then one stack
// frame per line. The crash may have struck in the middle of an allocation, so the work is done
// with a fixed path, a stack buffer and plain descriptors.
void FatalSignalHandler(int signal)
{
    // O_TRUNC drops an older crash still waiting there; only the latest one is kept.
    const int fd = ::open(pendingPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // Gives the name without its prefix, "SEGV" for SIGSEGV, or null for an unknown signal,
        // which leaves just "SIG" on the line.
        const char* name = sigabbrev_np(signal);
        WriteAll(fd, "SIG", 3);
        if (name)
            WriteAll(fd, name, std::strlen(name));
        WriteAll(fd, "\n", 1);
        void* frames[64];
        const int count = backtrace(frames, 64);
        // Writes straight to the descriptor, unlike backtrace_symbols, which needs malloc.
        backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // The handler was reset on entry: the signal now ends the program.
    ::raise(signal);
}

}  // namespace

std::string CrashBlockSeparator() { return std::string(kCrashReportWidth, '-'); }

CrashInfo CrashInfoFromException(std::exception_ptr error, std::string threadDescription)
{
    CrashInfo info;
    info.ThreadDescription = std::move(threadDescription);
    // The skip of 1 drops this function's own frame, so the stack starts at its caller.
    info.Stack = CaptureStack(1);
    info.StackTime = util::DateToDotted(util::Now()) + " " + util::FormatHourMinute(util::Now());
    // An exception_ptr cannot be inspected directly, so the error is thrown again and sorted by
    // the catch clauses. A null pointer throws nothing and is recorded as "(brak)" with
    // IsException false.
    try {
        if (error)
            std::rethrow_exception(error);
        info.IsException = false;
        info.ClassName = "(brak)";
    } catch (const std::exception& e) {
        // typeid on the reference gives the class actually thrown, not std::exception.
        info.ClassName = Demangle(typeid(e).name());
        info.Message = e.what();
        info.Address = reinterpret_cast<std::uintptr_t>(&e);
    } catch (...) {
        info.IsException = false;
        // For a thrown object of another type the runtime still knows the type: throw 42 is
        // reported as "int". The type can be null for an exception foreign to C++, hence the
        // fallback text.
        const std::type_info* type = abi::__cxa_current_exception_type();
        info.ClassName = type ? Demangle(type->name()) : std::string("(nieznany)");
    }
    return info;
}

std::string CrashLabelText(const CrashInfo& info)
{
    return AdjustLineBreaks(WithFullStop(info.IsException ? info.Message : info.ClassName));
}

std::vector<std::string> CrashIntroLines(const CrashInfo& info)
{
    std::vector<std::string> lines = {"Zalecane jest wysłanie tych informacji o problemie do producenta."_w,
                                      "Aby je wysłać, kliknij przycisk Wyślij."_w, CrashBlockSeparator(),
                                      "Klasa wyjątku: "_w + info.ClassName};
    if (info.IsException)
        lines.push_back("Opis wyjątku: "_w + CrashLabelText(info));
    // The thread and the address share one place: an error with a thread description shows that
    // and leaves the address out.
    if (!info.ThreadDescription.empty())
        lines.push_back("Wątek: "_w + info.ThreadDescription);
    else
        lines.push_back("Adres wyjątku: "_w + Format("%p", reinterpret_cast<void*>(info.Address)));
    lines.push_back(CrashBlockSeparator());
    return lines;
}

// Each source is read on its own, so one that is missing leaves its fields at their defaults and
// does not stop the others.
SystemFacts ReadSystemFacts(const std::filesystem::path& procRoot, const std::filesystem::path& osRelease)
{
    SystemFacts facts;
    const auto release = ReadKeyValues(osRelease, '=');
    if (auto it = release.find("NAME"); it != release.end())
        facts.SystemName = it->second;
    if (auto it = release.find("VERSION"); it != release.end())
        facts.Edition = it->second;
    utsname names{};
    if (uname(&names) == 0) {
        // "6.1.0-18-amd64": as many of the three numbers as lead the text.
        const std::string_view kernel = names.release;
        const char* at = kernel.data();
        const char* const end = kernel.data() + kernel.size();
        // For "6.1.0-18-amd64" the parts become 6, 1 and 0. A part that does not parse keeps its
        // 0, and the loop ends at the first number not followed by a dot.
        for (int* part : {&facts.Major, &facts.Minor, &facts.Build}) {
            const auto [next, error] = std::from_chars(at, end, *part);
            if (error != std::errc() || next == end || *next != '.')
                break;
            at = next + 1;
        }
        facts.ServicePack = names.version;
    }
    // The first processor's block of /proc/cpuinfo.
    std::ifstream cpu(procRoot / "cpuinfo");
    std::string line;
    // A blank line ends the block of one processor. Stopping there keeps the flags from being
    // collected once more for each further core.
    while (std::getline(cpu, line) && !util::Trim(line).empty()) {
        const auto pos = line.find(':');
        if (pos == std::string::npos)
            continue;
        const std::string key = util::Trim(line.substr(0, pos));
        const std::string value = util::Trim(line.substr(pos + 1));
        if (key == "vendor_id")
            facts.CpuVendor = value;
        else if (key == "model name")
            facts.CpuName = value;
        else if (key == "cpu MHz")
            facts.CpuMhz = CpuMhzOf(value);
        else if (key == "fdiv_bug")
            facts.FdivBug = value == "yes";
        else if (key == "flags") {
            // Splitting into words lets CrashReportBlocks compare whole flags.
            std::istringstream words(value);
            for (std::string flag; words >> flag;)
                facts.CpuFlags.push_back(flag);
        }
    }
    // The values are in kB, so dividing by 1024 gives megabytes: 16384000 kB becomes 16000.
    const auto memory = ReadKeyValues(procRoot / "meminfo", ':');
    if (auto it = memory.find("MemTotal"); it != memory.end())
        facts.MemoryMb = KilobytesOf(it->second) / 1024;
    if (auto it = memory.find("MemAvailable"); it != memory.end())
        facts.FreeMemoryMb = KilobytesOf(it->second) / 1024;
    return facts;
}

std::optional<std::vector<LoadedModule>> ReadLoadedModules(const std::filesystem::path& procRoot)
{
    std::ifstream maps(procRoot / "self" / "maps");
    if (!maps)
        return std::nullopt;
    // Keyed by path, which merges the several mappings of one file and gives the result its order.
    std::map<std::string, std::uintptr_t> lowest;
    std::string line;
    while (std::getline(maps, line)) {
        // "start-end perms offset dev inode path"
        std::istringstream fields(line);
        std::string range, perms, offset, dev, inode, path;
        fields >> range >> perms >> offset >> dev >> inode;
        // The path is the rest of the line rather than one more word, since it may contain spaces.
        std::getline(fields, path);
        path = util::Trim(path);
        // Drops anonymous memory and entries such as "[heap]" or "[stack]", which are not files.
        if (path.empty() || path.front() != '/')
            continue;
        // Parsing stops at the "-", so "00400000-00452000" gives 0x400000.
        const std::uintptr_t start = std::strtoull(range.c_str(), nullptr, 16);
        auto [it, added] = lowest.emplace(path, start);
        if (!added)
            it->second = std::min(it->second, start);
    }
    std::vector<LoadedModule> modules;
    for (const auto& [path, base] : lowest)
        modules.push_back({base, platform::Utf8ToWin1250(path)});
    return modules;
}

// The stack, module, control and log blocks appear only when there is something to show, while the
// system block is always written. A separator goes in with its block, so an omitted block leaves
// no stray line.
std::vector<std::string> CrashReportBlocks(const CrashInfo& info, const ReportFacts& facts)
{
    std::vector<std::string> lines;
    if (!info.Stack.empty()) {
        lines.push_back("Stos, wygenerowany "_w + info.StackTime);
        lines.insert(lines.end(), info.Stack.begin(), info.Stack.end());
        lines.push_back(CrashBlockSeparator());
    }

    const SystemFacts& s = facts.System;
    lines.push_back(Format("System   : %s %s, Wersja: %d.%d, Build: %x, ", s.SystemName.c_str(), s.Edition.c_str(),
                           s.Major, s.Minor, s.Build) +
                    "\"" + s.ServicePack + "\"");
    std::string cpu = Format("Procesor: %s, %s, %d MHz", s.CpuVendor.c_str(), s.CpuName.c_str(), s.CpuMhz);
    if (s.FdivBug)
        cpu += " [FDIV Bug]";
    const struct {
        const char* flag;
        const char* text;
    } features[] = {{"mmxext", " MMXex"}, {"mmx", " MMX"},           {"sse", " SSE"},      {"sse2", " SSE2"},
                    {"pni", " SSE3"},     {"ssse3", " SSSE3"},       {"sse4a", " SSE4A"},  {"sse4_1", " SSE4B"},
                    {"sse4_2", " SSE"},   {"3dnowext", " 3DNow!ex"}, {"3dnow", " 3DNow!"}, {"lm", " 64 bits"},
                    {"nx", " DEP"}};
    // Flags must match whole, so "sse2" alone does not also report SSE. The names follow the order
    // of the table, not that of the processor's list.
    for (const auto& feature : features)
        if (std::find(s.CpuFlags.begin(), s.CpuFlags.end(), feature.flag) != s.CpuFlags.end())
            cpu += feature.text;
    lines.push_back(cpu);
    lines.push_back(Format(platform::Utf8ToWin1250("Pamięć: %lld; wolna %lld").c_str(),
                           static_cast<long long>(s.MemoryMb), static_cast<long long>(s.FreeMemoryMb)));
    lines.push_back(
        Format("Ekran  : %dx%d pikseli, %d bpp", facts.Screen.Width, facts.Screen.Height, facts.Screen.Depth));
    lines.push_back(CrashBlockSeparator());

    // Absent means that the map could not be read, and the block is left out; a list that was read
    // but is empty still gets its heading.
    if (facts.Modules) {
        lines.push_back("Załadowane moduły:"_w);
        for (const LoadedModule& module : *facts.Modules) {
            // Pads the address to at least eight digits, so 0x400000 prints as "[00400000] ". That
            // prefix is 11 characters wide, which is why the next line is indented by 11 to stand
            // under the path.
            lines.push_back(Format("[%.8llx] ", static_cast<unsigned long long>(module.Base)) + module.Path);
            lines.push_back(std::string(11, ' ') + "(brak informacji o wersji)");
        }
        lines.push_back(CrashBlockSeparator());
    }

    if (!facts.ActiveControls.empty()) {
        lines.push_back("Hierarchia zaznaczonych kontrolek:");
        lines.insert(lines.end(), facts.ActiveControls.begin(), facts.ActiveControls.end());
        lines.push_back(CrashBlockSeparator());
    }

    if (!facts.LogTail.empty()) {
        lines.push_back("Ostatnie wpisy dziennika programu:");
        lines.insert(lines.end(), facts.LogTail.begin(), facts.LogTail.end());
        lines.push_back(CrashBlockSeparator());
    }
    return lines;
}

std::filesystem::path CrashLogPath() { return platform::AppDataFolder() / platform::Win1250ToPath("błędy.log"_w); }

void AppendCrashLog(const std::filesystem::path& log, const std::string& reportText, DateTime now)
{
    // The error_code overload keeps a failure from throwing; if the folder is still missing, the
    // open below fails and the function returns.
    std::error_code ignored;
    std::filesystem::create_directories(log.parent_path(), ignored);
    // Binary mode keeps the CR LF pairs as written.
    std::ofstream out(log, std::ios::binary | std::ios::app);
    if (!out)
        return;
    std::string stamp = "===== " + util::DateToDotted(now) + " " + util::FormatHourMinute(now) + " ";
    // Fills the stamp with "=" up to the width of the rules above and below it.
    stamp.resize(kCrashReportWidth, '=');
    out << std::string(kCrashReportWidth, '=') << "\r\n"
        << stamp << "\r\n"
        << std::string(kCrashReportWidth, '=') << "\r\n"
        << reportText << "\r\n";
}

// At most 64 frames are captured, and the skipped ones count towards that limit. A skip beyond the
// captured frames gives an empty list.
std::vector<std::string> CaptureStack(int skip)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The array and its strings are one malloc block, so a single free releases them. The result
    // is null when memory runs out, and the raw addresses are listed instead.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::vector<std::string> lines;
    // This routine's own frame is skipped as well.
    for (int i = skip + 1; i < count; ++i)
        lines.push_back(symbols ? std::string(symbols.get()[i]) : Format("[%p]", frames[i]));
    return lines;
}

void InstallFatalSignalHandler(const std::filesystem::path& pendingFile)
{
    const std::string path = pendingFile.string();
    // The terminating NUL needs a byte too, so 4095 characters is the longest path that fits. With
    // a longer one no handler is installed, and the signals keep their current handling.
    if (path.size() >= sizeof(pendingPath))
        return;
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    // The first backtrace loads the unwinder; do it now, not in the handler.
    void* frames[4];
    backtrace(frames, 4);
    struct sigaction action {};
    action.sa_handler = FatalSignalHandler;
    // SA_RESETHAND restores the default action on entry, and SA_NODEFER leaves the signal
    // unblocked. Together they let the raise at the end of the handler terminate the program at
    // once; a blocked signal would stay pending until the handler returned.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &action, nullptr);
}

// No file means no crash was kept. IsException stays true, so the window and the report show the
// message built here.
std::optional<CrashInfo> TakePendingCrash(const std::filesystem::path& pendingFile)
{
    std::ifstream in(pendingFile, std::ios::binary);
    if (!in)
        return std::nullopt;
    CrashInfo info;
    std::string line;
    std::getline(in, line);
    info.ClassName = util::Trim(line);
    info.Message = "Program został przerwany przez sygnał "_w + info.ClassName + ".";
    while (std::getline(in, line))
        info.Stack.push_back(platform::Utf8ToWin1250(util::Trim(line)));
    in.close();
    struct stat status {};
    // The handler records no time, so the file's modification time stands in for it; it has to be
    // read before the file is removed. If stat fails, StackTime stays empty.
    if (::stat(pendingFile.c_str(), &status) == 0) {
        tm local{};
        localtime_r(&status.st_mtime, &local);
        char text[32];
        std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
        info.StackTime = text;
    }
    std::error_code ignored;
    // Removing the file keeps the same crash from being reported again at the following start.
    std::filesystem::remove(pendingFile, ignored);
    return info;
}

std::filesystem::path PendingCrashPath() { return platform::AppDataFolder() / "crash-pending.txt"; }

}  // namespace orv::app
