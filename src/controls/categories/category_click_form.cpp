/*
 * Builds a dialog that offers one combo of categories and closes with Accepted or Rejected. It
 * neither fills the combo nor interprets the choice: the caller adds the items through
 * cbKategorie() before exec() and reads the item index after it returns. All the work is done in
 * the constructor, which creates the controls, connects the two buttons to done() and then lays
 * everything out.
 */
#include "controls/categories/category_click_form.h"

#include "controls/buttons/fit_button.h"
#include "controls/categories/category_images.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace orv::controls {

using namespace orv::literals;

TKategoriaJedForm::TKategoriaJedForm(QWidget* parent) : TMyForm(parent)
{
    setObjectName("KategoriaJedForm");
    setWindowTitle(ToQString("Kategoria Kliknięcia"_w));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    imKategorie_ = new QLabel(this);
    imKategorie_->setObjectName("imKategorie");
    imKategorie_->setPixmap(QPixmap::fromImage(CreateCategoryIcon(CategoryImageLists::kLargeSize)));
    imKategorie_->setAlignment(Qt::AlignTop);
    lbKategoria_ = new QLabel(ToQString("Kiedy klikam „Kategorie” lewym przyciskiem, dodaj kategorię:"_w), this);
    lbKategoria_->setObjectName("lbKategoria");
    KeepTextRoom(lbKategoria_);
    cbKategorie_ = new TMyComboBoxEx(this);
    cbKategorie_->setObjectName("cbKategorie");
    lbKategoria_->setBuddy(cbKategorie_);

    btnOK_ = new TFitButton("OK", this);
    btnOK_->setObjectName("btnOK");
    btnAnuluj_ = new TFitButton("Anuluj", this);
    btnAnuluj_->setObjectName("btnAnuluj");
    for (TFitButton* button : {btnOK_, btnAnuluj_})
        button->setMinimumWidth(75);
    btnOK_->setDefault(true);
    connect(btnOK_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(btnAnuluj_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(8);
    // The icon spans two rows of column 0, so the label and the combo stand beside it, one above
    // the other.
    layout->addWidget(imKategorie_, 0, 0, 2, 1);
    layout->addWidget(lbKategoria_, 0, 1);
    layout->addWidget(cbKategorie_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnAnuluj_);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Spare width goes to column 1, so a wider window stretches the combo and not the icon.
    layout->setColumnStretch(1, 1);
    setMinimumWidth(518);
    // 95 is the least height and a taller size hint wins: a hint of 80 gives 518 x 95, a hint of
    // 120 gives 518 x 120.
    resize(518, std::max(95, sizeHint().height()));
}

}  // namespace orv::controls
