/*
 * The frame keeps the folder tree, the nodes shown for it and the memo's text and suggestions in
 * step. Three of the commands take the selected folder, hold busy_ during a dialog or question,
 * check that frame and folders still exist, change the tree and its nodes, lay out again, start
 * tmKey_ and report to the sink. MoveContent follows the same path up to the check but changes
 * folder members and emits contentMoved. Keys, clicks, lost focus and the mouse hook end the frame
 * through CloseUp, and busy_ mutes the hook and the focus check meanwhile.
 */
#include "controls/folders/combo_down.h"

#include "controls/drawing/colors.h"
#include "controls/drawing/drawing.h"
#include "controls/drawing/image_list.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/folders/combo_nowy.h"
#include "controls/folders/combo_przenies.h"
#include "controls/folders/folder_change_sink.h"
#include "controls/hooks/hooks.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_link_label.h"
#include "controls/lists/folder_tree_view.h"
#include "controls/lists/my_tree_view.h"
#include "controls/panels/my_panel.h"
#include "controls/text/text_height.h"
#include "platform/win1250.h"
#include "util/list_routines/string_list_routines.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

#include <algorithm>

namespace orv::controls {

using namespace orv::literals;

namespace {

constexpr int kLeastRowHeight = 18;
// Equals 6 + 4 * 18: the margin and four links at the least step, as LinksHeight reckons it.
constexpr int kLeastLinksHeight = 78;
constexpr int kLeastWidth = 191;

// Every row of the tree as high as the frame reckons it.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(QObject* parent, std::function<int()> height) : QStyledItemDelegate(parent), height_(std::move(height))
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The height is asked for at each call, so a changed tree font takes effect without a new
        // delegate. The width stays the base class's.
        size.setHeight(height_());
        return size;
    }

private:
    std::function<int()> height_;
};

// Counts nodes at all depths, collapsed branches included. Relayout gives each one a row, so a
// collapsed branch would leave empty space below the tree.
int CountNodes(QTreeWidget* view)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        ++count;
    return count;
}

// A folder counts as within itself, so RenameFolder's one test refuses both the folder and its
// descendants as the new place.
bool IsWithin(const util::TTrItem* folder, const util::TTrItem* ancestor)
{
    for (const util::TTrItem* f = folder; f; f = f->GetParent())
        if (f == ancestor)
            return true;
    return false;
}

// Whether the folder still belongs to the tree (a change from elsewhere may
// have removed it while a dialog was open).
bool Alive(util::TTrTree& tree, const util::TTrItem* folder)
{
    if (!folder)
        return false;
    // Compares addresses and does not look into the folder, so a pointer to a folder already freed
    // may be passed.
    const std::vector<util::TTrItem*> all = tree.AllFolders();
    return std::find(all.begin(), all.end(), folder) != all.end();
}

// Writes the memo's text without its own change event.
void WriteMemoText(TPullMemo* memo, const std::string& text) { memo->SetTextSilently(text); }

// The top folder keeps its name and place: the message says so.
bool TellIfTop(util::UserPrompts& prompts, const util::TTrItem& folder, const std::string& message)
{
    if (folder.GetParent())
        return false;
    prompts.Show(message, util::PromptKind::kInformation, util::PromptButtons::kOk);
    QCoreApplication::processEvents();
    return true;
}

}  // namespace

const TImageList& FolderImages()
{
    // Built at the first call, because the pictures come from the application's style and need a
    // running QApplication. The order of the list below fixes the image indexes.
    static const TImageList images = [] {
        TImageList list(16, 16);
        QStyle* style = QApplication::style();
        for (QStyle::StandardPixmap picture : {QStyle::SP_DirHomeIcon, QStyle::SP_DirIcon, QStyle::SP_DirOpenIcon})
            list.Add(style->standardIcon(picture).pixmap(16, 16));
        return list;
    }();
    return images;
}

// Holds Busy while a dialog of the frame is open; survives the frame.
class TFComboDown::BusyHold {
public:
    // A counter rather than a flag, so that overlapping holds keep the frame busy until the last
    // one ends.
    explicit BusyHold(TFComboDown& frame) : frame_(&frame) { ++frame.busy_; }
    ~BusyHold()
    {
        // The QPointer is null once the frame is gone, for instance when its owner closed while
        // the dialog was running.
        if (frame_)
            --frame_->busy_;
    }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    QPointer<TFComboDown> frame_;
};

