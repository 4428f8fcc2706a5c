/*
 * Shows a popup of five price-mode items and carries out the chosen one on the open document.
 * OpenAt asks for the document's context, has Prepare set the items from it, runs the menu and
 * maps the returned action back to an item for Choose. Choose lets SwitchPriceModes change the
 * modes and then follows the flags in its result, so a caption, the options box or the rows are
 * touched only when their flag is up. The modes and options are reached through pointers that must
 * be set before the menu opens.
 */
#include "trade/positions/ui/price_menu.h"

#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <array>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

struct ItemText {
    PriceMenuItem Item;
    const char* Name;
    const char* Caption;
};

// One table serves both directions: the constructor builds the actions from it and FindItem
// searches it. The enum's values also index an array of five, so a further item needs a row here,
// a larger array and a line in Prepare.
const std::array<ItemText, 5>& ItemTexts()
{
    static const std::array<ItemText, 5> texts{{
        {PriceMenuItem::kKeepGeneralPrices, "miCenyNieZmieniaj", "Nie zmieniaj ogólnych cen"},
        {PriceMenuItem::kPurchaseGross, "miCenyZakupBrutto", "Ceny zakupu brutto"},
        {PriceMenuItem::kSaleGross, "miCenyBrutto", "Ceny sprzedaży brutto"},
        {PriceMenuItem::kPrintGross, "miCenyDrukBrutto", "Drukuj ceny sprzedaży jako brutto"},
        {PriceMenuItem::kShowOptions, "miCenyInne", "Pokaż opcje"},
    }};
    return texts;
}

void Apply(QAction* action, const PriceMenuItemState& state)
{
    action->setVisible(state.Visible);
    action->setChecked(state.Checked);
    action->setEnabled(state.Enabled);
}

void StrikeOut(QLabel* label, bool strike)
{
    if (!label)
        return;
    QFont font = label->font();
    font.setStrikeOut(strike);
    label->setFont(font);
}

}  // namespace

TCenyMenu::TCenyMenu(QWidget* parent) : TMyPopupMenu(parent)
{
    setObjectName("pmCeny");
    for (const ItemText& text : ItemTexts()) {
        QAction* action = addAction(QString::fromUtf8(text.Caption));
        action->setObjectName(text.Name);
        action->setCheckable(true);
        items_[static_cast<int>(text.Item)] = action;
    }
}

QAction* TCenyMenu::Item(PriceMenuItem item) const { return items_[static_cast<int>(item)]; }

std::optional<PriceMenuItem> TCenyMenu::FindItem(const QAction* action) const
{
    // A null action equals none of the filled slots and ends as nullopt, so OpenAt reads isChecked
    // only on an action of this menu.
    for (const ItemText& text : ItemTexts())
        if (Item(text.Item) == action)
            return text.Item;
    return std::nullopt;
}

void TCenyMenu::Prepare(const PriceMenuState& state)
{
    Apply(Item(PriceMenuItem::kKeepGeneralPrices), state.KeepGeneralPrices);
    Apply(Item(PriceMenuItem::kPurchaseGross), state.PurchaseGross);
    Apply(Item(PriceMenuItem::kSaleGross), state.SaleGross);
    Apply(Item(PriceMenuItem::kPrintGross), state.PrintGross);
    Apply(Item(PriceMenuItem::kShowOptions), state.ShowOptions);
}

PriceMenuController::PriceMenuController(TPozycje& frame, PositionFieldHandlers& handlers, PositionEntry& entry,
                                         PriceMenuDocument document)
    : QObject(&frame), frame_(frame), handlers_(handlers), entry_(entry), document_(std::move(document)),
      menu_(new TCenyMenu(&frame))
{
    picture_ = frame_.imSprzedaz();
    picture_->installEventFilter(this);
}

bool PriceMenuController::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which holds only for mouse events. The release is
    // consumed; everything else takes the normal way.
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenBelow(frame_.imSprzedaz());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PriceMenuController::OpenBelow(QWidget* control) { OpenAt(control->mapToGlobal(QPoint(0, control->height()))); }

void PriceMenuController::OpenAt(const QPoint& global)
{
    // Without a Context callback the menu opens on a default context. The states are worked out
    // anew at each opening, so they follow modes changed elsewhere.
    const PriceMenuContext context = document_.Context ? document_.Context() : PriceMenuContext{};
    menu_->Prepare(GetPriceMenuState(context, *document_.Modes, *document_.Options));
    // A checkable action has toggled by the time it is returned: an item that was off arrives in
    // Choose as true.
    QAction* chosen = controls::ExecMenu(*menu_, global);
    if (const std::optional<PriceMenuItem> item = menu_->FindItem(chosen))
        Choose(*item, chosen->isChecked());
}

void PriceMenuController::Choose(PriceMenuItem item, bool checked)
{
    const PriceModeSwitch result = SwitchPriceModes(item, checked, *document_.Modes, *document_.Options, entry_);
    if (result.Menu.ToggleOptions)
        frame_.cxInne()->click();
    if (result.Menu.KeepPricesMarkChanged)
        ShowKeepPricesMark();
    if (result.Menu.ModesSwitched) {
        // The captions and the price column follow the new modes; the rows
        // show their new prices and the entry its row.
        handlers_.SetDocument(entry_.Context().Kind, *document_.Modes, entry_.Context().GoodsCard);
        // Sent last, when the handlers already work with the new modes.
        emit switched(result);
    }
}

void PriceMenuController::ShowKeepPricesMark()
{
    const bool keep = document_.Modes->KeepGeneralPrices;
    StrikeOut(frame_.findChild<QLabel*>("lbSprzedaz"), keep);
    StrikeOut(frame_.findChild<QLabel*>("lbZakup"), keep);
}

}  // namespace orv::trade::ui
