/*
 * Carries card changes between installations as small ini files and applies the ones received to
 * the local stores. On the way out BeginCardChange and EndCardChange find out whether a card
 * changed, RecordCardChange picks the file, WriteRecord fills a ChangeRecord from the stores and
 * WriteChangeRecord writes it for katalog_ to push. On the way in katalog_ calls Receive,
 * ReadChangeRecord checks the whole file, and Apply sends the record to the handler of its type.
 * Local deletions go through the same Apply. The parts behind effects_ add and take over the data
 * that the stores here do not hold.
 */
#include "app/network/change_records.h"
#include "model/kind_traits.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/text_ini_file.h"
#include "util/files/files.h"
#include "util/folders/folder_change.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;
using model::SectionCode;

namespace {

const std::string kInfo = "Info";
const std::string kMain = "Główna"_w;
const std::string kPositions = "Poz";
const std::string kLedger = "Skarb";
const std::string kOther = "Inne";
const std::string kDeliveries = "Dostawy";
const std::string kOrganizer = "Notatnik";
const std::string kDifference = "Różnica"_w;
// Sections a record may carry.
const std::vector<std::string> kKnownSections = {"Info", "Główna"_w, "Poz",      "Skarb",
                                                 "Inne", "Dostawy",  "Notatnik", "Wynikowe"};
// Counted in bytes of the Windows-1250 text.
constexpr size_t kMaxNameLength = 255;

bool IsDocument(SectionCode kind) { return model::IsTradeDocument(kind); }

bool IsCardKind(SectionCode kind)
{
    return IsDocument(kind) || kind == SectionCode::kGoods || kind == SectionCode::kCompanies;
}

// A card key as a store section: no control bytes, no record separators,
// no brackets that would end a section line.
bool IsSafeName(std::string_view name)
{
    // An empty name passes; ReadChangeRecord asks for a name itself, for the record types that
    // need one.
    if (name.size() > kMaxNameLength)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, 0x95 would be negative and fall under the test for control bytes,
        // as would every Polish letter; the cast keeps the byte's value.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || byte == 0x95 || byte == 0x96 || c == '[' || c == ']';
    });
}

// Wants "key=value" with a key that is not empty. Only the key is checked, so "a=b=c" passes,
// while "=b" and "b" do not.
bool IsSafeLine(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return false;
    return IsSafeName(line.substr(0, equals));
}

// A missing key and a key with an empty value both give "". The value starts after the first '=',
// so later ones belong to it.
std::string ValueOf(const util::TStringList& lines, std::string_view key)
{
    const int index = lines.IndexOfName(key);
    if (index < 0)
        return {};
    const std::string& line = lines[index];
    return line.substr(line.find('=') + 1);
}

void ReadLines(store::TBiggerIniFile* store, std::string_view section, util::TStringList& lines)
{
    // Cleared first, so that a null store or a missing section gives an empty list and not the
    // caller's old lines.
    lines.Clear();
    if (store && store->SectionExists(section))
        store->ReadSectionValues(section, lines);
}

// The lines of a card as the installations compare them: without the
// categories, which each keeps for itself, in one order.
std::vector<std::string> ComparedLines(const util::TStringList& lines)
{
    // Sorting makes the order of the lines in the store irrelevant: "b=2", "Kateg=x", "a=1" and
    // "a=1", "b=2" both give "a=1", "b=2" and compare as equal.
    std::vector<std::string> compared;
    for (int i = 0; i < lines.Count(); ++i)
        if (!util::AnsiSameText(lines.Names(i), "Kateg"))
            compared.push_back(lines[i]);
    std::sort(compared.begin(), compared.end());
    return compared;
}

// A document holds what its first save writes: its positions (a purchase
// or transfer its counterparty, a cost estimate its sections).  One made
// and never saved holds its number and header defaults only.
bool IsSavedDocument(SectionCode kind, const util::TStringList& main, const util::TStringList& positions)
{
    // The presence of the key decides, not its value: a purchase with an empty "Odbior=" line
    // counts as saved.
    switch (kind) {
    case SectionCode::kTransfer:
    case SectionCode::kPurchase: return main.IndexOfName("Odbior") >= 0;
    case SectionCode::kCostEstimate: return main.IndexOfName("grupy") >= 0;
    default: return positions.IndexOfName("naz") >= 0;
    }
}

// Keeps the local values of keys that belong to this installation.
void WriteKept(store::TBiggerIniFile& store, std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& kept)
{
    // Runs after the record's lines are written. A value that is empty here deletes the key, since
    // otherwise the one brought by the record would stay in its place.
    for (const auto& [key, value] : kept) {
        if (value.empty())
            store.DeleteKey(section, key);
        else
            store.WriteString(section, key, value);
    }
}

}  // namespace