TFComboDown::TFComboDown(util::UserPrompts& prompts, QWidget* owner) : QFrame(owner), prompts_(prompts)
{
    setObjectName(QStringLiteral("FComboDown"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    pnlBg_ = new TMyPanel(this);
    pnlBg_->setObjectName(QStringLiteral("pnlBg"));
    pnlBg_->OnPaint = [this](QPainter& painter) {
        painter.fillRect(pnlBg_->rect(), Qt::white);
        DrawRoundedFrame(painter, pnlBg_->width(), pnlBg_->height());
    };
    pnlInBg_ = new QWidget(pnlBg_);
    pnlInBg_->setObjectName(QStringLiteral("pnlInBg"));

    tv_ = new TMyTreeView(pnlInBg_);
    tv_->setObjectName(QStringLiteral("tv"));
    tv_->setFrameShape(QFrame::NoFrame);
    tv_->setHeaderHidden(true);
    tv_->setRootIsDecorated(false);
    tv_->SetShowButtons(false);
    tv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_->setUniformRowHeights(true);
    tv_->setIconSize(QSize(16, 16));
    tv_->setIndentation(12);
    // The rows and Relayout both use RowHeight, so the frame's height matches what the tree draws.
    tv_->setItemDelegate(new RowDelegate(tv_, [this] { return RowHeight(); }));
    tv_->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { KeyDown(key); };
    tv_->installEventFilter(this);
    // An item view gets its mouse events on the viewport but its focus events on itself, so
    // eventFilter has to watch both.
    tv_->viewport()->installEventFilter(this);

    links_ = new TMyPanel(pnlInBg_);
    links_->setObjectName(QStringLiteral("pnlLinks"));
    links_->OnPaint = [this](QPainter& painter) {
        painter.fillRect(links_->rect(), ToQColor(clWindow));
        painter.fillRect(0, 0, links_->width(), 1, QColor(0x86, 0x86, 0x86));
    };
    auto link = [this](const char* name, const std::string& caption, void (TFComboDown::*command)()) {
        auto* label = new TMyLinkLabel(caption, links_);
        label->setObjectName(QString::fromLatin1(name));
        connect(label, &TMyLinkLabel::clicked, this, [this, command] { (this->*command)(); });
        return label;
    };
    lbNowy_ = link("lbNowy", "Utwórz nowy folder"_w, &TFComboDown::NewFolder);
    lbUsun_ = link("lbUsun", "Usuń wybrany folder"_w, &TFComboDown::DeleteFolder);
    lbZmien_ = link("lbZmien", "Zmień nazwę folderu"_w, &TFComboDown::RenameFolder);
    lbPrzenies_ = link("lbPrzenies", "Przenieś zawartość folderu"_w, &TFComboDown::MoveContent);

    // CloseUp can run inside the tree's own key or mouse handling, so the frame is freed from the
    // event loop, after that handling has returned.
    tmC_.setSingleShot(true);
    tmC_.setInterval(10);
    connect(&tmC_, &QTimer::timeout, this, [this] { deleteLater(); });
    // The delay lets the tree apply a key to its current node before KeyTimerFired reads it.
    // Restarting the timer merges quick keystrokes into one update.
    tmKey_.setSingleShot(true);
    tmKey_.setInterval(10);
    connect(&tmKey_, &QTimer::timeout, this, [this] { KeyTimerFired(); });

    hook_ = std::make_unique<TMouseHook>();
    // Sets the handler without switching the hook on. The owner does that once the frame is shown.
    hook_->OnHookProc = [this](TBaseHook&, const THookMessage& message) { return HookProc(message.Event); };
    resize(kLeastWidth, 140);
}

TFComboDown::~TFComboDown()
{
    // The hook goes off first so that no mouse message reaches a frame being destroyed. The tree
    // is a child and outlives this destructor body, so its handler, which holds this, is cleared
    // too.
    hook_->SetHooked(false);
    tv_->OnKeyDown = nullptr;
}

// A text height of 14 gives the least height, 18, while 20 gives 22.
int TFComboDown::RowHeight() const { return std::max(kLeastRowHeight, PolishTextHeight(tv_->font()) + 2); }

int TFComboDown::LinksHeight() const
{
    // The tallest link sets the step for all four. With a hint of 21 pixels the step is 22 and the
    // result 6 + 4 * 22 = 94.
    int step = kLeastRowHeight;
    for (const TMyLinkLabel* label : {lbNowy_, lbUsun_, lbZmien_, lbPrzenies_})
        step = std::max(step, label->sizeHint().height() + 1);
    return std::max(kLeastLinksHeight, 6 + 4 * step);
}

void TFComboDown::FillNodes()
{
    if (tree_)
        FillTreeNodes(tv_, *tree_, rootCaption_);
}

// Depends on the nodes, the fonts and the link captions, so it has to follow FillNodes and any
// other change of the node count.
void TFComboDown::Relayout()
{
    const int linksHeight = LinksHeight();
    const int extra = linksHeight + 6;
    int w = kLeastWidth;
    for (const TMyLinkLabel* label : {lbNowy_, lbUsun_, lbZmien_, lbPrzenies_})
        w = std::max(w, label->sizeHint().width() + 26);
    // Five rows of 18 with links of 78 give 90 + 84 = 174. Inside the 2-pixel border the tree
    // takes 0 to 90 and the links 92 to 170, which leaves a 2-pixel gap between them.
    const int h = CountNodes(tv_) * RowHeight() + extra;
    resize(w, h);
    pnlBg_->setGeometry(rect());
    pnlInBg_->setGeometry(2, 2, w - 4, h - 4);
    tv_->setGeometry(0, 0, w - 4, h - extra);
    links_->setGeometry(0, h - 4 - linksHeight, w - 4, linksHeight);
    // Undoes the sum in LinksHeight: (78 - 6) / 4 = 18, so the links start at 4, 22, 40 and 58.
    const int step = (linksHeight - 6) / 4;
    int top = 4;
    for (TMyLinkLabel* label : {lbNowy_, lbUsun_, lbZmien_, lbPrzenies_}) {
        // A pixel more for letters that reach past their advance.
        const QSize size = label->sizeHint();
        label->setGeometry(8, top, size.width() + 2, size.height());
        top += step;
    }
    // Sent after the resize, so the owner can place the frame by its final size.
    emit placeRequested();
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w + 1, h + 1), 3, 3);
    // A mask does not follow the widget's size, so the rounded outline is built again at each
    // layout. With a stale one a grown frame would be cut off.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TFComboDown::RefreshMemoItems()
{
    if (!memo_ || !tree_)
        return;
    memo_->SetItems(*tree_->GetNames());
    WriteMemoText(memo_, memo_->Text());
}

// The callback fills all three numbers at once and the flags pick one. The drop-down's wins if
// both flags are set.
int TFComboDown::GetHelpContext(bool forDropDown, bool forFolderDialog) const
{
    if (!tree_ || !tree_->OnGetHelpContexts())
        return 0;
    int dropDown = 0;
    int folderDialog = 0;
    int moveDialog = 0;
    tree_->OnGetHelpContexts()(dropDown, folderDialog, moveDialog);
    return forDropDown ? dropDown : forFolderDialog ? folderDialog : moveDialog;
}

util::TTrItem* TFComboDown::SelectedFolder() const { return NodeFolder(tv_->currentItem()); }

// Leaves the selection as it was when the folder has no node.
void TFComboDown::SelectNode(util::TTrItem* folder)
{
    if (QTreeWidgetItem* node = FindFolderNode(tv_, folder)) {
        tv_->setCurrentItem(node);
        tv_->scrollToItem(node);
    }
}

void TFComboDown::CopyTreeTo(QTreeWidget* view, bool rename, bool preferLastCreated) const
{
    view->clear();
    view->setIconSize(tv_->iconSize());
    // Cloning a top-level item copies its whole branch. The view owns the copies, so nodes can be
    // deleted from it without touching the frame's tree.
    for (int i = 0; i < tv_->topLevelItemCount(); ++i)
        view->addTopLevelItem(tv_->topLevelItem(i)->clone());
    view->expandAll();
    util::TTrItem* selected = SelectedFolder();
    if (!selected || !tree_)
        return;
    QTreeWidgetItem* preselect = nullptr;
    // The folder created last comes first if wanted. Otherwise the selected folder's parent is
    // chosen, or the top folder when that itself is selected.
    if (preferLastCreated && !lastCreated_.empty())
        preselect = FindFolderNode(view, tree_->FindByName(lastCreated_));
    if (!preselect)
        preselect = FindFolderNode(view, selected->GetParent() ? selected->GetParent() : selected);
    // Deleting the node takes its branch along, so the folder's descendants are not offered
    // either. The parent is then looked up again, because the earlier choice may have been in that
    // branch.
    if (rename && selected->GetParent()) {
        // A folder cannot become its own parent.
        delete FindFolderNode(view, selected);
        preselect = FindFolderNode(view, selected->GetParent());
    }
    if (preselect) {
        view->setCurrentItem(preselect);
        view->scrollToItem(preselect);
    }
}

void TFComboDown::Report(util::TFolderChangeKind kind, const std::string& parent, const std::string& name,
                         const std::string& oldName)
{
    // The sink receives ownership of the change record. Without a sink or a tree nothing is
    // reported.
    if (sink_ && tree_)
        sink_->FolderChanged(*tree_, std::make_unique<util::TDodajUsunFolder>(kind, parent, name, oldName));
}

void TFComboDown::NewFolder()
{
    if (!tree_ || busy_ > 0)
        return;
    // The dialog runs its own event loop, in which the frame may be deleted. The members may be
    // used after it only when self is still set.
    QPointer<TFComboDown> self(this);
    util::TTrItem* selected = SelectedFolder();
    BusyHold busy(*this);
    auto dialog = std::make_unique<TFComboNowy>(TFolderDialogMode::NewFolder);
    CopyTreeTo(dialog->LocationTree(), false, false);
    dialog->SetFolderNames(*tree_->GetNames());
    dialog->SetRootCaption(rootCaption_);
    dialog->SetHelpContext(GetHelpContext(false, true));
    dialog->exec();
    // The answers are read before the dialog is destroyed, since its nodes and text field go with
    // it.
    const bool confirmed = dialog->Confirmed();
    const std::string name = dialog->Name();
    util::TTrItem* parent = dialog->Location();
    dialog.reset();
    QCoreApplication::processEvents();
    // self comes first because tree_ is itself a member of the frame. The name is looked up again
    // since a folder of that name may have arrived from elsewhere while the dialog was open.
    if (!self || !confirmed || !Alive(*tree_, parent) || tree_->FindByName(name))
        return;
    auto folder = std::make_unique<util::TTrItem>();
    folder->SetName(name);
    parent->Children().Add(std::move(folder));
    FillNodes();
    Relayout();
    // The new folder is not selected: with B under A selected before, A becomes current. The old
    // selection may have been removed meanwhile, hence the check.
    if (Alive(*tree_, selected))
        SelectNode(selected->GetParent() ? selected->GetParent() : selected);
    RefreshMemoItems();
    tmKey_.start();
    // MoveContent later offers this folder as the target and uses its name as the default search
    // text.
    lastCreated_ = name;
    Report(util::TFolderChangeKind::Add, parent->Name(), name, {});
}

void TFComboDown::RenameFolder()
{
    util::TTrItem* selected = SelectedFolder();
    if (!tree_ || !selected || busy_ > 0)
        return;
    QPointer<TFComboDown> self(this);
    BusyHold busy(*this);
    if (TellIfTop(prompts_, *selected, "Nie można zmienić nazwy tego folderu."_w))
        return;
    auto dialog = std::make_unique<TFComboNowy>(TFolderDialogMode::Rename);
    CopyTreeTo(dialog->LocationTree(), true, false);
    dialog->SetFolderNames(*tree_->GetNames());
    dialog->SetRootCaption(rootCaption_);
    // CopyTreeTo has just preselected the folder's parent, so Location() still gives the former
    // parent here. It must run before the user can choose another place.
    dialog->SetFormer(selected->Name(), dialog->Location());
    dialog->SetHelpContext(GetHelpContext(false, true));
    dialog->exec();
    const bool confirmed = dialog->Confirmed();
    const std::string name = dialog->Name();
    util::TTrItem* location = dialog->Location();
    dialog.reset();
    QCoreApplication::processEvents();
    // Refuses a place inside the folder itself. Such a move would cut the branch off from the tree
    // and make it its own ancestor.
    if (!self || !confirmed || !Alive(*tree_, selected) || !Alive(*tree_, location) || IsWithin(location, selected))
        return;
    // A change from elsewhere may have taken the name meanwhile.
    if (const util::TTrItem* namesake = tree_->FindByName(name); namesake && namesake != selected)
        return;
    // Copied before SetName overwrites it, because the report carries both names.
    const std::string oldName = selected->Name();
    selected->SetName(name);
    // The new name may belong elsewhere among its siblings. The index needed for a move is looked
    // up after this sort.
    selected->GetParent()->Children().Sort();
    if (location != selected->GetParent()) {
        util::TTrItems& from = selected->GetParent()->Children();
        // Delete hands the folder over and Add takes it, so the object survives and selected stays
        // valid for SelectNode below.
        location->Children().Add(from.Delete(from.IndexOf(selected)));
    }
    FillNodes();
    Relayout();
    SelectNode(selected);
    RefreshMemoItems();
    tmKey_.start();
    Report(util::TFolderChangeKind::RenameOrMove, location->Name(), name, oldName);
}

void TFComboDown::DeleteFolder()
{
    util::TTrItem* selected = SelectedFolder();
    if (!tree_ || !selected || busy_ > 0)
        return;
    QPointer<TFComboDown> self(this);
    BusyHold busy(*this);
    if (TellIfTop(prompts_, *selected, "Tego folderu nie można usunąć."_w))
        return;
    // A copy, because the report needs the name after the folder has been freed.
    const std::string name = selected->Name();
    const int answer = prompts_.Show("Czy na pewno chcesz usunąć folder „"_w + name + "”?"_w,
                                     util::PromptKind::kQuestion, util::PromptButtons::kYesNo);
    QCoreApplication::processEvents();
    if (!self || answer != util::kPromptYes || !Alive(*tree_, selected))
        return;
    // The node is removed before the folder it stands for. Its parent node is fetched first, since
    // the deleted node can no longer be asked.
    if (QTreeWidgetItem* node = FindFolderNode(tv_, selected)) {
        QTreeWidgetItem* parentNode = node->parent();
        delete node;
        if (parentNode) {
            tv_->setCurrentItem(parentNode);
            tv_->scrollToItem(parentNode);
        }
    }
    util::TTrItems& from = selected->GetParent()->Children();
    // The folder that Delete hands back is dropped here, which frees it. selected must not be used
    // after this line.
    from.Delete(from.IndexOf(selected));
    Relayout();
    RefreshMemoItems();
    tmKey_.start();
    Report(util::TFolderChangeKind::Delete, {}, name, {});
}

void TFComboDown::MoveContent()
{
    util::TTrItem* source = SelectedFolder();
    if (!tree_ || !source || busy_ > 0)
        return;
    QPointer<TFComboDown> self(this);
    BusyHold busy(*this);
    const bool fromTop = !source->GetParent();
    auto dialog = std::make_unique<TFComboPrzenies>();
    dialog->SetSourceName(fromTop ? std::string() : source->Name());
    CopyTreeTo(dialog->TargetTree(), false, true);
    // Members of the top folder that a folder holds too are shown, not
    // offered.
    const std::unique_ptr<util::TStringList> inFolders =
        fromTop ? tree_->Root().GetSubfolderValues() : std::make_unique<util::TStringList>();
    // For an ordinary source folder inFolders is empty, so its members are all offered. For the
    // top folder, a member found in a subfolder is listed but cannot be chosen.
    for (const util::TStringItem& member : source->Values())
        dialog->AddMember(member.Str, util::IndexOfText(member.Str, *inFolders) < 0);
    dialog->SetDefaultFindText(lastCreated_);
    dialog->SetHelpContext(GetHelpContext(false, false));
    dialog->exec();
    const bool confirmed = dialog->Confirmed();
    const std::vector<std::string> members = dialog->CheckedMembers();
    util::TTrItem* target = dialog->Target();
    const bool copy = dialog->Copy();
    dialog.reset();
    QCoreApplication::processEvents();
    if (!self || !confirmed || !Alive(*tree_, source) || !Alive(*tree_, target) || target == source)
        return;
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        target->Values().Add(*member);
        // The top folder keeps its members even when a move was asked for. An ordinary folder
        // loses them unless the user chose to copy.
        if (source->GetParent() && !copy) {
            const int index = source->Values().IndexOf(*member);
            if (index >= 0)
                source->Values().Delete(index);
        }
        if (sink_)
            sink_->MemberMoved(*tree_, *member);
    }
    // Sorted once after the loop, which added the members in reverse order.
    target->Values().Sort();
    emit contentMoved();
}

