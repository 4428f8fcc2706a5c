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

    imKategorie = new QLabel(this);
    imKategorie->setObjectName("imKategorie");
    imKategorie->setPixmap(QPixmap::fromImage(CreateCategoryIcon(CategoryImageLists::kLargeSize)));
    imKategorie->setAlignment(Qt::AlignTop);
    lbKategoria = new QLabel(ToQString("Kiedy klikam „Kategorie” lewym przyciskiem, dodaj kategorię:"_w), this);
    lbKategoria->setObjectName("lbKategoria");
    KeepTextRoom(lbKategoria);
    cbKategorie = new TMyComboBoxEx(this);
    cbKategorie->setObjectName("cbKategorie");
    lbKategoria->setBuddy(cbKategorie);

    btnOK = new TFitButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnAnuluj = new TFitButton("Anuluj", this);
    btnAnuluj->setObjectName("btnAnuluj");
    for (TFitButton* button : {btnOK, btnAnuluj})
        button->setMinimumWidth(75);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(8);
    layout->addWidget(imKategorie, 0, 0, 2, 1);
    layout->addWidget(lbKategoria, 0, 1);
    layout->addWidget(cbKategorie, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAnuluj);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(518);
    resize(518, std::max(95, sizeHint().height()));
}

}  // namespace orv::controls
