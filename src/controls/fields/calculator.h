#pragma once

// TCalculator: the pocket calculator behind the amount fields' drop-down.
// It reads keys one at a time: digits and the decimal separator ("," or
// ".") build the number shown, "+", "-", "*" and "/" take it as an operand
// (working out a pending operation first, left to right), "=" works out the
// pending operation, "%" turns the number shown into that percentage of the
// first operand, Backspace drops the last digit, "C" (or Delete) clears
// everything and "±" changes the sign.  Division by zero shows "Błąd" and
// the calculator then waits for "C" or a new number.
//
// TCalculatorPopup shows a calculator under a field: a display and a pad
// of buttons, worked by mouse or keyboard.  Enter (or the "OK" button)
// works out a pending operation and accepts the result; Esc, or a click
// outside, cancels.

#include <QFrame>

#include <functional>
#include <string>

class QLabel;

namespace orv::controls {

class TCalculator {
public:
    // Starts showing the value, as a result (the next digit starts anew).
    void Reset(long double value);
    // One key: '0'..'9', ',', '.', '+', '-', '*', '/', '=', '%', '\b'
    // (Backspace), 'C' (clear) or 'N' (change the sign).  False for any
    // other key.
    bool Key(char key);
    // Works out a pending operation (as "=" does).
    void Evaluate();
    // The result of the last operation (or the value it was reset to).
    long double Value() const { return value_; }
    // The number shown.
    long double Shown() const;
    bool Failed() const { return failed_; }
    // The number shown, with a decimal comma ("Błąd" after a failure).
    std::string Display() const;

private:
    long double Entry() const;
    void Apply();

    std::string entry_;  // digits typed, "." as separator; '' shows value_
    long double value_ = 0;
    long double operand_ = 0;
    char pending_ = 0;
    bool failed_ = false;
};

class TCalculatorPopup : public QFrame {
    Q_OBJECT

public:
    explicit TCalculatorPopup(QWidget* parent = nullptr);

    TCalculator& Calculator() { return calculator_; }
    // Shows the calculator with the value under the rectangle (screen
    // coordinates) it belongs to.
    void Popup(long double value, const QRect& below);

signals:
    // The number shown changed (after every key).
    void valueChanged(long double value);
    void accepted(long double value);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Press(char key);
    void Accept();
    void Refresh();

    TCalculator calculator_;
    QLabel* display_;
    bool accepted_ = false;
};

}  // namespace orv::controls
