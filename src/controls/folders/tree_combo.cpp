/*
 * Ties a memo to a folder tree through the memo's events. Entering loads the folder names, leaving
 * runs ExitCheck to settle the text, and the arrow runs ShowTree, which builds a drop-down whose
 * signals come back to PlaceTree and TreeClosed. Nothing drops down until both the memo and the
 * tree are set. Three pieces of state steer this: down_ is set while the tree is open, justClosed_
 * holds off a reopening, and quiet_ mutes changes the combo writes itself.
 */
#include "controls/folders/tree_combo.h"

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo2.h"
#include "controls/folders/combo_down.h"
#include "controls/hooks/hooks.h"
#include "controls/labels/control_layout.h"
#include "controls/lists/my_tree_view.h"
#include "util/list_routines/similar_text.h"
#include "util/list_routines/string_list_routines.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QMouseEvent>

namespace orv::controls {

TTreeCombo::TTreeCombo(util::UserPrompts& prompts, QObject* owner)
    : QObject(owner), prompts_(prompts), allText_("Wszystkie")
{
    setObjectName(QStringLiteral("TreeCombo"));
    timer_.setSingleShot(true);
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, [this] { justClosed_ = false; });
}

TTreeCombo::~TTreeCombo()
{
    if (down_) {
        // Cut off first, so that no signal sent during the deletion reaches this half-destroyed
        // object.
        disconnect(down_, nullptr, this, nullptr);
        delete down_;
    }
    if (memo_) {
        disconnect(memo_, nullptr, this, nullptr);
        // Both callbacks capture this object, and the memo may outlive it.
        memo_->OnPullDown = nullptr;
        memo_->OnIsFocused = nullptr;
    }
}

void TTreeCombo::SetMemo(TPullMemo2* host)
{
    host_ = host;
    memo_ = host ? host->Memo() : nullptr;
    if (!memo_)
        return;
    connect(memo_, &TPullMemo::entered, this, [this] { FillItems(); });
    connect(memo_, &TPullMemo::exited, this, [this] { ExitCheck(false); });
    connect(memo_, &TPullMemo::fieldChanged, this, [this] { MemoChanged(); });
    memo_->OnPullDown = [this](TPullMemo&, bool& handled) { ShowTree(handled); };
    // The open tree holds the keyboard focus, yet the field must still count as focused; the
    // memo's own answer is kept if it is already true.
    memo_->OnIsFocused = [this](bool& focused) { focused = focused || IsDroppedDown(); };
}

std::string TTreeCombo::GetFolder() const
{
    const std::string text = memo_ ? memo_->Text() : std::string();
    // An exact comparison, matching the spelling that SetFolder and ExitCheck write.
    return text == allText_ ? std::string() : text;
}

void TTreeCombo::SetFolder(const std::string& folder)
{
    if (memo_)
        memo_->SetText(folder.empty() ? allText_ : folder);
}

bool TTreeCombo::IsMemoFocused() const { return memo_ && memo_->IsFocused(); }

void TTreeCombo::FillItems()
{
    if (memo_ && tree_)
        memo_->SetItems(*tree_->GetNames());
}

void TTreeCombo::MemoChanged()
{
    if (quiet_ == 0)
        FireChange();
}

void TTreeCombo::FireChange() { emit changed(); }

void TTreeCombo::WriteText(const std::string& text)
{
    // A counter instead of a flag, so that a nested write does not end the silence of the outer
    // one.
    ++quiet_;
    memo_->SetText(text);
    --quiet_;
}

void TTreeCombo::CheckText(bool silent) { ExitCheck(silent); }

void TTreeCombo::ExitCheck(bool silent)
{
    if (!memo_)
        return;
    // The tree may have changed since the memo was entered, so the names are reloaded before the
    // text is judged. With a folder "Praca", the text " praca " becomes "Praca", and blank text
    // becomes AllText.
    FillItems();
    const util::TStringList& names = memo_->Items();
    std::string text = util::Trim(memo_->Text());
    if (text.empty() || util::AnsiSameText(text, allText_)) {
        text = allText_;
    } else if (const int index = util::IndexOfText(text, names); index >= 0) {
        // The folder as the tree spells it.
        text = names[index];
    } else {
        text = util::FindSimilarString(text, names, 50);
        if (text.empty())
            text = allText_;
    }
    WriteText(text);
    if (silent)
        return;
    // Sent on every check that is not silent, even when the text came out unchanged.
    FireChange();
    emit exited();
}

