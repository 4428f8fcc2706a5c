// The document editor's price levels: the level choice of the positions
// panel ("cbPoziom") with "Edytuj", the level table of the open document
// (the settings' one, or the document's own kept with it in "pzm"), and
// the level editor laid over the header box; the levels reached by the
// counterparty's turnover.

#include "controls/grids/choice_combo.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/amounts/position_amounts.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/document_currency.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/turnover_levels_feature.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/editor/ui/goods_card/component_drill_down.h"
#include "trade/levels/folder_levels.h"
#include "trade/levels/ui/level_choice.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/log_category.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/prices/ui/position_prices.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QLayout>

namespace orv::trade::ui {

namespace {

// The folder levels on the company's record ("FPoz"); of a damaged text
// the records read before the damage.
void ReadStoredFolderLevels(store::TBiggerIniFile& companies, const std::string& identifier, TFolderPoziomLista& levels)
{
    // The error is logged and not passed on, so a damaged text in one company's record stops
    // neither showing nor storing levels. The message is converted from Windows-1250, as the log
    // takes UTF-8.
    try {
        levels.SetAsString(companies.ReadString(identifier, kFolderLevelsKey, ""));
    } catch (const util::ConvertError& error) {
        qCWarning(trade::Log).noquote() << "the folder levels of a company (FPoz):"
                                        << platform::Win1250ToUtf8(error.what()).c_str();
    }
}

}  // namespace

void TDocumentEditor::BuildPriceLevels()
{
    // The entry is given the table's address, not a copy. PriceLevelEditorApply therefore assigns
    // into the table in place and does not hand over a new one.
    entry_.SetPriceLevels(&levels_.Table());
    store::TBiggerIniFile* settings = services_.Stores.Settings;
    // "Poziom:" with "towary"/"wlpoz" on, in the kinds priced by sale
    // prices.
    PositionGroupSet groups = Pozycje_->Groups();
    // Without a settings store the levels count as switched off, and the group is hidden like that
    // of a kind without levels.
    groups.Set(PositionGroup::kPriceLevel,
               HasPriceLevels({.Kind = services_.Context.Kind},
                              {.PriceLevels = settings && store::CompanySettings(*settings).Prices().PriceLevels()}));
    Pozycje_->ArrangeFields(groups);
    const TPoziomOdObrotowLista* thresholds = TurnoverThresholds();
    SetupPriceLevelColumns(*Pozycje_->cbPoziom(),
                           {.FoldersShown = FolderLevelsOn(), .TurnoverShown = thresholds && thresholds->Count() > 0});
    // This signal stands for the user's choice, hence true. Code that sets the index raises no
    // change and has to call cbPoziomChange itself, as SetPriceLevel does.
    connect(Pozycje_->cbPoziom(), &controls::TChoiceCombo::changed, this, [this] { cbPoziomChange(true); });
    connect(Firma_, &TFirma::firmaChanged, this, [this] { FirmaChange(); });
    connect(handlers_, &PositionFieldHandlers::entryLoaded, this, [this] { ShowEntryLevel(); });
    connect(handlers_, &PositionFieldHandlers::goodsCompleted, this, [this] { ApplyFolderLevelOfGoods(); });
}

void TDocumentEditor::LoadPriceLevels(const LoadedDocument& loaded)
{
    // Folder levels noted for the company of the document open before must not reach the new
    // document's company, so both the list and its owner are reset first.
    folderLevels_.Clear();
    folderLevelsOf_.clear();
    // The order matters: the settings' table goes in first, then the document's own where it has
    // one, and only then is the result remembered as previous. The first repricing thus compares
    // with the table the document was opened with.
    levels_.SetSettingsTable(services_.Load.OptionPriceLevels);
    levels_.LoadDocumentTable(loaded.Record.PriceLevels);
    levels_.RememberPrevious();
    // A stored level the table does not have (a damaged "pzm") opens at
    // the base level.
    const PriceLevelTable& table = levels_.Table();
    // With levels 0 to 2 in the table, a position stored with level 5 gets -1, the base level. The
    // choices are filled after this, so the combo is never asked to show a level that is missing.
    for (DocumentPosition& position : record_.Positions)
        position.PriceLevel = EffectiveLevel(table, position.PriceLevel, -1);
    FillPriceLevelChoices();
    // The company held before is forgotten; the document's company's
    // turnover is read (its load has shown the company already).
    if (const TurnoverLevelsFeature* turnover = TurnoverLevels(); turnover && turnover->Thresholds()) {
        // Forgetting comes first so that the company counts as new even when it is the same as in
        // the last document. The true lets FirmaChange past its loading check, which otherwise
        // returns early here.
        turnover->ForgetCompany(TurnoverLevelScope());
        FirmaChange(true);
    }
}

void TDocumentEditor::StorePriceLevels(DocumentRecord& record) const
{
    // The positions are checked against the very table that is packed into the record, so a saved
    // document holds no level its own table lacks. Only the record passed in is altered; the open
    // one stays as it is.
    const PriceLevelTable& table = levels_.Table();
    record.PriceLevels = PackPriceLevels(table);
    for (DocumentPosition& position : record.Positions)
        position.PriceLevel = EffectiveLevel(table, position.PriceLevel, -1);
}

void TDocumentEditor::FillPriceLevelChoices()
{
    // The qualified name is needed: inside the class the plain name finds this method, which hides
    // the free function. The folder texts are written into the items made here, and the selection
    // is restored last, since filling replaces the items.
    trade::ui::FillPriceLevelChoices(*Pozycje_->cbPoziom(), levels_.Table(), true, TurnoverThresholds());
    ShowLevelFolders();
    ShowEntryLevel();
}

void TDocumentEditor::ShowEntryLevel()
{
    const int level = EffectiveLevel(levels_.Table(), entry_.Entry().PriceLevel, -1);
    // Chosen as the program's, not the user's: no change handler.
    Pozycje_->cbPoziom()->SetItemIndex(level);
}

void TDocumentEditor::cbPoziomChange(bool byUser)
{
    controls::TChoiceCombo& combo = *Pozycje_->cbPoziom();
    const int chosen = combo.GetItemIndex();
    const PriceLevelTable& table = levels_.Table();
    // A negative index means that nothing is chosen. It does not set the base level.
    if (chosen < 0)
        return;
    // Indexes within the table are levels, and one beyond them is the editing row. With three
    // levels, 0 to 2 choose a level and 3 leads here. An editor already open is only given the
    // focus, as preparing it again would set the table anew and lose the edits in it.
    if (!table.Has(chosen)) {
        // "Edytuj": the position keeps its level; the editor opens over
        // the header.
        ShowEntryLevel();
        if (!Poziomy_ || !Poziomy_->isVisible()) {
            CloseCurrencyFrame();
            PreparePriceLevelEditor();
            const int level = entry_.Entry().PriceLevel;
            Poziomy_->ShowLevels(table.Has(level) ? level : -1);
        }
        Poziomy_->FocusList();
        return;
    }
    // Choosing the level the position already has stops here, so nothing is repriced and
    // manualLevel_ keeps its value.
    if (chosen == entry_.Entry().PriceLevel)
        return;
    // A level chosen by the user is noted for ChooseTurnoverLevel, which passes it on to the
    // threshold choice; one set by the program clears the note. The level must be in the entry
    // before the price is refreshed, and the row, totals and stock follow the new price.
    manualLevel_ = byUser ? chosen : -1;
    entry_.SetPriceLevel(chosen);
    // The price follows from the base price; the base stays.
    if (prices_)
        prices_->RefreshPositionPrice(PriceSender::kNone);
    handlers_->ShowCurrentRow();
    ShowTotals();
    stock_->UpdatePositionStock();
    // The level is remembered with the company only when the user chose it for a top-level
    // position, not during a load, inside a component, or while SetPriceLevel applies a default.
    if (state_.LoadingCounter == 0 && entry_.State().ComponentLevel == 0 && applyingDefaults_ == 0)
        Firma_->Remembered().LevelName = PriceLevelKeyAt(table, chosen);
}

void TDocumentEditor::SetPriceLevel(int index)
{
    // A level outside the table is refused here, as cbPoziomChange would take it for the editing
    // row and open the level editor.
    if (!levels_.Table().Has(index) || index == entry_.Entry().PriceLevel)
        return;
    // A counter and not a flag, so that a default applied within another does not end the outer
    // one early. While it is above zero, cbPoziomChange does not remember the level with the
    // company.
    ++applyingDefaults_;
    Pozycje_->cbPoziom()->SetItemIndex(index);
    cbPoziomChange(false);
    --applyingDefaults_;
}

void TDocumentEditor::PreparePriceLevelEditor()
{
    // The editor is made once, on first use, and connected only then; a second round of
    // connections would apply each change twice. The table, thresholds and format are set at every
    // opening, as they may differ by then.
    if (!Poziomy_) {
        Poziomy_ = new TPoziomy(*services_.Prompts, Ogolne_->parentWidget());
        Poziomy_->hide();
        connect(Poziomy_, &TPoziomy::changed, this, [this] { MarkChanged(); });
        connect(Poziomy_, &TPoziomy::applied, this, [this] { PriceLevelEditorApply(); });
        connect(Poziomy_, &TPoziomy::closed, this, [this] { PriceLevelEditorClose(); });
    }
    Poziomy_->SetTable(levels_.Table());
    // The thresholds are the run's; a document bringing its own table
    // shows them without changing them.
    Poziomy_->SetThresholds(TurnoverThresholds(), !levels_.OwnTable());
    Poziomy_->SetThresholdFormat(GetCurrencyDisplayFormat(""));
    // In the header box's place, its tab order taken.
    QWidget* place = Ogolne_->parentWidget();
    // replaceWidget hands back the layout item of the widget taken out, and the caller owns it,
    // hence the delete. The header box itself is not deleted and stays with its parent, so closing
    // can put it back.
    if (place && place->layout())
        delete place->layout()->replaceWidget(Ogolne_, Poziomy_);
    QWidget::setTabOrder(Ogolne_, Poziomy_);
    Ogolne_->hide();
    Poziomy_->show();
}

void TDocumentEditor::PriceLevelEditorClose()
{
    if (!Poziomy_)
        return;
    // Undoes the swap made on opening, then returns the focus to the level choice, from where the
    // editor is opened.
    QWidget* place = Poziomy_->parentWidget();
    if (place && place->layout())
        delete place->layout()->replaceWidget(Poziomy_, Ogolne_);
    Poziomy_->hide();
    Ogolne_->show();
    Pozycje_->cbPoziom()->setFocus();
}

void TDocumentEditor::PriceLevelEditorApply()
{
    if (!Poziomy_)
        return;
    const Currency hundred = Currency::FromUnits(100);
    // Runs 100 through level -1 now and again at the end. If it gives 100 before and 95 after, the
    // document is marked as changed even when no row was repriced, as in a document without
    // positions.
    const Currency before = ApplyLevelOf(entry_.Levels(), -1, hundred);
    // The old table has to be kept before the new one is assigned; ReapplyLevels is given it to
    // compare with when repricing the rows.
    levels_.RememberPrevious();
    levels_.Table() = Poziomy_->Table();
    // The rows follow the new table; the selected position takes the level
    // chosen in the editor.
    // A cost estimate's other sections follow the table as well.
    bool repriced = ReapplyLevelsOutOfSight(-1, false);
    // The count is raised only around the repricing of the visible rows and lowered at once, since
    // the rows, fields and totals are brought up to date together further down.
    ++entry_.State().SuppressCount;
    // The call stands on the left of the || on purpose. The other way round, a section repriced
    // above would cut the evaluation short and leave the visible rows at their old prices.
    repriced = entry_.ReapplyLevels(levels_.Previous(), Poziomy_->CurrentIndex(), false) || repriced;
    --entry_.State().SuppressCount;
    // Both tables are equal again from here, so a later repricing does not count this change
    // twice. The choices are refilled next, because the levels may have other names or another
    // number.
    levels_.RememberPrevious();
    FillPriceLevelChoices();
    ChooseTurnoverLevel(true);
    if (const TurnoverLevelsFeature* turnover = TurnoverLevels())
        turnover->ThresholdsChanged();
    handlers_->ShowRows();
    handlers_->LoadFields();
    ShowTotals();
    stock_->UpdatePositionStock();
    if (repriced || ApplyLevelOf(entry_.Levels(), -1, hundred) != before)
        MarkChanged();
}

TurnoverLevelsFeature* TDocumentEditor::TurnoverLevels() const { return features_.Find<TurnoverLevelsFeature>(); }

TPoziomOdObrotowLista* TDocumentEditor::TurnoverThresholds() const
{
    const TurnoverLevelsFeature* turnover = TurnoverLevels();
    // Null both when the feature is absent and when it has no thresholds, so callers need a single
    // test.
    return turnover ? turnover->Thresholds() : nullptr;
}

TurnoverScope TDocumentEditor::TurnoverLevelScope() const
{
    store::TBiggerIniFile* settings = services_.Stores.Settings;
    return {.PriceLevels = settings && store::CompanySettings(*settings).Prices().PriceLevels(),
            .Positions = Pozycje_ && !Pozycje_->isHidden(),
            .Kind = services_.Context.Kind};
}

void TDocumentEditor::FirmaChange(bool inLoad)
{
    // The folder levels set for the company left go with its record, as
    // the block saves the company it leaves.
    const std::string identifier = util::Trim(Firma_->IdentifierText());
    // The comparison ignores case, so retyping the same identifier in capitals does not count as
    // leaving the company. The levels are stored only if the company's record exists; otherwise
    // they are dropped, and no record is made just to hold them.
    if (!folderLevelsOf_.empty() && !util::AnsiSameText(identifier, folderLevelsOf_)) {
        if (services_.Stores.Companies && services_.Stores.Companies->SectionExists(folderLevelsOf_))
            StoreFolderLevels(folderLevelsOf_);
        folderLevels_.Clear();
        folderLevelsOf_.clear();
    }
    // Comes after the clearing above, so the combo shows the folders of the company now in the
    // field. It also stands before the turnover checks, as folder levels work without thresholds.
    ShowLevelFolders();
    const TurnoverLevelsFeature* turnover = TurnoverLevels();
    if (!turnover || !turnover->Thresholds())
        return;
    // Within the load the company is taken when the levels are loaded.
    if (state_.LoadingCounter > 0 && !inLoad)
        return;
    // A level is chosen only when TakeCompany returns true. The false allows repricing, unlike the
    // calls that ask for the mark alone.
    if (turnover->TakeCompany(Firma_->IdentifierText(), TurnoverLevelScope()))
        ChooseTurnoverLevel(false);
}

Currency TDocumentEditor::BaseValueTotal() const
{
    // The total is taken from prices before any level, so that the level applied does not shift
    // the very value it is chosen by. Without rates it stays zero.
    Currency total;
    if (!services_.Rates)
        return total;
    const PriceLevelContext levels = entry_.Levels();
    const auto add = [&](const std::vector<PositionRow>& rows) {
        for (const PositionRow& row : rows) {
            // The price before any level.
            const Currency base = row.BasePrice == Currency::NoData()
                                      ? ApplyLevelOf(levels, row.PriceLevel, row.Price, false)
                                      : row.BasePrice;
            // Quantity, discount and VAT count as in the row itself; only the price is replaced by
            // the base. The gross amounts are summed.
            PositionInput input{.Price = base, .Quantity = row.Quantity, .Discount = row.Discount};
            total += CalcPositionAmountsByRate(*services_.Rates, std::move(input), row.VatLabel,
                                               entry_.Context().Calculation)
                         .Gross;
        }
    };
    // The open section's rows are taken from the entry, where they are being edited. That section
    // is then skipped in the loop, or its rows would be counted twice.
    add(entry_.Rows());
    if (const TGrupyLista* sections = Sections())
        for (int i = 0; i < sections->Count(); ++i)
            if (i != currentSection_)
                add(sections->GetItem(i)->Rows);
    return total;
}

bool TDocumentEditor::ReapplyLevelsOutOfSight(int forcedLevel, bool forceAll)
{
    TGrupyLista* sections = Sections();
    if (!sections)
        return false;
    // A copy of the entry prices each section, so the position being typed
    // stays as it is.
    PositionEntry apart = entry_;
    // The count is raised on the copy only, which ends with this method, so nothing has to be
    // lowered again.
    ++apart.State().SuppressCount;
    bool repriced = false;
    for (int i = 0; i < sections->Count(); ++i) {
        // The open section is left to the caller, which reprices it through entry_ itself. Callers
        // must have remembered the previous table first, since it is used below.
        if (i == currentSection_)
            continue;
        TGrupa& section = *sections->GetItem(i);
        apart.SetRows(section.Rows);
        // The forced level counts only together with forceAll; otherwise -1 is passed. Rows are
        // written back only where something was repriced, and one such section is enough for the
        // method to return true.
        if (apart.ReapplyLevels(levels_.Previous(), forceAll ? forcedLevel : -1, forceAll)) {
            section.Rows = apart.Rows();
            repriced = true;
        }
    }
    return repriced;
}

void TDocumentEditor::ChooseTurnoverLevel(bool markOnly)
{
    TPoziomOdObrotowLista* thresholds = TurnoverThresholds();
    if (!thresholds || !thresholds->IsActive(TurnoverLevelScope()))
        return;
    // During a load only marking is let through, as the loaded prices must not be changed by a
    // choice of level. While a component is open in the drill-down, neither marking nor repricing
    // takes place.
    if ((!markOnly && state_.LoadingCounter > 0) || (drill_ && drill_->IsOpen()))
        return;
    controls::TChoiceCombo& combo = *Pozycje_->cbPoziom();
    const PriceLevelTable& table = levels_.Table();
    // The combo may stand on the editing row or on nothing; both are passed on as -1, no chosen
    // level.
    const int chosen = table.Has(combo.GetItemIndex()) ? combo.GetItemIndex() : -1;
    const TurnoverChoice choice = thresholds->ChooseLevel({.Table = &table,
                                                           .DocumentValue = BaseValueTotal(),
                                                           .ChosenLevel = chosen,
                                                           .ManualLevel = &manualLevel_,
                                                           .MarkOnly = markOnly});
    MarkTurnoverLevel(combo, table, choice.Marked);
    // The reached level is marked in any case. The rows are touched only when the choice names a
    // level that the table has.
    if (!table.Has(choice.Apply))
        return;
    // Every row, in every section of a cost estimate, takes the reached
    // level and is priced again from its base price.
    levels_.RememberPrevious();
    (void)ReapplyLevelsOutOfSight(choice.Apply, true);
    // The other sections were repriced just before through a copy; this does the same for the
    // visible rows. The combo, rows, fields, totals and stock are refreshed afterwards, once every
    // row has its new price.
    ++entry_.State().SuppressCount;
    entry_.ReapplyLevels(levels_.Previous(), choice.Apply, true);
    --entry_.State().SuppressCount;
    ShowEntryLevel();
    handlers_->ShowRows();
    handlers_->LoadFields();
    ShowTotals();
    stock_->UpdatePositionStock();
}

void TDocumentEditor::TurnoverLevelsLoaded()
{
    // The note of a manual choice belongs to the state before the turnover was loaded, so it is
    // cleared before the thresholds are asked.
    manualLevel_ = -1;
    ChooseTurnoverLevel(true);
}

bool TDocumentEditor::FolderLevelsOn() const
{
    store::TBiggerIniFile* settings = services_.Stores.Settings;
    // All three settings have to be on: goods folders, price levels and levels per folder. Without
    // a settings store the answer is no.
    return settings && store::CompanySettings(*settings).Folders().GoodsFolders() &&
           store::CompanySettings(*settings).Prices().PriceLevels() &&
           store::CompanySettings(*settings).Prices().LevelsPerFolder();
}

std::string TDocumentEditor::CompanyFolderLevels() const
{
    const std::string identifier = util::Trim(Firma_->IdentifierText());
    store::TBiggerIniFile* companies = services_.Stores.Companies;
    if (!companies || identifier.empty())
        return {};
    TFolderPoziomLista levels;
    ReadStoredFolderLevels(*companies, identifier, levels);
    // Levels set in this session but not yet stored are laid over the company's stored ones, so
    // they apply at once. The check on the owner keeps one company's levels from being shown for
    // another.
    if (util::AnsiSameText(identifier, folderLevelsOf_))
        for (int i = 0; i < folderLevels_.Count(); ++i)
            levels.SetLevel(folderLevels_.Get(i)->Folder, folderLevels_.Get(i)->Key);
    return levels.GetAsString();
}

void TDocumentEditor::RememberFolderLevel()
{
    const PositionRow& entry = entry_.Entry();
    const std::string identifier = util::Trim(Firma_->IdentifierText());
    const std::string name = util::Trim(entry.Name);
    if (!FolderLevelsOn() || !model::IsTradeDocument(services_.Context.Kind) || entry_.State().ComponentLevel != 0 ||
        identifier.empty() || !levels_.Table().Has(entry.PriceLevel))
        return;
    const GoodsSaveLinks links = GoodsLinks();
    // Only goods already on record are noted, as the level is kept for their folder and a name
    // merely typed has none to look up.
    if (!links.Queries || !links.Tree || !links.Queries->GoodsExists(name, false))
        return;
    // The list belongs to one company at a time, so it is emptied before it takes a new owner. The
    // level goes in by its key, not by its index in this document's table.
    if (!util::AnsiSameText(identifier, folderLevelsOf_)) {
        folderLevels_.Clear();
        folderLevelsOf_ = identifier;
    }
    folderLevels_.SetLevel(links.Tree->FolderNameOf(name), PriceLevelKeyAt(levels_.Table(), entry.PriceLevel));
    ShowLevelFolders();
}

void TDocumentEditor::ApplyFolderLevelOfGoods()
{
    if (!FolderLevelsOn() || !model::IsTradeDocument(services_.Context.Kind) || entry_.State().ComponentLevel != 0 ||
        state_.LoadingCounter > 0)
        return;
    const GoodsSaveLinks links = GoodsLinks();
    util::TTrTree* tree = links.Tree;
    // The folder levels, the level remembered with the company and the current table all go into
    // the choice. Without a tree the folder name is empty.
    const int level =
        CompanyLevelForGoods(util::Trim(entry_.Entry().Name), CompanyFolderLevels(), Firma_->Remembered().LevelName,
                             levels_.Table(), [tree](const std::string& goods) {
                                 return tree ? tree->FolderNameOf(goods) : std::string();
                             });
    // A negative result leaves the position's level alone. SetPriceLevel applies the others as a
    // default, so they do not become the company's remembered level.
    if (level >= 0)
        SetPriceLevel(level);
}

void TDocumentEditor::StoreFolderLevels(const std::string& identifier)
{
    store::TBiggerIniFile* companies = services_.Stores.Companies;
    if (!companies || identifier.empty() || folderLevels_.Count() == 0 ||
        !util::AnsiSameText(identifier, folderLevelsOf_))
        return;
    TFolderPoziomLista levels;
    // The stored levels are read again just before writing and the new ones set over them, so
    // folders not touched in this session keep their levels.
    ReadStoredFolderLevels(*companies, identifier, levels);
    for (int i = 0; i < folderLevels_.Count(); ++i)
        levels.SetLevel(folderLevels_.Get(i)->Folder, folderLevels_.Get(i)->Key);
    // A change of the company's card for the other computers.
    CompanyCardChanges* changes = services_.Counterparty.Services.CardChanges;
    // Begin and End have to enclose the write, and both are skipped when no change tracking is
    // given.
    if (changes)
        changes->Begin(identifier);
    companies->WriteStringDefault(identifier, kFolderLevelsKey, levels.GetAsString(), "");
    if (changes)
        changes->End(identifier);
    // With the list empty, a second call returns at the check above and does not write the same
    // levels again.
    folderLevels_.Clear();
}

void TDocumentEditor::ShowLevelFolders()
{
    if (!FolderLevelsOn())
        return;
    TFolderPoziomLista levels;
    levels.SetAsString(CompanyFolderLevels());
    controls::TChoiceCombo& combo = *Pozycje_->cbPoziom();
    const PriceLevelTable& table = levels_.Table();
    // The combo also holds the editing row, and its items may be fewer than the levels, so the
    // loop ends at the shorter of the two. The texts are set directly in the items, hence the
    // update afterwards to repaint.
    for (int i = 0; i < table.Count() && i < combo.Items().Count(); ++i)
        combo.Items().GetItem(i)->Texts[kLevelFoldersColumn] =
            levels.FoldersText(PriceLevelKeyAt(table, i), kLevelAllFolders);
    combo.update();
}

bool TDocumentEditor::CloseLevelEditor()
{
    if (!Poziomy_ || !Poziomy_->isVisible())
        return true;
    // Accept may leave the editor open, so the answer is read from its visibility. True means that
    // no level editor is in the way, also when none was open.
    Poziomy_->Accept();
    return !Poziomy_->isVisible();
}

}  // namespace orv::trade::ui
