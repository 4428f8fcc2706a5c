/*
 * Puts plain functions in front of the platform layer's processes, registry values, serial ports
 * and printers. Encodings change at this boundary: command-line parts go out as UTF-8, while
 * program paths and port names come back as Windows-1250. No function keeps state between calls,
 * so there is no set-up and no required order. The two page set-up functions share one key and one
 * table of value names, which fixes what each list position means.
 */
#include "util/system/system_services.h"

#include "platform/printers.h"
#include "platform/process_launcher.h"
#include "platform/system_info.h"
#include "platform/system_language.h"
#include "platform/win1250.h"
#include "util/prompts/user_prompts.h"
#include "util/system/desktop_services.h"
#include "util/system/shell.h"
#include "util/text/locale_compare.h"

#include <cmath>
#include <limits>
#include <vector>

namespace orv::util {
using namespace orv::literals;
using platform::RegistryRoot;

namespace {

constexpr std::string_view kPageSetupKey = "Software\\Microsoft\\Internet Explorer\\PageSetup";
// The order is the list format of ReadPageSetup and WritePageSetup: item 0 is the footer, item 5
// the top margin. A change here must go together with the count of 6 in WritePageSetup.
constexpr const char* kPageSetupValues[] = {"footer",      "header",       "margin_bottom",
                                            "margin_left", "margin_right", "margin_top"};

}  // namespace

void TrimAtNul(std::string& s)
{
    const size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
}

void StartProcess(std::string_view commandLine, int, TProcessInformation& info)
{
    std::vector<std::string> args;
    for (const std::string& part : platform::SplitCommandLine(commandLine))
        args.push_back(platform::Win1250ToUtf8(part));
    // Preset to the failure value of TProcessInformation, so a launch that stores no id reports
    // -1.
    pid_t pid = -1;
    platform::StartChildProcess(args, {}, pid);
    info.processId = pid;
}

bool IsProcessRunning(std::string_view executableName)
{
    for (const platform::TProcessEntry& p : platform::ListProcesses()) {
        // The paths are brought to Windows-1250 first because AnsiSameText folds the bytes of that
        // code page.
        if (AnsiSameText(platform::PathToWin1250(p.exe), executableName) ||
            AnsiSameText(platform::PathToWin1250(p.exe.filename()), executableName))
            return true;
    }
    return false;
}

std::string ReadRegistryString(std::string_view path, RegistryRoot root)
{
    // "Software\A\B" gives the key "Software\A" and the name "B"; without a backslash the key is
    // empty and the whole text is the name.
    const size_t slash = path.rfind('\\');
    const std::string_view key = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string value;
    platform::ReadRegistryValue(root, key, name, value);
    return value;
}

bool IsDotNetInstalled(int majorVersion)
{
    constexpr std::string_view key = "SOFTWARE\\Microsoft\\.NETFramework\\Policy";
    if (!platform::RegistryKeyExists(RegistryRoot::LocalMachine, key))
        return false;
    // The closing dot ends the number: major version 1 gives "v1.", which "v1.1" matches and
    // "v10.0" does not.
    const std::string prefix = "v" + std::to_string(majorVersion) + ".";
    for (const std::string& name : platform::RegistrySubkeys(RegistryRoot::LocalMachine, key))
        if (name.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

TStringList ListComPorts()
{
    TBusyCursor cursor;
    TStringList ports;
    for (const std::string& port : platform::ListSerialPorts())
        ports.Add(platform::Utf8ToWin1250(port));
    return ports;
}

bool SetDefaultPrinterProfile(int printerIndex)
{
    const std::vector<std::string> names = platform::PrinterNames();
    // Tested before the cast below, which would turn a negative index into a huge one; with no
    // printers every index is refused.
    if (printerIndex < 0 || printerIndex >= static_cast<int>(names.size()))
        return false;
    return platform::SetDefaultPrinter(names[static_cast<size_t>(printerIndex)]);
}

TStringList ReadPageSetup()
{
    TStringList values;
    for (const char* name : kPageSetupValues) {
        // A fresh text for each name, so a missing value adds an empty item and the later ones
        // keep their positions.
        std::string value;
        platform::ReadRegistryValue(RegistryRoot::CurrentUser, kPageSetupKey, name, value);
        values.Add(value);
    }
    return values;
}

void WritePageSetup(const TStringList& values)
{
    // Needs a list of at least six items, one for each name in kPageSetupValues.
    for (int i = 0; i < 6; ++i)
        platform::WriteRegistryValue(RegistryRoot::CurrentUser, kPageSetupKey, kPageSetupValues[i], values[i]);
}

std::string LanguageNameFromIsoCode(std::string_view code)
{
    std::string name = platform::PolishLanguageName(code);
    return name.empty() ? std::string(code) : name;
}

bool IsNonPolishLanguage(std::string_view code) { return !code.empty() && !AnsiSameText(code, "pl"); }

void ShowMailError(UserPrompts& prompts, std::string_view errorMessage)
{
    prompts.Show("Błąd podczas wysyłania wiadomości:\r\n"_w + std::string(errorMessage), PromptKind::kError,
                 PromptButtons::kOk);
}

std::string MakeRedirectLink(int number) { return std::string(kMakerSite) + "/r/" + std::to_string(number); }

bool OpenRedirectLink(int number, std::string_view suffix)
{
    // The suffix is appended as it stands, so a query has to bring its own "?".
    return ShellOpen(MakeRedirectLink(number) + std::string(suffix), {}, true);
}

// 0x00C08040 gives 0xC0.
std::uint8_t ColorBlueByte(std::uint32_t color) { return static_cast<std::uint8_t>((color >> 16) & 0xFF); }

std::int32_t TruncExtended(long double value)
{
    constexpr std::int32_t kIndefinite = std::numeric_limits<std::int32_t>::min();
    const long double t = std::trunc(value);
    // The range is tested after the fraction is cut, so 2147483647.9 still gives 2147483647. NaN
    // needs its own test because both comparisons are false for it, and casting a value outside
    // the range would be undefined.
    if (std::isnan(t) || t < static_cast<long double>(kIndefinite) ||
        t > static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return kIndefinite;
    return static_cast<std::int32_t>(t);
}

}  // namespace orv::util
