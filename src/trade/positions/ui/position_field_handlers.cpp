/*
 * Ties the entry panel's fields and grid to a PositionEntry. An edit goes from the field's signal
 * through TakeChange into the entry, after which AfterChange redraws the current grid row and
 * calls the hooks. Loading runs the other way, from the entry into the fields, with filling_
 * raised so that the fields' own signals are not taken for edits. Focus events add a third path:
 * FieldLeft applies the entry's rules for a field that was left. SetOptionsSettings has to come
 * before SetDocument if the remembered options are to apply to that document.
 */
#include "trade/positions/ui/position_field_handlers.h"

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/forms/my_dialogs.h"
#include "controls/grids/choice_combo.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "trade/goods/goods_name_text.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

// The most room the attachments' titles take on their button.
constexpr int kAttachmentsTextWidth = 240;

}  // namespace

PositionFieldHandlers::PositionFieldHandlers(TPozycje& frame, PositionEntry& entry, const VatRateList& rates,
                                             FieldHandlerOptions options, FieldHandlerHooks hooks)
    : QObject(&frame), frame_(frame), entry_(entry), rates_(rates), options_(std::move(options)),
      hooks_(std::move(hooks))
{
    // The choice gets the labels in the list's order, so an index from rates_.IndexOf serves as
    // the index in the field. FillFields relies on this, and ShowComponentsRate puts its extra
    // item behind these labels.
    frame_.cbStawkaVAT()->clear();
    for (const std::string& label : rates_.Labels())
        frame_.cbStawkaVAT()->AddItem(label);
    const PkwiuField pkwiu = GetPkwiuField(options_.Pkwiu);
    frame_.SetPkwiuCaption(pkwiu.Caption);
    // The signals are connected before the first fill, which is harmless because the fill raises
    // filling_ and the guarded handlers then take nothing. The entryLoaded emitted here comes
    // before an outside listener can have connected to it.
    Bind();
    ShowRows();
    LoadFields();
}

// The order matters: the context goes to the entry first because the later steps read the kind and
// the goods card flag from it, then the groups are arranged, and the fields are loaded last.
// LoadGoodsExtraFields looks at the groups shown, so loading before arranging would fill, or
// clear, choices by the previous document's groups.
void PositionFieldHandlers::SetDocument(model::SectionCode kind, const PriceModes& modes, bool goodsCard)
{
    PositionsContext context = entry_.Context();
    context.Kind = kind;
    context.GoodsCard = goodsCard;
    context.DefaultVat = options_.DefaultVat;
    context.Quantity3 = options_.Quantity3;
    context.Calculation = {.PriceIsNet = IsNetPricing(kind, modes), .NetCalculation = modes.NetCalculation};
    entry_.SetContext(context);
    // The entry's own groups follow the kind: the packaging row of export
    // and EU invoices, the remarks and order-as names of orders, the goods'
    // attachments, "Zawsze zamawiaj" and "Dolicz".
    if (settings_)
        groupOptions_ = ReadPositionGroupOptions(*settings_);
    // Without settings there is no remembered state, so the check box keeps the state it has.
    const bool checked = settings_ ? InitialOptionsChecked(kind, goodsCard, *settings_) : frame_.cxInne()->isChecked();
    groupContext_ = {.Kind = kind,
                     .GoodsCard = goodsCard,
                     .OptionsChecked = checked,
                     .OrderButtonApplies = orderButtonApplies_ && !goodsCard};
    const PositionGroupSet groups = ApplyEntryFieldGroups(frame_.Groups(), groupContext_, groupOptions_);
    if (groups != frame_.Groups())
        frame_.ArrangeFields(groups);
    // The remembered "Opcje »" of the kind.
    if (settings_) {
        // The box's own signals are held while it is set. ApplyOptions is called directly instead,
        // with fromSettings true, so that the change counts as a restored state and not as the
        // user's click.
        const QSignalBlocker blocker(frame_.cxInne());
        frame_.cxInne()->setChecked(checked);
        ApplyOptions(checked, true);
    }
    const PriceCaptions captions = GetPriceCaptions(kind, modes);
    frame_.SetPriceCaptions(captions.SalePriceLabel, captions.PurchasePriceLabel, captions.PriceColumn);
    ApplyControlStates({.GoodsCard = goodsCard,
                        .ComponentLevel = entry_.State().ComponentLevel,
                        .PriceLocked = entry_.State().PriceLocked,
                        .Correction = kind == model::SectionCode::kCorrection,
                        .WarehouseCount = frame_.cbMagazyn()->count(),
                        .Kind = entry_.Entry().Kind,
                        .ComponentNavigation = frame_.Groups().Has(PositionGroup::kComponentNavigation)});
    ShowRows();
    LoadFields();
}

