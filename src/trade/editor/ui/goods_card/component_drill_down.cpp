/*
 * Lets the user step from a composite goods item into its components and back, using the same grid
 * and entry fields at each depth. Open keeps the present rows in a DrillLevel on the drill_ stack
 * and shows the components in their place; Close checks and stores the components, pops the level
 * and puts the kept rows back. Both hand their rows to ShowPositions, which refreshes the fields,
 * the control states and the buttons. The entry's ComponentLevel has to follow the depth of
 * drill_, so it is set after each push and pop.
 */
#include "trade/editor/ui/goods_card/component_drill_down.h"

#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_walks.h"
#include "trade/log_category.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/delivery_utils.h"
#include "util/prompts/user_prompts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

// Raised while a step runs: a second one (a key held down, a timer) waits
// for nothing and does nothing.
class BusyScope {
public:
    // The destructor lowers the flag on all the early returns of a step. It lowers it
    // unconditionally, so scopes must not be nested: callers test the flag first.
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

// The window owns this object as its Qt parent. The frame, the entry and the handlers are held by
// reference and have to outlive its use of them.
ComponentDrillDown::ComponentDrillDown(QWidget& window, TPozycje& frame, PositionEntry& entry,
                                       PositionFieldHandlers& handlers, DrillDownHooks hooks)
    : QObject(&window), window_(window), frame_(frame), entry_(entry), handlers_(handlers), hooks_(std::move(hooks))
{
    aSkladniki_ = new QAction(controls::ToQString("Składniki"_w), this);
    aSkladniki_->setObjectName("aSkladniki");
    // Qt tells the main Enter key (Key_Return) from the keypad's (Key_Enter), so both are listed.
    // The shortcut context lets them work from any child of the window that has the focus.
    aSkladniki_->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)});
    aSkladniki_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    aSkladnikiPowrot_ = new QAction(controls::ToQString("Składniki - Powrót"_w), this);
    aSkladnikiPowrot_->setObjectName("aWGore");
    aSkladnikiPowrot_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
    aSkladnikiPowrot_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window_.addAction(aSkladniki_);
    window_.addAction(aSkladnikiPowrot_);
    connect(aSkladniki_, &QAction::triggered, this, [this] { Open(); });
    connect(aSkladnikiPowrot_, &QAction::triggered, this, [this] { (void)Close(true); });
    connect(frame_.btnSkladniki(), &QPushButton::clicked, this, [this] { Open(); });
    connect(frame_.btnPowrot(), &QPushButton::clicked, this, [this] { (void)Close(true); });
    head_ = frame_.imHead();
    head_->installEventFilter(this);

    tmDblClickGrid_ = new QTimer(this);
    tmDblClickGrid_->setObjectName("tmDblClickGrid");
    tmDblClickGrid_->setSingleShot(true);
    // Opening replaces the grid's rows, so a double click only starts this timer and the rows
    // change after the grid has finished with the event.
    tmDblClickGrid_->setInterval(10);
    connect(tmDblClickGrid_, &QTimer::timeout, this, [this] {
        tmDblClickGrid_->stop();
        // In those 10 ms another window may have come to the front or the function may have been
        // switched off.
        if (window_.isActiveWindow() && FunctionOn())
            Open();
    });
    connect(frame_.Grid(), &QAbstractItemView::doubleClicked, this, [this] { tmDblClickGrid_->start(); });
    // The buttons follow the entry: enabled with "Dodaj" (or on the card).
    connect(&handlers_, &PositionFieldHandlers::entryLoaded, this, [this] { UpdateActions(); });
    UpdateActions();
}

// The editor's own hook outranks the services' switch, and a switch nobody supplied counts as on.
// Without the components object the answer is no, whatever the hooks say; Open relies on that when
// it dereferences the pointer.
bool ComponentDrillDown::FunctionOn() const
{
    if (!hooks_.Components)
        return false;
    if (hooks_.FunctionOn)
        return hooks_.FunctionOn();
    const CompositeServices& services = hooks_.Components->Services();
    return !services.FunctionOn || services.FunctionOn();
}

