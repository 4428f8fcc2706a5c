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
// A new document's record is written when it is made, before its first
// save, so that the others do not give its number to a document of their
// own.  Such a record of a document never saved (no positions; a purchase
// or transfer without its counterparty, a cost estimate without sections)
// never replaces a document saved under its key.  A deletion that carries
// "Główna" withdraws such a new document: it erases the copy only while the
// copy still holds those lines.
//
// A received record is trusted for nothing: it may only write the section
// it names in the stores of its own kind, of the own company whose folder
// it came through, and a name inside it is never used as a file path.  A
// record of another form is refused with RejectedChangeRecord.

#include "app/network/network_folder.h"
#include "model/categories/categories.h"
#include "model/section_codes.h"
#include "platform/error.h"
#include "store/bigger_ini_file.h"
#include "util/folders/folder_tree.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
    // The company settings: the folder trees, and the category list and
    // the goods-to-order list while no window keeps them.
    virtual store::TBiggerIniFile* Settings() { return nullptr; }
};

// Where a deleted card's record is kept (the recycle bin): the path of a
// new entry file for the card.
class DeletedCards {
public:
    virtual ~DeletedCards() = default;
    virtual std::filesystem::path AddItem(model::SectionCode kind, const std::string& key) = 0;
};

// Organizer cards carried by a record: the packed info list (owner,
// deleted flag and card kind of each card) and the packed cards.
struct OrganizerCards {
    std::string Info;
    std::string Elements;
    bool Empty() const { return Info.empty() && Elements.empty(); }
};

// A change record as read and checked, or as it is to be written.
struct ChangeRecord {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    ChangeRecordType Type = ChangeRecordType::kCard;
    std::string Name;
    std::string OldName;
    // The lines "key=value" of "Główna" and "Poz".
    util::TStringList Main;
    util::TStringList Positions;
    // The document's ledger lines ("Skarb").
    util::TStringList Ledger;
    // "Dostawy": goods name = its packed stock-delivery list.
    util::TStringList Deliveries;
    // "Inne"/"Osobne": the category list (type 2) or the folder operation
    // (type 3), packed.
    std::string Packed;
    // "Inne"/"Folder": the card's folders joined by 0x95; written only when
    // HasFolders.
    std::string Folders;
    bool HasFolders = false;
    // "Inne"/"Wynikowe": the derived-documents entries of the document.
    std::string Derived;
    // "Inne"/"TowZam": whether the goods item is on the goods-to-order list.
    std::optional<bool> GoodsToOrder;
    // "Inne"/"Różnica": a goods item's stock difference, packed.
    std::string StockDifference;
    // "Notatnik".
    OrganizerCards Cards;
};

// Reads and checks a change record file; raises RejectedChangeRecord.
ChangeRecord ReadChangeRecord(const std::filesystem::path& file);
// Writes the record: "Info", then "Główna", "Poz", "Skarb", "Inne",
// "Dostawy", "Notatnik", each only when it has a value.
void WriteChangeRecord(const ChangeRecord& record, const std::filesystem::path& file);

// The section of the company settings whose key "foldat" holds the folder
// tree of a kind (transfers "przelewy", goods "towary", companies "firmy");
// empty for a kind without a tree.
std::string_view FolderTreeSection(model::SectionCode kind);

