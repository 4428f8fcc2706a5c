#pragma once

// Temporary files the output and template parts ask for: unused names
// "orvanta~" plus two random letters or digits (five without the prefix)
// plus the extension.  Each file is created empty at once, exclusively, so
// that no other process can take the name between the check and the use;
// the system's temporary files go into a folder of the user's own
// ("orvanta-<uid>" in the temporary folder, mode 0700).  Every name made is
// recorded, and the files still there are deleted at exit.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv::app {

struct TempFileOptions {
    // In the print-template folder instead of the temporary folder.
    bool InTemplateFolder = false;
    // No "orvanta~" prefix and five random characters.
    bool NoPrefix = false;
};

class TempFiles {
public:
    // random(n): n random lower-case letters or digits.
    TempFiles(std::filesystem::path tempFolder, std::filesystem::path templateFolder,
              std::function<std::string(int)> random = {});

    // The name of a new empty file (extension with its dot); throws
    // orv::Error when the folder cannot take one.
    std::filesystem::path MakeTempFileName(const std::string& extension, TempFileOptions options = {});
    const std::vector<std::filesystem::path>& Recorded() const { return recorded_; }
    // Deletes the recorded files still present; a file that cannot be
    // deleted stays.
    void DeleteRecorded();

    // The user's own temporary folder below the system's.
    static std::filesystem::path UserTempFolder();

private:
    std::filesystem::path tempFolder_;
    std::filesystem::path templateFolder_;
    std::function<std::string(int)> random_;
    std::vector<std::filesystem::path> recorded_;
};

}  // namespace orv::app
