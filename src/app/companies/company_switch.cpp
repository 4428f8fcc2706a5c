/*
 * Switches the running program between own companies and works on the data files while the
 * databases are closed. ReloadCompany is the centre: the window releases the company, the
 * databases close, a restore point is made, one file operation runs, and the chosen company is
 * opened. The file helpers report failures as lists of texts, where an empty list means success,
 * and a replacement is compared with its source before it is swapped in. DeleteCurrentCompany
 * builds on the switch: it archives the folder while moving to the next company and deletes it
 * only once the bin has taken the archive.
 */
#include "app/companies/company_switch.h"
#include "app/log_category.h"

#include "app/points/restore_points.h"
#include "app/session/session.h"
#include "app/system/temp_dir.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/ini_copy.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/archive/zip_archive.h"
#include "util/files/file_names.h"
#include "util/files/files.h"
#include "util/random_bytes.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

namespace {

std::string Shown(const fs::path& path) { return platform::PathToWin1250(path); }

// A path that ends in a separator has an empty filename, so "data/firma/" becomes "data/firma".
// Without this, Sibling would have no name to extend, and two spellings of one folder would
// compare as different.
fs::path WithoutSeparator(fs::path folder)
{
    if (!folder.has_filename())
        folder = folder.parent_path();
    return folder;
}

// Finds a free name beside the folder: for "firma" and ".new" it tries "firma.new", then
// "firma.new2", "firma.new3" and so on, so a leftover folder is not reused. Keeping the same
// parent lets ReplaceFolderVerified swap folders by renaming.
fs::path Sibling(const fs::path& folder, const std::string& suffix)
{
    const fs::path plain = WithoutSeparator(folder);
    fs::path candidate = plain.parent_path() / (plain.filename().string() + suffix);
    for (int i = 2; fs::exists(candidate); ++i)
        candidate = plain.parent_path() / (plain.filename().string() + suffix + std::to_string(i));
    return candidate;
}

std::vector<std::string> CopyFolder(const fs::path& source, const fs::path& target)
{
    std::vector<std::string> failures;
    if (!util::CopyFolderTree(source, target, ""))
        failures.push_back("Nie udało się skopiować folderu „"_w + Shown(source) + "” do „"_w + Shown(target) + "”."_w);
    // The comparison runs even after a failed copy, so the list can hold the general failure and
    // also the files that differ.
    for (std::string& difference : CompareFolderTrees(source, target))
        failures.push_back(std::move(difference));
    return failures;
}

void Append(std::vector<std::string>& to, std::vector<std::string> from)
{
    for (std::string& text : from)
        to.push_back(std::move(text));
}

}  // namespace

const std::vector<std::string>& CommonFileNames()
{
    static const std::vector<std::string> names = {"kodinfo.lst", "vatinfo.lst", "common.db", "przeltyt.dat",
                                                   "parametry.dat"};
    return names;
}

std::vector<std::string> CopyCommonFiles(const fs::path& from, const fs::path& to)
{
    std::vector<std::string> failures;
    std::error_code error;
    fs::create_directories(to, error);
    for (const std::string& name : CommonFileNames()) {
        // A common file missing from the source is skipped and does not count as a failure; a file
        // of that name in the target then stays.
        if (!fs::exists(from / name))
            continue;
        // Written beside the target first, so that a failed copy keeps the
        // old file whole.
        const fs::path temp = to / (name + ".new");
        error.clear();
        fs::copy_file(from / name, temp, fs::copy_options::overwrite_existing, error);
        // The copy is read back before the rename puts it over the old file. Differing bytes
        // become an io_error, so they take the same failure path as a copy or rename that failed.
        if (!error && util::LoadFileToString(temp) == util::LoadFileToString(from / name))
            fs::rename(temp, to / name, error);
        else if (!error)
            error = std::make_error_code(std::errc::io_error);
        if (error) {
            fs::remove(temp, error);
            failures.push_back("Nie udało się skopiować pliku „"_w + Shown(from / name) + "”."_w);
        }
    }
    return failures;
}

