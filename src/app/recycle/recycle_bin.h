#pragma once

// The recycle bin of the current own company: deleted cards kept for a
// number of days, each as a change-record file that recreates the card when
// applied.  Folder: the program's base folder + "trash"; list file "trash"
// (+ "." + the own company's identifier) + ".lst" holding the entries as a
// packed record list; entry files FileName + ".dat".  A deleted own company
// is kept as a ZIP of its data folder under kind 150 and key "Moja firma".

#include "app/network/change_records.h"
#include "app/own_companies.h"
#include "util/dates/date_time.h"
#include "util/records/str_obj.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orv::app {

class TKoszRzecz : public util::TStrObj {
public:
    void ExchangeFields() override;

    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    std::string Key;
    // Lower-case letters and digits, without folder and extension.
    std::string FileName;
    // A deleted own company's identifier.
    std::string Extra;
    DateTime DeletedAt = 0;

    // The row of the bin's list: the day "yyyy-MM-dd", the time "hh:mm" and
    // the kind with the key, joined by two no-break spaces.
    std::string Caption() const;
    // Whether the entry is a deleted own company (kind 150, key "Moja firma"
    // in any case).
    bool IsOwnCompany() const;
};

class TKoszLista : public util::TStrObjList {
public:
    std::unique_ptr<util::TStrObj> NewItem() const override { return std::make_unique<TKoszRzecz>(); }
    TKoszRzecz& Item(int index) const { return static_cast<TKoszRzecz&>(*Items(index)); }
};

// Why a restore did not happen.
// kRefused: the entry file is damaged or names a place outside the bin.
// kNotUnpacked: an own company's archive would unpack to more than the disk
// holds or a company's data can be, or could not be written; the bin's
// UnpackMessage() tells the user why.
enum class RestoreResult { kRestored, kMissingFile, kRefused, kDeclined, kNotUnpacked };

// "Czy na pewno chcesz przywrócić ...?" with the entry in the accusative.
std::string RestoreQuestionText(const TKoszRzecz& item);
// "... już istnieje.\r\nCzy chcesz go/ją/je zamienić?"
std::string ReplaceQuestionText(const TKoszRzecz& item);

// Where a restored entry goes.
struct RestoreTargets {
    // Applies the change record of an ordinary entry and sends it on.
    TSiec* Network = nullptr;
    // The header store of each kind.
    ChangeRecordStores* Stores = nullptr;
    // Whether the kind's folder tree (goods, companies, transfers) holds the
    // key; nothing for a kind without a tree (and when null), whose header
    // store is asked instead.
    std::function<std::optional<bool>(model::SectionCode kind, const std::string& key)> InFolderTree = {};
    // The own companies and the common folder, for a deleted own company;
    // the restored company is appended to the list.
    TMojeFirmyLista* Companies = nullptr;
    std::filesystem::path CommonFolder = {};
};

// The questions of a restore; a null function means yes.
struct RestoreQuestions {
    std::function<bool(const TKoszRzecz&)> Confirm = {};
    std::function<bool(const TKoszRzecz&)> Replace = {};
};

class TKosz : public DeletedCards {
public:
    // The list file of the own company's bin.
    static std::filesystem::path ListFileOf(const std::filesystem::path& baseFolder, const std::string& companyId);
    // Opens the bin of the own company (empty identifier for the first).
    TKosz(
        const std::filesystem::path& baseFolder, const std::string& companyId,
        std::function<DateTime()> clock = [] { return util::Now(); });

    // A new entry for a deleted card: returns the path of its entry file,
    // which the caller writes.
    std::filesystem::path AddItem(model::SectionCode kind, const std::string& key) override;
    // The same with the deleted own company's identifier.
    std::filesystem::path AddItem(model::SectionCode kind, const std::string& key, const std::string& extra);
    // Restores an entry through the change records (applied here and sent
    // to the other installations); the entry stays until DeleteItem.
    RestoreResult Restore(int index, TSiec& network, store::TBiggerIniFile* kindStore,
                          const RestoreQuestions& questions);
    // The same for any entry: an own company is unpacked into the data
    // folder of a new own company (its old identifier, or a new one when
    // that is taken); an archive that is damaged or has an entry leading out
    // of the folder is refused and leaves no company behind.
    RestoreResult Restore(int index, const RestoreTargets& targets, const RestoreQuestions& questions);
    void DeleteItem(int index);
    void Clear();
    // Deletes the entries not later than today minus the days kept.
    void Purge(int daysKept);
    // Writes the list file through a temporary file; false when that failed
    // (the old list then stays as it was).
    [[nodiscard]] bool Save();

    const TKoszLista& Items() const { return items_; }
    int Count() const { return items_.Count(); }
    const std::filesystem::path& ListFile() const { return listFile_; }
    // The entry file of an entry; empty when its name would leave the bin.
    std::filesystem::path EntryFile(const TKoszRzecz& item) const;
    // Why the last restore ended with kNotUnpacked (Polish, for the user).
    const std::string& UnpackMessage() const { return unpackMessage_; }

private:
    RestoreResult RestoreOwnCompany(const TKoszRzecz& item, const std::filesystem::path& file,
                                    const RestoreTargets& targets);

    std::filesystem::path folder_;
    std::filesystem::path listFile_;
    std::function<DateTime()> clock_;
    TKoszLista items_;
    std::string unpackMessage_;
};

}  // namespace orv::app