// The settings are read again by later SetDocument and ApplyOptions calls, so the store has to
// live until another one, or null, is set here. Null leaves groupOptions_ as last read and turns
// ApplyOptions into a call that does nothing.
void PositionFieldHandlers::SetOptionsSettings(store::TBiggerIniFile* settings)
{
    settings_ = settings;
    if (settings_)
        groupOptions_ = ReadPositionGroupOptions(*settings_);
}

void PositionFieldHandlers::ApplyOptions(bool checked, bool fromSettings)
{
    if (!settings_)
        return;
    groupContext_.OptionsChecked = checked;
    frame_.ArrangeFields(
        ApplyOptionsCheck(frame_.Groups(), groupContext_, groupOptions_, *settings_, {.FromSettings = fromSettings}));
    // A field the options brought shows the position's choice.
    ++filling_;
    ++entry_.State().SuppressCount;
    // FieldSet::kAll lets the row's own choices win over the goods' defaults, so opening the
    // options does not reset a name or a tick already chosen for this position.
    LoadGoodsExtraFields(FieldSet::kAll);
    --entry_.State().SuppressCount;
    --filling_;
}

void PositionFieldHandlers::ApplyControlStates(const ControlStateContext& context)
{
    ControlStateContext withOptions = context;
    // Completion needs both the caller's state and the user's option: a context that allows it
    // still gives false when CompleteGoodsName is off.
    withOptions.NameCompletion = context.NameCompletion && options_.CompleteGoodsName;
    const PositionControlStates states = GetPositionControlStates(withOptions);
    // SetNd takes the opposite sense of the states, hence the negations: a state of true means the
    // field is in use, while SetNd(true) marks it as having no data.
    frame_.edSprzedaz()->SetNd(!states.SalePrice);
    frame_.edMarza()->SetNd(!states.Margin);
    frame_.edZakup()->SetNd(!states.PurchasePrice);
    frame_.cbPoziom()->SetNd(!states.PriceLevel);
    frame_.btnDodaj()->setEnabled(states.Add);
    frame_.btnImportuj()->setEnabled(states.Import);
    frame_.btnUsun()->setEnabled(states.Remove);
    for (QPushButton* button : {frame_.btnDodaj(), frame_.btnImportuj()})
        button->setToolTip(controls::ToQString(states.AddHint));
    frame_.btnUsun()->setToolTip(controls::ToQString(states.RemoveHint));
    frame_.edRezerwacja()->SetNd(!states.Reservation);
    frame_.pnlNazwa()->SetBtnVisible(states.NameDropButton);
    frame_.cbNazwa()->SetComplete(states.NameCompletion);
    for (QWidget* field : std::initializer_list<QWidget*>{frame_.edIloscOpakowan(), frame_.cbOpakowanie(),
                                                          frame_.edWagaOpakowania(), frame_.edWagaTowaru()})
        field->setEnabled(states.Packaging);
    frame_.cbMagazyn()->SetNd(!states.Warehouse);
    frame_.SetDiscountLabel(states.DiscountAddsStock);
    QFont back = frame_.btnPowrot()->font();
    back.setBold(states.BackBold);
    frame_.btnPowrot()->setFont(back);
    QFont components = frame_.btnSkladniki()->font();
    components.setBold(states.ComponentsBold);
    frame_.btnSkladniki()->setFont(components);
}

