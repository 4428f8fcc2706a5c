#pragma once

// The crash report: what the crash-report window shows of an error that
// reached the program's error handling, the report blocks it completes
// (stack, system, loaded modules, focused controls), the log file
// "błędy.log" it is appended to, and the handler of fatal signals that
// keeps the stack of a crash for the next start.  Texts are Windows-1250.

#include "util/dates/date_time.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

constexpr int kCrashReportWidth = 78;
// A line of 78 "-".
std::string CrashBlockSeparator();

struct CrashInfo {
    std::string ClassName;
    // Empty for an object that is not an exception.
    std::string Message;
    bool IsException = true;
    // The worker thread the error came from; empty for the main thread.
    std::string ThreadDescription;
    std::uintptr_t Address = 0;
    // Empty when no stack was recorded.
    std::vector<std::string> Stack;
    std::string StackTime;
};

// The facts of an exception: its class name (demangled), its message, and
// the stack recorded where it was caught.
CrashInfo CrashInfoFromException(std::exception_ptr error, std::string threadDescription = {});

// The message (or the class name of an object that is not an exception) with
// a "." appended when it does not end with one, line breaks made CR LF.
std::string CrashLabelText(const CrashInfo& info);
// The first lines of the details: the advice to send the report, the class,
// the message, the thread or the address, each block closed by a separator.
std::vector<std::string> CrashIntroLines(const CrashInfo& info);

struct SystemFacts {
    std::string SystemName;
    std::string Edition;
    int Major = 0;
    int Minor = 0;
    int Build = 0;
    std::string ServicePack;
    std::string CpuVendor;
    std::string CpuName;
    int CpuMhz = 0;
    // The flags of /proc/cpuinfo.
    std::vector<std::string> CpuFlags;
    bool FdivBug = false;
    std::int64_t MemoryMb = 0;
    std::int64_t FreeMemoryMb = 0;
};
// Read from procRoot (/proc) and os-release; what cannot be read stays empty.
SystemFacts ReadSystemFacts(const std::filesystem::path& procRoot = "/proc",
                            const std::filesystem::path& osRelease = "/etc/os-release");

struct LoadedModule {
    std::uintptr_t Base = 0;
    std::string Path;
};
// The files mapped into the process with their lowest address, sorted by
// path; nothing when the map cannot be read.
std::optional<std::vector<LoadedModule>> ReadLoadedModules(const std::filesystem::path& procRoot = "/proc");

struct ScreenFacts {
    int Width = 0;
    int Height = 0;
    int Depth = 0;
};

struct ReportFacts {
    SystemFacts System;
    std::optional<std::vector<LoadedModule>> Modules;
    ScreenFacts Screen;
    // "Class \"caption\"" from the focused control up through its parents.
    std::vector<std::string> ActiveControls;
    // The last lines of the program's log (Windows-1250), oldest first.
    std::vector<std::string> LogTail;
};

// How many of the log's last lines a report carries.
inline constexpr std::size_t kReportLogLines = 20;
// The report blocks, each closed by a separator.
std::vector<std::string> CrashReportBlocks(const CrashInfo& info, const ReportFacts& facts);

// The program's application-data folder + "błędy.log".
std::filesystem::path CrashLogPath();
// Appends the report to the log with a time-stamp header of the report's
// width; write errors are left alone.
void AppendCrashLog(const std::filesystem::path& log, const std::string& reportText, DateTime now);

// The stack of the calling thread, innermost first, without the first skip
// frames.
std::vector<std::string> CaptureStack(int skip = 0);

// A fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes its name
// and the stack to pendingFile, then ends the program as the signal would.
void InstallFatalSignalHandler(const std::filesystem::path& pendingFile);
// The crash a fatal signal left in pendingFile, which is removed.
[[nodiscard]] std::optional<CrashInfo> TakePendingCrash(const std::filesystem::path& pendingFile);
// Where the handler keeps a crash for the next start.
std::filesystem::path PendingCrashPath();

}  // namespace orv::app
