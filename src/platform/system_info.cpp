/*
 * Asks the kernel and the C library afresh on each call and keeps nothing between calls.
 * ListProcesses and ListSerialPorts walk a folder of kernel entries, pick them by name with
 * AllDigits and read small files or links beneath them. HasNetworkAddress goes through the
 * interface list instead. A source that cannot be opened gives an empty list or false, not an
 * error.
 */
#include "platform/system_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <tuple>

namespace orv::platform {
namespace fs = std::filesystem;

namespace {

// False for empty text, so a bare "ttyS" is no port and std::stol is never given a name without
// digits.
bool AllDigits(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first argument of /proc/<pid>/cmdline.
fs::path StartedAs(const fs::path& procEntry)
{
    // The arguments in cmdline are separated by NUL bytes, so reading up to the first one gives
    // the program. A file that is empty or cannot be read gives an empty path.
    std::ifstream in(procEntry / "cmdline", std::ios::binary);
    std::string first;
    std::getline(in, first, '\0');
    return fs::path(first);
}

bool IsUsableAddress(const sockaddr* address)
{
    // getifaddrs leaves the address null for an interface that has none.
    if (address == nullptr)
        return false;
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        const uint32_t a = ntohl(in->sin_addr.s_addr);
        return a != 0 && (a >> 24) != 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        const in6_addr& a = in6->sin6_addr;
        // Link-local addresses are refused because an interface gives itself one without any
        // network behind it.
        return !IN6_IS_ADDR_UNSPECIFIED(&a) && !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_LINKLOCAL(&a) &&
               !IN6_IS_ADDR_V4MAPPED(&a);
    }
    return false;
}

std::string ReadFirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

std::vector<TProcessEntry> ListProcesses()
{
    std::vector<TProcessEntry> processes;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (!AllDigits(name))
            continue;
        TProcessEntry p;
        p.pid = static_cast<pid_t>(std::stol(name));
        // Kept apart from the loop's error: a process may end between being listed and being read,
        // and that must not stop the listing.
        std::error_code linkError;
        p.exe = fs::read_symlink(entry.path() / "exe", linkError);
        if (linkError) {
            p.exe = StartedAs(entry.path());
        } else {
            // A program file replaced while running reads "path (deleted)".
            std::string text = p.exe.string();
            const std::string deleted = " (deleted)";
            if (text.size() > deleted.size() &&
                text.compare(text.size() - deleted.size(), deleted.size(), deleted) == 0)
                p.exe = text.substr(0, text.size() - deleted.size());
        }
        // A process with neither a readable link nor a command line, as kernel threads are, is
        // left out.
        if (!p.exe.empty())
            processes.push_back(std::move(p));
    }
    return processes;
}

bool HasNetworkAddress()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    // Stops at the first usable address; the list is freed whether or not one was found.
    for (const ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next)
        found = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_LOOPBACK) == 0 && IsUsableAddress(i->ifa_addr);
    ::freeifaddrs(list);
    return found;
}

std::vector<std::string> ListSerialPorts(const fs::path& sysClassTty)
{
    struct TPort {
        std::string kind;
        long number;
        std::string name;
    };
    std::vector<TPort> ports;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(sysClassTty, ec)) {
        const std::string name = entry.path().filename().string();
        std::string kind;
        for (const char* k : {"ttyS", "ttyUSB", "ttyACM", "ttyAMA", "rfcomm"}) {
            const std::string prefix = k;
            // The rest of the name must be a number: "ttyS0" is of kind "ttyS", while "tty1" and
            // "ttyS0x" are of no kind and are skipped below.
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                AllDigits(name.substr(prefix.size())))
                kind = prefix;
        }
        std::error_code e;
        if (kind.empty() || !fs::exists(entry.path() / "device", e))
            continue;
        // The kernel lists every possible built-in port; type 0 is "none".
        if (kind == "ttyS" && ReadFirstLine(entry.path() / "type") == "0")
            continue;
        // The number is kept as a number so that ttyS2 sorts before ttyS10, which a comparison of
        // names would turn round.
        ports.push_back({kind, std::strtol(name.c_str() + kind.size(), nullptr, 10), name});
    }
    // Kinds sort by their bytes, not in the order of the list above: rfcomm, ttyACM, ttyAMA, ttyS,
    // ttyUSB.
    std::sort(ports.begin(), ports.end(),
              [](const TPort& a, const TPort& b) { return std::tie(a.kind, a.number) < std::tie(b.kind, b.number); });
    std::vector<std::string> names;
    for (const TPort& p : ports)
        names.push_back("/dev/" + p.name);
    return names;
}

}  // namespace orv::platform
