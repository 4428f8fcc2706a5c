#pragma once

// Restore points: earlier versions of the data files kept on the user's own
// disk.  Each release of the data makes a new point under
// <base folder>/restore/ that holds a copy of every file of the protected
// folders (the current company's data folder and the common folder) that
// changed since its last copy.
//
// Root folder layout:
//   folders.lst   one line per protected folder ever seen: the folder (with
//                 its trailing "/"), "*", its alias ("1", "2", ...)
//   0000000001/   a point: one subfolder per alias holding copied files
//   ~0000000002/  a point marked for cleaning, removed at the next start
//   toclean.lst   the names of the marked points ("~" + name), one a line
//
// From 110 points on, the oldest are marked until 99 remain, so that the new
// point makes 100.  Failed copies, renames and removals are not reported: a
// file that could not be copied is copied at the next point if it still
// differs.

#include <filesystem>
#include <string>
#include <vector>

namespace orv::app {

class TRestorePointsConfiguration {
public:
    // Always used with its trailing separator.
    std::filesystem::path RootFolder;
    // The protected folders and their aliases, parallel.
    std::vector<std::filesystem::path> Folders;
    std::vector<std::string> Aliases;

    // Appends the folder (it gets its trailing separator).
    void AddFolder(const std::filesystem::path& folder);
};

class TRestorePointsMaker : public TRestorePointsConfiguration {
public:
    // Makes one restore point; its folder is created only when a file is
    // copied into it.
    void Make();
    // Removes the points listed in toclean.lst and the list itself.
    static void CleanUp(const std::filesystem::path& rootFolder);

    // The existing points after the last Make, oldest first (the new one
    // included when it was created).
    const std::vector<std::string>& Points() const { return points_; }
    // The name of the point the last Make chose.
    const std::string& PointName() const { return pointName_; }

private:
    void ReadAliases();
    void ListPoints();
    void Prune();
    void ChooseName();
    void CopyChangedFiles();

    std::vector<std::string> points_;
    std::string pointName_;
};

// The root folder of the restore points under the program's base folder.
std::filesystem::path RestorePointsRoot(const std::filesystem::path& baseFolder);

}  // namespace orv::app
