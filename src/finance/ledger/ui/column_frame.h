#pragma once

// TKolFrame: one book's column tree in the business-event editor, with the
// postings of the event being edited: a value column ("<Wartość>",
// "<Stawki VAT>") that receives the event's net, VAT or gross amount shows
// its picture, and a click on its name (or Space) opens the posting menu.
// The frame also carries the tree operations of the editor: selecting,
// moving and drag and drop.  Adding and removing columns are the editor's:
// the frame asks for them (addRequested, removeRequested).

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ui/column_tree_model.h"
#include "util/amounts/currency.h"

#include <QWidget>

#include <functional>
#include <unordered_map>

class QMenu;
class QAction;
class QTreeView;

namespace orv::util {
class UserPrompts;
}

namespace orv::finance::ui {

class ColumnTreeView;

// How a value column receives the edited event's amount.
struct PostingMark {
    bool Posted = false;
    AmountKind Kind = AmountKind::kNet;
    Currency Percent = Currency::FromUnits(100);
};

// The pictures of the posting kinds: net, VAT, gross and none (0 to 3).
QIcon PostingPicture(int index);
// The percent as the menu shows it: "100", "12,5".
std::string PercentText(Currency percent);

class TKolFrame : public QWidget {
    Q_OBJECT
public:
    TKolFrame(LedgerBook book, TKolumna& tree, util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TKolFrame() override;

    LedgerBook Book() const { return book_; }
    TKolumna& Tree() const { return tree_; }
    // The focused node's column once the focus may stay there (the column
    // being left while it is checked); null in an empty tree.
    TKolumna* Selected() const;
    TZdarzenie* Event() const { return event_; }
    QTreeView* TreeView() const;
    ColumnTreeModel& Model() const { return *model_; }
    const PostingMark& Mark(const TKolumna& column) const;

    // Shows the event's postings.  With reload the tree is read anew, every
    // node expanded and the first top-level column selected; without, only
    // the marks are read again.
    void SetEvent(TZdarzenie* event, bool reload);
    // The tree's shape changed outside (a column added, removed, restored):
    // the nodes are made anew and the column selected.
    void Rebuild(TKolumna* select);
    // Focuses the column's node; with `fresh` (a column just made) the edited
    // column is not validated first.
    void SelectColumn(TKolumna* column, bool fresh = false);
    // Moves the column relative to the target; false when it cannot (the
    // target is the column or lies inside it).
    bool MoveColumn(TKolumna& column, const ColumnDrop& drop);
    // The event's postings of this book rebuilt from the marks, in tree
    // order after the postings of the other books; postings to columns no
    // longer in the tree go.
    void SyncPostings();
    // The node of a column.
    QModelIndex FindNode(const TKolumna* column) const;
    // Repaints the nodes (names, pictures, highlight).
    void Repaint();
    // Opens the posting menu of the focused value column.
    void OpenPostingMenu();

    // The editor's answers.
    std::function<bool()> isActive;
    // Whether the focus may move from the edited column to another node.
    std::function<bool()> validateMove;
    // Whether a switch between the frames is pending (no drag meanwhile).
    std::function<bool()> switchPending;

signals:
    // The focused column changed.
    void selected();
    // A posting or the tree changed.
    void changed();
    void addRequested();
    void removeRequested();
    // The focus entered the tree.
    void entered();

private:
    friend class ColumnTreeView;
    void ReadMarks();
    void ChoosePosting(QAction* action);
    void AskPercent();
    void FocusedChanged(const QModelIndex& current, const QModelIndex& previous);
    // Whether the point of the tree's viewport lies on the name (with its
    // picture) of a value column; the column when it does.
    TKolumna* ValueNameAt(const QPoint& point) const;
    void ShowMenuAt(TKolumna& column);

    LedgerBook book_;
    TKolumna& tree_;
    util::UserPrompts& prompts_;
    TZdarzenie* event_ = nullptr;
    ColumnTreeModel* model_ = nullptr;
    ColumnTreeView* view_ = nullptr;
    QMenu* postingMenu_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QAction* none_ = nullptr;
    QAction* net_ = nullptr;
    QAction* vat_ = nullptr;
    QAction* gross_ = nullptr;
    QAction* percent_ = nullptr;
    TKolumna* menuColumn_ = nullptr;
    TKolumna* selected_ = nullptr;
    std::unordered_map<const TKolumna*, PostingMark> marks_;
    bool freshSelection_ = false;
    bool reverting_ = false;
    bool closing_ = false;
};

}  // namespace orv::finance::ui
