#pragma once

// TCalcEdit: a number field with a calculator drop-down.  Unfocused it
// shows its value in the display form (FormatDisplayText: DisplayFormat,
// thousands separated); focused, the plain number with a decimal comma and
// at most DecimalPlaces decimals, for typing.  Typed keys are limited to
// digits, the decimal separator ("." becomes ",") and the minus sign.  The
// typed text becomes the value when the field is left or Enter is pressed;
// a text that is no number gives 0.
//
// Alt+Down, F4 or the button open the calculator with the value; with
// EnablePopupChange the field follows the calculator's number as it is
// typed.  The calculator's result becomes the value when accepted; a
// cancelled calculator puts the value back.

#include "controls/fields/calculator.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <string>

class QToolButton;

namespace orv::controls {

enum class TCalcImageKind { ikCustom, ikDefault, ikDropDown, ikEllipsis };

class TCalcEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCalcEdit(QWidget* parent = nullptr);
    ~TCalcEdit() override;

    // The value: while the user edits, read from the typed text.
    long double FloatValue() const;
    void SetFloatValue(long double value);

    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const std::string& format);
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int places);
    // All DecimalPlaces decimals are shown while typing (else trailing zeros
    // are cut).
    bool DecimalPlacesAlwaysShown() const { return decimalPlacesAlwaysShown_; }
    void SetDecimalPlacesAlwaysShown(bool on);
    bool EnablePopupChange() const { return enablePopupChange_; }
    void SetEnablePopupChange(bool on) { enablePopupChange_ = on; }

    // The button's look.
    bool ButtonFlat() const;
    void SetButtonFlat(bool flat);
    const QPixmap& Glyph() const { return glyph_; }
    // A picture of NumGlyphs glyphs side by side: normal, then disabled.
    void SetGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    TCalcImageKind ImageKind() const { return imageKind_; }
    void SetImageKind(TCalcImageKind kind) { imageKind_ = kind; }
    QToolButton* Button() const { return button_; }

    // The calculator.
    bool PopupVisible() const;
    void DropDown();
    TCalculatorPopup* Popup() const { return popup_; }

signals:
    // After every change of the value.
    void changed();

protected:
    // The text shown while the field is not focused.
    virtual std::string FormatDisplayText(long double value) const;
    // Brings the shown text up to date with the value.
    void ShowValue();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The typed text becomes the value.
    void Commit();
    std::string EditText(long double value) const;
    void UpdateButtonGlyph();
    void SetValueFromPopup(long double value);

    long double value_ = 0;
    std::string displayFormat_ = ",0.##";
    int decimalPlaces_ = 2;
    bool decimalPlacesAlwaysShown_ = false;
    bool enablePopupChange_ = false;
    bool editing_ = false;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    TCalcImageKind imageKind_ = TCalcImageKind::ikDefault;
    QToolButton* button_;
    QPointer<TCalculatorPopup> popup_;
    long double valueBeforePopup_ = 0;
};

}  // namespace orv::controls