void TFComboDown::CloseUp(bool accepted)
{
    if (closing_)
        return;
    // Set before the signal, because a handler that moves the focus would bring eventFilter back
    // here and close a second time.
    closing_ = true;
    QPointer<TFComboDown> self(this);
    emit closedUp(accepted);
    // A handler of closedUp may already have deleted the frame, and then there is no timer to
    // start.
    if (self)
        tmC_.start();
}

// Runs before the tree acts on the key. The handled keys are set to 0, so the tree does not act on
// them as well.
void TFComboDown::KeyDown(int& key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        CloseUp(true);
        break;
    case Qt::Key_Escape:
        key = 0;
        CloseUp(false);
        break;
    case Qt::Key_Insert:
        key = 0;
        NewFolder();
        break;
    case Qt::Key_Delete:
        key = 0;
        DeleteFolder();
        break;
    // Arrows, letters and the like go on to the tree, and the timer then copies the node they led
    // to into the memo.
    default: tmKey_.start(); break;
    }
}

void TFComboDown::KeyTimerFired()
{
    if (memo_)
        WriteMemoText(memo_, GetTreeNodeText(tv_->currentItem(), {}));
    emit changed();
}

// Returns 0 to let an event through and a nonzero value to keep it from its receiver.
int TFComboDown::HookProc(QEvent* event)
{
    // The frame's own dialogs lie outside its rectangle, so their mouse input has to pass while
    // one is open.
    if (busy_ > 0)
        return 0;
    QPoint global;
    Qt::MouseButton button = Qt::NoButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        global = mouse->globalPosition().toPoint();
        button = mouse->button();
        break;
    }
    case QEvent::Wheel: global = static_cast<QWheelEvent*>(event)->globalPosition().toPoint(); break;
    default: return 0;
    }
    // The hook sees events meant for other widgets too, so positions are compared in screen
    // coordinates.
    if (QRect(mapToGlobal(QPoint(0, 0)), size()).contains(global))
        return 0;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
                       event->type() == QEvent::NonClientAreaMouseButtonPress ||
                       event->type() == QEvent::NonClientAreaMouseButtonDblClick;
    // Moves, releases, the wheel and other buttons outside the frame are swallowed without closing
    // it.
    if (press && (button == Qt::LeftButton || button == Qt::RightButton))
        CloseUp(false);
    return -2;
}

