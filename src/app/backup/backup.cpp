/*
 * Packs the data folders of all own companies into one archive and puts them back from such an
 * archive. Both directions work through a temporary folder: a backup gathers copies there before
 * packing, and a restore unpacks there before it touches current data. The folder names "data",
 * "data.<id>" and "common" link the two, so a change to them in one direction must be made in the
 * other. The current company is left to ReloadCompany, while the others are copied directly.
 * Failures are gathered as texts and shown together at the end.
 */
#include "app/backup/backup.h"

#include "app/backup/text_store_files.h"
#include "app/session/session.h"
#include "app/system/temp_dir.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "util/archive/zip_archive.h"
#include "util/dates/dates.h"
#include "util/files/file_names.h"
#include "util/files/files.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

namespace {

// The Windows path limit, which counts the terminating null. The tests below use >=, so the
// longest path let through has 259 characters.
constexpr size_t kMaxPath = 260;

// Windows-1250 has one byte for a character, so size() of the result is also the length in
// characters that BackupFileName measures.
std::string Shown(const fs::path& path) { return platform::PathToWin1250(path); }

std::string FirstWord(const std::string& name)
{
    // Leading spaces are skipped: "  Alfa Beta" has start 2 and end 6 and gives "Alfa". An empty
    // name, or one of spaces alone, gives an empty word.
    const size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    const size_t end = name.find(' ', start);
    return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// RestoreBackup reads the id back from the sixth character on, so the prefix "data." must keep its
// five characters.
std::string FolderNameOf(const TMojaFirma& company) { return company.Id.empty() ? "data" : "data." + company.Id; }

size_t CurrentIndex(const Session& session) { return session.CurrentCompanyIndex(); }

// ---- Text store files: a small backup leaves every company folder's text
// store out of the archive.
void DeleteTextStore(const fs::path& root, TextStoreMove options)
{
    std::error_code error;
    // The folders are listed first, so the walk over root is finished before files are moved. A
    // root that cannot be opened gives an empty list and nothing is done.
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            folders.push_back(it->path());
    for (const fs::path& folder : folders)
        MoveTextStoreFiles(folder, {}, options);
}

void ShowFailures(util::UserPrompts& prompts, const std::string& first, const std::vector<std::string>& failures)
{
    std::string text = first;
    for (const std::string& failure : failures)
        text += "\r\n" + failure;
    prompts.Show(text, util::PromptKind::kError, util::PromptButtons::kOk);
}

}  // namespace

std::optional<fs::path> BackupFileName(const fs::path& folder, DateTime now, const std::vector<std::string>& names)
{
    // Seconds are decoded but do not enter the name: two calls within one minute with the same
    // folder and names give the same path.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    util::DecodeDate(now, year, month, day);
    util::DecodeTime(now, hour, minute, second, millisecond);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d %02d:%02d", day, month, year, hour, minute);
    std::vector<std::string> words;
    for (const std::string& name : names)
        words.push_back(FirstWord(name));
    // Sorted so that the order of the companies in the list does not change the file name.
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return util::AnsiCompareText(a, b) < 0; });
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : ", ") + word;
    // Quotation marks are dropped before the replacement below, which would otherwise turn them
    // into "-".
    joined.erase(std::remove(joined.begin(), joined.end(), '"'), joined.end());
    std::string name = std::string(stamp) + " " + joined;
    // With no names to join, the name would end in the space put after the time.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // This also changes the colon of the time: "10:15" becomes "10-15".
    for (char& c : name)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '-';
    const std::string extension = kBackupExtension;
    // Appending an empty path adds the separator, so it is counted in the length.
    const std::string prefix = Shown(folder / "");
    // Leaves room for at least one character of the name, so the loop below cannot empty it. With
    // the four characters of ".vro", a prefix of 255 gives 260 and is refused; a prefix of 254
    // passes and the name is cut to one character.
    if (prefix.size() + 1 + extension.size() >= kMaxPath)
        return std::nullopt;
    while (prefix.size() + name.size() + extension.size() >= kMaxPath)
        name.pop_back();
    return folder / platform::Win1250ToPath(name + extension);
}

