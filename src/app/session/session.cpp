/*
 * Opens and closes the databases of the current company and keeps what depends on them in step:
 * the stores, the network objects, the recycle bin and the listeners. Opening makes the databases
 * first, then the stores on them, then the network objects, and tells the listeners last. Closing
 * starts with the listeners, so they still find open stores, and drops the databases at the end.
 * The folders must be settled before opening, and the closing flag decides whether the network
 * record and the bin's list are written at the close.
 */
#include "app/session/session.h"

#include "app/kinds/kind_maps.h"
#include "app/network/change_records.h"
#include "app/network/network_folder_watcher.h"
#include "app/recycle/recycle_bin.h"
#include "app/session/session_record_stores.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/win1250.h"

#include <algorithm>

namespace orv::app {

// The session's recycle bin as the place of deleted cards.
class Session::BinOnFirstUse : public DeletedCards {
public:
    explicit BinOnFirstUse(Session& session) : session_(session) {}
    std::filesystem::path AddItem(model::SectionCode kind, const std::string& key) override
    {
        // The bin is asked for at each call because it is made on the first deletion; an empty
        // path means there is no bin.
        TKosz* bin = session_.RecycleBin();
        return bin ? bin->AddItem(kind, key) : std::filesystem::path();
    }

private:
    Session& session_;
};

// The presence of data.db decides. When neither place has it, the path beside the program comes
// back all the same, so a result is no proof that the folder exists.
std::filesystem::path FindFactoryDataFolder(const std::filesystem::path& programFolder)
{
    const std::filesystem::path beside = programFolder / "defaults" / "data";
    if (std::filesystem::exists(beside / "data.db"))
        return beside;
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "orvanta" / "defaults" / "data";
    if (std::filesystem::exists(installed / "data.db"))
        return installed;
    return beside;
}

std::filesystem::path FindProgramFile(const std::filesystem::path& programFolder, const std::string& name)
{
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "orvanta" / name;
    // A copy beside the program wins over the installed one; with neither there, the path beside
    // the program is returned.
    if (!std::filesystem::exists(programFolder / name) && std::filesystem::exists(installed))
        return installed;
    return programFolder / name;
}

Session::Session(SessionOptions options)
    : options_(std::move(options)), modules_(std::make_unique<TModuly>()),
      recordEffects_(std::make_unique<CardRecordEffectsList>())
{}

// Listeners are told of this close too, so one still on the list must be alive here.
Session::~Session() { CloseDatabases(true); }

std::filesystem::path Session::FactoryDataFolder() const
{
    if (!options_.FactoryDataFolder.empty())
        return options_.FactoryDataFolder;
    return FindFactoryDataFolder(options_.ProgramFolder);
}

std::filesystem::path Session::FactoryTemplatesFolder() const { return FactoryDataFolder().parent_path() / "szablony"; }

void Session::OpenDirsFile() { dirs_ = std::make_unique<store::TTextIniFile>(folders_.Base / "dirs.dat"); }

void Session::LoadModules() { modules_ = std::make_unique<TModuly>(TModuly::Load()); }

void Session::OpenDatabases()
{
    platform::EnsureFolder(folders_.Data);
    // common.db stays open over a close that did not ask for it, while data.db is opened anew for
    // the company's folder.
    if (!commonDb_) {
        platform::EnsureFolder(folders_.Common);
        commonDb_ = std::make_unique<store::TSqliteFile>(folders_.Common / "common.db");
    }
    // CloseDatabases must have run since an earlier opening: dataStores_ is not cleared here, and
    // its entries would still be those made on the former data.db.
    dataDb_ = std::make_unique<store::TSqliteFile>(folders_.Data / "data.db");
    auto open = [this](const char* name) { return std::make_unique<store::TSqliteBiggerIniFile>(*dataDb_, name); };
    adresy_ = open("adresy");
    towary_ = open("towary");
    faktury_ = open("faktury");
    faktpoz_ = open("faktpoz");
    ovconfig_ = open("ovconfig");
    kor_ = open("kor");
    skarb_ = std::make_unique<store::TRefIni>(*dataDb_, "skarb");
    skarbpoz_ = open("skarbpoz");
    parametry_ = std::make_unique<store::TSqliteBiggerIniFile>(*commonDb_, "parametry");
    notatnik_ = open("notatnik");
    // Before anything of this run writes its settings.
    companyDataNew_ = !ovconfig_->SectionExists("inne");
    // The network record is read from ovconfig_, so the stores come first; listeners come last and
    // find both stores and network objects ready.
    OpenNetwork();
    TellListeners(false);
}

void Session::TellListeners(bool closing)
{
    // A listener may add or remove listeners while it is told: each is told
    // only while it is still on the list.
    std::vector<CompanyListener*> listeners = listeners_;
    if (closing)
        std::reverse(listeners.begin(), listeners.end());
    // The loop runs over a copy, so changes to the list do not disturb it. A listener added during
    // the round is not in the copy and is not told in this round.
    for (CompanyListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
            continue;
        if (closing)
            listener->CompanyClosing();
        else
            listener->CompanyOpened();
    }
}

void Session::AddCompanyListener(CompanyListener& listener)
{
    // A listener stands on the list once however often it is added, and one removal takes it off.
    // Two subscriptions for the same listener therefore both end when the first of them goes.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void Session::RemoveCompanyListener(CompanyListener& listener) { std::erase(listeners_, &listener); }

CompanySubscription::CompanySubscription(Session& session, CompanyListener& listener)
    : session_(session), listener_(listener)
{
    session_.AddCompanyListener(listener_);
}

CompanySubscription::~CompanySubscription() { session_.RemoveCompanyListener(listener_); }

void Session::OpenNetwork()
{
    // A session without a base folder (some tests) has no bin or offline
    // folder to keep.
    if (folders_.Base.empty())
        return;
    // The network object is given these stores by reference, so they are made before it and freed
    // after it.
    recordStores_ = std::make_unique<SessionRecordStores>(*this);
    network_ = std::make_unique<TSiec>(*recordStores_, NetworkFolderPlaces{.Base = folders_.Base});
    network_->SetEffects(recordEffects_.get());
    // Just the load is guarded: after a failure the network object stays, and the bin and the
    // watcher are still set up.
    try {
        network_->Load(*ovconfig_);
    } catch (const std::exception& error) {
        // A damaged record: the folder is set up again in the settings.
        platform::LogLine(platform::Utf8ToWin1250("Błędny zapis ustawień folderu sieciowego: ") + error.what());
    }
    deletedCards_ = std::make_unique<BinOnFirstUse>(*this);
    network_->SetDeletedCards(deletedCards_.get());
    watcher_ = std::make_unique<NetworkFolderWatcher>(network_->Katalog());
}

TKosz* Session::RecycleBin()
{
    // Opened on first use: a run that deletes nothing leaves no bin behind.
    if (!bin_ && network_)
        bin_ = std::make_unique<TKosz>(folders_.Base, CurrentCompany().Id);
    return bin_.get();
}

void Session::StartNetwork()
{
    if (!network_)
        return;
    network_->Start(CurrentCompany().Id);
    watcher_->Follow();
}

void Session::CloseNetwork()
{
    if (!network_)
        return;
    // The watcher was built on the network object's folder, so it goes before that object is
    // stopped and freed.
    watcher_.reset();
    network_->Stop();
    // Both writes need their targets alive: ovconfig_ is reset later in CloseDatabases, and the
    // bin a few lines below. A bin that was not used in this run is not opened just to be saved.
    if (!closing_) {
        network_->Save(*ovconfig_);
        if (bin_)
            (void)bin_->Save();
    }
    network_.reset();
    deletedCards_.reset();
    bin_.reset();
    recordStores_.reset();
}

void Session::CloseDatabases(bool closeCommon)
{
    // The destructor may call this after an earlier close; dataDb_ is null then, so the listeners
    // are not told twice and the resets do nothing.
    if (dataDb_)
        TellListeners(true);
    CloseNetwork();
    dataStores_.clear();
    adresy_.reset();
    towary_.reset();
    faktury_.reset();
    faktpoz_.reset();
    ovconfig_.reset();
    kor_.reset();
    skarb_.reset();
    skarbpoz_.reset();
    notatnik_.reset();
    // This store lies in common.db but is dropped even when that database stays open;
    // OpenDatabases makes it again.
    parametry_.reset();
    dataDb_.reset();
    if (closeCommon)
        commonDb_.reset();
}

// Needs an open data.db. The map owns the store, and the reference holds until CloseDatabases
// clears the map; opening further stores does not move it.
store::TSqliteBiggerIniFile& Session::OpenDataStore(const std::string& name)
{
    auto& slot = dataStores_[name];
    if (!slot)
        slot = std::make_unique<store::TSqliteBiggerIniFile>(*dataDb_, name);
    return *slot;
}

store::TBiggerIniFile* Session::GetKindStore(model::SectionCode kind)
{
    if (!dataDb_)
        return nullptr;
    const KindStoreNames names = KindStoreNamesOf(kind);
    if (names.Header.empty())
        return nullptr;
    // Stores opened at the start are handed out as they are, so callers share one object with the
    // session's own accessors instead of getting a second one from dataStores_.
    if (names.Header == "faktury")
        return faktury_.get();
    if (names.Header == "kor")
        return kor_.get();
    if (names.Header == "towary")
        return towary_.get();
    if (names.Header == "adresy")
        return adresy_.get();
    if (names.Header == "skarb")
        return skarb_.get();
    return &OpenDataStore(std::string(names.Header));
}

store::TBiggerIniFile* Session::GetKindItemStore(model::SectionCode kind)
{
    if (!dataDb_)
        return nullptr;
    const KindStoreNames names = KindStoreNamesOf(kind);
    if (names.Items.empty())
        return nullptr;
    if (names.Items == "faktpoz")
        return faktpoz_.get();
    return &OpenDataStore(std::string(names.Items));
}

}  // namespace orv::app
