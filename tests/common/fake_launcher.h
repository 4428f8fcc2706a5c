#pragma once

// A program launcher for tests: records what would have been started and
// starts nothing.  It replaces the real launcher for its lifetime.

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

    std::vector<std::vector<std::string>> calls;
    std::vector<std::filesystem::path> folders;
    bool result = true;  // what Launch answers
};

}  // namespace orv::test
