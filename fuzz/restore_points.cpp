// The lists of the restore points (folders.lst: a protected folder, "*"
// and its alias per line, "$D" and "$C" in the input standing for the two
// protected folders; toclean.lst: the marked points), of any content,
// with the points' folders beside them: a point is made and the marked
// points cleaned up.  Nothing outside the root of the points changes, the
// protected folders keep their files, and a made point holds copies of
// them.

#include "fuzz_support.h"

#include "app/points/restore_points.h"

#include <set>
#include <string>
#include <utility>

namespace fs = std::filesystem;
using orv::app::TRestorePointsMaker;

namespace {

// Every entry below the folder with the bytes of its files, but those
// below the folder left out.
std::set<std::string> Tree(const fs::path& folder, const fs::path& leftOut = {})
{
    std::set<std::string> tree;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!leftOut.empty() && it->path() == leftOut) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string relative = it->path().lexically_relative(folder).string();
        tree.insert(relative + (it->is_regular_file() ? "=" + orv::fuzz::ReadFile(it->path()) : "/"));
    }
    return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view folders = input.Text();
    const std::string_view toClean = input.Text();

    const fs::path run = orv::fuzz::FreshFolder("run");
    std::error_code ec;
    const fs::path root = run / "base" / "restore";
    const fs::path company = run / "data";
    const fs::path common = run / "common";
    fs::create_directories(root);
    fs::create_directories(company / "sub");
    fs::create_directories(common);
    orv::fuzz::WriteFile(company / "data.db", "baza");
    orv::fuzz::WriteFile(company / "sub" / "x", "pod");
    orv::fuzz::WriteFile(common / "common.db", "wspolna");
    orv::fuzz::WriteFile(run / "base" / "keep", "keep");
    std::string list(folders);
    for (const auto& [mark, folder] : {std::pair<std::string, fs::path>{"$D", company}, {"$C", common}})
        for (size_t at = list.find(mark); at != std::string::npos; at = list.find(mark, at + 1))
            list.replace(at, mark.size(), (folder / "").string());
    orv::fuzz::WriteFile(root / "folders.lst", list);
    orv::fuzz::WriteFile(root / "toclean.lst", toClean);
    // Points and marked points of any names that a file may have.
    while (!input.Empty()) {
        const std::string name(input.Text());
        if (name.empty() || name.size() > 100 || name.find('/') != std::string::npos || name == "." || name == "..")
            continue;
        fs::create_directories(root / name / "1", ec);
        orv::fuzz::WriteFile(root / name / "1" / "data.db", "stara");
    }
    const std::set<std::string> dataBefore = Tree(company);
    const std::set<std::string> commonBefore = Tree(common);
    const std::set<std::string> outsideBefore = Tree(run, root);

    if (choice & 1)
        TRestorePointsMaker::CleanUp(root);
    TRestorePointsMaker maker;
    maker.RootFolder = root;
    maker.AddFolder(company);
    maker.AddFolder(common);
    maker.Make();
    if (choice & 2)
        TRestorePointsMaker::CleanUp(root);

    ORV_FUZZ_CHECK(Tree(company) == dataBefore);
    ORV_FUZZ_CHECK(Tree(common) == commonBefore);
    ORV_FUZZ_CHECK(Tree(run, root) == outsideBefore);
    ORV_FUZZ_CHECK(maker.Aliases.size() == maker.Folders.size());
    for (const std::string& alias : maker.Aliases) {
        ORV_FUZZ_CHECK(!alias.empty() && alias != "." && alias != "..");
        ORV_FUZZ_CHECK(alias.find('/') == std::string::npos);
    }
    fs::remove_all(run, ec);
    return 0;
}