// Works in one direction only: files that exist just in the copy are not reported. Folders are not
// compared themselves, so an empty one missing from the copy makes no difference.
std::vector<std::string> CompareFolderTrees(const fs::path& source, const fs::path& copy)
{
    std::vector<std::string> differences;
    std::error_code error;
    for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError))
            continue;
        const fs::path relative = fs::relative(it->path(), source, entryError);
        const fs::path copied = copy / relative;
        // Sizes are compared first, so the contents are loaded only when the lengths agree.
        bool same = fs::exists(copied, entryError) && fs::file_size(copied, entryError) == it->file_size(entryError);
        if (same) {
            try {
                same = util::LoadFileToString(copied) == util::LoadFileToString(it->path());
            } catch (const orv::Error& error) {
                // A file that cannot be read counts as different, which keeps an unproved copy
                // from passing as complete.
                qCWarning(app::Log) << "comparing a copied file:" << platform::Win1250ToUtf8(error.what()).c_str();
                same = false;
            }
        }
        if (!same)
            differences.push_back("Plik „"_w + Shown(relative) + "” nie został skopiowany w całości."_w);
    }
    // An error in the walk ends the loop early. Without this entry, a source read only in part
    // could return an empty list and look like a full match.
    if (error)
        differences.push_back("Nie można odczytać folderu „"_w + Shown(source) + "”."_w);
    return differences;
}

ArchiveCheck TryArchiveFolder(const fs::path& folder, const fs::path& zipFile)
{
    ArchiveCheck check{.Complete = util::ZipFolderToFile(folder, zipFile, true, "")};
    if (check.Complete) {
        try {
            const QTemporaryDir copyDir = MakeTempDir();
            const fs::path copy = TempDirPath(copyDir);
            const util::UnzipResult unpacked = util::UnzipFileToFolder(zipFile, copy, "");
            check.Complete = unpacked && CompareFolderTrees(folder, copy).empty();
            // A damaged archive leaves Problem empty, so the caller shows only its general text;
            // other unpacking failures pass on their own message.
            if (!unpacked && unpacked.Failure != util::UnzipFailure::kDamaged)
                check.Problem = unpacked.Message;
        } catch (const orv::Error& error) {
            qCWarning(app::Log) << "checking an archive:" << platform::Win1250ToUtf8(error.what()).c_str();
            check.Complete = false;
        }
    }
    if (!check.Complete) {
        std::error_code ignored;
        fs::remove(zipFile, ignored);
    }
    return check;
}

// Works with up to three folders side by side, for example "firma", "firma.new" and "firma.old".
// The slow copying and comparing touch only "firma.new", and the folder itself changes just
// through the two renames.
std::vector<std::string> ReplaceFolderVerified(const fs::path& folder, const fs::path& source)
{
    const fs::path target = WithoutSeparator(folder);
    const fs::path fresh = Sibling(target, ".new");
    std::vector<std::string> failures = CopyFolder(source, fresh);
    if (!failures.empty()) {
        util::DeleteFolderTree(fresh);
        return failures;
    }
    const fs::path old = Sibling(target, ".old");
    std::error_code error;
    // When the target does not exist there is nothing to set aside, error stays clear, and the
    // fresh copy is renamed straight into place.
    if (fs::exists(target))
        fs::rename(target, old, error);
    if (!error)
        fs::rename(fresh, target, error);
    if (error) {
        // Put the old folder back where it was.
        std::error_code ignored;
        // If the first rename failed, the target is still there and nothing is moved. If the
        // second failed, the target is gone and the old folder gets its name back.
        if (fs::exists(old) && !fs::exists(target))
            fs::rename(old, target, ignored);
        util::DeleteFolderTree(fresh);
        failures.push_back("Nie udało się zastąpić folderu „"_w + Shown(target) + "”."_w);
        return failures;
    }
    // The old data goes only after the new folder has its final name. The result of this deletion
    // is not added to the failures.
    util::DeleteFolderTree(old);
    return failures;
}

