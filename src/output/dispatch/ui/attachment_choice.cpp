#include "output/dispatch/ui/attachment_choice.h"

#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::output::ui {

using namespace orv::literals;
using controls::ToQString;

TWyslijZalacznikiForm::TWyslijZalacznikiForm(std::vector<PositionAttachments>& lists, QWidget* parent)
    : TMyForm(parent), lists_(lists)
{
    setObjectName("WyslijZalacznikiForm");
    lbWyslij = new QLabel(ToQString("Zaznacz załączniki do wysłania:"_w), this);
    lbWyslij->setObjectName("lbWyslij");
    controls::KeepTextRoom(lbWyslij);
    lxWyslij = new QListWidget(this);
    lxWyslij->setObjectName("lxWyslij");
    lbWyslij->setBuddy(lxWyslij);
    btnOK = new QPushButton(ToQString("Wyślij"_w), this);
    btnOK->setObjectName("btnOK");
    btnAnuluj = new QPushButton("Anuluj", this);
    btnAnuluj->setObjectName("btnAnuluj");
    btnOK->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbWyslij);
    layout->addWidget(lxWyslij, 1);
    layout->addLayout(buttons);
    setMinimumSize(470, 312);

    QListWidgetItem* firstChecked = nullptr;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        for (PositionAttachment& attachment : lists_[i].Attachments) {
            const std::string line = std::to_string(i + 1) + ". " + lists_[i].PositionName + " \x96 " + attachment.Name;
            auto* item = new QListWidgetItem(ToQString(line), lxWyslij);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(attachment.Send ? Qt::Checked : Qt::Unchecked);
            lines_.push_back(&attachment);
            if (attachment.Send && !firstChecked)
                firstChecked = item;
        }
    }
    if (firstChecked)
        lxWyslij->setCurrentItem(firstChecked);
    connect(lxWyslij, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { lxWyslijClickCheck(item); });
    // Only a choice with something checked sends.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (AnyAttachmentToSend(lists_))
            accept();
    });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    lxWyslijClickCheck(nullptr);
}

void TWyslijZalacznikiForm::lxWyslijClickCheck(QListWidgetItem* item)
{
    if (item) {
        const int row = lxWyslij->row(item);
        if (row >= 0 && row < static_cast<int>(lines_.size()))
            lines_[static_cast<std::size_t>(row)]->Send = item->checkState() == Qt::Checked;
    }
    const bool any = AnyAttachmentToSend(lists_);
    btnOK->setDefault(any);
    btnOK->setEnabled(true);
}

}  // namespace orv::output::ui
