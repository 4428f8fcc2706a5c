#pragma once

// A program launcher for tests: records what would have been started and
// starts nothing; a watched program ends at once with the status set.  It
// replaces the real launcher for its lifetime.

#include "platform/process_launcher.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::test {

class FakeLauncher : public orv::platform::IProgramLauncher {
public:
    FakeLauncher() { orv::platform::SetProgramLauncher(this); }
    ~FakeLauncher() override { orv::platform::SetProgramLauncher(nullptr); }
    FakeLauncher(const FakeLauncher&) = delete;
    FakeLauncher& operator=(const FakeLauncher&) = delete;

    bool Launch(const std::vector<std::string>& args, const std::filesystem::path& folder) override
    {
        calls.push_back(args);
        folders.push_back(folder);
        return result;
    }
    // Recorded as Launch; the program "ends" at once with exitCode.
    orv::platform::TProgramWatch LaunchWatched(const std::vector<std::string>& args,
                                               const std::filesystem::path& folder) override
    {
        if (!Launch(args, folder))
            return {};
        return orv::platform::TProgramWatch::Ended(exitCode);
    }

    std::vector<std::vector<std::string>> calls;
    std::vector<std::filesystem::path> folders;
    bool result = true;  // what Launch answers
    int exitCode = 0;    // how a watched program ends (xdg-open: 0 opened)
};

}  // namespace orv::test
