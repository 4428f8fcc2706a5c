#pragma once

// TPoziomy: the price levels edited over the document's header box
// ("Edycja poziomów cen"): each level's surcharge ("Dolicz:") and remark
// ("Uwagi:"), levels added and deleted.  The frame works on a copy of the
// table; leaving it with OK (or a double click in the list) orders the
// levels by surcharge, then by name, and hands the copy back (applied()).
// There is no cancel.  While no level is chosen (the frame opened for a
// position without a level) the fields take no input.

#include "trade/levels/price_levels.h"
#include "trade/levels/turnover_levels.h"
#include "util/prompts/user_prompts.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace orv::controls {
class TMemo2;
class TMyCalc;
}  // namespace orv::controls

namespace orv::trade::ui {

class TPoziomy : public QGroupBox {
    Q_OBJECT

public:
    explicit TPoziomy(util::UserPrompts& prompts, QWidget* parent = nullptr);

    // The copy the frame edits; setting it chooses no level.
    void SetTable(const PriceLevelTable& table);
    const PriceLevelTable& Table() const { return table_; }
    // The turnover thresholds the frame edits in place (a remark or
    // surcharge change moves the level's threshold to its new key, a
    // deleted level loses it); null: none are kept and "Od obrotów:" is
    // hidden.  editable: the document keeps no level table of its own.
    // The column "Od obrotów" shows while some threshold exists.
    void SetThresholds(TPoziomOdObrotowLista* thresholds, bool editable);
    // The display format of "Od obrotów:" (the home currency's).
    void SetThresholdFormat(const std::string& format);
    // The level the fields show; -1 for none.
    int CurrentIndex() const { return current_; }

    // The list shows the levels, the given one chosen (-1: none).
    void ShowLevels(int index);
    // True unless the chosen level's surcharge repeats another's and the
    // user does not want to go on (the surcharge field then has the focus).
    bool ValidateCurrent();
    // OK: validated, hidden, ordered; applied() then closed().
    void Accept();
    void FocusList();

    // The buttons' and the list's handlers (public for the tests, which
    // drive them as the user would).
    void btnDodajClick();
    void btnUsunClick();
    void SelectLevel(int index);

signals:
    // A level changed (the document is changed).
    void changed();
    // OK: the owner takes the table over.
    void applied();
    void closed();

private:
    void BuildFrame();
    void RefreshList();
    void RefreshRow(int index);
    // The list's current row changed; validate: the level left is checked
    // first.
    void VSTClick(bool validate);
    void LoadFields();
    void EditChange();
    void SelectQuietly(int index);
    void ShowThresholdColumn();

    util::UserPrompts& prompts_;
    PriceLevelTable table_{};
    int current_ = -1;
    int loading_ = 0;
    TPoziomOdObrotowLista* thresholds_ = nullptr;
    bool thresholdsEditable_ = false;

    QTreeWidget* VST_ = nullptr;
    QPushButton* btnDodaj_ = nullptr;
    QPushButton* btnUsun_ = nullptr;
    controls::TMyCalc* edMinus_ = nullptr;
    controls::TMemo2* cbNazwa_ = nullptr;
    QLabel* lbOdObrotow_ = nullptr;
    controls::TMyCalc* edOdObrotow_ = nullptr;
    QPushButton* btnPowrot_ = nullptr;
};

// The messages of the editor.
std::string TooManyLevelsMessage();
std::string OnlyLevelMessage();
std::string DeleteLevelQuestion();
std::string RepeatedSurchargeQuestion();
// The tooltip of "Od obrotów:" while the document keeps its own levels.
std::string OwnTableThresholdsHint();

}  // namespace orv::trade::ui