// An empty result means that the kind has no folder tree. ReadChangeRecord refuses folder records
// of such a kind, and LoadFolderTree gives null for it.
std::string_view FolderTreeSection(SectionCode kind)
{
    switch (kind) {
    case SectionCode::kTransfer: return "przelewy";
    case SectionCode::kGoods: return "towary";
    case SectionCode::kCompanies: return "firmy";
    default: return {};
    }
}

ChangeRecord ReadChangeRecord(const fs::path& file)
{
    // With the error code a file that cannot be reached ends as a rejected record, not as a file
    // system exception. The size is checked before the file is parsed.
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec)
        throw RejectedChangeRecord("Nie można odczytać zapisu zmian"_w);
    if (static_cast<std::int64_t>(size) > kMaxChangeRecordSize)
        throw RejectedChangeRecord("Zapis zmian jest za duży"_w);

    store::TTextIniFile ini(file);
    util::TStringList sections;
    // One unknown section rejects the whole file, before any of its values is used.
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i)
        if (std::none_of(kKnownSections.begin(), kKnownSections.end(),
                         [&](const std::string& known) { return util::AnsiSameText(known, sections[i]); }))
            throw RejectedChangeRecord("Nieznana sekcja zapisu zmian: "_w + sections[i]);

    ChangeRecord record;
    const std::string kart = ini.ReadString(kInfo, "Kart", "0");
    // A missing "Kart" reads as 0. The end pointer must reach the end of the text, so "12x" is
    // refused, and the range matters because of the cast below: 256 would turn into 0.
    int code = -1;
    const auto [end, error] = std::from_chars(kart.data(), kart.data() + kart.size(), code);
    if (error != std::errc() || end != kart.data() + kart.size() || code < 0 || code > 255)
        throw RejectedChangeRecord("Błędny rodzaj karty w zapisie zmian"_w);
    record.Kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));

    const std::string osobne = ini.ReadString(kInfo, "Osobne", "0");
    int type = -1;
    const auto [typeEnd, typeError] = std::from_chars(osobne.data(), osobne.data() + osobne.size(), type);
    if (typeError != std::errc() || typeEnd != osobne.data() + osobne.size() || type < 0)
        throw RejectedChangeRecord("Błędny typ zapisu zmian"_w);
    // Keeps the low seven bits, so 128 is taken as type 0 and 131 as type 3. Negative numbers were
    // refused above.
    type &= 127;
    record.Name = ini.ReadString(kInfo, "Nazwa", "");
    record.OldName = ini.ReadString(kInfo, "StaraNazwa", "");
    // Both names may become section names of the stores, so they are checked before anything else
    // uses them.
    if (!IsSafeName(record.Name) || !IsSafeName(record.OldName))
        throw RejectedChangeRecord("Błędna nazwa karty w zapisie zmian"_w);

    const bool hasTree = !FolderTreeSection(record.Kind).empty();
    // Each type is checked for what Apply will need from it. Values outside 0 to 5 end in the
    // default branch, so the cast to ChangeRecordType after the switch gets a known number.
    switch (type) {
    case 0:
        // Such a record only brings organizer cards, which Apply hands on without looking for a
        // store, so it needs no card name.
        if (record.Kind == SectionCode::kEmployee)
            break;
        if (!IsCardKind(record.Kind))
            throw RejectedChangeRecord("Nieobsługiwany rodzaj karty w zapisie zmian"_w);
        if (record.Name.empty() && record.OldName.empty())
            throw RejectedChangeRecord("Zapis zmian bez nazwy karty"_w);
        break;
    case 1:
        if (!IsCardKind(record.Kind) || record.Name.empty())
            throw RejectedChangeRecord("Błędny zapis kategorii karty"_w);
        break;
    case 2: break;
    case 3:
        if (!hasTree)
            throw RejectedChangeRecord("Błędny zapis zmiany folderu"_w);
        break;
    case 4:
        if (!hasTree || (record.Name.empty() && record.OldName.empty()))
            throw RejectedChangeRecord("Błędny zapis folderów karty"_w);
        break;
    case 5:
        if (!IsDocument(record.Kind) || record.Name.empty())
            throw RejectedChangeRecord("Błędny zapis należności"_w);
        break;
    default: throw RejectedChangeRecord("Nieobsługiwany typ zapisu zmian"_w);
    }
    record.Type = static_cast<ChangeRecordType>(type);

    ini.ReadSectionValues(kMain, record.Main);
    // These lists are read for a document that is being stored. For a deletion, which has no new
    // name, and for other kinds they stay empty.
    if (!record.Name.empty() && IsDocument(record.Kind) && record.Type == ChangeRecordType::kCard) {
        ini.ReadSectionValues(kPositions, record.Positions);
        ini.ReadSectionValues(kLedger, record.Ledger);
        ini.ReadSectionValues(kDeliveries, record.Deliveries);
    }
    // The lines are written into the stores as they are, so one bad key rejects the record. Empty
    // lists pass.
    for (const util::TStringList* lines : {&record.Main, &record.Positions, &record.Ledger, &record.Deliveries})
        for (int i = 0; i < lines->Count(); ++i)
            if (!IsSafeLine((*lines)[i]))
                throw RejectedChangeRecord("Błędny klucz w zapisie zmian"_w);
    record.Packed = ini.ReadString(kOther, "Osobne", "");
    // Kept apart from the text, because an empty "Folder" and a missing one differ: the first
    // takes the card out of its folders, the second leaves the folders alone.
    record.HasFolders = ini.ValueExists(kOther, "Folder");
    record.Folders = ini.ReadString(kOther, "Folder", "");
    record.Derived = ini.ReadString(kOther, "Wynikowe", "");
    // Left unset when the key is missing, so that the goods-to-order list here is not touched.
    if (ini.ValueExists(kOther, "TowZam"))
        record.GoodsToOrder = ini.ReadBool(kOther, "TowZam", false);
    record.StockDifference = ini.ReadString(kOther, kDifference, "");
    record.Cards.Info = ini.ReadString(kOrganizer, "Info", "");
    record.Cards.Elements = ini.ReadString(kOrganizer, "Elementy", "");
    if (record.Type == ChangeRecordType::kFolderOperation && record.Packed.empty())
        throw RejectedChangeRecord("Błędny zapis zmiany folderu"_w);
    return record;
}

