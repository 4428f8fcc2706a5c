/*
 * Runs the company's start in two halves, RunCompanyStartSteps and then RunCompanyFinishSteps,
 * both fed by one context. The first fills the folder trees and the goods preload in the caller's
 * state; the second passes on what settings, options and screen height decide. Work of other
 * subsystems goes through context.Parts. The finish half also removes old event keys from the
 * ledger, with the next due month kept in the company settings so that this does not happen at
 * each start.
 */
#include "app/startup/company_start_steps.h"

#include "app/kinds/folder_trees.h"
#include "app/log_category.h"
#include "app/session/session.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/lists/string_list.h"

#include <cstdio>
#include <system_error>

namespace orv::app {

namespace {

// The first day of the month months away from the date's month.
DateTime ShiftMonth(DateTime date, int months)
{
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(date, year, month, day);
    // Months counted from year 0, so the shift crosses years by itself: January 2024 with -3 gives
    // 24288 - 3 = 24285, which is 2023 with remainder 9, so October. Day 1 exists in each month,
    // whatever the day of date.
    const int index = year * 12 + (month - 1) + months;
    return util::EncodeDate(index / 12, index % 12 + 1, 1);
}

// The month of a section named by a month key; 0 for any other name.
DateTime MonthOfSection(const std::string& name)
{
    // A name that cannot be converted is logged and skipped, so one such section does not stop the
    // clean-up of the others.
    try {
        return util::TryYearMonthKeyToDate(name);
    } catch (const util::ConvertError& error) {
        qCWarning(app::Log) << "reading the month of the section" << platform::Win1250ToUtf8(name).c_str() << ":"
                            << platform::Win1250ToUtf8(error.what()).c_str();
        return 0;
    }
}

}  // namespace

void CompanyStartPartsNotAvailable::SetUpMarketplaceTracking() { missing_.LogOnce("the marketplace tracking"); }
void CompanyStartPartsNotAvailable::ReadOrganizerSettings() { missing_.LogOnce("the organizer's settings"); }
void CompanyStartPartsNotAvailable::CreateLedgerObjects() { missing_.LogOnce("the ledger's objects"); }
void CompanyStartPartsNotAvailable::SelectFiscalPrinter(const std::string& /*setting*/)
{
    missing_.LogOnce("the fiscal printer");
}
void CompanyStartPartsNotAvailable::ApplyCompactLayout(bool /*compact*/)
{
    missing_.LogOnce("the positions grid's layout");
}
void CompanyStartPartsNotAvailable::CreateMarksAndJpkProcedures() { missing_.LogOnce("the marks and JPK procedures"); }
void CompanyStartPartsNotAvailable::OpenStockLog(const std::filesystem::path& /*file*/)
{
    missing_.LogOnce("the stock diagnostic log");
}

void RunCompanyStartSteps(const CompanyStartContext& context, CompanyStartState& state)
{
    Session& company = context.Company;
    store::TBiggerIniFile& ovconfig = company.Ovconfig();
    LoadFolderTrees({.Ovconfig = ovconfig,
                     .Goods = company.Towary(),
                     .Companies = company.Adresy(),
                     .Prompts = context.Prompts,
                     .ReportError = context.ReportError,
                     .Now = context.Today},
                    {.Goods = &state.GoodsTree, .Companies = &state.CompanyTree, .Transfers = &state.TransferTree});
    // Only the key's presence counts; its value is not read here.
    if (ovconfig.ValueExists("lunexa", "adres"))
        context.Parts.SetUpMarketplaceTracking();
    context.Parts.ReadOrganizerSettings();
    context.Parts.CreateLedgerObjects();
    state.GoodsComponents = std::make_unique<store::TKeyExistsPreload>(company.Towary(), "sklad");
}

void RunCompanyFinishSteps(const CompanyStartContext& context)
{
    Session& company = context.Company;
    (void)CleanRecentEventsWhenDue(company.Ovconfig(), company.Skarb(), context.Today);
    context.Parts.SelectFiscalPrinter(store::CompanySettings(company.Ovconfig()).Printing().FiscalPrinter());
    context.Parts.ApplyCompactLayout(CompactLayoutOn(context.Options.Compact, context.ScreenHeight));
    context.Parts.CreateMarksAndJpkProcedures();
    const std::filesystem::path log = context.StockLog.empty() ? StockLogFile() : context.StockLog;
    std::error_code error;
    // The log is opened only if the file already exists; nothing here creates it. With the error
    // code a failed check counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(log, error))
        context.Parts.OpenStockLog(log);
}

// 0 lets the screen decide: a height of 800 gives compact, 801 does not. Values other than 0 and 1
// are never compact.
bool CompactLayoutOn(int compact, int screenHeight) { return compact == 1 || (compact == 0 && screenHeight < 801); }

bool CleanRecentEventsWhenDue(store::TBiggerIniFile& ovconfig, store::TBiggerIniFile& ledger, DateTime today)
{
    const DateTime due = util::YearMonthKeyToDate(store::CompanySettings(ovconfig).LastUsed().EventsRemoved());
    if (!(today > due))
        return false;
    // Moved on before the deletions: a run on 15 May stores June, and later calls return early
    // until today is past that date.
    store::Write(ovconfig, store::LastUsedSettings::kEventsRemoved, util::DateToYearMonthKey(ShiftMonth(today, 1)));
    // On 15 May the range runs from 1 February to 1 August, both ends kept, so January and
    // September are cleaned.
    const DateTime from = ShiftMonth(today, -3);
    const DateTime to = ShiftMonth(today, 3);
    util::TStringList sections;
    ledger.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& name = sections[i];
        const DateTime month = MonthOfSection(name);
        // 0 is earlier than from, so without the first test sections that are no month would lose
        // the keys too.
        if (month == 0 || (month >= from && month <= to))
            continue;
        ledger.DeleteKey(name, "zdarzost");
        ledger.DeleteKey(name, "izdarzost");
    }
    return true;
}

std::filesystem::path StockLogFile()
{
    // The error code keeps a missing temporary folder from throwing; "/tmp" is used then.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        folder = "/tmp";
    return folder / "dziennik_magazynu_orvanta.txt";
}

std::string ModulesVersionText(const std::string& modules, const std::string& version)
{
    return modules + "\r\nwersja " + version;
}

}  // namespace orv::app
