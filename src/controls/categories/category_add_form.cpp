/*
 * Builds the dialog for a category's name, colour and shortcut and passes on what the user does,
 * without changing the category itself. The constructor sets up the look for adding, and
 * SetRenameMode turns it into the rename question. OK goes through OnOk, which may keep the dialog
 * open, and leaving the shortcut combo is sent out as shortcutExited. The opener fills the fields
 * before running the dialog and reads them afterwards.
 */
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

    lbZmien_ = new QLabel(this);
    lbZmien_->setObjectName("lbZmien");
    lbZmien_->setWordWrap(true);
    // A hidden widget takes no room in a layout, so the question's space appears only when
    // SetRenameMode shows it.
    lbZmien_->hide();

    cbNazwa_ = new TPullMemo3(this);
    cbNazwa_->setObjectName("cbNazwa");
    cbNazwa_->GetMemo()->setObjectName("cbNazwaMemo");
    cbNazwa_->SetBtnVisible(false);
    cbKolor_ = new TMyComboBoxEx(this);
    cbKolor_->setObjectName("cbKolor");
    cbKolor_->setMaxVisibleItems(43);
    cbSkrot_ = new TMyComboBox(this);
    cbSkrot_->setObjectName("cbSkrot");
    cbSkrot_->SetDropDownCount(20);
    // Lets eventFilter below see the combo lose the focus.
    cbSkrot_->installEventFilter(this);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    const std::pair<const char*, QWidget*> rows[] = {{"&Nazwa:", cbNazwa_},
                                                     {"&Kolor:", cbKolor_},
                                                     {"&Skrót klawiszowy:", cbSkrot_}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new TMyLabel(platform::Utf8ToWin1250(caption), this);
        // mid(2) drops the field's prefix, so cbNazwa gets the label lbNazwa. The fields must
        // therefore have their object names before this loop.
        label->setObjectName(QStringLiteral("lb%1").arg(field->objectName().mid(2)));
        label->SetFocusControl(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);

    btnOK_ = new TFitButton("OK", this);
    btnOK_->setObjectName("btnOK");
    btnCancel_ = new TFitButton("Anuluj", this);
    btnCancel_->setObjectName("btnCancel");
    for (TFitButton* button : {btnOK_, btnCancel_})
        button->setMinimumWidth(75);
    // An auto-default button becomes the default one when it gets the focus.
    // TKategoriaWszForm::EditCategory uses the default flag of btnOK to mark a valid name, so the
    // focus must not move that flag.
    btnOK_->setAutoDefault(false);
    btnCancel_->setAutoDefault(false);
    connect(btnOK_, &QPushButton::clicked, this, &TKategoriaDodForm::OkClicked);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(lbZmien_);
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
    // Only the placeholder is replaced, so percent signs in the name stay as they are. The literal
    // has to keep its %s, because the result of find is used unchecked.
    text.replace(text.find("%s"), 2, name);
    lbZmien_->setText(ToQString(text));
    KeepTextRoom(lbZmien_);
    lbZmien_->show();
    btnOK_->SetCaption("Tak");
    btnCancel_->SetCaption("Nie");
    btnOK_->setDefault(true);
    setMinimumSize(kClientWidth, kClientHeight + kRenameShift);
    // The least height becomes 146 + 36 = 182. The window only grows: one that is already 400 by
    // 200 keeps its size.
    resize(std::max(width(), kClientWidth), std::max(height(), kClientHeight + kRenameShift));
}

void TKategoriaDodForm::OkClicked()
{
    // Without an OnOk the dialog is accepted at once.
    if (!OnOk || OnOk())
        done(QDialog::Accepted);
}

bool TKategoriaDodForm::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the combo's own list also takes the focus away, with the popup reason. The user is
    // still choosing then, so that is not reported as leaving.
    if (watched == cbSkrot_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        emit shortcutExited();
    return TMyForm::eventFilter(watched, event);
}

}  // namespace orv::controls