// Writes what ReadChangeRecord reads back. Empty parts are left out, as the reader's defaults
// stand for them, but the folders go by HasFolders, so that a card in no folder is still told to
// the others.
void WriteChangeRecord(const ChangeRecord& record, const fs::path& file)
{
    store::TTextIniFile ini(file);
    ini.WriteString(kInfo, "Kart", std::to_string(model::ToInt(record.Kind)));
    if (!record.Name.empty())
        ini.WriteString(kInfo, "Nazwa", record.Name);
    if (!record.OldName.empty())
        ini.WriteString(kInfo, "StaraNazwa", record.OldName);
    // Type 0 is left out, since the reader takes a missing "Osobne" as "0".
    if (record.Type != ChangeRecordType::kCard)
        ini.WriteString(kInfo, "Osobne", std::to_string(static_cast<int>(record.Type)));
    if (record.Main.Count() > 0)
        ini.WriteSectionValues(kMain, record.Main);
    if (record.Positions.Count() > 0)
        ini.WriteSectionValues(kPositions, record.Positions);
    if (record.Ledger.Count() > 0)
        ini.WriteSectionValues(kLedger, record.Ledger);
    if (!record.Packed.empty())
        ini.WriteString(kOther, "Osobne", record.Packed);
    if (record.HasFolders)
        ini.WriteString(kOther, "Folder", record.Folders);
    if (!record.Derived.empty())
        ini.WriteString(kOther, "Wynikowe", record.Derived);
    if (record.GoodsToOrder)
        ini.WriteBool(kOther, "TowZam", *record.GoodsToOrder);
    if (!record.StockDifference.empty())
        ini.WriteString(kOther, kDifference, record.StockDifference);
    if (record.Deliveries.Count() > 0)
        ini.WriteSectionValues(kDeliveries, record.Deliveries);
    if (!record.Cards.Empty()) {
        ini.WriteString(kOrganizer, "Info", record.Cards.Info);
        ini.WriteString(kOrganizer, "Elementy", record.Cards.Elements);
    }
    ini.UpdateFile();
}

// Only the address is kept, so a part must be removed before it is destroyed. A part added twice
// is called once, and the parts are called in the order in which they were added.
void CardRecordEffectsList::Add(CardRecordEffects& part)
{
    if (!Contains(part))
        parts_.push_back(&part);
}

void CardRecordEffectsList::Remove(CardRecordEffects& part) { std::erase(parts_, &part); }

bool CardRecordEffectsList::Contains(const CardRecordEffects& part) const
{
    return std::find(parts_.begin(), parts_.end(), &part) != parts_.end();
}

// This and the calls below walk parts_ itself, so a part must not add or remove parts from inside
// one: that would invalidate the running loop.
void CardRecordEffectsList::RecordStarting()
{
    for (CardRecordEffects* part : parts_)
        part->RecordStarting();
}

void CardRecordEffectsList::AddDocumentData(ChangeRecord& record)
{
    for (CardRecordEffects* part : parts_)
        part->AddDocumentData(record);
}

void CardRecordEffectsList::RemovingDocument(SectionCode kind, const std::string& key, bool deleted)
{
    for (CardRecordEffects* part : parts_)
        part->RemovingDocument(kind, key, deleted);
}

void CardRecordEffectsList::DocumentApplied(const ChangeRecord& record, bool wasStored)
{
    for (CardRecordEffects* part : parts_)
        part->DocumentApplied(record, wasStored);
}

void CardRecordEffectsList::MergeDeliveries(const std::string& goodsName, const std::string& packedList)
{
    for (CardRecordEffects* part : parts_)
        part->MergeDeliveries(goodsName, packedList);
}

