/*
 * Moves the long-lived lists between memory and two settings stores: the common lists sit in
 * Parametry, those of the company in Ovconfig. Loading depends on the moment and saving on whether
 * the program ends, and the two match: print sheets and currencies are read only at the start and
 * written only at the end, so a company reload in between keeps the values in memory. Colours,
 * shortcuts and the derived kinds are loaded here but not written by the save.
 */
#include "app/options/long_lived_lists.h"

#include "app/session/session.h"
#include "store/company_settings.h"
#include "store/program_settings.h"

namespace orv::app {

void LoadLongLivedLists(Session& session, LongLivedLists& lists, OptionsMoment moment)
{
    store::TSqliteBiggerIniFile& ov = session.Ovconfig();
    store::TSqliteBiggerIniFile& par = session.Parametry();
    const bool atStart = moment == OptionsMoment::kStart;
    if (atStart) {
        lists.PrintSheets = store::ProgramSettings(par).Lists().PrintSheets();
        lists.Currencies.SetAsString(store::ProgramSettings(par).Lists().Currencies());
    }
    if (atStart || moment == OptionsMoment::kReloadFromSettings) {
        lists.Colours.SetAsString(store::ProgramSettings(par).Look().Colours());
        lists.Shortcuts = store::ProgramSettings(par).Look().Shortcuts();
    }
    lists.Derived.SetText(store::CompanySettings(ov).Documents().DerivedKinds());
    // Cleared after SetText, so that filling the list from the store does not leave it marked as
    // modified.
    lists.Derived.SetModified(false);
    lists.GoodsToOrder = store::CompanySettings(ov).Goods().GoodsToOrder();
    lists.PriceLevels = store::CompanySettings(ov).Prices().Levels();
    lists.TurnoverLevels = store::CompanySettings(ov).Prices().TurnoverLevels();
    lists.MinimumWages.SetAsString(store::CompanySettings(ov).Goods().MinimumWages());
    lists.Packagings.SetAsString(store::ProgramSettings(par).Lists().Packagings());
    lists.Groups = store::CompanySettings(ov).Documents().Groups();
    lists.Categories.LoadFromSettings(ov);
}

void SaveLongLivedLists(Session& session, LongLivedLists& lists, SaveListsOptions options)
{
    store::TSqliteBiggerIniFile& ov = session.Ovconfig();
    store::TSqliteBiggerIniFile& par = session.Parametry();
    ov.WriteString("inne", "Kateg", lists.Categories.GetAsString());
    store::Write(par, store::CommonListSettings::kPackagings, lists.Packagings.GetAsString());
    if (options.ProgramEnd) {
        store::Write(par, store::CommonListSettings::kCurrencies, lists.Currencies.GetAsString());
        store::Write(par, store::CommonListSettings::kPrintSheets, lists.PrintSheets);
    }
    // Empty groups are skipped, which leaves the stored value as it was; the lists below are
    // passed on even when empty.
    if (!lists.Groups.empty())
        store::Write(ov, store::DocumentSettings::kGroups, lists.Groups);
    store::Write(ov, store::PriceSettings::kLevels, lists.PriceLevels);
    store::Write(ov, store::PriceSettings::kTurnoverLevels, lists.TurnoverLevels);
    store::Write(ov, store::GoodsSettings::kMinimumWages, lists.MinimumWages.GetAsString());
    store::Write(ov, store::GoodsSettings::kGoodsToOrder, lists.GoodsToOrder);
}

}  // namespace orv::app