void PositionFieldHandlers::Bind()
{
    connect(&frame_, &TPozycje::optionsClicked, this, [this](bool checked) { ApplyOptions(checked, false); });
    // Turns a handler into a slot that runs only outside a fill and calls AfterChange only when
    // the entry took the change. The slot takes no arguments, so the signals that carry a value
    // wrap a lambda that captured it and call the result at once; that is what the trailing ()
    // below is for.
    auto unlessFilling = [this](auto handler) {
        return [this, handler] {
            if (filling_ == 0 && TakeChange(handler))
                AfterChange();
        };
    };
    // The handlers own the entry panel's fields: each field's signal has
    // this one listener.
    connect(&frame_, &TPozycje::nameEdited, this, unlessFilling([this] {
        // A name never holds the separator bytes of stored records.
        const std::string typed = frame_.cbNazwa()->Text();
        const std::string name = CleanGoodsName(typed);
        if (name != typed) {
            ++filling_;
            frame_.cbNazwa()->SetWindowText(name);
            --filling_;
        }
        // The same name told again (the drop-down closing, the
        // field left) keeps the prices the user has since set.
        if (name == entry_.Entry().Name)
            return;
        entry_.SetName(name);
        const bool completed = entry_.CompleteFromGoods();
        entry_.UpdateKindFromGoods();
        // Only the fields that depend on the goods are refilled; the name, quantity, discount and
        // price fields keep what they show. goodsCompleted goes out after this, so its listeners
        // find the refilled fields up to date.
        FillFields(FieldSet::kFromGoods);
        if (completed)
            emit goodsCompleted();
    }));
    connect(&frame_, &TPozycje::quantityEdited, this, [this, unlessFilling](Currency quantity) {
        unlessFilling([this, quantity] {
            entry_.SetQuantity(quantity);
            ShowPackageCount();
        })();
    });
    // The discount: the entry takes it, the field shows the limited value,
    // then the host hears of it.
    connect(&frame_, &TPozycje::discountEdited, this, [this, unlessFilling](Currency discount) {
        unlessFilling([this, discount] {
            entry_.SetDiscount(discount);
            ++filling_;
            frame_.edRabat()->SetValue(entry_.Entry().Discount);
            --filling_;
        })();
        // Sent outside the guard, so it also goes out during a fill or after a refused value, when
        // the entry has not changed.
        emit discountEdited();
    });
    // The row's price is the sale price, or in orders and waste records the
    // purchase price.  The row takes it first; then the price rules hear of
    // the field (every change, the program's too).
    connect(&frame_, &TPozycje::priceEdited, this, [this, unlessFilling](Currency price) {
        if (!entry_.PricedByPurchase())
            unlessFilling([this, price] { entry_.SetPrice(price); })();
        emit salePriceEdited(price);
    });
    connect(&frame_, &TPozycje::purchasePriceEdited, this, [this, unlessFilling](Currency price) {
        if (entry_.PricedByPurchase())
            unlessFilling([this, price] { entry_.SetPurchasePrice(price); })();
        emit purchasePriceEdited(price);
    });
    connect(&frame_, &TPozycje::pkwiuEdited, this, [this, unlessFilling](const std::string& pkwiu) {
        unlessFilling([this, pkwiu] { entry_.SetPkwiu(pkwiu); })();
    });
    frame_.cbPKWiU()->OnValidateText = [this](controls::TMemo2*, std::string& text) {
        // pkwiuBackspace_ tells whether the last key pressed in this field was Backspace. The
        // event filter records it before the field itself handles the key, so it is current by the
        // time the text is checked.
        text = ApplyPkwiuMask(text, GetPkwiuField(options_.Pkwiu).Mask, {.AfterBackspace = pkwiuBackspace_});
    };
    connect(&frame_, &TPozycje::unitEdited, this, [this, unlessFilling](const std::string& unit) {
        unlessFilling([this, unit] {
            // The quantity's decimals depend on the unit, so the formats follow it at once.
            entry_.SetUnit(unit);
            ApplyQuantityFormats();
        })();
    });
    connect(&frame_, &TPozycje::rateChosen, this, [this, unlessFilling](const std::string& label) {
        unlessFilling([this, label] {
            entry_.SetVatLabel(label);
            UpdatePkwiuTabStop();
        })();
    });
    connect(&frame_, &TPozycje::gtuChosen, this,
            [this, unlessFilling](const std::string& gtu) { unlessFilling([this, gtu] { entry_.SetGtu(gtu); })(); });
    connect(&frame_, &TPozycje::remarkEdited, this, [this, unlessFilling](const std::string& remark) {
        unlessFilling([this, remark] { entry_.SetRemark(remark); })();
    });
    connect(&frame_, &TPozycje::orderAsEdited, this, [this, unlessFilling](const std::string& name) {
        unlessFilling([this, name] { entry_.SetOrderAs(name); })();
    });
    connect(&frame_, &TPozycje::alwaysOrderChosen, this,
            [this, unlessFilling](bool always) { unlessFilling([this, always] { entry_.SetAlwaysOrder(always); })(); });
    // The kind (the editor's memory of the kind for new positions is
    // connected before these handlers and hears it first).
    connect(&frame_, &TPozycje::kindChosen, this, [this, unlessFilling](PositionKind kind) {
        unlessFilling([this, kind] {
            // The kind is left alone while no document is open or while the entry's SuppressCount
            // is raised. TakeChange still returns true then, so the row is redrawn and the hooks
            // are called either way.
            if (entry_.State().SuppressCount == 0 && entry_.State().DocumentOpen)
                entry_.SetKind(kind);
        })();
    });
    // The flag tells whether the name was edited: only then is the package weight looked up, so a
    // weight typed by hand is not replaced by the type's own.
    connect(&frame_, &TPozycje::packagingAmountsEdited, this, unlessFilling([this] { PackagingChanged(false); }));
    connect(&frame_, &TPozycje::packagingNameEdited, this, unlessFilling([this] { PackagingChanged(true); }));

    connect(frame_.btnDodaj(), &QPushButton::clicked, this, [this] { Add(); });
    connect(frame_.btnUsun(), &QPushButton::clicked, this, [this] { Remove(); });

    // Grid row 0 is the heading, so grid row 1 is the entry's row 0. Choosing the row that is
    // already current neither asks whether the position may be left nor reloads the fields. While
    // rows are being removed the grid may not select at all, since the row numbers are shifting
    // under it.
    frame_.Grid()->OnSelectCell = [this](controls::TVSTGrid&, int, int row, bool& canSelect) {
        canSelect = !deleting_;
        if (deleting_ || row - 1 == entry_.State().CurrentRow)
            return;
        if (!MayLeavePosition()) {
            // The entered position stays selected: the grid takes the row
            // back once its own selection has run.
            canSelect = false;
            // With this object as the timer's context, Qt drops the call if the handlers are
            // destroyed before it is due.
            QTimer::singleShot(1, this, [this] { ShowRows(); });
            return;
        }
        entry_.SelectRow(row - 1);
        LoadFields();
    };
    // Key presses matter for the grid and the PKWiU field; gaining the focus matters for the
    // packaging list and the kept texts; losing it matters for the quantity, unit, PKWiU and rate,
    // which have rules in FieldLeft. A field given a new rule there has to be added here too.
    for (QObject* watched :
         std::initializer_list<QObject*>{frame_.Grid(), frame_.cbNazwa(), frame_.cbPKWiU(), frame_.cbJm(),
                                         frame_.cbStawkaVAT(), frame_.edIlosc(), frame_.cbOpakowanie()})
        watched->installEventFilter(this);
    // Kept apart: the filter also sees the events of the frame's own
    // destruction, when the frame can no longer be asked for its fields.
    packagingField_ = frame_.cbOpakowanie();
}

