/*
 * Shows the column tree of one book and lets the user choose which amount of the current event
 * each value column receives, and what percent of it. SetEvent reads the event's postings into
 * marks kept by column address; the menu and the percent dialog change only these marks, and
 * SyncPostings writes them back when the owner calls it. The model asks the frame through
 * callbacks how a node looks and whether it may be dragged, and hands it the drops. Marks and the
 * selection hold plain column pointers, so after columns have been replaced both must be set
 * again.
 */
#include "finance/ledger/ui/column_frame.h"

#include "controls/text/qt_text.h"
#include "finance/log_category.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

namespace orv::finance::ui {

using namespace orv::literals;

namespace {

// Lists the columns depth first, each parent before its children, without the root itself. The
// pointers are not owned and hold only as long as the tree keeps its columns.
void CollectAll(TKolumna& column, std::vector<TKolumna*>& list)
{
    for (const auto& child : column.Children) {
        list.push_back(child.get());
        CollectAll(*child, list);
    }
}

// The mark of a column the event does not post to.
const PostingMark& NotPosted()
{
    // Mark returns a reference, so the answer for an unmarked column must outlive the call.
    static const PostingMark mark;
    return mark;
}

// The gap Qt leaves around a node's picture and text.
constexpr int kTextMargin = 4;

}  // namespace

// The index is that of the posting kind: net 0, VAT 1, gross 2; 3 is the empty box of "Puste". The
// tree casts AmountKind straight to this index, so the enum and the table must keep the same
// order. Any other index gives an empty icon.
QIcon PostingPicture(int index)
{
    struct Look {
        const char* letter;
        QColor fill;
    };
    static const std::array<Look, 4> looks = {{{"N", QColor(0x2E, 0x8B, 0x2E)},
                                               {"V", QColor(0x1F, 0x5F, 0xBF)},
                                               {"B", QColor(0xA0, 0x30, 0x30)},
                                               {"", QColor()}}};
    if (index < 0 || index >= static_cast<int>(looks.size()))
        return {};
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look& look = looks[static_cast<std::size_t>(index)];
    // A default QColor is invalid, which marks the entry drawn as a grey outline without a letter.
    if (look.fill.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.fill);
        painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        QFont font;
        font.setBold(true);
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(look.letter));
    } else {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // The half-pixel offsets put the one-pixel line on pixel centres, so that antialiasing
        // does not smear it over two rows.
        painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    }
    return QIcon(picture);
}

std::string PercentText(Currency percent)
{
    // Raw counts ten-thousandths, and half a hundredth is rounded away from zero: 125050 (12.505)
    // becomes 1251 and prints "12,51". Integer division cuts towards zero, hence the -50 for
    // negative values.
    std::int64_t hundredths = (percent.Raw() + (percent.Raw() >= 0 ? 50 : -50)) / 100;
    // The sign is taken after rounding, so -49 raw prints "0" and not "-0".
    std::string text = hundredths < 0 ? "-" : "";
    if (hundredths < 0)
        hundredths = -hundredths;
    text += std::to_string(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        // Both digits are built first to keep a leading zero: 5 hundredths give "0,05", while 50
        // lose the last zero and give "0,5".
        std::string digits = {static_cast<char>('0' + fraction / 10), static_cast<char>('0' + fraction % 10)};
        if (digits[1] == '0')
            digits.pop_back();
        text += "," + digits;
    }
    return text;
}

// The tree of the frame: its clicks, keys and focus go to the frame.
class ColumnTreeView : public QTreeView {
public:
    // Without mouse tracking Qt sends move events only while a button is held, and the hand cursor
    // would not follow the pointer.
    explicit ColumnTreeView(TKolFrame& frame) : QTreeView(&frame), frame_(frame) { setMouseTracking(true); }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTreeView::currentChanged(current, previous);
        frame_.FocusedChanged(current, previous);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTreeView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        // The menu opens only on the selected column. When validateMove has refused to leave the
        // old one, the clicked column is not selected and nothing opens.
        TKolumna* column = frame_.ValueNameAt(event->position().toPoint());
        if (column && column == frame_.Selected())
            frame_.ShowMenuAt(*column);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QTreeView::mouseMoveEvent(event);
        if (frame_.ValueNameAt(event->position().toPoint()))
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // These three keys are used up here; the rest, such as the arrows, keep their usual tree
        // behaviour.
        switch (event->key()) {
        case Qt::Key_Space: frame_.OpenPostingMenu(); return;
        case Qt::Key_Insert: emit frame_.addRequested(); return;
        case Qt::Key_Delete: emit frame_.removeRequested(); return;
        default: QTreeView::keyPressEvent(event);
        }
    }
    void contextMenuEvent(QContextMenuEvent* event) override { frame_.treeMenu_->popup(event->globalPos()); }
    void focusInEvent(QFocusEvent* event) override
    {
        QTreeView::focusInEvent(event);
        emit frame_.entered();
        // The highlight depends on whether the view has the focus, so gaining or losing it needs a
        // repaint.
        frame_.Repaint();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QTreeView::focusOutEvent(event);
        frame_.Repaint();
    }

