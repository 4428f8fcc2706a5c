#pragma once

// Change records: every change a user makes to a card (a document, a goods
// item, a company, its categories, a receivable) becomes a small
// Windows-1250 ini file that travels through the shared network folder and
// is applied to the stores of every other installation.  The same files
// keep deleted cards in the recycle bin.
//
// Section "Info": "Kart" (the kind's section code), "Nazwa" (the card's key
// after the change, written when not empty), "StaraNazwa" (its key before a
// rename or deletion, when not empty), "Osobne" (the record type, when not
// 0).  An empty "Nazwa" with a "StaraNazwa" is a deletion.  Data sections by
// type: 0 a whole card ("Główna" the card's lines; "Poz" the document's
// positions), 1 a card's categories ("Główna"/"Kateg"), 5 a document's
// receivable ("Główna"/"Dlug", "NieZapl", "OstSpl").
//
// A received record is trusted for nothing: it may only write the section
// it names in the stores of its own kind, of the own company whose folder
// it came through, and a name inside it is never used as a file path.  A
// record of another form is refused with RejectedChangeRecord.

#include "app/network/network_folder.h"
#include "model/section_codes.h"
#include "platform/error.h"
#include "store/bigger_ini_file.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::app {

// A change record that is damaged, hostile or of a form this program does
// not apply.
class RejectedChangeRecord : public orv::Error {
public:
    using Error::Error;
};

enum class ChangeRecordType : std::uint8_t {
    kCard = 0,
    kCategories = 1,
    kCategoryList = 2,
    kFolderOperation = 3,
    kFolders = 4,
    kReceivable = 5,
};

// The most bytes a change record may have.
inline constexpr std::int64_t kMaxChangeRecordSize = std::int64_t{16} << 20;

// The stores change records read and write: those of the current own
// company.  Filled by the session.
class ChangeRecordStores {
public:
    virtual ~ChangeRecordStores() = default;
    // The header store of a kind, and its positions store (documents only);
    // null when the kind has none.
    virtual store::TBiggerIniFile* HeaderStore(model::SectionCode kind) = 0;
    virtual store::TBiggerIniFile* ItemStore(model::SectionCode kind) = 0;
};

// Where a deleted card's record is kept (the recycle bin): the path of a
// new entry file for the card.
class DeletedCards {
public:
    virtual ~DeletedCards() = default;
    virtual std::filesystem::path AddItem(model::SectionCode kind, const std::string& key) = 0;
};

// A change record as read and checked.
struct ChangeRecord {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    ChangeRecordType Type = ChangeRecordType::kCard;
    std::string Name;
    std::string OldName;
    // The lines "key=value" of "Główna" and "Poz".
    util::TStringList Main;
    util::TStringList Positions;
};

// Reads and checks a change record file; raises RejectedChangeRecord.
ChangeRecord ReadChangeRecord(const std::filesystem::path& file);

struct CardChange {
    model::SectionCode Kind;
    // The card's key after the change; empty for a deletion.
    std::string Name;
    // The key before a rename or a deletion.
    std::string OldName = {};
    ChangeRecordType Type = ChangeRecordType::kCard;
};

struct RecordOptions {
    // Sent to the shared folder (a deletion is first kept in the bin).
    bool Record = true;
    // Written as a recycle-bin entry instead.
    bool ToRecycleBin = false;
};

class TSiec : public util::TStrObj {
public:
    TSiec(ChangeRecordStores& stores, NetworkFolderPlaces places);
    ~TSiec() override;

    // Persisted fields: the folder, the number of computers, the transport.
    void ExchangeFields() override;
    // The record kept in the company settings ("inne"/"siec").
    void Load(store::TBiggerIniFile& settings);
    void Save(store::TBiggerIniFile& settings);

    void SetDeletedCards(DeletedCards* bin) { bin_ = bin; }
    void SetFolder(std::string folder, int count)
    {
        folder_ = std::move(folder);
        count_ = count;
    }
    const std::string& Folder() const { return folder_; }

    // Starts the transport for the own company's identifier.
    void Start(const std::string& companyId);
    void Stop() { katalog_.Stop(); }
    bool IsNetworkFolderActive() const { return katalog_.IsActive(); }
    TKatalogSieciowy& Katalog() { return katalog_; }

    // A snapshot of the card before an edit, and the comparison after it;
    // only a real difference (or a rename) is recorded.
    void BeginCardChange(model::SectionCode kind, const std::string& key);
    void EndCardChange(const std::string& key, const std::string& oldName, const std::string& ignoreKey,
                       ChangeRecordType type);
    // Records a change (and carries out a deletion).
    void RecordCardChange(const CardChange& change, RecordOptions options);

    // Applies a change record file; raises RejectedChangeRecord (or a store
    // error) when it cannot.
    void ApplyChangeFile(const std::filesystem::path& file);
    // Copies a record (a restored bin entry) out to the other installations.
    void SendChangeFile(const std::filesystem::path& file);

private:
    struct Snapshot {
        model::SectionCode Kind;
        std::string Key;
        util::TStringList Lines;
    };

    TKatalogSieciowy::ReceiveOutcome Receive(const std::filesystem::path& file);
    void Apply(const ChangeRecord& record);
    void ApplyDocument(const ChangeRecord& record);
    void ApplyGoodsOrCompany(const ChangeRecord& record, std::initializer_list<std::string_view> localKeys);
    void WriteRecord(const CardChange& change, const std::filesystem::path& file);

    ChangeRecordStores& stores_;
    DeletedCards* bin_ = nullptr;
    std::string folder_;
    std::int32_t count_ = 0;
    TKatalogSieciowy katalog_;
    std::vector<Snapshot> snapshots_;
};

}  // namespace orv::app