// The entry may work out another package count from a new quantity, and this brings the field in
// line. An equal count returns early and leaves the field untouched; otherwise both counters are
// raised, so that the new value does not come back as a packaging edit.
void PositionFieldHandlers::ShowPackageCount()
{
    const Currency count = entry_.Entry().Packaging.Count;
    if (frame_.edIloscOpakowan()->Value() == count)
        return;
    ++filling_;
    ++entry_.State().SuppressCount;
    frame_.edIloscOpakowan()->SetValue(count);
    --entry_.State().SuppressCount;
    --filling_;
}

// The names are filled in each time the field gets the focus, so changes to the packaging types
// since the last visit show up. Without types the list becomes empty.
void PositionFieldHandlers::PackagingEntered()
{
    frame_.cbOpakowanie()->SetItems(packagingTypes_ ? packagingTypes_->NameList() : util::TStringList{});
}

// The four packaging values are read from the fields and handed to the entry together. A known
// name first puts its type's weight into the field, so a type weighing 0.5 reaches the entry as
// 0.5 in the same call; an unknown name keeps the weight shown. filling_ is raised around that
// step, otherwise the weight field's signal would run this method a second time.
void PositionFieldHandlers::PackagingChanged(bool nameChanged)
{
    // A name the program puts into the field looks nothing up.
    if (nameChanged && packagingTypes_ && entry_.State().SuppressCount == 0) {
        if (const model::TOpakowanie* type = packagingTypes_->FindByName(util::Trim(frame_.cbOpakowanie()->Text()))) {
            ++filling_;
            frame_.edWagaOpakowania()->SetValue(type->PackageWeight);
            --filling_;
        }
    }
    entry_.SetPackaging({.Name = frame_.cbOpakowanie()->Text(),
                         .PackageWeight = frame_.edWagaOpakowania()->Value(),
                         .GoodsWeight = frame_.edWagaTowaru()->Value(),
                         .Count = frame_.edIloscOpakowan()->Value()});
}

// Delete and Insert in the grid are consumed by returning true, so the grid does not act on them
// as well. Other events are handed to the base class, which lets them through to the widget, so
// the work done here comes before the widget's own handling.
bool PositionFieldHandlers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == packagingField_) {
        if (event->type() == QEvent::FocusIn)
            PackagingEntered();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == frame_.Grid()) {
            if (key->key() == Qt::Key_Delete) {
                // Remove and Add check their buttons' enabled state themselves, so the keys obey
                // the same limits as the buttons.
                Remove();
                return true;
            }
            if (key->key() == Qt::Key_Insert) {
                Add();
                return true;
            }
        } else if (watched == frame_.cbPKWiU()) {
            pkwiuBackspace_ = key->key() == Qt::Key_Backspace;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Remembered for the check at focus out: a field entered in row 2 and left when row 3 is
        // current fails that comparison, and the rules for leaving are not applied to row 3.
        enteredRow_ = entry_.State().CurrentRow;
        const PositionEntry::KeptTexts which{.Name = watched == frame_.cbNazwa(),
                                             .Unit = watched == frame_.cbJm(),
                                             .Pkwiu = watched == frame_.cbPKWiU()};
        // The grid, quantity and rate fields set none of the three flags. During a fill nothing is
        // forgotten, and the row is redrawn only when the entry reports a change.
        if (filling_ == 0 && entry_.ForgetOld(which))
            ShowRow(entry_.State().CurrentRow);
    } else if (event->type() == QEvent::FocusOut && filling_ == 0) {
        // A field left after its row was replaced (the focus moved on by a
        // click on "Dodaj" or the grid) has nothing to check.
        if (entry_.State().CurrentRow == enteredRow_)
            FieldLeft(watched);
    }
    return QObject::eventFilter(watched, event);
}