void CardRecordEffectsList::ApplyStockDifference(const std::string& goodsName, const std::string& packed)
{
    for (CardRecordEffects* part : parts_)
        part->ApplyStockDifference(goodsName, packed);
}

// The first part with cards to give answers for all; the parts after it are not asked and nothing
// is merged.
OrganizerCards CardRecordEffectsList::CardsOf(SectionCode kind, const std::string& key)
{
    for (CardRecordEffects* part : parts_)
        if (OrganizerCards cards = part->CardsOf(kind, key); !cards.Empty())
            return cards;
    return {};
}

void CardRecordEffectsList::ApplyOrganizerCards(const OrganizerCards& cards)
{
    for (CardRecordEffects* part : parts_)
        part->ApplyOrganizerCards(cards);
}

TSiec::TSiec(ChangeRecordStores& stores, NetworkFolderPlaces places) : stores_(stores), katalog_(std::move(places)) {}

TSiec::~TSiec() = default;

void TSiec::ExchangeFields()
{
    FieldStr(folder_);
    FieldInt(count_);
    FieldObj(katalog_);
}

void TSiec::Load(store::TBiggerIniFile& settings)
{
    // Without a stored record the fields keep the values they have.
    if (store::IsStored(settings, store::FrameSettings::kNetwork))
        SetAsString(store::CompanySettings(settings).Frame().Network());
}

void TSiec::Save(store::TBiggerIniFile& settings)
{
    // A company that never had a network folder keeps no record.
    if (folder_.empty() && !store::IsStored(settings, store::FrameSettings::kNetwork))
        return;
    // Pruned before the text is made, so that the stored record holds the shortened lists.
    katalog_.PruneLists();
    store::Write(settings, store::FrameSettings::kNetwork, GetAsString());
}

void TSiec::Start(const std::string& companyId)
{
    std::string folder = folder_;
    // The folder is kept in Windows spelling, and a backslash separates folders only on Windows:
    // "\\serwer\dane" becomes "//serwer/dane". An empty folder is passed on as an empty path.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    katalog_.Start(
        folder.empty() ? fs::path() : platform::Win1250ToPath(folder), companyId,
        [this](const fs::path& file) { return Receive(file); }, count_);
}

// Any exception, from the checks or from the stores, ends as kRejected, so a bad file does not
// break the caller's run through the others. Error texts are Windows-1250 and the log gets UTF-8.
TKatalogSieciowy::ReceiveOutcome TSiec::Receive(const fs::path& file)
{
    try {
        ApplyChangeFile(file);
        return TKatalogSieciowy::ReceiveOutcome::kApplied;
    } catch (const std::exception& error) {
        platform::LogLine("Odrzucono zapis zmian z folderu sieciowego: " + platform::Win1250ToUtf8(error.what()));
        return TKatalogSieciowy::ReceiveOutcome::kRejected;
    }
}

// Copies the card's lines before the caller changes them. Each call needs its EndCardChange; the
// copies form a stack, so changes may be nested as long as they end in reverse order.
void TSiec::BeginCardChange(SectionCode kind, const std::string& key)
{
    if (!IsNetworkFolderActive())
        return;
    Snapshot snapshot{kind, key, {}};
    ReadLines(stores_.HeaderStore(kind), key, snapshot.Lines);
    snapshots_.push_back(std::move(snapshot));
}

void TSiec::EndCardChange(const std::string& key, const std::string& oldName, const std::string& ignoreKey,
                          ChangeRecordType type, const std::string& stockDifference)
{
    if (!IsNetworkFolderActive() || snapshots_.empty())
        return;
    Snapshot snapshot = std::move(snapshots_.back());
    snapshots_.pop_back();
    // An empty key means that the card kept the one given to BeginCardChange.
    const std::string name = key.empty() ? snapshot.Key : key;
    util::TStringList now;
    ReadLines(stores_.HeaderStore(snapshot.Kind), name, now);
    // The key is dropped from both copies, so that a change in it alone sends nothing: "a=1",
    // "b=2" against "a=1", "b=3" with "b" ignored leaves "a=1" on both sides.
    if (!ignoreKey.empty()) {
        for (util::TStringList* lines : {&snapshot.Lines, &now}) {
            const int index = lines->IndexOfName(ignoreKey);
            if (index >= 0)
                lines->Delete(index);
        }
    }
    // A renamed card is recorded even when its lines are the same, since the others must learn the
    // new name.
    if (oldName.empty() && snapshot.Lines.ToVector() == now.ToVector())
        return;
    // The stock difference travels in Packed, which WriteRecord moves to StockDifference for a
    // goods card.
    RecordCardChange({.Kind = snapshot.Kind, .Name = name, .OldName = oldName, .Type = type, .Packed = stockDifference},
                     {});
}

