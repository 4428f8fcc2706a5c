#include "app/network/change_records.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "util/files/files.h"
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
// Sections a record may carry; those this program does not apply yet
// ("Skarb", "Dostawy", "Inne", "Notatnik") are read past.
const std::vector<std::string> kKnownSections = {"Info", "Główna"_w, "Poz",      "Skarb",
                                                 "Inne", "Dostawy",  "Notatnik", "Wynikowe"};
constexpr size_t kMaxNameLength = 255;

bool IsDocument(SectionCode kind) { return model::ToInt(kind) >= 1 && model::ToInt(kind) <= 13; }

bool IsCardKind(SectionCode kind)
{
    return IsDocument(kind) || kind == SectionCode::kGoods || kind == SectionCode::kCompanies;
}

// A card key as a store section: no control bytes, no record separators,
// no brackets that would end a section line.
bool IsSafeName(std::string_view name)
{
    if (name.size() > kMaxNameLength)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || byte == 0x95 || byte == 0x96 || c == '[' || c == ']';
    });
}

bool IsSafeLine(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return false;
    return IsSafeName(line.substr(0, equals));
}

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
    lines.Clear();
    if (store && store->SectionExists(section))
        store->ReadSectionValues(section, lines);
}

// Keeps the local values of keys that belong to this installation.
void WriteKept(store::TBiggerIniFile& store, std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& kept)
{
    for (const auto& [key, value] : kept) {
        if (value.empty())
            store.DeleteKey(section, key);
        else
            store.WriteString(section, key, value);
    }
}

}  // namespace

ChangeRecord ReadChangeRecord(const fs::path& file)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec)
        throw RejectedChangeRecord("Nie można odczytać zapisu zmian"_w);
    if (static_cast<std::int64_t>(size) > kMaxChangeRecordSize)
        throw RejectedChangeRecord("Zapis zmian jest za duży"_w);

    store::TTextIniFile ini(file);
    util::TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i)
        if (std::none_of(kKnownSections.begin(), kKnownSections.end(),
                         [&](const std::string& known) { return util::AnsiSameText(known, sections[i]); }))
            throw RejectedChangeRecord("Nieznana sekcja zapisu zmian: "_w + sections[i]);

    ChangeRecord record;
    const std::string kart = ini.ReadString(kInfo, "Kart", "0");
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
    type &= 127;
    record.Name = ini.ReadString(kInfo, "Nazwa", "");
    record.OldName = ini.ReadString(kInfo, "StaraNazwa", "");
    if (!IsSafeName(record.Name) || !IsSafeName(record.OldName))
        throw RejectedChangeRecord("Błędna nazwa karty w zapisie zmian"_w);

    switch (type) {
    case 0:
        if (!IsCardKind(record.Kind))
            throw RejectedChangeRecord("Nieobsługiwany rodzaj karty w zapisie zmian"_w);
        if (record.Name.empty() && record.OldName.empty())
            throw RejectedChangeRecord("Zapis zmian bez nazwy karty"_w);
        break;
    case 1:
        if (!IsCardKind(record.Kind) || record.Name.empty())
            throw RejectedChangeRecord("Błędny zapis kategorii karty"_w);
        break;
    case 5:
        if (!IsDocument(record.Kind) || record.Name.empty())
            throw RejectedChangeRecord("Błędny zapis należności"_w);
        break;
    default: throw RejectedChangeRecord("Nieobsługiwany typ zapisu zmian"_w);
    }
    record.Type = static_cast<ChangeRecordType>(type);

    ini.ReadSectionValues(kMain, record.Main);
    if (!record.Name.empty() && IsDocument(record.Kind) && record.Type == ChangeRecordType::kCard)
        ini.ReadSectionValues(kPositions, record.Positions);
    for (const util::TStringList* lines : {&record.Main, &record.Positions})
        for (int i = 0; i < lines->Count(); ++i)
            if (!IsSafeLine((*lines)[i]))
                throw RejectedChangeRecord("Błędny klucz w zapisie zmian"_w);
    return record;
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
    if (settings.ValueExists("inne", "siec"))
        SetAsString(settings.ReadString("inne", "siec", ""));
}

