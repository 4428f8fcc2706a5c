#include "app/recycle/recycle_bin.h"

#include "util/files/files.h"
#include "util/random_bytes.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;

namespace {

bool IsEntryName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    });
}

}  // namespace

void TKoszRzecz::ExchangeFields()
{
    FieldByte(Kind);
    FieldStr(Key);
    FieldStr(FileName);
    FieldStr(Extra);
    FieldDateTime(DeletedAt);
}

TKosz::TKosz(const fs::path& baseFolder, const std::string& companyId, std::function<DateTime()> clock)
    : folder_(baseFolder / "trash"), clock_(std::move(clock))
{
    std::error_code ec;
    fs::create_directories(folder_, ec);
    listFile_ = folder_ / ("trash" + (companyId.empty() ? std::string() : "." + companyId) + ".lst");
    if (fs::exists(listFile_, ec)) {
        try {
            items_.SetAsString(util::LoadFileToString(listFile_));
        } catch (const std::exception&) {
            items_.Clear();
        }
    }
}

fs::path TKosz::EntryFile(const TKoszRzecz& item) const
{
    if (!IsEntryName(item.FileName))
        return {};
    return folder_ / (item.FileName + ".dat");
}

fs::path TKosz::AddItem(model::SectionCode kind, const std::string& key)
{
    auto item = std::make_unique<TKoszRzecz>();
    item->Kind = kind;
    item->Key = key;
    do {
        item->FileName = util::RandomAlnumLower(8);
    } while (fs::exists(EntryFile(*item)));
    item->DeletedAt = clock_();
    fs::path file = EntryFile(*item);
    items_.Add(std::move(item));
    return file;
}

RestoreResult TKosz::Restore(int index, TSiec& network, store::TBiggerIniFile* kindStore,
                             const RestoreQuestions& questions)
{
    const TKoszRzecz& item = items_.Item(index);
    const fs::path file = EntryFile(item);
    if (file.empty())
        return RestoreResult::kRefused;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return RestoreResult::kMissingFile;
    if (questions.Confirm && !questions.Confirm(item))
        return RestoreResult::kDeclined;
    if (kindStore && kindStore->SectionExists(item.Key) && questions.Replace && !questions.Replace(item))
        return RestoreResult::kDeclined;
    network.ApplyChangeFile(file);
    network.SendChangeFile(file);
    return RestoreResult::kRestored;
}

void TKosz::DeleteItem(int index)
{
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
    const double cutoff = std::floor(clock_()) - daysKept;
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
    fs::rename(temp, listFile_, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace orv::app