private:
    TKolFrame& frame_;
};

// The tree is kept by reference and must outlive the frame. The model gets its callbacks and view_
// is assigned before the two are joined, because the look callback uses view_.
TKolFrame::TKolFrame(LedgerBook book, TKolumna& tree, util::UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), book_(book), tree_(tree), prompts_(prompts)
{
    setObjectName(QStringLiteral("frKol%1").arg(static_cast<int>(book)));
    model_ = new ColumnTreeModel(tree_, this);
    model_->look = [this](const TKolumna& column) {
        ColumnTreeModel::NodeLook look;
        const PostingMark& mark = Mark(column);
        // Value leaves alone carry a picture, even if a mark remains for a column that has since
        // become something else.
        if (IsValueLeaf(column) && mark.Posted)
            look.Picture = PostingPicture(static_cast<int>(mark.Kind));
        // Qt shows the selection itself while the view has the focus; this keeps the column
        // visible when the active frame has lost it, for instance to an editor. Without an
        // isActive callback there is no highlight.
        look.Highlighted = !closing_ && isActive && isActive() && !view_->hasFocus() && &column == Selected();
        return look;
    };
    // Unlike the highlight, a missing isActive allows dragging. A pending switch blocks it, since
    // a move rebuilds the tree and selects the moved column.
    model_->canDrag = [this] { return (!isActive || isActive()) && !(switchPending && switchPending()); };
    model_->move = [this](TKolumna& column, const ColumnDrop& drop) { return MoveColumn(column, drop); };

    view_ = new ColumnTreeView(*this);
    view_->setObjectName(QStringLiteral("tvKolumny"));
    view_->setModel(model_);
    view_->header()->hide();
    // The user cannot fold branches; Rebuild opens the whole tree each time.
    view_->setItemsExpandable(false);
    view_->setRootIsDecorated(false);
    view_->setDragDropMode(QAbstractItemView::DragDrop);
    view_->setDefaultDropAction(Qt::MoveAction);
    view_->setDragEnabled(true);
    view_->setAcceptDrops(true);
    view_->setDropIndicatorShown(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setMinimumWidth(160);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    postingMenu_ = new QMenu(this);
    postingMenu_->setObjectName(QStringLiteral("pmKwota"));
    // An action group is exclusive by default, so one kind at most is checked. The percent action
    // stays outside it and has its own handler.
    auto* kinds = new QActionGroup(postingMenu_);
    const auto addKind = [&](const std::string& caption, int picture) {
        QAction* action = postingMenu_->addAction(PostingPicture(picture), controls::ToQString(caption));
        action->setCheckable(true);
        kinds->addAction(action);
        return action;
    };
    none_ = addKind("Puste", 3);
    net_ = addKind("Netto", 0);
    vat_ = addKind("VAT", 1);
    gross_ = addKind("Brutto", 2);
    QMenu* settings = postingMenu_->addMenu(QStringLiteral("Ustawienia"));
    settings->setObjectName(QStringLiteral("pmUstawienia"));
    percent_ = settings->addAction(QStringLiteral("Procent kwoty: 100%"));
    connect(kinds, &QActionGroup::triggered, this, [this](QAction* action) { ChoosePosting(action); });
    connect(percent_, &QAction::triggered, this, [this] { AskPercent(); });

    treeMenu_ = new QMenu(this);
    treeMenu_->setObjectName(QStringLiteral("pmKolumny"));
    connect(treeMenu_->addAction(QStringLiteral("Dodaj")), &QAction::triggered, this, [this] { emit addRequested(); });
    connect(treeMenu_->addAction(controls::ToQString("Usuń"_w)), &QAction::triggered, this,
            [this] { emit removeRequested(); });
}

TKolFrame::~TKolFrame()
{
    // The tree and its model go after this: nothing they tell reaches the
    // editor any more.
    closing_ = true;
    blockSignals(true);
}

QTreeView* TKolFrame::TreeView() const { return view_; }

TKolumna* TKolFrame::Selected() const { return selected_; }

// The lookup goes by the column's address, not its id. A column without an entry counts as not
// posted.
const PostingMark& TKolFrame::Mark(const TKolumna& column) const
{
    const auto found = marks_.find(&column);
    return found == marks_.end() ? NotPosted() : found->second;
}

QModelIndex TKolFrame::FindNode(const TKolumna* column) const { return model_->IndexOf(column); }

void TKolFrame::ReadMarks()
{
    // Choices not yet written by SyncPostings are lost here. Without an event the map stays empty
    // and the tree shows no postings.
    marks_.clear();
    std::vector<TKolumna*> columns;
    CollectAll(tree_, columns);
    for (const TKolumna* column : columns) {
        if (!IsValueLeaf(*column) || !event_)
            continue;
        if (const TZdarzenieKolumna* posting = event_->Postings.FindByBookAndColumn(book_, column->Id))
            marks_[column] = {.Posted = true, .Kind = posting->Kind, .Percent = posting->Percent};
    }
}

// The event is not owned; null shows the tree without marks. With reload the first top column is
// selected, and without it the selection stays.
void TKolFrame::SetEvent(TZdarzenie* event, bool reload)
{
    event_ = event;
    ReadMarks();
    if (reload)
        Rebuild(tree_.ChildCount() > 0 ? tree_.GetChild(0) : nullptr);
    else
        Repaint();
}

void TKolFrame::Rebuild(TKolumna* select)
{
    // The columns may be gone (a tree restored): nothing is selected until
    // the new node is.
    selected_ = nullptr;
    model_->Rebuild();
    view_->expandAll();
    if (select)
        SelectColumn(select, true);
}

void TKolFrame::SelectColumn(TKolumna* column, bool fresh)
{
    const QModelIndex node = FindNode(column);
    if (!node.isValid())
        return;
    // The flag holds only during setCurrentIndex, which calls FocusedChanged before it returns. A
    // fresh selection skips validateMove, as there is no edited column left to check.
    freshSelection_ = fresh;
    view_->setCurrentIndex(node);
    freshSelection_ = false;
    view_->scrollTo(node);
}

void TKolFrame::Repaint() { model_->Repaint(); }

void TKolFrame::FocusedChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (reverting_ || closing_)
        return;
    // The column being left is still the selected one while it is checked.
    if (previous.isValid() && current != previous && !freshSelection_ && validateMove && !validateMove()) {
        // Going back to the previous node calls this method again; the flag makes that inner call
        // return at once, so selected_ stays and no signal is sent.
        reverting_ = true;
        view_->setCurrentIndex(previous);
        reverting_ = false;
        return;
    }
    // Set before the signal, so that receivers already get the new column from Selected().
    selected_ = model_->ColumnAt(current);
    Repaint();
    emit selected();
}