// An old name without a new one means deletion, and then the order matters: the bin copy is made
// while the card is still in the stores, next the card is deleted here, and last the record goes
// to the others. An exception from Apply therefore leaves the deletion unsent.
void TSiec::RecordCardChange(const CardChange& change, RecordOptions options)
{
    if (change.Name.empty() && !change.OldName.empty()) {
        if (options.Record) {
            // The card as it is now goes to the bin, with the organizer
            // cards that belong to it.
            CardChange kept = change;
            kept.Name = change.OldName;
            kept.OldName.clear();
            if (kept.Cards.Empty())
                kept.Cards = effects_->CardsOf(change.Kind, change.OldName);
            // The copy has a new name and no old one, so the inner call skips the deletion branch
            // and only writes to the bin.
            RecordCardChange(kept, {.Record = false, .ToRecycleBin = true});
        }
        // Done whether or not the change is to be recorded; without Record the card goes and no
        // bin copy is made.
        ChangeRecord deletion;
        deletion.Kind = change.Kind;
        deletion.Type = change.Type;
        deletion.OldName = change.OldName;
        Apply(deletion);
    }
    if (!options.Record && !options.ToRecycleBin)
        return;
    fs::path file;
    // Record goes first: with both options set the file is the outgoing one, and the bin gets
    // nothing from this call.
    if (options.Record)
        file = katalog_.NewOfflineFileName();
    else if (bin_)
        file = bin_->AddItem(change.Kind, change.Name);
    // Empty when no outgoing name was given or there is no bin; the change then stays local.
    if (file.empty())
        return;
    WriteRecord(change, file);
    if (options.Record)
        katalog_.PushOfflineFiles();
}

// Takes back a card that the others have already been sent. The local deletion carries no lines,
// so ApplyDocument skips its comparison and erases the document outright; the copy that is sent
// carries them, so each receiver erases only a document still equal to what was sent.
void TSiec::WithdrawNewCard(SectionCode kind, const std::string& key, const util::TStringList& sentLines)
{
    ChangeRecord deletion;
    deletion.Kind = kind;
    deletion.OldName = key;
    Apply(deletion);
    const fs::path file = katalog_.NewOfflineFileName();
    if (file.empty())
        return;
    ChangeRecord withdrawal = deletion;
    withdrawal.Main = sentLines;
    WriteChangeRecord(withdrawal, file);
    katalog_.PushOfflineFiles();
}

// The cards travel as a record of kind kEmployee without any name. With both names empty
// RecordCardChange does not take it for a deletion.
void TSiec::RecordOrganizerCards(const OrganizerCards& cards)
{
    if (cards.Empty())
        return;
    RecordCardChange({.Kind = SectionCode::kEmployee, .Name = "", .Cards = cards}, {});
}

// Reads the card from the stores as it is at this moment, so the change must already be stored
// there. What the caller passes in change is mainly the names, the type and data kept elsewhere.
void TSiec::WriteRecord(const CardChange& change, const fs::path& file)
{
    ChangeRecord record;
    record.Kind = change.Kind;
    record.Type = change.Type;
    record.Name = change.Name;
    record.OldName = change.OldName;
    store::TBiggerIniFile* header = stores_.HeaderStore(change.Kind);
    // False for a deletion, which has no new name; its card record then carries the names, and
    // cards if given, but no lines.
    const bool stored = !change.Name.empty() && header && header->SectionExists(change.Name);
    // HasFolders is set as soon as the kind has a tree, even if the card is in no folder, so that
    // the receiver takes it out of its folders as well.
    const auto foldersOfName = [&] {
        std::unique_ptr<util::TTrTree> loaded;
        if (util::TTrTree* tree = FolderTreeOf(change.Kind, loaded)) {
            record.HasFolders = true;
            record.Folders = tree->FoldersOfValue(change.Name);
        }
    };
    switch (change.Type) {
    case ChangeRecordType::kCard:
        if (change.Kind == SectionCode::kEmployee) {
            record.Cards = change.Cards;
            break;
        }
        record.Cards = change.Cards;
        if (!stored)
            break;
        header->ReadSectionValues(change.Name, record.Main);
        if (IsDocument(change.Kind)) {
            if (store::TBiggerIniFile* items = stores_.ItemStore(change.Kind);
                items && items->SectionExists(change.Name))
                items->ReadSectionValues(change.Name, record.Positions);
            effects_->AddDocumentData(record);
        }
        if (change.Kind == SectionCode::kGoods) {
            record.GoodsToOrder = InGoodsToOrder(change.Name);
            record.StockDifference = change.Packed;
        }
        foldersOfName();
        break;
    case ChangeRecordType::kCategories:
        // Sends the one key and not the card, so other changes to the card do not go out with it.
        if (stored)
            record.Main.Add("Kateg=" + header->ReadString(change.Name, "Kateg", ""));
        break;
    case ChangeRecordType::kCategoryList: record.Packed = CategoryListText(); break;
    case ChangeRecordType::kFolderOperation: record.Packed = change.Packed; break;
    case ChangeRecordType::kFolders:
        // Without a name the record says only which old name is to leave the folders.
        if (!change.Name.empty())
            foldersOfName();
        break;
    case ChangeRecordType::kReceivable:
        // A key missing from the store goes out with an empty value, and the receiver writes that
        // empty value too.
        if (stored)
            for (const char* key : {"Dlug", "NieZapl", "OstSpl"})
                record.Main.Add(std::string(key) + "=" + header->ReadString(change.Name, key, ""));
        break;
    }
    WriteChangeRecord(record, file);
}

