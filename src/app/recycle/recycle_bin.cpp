/*
 * Keeps deleted cards as entry files beside a packed list and brings them back on request. AddItem
 * only records an entry and picks its file name; the caller then writes the file. Restore checks
 * the entry, asks the questions, and either applies the file as a change record or, for an own
 * company, unpacks it into a data folder. Restoring leaves the entry in the bin, so removing it
 * takes a separate DeleteItem. Entry files are deleted at once, but the list changes only in
 * memory until Save is called.
 */
#include "app/recycle/recycle_bin.h"
#include "app/log_category.h"

#include "app/message_text.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/archive/zip_archive.h"
#include "util/dates/times.h"
#include "util/files/files.h"
#include "util/random_bytes.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace orv::app {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// The name comes from the list file and becomes part of a path. Allowing only digits and
// lower-case letters keeps out separators, dots and colons, so the path stays directly inside the
// bin folder.
bool IsEntryName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    });
}

constexpr std::string_view kOwnCompanyKey = "Moja firma";

// An identifier no own company has and whose data folder is not there yet:
// three characters of 0-9 and a-z.
std::string NewCompanyId(const TMojeFirmyLista& companies, const fs::path& commonFolder)
{
    for (;;) {
        std::string bytes;
        (void)util::GetRandomBytes(3, bytes);
        std::string id = util::BytesToAlnum(bytes);
        // Lower-casing brings the identifier into the form IsCompanyId accepts, so that it can be
        // reused if this company is itself deleted and restored later.
        std::transform(id.begin(), id.end(), id.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
        std::error_code ec;
        // Both the list and the disk are checked, since a data folder can exist without a company
        // on the list; unpacking must not meet an existing folder.
        if (!companies.FindById(id) && !fs::exists(CompanyDataFolder(commonFolder, {.Id = id, .Path = ""}), ec))
            return id;
    }
}

// An identifier read from the bin may be used only in its own form.
bool IsCompanyId(std::string_view id)
{
    return id.size() == 3 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

std::string TKoszRzecz::Caption() const
{
    int year = 0, month = 0, day = 0;
    util::DecodeDate(DeletedAt, year, month, day);
    // The date takes ten characters and a terminating zero; snprintf cuts off whatever would not
    // fit in the 16 bytes.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    std::string caption = std::string(date) + "\xA0\xA0" + util::FormatHourMinute(DeletedAt);
    const std::string name = model::DocumentKindWithNumber(Kind, Key, model::kNominative);
    if (!name.empty())
        caption += "\xA0\xA0" + name;
    return caption;
}

bool TKoszRzecz::IsOwnCompany() const
{
    // The kind alone is not enough: the key tells an own company from the other entries of the
    // same kind.
    return Kind == model::SectionCode::kCompanies && util::AnsiSameText(Key, kOwnCompanyKey);
}

std::string RestoreQuestionText(const TKoszRzecz& item)
{
    return "Czy na pewno chcesz przywrócić "_w +
           KeepNumberTogether(InSentence(model::DocumentKindWithNumber(item.Kind, item.Key, model::kAccusative))) + "?";
}

std::string ReplaceQuestionText(const TKoszRzecz& item)
{
    // The Polish pronoun for "it" must agree with the gender of the document's name; a gender that
    // is neither feminine nor neuter takes the masculine "go".
    const std::uint8_t gender = model::DocumentKindGender(item.Kind);
    const std::string pronoun = gender == model::kFeminine ? "ją"_w : gender == model::kNeuter ? "je" : "go";
    return model::DocumentKindWithNumber(item.Kind, item.Key, model::kNominative) + " już istnieje.\r\nCzy chcesz "_w +
           pronoun + " zamienić?"_w;
}

void TKoszRzecz::ExchangeFields()
{
    // The order of these calls is the order of the fields in the packed record, so lists already
    // on disk depend on it.
    FieldByte(Kind);
    FieldStr(Key);
    FieldStr(FileName);
    FieldStr(Extra);
    FieldDateTime(DeletedAt);
}

fs::path TKosz::ListFileOf(const fs::path& baseFolder, const std::string& companyId)
{
    // An empty identifier gives "trash.lst"; the identifier "ab1" gives "trash.ab1.lst". The bins
    // of all own companies share one folder and differ in their list files.
    return baseFolder / "trash" / ("trash" + (companyId.empty() ? std::string() : "." + companyId) + ".lst");
}

TKosz::TKosz(const fs::path& baseFolder, const std::string& companyId, std::function<DateTime()> clock)
    : folder_(baseFolder / "trash"), listFile_(ListFileOf(baseFolder, companyId)), clock_(std::move(clock))
{
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (fs::exists(listFile_, ec)) {
        try {
            items_.SetAsString(util::LoadFileToString(listFile_));
        } catch (const std::exception& error) {
            qCWarning(app::Log) << "reading the recycle bin list:" << platform::Win1250ToUtf8(error.what()).c_str();
            // A list that cannot be read gives an empty bin instead of an exception from the
            // constructor; clearing drops records read before the error.
            items_.Clear();
        }
    }
}

fs::path TKosz::EntryFile(const TKoszRzecz& item) const
{
    // The empty path is the signal for an unacceptable name: Restore refuses the entry, and
    // DeleteItem removes it from the list without touching a file.
    if (!IsEntryName(item.FileName))
        return {};
    return folder_ / (item.FileName + ".dat");
}

fs::path TKosz::AddItem(model::SectionCode kind, const std::string& key) { return AddItem(kind, key, ""); }

fs::path TKosz::AddItem(model::SectionCode kind, const std::string& key, const std::string& extra)
{
    auto item = std::make_unique<TKoszRzecz>();
    item->Kind = kind;
    item->Key = key;
    item->Extra = extra;
    // Draws names until one has no file in the bin, so the caller does not overwrite the file of
    // another entry.
    do {
        item->FileName = util::RandomAlnumLower(8);
    } while (fs::exists(EntryFile(*item)));
    item->DeletedAt = clock_();
    // The path must be taken before the move below, which leaves item null.
    fs::path file = EntryFile(*item);
    items_.Add(std::move(item));
    return file;
}

RestoreResult TKosz::Restore(int index, TSiec& network, store::TBiggerIniFile* kindStore,
                             const RestoreQuestions& questions)
{
    // Adapts a single store to the general overload by returning it for whatever kind is asked. No
    // own companies are passed on, so an own company's entry ends as kRefused here.
    struct OneStore : ChangeRecordStores {
        store::TBiggerIniFile* store;
        store::TBiggerIniFile* HeaderStore(model::SectionCode) override { return store; }
        store::TBiggerIniFile* ItemStore(model::SectionCode) override { return nullptr; }
    } stores;
    stores.store = kindStore;
    return Restore(index, {.Network = &network, .Stores = &stores}, questions);
}

RestoreResult TKosz::Restore(int index, const RestoreTargets& targets, const RestoreQuestions& questions)
{
    const TKoszRzecz& item = items_.Item(index);
    const fs::path file = EntryFile(item);
    // The file is checked before any question, so the user is not asked about an entry that cannot
    // be restored.
    if (file.empty())
        return RestoreResult::kRefused;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return RestoreResult::kMissingFile;
    if (questions.Confirm && !questions.Confirm(item))
        return RestoreResult::kDeclined;
    if (item.IsOwnCompany())
        return RestoreOwnCompany(item, file, targets);

    std::optional<bool> exists;
    if (targets.InFolderTree)
        exists = targets.InFolderTree(item.Kind, item.Key);
    // Three cases are kept apart: the tree's yes or no is final, while an empty optional passes
    // the question to the header store. Without a store the card counts as not existing, and the
    // replace question is skipped.
    if (!exists) {
        store::TBiggerIniFile* kindStore = targets.Stores ? targets.Stores->HeaderStore(item.Kind) : nullptr;
        exists = kindStore && kindStore->SectionExists(item.Key);
    }
    if (*exists && questions.Replace && !questions.Replace(item))
        return RestoreResult::kDeclined;
    if (!targets.Network)
        return RestoreResult::kRefused;
    try {
        // The record is applied here first and sent only when that succeeded, so a file that fails
        // to apply does not reach the other installations.
        targets.Network->ApplyChangeFile(file);
    } catch (const std::exception& error) {
        qCWarning(app::Log) << "restoring a change file:" << platform::Win1250ToUtf8(error.what()).c_str();
        return RestoreResult::kRefused;
    }
    targets.Network->SendChangeFile(file);
    return RestoreResult::kRestored;
}

RestoreResult TKosz::RestoreOwnCompany(const TKoszRzecz& item, const fs::path& file, const RestoreTargets& targets)
{
    if (!targets.Companies || targets.CommonFolder.empty())
        return RestoreResult::kRefused;
    TMojaFirma company;
    std::error_code ec;
    // The old identifier is reused only if it is well formed, not on the list and without a data
    // folder. An entry with an empty Extra fails the first test and gets a new identifier.
    const bool oldIdFree = IsCompanyId(item.Extra) && !targets.Companies->FindById(item.Extra) &&
                           !fs::exists(CompanyDataFolder(targets.CommonFolder, {.Id = item.Extra, .Path = ""}), ec);
    company.Id = oldIdFree ? item.Extra : NewCompanyId(*targets.Companies, targets.CommonFolder);
    const fs::path folder = CompanyDataFolder(targets.CommonFolder, company);

    // Unpacked beside the target first, so that a damaged archive leaves no
    // half-filled company folder.
    const fs::path staging = folder.string() + ".restoring";
    // Removes what an interrupted restore may have left, so that old files do not mix with the
    // unpacked ones.
    fs::remove_all(staging, ec);
    const util::UnzipResult unpacked = util::UnzipFileToFolder(file, staging, "");
    if (!unpacked) {
        fs::remove_all(staging, ec);
        // A damaged archive is reported as kRefused without a text; for the other failures the
        // message is kept for UnpackMessage().
        if (unpacked.Failure == util::UnzipFailure::kDamaged)
            return RestoreResult::kRefused;
        unpackMessage_ = unpacked.Message;
        return RestoreResult::kNotUnpacked;
    }
    // An empty archive (an emptied entry file) holds no company.
    if (fs::is_empty(staging, ec)) {
        fs::remove_all(staging, ec);
        return RestoreResult::kRefused;
    }
    // Staging and target have the same parent folder, so the finished folder appears under its
    // final name by a rename, without copying.
    fs::rename(staging, folder, ec);
    if (ec) {
        fs::remove_all(staging, ec);
        return RestoreResult::kRefused;
    }
    // The company joins the list only once its folder is in place; each earlier return leaves the
    // list unchanged.
    targets.Companies->Items().push_back(std::move(company));
    return RestoreResult::kRestored;
}

void TKosz::DeleteItem(int index)
{
    // The path is worked out first because the entry is gone after Extract. A file that cannot be
    // removed does not keep the entry in the list.
    const fs::path file = EntryFile(items_.Item(index));
    std::error_code ec;
    if (!file.empty())
        fs::remove(file, ec);
    items_.Extract(index);
}

void TKosz::Clear()
{
    while (items_.Count() > 0)
        DeleteItem(items_.Count() - 1);
}

void TKosz::Purge(int daysKept)
{
    // Both sides are cut to whole days, so the time of day has no effect. With the clock at
    // 45000.6 and 30 days kept, the cutoff is 44970: an entry from 44970.9 is deleted, one from
    // 44971.0 stays.
    const double cutoff = std::floor(clock_()) - daysKept;
    // Runs from the end because each deletion shifts the later entries down by one.
    for (int i = items_.Count() - 1; i >= 0; --i)
        if (std::floor(items_.Item(i).DeletedAt) <= cutoff)
            DeleteItem(i);
}

bool TKosz::Save()
{
    const fs::path temp = listFile_.string() + ".tmp";
    if (!util::TryWriteStringToFile(items_.GetAsString(), temp))
        return false;
    std::error_code ec;
    // The rename puts the complete new list in place of the old one; until then the old file is
    // untouched.
    fs::rename(temp, listFile_, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace orv::app
