#pragma once

// "Końcówki cen": the page of the detail dialog that edits the price-ending
// rules (settings section "zaokr"): each rule's threshold, ending and way
// of rounding.  A sale price derived from a purchase price and a margin is
// brought to the ending of the last rule whose threshold reaches it.

#include "shell/settings/detail_page.h"

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::controls {
class TMyCalc;
class TMyComboBox;
}  // namespace orv::controls

namespace orv::shell {

class PriceEndingsPage : public DetailPage {
    Q_OBJECT

public:
    explicit PriceEndingsPage(const DetailPageArgs& args);

    // The rows shown now.
    int RuleCount() const { return static_cast<int>(rows_.size()); }

private:
    struct RuleRow {
        controls::TMyCalc* Threshold = nullptr;
        QLineEdit* Ending = nullptr;
        controls::TMyComboBox* Mode = nullptr;
        QPushButton* Remove = nullptr;
    };
    void AddRow(Currency threshold, const std::string& ending, int mode);
    void RemoveRow(int index);
    // The rows' names follow their places.
    void Renumber();
    // The dialog takes the page's new height.
    void Fit();
    void LoadRules();
    void SaveRules();

    QGridLayout* grid_ = nullptr;
    QLabel* lbPominiete_ = nullptr;
    std::vector<RuleRow> rows_;
};

}  // namespace orv::shell