// The file is read and checked to its end before the first store is touched. Exceptions pass to
// the caller; Receive is the one that catches them.
void TSiec::ApplyChangeFile(const fs::path& file) { Apply(ReadChangeRecord(file)); }

// Serves received records and local deletions alike. The parts are told first, then the record
// goes to its handler, and OnApplied comes last: also when a handler chose to leave the local card
// as it was, but not after an exception.
void TSiec::Apply(const ChangeRecord& record)
{
    effects_->RecordStarting();
    switch (record.Type) {
    case ChangeRecordType::kCategoryList: ReplaceCategoryList(record.Packed); break;
    case ChangeRecordType::kFolderOperation: ApplyFolderOperation(record); break;
    case ChangeRecordType::kFolders: ApplyFolders(record); break;
    case ChangeRecordType::kCard:
        // Leaves before the store lookup below, which would reject a kind without a header store.
        if (record.Kind == SectionCode::kEmployee) {
            effects_->ApplyOrganizerCards(record.Cards);
            break;
        }
        [[fallthrough]];
    case ChangeRecordType::kCategories:
    case ChangeRecordType::kReceivable: {
        store::TBiggerIniFile* header = stores_.HeaderStore(record.Kind);
        if (!header)
            throw RejectedChangeRecord("Brak magazynu dla rodzaju karty"_w);
        if (record.Type == ChangeRecordType::kCategories) {
            // A card unknown here is skipped; writing the key would make a section holding nothing
            // but its categories.
            if (header->SectionExists(record.Name))
                header->WriteString(record.Name, "Kateg", ValueOf(record.Main, "Kateg"));
        } else if (record.Type == ChangeRecordType::kReceivable) {
            // As with the categories, amounts for a document not held here are dropped.
            if (header->SectionExists(record.Name))
                for (const char* key : {"Dlug", "NieZapl", "OstSpl"})
                    header->WriteString(record.Name, key, ValueOf(record.Main, key));
        } else if (IsDocument(record.Kind)) {
            ApplyDocument(record);
        } else if (record.Kind == SectionCode::kGoods) {
            // The listed keys keep their local values, whatever the record says.
            ApplyGoodsOrCompany(record, {"dost", "Kateg"});
        } else {
            ApplyGoodsOrCompany(record, {"Dok", "Kateg"});
        }
        break;
    }
    }
    if (OnApplied)
        OnApplied({.Kind = record.Kind, .Type = record.Type, .Name = record.Name, .OldName = record.OldName});
}

// Three cases by name: only Name stores a document, only OldName deletes one, both together rename
// it. The header store was checked by Apply; the item store may be null.
void TSiec::ApplyDocument(const ChangeRecord& record)
{
    store::TBiggerIniFile& header = *stores_.HeaderStore(record.Kind);
    store::TBiggerIniFile* items = stores_.ItemStore(record.Kind);
    if (record.Name.empty() && record.Main.Count() > 0) {
        // A withdrawn new document: only the copy of what was sent goes.
        util::TStringList held;
        ReadLines(&header, record.OldName, held);
        // Nothing held means nothing to withdraw, and a document that differs from the sent lines
        // stays. Since the categories are left out, setting them here does not protect it.
        if (held.Count() == 0 || ComparedLines(held) != ComparedLines(record.Main))
            return;
    }
    // A new document's number taken elsewhere leaves a document saved here
    // under its key alone.
    if (!record.Name.empty() && record.OldName.empty() &&
        !IsSavedDocument(record.Kind, record.Main, record.Positions)) {
        // For example, a transfer arriving without "Odbior" does not replace a local one of the
        // same key that has it.
        util::TStringList main;
        util::TStringList positions;
        ReadLines(&header, record.Name, main);
        ReadLines(items, record.Name, positions);
        if (IsSavedDocument(record.Kind, main, positions))
            return;
    }
    // Comes after the early returns, so a record that is left out merges no deliveries. Each line
    // is a goods name and its packed list.
    if (!record.Name.empty() && items)
        for (int i = 0; i < record.Deliveries.Count(); ++i)
            effects_->MergeDeliveries(record.Deliveries.Names(i),
                                      ValueOf(record.Deliveries, record.Deliveries.Names(i)));
    // A document's categories are kept per installation.
    const std::string kateg = header.ReadString(record.OldName.empty() ? record.Name : record.OldName, "Kateg", "");
    // Must be read before the removals below erase the section. It is about the new name, so a
    // rename to a free key gives false.
    const bool wasStored = !record.Name.empty() && header.SectionExists(record.Name);
    // The parts are told while the document is still in the stores and can be read. The erasing
    // does not depend on the header, so positions left without one go too.
    const auto remove = [&](const std::string& key, bool deleted) {
        if (header.SectionExists(key))
            effects_->RemovingDocument(record.Kind, key, deleted);
        header.EraseSection(key);
        if (items)
            items->EraseSection(key);
    };
    // The flag is true only for a real deletion; on a rename the document lives on under its new
    // name.
    if (!record.OldName.empty())
        remove(record.OldName, record.Name.empty());
    if (!record.Name.empty()) {
        // Emptied before writing, so that lines which the record no longer has do not stay behind.
        remove(record.Name, false);
        header.WriteSectionValues(record.Name, record.Main);
        // After the record's lines, so that the local categories win.
        WriteKept(header, record.Name, {{"Kateg", kateg}});
        if (items && record.Positions.Count() > 0)
            items->WriteSectionValues(record.Name, record.Positions);
        // Called once both stores hold the new document.
        effects_->DocumentApplied(record, wasStored);
        if (!record.Cards.Empty())
            effects_->ApplyOrganizerCards(record.Cards);
    }
    ApplyFolders(record);
}