BackupResult CreateBackup(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                          const fs::path& backupFolder, DateTime now)
{
    // The outcome starts as kNotStarted and stays so on a return that does not set it.
    BackupResult result;
    std::vector<std::string> names;
    for (size_t i = 0; i < session.Companies().Items().size(); ++i)
        names.push_back(CompanyName(session, i));
    // Settled before any copying, so a folder with too long a path costs no work.
    const std::optional<fs::path> archive = BackupFileName(backupFolder, now, names);
    if (!archive) {
        prompts.Show("Ścieżka do folderu „"_w + Shown(backupFolder) + "” jest za długa."_w + "\r\n" +
                         "Zmień miejsce kopii zapasowej."_w,
                     util::PromptKind::kWarning, util::PromptButtons::kOk);
        result.Outcome = BackupOutcome::kPathTooLong;
        return result;
    }

    // tempDir owns the folder and temp is only its path, so tempDir must live until the archive is
    // written.
    const QTemporaryDir tempDir = MakeTempDir();
    const fs::path temp = TempDirPath(tempDir);

    const bool smallBackup = store::CompanySettings(session.Ovconfig()).Frame().SmallBackup();
    const size_t current = CurrentIndex(session);
    std::vector<std::string> failures;
    for (size_t i = 0; i < session.Companies().Items().size(); ++i) {
        if (i == current)
            continue;
        const TMojaFirma& company = session.Companies().Items()[i];
        const fs::path source = CompanyDataFolder(session.Folders().Common, company);
        const fs::path target = temp / FolderNameOf(company);
        if (!util::CopyFolderTree(source, target, ""))
            failures.push_back("Nie udało się skopiować folderu „"_w + Shown(source) + "”."_w);
        // The comparison runs even after a failed copy, so the user also sees which files differ.
        for (std::string& difference : CompareFolderTrees(source, target))
            failures.push_back(std::move(difference));
    }
    // The current company last, with its databases closed.
    const std::string sub = FolderNameOf(session.CurrentCompany());
    // Must follow the loop, as it looks at what was copied there. The common files go into "data"
    // when the current company or one already copied has that folder, otherwise into "common".
    // With the current company "data.A1" and no "data" copied, they go to temp/common.
    const fs::path commonTarget = sub != "data" && !fs::exists(temp / "data") ? temp / "common" : temp / "data";
    const ReloadResult reload =
        ReloadCompany(session, current,
                      {.Mode = ReloadMode::kCopyOut, .CommonFilesFolder = commonTarget, .Path = temp / sub}, window);
    // The outcome is still kNotStarted, and no message is shown here.
    if (!reload.Switched)
        return result;
    failures.insert(failures.end(), reload.Failures.begin(), reload.Failures.end());
    // A single difference is enough to stop the backup before an archive is written.
    if (!failures.empty()) {
        ShowFailures(prompts, "Nie udało się utworzyć kopii zapasowej:"_w, failures);
        result.Outcome = BackupOutcome::kFailed;
        return result;
    }
    // Works on the temporary copies, not on the companies' own folders. It must come after the
    // comparisons, which would report the files taken out as differences.
    DeleteTextStore(temp, {.SmallBackup = smallBackup});

    // A missing folder is not made: it may be the place of a drive that is
    // not there now, and the user is asked to prepare it.
    for (ArchiveCheck check; !(check = TryArchiveFolder(temp, *archive));) {
        const int answer =
            prompts.Show("Nastąpił błąd podczas zapisu do folderu „"_w + Shown(backupFolder) + "”."_w +
                             (check.Problem.empty() ? "" : "\r\n" + check.Problem) + "\r\n" +
                             "Przygotuj napęd i ponów próbę."_w,
                         util::PromptKind::kError, util::PromptButtons::kNone, {.CustomButtons = "Ponów,Anuluj"_w});
        // The first button, "Ponów", tries again with the same temporary copy, so the companies
        // are not copied anew. Any other answer gives up.
        if (answer != util::kPromptFirstCustom) {
            result.Outcome = BackupOutcome::kFailed;
            return result;
        }
    }
    prompts.Show("Kopia zapasowa została pomyślnie utworzona."_w, util::PromptKind::kInformation,
                 util::PromptButtons::kOk);
    result.Outcome = BackupOutcome::kCreated;
    result.Archive = *archive;
    return result;
}