// The entry applies the rule, a changed unit or rate is written back with filling_ raised so that
// it is not taken as an edit, and the grid row is redrawn at the end. Only a quantity taken here
// goes through AfterChange; the other rules do not call the PositionsChanged hook from this
// method. A field without a rule returns before the redraw.
void PositionFieldHandlers::FieldLeft(QObject* field)
{
    if (field == frame_.edIlosc()) {
        // The field commits its typed text only after this event: take it
        // now, so that the rule sees the quantity the user left.
        const Currency typed = frame_.edIlosc()->Value();
        if (typed != entry_.Entry().Quantity && TakeChange([this, typed] { entry_.SetQuantity(typed); })) {
            ShowPackageCount();
            AfterChange();
        }
        // Runs even when the typed quantity was refused; TakeChange has by then reloaded the
        // fields, and the rule works on the quantity the entry kept.
        entry_.LeaveQuantity();
    } else if (field == frame_.cbJm()) {
        entry_.LeaveUnit();
        if (frame_.cbJm()->Text() != entry_.Entry().Unit) {
            ++filling_;
            frame_.cbJm()->SetWindowText(entry_.Entry().Unit);
            --filling_;
        }
    } else if (field == frame_.cbPKWiU()) {
        const VatProposalContext proposal{.EntryOpen = entry_.State().DocumentOpen,
                                          .ProposeVat = options_.ProposeVat,
                                          .OwnSymbol = options_.Pkwiu.OwnSymbol,
                                          .ChosenVat = frame_.cbStawkaVAT()->Text(),
                                          .AddToTotalShown = frame_.Groups().Has(PositionGroup::kAddToTotal),
                                          .AddToTotalEnabled = frame_.cbDolicz()->isEnabled(),
                                          .AddToTotal = frame_.cbDolicz()->Text()};
        // True means the entry's VAT label has changed, so the rate field has to follow it.
        // Setting the field with filling_ raised skips the rateChosen handler, which is why the
        // tab stop is updated here separately.
        if (entry_.LeavePkwiu(proposal)) {
            ++filling_;
            frame_.cbStawkaVAT()->SetItemIndex(rates_.IndexOf(entry_.Entry().VatLabel));
            --filling_;
            UpdatePkwiuTabStop();
        }
    } else if (field == frame_.cbStawkaVAT()) {
        entry_.LeaveVat();
    } else {
        return;
    }
    ShowRow(entry_.State().CurrentRow);
}