void TSiec::ApplyGoodsOrCompany(const ChangeRecord& record, std::initializer_list<std::string_view> localKeys)
{
    store::TBiggerIniFile& header = *stores_.HeaderStore(record.Kind);
    const bool goods = record.Kind == SectionCode::kGoods;
    // On a rename the local values are still under the old name. They are read before anything is
    // erased.
    const std::string& source = record.OldName.empty() ? record.Name : record.OldName;
    std::vector<std::pair<std::string, std::string>> kept;
    for (const std::string_view key : localKeys)
        kept.emplace_back(std::string(key), header.ReadString(source, key, ""));
    if (record.Name.empty()) {
        // A company that still has documents stays.
        if (!goods && header.ValueExists(record.OldName, "Dok"))
            return;
        // A deleted article must not stay on the goods-to-order list.
        if (goods)
            SetInGoodsToOrder(record.OldName, false);
        header.EraseSection(record.OldName);
        ApplyFolders(record);
        return;
    }
    // With equal names the section is not erased but written over.
    if (!record.OldName.empty() && record.OldName != record.Name)
        header.EraseSection(record.OldName);
    header.WriteSectionValues(record.Name, record.Main);
    WriteKept(header, record.Name, kept);
    if (goods) {
        for (int i = 0; i < record.Deliveries.Count(); ++i)
            effects_->MergeDeliveries(record.Deliveries.Names(i),
                                      ValueOf(record.Deliveries, record.Deliveries.Names(i)));
        // Unset means that the record says nothing about the list, which differs from false: that
        // takes the article off it.
        if (record.GoodsToOrder)
            SetInGoodsToOrder(record.Name, *record.GoodsToOrder);
        if (!record.StockDifference.empty())
            effects_->ApplyStockDifference(record.Name, record.StockDifference);
    } else if (!record.Cards.Empty()) {
        effects_->ApplyOrganizerCards(record.Cards);
    }
    ApplyFolders(record);
}

// Quietly does nothing for a kind without a tree, so the handlers above can call it for any card.
void TSiec::ApplyFolders(const ChangeRecord& record)
{
    std::unique_ptr<util::TTrTree> loaded;
    util::TTrTree* tree = FolderTreeOf(record.Kind, loaded);
    if (!tree)
        return;
    // Gathers both steps. SetFoldersOfValue stands to the left of the ||, so it runs even if
    // removing the old name has already changed the tree.
    bool changed = false;
    // A card may be in several folders, so the removal repeats until none is found.
    if (!record.OldName.empty() && record.OldName != record.Name)
        while (tree->RemoveValue(record.OldName))
            changed = true;
    // The record names every folder of the card: it leaves the others.
    if (!record.Name.empty() && record.HasFolders)
        changed = tree->SetFoldersOfValue(record.Name, record.Folders) || changed;
    if (changed)
        SaveFolderTree(record.Kind, *tree);
}

// Unlike ApplyFolders this raises an error when there is no tree, since the record holds nothing
// else to apply.
void TSiec::ApplyFolderOperation(const ChangeRecord& record)
{
    std::unique_ptr<util::TTrTree> loaded;
    util::TTrTree* tree = FolderTreeOf(record.Kind, loaded);
    if (!tree)
        throw RejectedChangeRecord("Brak drzewa folderów dla rodzaju karty"_w);
    util::TDodajUsunFolder operation;
    operation.SetAsString(record.Packed);
    if (operation.ApplyTo(*tree))
        SaveFolderTree(record.Kind, *tree);
}

