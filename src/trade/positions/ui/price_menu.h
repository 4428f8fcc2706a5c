#pragma once

// The price menu "Ceny" (pmCeny) of the positions frame, opened below the
// image beside the sale-price caption, and what choosing an item does to
// the open document: its price modes switch, the captions follow and the
// positions are repriced; "Nie zmieniaj ogólnych cen" strikes out the price
// captions; "Pokaż opcje" toggles "Opcje »".

#include "controls/buttons/my_popup_menu.h"
#include "trade/amounts/price_modes.h"
#include "trade/positions/price_mode_switch.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QPoint;

namespace orv::trade::ui {

class PositionFieldHandlers;
class TPozycje;

class TCenyMenu : public controls::TMyPopupMenu {
    Q_OBJECT

public:
    explicit TCenyMenu(QWidget* parent = nullptr);

    // The items' visibility, checks and states as the menu opens.
    void Prepare(const PriceMenuState& state);
    QAction* Item(PriceMenuItem item) const;
    // The item an action stands for; none for another action.
    [[nodiscard]] std::optional<PriceMenuItem> FindItem(const QAction* action) const;

private:
    QAction* items_[5] = {};
};

// The document's price modes and the options behind them, owned by the
// editor.
struct PriceMenuDocument {
    PriceModes* Modes = nullptr;
    PriceModeOptions* Options = nullptr;
    // The menu's context as it opens (kind, "Opcje »", RR invoice, …).
    std::function<PriceMenuContext()> Context{};
};

class PriceMenuController : public QObject {
    Q_OBJECT

public:
    PriceMenuController(TPozycje& frame, PositionFieldHandlers& handlers, PositionEntry& entry,
                        PriceMenuDocument document);

    TCenyMenu& Menu() { return *menu_; }
    // Opens the menu below the control and applies the chosen item.
    void OpenBelow(QWidget* control);
    // Opens the menu at the screen point and applies the chosen item.
    void OpenAt(const QPoint& global);
    // Applies an item as if it were chosen, checked being its state after
    // the click.
    void Choose(PriceMenuItem item, bool checked);
    // The strike-out of the price captions while general prices are kept.
    void ShowKeepPricesMark();

signals:
    // After a switch of modes (the header's captions follow).
    void switched(const PriceModeSwitch& change);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPozycje& frame_;
    // The price caption's picture, kept apart from the frame: its events
    // still arrive while the frame is being taken apart.
    QWidget* picture_ = nullptr;
    PositionFieldHandlers& handlers_;
    PositionEntry& entry_;
    PriceMenuDocument document_;
    TCenyMenu* menu_ = nullptr;
};

}  // namespace orv::trade::ui
