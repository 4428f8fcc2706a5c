#pragma once

// The components editor on the positions frame of the document editor and
// of the goods card.  "Składniki >" (Shift+Enter, or a double click on the
// grid) opens the components of the selected position's goods (of the card
// itself at the bottom of the card) as a new level in the same grid, where
// they are edited as positions; "< Powrót" (Shift+Backspace, or the arrow
// beside the caption) goes back up
// and writes them to the composite's goods record.  The composite's
// position then takes its price from the components and their common rate
// ("Składniki" when the rates differ).
//
// While a level is open the composite and every goods item that contains
// it are missing from the name completion; typed anyway, such a component
// is refused when the level closes and the level stays open.

#include "trade/editor/component_drill.h"
#include "util/dates/date_time.h"

#include <QObject>

#include <functional>
#include <string>
#include <string_view>

class QAction;
class QTimer;
class QWidget;

namespace orv::util {
class UserPrompts;
}

namespace orv::trade {
class TDostawyUtils;
class TSkladnikiLista;
class TSkladnikiUtils;
class VatRateList;
}  // namespace orv::trade

namespace orv::trade::ui {

class PositionFieldHandlers;
class TPozycje;

struct DrillDownHooks {
    // The components object of the open company; null: no components
    // editor (the buttons are hidden).
    TSkladnikiUtils* Components = nullptr;
    const VatRateList* Rates = nullptr;
    // The open company's deliveries; null: no stock kept.
    TDostawyUtils* Deliveries = nullptr;
    util::UserPrompts* Prompts = nullptr;
    // The components function is on (module 7, stock keeping and
    // "towary"/"wlsklad"); null: on.
    std::function<bool()> FunctionOn{};
    // A level may be opened now (the kind edits components, an entry is
    // open, its positions are not fixed); null: always.
    std::function<bool()> MayOpen{};
    // The entry is checked and its goods saved; false (the user was told):
    // the step stops and the level stays as it is.
    std::function<bool()> SaveEntryGoods{};
    // The rows or their amounts changed (the totals follow).
    std::function<void()> RowsChanged{};
    // On the goods card: the card's name (the bottom level is the card);
    // null: a document.
    std::function<std::string()> CardName{};
    // The goods card's delivery is prepared again (its goods is composite
    // no more).
    std::function<void()> PrepareCardDelivery{};
    // The check of components replaced while they were edited, with the
    // question of recording a substitute for the recipient ("Zamiana
    // składnika"): the level's goods, the name it was opened with and the
    // components being left; false keeps the level open.  Null: no check.
    std::function<bool(std::string_view composite, std::string_view startName, const TSkladnikiLista& components)>
        CheckReplacedComponents{};
    // The goods record of a level about to open is kept as it stands, to
    // be put back when the document is abandoned; null: nothing kept.
    std::function<void(const std::string& name)> KeepGoodsRecord{};
    // Cost estimates: the components' deliveries are taken (reserved).
    bool TakeStock = false;
    // Now; null: the clock's.
    std::function<DateTime()> Now{};
};

class ComponentDrillDown : public QObject {
    Q_OBJECT

public:
    // The actions are added to window; the frame's buttons and its grid's
    // double click run them.
    ComponentDrillDown(QWidget& window, TPozycje& frame, PositionEntry& entry, PositionFieldHandlers& handlers,
                       DrillDownHooks hooks);

    bool IsOpen() const { return drill_.IsOpen(); }
    int Depth() const { return drill_.Depth(); }
    const ComponentDrill& Drill() const { return drill_; }

    // "Składniki >": opens the components of the entry's goods.
    void Open();
    // "< Powrót": closes the top level; with save its components are
    // written.  False when it stays open (a refused component, a failed
    // save).
    bool Close(bool save);
    // Closes every level (a save or the end of the document); false when
    // one stays open.
    bool CloseAll(bool save);
    // The actions and buttons enabled as the function and the entry allow.
    void UpdateActions();
    // A document is loaded anew: no level stays open, hidden names come
    // back.
    void Reset();
    // The document's level table before gave way to after: the rows the
    // open levels keep follow their levels.
    void CarryLevels(const PriceLevelTable& before, const PriceLevelTable& after) { drill_.CarryLevels(before, after); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FunctionOn() const;
    bool CardRoot() const { return static_cast<bool>(hooks_.CardName) && drill_.Depth() == 0; }
    // The rows shown with the selected one (selectedShown runs once it is
    // the entry), and the controls set for the level.
    void ShowPositions(std::vector<PositionRow> rows, int selected, const std::function<void()>& selectedShown = {});
    void ApplyLevelStates();
    void Refuse(const std::string& message);
    DateTime Now() const;

    QWidget& window_;
    TPozycje& frame_;
    PositionEntry& entry_;
    PositionFieldHandlers& handlers_;
    DrillDownHooks hooks_;
    ComponentDrill drill_;
    QAction* aSkladniki_ = nullptr;
    QAction* aSkladnikiPowrot_ = nullptr;
    // A double click on the grid opens a level 10 ms later, after the grid
    // finished its own handling of the click.
    QTimer* tmDblClickGrid_ = nullptr;
    // The arrow beside the caption, watched for its click.
    QObject* head_ = nullptr;
    bool busy_ = false;
};

}  // namespace orv::trade::ui
