#pragma once

// Facts about this system taken from /proc, /sys and the C library: the
// running processes, whether the machine has a network address, and its
// serial ports.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orv::platform {

struct TProcessEntry {
    pid_t pid = 0;
    // The program file; for a process whose /proc/<pid>/exe cannot be read
    // (another user's), the path the process was started with.
    std::filesystem::path exe;
};

// Every process /proc lists, with its program file (UTF-8 paths).
std::vector<TProcessEntry> ListProcesses();

// True when an interface that is up and not a loopback has an IPv4 address
// other than 0.0.0.0 and 127.x.x.x, or a global IPv6 address.
bool HasNetworkAddress();

// The serial ports of the machine as device paths ("/dev/ttyS0",
// "/dev/ttyUSB0", "/dev/ttyACM0" ...) in the order of their kind and number:
// the tty devices under sysClassTty that belong to a device, the built-in
// ttyS ports only when a port type is known for them.
std::vector<std::string> ListSerialPorts(const std::filesystem::path& sysClassTty = "/sys/class/tty");

}  // namespace orv::platform
