/*
 * Holds what was last read from the company open in the session and announces changes to it by
 * signals. Load replaces the options, lists, name and last folders, and compares the new state
 * with the old to choose the signals. The saving methods write folder trees and last shown folders
 * back, and do nothing while the databases are closed.
 */
#include "app/company/open_company.h"

#include "app/companies/company_switch.h"
#include "app/kinds/folder_trees.h"
#include "app/session/session.h"
#include "app/startup/startup_steps.h"
#include "store/company_settings.h"

#include <utility>

namespace orv::app {

OpenCompany::OpenCompany(Session& session, QObject* parent) : QObject(parent), session_(session) {}

OpenCompany::~OpenCompany() = default;

void OpenCompany::Load(OptionsMoment moment)
{
    CompanyOptions options = LoadCompanyOptions(session_, moment);
    LoadLongLivedLists(session_, lists_, moment);
    // A session made without an own-company list (a window shown alone)
    // has no current company to tell apart.
    const auto& companies = session_.Companies().Items();
    const size_t current = session_.CurrentCompanyIndex();
    // exchange stores the new identifier and hands back the old one, which later tells a switch
    // from a reload of the same company.
    const std::string previousId =
        std::exchange(companyId_, current < companies.size() ? companies[current].Id : std::string());
    name_ = ReadName();
    // Must be compared before the next line overwrites the old options.
    const bool optionsDiffer = !(options == options_);
    options_ = std::move(options);
    ledgerSection_ = LedgerSectionOf(LoadNavigationOrder(session_.Ovconfig(), session_.Modules()));
    if (session_.DatabasesOpen()) {
        const store::LastUsedSettings lastUsed = store::CompanySettings(session_.Ovconfig()).LastUsed();
        lastFolders_ = {.Goods = lastUsed.GoodsFolder(), .Companies = lastUsed.CompanyFolder()};
    }
    if (moment == OptionsMoment::kStart)
        return;
    // The signals go out after all members are updated, so a slot that reads this object sees the
    // new company.
    if (previousId != companyId_)
        emit switched();
    if (optionsDiffer)
        emit optionsChanged();
    emit reloaded();
}

void OpenCompany::ReadDerivedRegister()
{
    lists_.Derived.SetText(store::CompanySettings(session_.Ovconfig()).Documents().DerivedKinds());
    // The text has just come from the store, so it must not count as a change to be written back.
    lists_.Derived.SetModified(false);
}

void OpenCompany::SaveFolderTrees(bool force)
{
    if (!session_.DatabasesOpen())
        return;
    app::SaveFolderTrees(session_.Ovconfig(),
                         {.Goods = &startState_.GoodsTree,
                          .Companies = &startState_.CompanyTree,
                          .Transfers = &startState_.TransferTree},
                         force);
}

void OpenCompany::SaveLastShownFolders()
{
    if (!session_.DatabasesOpen() || session_.Closing())
        return;
    store::TBiggerIniFile& ov = session_.Ovconfig();
    store::Write(ov, store::LastUsedSettings::kGoodsFolder, lastFolders_.Goods);
    store::Write(ov, store::LastUsedSettings::kCompanyFolder, lastFolders_.Companies);
}

void OpenCompany::OwnCompanySaved()
{
    std::string name = ReadName();
    if (name == name_)
        return;
    // name_ already holds the new name when renamed is emitted, so Name() agrees with the signal.
    std::string old = std::exchange(name_, std::move(name));
    emit renamed(old, name_);
}

std::string OpenCompany::ReadName() const
{
    return session_.DatabasesOpen() ? CompanyName(session_, session_.CurrentCompanyIndex()) : std::string();
}

}  // namespace orv::app