ReloadResult ReloadCompany(Session& session, size_t company, const ReloadRequest& request, CompanySwitchWindow& window)
{
    ReloadResult result;
    // Nothing has been closed or changed yet, so a cancelled edit can return with Switched still
    // false.
    if (!window.FinishEditing())
        return result;
    result.Switched = true;
    window.BeginSwitch();
    // Must come before CloseDatabases, because the window writes the company's options and lists
    // back here.
    window.ReleaseCompany();
    session.CloseDatabases(true);

    // These are copies, taken before Folders().Data is changed to the other company's folder
    // further down; the file operation works on the company being left.
    const fs::path companyFolder = session.Folders().Data;
    const fs::path mainFolder = session.Folders().Common;
    TRestorePointsMaker points;
    points.RootFolder = RestorePointsRoot(session.Folders().Base);
    points.AddFolder(companyFolder);
    // A company may keep its data in the common folder itself; the folder is then added to the
    // restore point only once.
    if (WithoutSeparator(mainFolder) != WithoutSeparator(companyFolder))
        points.AddFolder(mainFolder);
    points.Make();

    switch (request.Mode) {
    case ReloadMode::kNone: break;
    case ReloadMode::kCopyOut:
        Append(result.Failures, CopyFolder(companyFolder, request.Path));
        Append(result.Failures, CopyCommonFiles(mainFolder, request.CommonFilesFolder));
        break;
    case ReloadMode::kReplace:
        if (fs::exists(request.Path)) {
            Append(result.Failures, ReplaceFolderVerified(companyFolder, request.Path));
            // The common files follow only when the company folder was replaced without failures,
            // so a failed replacement leaves them unchanged too.
            if (result.Failures.empty() && !request.CommonFilesFolder.empty())
                Append(result.Failures, CopyCommonFiles(request.CommonFilesFolder, mainFolder));
        }
        break;
    case ReloadMode::kArchive:
        if (const ArchiveCheck check = TryArchiveFolder(companyFolder, request.Path); !check)
            result.Failures.push_back("Nie udało się spakować folderu „"_w + Shown(companyFolder) + "”."_w +
                                      (check.Problem.empty() ? "" : " " + check.Problem));
        break;
    case ReloadMode::kReplaceCommon:
        Append(result.Failures, CopyCommonFiles(request.CommonFilesFolder, mainFolder));
        break;
    }

    // Reached even when the file operation failed, so the program ends up with a company open. The
    // index is set first because the data folder is worked out from the current company, and the
    // window loads only after the databases are open.
    session.SetCurrentCompany(company);
    session.Folders().Data = CompanyDataFolder(mainFolder, session.CurrentCompany());
    session.OpenDatabases();
    window.LoadCompany();
    window.EndSwitch();
    return result;
}

std::string CompanyName(Session& session, size_t company)
{
    // The open store serves only the current company; for others, or while the databases are
    // closed, data.db is opened just for this reading.
    if (company == session.CurrentCompanyIndex() && session.DatabasesOpen())
        return session.Adresy().ReadString("Moja firma", "nazwa", "");
    const fs::path file =
        CompanyDataFolder(session.Folders().Common, session.Companies().Items().at(company)) / "data.db";
    if (!fs::exists(file))
        return {};
    store::TSqliteFile data(file);
    store::TSqliteBiggerIniFile adresy(data, "adresy");
    return adresy.ReadString("Moja firma", "nazwa", "");
}

// Each random byte picks one of 62 characters, which is then lowered: byte 200 gives 200 % 62 =
// 14, "E", stored as "e". Lowering leaves 36 different characters, so there are 36 * 36 * 36 =
// 46656 possible identifiers.
std::string NewCompanyId(const TMojeFirmyLista& companies)
{
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string id;
    do {
        std::string bytes;
        util::GetRandomBytes(3, bytes);
        id.clear();
        for (unsigned char byte : bytes)
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(kDigits[byte % 62])));
    } while (companies.FindById(id));
    return id;
}