// What one part of the program above this layer (documents, receivables,
// ledger, stock, derived documents, organizer) adds to change records and
// does when one is applied.  A part overrides what it knows and leaves the
// rest: every operation does nothing by default.  The change records tell
// every part in the order they were added (CardRecordEffectsList).
class CardRecordEffects {
public:
    virtual ~CardRecordEffects() = default;
    // A received record is about to be applied (each is one
    // synchronisation step): what was remembered of the previous one goes.
    virtual void RecordStarting() {}
    // Writing a document's record: adds its ledger lines, derived-documents
    // entries and the delivery lists of the goods it uses.
    virtual void AddDocumentData(ChangeRecord& /*record*/) {}
    // A stored document is about to be erased by a record (deleted, or
    // replaced by a received one): takes back its stock, receivable, ledger
    // and derived-documents entries.
    virtual void RemovingDocument(model::SectionCode /*kind*/, const std::string& /*key*/, bool /*deleted*/) {}
    // A document was written from a record: posts its ledger lines, links it
    // to its counterparty, applies its stock and derived-documents entries.
    virtual void DocumentApplied(const ChangeRecord& /*record*/, bool /*wasStored*/) {}
    // Merges a received delivery list into the goods item's own.
    virtual void MergeDeliveries(const std::string& /*goodsName*/, const std::string& /*packedList*/) {}
    // Applies a received stock difference of a goods item.
    virtual void ApplyStockDifference(const std::string& /*goodsName*/, const std::string& /*packed*/) {}
    // The organizer cards that belong to a card (a company's cards, a
    // document's work order), kept with its deletion; empty when the part
    // keeps none.
    virtual OrganizerCards CardsOf(model::SectionCode /*kind*/, const std::string& /*key*/) { return {}; }
    // Applies received organizer cards.
    virtual void ApplyOrganizerCards(const OrganizerCards& /*cards*/) {}
};

// The parts, each told in turn; a part stays owned by whoever added it and
// is removed before it goes.  CardsOf answers the first part's cards that
// are not empty.
class CardRecordEffectsList : public CardRecordEffects {
public:
    void Add(CardRecordEffects& part);
    void Remove(CardRecordEffects& part);
    bool Contains(const CardRecordEffects& part) const;

    void RecordStarting() override;
    void AddDocumentData(ChangeRecord& record) override;
    void RemovingDocument(model::SectionCode kind, const std::string& key, bool deleted) override;
    void DocumentApplied(const ChangeRecord& record, bool wasStored) override;
    void MergeDeliveries(const std::string& goodsName, const std::string& packedList) override;
    void ApplyStockDifference(const std::string& goodsName, const std::string& packed) override;
    OrganizerCards CardsOf(model::SectionCode kind, const std::string& key) override;
    void ApplyOrganizerCards(const OrganizerCards& cards) override;

private:
    std::vector<CardRecordEffects*> parts_;
};

// What a record changed, for the windows that show it.
struct AppliedChange {
    model::SectionCode Kind;
    ChangeRecordType Type;
    std::string Name;
    std::string OldName;
};

struct CardChange {
    model::SectionCode Kind;
    // The card's key after the change; empty for a deletion.
    std::string Name;
    // The key before a rename or a deletion.
    std::string OldName = {};
    ChangeRecordType Type = ChangeRecordType::kCard;
    // Type 3: the folder operation, packed.  Goods: a stock difference.
    std::string Packed = {};
    // Kind 152: the organizer cards; other kinds: cards kept with them.
    OrganizerCards Cards = {};
};

struct RecordOptions {
    // Sent to the shared folder (a deletion is first kept in the bin).
    bool Record = true;
    // Written as a recycle-bin entry instead.
    bool ToRecycleBin = false;
};

// The lists of the open company that the main window keeps in memory and
// the records read and change: its categories and its goods to order (one
// name a line).  Both null when no window keeps them.
struct OpenCompanyLists {
    model::TKategorieLista* Categories = nullptr;
    std::string* GoodsToOrder = nullptr;
    // The folder tree the window keeps in memory for a kind (goods,
    // companies, transfers); null: the stored one is read.  A received
    // change goes into the window's tree (and the stored one), so the
    // window's next write keeps it.
    std::function<util::TTrTree*(model::SectionCode kind)> FolderTree{};
};

class TSiec : public util::TStrObj {
public:
    TSiec(ChangeRecordStores& stores, NetworkFolderPlaces places);
    ~TSiec() override;

    // Persisted fields: the folder, the number of computers, the transport.
    void ExchangeFields() override;
    // The record kept in the company settings ("inne"/"siec"); not written
    // while no folder was ever set.
    void Load(store::TBiggerIniFile& settings);
    void Save(store::TBiggerIniFile& settings);

