#pragma once

// TMyCalc: the amount and quantity field of every editor, with a calculator
// drop-down.  Its value is an amount (four decimals); Nd ("no data") is the
// field switched off.
//
// Display: the value by DisplayFormat with "." between thousands, except
// that a number of exactly four whole digits has none: 1234,50 but
// 12.345,50 and 1.234.567,00.  Blanks that belong to the format stay.

#include "controls/fields/calc_edit.h"
#include "util/amounts/currency.h"

namespace orv::controls {

class TMyCalc : public TCalcEdit {
    Q_OBJECT

public:
    explicit TMyCalc(QWidget* parent = nullptr);

    bool Nd() const { return !isEnabled(); }
    void SetNd(bool nd) { setEnabled(!nd); }

    // The value rounded to four decimals (ties to even).
    Currency Value() const;
    // Only a different amount is written.
    void SetValue(Currency value);
    // Value cut towards zero.
    int ValueInt() const;
    void SetValueInt(int value);

protected:
    std::string FormatDisplayText(long double value) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height the colour theme gives the field.
    int ThemedHeight() const;
};

}  // namespace orv::controls
