/*
 * Carries a change of a composite's components over to the substitute table and, if chosen, to
 * other goods of its folder. The stored components are compared with the edited ones, the user is
 * asked or the kept choices are taken, and the change is recorded either as the recipient's
 * substitutes or as a replacement for everyone. All steps share one substitute table that is
 * loaded per goods item, so the right item has to be loaded before the table is changed and saved.
 */
#include "trade/composites/component_replacement.h"

#include "store/bigger_ini_file.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/goods/goods_save.h"
#include "trade/goods/goods_snapshots.h"
#include "util/folders/folder_tree.h"
#include "util/text/locale_compare.h"

#include <memory>

namespace orv::trade {

namespace {

constexpr std::string_view kSection = "inne";
constexpr std::string_view kForRecipient = "zmiskl.odb";
constexpr std::string_view kForFolder = "zmiskl.fold";
constexpr std::string_view kShow = "zmiskl.pokaz";

}  // namespace

// LoadFromGoods applies the recipient's substitutes, so oldNames has to hold names as the
// recipient sees them, not the stored ones. It also reloads the shared substitute table for the
// composites examined, so the item the caller had loaded may be gone afterwards.
util::TStringList ComponentReplacement::FindFolderGoodsWithComponents(std::string_view composite,
                                                                      const util::TStringList& oldNames,
                                                                      const util::TStringList& newNames,
                                                                      std::string_view excluded,
                                                                      const TSkladnikiLista& edited)
{
    util::TStringList result;
    util::TTrTree* tree = s_.GoodsTree ? s_.GoodsTree() : nullptr;
    if (!tree || !s_.Components)
        return result;
    TSkladnikiUtils& utils = *s_.Components;
    util::TTrItem* folder = tree->FindFolderOf(composite);
    if (!folder)
        folder = &tree->Root();
    const std::unique_ptr<util::TStringList> names = folder->GetValues(false);
    // A goods item inside a new component never takes it as a component.
    util::TStringList barred;
    for (int i = 0; i < newNames.Count(); ++i) {
        const util::TStringList below = utils.Flatten(newNames[i], true, false);
        for (int j = 0; j < below.Count(); ++j)
            barred.Add(below[j]);
    }
    for (int i = 0; i < names->Count(); ++i) {
        const std::string& name = (*names)[i];
        if (util::AnsiSameText(name, excluded) || edited.FindByName(name) || barred.IndexOf(name) >= 0)
            continue;
        TSkladnikiLista components(utils.RateLabels());
        components.LoadFromGoods(utils, name);
        for (int j = 0; j < oldNames.Count(); ++j)
            if (components.FindByName(oldNames[j])) {
                result.Add(name);
                break;
            }
    }
    return result;
}

bool ComponentReplacement::SprawdzZmianeSkladnikow(std::string_view composite, std::string_view excluded,
                                                   const TSkladnikiLista& edited)
{
    if (!s_.Components)
        return true;
    TSkladnikiUtils& utils = *s_.Components;
    TSkladnikiLista stored(utils.RateLabels());
    stored.LoadFromGoods(utils, composite);
    util::TStringList oldNames, newNames;
    // Two comparisons are made: oldNames holds names with substitutes applied, oldBase the stored
    // names. For a stored A with the pair A→B, edited to C, oldNames has B and oldBase has A.
    // Edited back to A, oldBase is empty, and the choice for the recipient is not offered.
    TSkladnikiUtils::DiffComponentNames(stored, edited, oldNames, newNames);
    if (oldNames.Empty())
        return true;
    TZamienniki& table = utils.Substitutes();
    stored.ApplySubstitutes(table, composite, false);
    util::TStringList oldBase, newBase;
    TSkladnikiUtils::DiffComponentNames(stored, edited, oldBase, newBase);

    store::TBiggerIniFile* settings = s_.Settings ? s_.Settings() : nullptr;
    const bool keptRecipient = settings && settings->ReadBool(kSection, kForRecipient, false);
    const bool keptFolder = settings && settings->ReadBool(kSection, kForFolder, false);
    const bool show = !settings || settings->ReadBool(kSection, kShow, true);
    const bool recipient = !oldBase.Empty() && s_.HasRecipient && s_.HasRecipient();

    bool forRecipient = false;
    bool forFolder = false;
    util::TStringList mates;
    if (show) {
        ReplacementQuestion question{.RecipientEnabled = recipient, .RecipientChecked = recipient && keptRecipient};
        mates = FindFolderGoodsWithComponents(composite, oldNames, newNames, excluded, edited);
        question.FolderEnabled = !mates.Empty();
        question.FolderChecked = question.FolderEnabled && keptFolder;
        forRecipient = question.RecipientChecked;
        forFolder = question.FolderChecked;
        // Nothing to choose: the dialog is not shown, and it stays on.
        bool dontShowAgain = false;
        if (question.RecipientEnabled || question.FolderEnabled) {
            const ReplacementAnswer answer =
                s_.Ask ? s_.Ask(question)
                       : ReplacementAnswer{.Ok = true, .ForRecipient = forRecipient, .ForFolder = forFolder};
            // Cancelling returns before the table, the settings or other goods are written.
            if (!answer.Ok)
                return false;
            forRecipient = question.RecipientEnabled && answer.ForRecipient;
            forFolder = question.FolderEnabled && answer.ForFolder;
            dontShowAgain = answer.DontShowAgain;
        }
        if (settings) {
            settings->WriteBool(kSection, kShow, !dontShowAgain);
            // A choice that was not offered is not written, so its kept value survives for the
            // next time.
            if (question.RecipientEnabled)
                settings->WriteBool(kSection, kForRecipient, forRecipient);
            if (question.FolderEnabled)
                settings->WriteBool(kSection, kForFolder, forFolder);
        }
    } else {
        forRecipient = keptRecipient && recipient;
        if (keptFolder) {
            mates = FindFolderGoodsWithComponents(composite, oldNames, newNames, excluded, edited);
            forFolder = !mates.Empty();
        }
    }

    // The composite's own table: the recipient's pairs are the replacement,
    // or the replacement holds for everyone.
    table.Load(composite);
    // The load above is needed because the folder search may have left the table on another item.
    // The pairs from oldBase also include substitutes the edit left alone, since that comparison
    // is against stored names.
    if (forRecipient) {
        table.SetPairs({.Replaced = oldBase, .Substitutes = newBase});
    } else {
        table.RemoveSubstitutes(oldNames);
        table.RenameReplaced(oldBase, newBase);
    }
    table.Save(composite);

    if (forFolder) {
        if (!s_.GoodsPage && s_.Snapshots) {
            std::vector<std::string> kept;
            for (int i = 0; i < mates.Count(); ++i)
                kept.push_back(mates[i]);
            s_.Snapshots->RememberReplacement(composite, std::move(kept));
        }
        for (int i = 0; i < mates.Count(); ++i)
            ApplyToMate(mates[i], composite, oldBase, newBase, forRecipient);
    }
    return true;
}

// Needs s_.Components set, which the caller has checked, and oldBase and newBase matching index by
// index.
void ComponentReplacement::ApplyToMate(const std::string& mate, std::string_view composite,
                                       const util::TStringList& oldBase, const util::TStringList& newBase,
                                       bool forRecipient)
{
    TSkladnikiUtils& utils = *s_.Components;
    if (s_.Snapshots)
        s_.Snapshots->CacheGoodsSectionKeys(mate);
    // On the goods page the card's own record goes back to its earlier
    // state while the replacement is written, and then comes back.
    const bool self = s_.GoodsPage && util::AnsiSameText(mate, composite);
    store::TBiggerIniFile* goods = utils.Goods();
    util::TStringList work;
    if (self && goods && s_.Snapshots) {
        // work keeps the card's present values, read before the restore can change them; they are
        // written back at the end.
        goods->ReadSectionValues(mate, work);
        if (!s_.Snapshots->RestoreGoodsSnapshot(mate))
            s_.Snapshots->RestorePendingGoods(mate);
    }

    TSkladnikiLista components(utils.RateLabels());
    components.LoadFromGoods(utils, mate);
    TZamienniki& table = utils.Substitutes();
    table.Invalidate();
    table.Load(mate);
    SubstitutePairs pairs = table.GetPairs();
    util::TStringList added, addedNew, replacedOld, replacedNew;
    // An old name that is already a substitute has its pair redirected: with A→B, replacing B by C
    // gives A→C. Replacing B by A would give A→A, so the pair is deleted from both lists at the
    // same index, which keeps them aligned. A name found only among the components gets a new
    // pair; one found in neither is skipped.
    for (int j = 0; j < oldBase.Count(); ++j) {
        const int k = pairs.Substitutes.IndexOf(oldBase[j]);
        if (k >= 0) {
            pairs.Substitutes.SetStrings(k, newBase[j]);
            if (pairs.Replaced[k] == pairs.Substitutes[k]) {
                pairs.Replaced.Delete(k);
                pairs.Substitutes.Delete(k);
            }
        } else if (components.FindByName(oldBase[j])) {
            added.Add(oldBase[j]);
            addedNew.Add(newBase[j]);
        } else {
            continue;
        }
        replacedOld.Add(oldBase[j]);
        replacedNew.Add(newBase[j]);
    }
    // New pairs are added after the loop so that it can't match them. With A→B and B→C to apply,
    // adding A→B at once would let the next round find B as a substitute and turn the pair into
    // A→C.
    for (int j = 0; j < added.Count(); ++j) {
        pairs.Replaced.Add(added[j]);
        pairs.Substitutes.Add(addedNew[j]);
    }
    // For the recipient only the pairs change and the mate's component list stays as it is; for
    // everyone the list itself is renamed and saved.
    if (forRecipient) {
        table.SetPairs(pairs);
    } else {
        table.RemoveSubstitutes(replacedOld);
        table.RenameReplaced(pairs.Replaced, pairs.Substitutes);
        components.RenameComponents(replacedOld, replacedNew);
        components.SaveToGoods(utils, mate);
    }
    table.Save(mate);

    if (self && goods && s_.Snapshots) {
        // Taken before work is written back, so the snapshot holds the replacement but not the
        // card's present values.
        s_.Snapshots->TakeGoodsSnapshot(mate);
        const GoodsSnapshotServices& services = s_.Snapshots->Services();
        RecordGoodsChange(services.CardChanges, mate, [&] {
            goods->WriteSectionValues(mate, work);
            if (services.LogStockChange)
                services.LogStockChange(mate, work.Values("dost"), "TMain.SprawdzZmianeSkladnikow");
        });
        if (services.Rewritten)
            services.Rewritten(mate);
    }
}

}  // namespace orv::trade
