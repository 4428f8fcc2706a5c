// The document editor's components drill-down: "Składniki >" opens the
// components of a composite position in the positions grid, "< Powrót"
// writes them back; the document's counterparty is the recipient whose
// component substitutes apply.

#include "model/kind_traits.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/composites/component_replacement.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/ui/component_replacement_dialog.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/component_drill_down.h"
#include "trade/goods/goods_save.h"
#include "trade/goods/goods_snapshots.h"
#include "trade/log_category.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/prompts/user_prompts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade::ui {

using namespace orv::literals;

// Ties the editor to the component drill-down and to the goods snapshots behind it. BuildDrillDown
// passes callbacks into the editor, so goods records touched in a component level are cached
// through Snapshots(), where KeepSavedGoodsEdits or EndGoodsEdits later finds them. The first runs
// on saved positions and settles what stays and what goes back; the second rolls back everything
// pending. Composites() leads to the snapshots, so without it both do nothing. The methods that
// use drill_ accept null, as it is unset until BuildDrillDown has run.
void TDocumentEditor::BuildDrillDown()
{
    // Copied to a local because MayOpen captures it by value and is called long after this
    // function has returned.
    const model::SectionCode kind = services_.Context.Kind;
    drill_ = new ComponentDrillDown(
        *this, *Pozycje_, entry_, *handlers_,
        {.Components = Composites(),
         .Rates = services_.Rates,
         .Deliveries = services_.Goods ? services_.Deliveries : nullptr,
         .Prompts = services_.Prompts,
         .FunctionOn = {},
         // Sales documents (not orders, purchases, transfers or waste),
         // while their positions are not fixed by documents made from
         // them.
         .MayOpen = [this, kind] { return model::EditsComponents(kind) && entry_.State().DocumentOpen && !locked_; },
         .SaveEntryGoods = [this] { return SaveComponentEntry(); },
         .RowsChanged =
             [this] {
                 MarkChanged();
                 ShowTotals();
             },
         .CardName = {},
         .PrepareCardDelivery = {},
         // A replaced component: "Zamiana składnika" asks where the
         // replacement is recorded.
         .CheckReplacedComponents =
             [this](std::string_view composite, std::string_view startName, const TSkladnikiLista& components) {
                 return CheckReplacedComponents(composite, startName, components);
             },
         // The goods records the levels change are put back when the
         // document is abandoned.
         .KeepGoodsRecord =
             [this](const std::string& name) {
                 // Looked up on each call instead of being captured, so the callback follows
                 // whatever Composites() gives at that moment and skips the caching when there is
                 // none.
                 if (GoodsSnapshots* snapshots = Snapshots())
                     snapshots->CacheGoodsSectionKeys(name);
             },
         .TakeStock = kind == model::SectionCode::kCostEstimate,
         .Now = {}});
    // The recipient is a copy of the text held by the composites, so each change of the company
    // has to push it again.
    connect(Firma_, &TFirma::firmaChanged, this, [this] { SetComponentRecipient(); });
}

// Without prompts the entry is not stored and the answer is still true, so the drill-down goes on.
// With prompts the result of CheckAndStoreEntry decides.
bool TDocumentEditor::SaveComponentEntry() { return !services_.Prompts || CheckAndStoreEntry(true); }

void TDocumentEditor::SetComponentRecipient()
{
    // Trimmed and lower-cased with the ANSI rules, so " ABC " and "abc" name the same recipient.
    // An empty company field sets an empty recipient.
    if (TSkladnikiUtils* composites = Composites())
        composites->SetRecipient(util::AnsiLowerCase(util::Trim(Firma_->IdentifierText())));
}

// Call it once Firma_ holds the loaded document's company, because the recipient is read from that
// field and not from the record.
void TDocumentEditor::ComponentsDocumentLoaded()
{
    if (drill_)
        drill_->Reset();
    SetComponentRecipient();
}

// False means that a level refused to close and the caller has to stop. An editor without a
// drill-down has nothing open and answers true.
bool TDocumentEditor::CloseComponentLevels() { return !drill_ || drill_->CloseAll(true); }

// ---- Goods snapshots

GoodsSnapshots* TDocumentEditor::Snapshots() const
{
    TSkladnikiUtils* composites = Composites();
    return composites ? composites->Services().Snapshots : nullptr;
}

bool TDocumentEditor::CheckReplacedComponents(std::string_view composite, std::string_view startName,
                                              const TSkladnikiLista& components)
{
    // Settings and the goods tree are read into locals as plain pointers, and either may be null.
    // They are not owned here, and the check that uses them lives only for this call.
    store::TBiggerIniFile* settings = services_.Stores.Settings;
    util::TTrTree* tree = services_.PositionsFrame.GoodsLinks ? services_.PositionsFrame.GoodsLinks->Tree : nullptr;
    ComponentReplacement check(
        {.Components = Composites(),
         .Settings = [settings] { return settings; },
         .GoodsTree = [tree] { return tree; },
         .Snapshots = Snapshots(),
         .HasRecipient = [this] { return !util::Trim(Firma_->IdentifierText()).empty(); },
         .Ask = [this](const ReplacementQuestion& question) { return AskComponentReplacement(question, this); },
         .GoodsPage = false});
    return check.SprawdzZmianeSkladnikow(composite, startName, components);
}

void TDocumentEditor::KeepSavedGoodsEdits()
{
    GoodsSnapshots* snapshots = Snapshots();
    TSkladnikiUtils* composites = Composites();
    if (!snapshots || !composites)
        return;
    // The saved positions' goods and every component under them keep their
    // records; the rest of what the edit changed goes back.
    util::TStringList saved;
    for (const PositionRow& row : entry_.Rows()) {
        const std::string name = util::Trim(row.Name);
        if (name.empty())
            continue;
        // Added before the components are walked, so a walk that throws still leaves the
        // position's own record among those kept.
        saved.Add(name);
        // Caught for each row: one composite that cannot be walked is logged, and the rows after
        // it are still collected.
        try {
            const util::TStringList below = composites->Flatten(name, true, true);
            for (int i = 0; i < below.Count(); ++i)
                saved.Add(below[i]);
        } catch (const orv::Error& error) {
            qCWarning(orv::trade::Log) << "components of" << platform::Win1250ToUtf8(name).c_str()
                                       << "not walked:" << error.what();
        }
    }
    try {
        // Called once, with the names from all rows. Settling row by row would put back goods that
        // a later row still needs to keep.
        snapshots->SettlePendingGoods(saved);
    } catch (const orv::Error& error) {
        // The error ends here with a message, so the caller carries on as after a successful
        // settling.
        if (services_.Prompts)
            services_.Prompts->Show("Nie udało się przywrócić danych towarów zmienionych w składnikach.\n\n"_w +
                                        error.what(),
                                    util::PromptKind::kError, util::PromptButtons::kOk);
    }
}

void TDocumentEditor::EndGoodsEdits()
{
    GoodsSnapshots* snapshots = Snapshots();
    if (!snapshots)
        return;
    try {
        // The roll-back comes before the drop because the snapshot holds what is to be put back.
        // If it throws, the drop is skipped and the snapshot stays.
        snapshots->RollBackPendingGoods(false);
        snapshots->DropGoodsSnapshot();
    } catch (const orv::Error& error) {
        if (services_.Prompts)
            services_.Prompts->Show("Nie udało się przywrócić danych towarów zmienionych w składnikach.\n\n"_w +
                                        error.what(),
                                    util::PromptKind::kError, util::PromptButtons::kOk);
    }
}

}  // namespace orv::trade::ui