bool TKolFrame::MoveColumn(TKolumna& column, const ColumnDrop& drop)
{
    TKolumna* target = drop.Target;
    TKolumna* parent = tree_.FindParent(&column);
    // A column cannot go onto itself or into its own branch, which would cut the branch off from
    // the tree. The root has no parent and cannot be moved.
    if (!target || target == &column || LiesInside(*target, column) || !parent)
        return false;
    const int from = PositionIn(*parent, &column);
    // Only the owning pointer changes place. The column keeps its address, so its mark and the
    // reference passed in stay valid through the move.
    std::unique_ptr<TKolumna> moved = std::move(parent->Children[static_cast<std::size_t>(from)]);
    parent->Children.erase(parent->Children.begin() + from);
    if (drop.Mode == MoveMode::kInto) {
        target->Children.push_back(std::move(moved));
    } else {
        TKolumna* targetParent = tree_.FindParent(target);
        // The position is looked up after the erase, which may have shifted the target. Moving A
        // after C in A, B, C leaves B, C; C is at 1, so A goes in at 2 and the order is B, C, A.
        // The old position of C would have pointed past the end.
        const int at = PositionIn(*targetParent, target) + (drop.Mode == MoveMode::kAfter ? 1 : 0);
        targetParent->Children.insert(targetParent->Children.begin() + at, std::move(moved));
    }
    Rebuild(&column);
    emit changed();
    return true;
}

void TKolFrame::SyncPostings()
{
    if (!event_)
        return;
    TZdarzenieKolumnaLista& postings = event_->Postings;
    // First the postings of this book whose column has left the tree are dropped, from the end
    // backwards because each deletion shifts the later items. Postings of other books are not
    // touched.
    for (int i = postings.Count() - 1; i >= 0; --i) {
        if (postings.GetItem(i)->Book == book_ && !tree_.FindById(postings.GetItem(i)->Column))
            postings.DeleteAt(i);
    }
    std::vector<TKolumna*> columns;
    CollectAll(tree_, columns);
    for (const TKolumna* column : columns) {
        TZdarzenieKolumna* posting = postings.FindByBookAndColumn(book_, column->Id);
        const PostingMark& mark = Mark(*column);
        if (IsValueLeaf(*column) && mark.Posted) {
            std::unique_ptr<util::TStrClass> kept;
            // An existing posting is taken out and added again, so the book's postings are added
            // in the order of the tree. Reusing the object keeps whatever else it holds beyond the
            // four fields set below.
            if (posting)
                kept = postings.Extract(postings.IndexOf(posting));
            else
                kept = std::make_unique<TZdarzenieKolumna>();
            auto* moved = static_cast<TZdarzenieKolumna*>(kept.get());
            moved->Book = book_;
            moved->Column = column->Id;
            moved->Kind = mark.Kind;
            moved->Percent = mark.Percent;
            postings.Add(std::move(kept));
        } else if (posting) {
            // The column is no longer posted or no longer a value leaf, so its posting goes, and
            // the percent with it.
            postings.DeleteAt(postings.IndexOf(posting));
        }
    }
}

