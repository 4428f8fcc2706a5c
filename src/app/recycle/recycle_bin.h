#pragma once

// The recycle bin of the current own company: deleted cards kept for a
// number of days, each as a change-record file that recreates the card when
// applied.  Folder: the program's base folder + "trash"; list file "trash"
// (+ "." + the own company's identifier) + ".lst" holding the entries as a
// packed record list; entry files FileName + ".dat".

#include "app/network/change_records.h"
#include "util/dates/date_time.h"
#include "util/records/str_obj.h"

#include <filesystem>
#include <functional>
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
};

class TKoszLista : public util::TStrObjList {
public:
    std::unique_ptr<util::TStrObj> NewItem() const override { return std::make_unique<TKoszRzecz>(); }
    TKoszRzecz& Item(int index) const { return static_cast<TKoszRzecz&>(*Items(index)); }
};

// Why a restore did not happen.
enum class RestoreResult { kRestored, kMissingFile, kRefused, kDeclined };

// The questions of a restore; a null function means yes.
struct RestoreQuestions {
    std::function<bool(const TKoszRzecz&)> Confirm = {};
    std::function<bool(const TKoszRzecz&)> Replace = {};
};

class TKosz : public DeletedCards {
public:
    // Opens the bin of the own company (empty identifier for the first).
    TKosz(
        const std::filesystem::path& baseFolder, const std::string& companyId,
        std::function<DateTime()> clock = [] { return util::Now(); });

    // A new entry for a deleted card: returns the path of its entry file,
    // which the caller writes.
    std::filesystem::path AddItem(model::SectionCode kind, const std::string& key) override;
    // Restores an entry through the change records (applied here and sent
    // to the other installations); the entry stays until DeleteItem.
    RestoreResult Restore(int index, TSiec& network, store::TBiggerIniFile* kindStore,
                          const RestoreQuestions& questions);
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

private:
    std::filesystem::path folder_;
    std::filesystem::path listFile_;
    std::function<DateTime()> clock_;
    TKoszLista items_;
};

}  // namespace orv::app