// Runs one change of the entry and tells whether it was taken; on false the caller must skip its
// follow-up steps. Only AmountOutOfRange is handled, and without Prompts it goes on to the caller.
// The change has to leave the entry's old values in place when it throws, because LoadFields then
// shows whatever the entry holds.
bool PositionFieldHandlers::TakeChange(const std::function<void()>& change)
{
    try {
        change();
        return true;
    } catch (const AmountOutOfRange& tooLarge) {
        // The typed value gives no amount: the user hears why and the
        // fields show the values the entry kept.
        if (!hooks_.Prompts)
            throw;
        hooks_.Prompts->Show(tooLarge.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
        LoadFields();
        return false;
    }
}

// The grid row is redrawn before the hooks run, so a hook that looks at the grid finds the new
// values.
void PositionFieldHandlers::AfterChange()
{
    ShowRow(entry_.State().CurrentRow);
    TellPositionsChanged();
    if (hooks_.EntryShown)
        hooks_.EntryShown();
}

void PositionFieldHandlers::TellPositionsChanged() const
{
    if (hooks_.PositionsChanged)
        hooks_.PositionsChanged();
}

// A row outside the list draws nothing, so callers can pass CurrentRow unchecked even when it is
// -1, the typed position that is not in the list yet. The heading takes grid row 0, so the entry's
// row 0 is drawn in grid row 1.
void PositionFieldHandlers::ShowRow(int row)
{
    if (row < 0 || row >= static_cast<int>(entry_.Rows().size()))
        return;
    for (int column = 0; column < kPositionColumnCount; ++column)
        frame_.Grid()->SetCell(column, row + 1, entry_.CellText(row, static_cast<PositionColumn>(column)));
    // A collective order's grid has the supplier after the usual columns.
    if (frame_.Grid()->ColumnCount() > kPositionColumnCount)
        frame_.Grid()->SetCell(kPositionColumnCount, row + 1, entry_.Rows()[static_cast<size_t>(row)].Supplier);
    frame_.Grid()->InvalidateRow(row + 1);
}

void PositionFieldHandlers::ShowRows()
{
    // One more than the positions, for the heading: three positions give four grid rows. The count
    // is set before the cells are written and before the selection is placed, so that both find
    // their rows.
    frame_.Grid()->SetRowCount(static_cast<int>(entry_.Rows().size()) + 1);
    for (int row = 0; row < static_cast<int>(entry_.Rows().size()); ++row)
        ShowRow(row);
    const int current = entry_.State().CurrentRow;
    if (current >= 0) {
        frame_.Grid()->SetSelection({.Left = 0, .Top = current + 1, .Right = 0, .Bottom = current + 1});
        frame_.Grid()->FocusSelected();
    }
}

void PositionFieldHandlers::LoadFields() { FillFields(FieldSet::kAll); }

// With kFromGoods the name, quantity, discount, price, remark and supplier fields stay as they
// are, and neither entryLoaded nor EntryShown follows. With kAll the fields show the whole entry
// and both are told.
void PositionFieldHandlers::FillFields(FieldSet set)
{
    const bool all = set == FieldSet::kAll;
    // Counters, not flags: a fill started inside another one lowers them only to the outer level,
    // so the guard holds until the outermost fill ends. filling_ stops the handlers bound in Bind,
    // while SuppressCount lives in the entry's state, where code outside this class can see and
    // raise it too.
    ++filling_;
    ++entry_.State().SuppressCount;
    const PositionRow& row = entry_.Entry();
    if (all) {
        frame_.cbNazwa()->SetWindowText(row.Name);
        frame_.edIlosc()->SetValue(row.Quantity);
        frame_.edRabat()->SetValue(row.Discount);
        frame_.edSprzedaz()->SetValue(row.Price);
    }
    frame_.cbPKWiU()->SetWindowText(row.Pkwiu);
    frame_.cbJm()->SetWindowText(row.Unit);
    // The extra rate is added or removed before the index is set, so that the selection is made in
    // the final list. It shows for a composite and for a row that already carries its label; an
    // empty label selects nothing.
    ShowComponentsRate(entry_.IsComposite(row.Name) || util::AnsiSameText(row.VatLabel, ComponentsRateLabel()));
    frame_.cbStawkaVAT()->SetItemIndex(row.VatLabel.empty() ? -1 : rates_.IndexOf(row.VatLabel));
    frame_.cbGTU()->setCurrentText(controls::ToQString(row.Gtu));
    frame_.SetPositionKind(row.Kind);
    LoadGoodsExtraFields(set);
    ApplyQuantityFormats();
    if (all) {
        frame_.cbUwagi()->SetWindowText(row.Remark);
        // A collective order's supplier, shown trimmed.
        const QSignalBlocker supplier(frame_.cbDostawca());
        frame_.cbDostawca()->setEditText(controls::ToQString(util::Trim(row.Supplier)));
    }
    frame_.cbOpakowanie()->SetWindowText(row.Packaging.Name);
    frame_.edWagaOpakowania()->SetValue(row.Packaging.PackageWeight);
    frame_.edWagaTowaru()->SetValue(row.Packaging.GoodsWeight);
    frame_.edIloscOpakowan()->SetValue(row.Packaging.Count);
    --entry_.State().SuppressCount;
    --filling_;
    // The tab stop is decided from the rate field's text, so it waits until that field is set.
    // entryLoaded and EntryShown come after the counters are lowered, so a value that a listener
    // puts into a field then is taken as an edit.
    UpdatePkwiuTabStop();
    if (all)
        emit entryLoaded();
    if (all && hooks_.EntryShown)
        hooks_.EntryShown();
}

void PositionFieldHandlers::ShowComponentsRate(bool shown)
{
    // "Składniki" follows the rates, once.
    controls::TMyComboBox& choice = *frame_.cbStawkaVAT();
    // The number of ordinary rates is also the index of the extra item behind them: with 5 rates,
    // a count of 6 means it is there at index 5. A call that asks for the state already shown
    // returns without touching the list.
    const int at = rates_.Count();
    if (shown == (choice.count() > at))
        return;
    // Removing the selected item moves the selection, and without the blocker that could reach the
    // entry as a rate chosen by the user.
    const QSignalBlocker blocker(choice);
    if (shown)
        choice.AddItem(ComponentsRateLabel());
    else
        choice.removeItem(at);
}

void PositionFieldHandlers::UpdatePkwiuTabStop()
{
    const bool tabStop = IsPkwiuTabStop({.Kind = entry_.Context().Kind,
                                         .OwnSymbol = options_.Pkwiu.OwnSymbol,
                                         .AskPkwiu = options_.AskPkwiu,
                                         .SkipForDefaultVat = options_.SkipPkwiuForDefaultVat,
                                         .DefaultVat = options_.DefaultVat,
                                         .DefaultVat2 = options_.DefaultVat2,
                                         .ChosenVat = frame_.cbStawkaVAT()->Text()});
    // ClickFocus takes the field out of the Tab order but keeps it reachable with the mouse, so a
    // skipped symbol can still be typed.
    frame_.cbPKWiU()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void PositionFieldHandlers::ApplyQuantityFormats()
{
    if (!frame_.edIlosc()->isEnabled())
        return;
    // The discount counts as added stock only on the goods card with no component being edited, so
    // a component level of 1 gives false even there. The reservation field shares the quantity's
    // format, while the discount field has its own.
    const QuantityFormats formats =
        GetQuantityFormats(entry_.Entry().Unit,
                           {.DiscountAddsStock = entry_.Context().GoodsCard && entry_.State().ComponentLevel == 0,
                            .ThreeDecimals = options_.Quantity3});
    for (controls::TMyCalc* field : {frame_.edIlosc(), frame_.edRezerwacja()}) {
        field->SetDisplayFormat(formats.Quantity);
        field->SetDecimalPlaces(formats.QuantityDecimals);
    }
    frame_.edRabat()->SetDisplayFormat(formats.Discount);
    frame_.edRabat()->SetDecimalPlaces(formats.DiscountDecimals);
}

// Works in both directions: the fields are filled from the row or its goods, and a shown order-as
// name or tick that differs from the row's is stored in the entry, so a default holds without the
// user touching it. When the group of such a choice is hidden, the row's value is cleared, so that
// no unseen choice stays behind.
void PositionFieldHandlers::LoadGoodsExtraFields(FieldSet set)
{
    const GoodsFacts goods = entry_.GoodsOfEntry();
    // A row shown again keeps what was chosen for it; a new name takes its
    // goods' choices.
    const bool keepRows = set == FieldSet::kAll;
    const PositionGroupSet groups = frame_.Groups();
    if (groups.Has(PositionGroup::kOrderAs)) {
        // The goods are ordered under their own name unless they keep
        // another.
        std::string orderAs = keepRows ? entry_.Entry().OrderAs : std::string();
        // The fallback runs from the row's name to the goods' and then to the position's own: with
        // the first two empty and a position called "A", the field shows "A" and the entry stores
        // it.
        if (orderAs.empty())
            orderAs = goods.OrderAs.empty() ? entry_.Entry().Name : goods.OrderAs;
        frame_.cbZamowJako()->SetWindowText(orderAs);
        if (orderAs != entry_.Entry().OrderAs)
            entry_.SetOrderAs(orderAs);
    } else if (!entry_.Entry().OrderAs.empty()) {
        entry_.SetOrderAs({});
    }
    if (groups.Has(PositionGroup::kAlwaysOrder)) {
        // Three states are kept apart: no value means nothing was chosen, so a kept false wins
        // over goods that say true. The comparison below also stores a default of false, as an
        // empty optional differs from false. In the hidden case the test is for a value being
        // present, so a stored false is cleared too.
        const std::optional<bool> kept = keepRows ? entry_.Entry().AlwaysOrder : std::nullopt;
        const bool always = kept.value_or(goods.AlwaysOrder);
        frame_.cbZawszeZamawiaj()->SetAsBoolean(always);
        if (entry_.Entry().AlwaysOrder != always)
            entry_.SetAlwaysOrder(always);
    } else if (entry_.Entry().AlwaysOrder) {
        entry_.SetAlwaysOrder(std::nullopt);
    }
    if (groups.Has(PositionGroup::kAddToTotal))
        frame_.cbDolicz()->SetAsBoolean(goods.AddToTotal);
    if (groups.Has(PositionGroup::kAttachments)) {
        // The titles, cut to the button's usual room.
        const QFontMetrics metrics(frame_.btnZalaczniki()->font());
        frame_.btnZalaczniki()->setText(
            metrics.elidedText(controls::ToQString(goods.AttachmentTitles), Qt::ElideRight, kAttachmentsTextWidth));
    }
    if (entry_.Context().GoodsCard && groups.Has(PositionGroup::kMarketplace))
        frame_.ShowMarketplaceChoice(MarketplaceChoiceOf(goods));
}

// Without the hook the position may always be left.
bool PositionFieldHandlers::MayLeavePosition() const { return !hooks_.MayLeavePosition || hooks_.MayLeavePosition(); }

// Turns the typed position into a row, or starts an empty one when a row is current. Corrections
// take no new rows here. The question whether the position may be left comes before anything is
// added, so a refusal leaves the list as it was.
void PositionFieldHandlers::Add()
{
    if (!frame_.btnDodaj()->isEnabled() || entry_.Context().Kind == model::SectionCode::kCorrection)
        return;
    if (const auto name = NameFromOrderAs(frame_.cbNazwa()->Text(), frame_.cbZamowJako()->Text())) {
        // filling_ is not raised here, so if the field reports the new name, it is handled like a
        // typed one and reaches the entry before the row is added.
        frame_.cbNazwa()->SetWindowText(*name);
    }
    if (!MayLeavePosition())
        return;
    // The accepted position's texts join the fields' remembered entries.
    frame_.RememberEntries();
    // No current row means that the fields hold a position not yet in the list. The answer is kept
    // now because adding changes the current row, and TypedPositionAdded at the end still depends
    // on it.
    const bool typed = entry_.State().CurrentRow < 0;
    if (typed) {
        // The typed position becomes a row.
        entry_.AddRow();
    } else {
        // A new empty row; the discount carries over to it.
        entry_.AddEmptyRow({.OneUnit = options_.OneUnitForNew, .Discount = entry_.Entry().Discount});
        if (frame_.cbNazwa()->isEnabled())
            frame_.cbNazwa()->setFocus();
    }
    ShowRows();
    LoadFields();
    TellPositionsChanged();
    if (typed && hooks_.TypedPositionAdded)
        hooks_.TypedPositionAdded();
}

// Leaves the entry with no current row, so the next Add puts the typed position into the list.
// MayLeavePosition is not asked here; a caller that needs the question has to ask it first.
void PositionFieldHandlers::StartNewPosition()
{
    entry_.SelectRow(-1);
    frame_.Grid()->SetSelection({.Left = -1, .Top = -1, .Right = -1, .Bottom = -1});
    LoadFields();
}

// The grid is redrawn when a row changed, but the fields are reloaded only when the entered
// position itself did, so text being typed is not overwritten because of other rows.
RepriceResult PositionFieldHandlers::Reprice(RepriceRows rows)
{
    const RepriceResult result = entry_.Reprice(rows);
    if (result.Changed) {
        ShowRows();
        TellPositionsChanged();
    }
    if (result.EntryChanged)
        LoadFields();
    return result;
}

// Needs an enabled button and a current row. A correction sets the quantity to zero in place of
// removing the row; other kinds ask first and then remove one row or, on request, the whole list.
void PositionFieldHandlers::Remove()
{
    if (!frame_.btnUsun()->isEnabled() || entry_.State().CurrentRow < 0)
        return;
    if (entry_.Context().Kind == model::SectionCode::kCorrection) {
        // A correction keeps every row of the corrected invoice.
        if (entry_.ZeroQuantity()) {
            ShowRow(entry_.State().CurrentRow);
            LoadFields();
            TellPositionsChanged();
        }
        return;
    }
    const std::string& name = entry_.Entry().Name;
    const bool single = entry_.Rows().size() == 1;
    RemoveAnswer answer = RemoveAnswer::kYes;
    // A single position with a blank name goes without a question, as does any position when no
    // ConfirmRemove hook is set; the answer then stays kYes. Removing the whole list is offered
    // only for components, and only when there is more than one.
    if (hooks_.ConfirmRemove && !(single && util::Trim(name).empty())) {
        const std::string subject = name.empty() ? "wybraną pozycję"_w : "pozycję „"_w + name + "”"_w;
        answer = hooks_.ConfirmRemove({.Text = "Czy na pewno chcesz usunąć "_w + subject + "?",
                                       .OffersAll = !single && entry_.State().ComponentLevel > 0});
        if (answer == RemoveAnswer::kNo)
            return;
    }
    // Raised until the last removal is done, so that OnSelectCell refuses selections the grid may
    // try while rows disappear.
    deleting_ = true;
    const auto remove = [this] {
        // The hook gets the row's index before the removal, while that index still points at the
        // position about to go.
        const int row = entry_.State().CurrentRow;
        if (hooks_.RowRemoving && row >= 0 && row < static_cast<int>(entry_.Rows().size()))
            hooks_.RowRemoving(row);
        return entry_.RemoveRow();
    };
    bool removed = remove();
    // "Usuń wszystkie": the positions go one after another.
    while (removed && answer == RemoveAnswer::kAll && !entry_.Rows().empty()) {
        // The first row is selected again each time because the rest move up: three rows take one
        // removal above and two passes here. A removal that fails ends the loop, which would
        // otherwise never finish.
        entry_.SelectRow(0);
        removed = remove();
    }
    deleting_ = false;
    if (!removed)
        return;
    ShowRows();
    LoadFields();
    TellPositionsChanged();
}

}  // namespace orv::trade::ui
