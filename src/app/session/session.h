#pragma once

// The state of one run of the program that the main window shows and every
// higher layer reaches: the folders, dirs.dat, the own companies and the
// current one, the installed modules, the two databases with the stores of
// the current company, the current section and the closing flag.  It holds
// no widgets, so tests build one on a temporary home.

#include "app/modules/modules.h"
#include "app/own_companies.h"
#include "app/session/company_listener.h"
#include "model/kind_stores.h"
#include "model/section_codes.h"
#include "store/ref_ini.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store/text_ini_file.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::app {

class CardRecordEffectsList;
class NetworkFolderWatcher;
class SessionRecordStores;
class TKosz;
class TSiec;

// The folders start-up settles (Part of dirs.dat section "katalogi").
struct ProgramFolders {
    // The program's folder in the user's data folder: dirs.dat, restore
    // points, downgrade points.
    std::filesystem::path Base;
    // common.db and the first company's data.db.
    std::filesystem::path Common;
    // Empty until the user chooses one.
    std::filesystem::path Backup;
    std::filesystem::path Templates;
    std::filesystem::path TestXml;
    // The data folder of the current own company.
    std::filesystem::path Data;
};

struct SessionOptions {
    // The program's version text ("5.2.0.1"), shown and recorded in the data.
    std::string VersionText;
    // The folder the program runs from; its "defaults/data" holds the
    // factory databases.
    std::filesystem::path ProgramFolder;
    // The factory data folder when it is not beside the program (an
    // installed program keeps it under share/).
    std::filesystem::path FactoryDataFolder = {};
};

// The folder of the factory databases: "defaults/data" beside the program,
// else "share/orvanta/defaults/data" of the installation the program is in.
std::filesystem::path FindFactoryDataFolder(const std::filesystem::path& programFolder);

// A file shipped beside the program ("moddescr.lst"), else in
// "share/orvanta" of the installation the program is in.
std::filesystem::path FindProgramFile(const std::filesystem::path& programFolder, const std::string& name);

class Session : public model::TKindStores {
public:
    explicit Session(SessionOptions options);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& VersionText() const { return options_.VersionText; }
    const std::filesystem::path& ProgramFolder() const { return options_.ProgramFolder; }
    // The folder of the factory databases data.db and common.db.
    std::filesystem::path FactoryDataFolder() const;
    // The factory print templates: "szablony" beside the factory data folder.
    std::filesystem::path FactoryTemplatesFolder() const;

    ProgramFolders& Folders() { return folders_; }
    const ProgramFolders& Folders() const { return folders_; }

    // dirs.dat, open for the whole run once start-up has read it.
    void OpenDirsFile();
    [[nodiscard]] store::TTextIniFile* DirsFile() { return dirs_.get(); }

    TMojeFirmyLista& Companies() { return companies_; }
    const TMojeFirmyLista& Companies() const { return companies_; }
    size_t CurrentCompanyIndex() const { return currentCompany_; }
    const TMojaFirma& CurrentCompany() const { return companies_.Items().at(currentCompany_); }
    void SetCurrentCompany(size_t index) { currentCompany_ = index; }

    TModuly& Modules() { return *modules_; }
    void LoadModules();
    void SetModules(TModuly modules) { *modules_ = modules; }

    // Opens common.db (unless open) and the current company's data.db, and
    // the stores kept for the whole run, in their order; then tells the
    // company listeners.
    void OpenDatabases();
    // Tells the company listeners (the last added first), then closes the
    // company's stores and data.db (writing the network record and the
    // bin's list first unless closing); common.db too when asked.
    void CloseDatabases(bool closeCommon);
    // The services told when the company's databases open and before they
    // close (see CompanyListener).
    void AddCompanyListener(CompanyListener& listener);
    void RemoveCompanyListener(CompanyListener& listener);
    bool DatabasesOpen() const { return dataDb_ != nullptr; }
    // The company settings had no section "inne" when the databases were
    // opened: the data were never used by the program.
    bool CompanyDataWereNew() const { return companyDataNew_; }

    store::TSqliteFile& CommonDatabase() { return *commonDb_; }
    store::TSqliteFile& DataDatabase() { return *dataDb_; }

