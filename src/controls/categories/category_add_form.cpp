#include "controls/categories/category_add_form.h"

#include "controls/buttons/fit_button.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv::controls {

using namespace orv::literals;

namespace {

constexpr int kClientWidth = 364;
constexpr int kClientHeight = 146;
// How far the rename question pushes the fields down.
constexpr int kRenameShift = 36;

}  // namespace

TKategoriaDodForm::TKategoriaDodForm(QWidget* parent) : TMyForm(parent)
{
    setObjectName("KategoriaDodForm");
    setWindowTitle(ToQString("Dodaj nową kategorię"_w));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    lbZmien = new QLabel(this);
    lbZmien->setObjectName("lbZmien");
    lbZmien->setWordWrap(true);
    lbZmien->hide();

    cbNazwa = new TPullMemo3(this);
    cbNazwa->setObjectName("cbNazwa");
    cbNazwa->GetMemo()->setObjectName("cbNazwaMemo");
    cbNazwa->SetBtnVisible(false);
    cbKolor = new TMyComboBoxEx(this);
    cbKolor->setObjectName("cbKolor");
    cbKolor->setMaxVisibleItems(43);
    cbSkrot = new TMyComboBox(this);
    cbSkrot->setObjectName("cbSkrot");
    cbSkrot->SetDropDownCount(20);
    cbSkrot->installEventFilter(this);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    const std::pair<const char*, QWidget*> rows[] = {{"&Nazwa:", cbNazwa},
                                                     {"&Kolor:", cbKolor},
                                                     {"&Skrót klawiszowy:", cbSkrot}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new TMyLabel(platform::Utf8ToWin1250(caption), this);
        label->setObjectName(QStringLiteral("lb%1").arg(field->objectName().mid(2)));
        label->SetFocusControl(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);

    btnOK = new TFitButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnCancel = new TFitButton("Anuluj", this);
    btnCancel->setObjectName("btnCancel");
    for (TFitButton* button : {btnOK, btnCancel})
        button->setMinimumWidth(75);
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TKategoriaDodForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(lbZmien);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);
}

void TKategoriaDodForm::SetRenameMode(const std::string& name)
{
    renameMode_ = true;
    setWindowTitle(ToQString("Zmień nazwę kategorii"_w));
    std::string text = "Po raz pierwszy używasz „%s”. Czy chcesz zmienić jej nazwę?"_w;
    text.replace(text.find("%s"), 2, name);
    lbZmien->setText(ToQString(text));
    KeepTextRoom(lbZmien);
    lbZmien->show();
    btnOK->SetCaption("Tak");
    btnCancel->SetCaption("Nie");
    btnOK->setDefault(true);
    setMinimumSize(kClientWidth, kClientHeight + kRenameShift);
    resize(std::max(width(), kClientWidth), std::max(height(), kClientHeight + kRenameShift));
}

void TKategoriaDodForm::OkClicked()
{
    if (!OnOk || OnOk())
        done(QDialog::Accepted);
}

bool TKategoriaDodForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbSkrot && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        emit shortcutExited();
    return TMyForm::eventFilter(watched, event);
}

}  // namespace orv::controls
