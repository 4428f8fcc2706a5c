/*
 * Builds argument vectors for the desktop's helper programs and hands them to a temporary
 * ProgramLauncher. File names and addresses are looked at for a leading dash first, because the
 * helper would read it as an option: paths get a prefix, mail addresses are refused. Nothing is
 * kept between calls.
 */
#include "platform/desktop_shell.h"

#include "platform/process_launcher.h"

namespace orv::platform {
namespace fs = std::filesystem;

namespace {

// A path or address that a program's option parser cannot mistake for an
// option.
std::string NotAnOption(const std::string& target)
{
    return !target.empty() && target[0] == '-' ? "./" + target : target;
}

bool IsSafeAddress(const std::string& address) { return !address.empty() && address[0] != '-'; }

}  // namespace

bool OpenWithDefaultProgram(const std::string& target)
{
    if (target.empty())
        return false;
    return ProgramLauncher().Launch({"xdg-open", NotAnOption(target)}, {});
}

TProgramWatch OpenWithDefaultProgramWatched(const std::string& target)
{
    if (target.empty())
        return {};
    return ProgramLauncher().LaunchWatched({"xdg-open", NotAnOption(target)}, {});
}

bool OpenPrinterSettings()
{
    // The second program is tried only when the first launch reports failure, so a success never
    // opens both.
    return ProgramLauncher().Launch({"system-config-printer"}, {}) ||
           ProgramLauncher().Launch({"xdg-open", "http://localhost:631/admin"}, {});
}

bool ComposeMail(const TMailDraft& draft)
{
    std::vector<std::string> args{"xdg-email", "--utf8"};
    // The loop runs over pointers to the lists, so comparing the pointer picks the option: two cc
    // addresses become --cc a --cc b.
    for (const auto* list : {&draft.cc, &draft.bcc}) {
        for (const std::string& address : *list) {
            if (!IsSafeAddress(address))
                return false;
            args.push_back(list == &draft.cc ? "--cc" : "--bcc");
            args.push_back(address);
        }
    }
    if (!draft.subject.empty()) {
        args.push_back("--subject");
        args.push_back(draft.subject);
    }
    if (!draft.body.empty()) {
        args.push_back("--body");
        args.push_back(draft.body);
    }
    for (const fs::path& file : draft.attachments) {
        args.push_back("--attach");
        args.push_back(NotAnOption(file.string()));
    }
    // Recipients follow as bare arguments with no option before them. A refusal returns before the
    // launch, so no half-filled message opens.
    for (const std::string& address : draft.to) {
        if (!IsSafeAddress(address))
            return false;
        args.push_back(address);
    }
    return ProgramLauncher().Launch(args, {});
}

}  // namespace orv::platform