void TSiec::Save(store::TBiggerIniFile& settings)
{
    katalog_.PruneLists();
    settings.WriteString("inne", "siec", GetAsString());
}

void TSiec::Start(const std::string& companyId)
{
    std::string folder = folder_;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    katalog_.Start(
        folder.empty() ? fs::path() : platform::Win1250ToPath(folder), companyId,
        [this](const fs::path& file) { return Receive(file); }, count_);
}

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

void TSiec::BeginCardChange(SectionCode kind, const std::string& key)
{
    if (!IsNetworkFolderActive())
        return;
    Snapshot snapshot{kind, key, {}};
    ReadLines(stores_.HeaderStore(kind), key, snapshot.Lines);
    snapshots_.push_back(std::move(snapshot));
}

void TSiec::EndCardChange(const std::string& key, const std::string& oldName, const std::string& ignoreKey,
                          ChangeRecordType type)
{
    if (!IsNetworkFolderActive() || snapshots_.empty())
        return;
    Snapshot snapshot = std::move(snapshots_.back());
    snapshots_.pop_back();
    const std::string name = key.empty() ? snapshot.Key : key;
    util::TStringList now;
    ReadLines(stores_.HeaderStore(snapshot.Kind), name, now);
    if (!ignoreKey.empty()) {
        for (util::TStringList* lines : {&snapshot.Lines, &now}) {
            const int index = lines->IndexOfName(ignoreKey);
            if (index >= 0)
                lines->Delete(index);
        }
    }
    if (oldName.empty() && snapshot.Lines.ToVector() == now.ToVector())
        return;
    RecordCardChange({.Kind = snapshot.Kind, .Name = name, .OldName = oldName, .Type = type}, {});
}

void TSiec::RecordCardChange(const CardChange& change, RecordOptions options)
{
    if (change.Name.empty() && !change.OldName.empty()) {
        if (options.Record)
            RecordCardChange({.Kind = change.Kind, .Name = change.OldName, .Type = change.Type},
                             {.Record = false, .ToRecycleBin = true});
        ChangeRecord deletion;
        deletion.Kind = change.Kind;
        deletion.Type = change.Type;
        deletion.OldName = change.OldName;
        Apply(deletion);
    }
    if (!options.Record && !options.ToRecycleBin)
        return;
    fs::path file;
    if (options.Record)
        file = katalog_.NewOfflineFileName();
    else if (bin_)
        file = bin_->AddItem(change.Kind, change.Name);
    if (file.empty())
        return;
    WriteRecord(change, file);
    if (options.Record)
        katalog_.PushOfflineFiles();
}

void TSiec::WriteRecord(const CardChange& change, const fs::path& file)
{
    store::TTextIniFile ini(file);
    ini.WriteString(kInfo, "Kart", std::to_string(model::ToInt(change.Kind)));
    if (!change.Name.empty())
        ini.WriteString(kInfo, "Nazwa", change.Name);
    if (!change.OldName.empty())
        ini.WriteString(kInfo, "StaraNazwa", change.OldName);
    if (change.Type != ChangeRecordType::kCard)
        ini.WriteString(kInfo, "Osobne", std::to_string(static_cast<int>(change.Type)));
    store::TBiggerIniFile* header = stores_.HeaderStore(change.Kind);
    if (!change.Name.empty() && header && header->SectionExists(change.Name)) {
        util::TStringList lines;
        switch (change.Type) {
        case ChangeRecordType::kCard:
            header->ReadSectionValues(change.Name, lines);
            ini.WriteSectionValues(kMain, lines);
            if (store::TBiggerIniFile* items = stores_.ItemStore(change.Kind);
                IsDocument(change.Kind) && items && items->SectionExists(change.Name)) {
                lines.Clear();
                items->ReadSectionValues(change.Name, lines);
                ini.WriteSectionValues(kPositions, lines);
            }
            break;
        case ChangeRecordType::kCategories:
            ini.WriteString(kMain, "Kateg", header->ReadString(change.Name, "Kateg", ""));
            break;
        case ChangeRecordType::kReceivable:
            for (const char* key : {"Dlug", "NieZapl", "OstSpl"})
                ini.WriteString(kMain, key, header->ReadString(change.Name, key, ""));
            break;
        default: break;
        }
    }
    ini.UpdateFile();
}

