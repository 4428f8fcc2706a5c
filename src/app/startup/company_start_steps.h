#pragma once

// The steps of the main window's start (and of every company reload) that
// follow the options: the folder trees, the parts of other subsystems set up
// for the company, the monthly clean-up of last-used business events and the
// stock diagnostic log.  The widgets' share is in the main window.

#include "app/log_category.h"
#include "app/not_available.h"
#include "app/options/company_options.h"
#include "store/key_exists_preload.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

class Session;

// The parts of other subsystems start-up sets up for the company.
class CompanyStartParts {
public:
    virtual ~CompanyStartParts() = default;
    // "lunexa"/"adres" is set: the marketplace tracking of changed items.
    virtual void SetUpMarketplaceTracking() = 0;
    // The organizer frame reads its settings.
    virtual void ReadOrganizerSettings() = 0;
    // The ledger's objects of the company.
    virtual void CreateLedgerObjects() = 0;
    // The fiscal printer chosen in the settings ("drukowanie"/"fisprint").
    virtual void SelectFiscalPrinter(const std::string& setting) = 0;
    // The positions grid's compact layout.
    virtual void ApplyCompactLayout(bool compact) = 0;
    // The marks object and the JPK procedure objects "sprzedaz" and "zakup".
    virtual void CreateMarksAndJpkProcedures() = 0;
    // The stock diagnostic log, appended to while the program runs.
    virtual void OpenStockLog(const std::filesystem::path& file) = 0;
};

// The parts whose subsystems the program does not have yet (the
// marketplace, the organizer, the ledger, the fiscal printers, the marks
// and JPK procedures): nothing is set up, and the first step asked leaves
// one warning in the log.  The program overrides the parts it has.
class CompanyStartPartsNotAvailable : public CompanyStartParts {
public:
    void SetUpMarketplaceTracking() override;
    void ReadOrganizerSettings() override;
    void CreateLedgerObjects() override;
    void SelectFiscalPrinter(const std::string& setting) override;
    void ApplyCompactLayout(bool compact) override;
    void CreateMarksAndJpkProcedures() override;
    void OpenStockLog(const std::filesystem::path& file) override;

private:
    NotAvailable missing_{"the company's start of other subsystems", &Log};
};

// What start-up keeps for the company: the three folder trees and the
// goods-components preload (the goods that have key "sklad").
struct CompanyStartState {
    util::TTrTree GoodsTree;
    util::TTrTree CompanyTree;
    util::TTrTree TransferTree;
    std::unique_ptr<store::TKeyExistsPreload> GoodsComponents;
};

struct CompanyStartContext {
    Session& Company;
    const CompanyOptions& Options;
    util::UserPrompts& Prompts;
    CompanyStartParts& Parts;
    DateTime Today = 0;
    // The height of the screen the window is on, in pixels.
    int ScreenHeight = 0;
    // The stock diagnostic log; empty: StockLogFile().
    std::filesystem::path StockLog = {};
    // Shows the technical details of an unreadable folder tree.
    std::function<void(const std::exception&)> ReportError = {};
};

// The steps before the switch to the first section: the folder trees, the
// marketplace tracking, the organizer's settings, the ledger objects and the
// goods-components preload.
void RunCompanyStartSteps(const CompanyStartContext& context, CompanyStartState& state);
// The steps after the window's actions are set: the monthly clean-up, the
// fiscal printer, the compact layout, the marks and JPK procedures and the
// stock diagnostic log.
void RunCompanyFinishSteps(const CompanyStartContext& context);

// The positions grid is compact: "compact" 1, or 0 on a screen lower than
// 801 pixels.
bool CompactLayoutOn(int compact, int screenHeight);

// Once a month: when today is later than the month of "ostatnie"/
// "zdarzost-usun", the key becomes next month and the last-used business
// events ("zdarzost", "izdarzost") of the ledger's months more than three
// months away from this one are removed.  True when it ran.
bool CleanRecentEventsWhenDue(store::TBiggerIniFile& ovconfig, store::TBiggerIniFile& ledger, DateTime today);

// The stock diagnostic log in the system's temporary folder.
std::filesystem::path StockLogFile();

// The label of the installed modules and the program version.
std::string ModulesVersionText(const std::string& modules, const std::string& version);

}  // namespace orv::app