    void SetDeletedCards(DeletedCards* bin) { bin_ = bin; }
    // The parts above this layer (the session's list of them); null: none.
    void SetEffects(CardRecordEffects* effects) { effects_ = effects ? effects : &noEffects_; }
    // The lists the main window keeps (the category list, the goods to
    // order); none: they are read and written in the company settings.
    void SetLists(OpenCompanyLists lists) { lists_ = lists; }
    // Told after every record applied here (received, restored or a local
    // deletion).
    std::function<void(const AppliedChange&)> OnApplied;
    void SetFolder(std::string folder, int count)
    {
        folder_ = std::move(folder);
        count_ = count;
    }
    const std::string& Folder() const { return folder_; }
    int Count() const { return count_; }

    // Starts the transport for the own company's identifier.
    void Start(const std::string& companyId);
    void Stop() { katalog_.Stop(); }
    bool IsNetworkFolderActive() const { return katalog_.IsActive(); }
    TKatalogSieciowy& Katalog() { return katalog_; }

    // A snapshot of the card before an edit, and the comparison after it;
    // only a real difference (or a rename) is recorded.
    void BeginCardChange(model::SectionCode kind, const std::string& key);
    // A goods card's record carries the stock differences its save made
    // (packed TRoznicaIlosci).
    void EndCardChange(const std::string& key, const std::string& oldName, const std::string& ignoreKey,
                       ChangeRecordType type, const std::string& stockDifference = {});
    // Records a change (and carries out a deletion).
    void RecordCardChange(const CardChange& change, RecordOptions options);
    // A new card that was made and sent to the others (the record of its
    // lines, which takes its number for them) and then left by its user
    // before its first save goes again: it is erased here as a deletion
    // erases it, and the others are sent its withdrawal, a deletion that
    // carries the lines they were sent.  Each of them erases its copy only
    // while it still holds those lines, so a card it stored under the same
    // key meanwhile stays.  Nothing goes to the recycle bin.
    void WithdrawNewCard(model::SectionCode kind, const std::string& key, const util::TStringList& sentLines);

    // Applies a change record file; raises RejectedChangeRecord (or a store
    // error) when it cannot.
    void ApplyChangeFile(const std::filesystem::path& file);
    // Copies a record (a restored bin entry) out to the other installations.
    void SendChangeFile(const std::filesystem::path& file);
    // The organizer's changed cards, recorded as one record of kind 152.
    void RecordOrganizerCards(const OrganizerCards& cards);

    // The goods item is on the ordered-only list ("towary"/"towzam", or the
    // list the main window keeps).
    bool InGoodsToOrder(const std::string& name);
    // Removes a goods item a deleted document alone kept: its record, its
    // name in every folder and on the ordered-only list; OnApplied tells the
    // windows as for a received deletion.  Nothing is recorded.
    void RemoveGoods(const std::string& name);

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
    void ApplyFolders(const ChangeRecord& record);
    void ApplyFolderOperation(const ChangeRecord& record);
    void WriteRecord(const CardChange& change, const std::filesystem::path& file);
    std::string CategoryListText();
    void ReplaceCategoryList(const std::string& packed);
    void SetInGoodsToOrder(const std::string& name, bool in);
    // The kind's folder tree from the company settings; null without one.
    std::unique_ptr<util::TTrTree> LoadFolderTree(model::SectionCode kind);
    // The window's tree of the kind when it keeps one, else the stored
    // tree read into `loaded`; null when the kind has no tree.
    util::TTrTree* FolderTreeOf(model::SectionCode kind, std::unique_ptr<util::TTrTree>& loaded);
    void SaveFolderTree(model::SectionCode kind, util::TTrTree& tree);

    ChangeRecordStores& stores_;
    DeletedCards* bin_ = nullptr;
    CardRecordEffects noEffects_;
    CardRecordEffects* effects_ = &noEffects_;
    OpenCompanyLists lists_;
    std::string folder_;
    std::int32_t count_ = 0;
    TKatalogSieciowy katalog_;
    std::vector<Snapshot> snapshots_;
};

}  // namespace orv::app