// Prefers the tree open in the program, so that a change shows up there, and loads the stored one
// otherwise. In the second case loaded owns the tree, so the caller must keep it for as long as it
// uses the pointer.
util::TTrTree* TSiec::FolderTreeOf(SectionCode kind, std::unique_ptr<util::TTrTree>& loaded)
{
    if (lists_.FolderTree)
        if (util::TTrTree* open = lists_.FolderTree(kind))
            return open;
    loaded = LoadFolderTree(kind);
    return loaded.get();
}

// Null means no section for the kind or no settings; a tree not stored yet comes back as an
// object.
std::unique_ptr<util::TTrTree> TSiec::LoadFolderTree(SectionCode kind)
{
    const std::string_view section = FolderTreeSection(kind);
    store::TBiggerIniFile* settings = stores_.Settings();
    if (section.empty() || !settings)
        return nullptr;
    auto tree = std::make_unique<util::TTrTree>();
    tree->LoadFromXml(settings->ReadString(section, "foldat", ""));
    return tree;
}

void TSiec::SaveFolderTree(SectionCode kind, util::TTrTree& tree)
{
    stores_.Settings()->WriteString(FolderTreeSection(kind), "foldat", tree.SaveToXml());
}

// Asks the open list first, as it may be ahead of the settings. ReplaceCategoryList chooses in the
// same order.
std::string TSiec::CategoryListText()
{
    if (lists_.Categories)
        return lists_.Categories->GetAsString();
    store::TBiggerIniFile* settings = stores_.Settings();
    return settings ? settings->ReadString(model::TKategorieLista::kSettingsSection,
                                           model::TKategorieLista::kSettingsKey, "")
                    : std::string();
}

void TSiec::ReplaceCategoryList(const std::string& packed)
{
    // With a list open only that list is changed; the settings are not written here.
    if (lists_.Categories) {
        lists_.Categories->SetAsString(packed);
        return;
    }
    if (store::TBiggerIniFile* settings = stores_.Settings())
        settings->WriteString(model::TKategorieLista::kSettingsSection, model::TKategorieLista::kSettingsKey, packed);
}

namespace {

// The goods-to-order list: one goods name a line.
util::TStringList GoodsToOrderLines(const std::string& text)
{
    util::TStringList lines;
    lines.SetText(text);
    return lines;
}

int IndexOfGoods(const util::TStringList& lines, const std::string& name)
{
    for (int i = 0; i < lines.Count(); ++i)
        if (util::AnsiSameText(lines[i], name))
            return i;
    return -1;
}

}  // namespace

// Reads the list from the place SetInGoodsToOrder writes to: the open text if there is one, the
// settings otherwise. With neither, the answer is false.
bool TSiec::InGoodsToOrder(const std::string& name)
{
    std::string text;
    if (lists_.GoodsToOrder)
        text = *lists_.GoodsToOrder;
    else if (store::TBiggerIniFile* settings = stores_.Settings())
        text = store::CompanySettings(*settings).Goods().GoodsToOrder();
    return IndexOfGoods(GoodsToOrderLines(text), name) >= 0;
}

// Deletes an article here alone: no record goes out, nothing is put in the bin and effects_ is not
// told. The deletion record is built just to let ApplyFolders take the name out of the tree.
void TSiec::RemoveGoods(const std::string& name)
{
    store::TBiggerIniFile* goods = stores_.HeaderStore(SectionCode::kGoods);
    if (!goods)
        return;
    ChangeRecord deletion;
    deletion.Kind = SectionCode::kGoods;
    deletion.OldName = name;
    SetInGoodsToOrder(name, false);
    goods->EraseSection(name);
    ApplyFolders(deletion);
    if (OnApplied)
        OnApplied({.Kind = deletion.Kind, .Type = deletion.Type, .Name = {}, .OldName = name});
}

void TSiec::SetInGoodsToOrder(const std::string& name, bool in)
{
    store::TBiggerIniFile* settings = stores_.Settings();
    if (!lists_.GoodsToOrder && !settings)
        return;
    util::TStringList lines = GoodsToOrderLines(
        lists_.GoodsToOrder ? *lists_.GoodsToOrder : store::CompanySettings(*settings).Goods().GoodsToOrder());
    const int index = IndexOfGoods(lines, name);
    // Ends when the list is already as wanted: in with index 3, or not in with index -1. Past this
    // point a removal has a valid index and an addition makes no duplicate.
    if (in == (index >= 0))
        return;
    if (in)
        lines.Add(name);
    else
        lines.Delete(index);
    std::string text = lines.Text();
    if (lists_.GoodsToOrder)
        *lists_.GoodsToOrder = std::move(text);
    else
        store::Write(*settings, store::GoodsSettings::kGoodsToOrder, text);
}

// Sends a finished record file as it stands, under a new outgoing name. It is not parsed here; the
// receiver's ReadChangeRecord does that. A failed copy is not pushed.
void TSiec::SendChangeFile(const fs::path& file)
{
    const fs::path target = katalog_.NewOfflineFileName();
    if (target.empty())
        return;
    if (util::CopyFileReplacing(file, target))
        katalog_.PushOfflineFiles();
}

}  // namespace orv::app