bool ComponentDrillDown::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow beside the caption goes one level up, as "< Powrót" does.
    // Only the arrow's own click reaches the frame: the arrow also sees
    // events while the frame is taken apart.
    if (watched == head_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The arrow has no state of its own and goes by the button's. The click is consumed even
        // when the button is disabled.
        if (frame_.btnPowrot()->isEnabled())
            (void)Close(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

DateTime ComponentDrillDown::Now() const { return hooks_.Now ? hooks_.Now() : util::Now(); }

void ComponentDrillDown::UpdateActions()
{
    // Without the components object the editor has no components at all.
    frame_.btnSkladniki()->setVisible(hooks_.Components && frame_.Layout().NavigationVisible);
    frame_.btnPowrot()->setVisible(hooks_.Components && frame_.Layout().NavigationVisible);
    const bool on = FunctionOn();
    // A card may open its components even while "Dodaj" is disabled; going back needs an open
    // level instead.
    const bool open = on && (frame_.btnDodaj()->isEnabled() || static_cast<bool>(hooks_.CardName));
    aSkladniki_->setEnabled(open);
    aSkladnikiPowrot_->setEnabled(on && drill_.IsOpen());
    frame_.btnSkladniki()->setEnabled(open);
    frame_.btnPowrot()->setEnabled(on && drill_.IsOpen());
    const QString off = on ? QString()
                           : controls::ToQString("Niedostępne: towary złożone są wyłączone (Ustawienia, "
                                                 "magazyn i „Towary złożone”)."_w);
    frame_.btnSkladniki()->setToolTip(on ? controls::ToQString("Składniki towaru (Shift+Enter)"_w) : off);
    frame_.btnPowrot()->setToolTip(on ? controls::ToQString("Powrót ze składników (Shift+Backspace)"_w) : off);
}

// Messages are kept in Windows-1250, so the log, used when there are no prompts, gets them
// converted to UTF-8.
void ComponentDrillDown::Refuse(const std::string& message)
{
    if (hooks_.Prompts)
        hooks_.Prompts->Show(message, util::PromptKind::kWarning, util::PromptButtons::kOk);
    else
        qCWarning(orv::trade::Log) << "components:" << platform::Win1250ToUtf8(message).c_str();
}

void ComponentDrillDown::ApplyLevelStates()
{
    const std::string& name = entry_.Entry().Name;
    const bool composite = !name.empty() && hooks_.Components && hooks_.Components->IsCompositeGoods(name);
    handlers_.ApplyControlStates({.GoodsCard = entry_.Context().GoodsCard,
                                  .ComponentLevel = entry_.State().ComponentLevel,
                                  .Composite = composite,
                                  .PriceLocked = entry_.State().PriceLocked,
                                  .VatIsComponents = util::AnsiSameText(entry_.Entry().VatLabel, ComponentsRateLabel()),
                                  .Correction = entry_.Context().Kind == model::SectionCode::kCorrection,
                                  .WarehouseCount = frame_.cbMagazyn()->count(),
                                  .Kind = entry_.Entry().Kind,
                                  .ComponentNavigation = frame_.Groups().Has(PositionGroup::kComponentNavigation)});
    // Comes after the control states, since it reads whether "Dodaj" is enabled.
    UpdateActions();
}

// Shows a set of rows with one selected; an index outside them, as with an empty list, starts a
// new position instead. ComponentLevel must be set before the call, because the control states are
// worked out from it. The callback is skipped when no row is selected.
void ComponentDrillDown::ShowPositions(std::vector<PositionRow> rows, int selected,
                                       const std::function<void()>& selectedShown)
{
    // Counted before the move empties the vector.
    const int count = static_cast<int>(rows.size());
    entry_.SetRows(std::move(rows));
    if (selected >= 0 && selected < count) {
        entry_.SelectRow(selected);
        // Runs between the selection and the redraw, so what the callback changes in the entry
        // reaches both the grid and the fields.
        if (selectedShown)
            selectedShown();
        handlers_.ShowRows();
        handlers_.LoadFields();
    } else {
        handlers_.ShowRows();
        handlers_.StartNewPosition();
    }
    ApplyLevelStates();
    if (hooks_.RowsChanged)
        hooks_.RowsChanged();
}

void ComponentDrillDown::Open()
{
    if (busy_ || !FunctionOn())
        return;
    const BusyScope busy(busy_);
    TSkladnikiUtils& utils = *hooks_.Components;
    // On the card the bottom level is the card's own goods, whatever the
    // name field shows.
    if (CardRoot()) {
        const std::string card = hooks_.CardName();
        if (!util::AnsiSameText(util::Trim(entry_.Entry().Name), card)) {
            entry_.SetName(card);
            handlers_.LoadFields();
        }
    }
    // Asked once the card's name is in place and before anything is stored.
    if (hooks_.MayOpen && !hooks_.MayOpen())
        return;
    const std::string name = util::Trim(entry_.Entry().Name);
    if (name.empty())
        return;
    // A composite is goods: a service position becomes goods first.
    if (entry_.Entry().Kind == PositionKind::kService) {
        entry_.SetKind(PositionKind::kGoods);
        handlers_.LoadFields();
    }
    store::TBiggerIniFile* goods = utils.Goods();
    // Has to be settled before SaveEntryGoods, which may create the record; afterwards new goods
    // would look like old ones. Without a goods store the item counts as new.
    const bool newGoods = !goods || !goods->SectionExists(name);
    // The record is kept before the entry's save may change it.
    if (hooks_.KeepGoodsRecord)
        hooks_.KeepGoodsRecord(name);
    if (hooks_.SaveEntryGoods && !hooks_.SaveEntryGoods())
        return;
    // A typed position becomes the row the level goes back to.
    if (entry_.State().CurrentRow < 0) {
        entry_.AddRow();
        handlers_.ShowRows();
    }
    DrillLevel level;
    level.Grid.Name = name;
    level.Grid.StartName = name;
    level.Grid.NewGoods = newGoods;
    level.Grid.CardRoot = CardRoot();
    level.Grid.CardQuantity = entry_.Entry().Quantity;
    level.Grid.CardWasService = level.Grid.CardRoot && entry_.Entry().Kind == PositionKind::kService;
    // Taken before ShowPositions replaces the rows. A typed position has been added above, so it
    // is among those that come back.
    CaptureRows(level, entry_.Rows(), entry_.State().CurrentRow,
                [this](int row, PositionColumn column) { return entry_.CellText(row, column); });
    TGrid components;
    // What may throw stands before the changes to the name list and to drill_, so after a failed
    // load the user is still on the old level with its rows shown.
    try {
        // The hidden names keep the user from picking a component that would close a circle, such
        // as a set that already contains this composite. Close checks again, since a name can also
        // be typed.
        level.Hidden = ComponentDrill::NamesToHide(name, utils.WhereUsed(name));
        utils.ClearDocument();
        components.LoadComponents(utils, name, hooks_.Deliveries ? &hooks_.Deliveries->Working() : nullptr,
                                  hooks_.TakeStock);
    } catch (const orv::Error& error) {
        // A stored cycle or an unreadable record: the level does not open.
        Refuse(error.what());
        return;
    }
    // Uses level.Hidden, so it must precede the move into drill_.
    RemoveNames(frame_.cbNazwa()->Items(), level.Hidden);
    drill_.Push(std::move(level));
    entry_.State().ComponentLevel = drill_.Depth();
    frame_.SetPositionsCaption(name, true);
    // The services' answer comes first. Failing that, the "usluga" flag of the goods record
    // decides, and a missing store or flag means goods.
    const auto isService = [&utils](std::string_view component) {
        const CompositeServices& s = utils.Services();
        if (s.IsService)
            return s.IsService(component);
        store::TBiggerIniFile* store = utils.Goods();
        return store && store->ReadBool(component, "usluga", false);
    };
    ShowPositions(PositionsOfGrid(components, isService), components.Selected);
    // The name field takes the typing, its text selected.
    if (controls::TMemo2* field = frame_.cbNazwa(); field->isEnabled()) {
        field->setFocus();
        field->selectAll();
    }
}

// Goes one level up and tells whether that is done. With save off, the checks and the storing of
// the components are skipped. A false return leaves the level open, because all that can refuse
// comes before the Pop.
bool ComponentDrillDown::Close(bool save)
{
    // With no level open there is nothing to do and the answer is true; a step already running, or
    // a missing components object, gives false while a level is open.
    if (busy_ || !drill_.IsOpen() || !hooks_.Components)
        return !drill_.IsOpen();
    const BusyScope busy(busy_);
    TSkladnikiUtils& utils = *hooks_.Components;
    // Copies, not references: the level they come from is popped below and the name is needed
    // after that.
    const std::string composite = drill_.Top().Grid.Name;
    const std::string startName = drill_.Top().Grid.StartName;
    if (save) {
        // A named entry is checked and its goods saved; a typed one becomes
        // a component.
        if (!util::Trim(entry_.Entry().Name).empty()) {
            if (hooks_.SaveEntryGoods && !hooks_.SaveEntryGoods())
                return false;
            if (entry_.State().CurrentRow < 0)
                entry_.AddRow();
        }
        // The composite, or a goods item containing it, is no component of
        // it.
        for (const PositionRow& row : entry_.Rows()) {
            const std::string component = util::Trim(row.Name);
            if (component.empty() || !drill_.IsRefusedComponent(component))
                continue;
            const bool self = util::AnsiSameText(component, composite);
            // The error object is built for its text and not thrown. In "Zestaw", a row "Zestaw"
            // gives the path Zestaw, Zestaw; a row "Paleta" that contains it gives Zestaw, Paleta,
            // Zestaw.
            Refuse(CompositeCycle(self ? std::vector<std::string>{composite, composite}
                                       : std::vector<std::string>{composite, component, composite})
                       .what());
            // The typed entry may just have become a row, so the grid is redrawn to show it.
            handlers_.ShowRows();
            return false;
        }
    }
    // Captured after the typed entry joined the rows, so it is stored with them. It has to live to
    // the end of the method, as the callback at the bottom still reads the components.
    DrillLevel captured;
    CaptureRows(captured, entry_.Rows(), entry_.State().CurrentRow,
                [this](int row, PositionColumn column) { return entry_.CellText(row, column); });
    const TGrid& components = captured.Grid;
    if (save) {
        // Runs before SaveToGoods, so a refused replacement leaves the composite's stored
        // components as they were. It needs the rates as well as the hook; without either it is
        // skipped.
        if (hooks_.CheckReplacedComponents && hooks_.Rates) {
            const std::unique_ptr<TSkladnikiLista> list =
                components.ToComponents(*hooks_.Rates, ComponentForm::kGoods, true);
            try {
                if (!hooks_.CheckReplacedComponents(composite, startName, *list))
                    return false;
            } catch (const orv::Error& error) {
                Refuse("Nie udało się zapisać zamiany składnika towaru „"_w + composite + "”.\n\n"_w + error.what());
                return false;
            }
        }
        try {
            components.SaveToGoods(utils, composite);
        } catch (const orv::Error& error) {
            Refuse("Nie udało się zapisać składników towaru „"_w + composite + "”.\n\n"_w + error.what());
            return false;
        }
    }
    DrillLevel closed = drill_.Pop();
    entry_.State().ComponentLevel = drill_.Depth();
    frame_.SetPositionsCaption(drill_.Caption(), drill_.IsOpen());
    store::TBiggerIniFile* goods = utils.Goods();
    // Worked out after the Pop, so drill_ holds just the levels still open. The test tells whether
    // a name has a goods record; without a store it says no.
    GiveBackNames(frame_.cbNazwa()->Items(), drill_.NamesToGiveBack(closed, [goods](std::string_view name) {
        return goods && goods->SectionExists(name);
    }));

    // The composite keeps one delivery; a goods item composite no more
    // gets its card's delivery back.
    const bool stillComposite = utils.IsCompositeGoods(composite);
    if (hooks_.Deliveries) {
        if (stillComposite) {
            TDostawyListaLista& working = hooks_.Deliveries->Working();
            if (TDostawyLista* lots = working.Get(composite, true)) {
                // Counted before the lots are reduced. With 3 lots before, the list is written
                // even when the level is left without saving; with exactly 1 and no save, nothing
                // is written.
                const int before = lots->Count();
                (void)KeepOneCompositeDelivery(*lots, closed.Grid.CardRoot, Now());
                if (before != 1 || save) {
                    const DeliverySave saved = lots->Zapisz(working.Setup().Sources, true);
                    // The level is already closed here, so a refusal is logged and does not change
                    // the result.
                    if (saved == DeliverySave::kRefused)
                        qCWarning(orv::trade::Log) << "components: the deliveries of"
                                                   << platform::Win1250ToUtf8(composite).c_str() << "were not saved";
                }
            }
        } else if (closed.Grid.CardRoot && hooks_.PrepareCardDelivery) {
            hooks_.PrepareCardDelivery();
        }
    }

    // The rows one level up come back; the composite's position takes the
    // price of its components and their rate.
    ShowPositions(std::move(closed.Positions), closed.Grid.Selected, [&] {
        // These steps act on the composite's own row, which ShowPositions has selected by now. The
        // VAT label changes only when the components yield a common one; otherwise the position
        // keeps its own.
        if (stillComposite && entry_.Entry().Kind == PositionKind::kService)
            entry_.SetKind(PositionKind::kGoods);
        (void)entry_.Reprice(RepriceRows::kSelected);
        if (hooks_.Rates)
            if (const std::optional<std::string> label = FindCommonVatLabel(components, *hooks_.Rates))
                entry_.SetVatLabel(*label);
    });
    return true;
}

// Closes from the innermost level outwards and stops at the first refusal: if the second of 3
// levels refuses, 2 stay open. A call during a running step ends here too, as Close then returns
// false.
bool ComponentDrillDown::CloseAll(bool save)
{
    while (drill_.IsOpen())
        if (!Close(save))
            return false;
    return true;
}

// Drops the levels without saving, asking or bringing rows back, so the rows shown afterwards are
// the caller's concern. The hidden names still return to the name list level by level, here with
// no test for a goods record.
void ComponentDrillDown::Reset()
{
    while (drill_.IsOpen()) {
        DrillLevel closed = drill_.Pop();
        GiveBackNames(frame_.cbNazwa()->Items(), drill_.NamesToGiveBack(closed, {}));
    }
    // The stack is empty by now, so the level is 0 and the caption is that of no open level.
    entry_.State().ComponentLevel = 0;
    frame_.SetPositionsCaption(drill_.Caption(), false);
    UpdateActions();
}

}  // namespace orv::trade::ui
