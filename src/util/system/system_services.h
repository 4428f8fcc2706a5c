#pragma once

// Small system services of the utility routines: starting and finding
// processes, registry values (the ini file of platform/registry_values.h),
// serial ports, the default printer, the browser's page set-up, language
// names, the e-mail error message and links to the maker's web site.
// Texts are Windows-1250.

#include "platform/registry_values.h"
#include "util/lists/string_list.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::util {

class UserPrompts;

// Cuts the text at its first byte 0.
void TrimAtNul(std::string& s);

// A process started by StartProcess; the caller waits for it
// (platform::WaitForProcess).  processId is -1 when it could not be started.
struct TProcessInformation {
    pid_t processId = -1;
};
// Starts the command line (cut by platform::SplitCommandLine; the first part
// is the program, nothing is expanded).  There are no windows to show here,
// so the show command is not used.
void StartProcess(std::string_view commandLine, int showCommand, TProcessInformation& info);

// True when a running process's program file name, or its full path, equals
// the name ignoring case.
bool IsProcessRunning(std::string_view executableName);

// The value "key\name" (split at the last "\") under the root; empty when
// the key or the value is missing.
std::string ReadRegistryString(std::string_view path, platform::RegistryRoot root);

// True when the key "SOFTWARE\Microsoft\.NETFramework\Policy" of the local
// machine exists and has a subkey named "v<major>." and more (case-sensitive).
bool IsDotNetInstalled(int majorVersion);

// The serial ports of the machine ("/dev/ttyS0" ...), with the busy cursor
// while they are searched.
TStringList ListComPorts();

// Makes the printer with this index in the system's printer list the
// default printer; false when there is none such or it could not be saved.
bool SetDefaultPrinterProfile(int printerIndex);

// The browser's page set-up values "footer", "header", "margin_bottom",
// "margin_left", "margin_right" and "margin_top", in this order (empty when
// missing), of the current user's key
// "Software\Microsoft\Internet Explorer\PageSetup"; WritePageSetup writes
// items 0 to 5 of such a list back.
TStringList ReadPageSetup();
void WritePageSetup(const TStringList& values);

// The Polish name of the language with this ISO 639 code ("de" gives
// "niemiecki"), the code itself when it is unknown.
std::string LanguageNameFromIsoCode(std::string_view code);
// True when the code is not empty and is not "pl" (ignoring case).
bool IsNonPolishLanguage(std::string_view code);

// Shows "Błąd podczas wysyłania wiadomości:", a line break and the error's
// message as an error message.
void ShowMailError(UserPrompts& prompts, std::string_view errorMessage);

// The maker's web site, and its redirect links: kMakerSite + "/r/" + number.
inline constexpr std::string_view kMakerSite = "http://www.orvanta.pl";
std::string MakeRedirectLink(int number);
// Opens the link followed by the suffix (a query, for example) with the busy
// cursor.
bool OpenRedirectLink(int number, std::string_view suffix = {});

// Bits 16 to 23 of a colour value (its blue component).
std::uint8_t ColorBlueByte(std::uint32_t color);
// The value rounded toward zero as a 32-bit integer; the smallest 32-bit
// integer for a value outside that range (or not a number).
std::int32_t TruncExtended(long double value);

}  // namespace orv::util
