#include "app/options/long_lived_lists.h"

#include "app/session/session.h"

namespace orv::app {

void LoadLongLivedLists(Session& session, LongLivedLists& lists, OptionsMoment moment)
{
    store::TSqliteBiggerIniFile& ov = session.Ovconfig();
    store::TSqliteBiggerIniFile& par = session.Parametry();
    const bool atStart = moment == OptionsMoment::kStart;
    if (atStart) {
        lists.PrintSheets = par.ReadString("inne", "arkusze", "");
        lists.Currencies.SetAsString(par.ReadString("inne", "waluty", ""));
    }
    if (atStart || moment == OptionsMoment::kReloadFromSettings) {
        lists.Colours.SetAsString(par.ReadString("inne", "kolory", ""));
        lists.Shortcuts = par.ReadString("inne", "skroty", "");
    }
    lists.Derived.SetText(ov.ReadString("inne", "wynikowe", ""));
    lists.Derived.SetModified(false);
    lists.GoodsToOrder = ov.ReadString("towary", "towzam", "");
    lists.PriceLevels = ov.ReadString("towary", "poziomy", "");
    lists.TurnoverLevels = ov.ReadString("inne", "poz-od-obr", "");
    lists.MinimumWages.SetAsString(ov.ReadString("towary", "zar", ""));
    lists.Packagings.SetAsString(par.ReadString("inne", "opako", ""));
    lists.Groups = ov.ReadString("inne", "grupy", "");
    lists.Categories.LoadFromSettings(ov);
}

void SaveLongLivedLists(Session& session, LongLivedLists& lists, SaveListsOptions options)
{
    store::TSqliteBiggerIniFile& ov = session.Ovconfig();
    store::TSqliteBiggerIniFile& par = session.Parametry();
    ov.WriteString("inne", "Kateg", lists.Categories.GetAsString());
    par.WriteString("inne", "opako", lists.Packagings.GetAsString());
    if (options.ProgramEnd) {
        par.WriteString("inne", "waluty", lists.Currencies.GetAsString());
        par.WriteString("inne", "arkusze", lists.PrintSheets);
    }
    if (!lists.Groups.empty())
        ov.WriteString("inne", "grupy", lists.Groups);
    ov.WriteString("towary", "poziomy", lists.PriceLevels);
    ov.WriteString("inne", "poz-od-obr", lists.TurnoverLevels);
    ov.WriteString("towary", "zar", lists.MinimumWages.GetAsString());
    ov.WriteString("towary", "towzam", lists.GoodsToOrder);
}

}  // namespace orv::app