// Gives the column only when the point is on its picture or name, not on the empty rest of the
// row, where a click merely selects.
TKolumna* TKolFrame::ValueNameAt(const QPoint& point) const
{
    const QModelIndex node = view_->indexAt(point);
    TKolumna* column = model_->ColumnAt(node);
    if (!column || !IsValueLeaf(*column))
        return nullptr;
    const QRect rect = view_->visualRect(node);
    QFont font = view_->font();
    font.setUnderline(true);
    // With the row at 20 and a name 60 wide, the limit is 20 + 4 + 60 + 4 = 88, or 104 with a
    // 16-pixel picture. The 16 below is the width PostingPicture draws, used while the view has no
    // icon size of its own.
    int right = rect.left() + kTextMargin + QFontMetrics(font).horizontalAdvance(controls::ToQString(column->Name)) +
                kTextMargin;
    if (Mark(*column).Posted)
        right += view_->iconSize().isValid() ? view_->iconSize().width() : 16;
    return point.x() >= rect.left() && point.x() <= right ? column : nullptr;
}

void TKolFrame::OpenPostingMenu()
{
    TKolumna* column = Selected();
    if (column && IsValueLeaf(*column))
        ShowMenuAt(*column);
}

void TKolFrame::ShowMenuAt(TKolumna& column)
{
    // popup returns at once and the choice comes later, so the handlers work on this column and
    // not on whatever is selected by then.
    menuColumn_ = &column;
    const PostingMark& mark = Mark(column);
    // Value columns offer net and gross, other leaves only VAT; "Puste" is there for both.
    const bool value = column.Type == ColumnType::kValue;
    net_->setVisible(value);
    gross_->setVisible(value);
    vat_->setVisible(!value);
    none_->setChecked(!mark.Posted);
    net_->setChecked(mark.Posted && mark.Kind == AmountKind::kNet);
    vat_->setChecked(mark.Posted && mark.Kind == AmountKind::kVat);
    gross_->setChecked(mark.Posted && mark.Kind == AmountKind::kGross);
    percent_->setText(controls::ToQString("Procent kwoty: " + PercentText(mark.Percent) + "%"));
    view_->viewport()->unsetCursor();
    const QRect rect = view_->visualRect(FindNode(&column));
    // The menu opens 50 pixels in from the view's left edge and 18 below the top of the row, so
    // the name stays readable.
    const QPoint at(view_->mapToGlobal(QPoint(50, 0)).x(), view_->viewport()->mapToGlobal(rect.topLeft()).y() + 18);
    postingMenu_->popup(at);
}

void TKolFrame::ChoosePosting(QAction* action)
{
    if (!menuColumn_)
        return;
    PostingMark& mark = marks_[menuColumn_];
    // "Puste" clears only this flag. Kind and percent stay in the mark, so posting the column
    // again brings the percent back as long as the marks have not been reread.
    mark.Posted = action != none_;
    if (action == net_)
        mark.Kind = AmountKind::kNet;
    else if (action == vat_)
        mark.Kind = AmountKind::kVat;
    else if (action == gross_)
        mark.Kind = AmountKind::kGross;
    Repaint();
    emit changed();
}

void TKolFrame::AskPercent()
{
    if (!menuColumn_)
        return;
    // Setting a percent does not post the column: Posted stays as it was, and SyncPostings skips
    // the mark until a kind is chosen.
    PostingMark& mark = marks_[menuColumn_];
    const std::optional<std::string> typed = prompts_.AskValue({.Caption = "Procent kwoty",
                                                                .Prompt = "Podaj, jaki procent kwoty chcesz wpisać:"_w,
                                                                .Value = util::CurrToPacked(mark.Percent),
                                                                .Kind = util::ValueKind::kNumber,
                                                                .Format = ",0.##%",
                                                                .Decimals = 2,
                                                                .FormName = "dlgProcentKwoty"});
    if (!typed)
        return;
    try {
        mark.Percent = util::PackedToCurr(*typed);
    } catch (const util::ConvertError& error) {
        // Text that is not a number leaves the old percent in place and sends no signal.
        qCWarning(orv::finance::Log) << "posting percent:" << platform::Win1250ToUtf8(error.what()).c_str();
        return;
    }
    // No repaint is needed, as the picture shows the kind and not the percent.
    emit changed();
}

}  // namespace orv::finance::ui
