/*
 * Fills a checklist from the attachment lists the caller passes by reference and writes each tick
 * straight back into them. The constructor makes one line per attachment and keeps a pointer to it
 * in lines_, so a row number finds its attachment. The caller's vectors must therefore not grow,
 * shrink or move their elements while the form lives. OK accepts once at least one attachment is
 * marked to send.
 */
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
    lbWyslij_ = new QLabel(ToQString("Zaznacz załączniki do wysłania:"_w), this);
    lbWyslij_->setObjectName("lbWyslij");
    controls::KeepTextRoom(lbWyslij_);
    lxWyslij_ = new QListWidget(this);
    lxWyslij_->setObjectName("lxWyslij");
    lbWyslij_->setBuddy(lxWyslij_);
    btnOK_ = new QPushButton(ToQString("Wyślij"_w), this);
    btnOK_->setObjectName("btnOK");
    btnAnuluj_ = new QPushButton("Anuluj", this);
    btnAnuluj_->setObjectName("btnAnuluj");
    btnOK_->setAutoDefault(false);
    btnAnuluj_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnAnuluj_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbWyslij_);
    layout->addWidget(lxWyslij_, 1);
    layout->addLayout(buttons);
    setMinimumSize(470, 312);

    QListWidgetItem* firstChecked = nullptr;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        for (PositionAttachment& attachment : lists_[i].Attachments) {
            // Position numbers start at 1, so the first list gives lines beginning "1. ". The byte
            // \x96 is the en dash in Windows-1250.
            const std::string line = std::to_string(i + 1) + ". " + lists_[i].PositionName + " \x96 " + attachment.Name;
            auto* item = new QListWidgetItem(ToQString(line), lxWyslij_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(attachment.Send ? Qt::Checked : Qt::Unchecked);
            // Pushed in the order the rows are added, which keeps an index in lines_ equal to the
            // row number.
            lines_.push_back(&attachment);
            if (attachment.Send && !firstChecked)
                firstChecked = item;
        }
    }
    if (firstChecked)
        lxWyslij_->setCurrentItem(firstChecked);
    // Connected after the fill, because setting flags and check states emits itemChanged as well.
    connect(lxWyslij_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { lxWyslijClickCheck(item); });
    // Only a choice with something checked sends.
    connect(btnOK_, &QPushButton::clicked, this, [this] {
        if (AnyAttachmentToSend(lists_))
            accept();
    });
    connect(btnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);
    // Without an item this only sets the default button to match the ticks the lists came with.
    lxWyslijClickCheck(nullptr);
}

void TWyslijZalacznikiForm::lxWyslijClickCheck(QListWidgetItem* item)
{
    if (item) {
        const int row = lxWyslij_->row(item);
        if (row >= 0 && row < static_cast<int>(lines_.size()))
            lines_[static_cast<std::size_t>(row)]->Send = item->checkState() == Qt::Checked;
    }
    const bool any = AnyAttachmentToSend(lists_);
    // Without a default button Enter sends nothing. The button stays enabled, and its click
    // handler makes the check.
    btnOK_->setDefault(any);
    btnOK_->setEnabled(true);
}

}  // namespace orv::output::ui