bool TFComboDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tv_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release below the last row hits no item and leaves the frame open.
        if (mouse->button() == Qt::LeftButton && tv_->itemAt(mouse->position().toPoint()) && busy_ == 0)
            CloseUp(true);
    } else if (watched == tv_ && event->type() == QEvent::FocusOut && busy_ == 0) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        // Focus that goes to a popup or to another window does not close the frame. Otherwise a
        // menu or a switch to another program would cancel the choice.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && now && now != tv_ &&
            now->window() == window())
            CloseUp(false);
    }
    return QFrame::eventFilter(watched, event);
}

void TFComboDown::RefreshOpen(util::TTrTree& tree)
{
    // Frames are found among the application's widgets, so no list of open ones is kept. Those
    // with a dialog open are refilled too, which is why the commands check their folders with
    // Alive afterwards.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* down = qobject_cast<TFComboDown*>(widget);
        if (!down || down->tree_ != &tree || down->closing_)
            continue;
        // Kept as text, since FillNodes replaces the nodes and the selected folder may be gone
        // from the tree.
        const std::string selected = GetTreeNodeText(down->tv_->currentItem(), {});
        down->FillNodes();
        QTreeWidgetItem* node = FindTreeNodeByText(down->tv_, selected, true);
        if (!node)
            node = down->tv_->topLevelItem(0);
        if (node)
            down->tv_->setCurrentItem(node);
        down->Relayout();
    }
}

util::TTrItem* TFComboDown::AddFolder(util::TTrTree& tree, const std::string& name, TFolderChangeSink* sink)
{
    // Folder names are unique in a tree.
    if (util::TTrItem* existing = tree.FindByName(name))
        return existing;
    auto folder = std::make_unique<util::TTrItem>();
    folder->SetName(name);
    // Taken before the move, which leaves folder empty. The tree owns the object from then on.
    util::TTrItem* added = folder.get();
    tree.Root().Children().Add(std::move(folder));
    RefreshOpen(tree);
    if (sink)
        sink->FolderChanged(tree, std::make_unique<util::TDodajUsunFolder>(util::TFolderChangeKind::Add, std::string(),
                                                                           name, std::string()));
    return added;
}

// Does not report to a sink, so a change received from elsewhere is not sent out again.
bool TFComboDown::ApplyChange(const util::TDodajUsunFolder& change, util::TTrTree& tree)
{
    const bool changed = change.ApplyTo(tree);
    if (changed)
        RefreshOpen(tree);
    return changed;
}

}  // namespace orv::controls
