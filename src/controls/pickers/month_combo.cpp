/*
 * Hands the months and the year-header switch to the month helper and fills the combo with the
 * texts it returns, in the same order, so that a row index means the same in both.
 */
#include "controls/pickers/month_combo.h"

#include "controls/text/qt_text.h"

namespace orv::controls {

TMonthCombo::TMonthCombo(QWidget* parent) : TMyComboBox(parent)
{
    setObjectName(QStringLiteral("MonthCombo"));
    SetAutoDropCount(false);
}

void TMonthCombo::SetMonths(const util::TIntArr& months)
{
    helper_.SetMonths(months);
    Refill();
}

void TMonthCombo::SetShowYears(bool on)
{
    if (on == helper_.ShowYears())
        return;
    helper_.SetShowYears(on);
    Refill();
}

void TMonthCombo::Refill()
{
    const std::vector<std::string> texts = helper_.Refill();
    // Painting waits until every row is in.
    setUpdatesEnabled(false);
    clear();
    for (const std::string& text : texts)
        addItem(ToQString(text));
    setUpdatesEnabled(true);
}

}  // namespace orv::controls