size_t AddOwnCompany(Session& session, const std::string& name)
{
    TMojaFirma company{.Id = NewCompanyId(session.Companies()), .Path = {}};
    const fs::path folder = CompanyDataFolder(session.Folders().Common, company);
    fs::create_directories(folder);
    {
        store::TSqliteFile data(folder / "data.db");
        store::TSqliteBiggerIniFile adresy(data, "adresy");
        adresy.WriteString("Moja firma", "nazwa", name);
        store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
        store::Write(ovconfig, store::FrameSettings::kOwnCompanies, true);
        store::TSqliteBiggerIniFile skarb(data, "skarb");
        // The sections can be copied only from an open store; otherwise the new company starts
        // without them.
        if (session.DatabasesOpen())
            store::CopyMissingIniSections(session.Skarb(), skarb);
    }
    // The company joins the list after its data has been written and the block above has closed
    // its database, so an exception before this point leaves the list as it was.
    session.Companies().Items().push_back(std::move(company));
    return session.Companies().Items().size() - 1;
}

std::optional<size_t> FindNextCompany(const Session& session)
{
    const auto& items = session.Companies().Items();
    if (items.size() < 2)
        return std::nullopt;
    const size_t current = session.CurrentCompanyIndex();
    // Wraps around: with three companies and current 2, (2 + 1) % 3 gives 0.
    return (current + 1) % items.size();
}

DeleteOutcome DeleteCurrentCompany(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                                   DeletedCompanyBin& bin)
{
    const std::optional<size_t> next = FindNextCompany(session);
    if (!next)
        return DeleteOutcome::kNotDeleted;
    const size_t current = session.CurrentCompanyIndex();
    const std::string question = "Czy na pewno chcesz usunąć Moją firmę „%s”?"_w;
    // The name is spliced in around the "%s" and not passed through a formatter, so a percent sign
    // in it stays plain text.
    std::string text = question.substr(0, question.find("%s")) + CompanyName(session, current) +
                       question.substr(question.find("%s") + 2);
    if (prompts.Show(text, util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return DeleteOutcome::kNotDeleted;

    // Copied before the switch, since afterwards the session's current company and data folder are
    // those of the next one.
    const TMojaFirma deleted = session.CurrentCompany();
    const fs::path folder = session.Folders().Data;
    const fs::path zipFile = util::MakeRandomFileName(util::GetTempFolder(), ".tmp");
    const ReloadResult reload =
        ReloadCompany(session, *next, {.Mode = ReloadMode::kArchive, .CommonFilesFolder = {}, .Path = zipFile}, window);
    if (!reload.Switched)
        return DeleteOutcome::kNotDeleted;
    // The bin is asked only when the archive was made without failures. The next company is
    // already open by now, and it stays open when the deletion is given up.
    const bool kept = reload.Failures.empty() && bin.TakeCompanyArchive(zipFile, deleted.Id);
    if (!kept) {
        std::error_code ignored;
        fs::remove(zipFile, ignored);
        prompts.Show("Nie udało się zapisać kopii danych usuwanej firmy. Firma nie została usunięta."_w,
                     util::PromptKind::kError, util::PromptButtons::kOk);
        return DeleteOutcome::kArchiveFailed;
    }
    // A company whose data lies in the common folder loses its list entry but keeps the folder,
    // which the other companies need.
    if (WithoutSeparator(folder) != WithoutSeparator(session.Folders().Common))
        util::DeleteFolderTree(folder);
    auto& items = session.Companies().Items();
    const std::string nowCurrent = session.CurrentCompany().Id;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(current));
    // Erasing shifts the later entries down, so the open company is found again by its identifier.
    // Deleting index 0 of three switches to index 1, which becomes 0 after the erase.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Id == nowCurrent)
            session.SetCurrentCompany(i);
    return DeleteOutcome::kDeleted;
}

std::string MainWindowCaption(const std::string& title, size_t companyCount, const std::string& companyName,
                              const std::string& userFullName)
{
    std::string caption = title;
    if (companyCount > 1)
        caption += " - [Moja firma: " + companyName + "]";
    if (!userFullName.empty())
        caption += " - [Użytkownik: "_w + userFullName + "]";
    return caption;
}

}  // namespace orv::app
