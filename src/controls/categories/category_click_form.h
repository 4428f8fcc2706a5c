#pragma once

// TKategoriaJedForm: the window "Kategoria Kliknięcia" in which the user
// chooses the category that a plain click on the categories button
// toggles.  The category panel fills and reads it.

#include "controls/forms/my_form.h"

class QLabel;

namespace orv::controls {

class TFitButton;
class TMyComboBoxEx;

class TKategoriaJedForm : public TMyForm {
    Q_OBJECT

public:
    explicit TKategoriaJedForm(QWidget* parent = nullptr);

    // The controls other classes drive.
    TMyComboBoxEx* cbKategorie() const { return cbKategorie_; }

private:
    QLabel* imKategorie_;
    QLabel* lbKategoria_;
    TMyComboBoxEx* cbKategorie_;
    TFitButton* btnOK_;
    TFitButton* btnAnuluj_;
};

}  // namespace orv::controls