void TSiec::ApplyChangeFile(const fs::path& file) { Apply(ReadChangeRecord(file)); }

void TSiec::Apply(const ChangeRecord& record)
{
    store::TBiggerIniFile* header = stores_.HeaderStore(record.Kind);
    if (!header)
        throw RejectedChangeRecord("Brak magazynu dla rodzaju karty"_w);
    switch (record.Type) {
    case ChangeRecordType::kCard:
        if (IsDocument(record.Kind))
            ApplyDocument(record);
        else if (record.Kind == SectionCode::kGoods)
            ApplyGoodsOrCompany(record, {"dost", "Kateg"});
        else
            ApplyGoodsOrCompany(record, {"Dok", "Kateg"});
        break;
    case ChangeRecordType::kCategories:
        if (header->SectionExists(record.Name))
            header->WriteString(record.Name, "Kateg", ValueOf(record.Main, "Kateg"));
        break;
    case ChangeRecordType::kReceivable:
        if (header->SectionExists(record.Name))
            for (const char* key : {"Dlug", "NieZapl", "OstSpl"})
                header->WriteString(record.Name, key, ValueOf(record.Main, key));
        break;
    default: throw RejectedChangeRecord("Nieobsługiwany typ zapisu zmian"_w);
    }
}

void TSiec::ApplyDocument(const ChangeRecord& record)
{
    store::TBiggerIniFile& header = *stores_.HeaderStore(record.Kind);
    store::TBiggerIniFile* items = stores_.ItemStore(record.Kind);
    // A document's categories are kept per installation.
    const std::string kateg = header.ReadString(record.OldName.empty() ? record.Name : record.OldName, "Kateg", "");
    for (const std::string* key : {&record.OldName, &record.Name}) {
        if (key->empty())
            continue;
        header.EraseSection(*key);
        if (items)
            items->EraseSection(*key);
    }
    if (record.Name.empty())
        return;
    header.WriteSectionValues(record.Name, record.Main);
    WriteKept(header, record.Name, {{"Kateg", kateg}});
    if (items && record.Positions.Count() > 0)
        items->WriteSectionValues(record.Name, record.Positions);
}

void TSiec::ApplyGoodsOrCompany(const ChangeRecord& record, std::initializer_list<std::string_view> localKeys)
{
    store::TBiggerIniFile& header = *stores_.HeaderStore(record.Kind);
    const std::string& source = record.OldName.empty() ? record.Name : record.OldName;
    std::vector<std::pair<std::string, std::string>> kept;
    for (const std::string_view key : localKeys)
        kept.emplace_back(std::string(key), header.ReadString(source, key, ""));
    if (record.Name.empty()) {
        // A company that still has documents stays.
        if (record.Kind == SectionCode::kCompanies && header.ValueExists(record.OldName, "Dok"))
            return;
        header.EraseSection(record.OldName);
        return;
    }
    if (!record.OldName.empty() && record.OldName != record.Name)
        header.EraseSection(record.OldName);
    header.WriteSectionValues(record.Name, record.Main);
    WriteKept(header, record.Name, kept);
}

void TSiec::SendChangeFile(const fs::path& file)
{
    const fs::path target = katalog_.NewOfflineFileName();
    if (target.empty())
        return;
    if (util::CopyFileReplacing(file, target))
        katalog_.PushOfflineFiles();
}

}  // namespace orv::app