std::optional<fs::path> FindNewestBackup(const fs::path& folder)
{
    std::optional<fs::path> newest;
    fs::file_time_type newestTime;
    std::error_code error;
    // A missing or unreadable folder sets error and gives an empty walk, so the result is none.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // Each entry has its own error code, so a file whose time cannot be read is skipped and
        // the walk goes on. The extension must match exactly: ".VRO" is passed over.
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.path().extension() != kBackupExtension)
            continue;
        const auto time = entry.last_write_time(entryError);
        // With equal times the file met first is kept.
        if (!entryError && (!newest || time > newestTime)) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

RestoreOutcome RestoreNewestBackup(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                                   const fs::path& backupFolder, DateTime now)
{
    const std::optional<fs::path> archive = FindNewestBackup(backupFolder);
    if (!archive) {
        prompts.Show("W folderze „"_w + Shown(backupFolder) + "” nie odnaleziono kopii zapasowej."_w,
                     util::PromptKind::kWarning, util::PromptButtons::kOk);
        return RestoreOutcome::kNotRestored;
    }
    util::TStringList files;
    files.Add(Shown(*archive));
    std::string when;
    std::string name;
    // Fills when for the question below; the list holds just the one archive.
    util::NewestFileTimeText(files, when, ", o godzinie ", name, now);
    if (prompts.Show("Ostatnio zapisana kopia zapasowa znajduje się w pliku „"_w + Shown(archive->stem()) + "”"_w +
                         "\r\n" + "i została utworzona "_w + when + "." + "\r\n" + "Czy przywrócić z niej dane?"_w,
                     util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return RestoreOutcome::kNotRestored;
    // Asked second because the restore overwrites current data. Up to here nothing has been
    // changed.
    if (prompts.Show("W wyniku przywracania danych z kopii twoje aktualne dane zostaną utracone.\r\n"
                     "Czy na pewno chcesz kontynuować?"_w,
                     util::PromptKind::kWarning, util::PromptButtons::kYesNo) != util::kPromptYes)
        return RestoreOutcome::kNotRestored;
    return RestoreBackup(session, prompts, window, *archive);
}

RestoreOutcome RestoreBackup(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                             const fs::path& archive)
{
    const QTemporaryDir tempDir = MakeTempDir();
    const fs::path temp = TempDirPath(tempDir);
    const util::UnzipResult unpacked = util::UnzipFileToFolder(archive, temp, "");
    // A damaged archive is left to the check below, which gives it the same message as one without
    // data folders.
    if (!unpacked && unpacked.Failure != util::UnzipFailure::kDamaged) {
        // Too large for the disk or for a backup, or not writable: nothing
        // of the current data was touched.
        prompts.Show(unpacked.Message, util::PromptKind::kWarning, util::PromptButtons::kOk);
        return RestoreOutcome::kNotUnpacked;
    }
    std::vector<fs::path> dataFolders;
    std::error_code error;
    // rfind at position 0 tests for the beginning, so "data" and "data.A1" are taken and "common"
    // is not. An archive holding only "common" therefore counts as damaged.
    if (unpacked)
        for (const auto& entry : fs::directory_iterator(temp, error))
            if (entry.is_directory() && entry.path().filename().string().rfind("data", 0) == 0)
                dataFolders.push_back(entry.path());
    // Directory order is not defined; sorting puts "data" first and makes the order in which new
    // companies are added repeatable.
    std::sort(dataFolders.begin(), dataFolders.end());
    if (!unpacked || dataFolders.empty()) {
        prompts.Show("Plik z kopią zapasową jest uszkodzony."_w,
                     unpacked ? util::PromptKind::kWarning : util::PromptKind::kInformation, util::PromptButtons::kOk);
        return RestoreOutcome::kDamaged;
    }

    // The same choice as in CreateBackup: the common files lie in "data" if it exists, otherwise
    // in "common".
    std::optional<fs::path> commonSource;
    if (fs::exists(temp / "data"))
        commonSource = temp / "data";
    else if (fs::exists(temp / "common"))
        commonSource = temp / "common";

    const bool smallBackup = store::CompanySettings(session.Ovconfig()).Frame().SmallBackup();
    bool companiesAdded = false;
    std::optional<fs::path> currentSource;
    std::vector<std::string> failures;
    for (const fs::path& unpackedFolder : dataFolders) {
        // "data" gives an empty id, "data.A1" gives "A1", and "data.ABCD" is cut to "ABC".
        const std::string folderName = unpackedFolder.filename().string();
        // "data" or "data." + up to three characters.
        const std::string suffix = folderName.size() > 5 ? folderName.substr(5, 3) : std::string();
        auto& items = session.Companies().Items();
        const TMojaFirma* found = session.Companies().FindById(suffix);
        if (!found) {
            items.push_back({.Id = suffix, .Path = {}});
            companiesAdded = true;
            // push_back may move the items, so found is taken anew from the list, and the index is
            // worked out only after that.
            found = &items.back();
        }
        const size_t index = static_cast<size_t>(found - items.data());
        // The text store files must be dealt with before ReplaceFolderVerified puts the unpacked
        // folder in place of target.
        const fs::path target = CompanyDataFolder(session.Folders().Common, *found);
        // Text store files: the company's own where the archive has none.
        MoveTextStoreFiles(unpackedFolder, target, {.SmallBackup = smallBackup});
        if (index == CurrentIndex(session)) {
            // Only remembered here: the current company's databases are in use, so its folder is
            // replaced through ReloadCompany after the loop.
            currentSource = unpackedFolder;
            continue;
        }
        // A failure in one company does not keep the next ones from being restored.
        for (std::string& failure : ReplaceFolderVerified(target, unpackedFolder))
            failures.push_back(std::move(failure));
    }

    // If the archive has the current company, its folder is replaced, along with the common files
    // if there are any. If it has only common files for this session, those alone are replaced.
    // With neither, no reload is needed.
    if (currentSource || commonSource) {
        const ReloadRequest request =
            currentSource
                ? ReloadRequest{.Mode = ReloadMode::kReplace,
                                .CommonFilesFolder = commonSource.value_or(fs::path()),
                                .Path = *currentSource}
                : ReloadRequest{.Mode = ReloadMode::kReplaceCommon, .CommonFilesFolder = *commonSource, .Path = {}};
        const ReloadResult reload = ReloadCompany(session, CurrentIndex(session), request, window);
        failures.insert(failures.end(), reload.Failures.begin(), reload.Failures.end());
    }
    // The configuration is asked for again after the reload, so the flag goes into the one the
    // session holds by then.
    if (companiesAdded)
        store::Write(session.Ovconfig(), store::FrameSettings::kOwnCompanies, true);
    if (!failures.empty()) {
        ShowFailures(prompts, "Nie wszystkie dane zostały przywrócone z kopii zapasowej:"_w, failures);
        return RestoreOutcome::kPartlyFailed;
    }
    prompts.Show("Kopia zapasowa została pomyślnie przywrócona."_w, util::PromptKind::kInformation,
                 util::PromptButtons::kOk);
    return RestoreOutcome::kRestored;
}

}  // namespace orv::app