void TTreeCombo::ShowTree(bool& handled)
{
    handled = true;
    // A click on the arrow can first close the open tree and then ask for it again; justClosed_
    // turns that second request into nothing. If the tree is still open, it is left alone and the
    // arrow stays down.
    if (down_ || justClosed_ || !tree_ || !memo_) {
        if (!down_ && memo_) {
            // Nothing drops down: the arrow goes up again.
            if (host_)
                host_->SetBtnDown(false);
            memo_->RestoreWantReturns();
        }
        return;
    }
    auto* down = new TFComboDown(prompts_, memo_->window());
    // Set before the wiring and the showing, because PlaceTree and IsDroppedDown go by it.
    down_ = down;
    down->hide();
    down->SetMemo(memo_);
    down->SetTree(tree_);
    down->SetRootCaption(allText_);
    down->SetChangeSink(sink_);
    down->FillNodes();
    if (QTreeWidgetItem* node = FindTreeNodeByText(down->TreeView(), memo_->Text(), false)) {
        down->TreeView()->setCurrentItem(node);
        down->TreeView()->scrollToItem(node);
    }
    // Connected before Relayout and show, so that a placing request made during either is
    // answered.
    connect(down, &TFComboDown::placeRequested, this, [this] { PlaceTree(); });
    connect(down, &TFComboDown::changed, this, [this] { FireChange(); });
    connect(down, &TFComboDown::closedUp, this, [this](bool accept) { TreeClosed(accept); });
    connect(down, &TFComboDown::contentMoved, this, &TTreeCombo::przenZaw);
    down->Relayout();
    down->show();
    down->raise();
    down->TreeView()->setFocus(Qt::OtherFocusReason);
    // A press on the arrow button switches the hook on when it is released,
    // so that its own release is not taken for a click outside.
    if (host_ && (QApplication::mouseButtons() & Qt::LeftButton)) {
        host_->SetBtnMouseUp([this](QMouseEvent*) {
            if (down_)
                down_->MouseHook()->SetHooked(true);
            if (host_)
                host_->SetBtnMouseUp(nullptr);
        });
    } else if (down_) {
        down_->MouseHook()->SetHooked(true);
    }
}

void TTreeCombo::PlaceTree()
{
    if (!down_ || !host_)
        return;
    QWidget* parent = down_->parentWidget();
    const QPoint topLeft = host_->mapTo(parent, QPoint(0, 0));
    int top = topLeft.y() + host_->height();
    // Opens below the field unless that would pass the parent's height less 19. With a parent 600
    // high, a field at 500 that is 25 high and a tree 200 high, 725 exceeds 581, so the tree goes
    // above, at 300.
    if (top + down_->height() > parent->height() - 19)
        top = topLeft.y() - down_->height();
    // Right alignment: a field at 100 that is 200 wide and a tree 260 wide give a left edge of 40.
    const int left = rozwZLew_ ? topLeft.x() : topLeft.x() + host_->width() - down_->width();
    down_->move(left, top);
}

void TTreeCombo::TreeClosed(bool accept)
{
    if (accept && down_) {
        // WriteText mutes the memo's own change signal, so the FireChange below reports the choice
        // just once.
        WriteText(GetTreeNodeText(down_->TreeView()->currentItem(), allText_));
        FireChange();
    }
    justClosed_ = true;
    timer_.start();
    if (host_) {
        host_->SetBtnDown(false);
        host_->SetBtnMouseUp(nullptr);
    }
    // Cleared before the focus goes back, so that the focus query no longer counts the tree as
    // open.
    down_ = nullptr;
    if (memo_) {
        memo_->SetWantReturns(false);
        memo_->setFocus(Qt::OtherFocusReason);
        memo_->selectAll();
    }
}

}  // namespace orv::controls
