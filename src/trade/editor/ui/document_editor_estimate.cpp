// The document editor's cost-estimate sections: the sections read with the
// estimate (the template's copy for a new one), the section the positions
// grid shows and the switch between sections, the sums each section
// passes to the one below, the section editor over the header, and the
// sections written with the save.

#include "trade/amounts/money_rounding.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/estimate_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/estimates/estimate_reading.h"
#include "trade/estimates/section_lots.h"
#include "trade/estimates/ui/section_choice.h"
#include "trade/estimates/ui/section_editor.h"
#include "trade/goods/goods_queries.h"
#include "trade/levels/price_levels.h"
#include "trade/log_category.h"
#include "trade/positions/document_positions.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"

#include <QBoxLayout>
#include <QLayout>
#include <QPushButton>

#include <algorithm>

namespace orv::trade::ui {

using model::SectionCode;

// Keeps the estimate's sections and the positions grid in step. The entry holds the rows of
// section currentSection_, while the list in EstimateFeature holds every section; -1 means that
// none is shown. Edits in the grid reach the list only through CaptureCurrentSection, so it runs
// before the sums, a switch, the section editor, a repricing or a save reads the sections.
// EstimatePricing and EstimateRenewal wrap the entry's prices, rates and levels as callbacks for
// the section helpers. Sections() is null outside an open estimate, and the methods then leave the
// sections alone.
EstimateFeature* TDocumentEditor::Estimate() const { return features_.Find<EstimateFeature>(); }

TGrupyLista* TDocumentEditor::Sections() const
{
    EstimateFeature* estimate = Estimate();
    return estimate ? estimate->Sections() : nullptr;
}

void TDocumentEditor::LoadEstimateSections()
{
    EstimateFeature* estimate = Estimate();
    if (!IsEstimate() || !estimate || !services_.Rates)
        return;
    // Loading over an open estimate ends the earlier editing first, which also resets
    // currentSection_ so that no old rows are captured into the new list.
    if (estimate->Sections())
        EndEstimateEditing();
    // Stays unset for a new document or one without the key, which is a different case from a key
    // stored with empty text.
    std::optional<std::string> stored;
    store::TBiggerIniFile& header = *services_.Stores.Header;
    if (!isNew_ && header.ValueExists(key_, "grupy"))
        stored = header.ReadString(key_, "grupy", "");
    // Collects damage from here and from the filling below, so the user gets one warning at the
    // end, after the readable sections are already on screen.
    bool damaged = estimate->Open(stored);
    TGrupyLista& sections = *estimate->Sections();
    if (TSkladnikiUtils* composites = Composites()) {
        EstimatePositionTexts texts;
        // Position texts are read only for sections that were stored; otherwise the filling works
        // with empty ones.
        if (stored && services_.Stores.Positions)
            texts = EstimatePositionTexts::FromStores(header, *services_.Stores.Positions, key_);
        try {
            FillEstimateSections(*composites, sections, texts,
                                 {.NetPrices = IsNetPricing(SectionCode::kCostEstimate, record_.Pricing)});
        } catch (const util::ConvertError& error) {
            // A damaged base price: the rows read before it stay.
            qCWarning(trade::Log) << "the positions of a cost estimate:" << error.what();
            damaged = true;
        }
    }
    for (int i = 0; i < sections.Count(); ++i) {
        TGrupa& section = *sections.GetItem(i);
        // The grid rows are built after the filling, and each row's service kind is then set from
        // the goods' own record.
        section.Rows = RowsOfSectionGrid(section);
        for (PositionRow& row : section.Rows)
            if (host_.GoodsOf(row.Name).IsService)
                row.Kind = PositionKind::kService;
    }
    // Sections from the template's content (or stored without their
    // deliveries) take their first deliveries now.
    AssignEstimateLots(true);
    // The stored choice may no longer fit: with three sections 7 becomes 2, and -3 becomes 0. The
    // list must hold at least one section here, since clamp needs its lower bound not to exceed
    // the upper.
    currentSection_ = std::clamp(record_.CostEstimate.Selected, 0, sections.Count() - 1);
    // Comes after the deliveries are assigned, so the grid gets the rows as the assignment left
    // them.
    entry_.SetRows(sections.GetItem(currentSection_)->Rows);
    RefreshSectionList();
    if (damaged && services_.Prompts)
        services_.Prompts->Show(DamagedSectionsMessage(), util::PromptKind::kWarning, util::PromptButtons::kOk);
}

void TDocumentEditor::LoadComputedGoods()
{
    // Cleared before the early return below, so a document without computed goods does not inherit
    // those of the one loaded before it.
    computed_.Clear();
    // The callback searches computed_ when it is asked, so it can be installed before the list is
    // read and still finds the entries.
    entry_.SetComputedGoods(
        [this](const std::string& name, Currency price) { return computed_.Find(name, price) != nullptr; });
    if (!record_.ComputedGoods)
        return;
    try {
        computed_.SetAsString(*record_.ComputedGoods);
    } catch (const util::ConvertError& error) {
        // The entries read before the damage stay.
        qCWarning(trade::Log) << "the computed goods of" << key_.c_str() << ":" << error.what();
    }
}

void TDocumentEditor::EndEstimateEditing(bool withWrite)
{
    // Any end of the editing: the collective order leaves the stores.
    if (withWrite)
        EndCollectiveOrder();
    EstimateFeature* estimate = Estimate();
    if (!estimate || !estimate->Sections())
        return;
    // Reset before the sections end, so a later capture finds no shown section and does not write
    // the grid into a list that is closing.
    currentSection_ = -1;
    estimate->End(withWrite);
}

void TDocumentEditor::CaptureCurrentSection() const
{
    TGrupyLista* sections = Sections();
    // The index may be -1 or, after a removal, past the end. In both cases the grid's rows belong
    // to no section and are not copied.
    if (!sections || currentSection_ < 0 || currentSection_ >= sections->Count())
        return;
    TGrupa& section = *sections->GetItem(currentSection_);
    section.Rows = entry_.Rows();
    // The rows' records go with them: a section once shown has its
    // deliveries and never takes first ones.
    section.UsedLots.Clear();
    for (const PositionRow& row : section.Rows) {
        // One record is added for every row, in row order, and left blank when the row has no
        // deliveries. The two lists thus stay parallel: three rows with deliveries on the first
        // and third give three records, the second blank.
        TUzyteDostawy* record = section.UsedLots.AddNew();
        if (!row.UsedLots.empty())
            record->SetAsString(row.UsedLots);
    }
}

SectionRenewal TDocumentEditor::EstimateRenewal() const
{
    const PositionsContext& context = entry_.Context();
    SectionRenewal renewal{.Deliveries = services_.Deliveries ? &services_.Deliveries->Working() : nullptr,
                           .Rates = services_.Rates,
                           .PricesNet = context.Calculation.PriceIsNet,
                           .PriceKind = entry_.PriceKind(),
                           .Rate = context.CurrencyRate,
                           .ZeroRateForced = entry_.ForcesZeroRate()};
    renewal.VatLabel = [this](const std::string& name) { return entry_.CurrentVatLabel(host_.GoodsOf(name)); };
    // No value means that the goods are not a composite. A composite without a current price gives
    // a default Currency instead, so the two cases stay apart.
    renewal.CompositePrice = [this](const std::string& name) -> std::optional<Currency> {
        TSkladnikiUtils* composites = Composites();
        if (!composites || !composites->IsCompositeGoods(name))
            return std::nullopt;
        return entry_.FindCurrentPrice(host_.GoodsOf(name), name).value_or(Currency());
    };
    renewal.ApplyLevel = [this](const PositionRow& row, Currency price) {
        PriceLevelContext levels = entry_.Levels();
        // Cleared in a copy of the entry's context, because the row's own level is passed
        // separately and the level picked in the entry must not take part.
        levels.CurrentLevel = -1;
        return ApplyLevelOf(levels, row.PriceLevel, price);
    };
    // A good priced by a section's sum keeps its price, as "Nowe ceny"
    // keeps it, whatever the entry holds.
    renewal.Computed = [this](const PositionRow& row) { return computed_.Find(row.Name, row.Price) != nullptr; };
    // EstimatePricing dereferences the VAT rates, so callers check services_.Rates first. Its
    // NormalPrice calls this method in turn, but only from inside a lambda; calling it while the
    // pricing is being built would recurse without end.
    renewal.Recalculate = EstimatePricing().Recalculate;
    return renewal;
}

// Loading passes marking as true, while a section switch and a save pass false. The method is
// const, yet it changes the sections through the list pointer.
void TDocumentEditor::AssignEstimateLots(bool marking) const
{
    TGrupyLista* sections = Sections();
    if (!sections || !services_.Rates)
        return;
    // Held in a local because Renew captures it by reference; it has to live until
    // AssignSectionLots returns.
    const SectionRenewal renewal = EstimateRenewal();
    TGrupyUtils::AssignSectionLots(*sections, marking,
                                   {.View = services_.Deliveries ? &services_.Deliveries->View() : nullptr,
                                    .Date = util::Now(),
                                    .Renew = [&renewal](std::vector<PositionRow>& rows) {
                                        (void)RenewRowsFromLots(rows, renewal);
                                    }});
}

void TDocumentEditor::ConvertHiddenSections(Currency previousRate, Currency rate)
{
    TGrupyLista* sections = Sections();
    if (!sections || !services_.Rates || KeepsTypedPrices(services_.Context.Kind))
        return;
    PriceLevelContext levels = entry_.Levels();
    levels.CurrentLevel = -1;
    const SectionPricing pricing = EstimatePricing();
    const SectionConversion conversion{.PreviousRate = previousRate, .Rate = rate, .Levels = levels};
    // A price that does not fit leaves every section as it was.
    std::vector<std::vector<PositionRow>> before;
    // Copies the shown section too, although it is not converted, so that an index means the same
    // section in both lists.
    for (int i = 0; i < sections->Count(); ++i)
        before.push_back(sections->GetItem(i)->Rows);
    try {
        for (int i = 0; i < sections->Count(); ++i)
            if (i != currentSection_)
                TGrupyUtils::ConvertSectionPrices(*sections, i, conversion, pricing);
    } catch (const AmountOutOfRange&) {
        // Conversion goes section by section, so some may be done when one fails. With section 1
        // of four shown and a failure in 3, sections 0 and 2 are already converted and go back
        // here.
        for (int i = 0; i < sections->Count(); ++i)
            sections->GetItem(i)->Rows = std::move(before[static_cast<size_t>(i)]);
        // Passed on so that the caller learns that the new rate was not applied to the sections.
        throw;
    }
}

SectionPricing TDocumentEditor::EstimatePricing() const
{
    const PositionsContext& context = entry_.Context();
    const VatRateList& rates = *services_.Rates;
    SectionPricing pricing{.Calculation = context.Calculation};
    // The context is captured by value, so the calculation mode and currency rate are those at the
    // time of building. Composites are asked from the entry at each call.
    pricing.Totals = [this, &rates, context](const std::vector<PositionRow>& rows) {
        return PositionTotals(rates, rows, context.Calculation, entry_.Composites(), context.CurrencyRate);
    };
    pricing.Recalculate = [this, &rates, context](PositionRow& row) {
        row.Amounts =
            CalcPositionAmountsByRate(rates,
                                      {.Price = row.Price,
                                       .Quantity = row.Quantity,
                                       .Discount = row.Discount,
                                       .GoodsName = row.Name,
                                       .Level = row.PriceLevel},
                                      row.VatLabel, context.Calculation, entry_.Composites(), context.CurrencyRate);
    };
    // A former sum line goes back to its goods' price from their
    // deliveries, in the document's currency with its level.
    pricing.NormalPrice = [this](PositionRow& row) { RestoreGoodsPrice(row, EstimateRenewal()); };
    // The sum line of the shown section is left alone while a position is
    // typed in the entry.
    if (entry_.State().CurrentRow < 0 && EntryHasText())
        pricing.BusySection = currentSection_;
    return pricing;
}

void TDocumentEditor::RecalcEstimate(const TGrupyLista* snapshot)
{
    TGrupyLista* sections = Sections();
    if (!sections || !services_.Rates)
        return;
    // The sums have to start from what the grid shows now. After this the section's rows equal the
    // entry's, so a difference found below comes from the recalculation.
    CaptureCurrentSection();
    Estimate()->KeepTotals(
        TGrupyUtils::RecalcSectionSums(*sections, snapshot, EstimatePricing(), services_.Rates->Count()));
    if (currentSection_ < 0 || currentSection_ >= sections->Count())
        return;
    // The shown section's sum line follows in the positions grid.
    const std::vector<PositionRow>& rows = sections->GetItem(currentSection_)->Rows;
    const std::vector<PositionRow>& shown = entry_.Rows();
    // A different row count already settles the question, and the loop, which indexes both lists
    // together, is then skipped.
    bool differs = rows.size() != shown.size();
    // Only the price and its current flag are compared; a difference in another field alone does
    // not refresh the grid.
    for (size_t i = 0; !differs && i < rows.size(); ++i)
        differs = rows[i].Price != shown[i].Price || rows[i].PriceCurrent != shown[i].PriceCurrent;
    if (!differs)
        return;
    // With equal counts only the prices are handed over, in row order, and the entry keeps its
    // rows. If a row was added or removed, prices no longer pair up by index and the whole set is
    // replaced.
    if (rows.size() == shown.size()) {
        std::vector<Currency> prices;
        for (const PositionRow& row : rows)
            prices.push_back(row.Price);
        entry_.SetConvertedPrices(prices, std::nullopt);
    } else {
        entry_.SetRows(rows);
    }
    handlers_->ShowRows();
}

void TDocumentEditor::cbSekcjaChange(int index)
{
    TGrupyLista* sections = Sections();
    if (!sections || index < 0 || index >= sections->Count() || index == currentSection_)
        return;
    // The position in the entry goes into the grid first (a typed new one
    // is added); a refused check keeps the section.
    if (entry_.State().CurrentRow < 0 && EntryHasText()) {
        // The click runs the Add button's own handler before returning, with all its checks. Text
        // still in the entry afterwards means that the position was refused.
        Pozycje_->btnDodaj()->click();
        if (EntryHasText()) {
            RefreshSectionList();
            return;
        }
    } else if (!MayLeavePosition()) {
        // Puts the choice back on the section still shown, as the click may have moved it to the
        // one the user asked for.
        RefreshSectionList();
        return;
    }
    // Must run before currentSection_ changes: going from 0 to 2, a later capture would write the
    // rows of section 0 into section 2.
    CaptureCurrentSection();
    // A section never given deliveries takes its first ones.
    AssignEstimateLots(false);
    currentSection_ = index;
    // Marks the refill of the grid as loading. It is a counter, so it must be lowered again on the
    // same path, and it can nest inside another load.
    ++state_.LoadingCounter;
    entry_.SetRows(sections->GetItem(index)->Rows);
    handlers_->ShowRows();
    --state_.LoadingCounter;
    StartEntry();
    RefreshSectionList();
    ShowTotals();
}

void TDocumentEditor::BuildSectionChoice(QBoxLayout& row)
{
    // The choice shows with estimates only, beside the totals.
    if (!IsEstimate())
        return;
    SekcjaWybor_ = new TSekcjaWyborFrame(this);
    row.addWidget(SekcjaWybor_);
    connect(SekcjaWybor_, &TSekcjaWyborFrame::sectionClicked, this, [this](int index) { cbSekcjaChange(index); });
    connect(SekcjaWybor_, &TSekcjaWyborFrame::editSections, this, [this] { OpenSectionEditor(); });
}

void TDocumentEditor::RefreshSectionList()
{
    TGrupyLista* sections = Sections();
    if (!SekcjaWybor_ || !sections)
        return;
    SekcjaWybor_->SetNames(sections->CreateNameList());
    // A current section the list lost: the first one is shown.
    if (currentSection_ >= sections->Count()) {
        // Removing one of three sections while 2 is shown leaves a count of 2 and comes here. With
        // -1 the switch below captures nothing, so the lost section's rows do not land in another
        // one, and its test for the same index does not stop it. The switch calls this method
        // again, which then reaches Select.
        currentSection_ = -1;
        entry_.SetRows({});
        cbSekcjaChange(0);
        return;
    }
    SekcjaWybor_->Select(currentSection_);
}

void TDocumentEditor::OpenSectionEditor()
{
    TGrupyLista* sections = Sections();
    if (!sections || !services_.Prompts)
        return;
    // The shown section's rows go with it while its sums are renewed.
    CaptureCurrentSection();
    if (!Sekcje_) {
        // Created on first use and then kept, so the signals are connected once. It shares the
        // header's parent, whose layout it joins in the header's place.
        Sekcje_ = new TSekcje(*services_.Prompts, Ogolne_->parentWidget());
        Sekcje_->hide();
        connect(Sekcje_, &TSekcje::changed, this, [this] { MarkChanged(); });
        connect(Sekcje_, &TSekcje::applyChanges, this, [this](const TGrupyLista& snapshot) {
            // The recalculation receives the list the editor sent with the signal as its snapshot,
            // and the totals are shown only after the new sums are in.
            RecalcEstimate(&snapshot);
            ShowTotals();
        });
        connect(Sekcje_, &TSekcje::namesChanged, this, [this] { RefreshSectionList(); });
        connect(Sekcje_, &TSekcje::sectionRemoved, this, [this] {
            // Runs before the stock update because it may move the grid to another section when
            // the shown one was removed.
            RefreshSectionList();
            stock_->UpdatePositionStock();
        });
        connect(Sekcje_, &TSekcje::returned, this, [this](int index) { SectionEditorReturn(index); });
    }
    std::vector<std::string> goods;
    const GoodsSaveLinks links = GoodsLinks();
    // Composites are left out of the offered goods. Without queries the list stays empty and the
    // editor still opens.
    if (links.Queries) {
        for (const util::TStringItem& item :
             links.Queries->CreateGoodsNameList(true, model::SectionCode::kCostEstimate))
            if (!links.Queries->IsCompositeGoods(item.Str))
                goods.push_back(item.Str);
    }
    // No switching from the choice while the editor is open; SectionEditorReturn enables it again
    // and then goes to the section the editor returned.
    SekcjaWybor_->setEnabled(false);
    // The editor takes the header's place while it is open.
    if (QWidget* place = Ogolne_->parentWidget(); place && place->layout() && Ogolne_->isVisible())
        delete place->layout()->replaceWidget(Ogolne_, Sekcje_);
    Ogolne_->hide();
    // When no section is shown, the editor starts at the first one. A locked document passes false
    // for the third argument.
    Sekcje_->Load(*sections, std::max(currentSection_, 0), !locked_, Estimate()->MatchesTemplate(), std::move(goods));
    Sekcje_->show();
}

bool TDocumentEditor::CloseSectionEditor()
{
    if (!Sekcje_ || !Sekcje_->isVisible())
        return true;
    // False means that the editor stays open, and the caller, such as CloseSideFrames, must stop
    // there. An editor never created or already hidden counts as closed.
    return Sekcje_->Close();
}

void TDocumentEditor::SectionEditorReturn(int index)
{
    // replaceWidget hands back the old layout item, which the caller owns, hence the delete; it is
    // null when the widget was not in the layout.
    if (QWidget* place = Sekcje_->parentWidget(); place && place->layout())
        delete place->layout()->replaceWidget(Sekcje_, Ogolne_);
    Sekcje_->hide();
    // The header returns only if the layout setting shows it; the user may have had it hidden
    // before the editor opened.
    Ogolne_->setVisible(layout_.HeaderFrameShown);
    SekcjaWybor_->setEnabled(true);
    // The names and a lost current section are put right first. The switch after it does nothing
    // when the index is already shown, so the totals are refreshed separately.
    RefreshSectionList();
    cbSekcjaChange(index);
    ShowTotals();
}

void TDocumentEditor::RenewEstimatePrices(RepriceRows rows)
{
    TGrupyLista* sections = Sections();
    if (!sections)
        return;
    CaptureCurrentSection();
    bool changed = false;
    // The other sections through the same repricing, out of sight.
    ++state_.LoadingCounter;
    for (int i = 0; i < sections->Count(); ++i) {
        if (i == currentSection_)
            continue;
        TGrupa& section = *sections->GetItem(i);
        // The entry serves as a workbench: each hidden section's rows are loaded, repriced and
        // copied back if changed. The shown section was captured above, so its rows are not lost.
        entry_.SetRows(section.Rows);
        if (entry_.Reprice(rows).Changed) {
            section.Rows = entry_.Rows();
            changed = true;
        }
    }
    // The shown section goes back into the entry before its own repricing, which runs through the
    // handlers. currentSection_ must name an existing section here.
    entry_.SetRows(sections->GetItem(currentSection_)->Rows);
    handlers_->ShowRows();
    --state_.LoadingCounter;
    StartEntry();
    // Reprice stands on the left on purpose: with changed first, the short circuit would skip the
    // shown section whenever a hidden one had changed.
    changed = handlers_->Reprice(rows).Changed || changed;
    if (!changed)
        return;
    ShowTotals();
    MarkChanged();
}

void TDocumentEditor::StoreEstimateSections(DocumentRecord& record) const
{
    TGrupyLista* sections = Sections();
    if (!sections)
        return;
    CaptureCurrentSection();
    // Every row goes with its deliveries: sections never given any take
    // their first ones now.
    AssignEstimateLots(false);
    const PriceLevelTable& table = levels_.Table();
    // The level used when a row names none; a negative result is stored as 0.
    const int base = EffectiveLevel(table, -1, -1);
    for (int i = 0; i < sections->Count(); ++i) {
        TGrupa& section = *sections->GetItem(i);
        // Levels are resolved in a copy, so the stored text gets definite levels while the open
        // section keeps its rows as they were.
        std::vector<PositionRow> rows = section.Rows;
        for (PositionRow& row : rows)
            row.PriceLevel = EffectiveLevel(table, row.PriceLevel, -1);
        StoreSectionRows(section, rows, std::max(base, 0));
    }
    // Packs the list after the loop, once every section has had its rows stored. With no section
    // shown, the first is recorded as selected.
    record.CostEstimate =
        PackCostEstimateSections(*sections, std::max(currentSection_, 0), *services_.Rates, table.Percents);
    TObliczoneTowaryLista computed;
    CollectComputedGoods(*sections, computed);
    // An empty list is stored as no value, which LoadComputedGoods takes as nothing to read.
    record.ComputedGoods = computed.Count() > 0 ? std::optional<std::string>(computed.GetAsString()) : std::nullopt;
    // The save's stock side takes every section's deliveries.
    record.Positions.clear();
}

}  // namespace orv::trade::ui
