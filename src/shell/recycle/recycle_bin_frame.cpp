/*
 * Shows the entries of a recycle bin in a list and lets the user restore one or empty the bin.
 * Buttons, the context menu and a double click lead to the same two methods, RestoreSelected and
 * EmptyBin. Both change the bin first, then call Refresh to rebuild the list and emit binChanged.
 * List rows and bin entries share one index, so the list must be refreshed after a change to the
 * bin before a row is used again.
 */
#include "shell/recycle/recycle_bin_frame.h"

#include "controls/buttons/fit_button.h"
#include "controls/lists/vst_list_box.h"
#include "controls/panels/my_group_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;

namespace {
// The delay of the main window's end-of-view timer.
constexpr int kCloseDelayMs = 10;
}  // namespace

// bin and prompts are held by reference and must outlive the frame.
TKoszFrame::TKoszFrame(TKosz& bin, RestoreTargets targets, util::UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), bin_(bin), targets_(std::move(targets)), prompts_(prompts)
{
    setObjectName("KoszFrame");
    gbKosz_ = new controls::TMyGroupBox("Kosz", this);
    gbKosz_->setObjectName("gbKosz");

    lxKosz_ = new controls::TVSTListBox(gbKosz_);
    lxKosz_->setObjectName("lxKosz");
    lxKosz_->setMinimumSize(300, 200);

    const std::string restoreCaption = "Przywróć &wybrany element"_w;
    const std::string emptyCaption = "&Opróżnij"_w;
    btnPrzywroc_ = new controls::TFitButton(restoreCaption, gbKosz_);
    btnPrzywroc_->setObjectName("btnPrzywroc");
    btnPrzywroc_->setDefault(true);
    QFont bold = btnPrzywroc_->font();
    bold.setBold(true);
    btnPrzywroc_->setFont(bold);
    btnOproznij_ = new controls::TFitButton(emptyCaption, gbKosz_);
    btnOproznij_->setObjectName("btnOproznij");
    btnZamknij_ = new controls::TFitButton("&Zamknij", gbKosz_);
    btnZamknij_->setObjectName("btnZamknij");

    popup_ = new QMenu(this);
    popup_->setObjectName("pmKosz");
    QAction* restoreItem = popup_->addAction(ToQString(restoreCaption));
    restoreItem->setObjectName("miPrzywroc");
    popup_->setDefaultAction(restoreItem);
    QAction* emptyItem = popup_->addAction(ToQString(emptyCaption));
    emptyItem->setObjectName("miOproznij");
    lxKosz_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in the viewport's coordinates, hence the mapping through the viewport and
    // not the list itself.
    connect(lxKosz_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(lxKosz_->viewport()->mapToGlobal(at)); });

    connect(btnPrzywroc_, &QPushButton::clicked, this, &TKoszFrame::RestoreSelected);
    connect(restoreItem, &QAction::triggered, this, &TKoszFrame::RestoreSelected);
    // Mouse events of a scrolling list arrive at its viewport, so the filter watches that and not
    // lxKosz_.
    lxKosz_->viewport()->installEventFilter(this);
    connect(btnOproznij_, &QPushButton::clicked, this, &TKoszFrame::EmptyBin);
    connect(emptyItem, &QAction::triggered, this, &TKoszFrame::EmptyBin);
    // The timer lets the click handler return before the signal goes out. With this as its
    // context, the timer is dropped if the page is destroyed first.
    connect(btnZamknij_, &QPushButton::clicked, this,
            [this] { QTimer::singleShot(kCloseDelayMs, this, [this] { emit closeRequested(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPrzywroc_);
    buttons->addWidget(btnOproznij_);
    buttons->addStretch();
    buttons->addWidget(btnZamknij_);
    auto* inside = new QVBoxLayout(gbKosz_);
    inside->addWidget(lxKosz_, 1);
    inside->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(gbKosz_);

    Refresh();
}

bool TKoszFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lxKosz_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = lxKosz_->ItemAtPos(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && row >= 0) {
            // RestoreSelected works on the list's chosen row, so the clicked row is chosen first.
            lxKosz_->SetItemIndex(row);
            RestoreSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TKoszFrame::Refresh()
{
    util::TStringList captions;
    for (int i = 0; i < bin_.Count(); ++i)
        captions.Add(bin_.Items().Item(i).Caption());
    // Read before SetItems replaces the rows. The clamp below keeps the choice near its old place:
    // row 4 becomes 3 when four entries remain, and -1 becomes 0. An empty bin is left out because
    // clamp needs a lower bound no greater than the upper one.
    const int row = lxKosz_->ItemIndex();
    lxKosz_->SetItems(captions);
    if (bin_.Count() > 0)
        lxKosz_->SetItemIndex(std::clamp(row, 0, bin_.Count() - 1));
}

void TKoszFrame::RestoreSelected()
{
    const int row = lxKosz_->ItemIndex();
    if (row < 0 || row >= bin_.Count())
        return;
    // Callbacks through which Restore can ask the user; an answer other than Yes counts as a
    // refusal.
    const RestoreQuestions questions{
        .Confirm =
            [this](const TKoszRzecz& item) {
                return prompts_.Show(RestoreQuestionText(item), util::PromptKind::kQuestion,
                                     util::PromptButtons::kYesNo) == util::kPromptYes;
            },
        .Replace =
            [this](const TKoszRzecz& item) {
                return prompts_.Show(ReplaceQuestionText(item), util::PromptKind::kWarning,
                                     util::PromptButtons::kYesNo) == util::kPromptYes;
            },
    };
    switch (bin_.Restore(row, targets_, questions)) {
    case RestoreResult::kRestored:
        // The entry leaves the bin just after a successful restore; in the other cases it stays
        // there.
        bin_.DeleteItem(row);
        Refresh();
        // The entry after the removed one takes over its row and is chosen, or the one above when
        // the last row went. Removing the sole entry gives -1.
        lxKosz_->SetItemIndex(std::min(row, bin_.Count() - 1));
        emit binChanged();
        break;
    case RestoreResult::kRefused:
        prompts_.Show("Nie można przywrócić tego elementu: jego plik w koszu jest uszkodzony."_w,
                      util::PromptKind::kError, util::PromptButtons::kOk);
        break;
    case RestoreResult::kNotUnpacked:
        prompts_.Show(bin_.UnpackMessage(), util::PromptKind::kError, util::PromptButtons::kOk);
        break;
    // The bin and the list stay as they are, with no message.
    case RestoreResult::kMissingFile:
    case RestoreResult::kDeclined: break;
    }
}

void TKoszFrame::EmptyBin()
{
    if (bin_.Count() == 0)
        return;
    const int answer =
        prompts_.Show("Czy na pewno chcesz trwale usunąć wszystkie elementy z kosza?"_w, util::PromptKind::kWarning,
                      util::PromptButtons::kCancel, {.CustomButtons = "Usuń wszystko trwale"_w});
    // Deletion goes ahead just on the custom button; other answers leave the bin untouched.
    if (answer != util::kPromptFirstCustom)
        return;
    bin_.Clear();
    Refresh();
    emit binChanged();
}

}  // namespace orv::shell