    // The stores opened at start, by their virtual-file names.
    store::TSqliteBiggerIniFile& Adresy() { return *adresy_; }
    store::TSqliteBiggerIniFile& Towary() { return *towary_; }
    store::TSqliteBiggerIniFile& Faktury() { return *faktury_; }
    store::TSqliteBiggerIniFile& Faktpoz() { return *faktpoz_; }
    // The company settings store.
    store::TSqliteBiggerIniFile& Ovconfig() { return *ovconfig_; }
    store::TSqliteBiggerIniFile& Kor() { return *kor_; }
    // The ledger store, with values shared between sections.
    store::TRefIni& Skarb() { return *skarb_; }
    store::TSqliteBiggerIniFile& Skarbpoz() { return *skarbpoz_; }
    // The common settings store (common.db).
    store::TSqliteBiggerIniFile& Parametry() { return *parametry_; }
    store::TSqliteBiggerIniFile& Notatnik() { return *notatnik_; }

    // A virtual file of data.db opened once on first use and kept while the
    // company is open (the stores of the less common kinds).
    store::TSqliteBiggerIniFile& OpenDataStore(const std::string& name);

    // The header and positions stores of a section code; null for a code
    // without one.
    store::TBiggerIniFile* GetKindStore(model::SectionCode kind) override;
    store::TBiggerIniFile* GetKindItemStore(model::SectionCode kind);

    // The network object (its record read from "inne"/"siec"), the watcher
    // of its shared folder and the recycle bin of the company open now:
    // made when its databases open, written back and freed when they close;
    // null while no company is open.
    [[nodiscard]] TSiec* Network() { return network_.get(); }
    [[nodiscard]] NetworkFolderWatcher* NetworkWatcher() { return watcher_.get(); }
    [[nodiscard]] TKosz* RecycleBin();
    // The parts of the program above this layer that change records tell
    // (documents, receivables, ledger, stock): kept for the whole run and
    // handed to the network object of every company opened.
    CardRecordEffectsList& RecordEffects() { return *recordEffects_; }
    // Starts the transport of the shared folder for the company open now
    // (the first activation of the main window, and after each switch).
    void StartNetwork();

    // The section the main window shows (0 before the first switch).
    model::SectionCode CurrentSection() const { return currentSection_; }
    void SetCurrentSection(model::SectionCode code) { currentSection_ = code; }

    // Set once start-up stops or the program ends: nothing more is written.
    bool Closing() const { return closing_; }
    void SetClosing() { closing_ = true; }

private:
    void TellListeners(bool closing);
    void OpenNetwork();
    void CloseNetwork();

    SessionOptions options_;
    ProgramFolders folders_;
    std::unique_ptr<store::TTextIniFile> dirs_;
    TMojeFirmyLista companies_;
    size_t currentCompany_ = 0;
    std::unique_ptr<TModuly> modules_;

    std::unique_ptr<store::TSqliteFile> commonDb_;
    std::unique_ptr<store::TSqliteFile> dataDb_;
    std::unique_ptr<store::TSqliteBiggerIniFile> adresy_, towary_, faktury_, faktpoz_, ovconfig_, kor_;
    std::unique_ptr<store::TRefIni> skarb_;
    std::unique_ptr<store::TSqliteBiggerIniFile> skarbpoz_, parametry_, notatnik_;
    std::map<std::string, std::unique_ptr<store::TSqliteBiggerIniFile>> dataStores_;
    std::unique_ptr<CardRecordEffectsList> recordEffects_;
    std::unique_ptr<SessionRecordStores> recordStores_;
    std::unique_ptr<TSiec> network_;
    std::unique_ptr<NetworkFolderWatcher> watcher_;
    class BinOnFirstUse;
    std::unique_ptr<BinOnFirstUse> deletedCards_;
    std::unique_ptr<TKosz> bin_;

    std::vector<CompanyListener*> listeners_;
    model::SectionCode currentSection_ = model::SectionCodeFromInt(0);
    bool closing_ = false;
    bool companyDataNew_ = false;
};

}  // namespace orv::app
