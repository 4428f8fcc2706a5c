#pragma once

// TFComboDown: the drop-down of the folder combo: the tree of a folder tree's
// folders (the top folder shown by its caption) above four links:
// "Utwórz nowy folder" (also Insert), "Usuń wybrany folder" (also Delete),
// "Zmień nazwę folderu" and "Przenieś zawartość folderu".
//
// The owner makes the frame a child of its window, sets Tree, RootCaption,
// Memo and the events, fills the nodes, selects the folder the memo names,
// calls Relayout, shows the frame, focuses its tree and switches its mouse
// hook on.  The frame then ends itself: a click on a node or Enter accepts
// (closedUp(true)); Esc, the tree losing the focus to another control of
// its window, or a mouse button pressed outside the frame while no dialog of
// the frame is open cancel (closedUp(false)); 10 ms later the frame frees
// itself.  While the hook is on and no dialog is open, mouse input outside
// the frame reaches nothing else.
//
// Every folder change is reported to the change sink; RefreshOpen brings
// the open drop-downs of a tree up to date after a change made elsewhere.

#include "util/folders/folder_change.h"
#include "util/prompts/user_prompts.h"

#include <QFrame>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QTreeWidget;

namespace orv::controls {

class TFolderChangeSink;
class TImageList;
class TMouseHook;
class TMyLinkLabel;
class TMyPanel;
class TMyTreeView;
class TPullMemo;

// The pictures of the folder views: 0 the top folder, 1 a folder, 2 an open
// folder.
const TImageList& FolderImages();

class TFComboDown : public QFrame {
    Q_OBJECT

public:
    // Asks its questions through `prompts`.
    TFComboDown(util::UserPrompts& prompts, QWidget* owner);
    ~TFComboDown() override;

    util::TTrTree* Tree() const { return tree_; }
    void SetTree(util::TTrTree* tree) { tree_ = tree; }
    const std::string& RootCaption() const { return rootCaption_; }
    void SetRootCaption(const std::string& caption) { rootCaption_ = caption; }
    TPullMemo* Memo() const { return memo_; }
    void SetMemo(TPullMemo* memo) { memo_ = memo; }
    void SetChangeSink(TFolderChangeSink* sink) { sink_ = sink; }

signals:
    void closedUp(bool accepted);
    // The frame changed its size: the owner places it again.
    void placeRequested();
    // The memo's text was set from the tree.
    void changed();
    // Members were moved or copied.
    void contentMoved();

public:
    // A dialog of the frame is open.
    bool Busy() const { return busy_ > 0; }
    // The folder this frame created last.
    const std::string& LastCreated() const { return lastCreated_; }

    // The nodes anew from the tree.
    void FillNodes();
    // Height from the number of nodes; the owner is asked to place the frame.
    void Relayout();
    // The memo's suggestions become the tree's folder names.
    void RefreshMemoItems();
    // The help context of the drop-down, of the folder dialog or (both
    // false) of the move dialog, from the tree's help callback; 0 without.
    int GetHelpContext(bool forDropDown, bool forFolderDialog) const;
    // Copies the nodes into a dialog's tree and preselects a folder (see
    // the rules of the dialogs).
    void CopyTreeTo(QTreeWidget* view, bool rename, bool preferLastCreated) const;
    // The folder of the selected node; none without a selection.
    util::TTrItem* SelectedFolder() const;

    // The four commands.
    void NewFolder();
    void DeleteFolder();
    void RenameFolder();
    void MoveContent();

    // Ends the drop-down (see above); a second call does nothing.
    void CloseUp(bool accepted);

    // Brings every open drop-down of the tree up to date: refilled, the
    // selected folder kept (by name) or else the first node selected.
    static void RefreshOpen(util::TTrTree& tree);
    // A new folder under the top folder, reported to the sink (may be none).
    static util::TTrItem* AddFolder(util::TTrTree& tree, const std::string& name, TFolderChangeSink* sink);
    // Replays a change received from elsewhere and refreshes the open
    // drop-downs of the tree; true when the tree changed.
    static bool ApplyChange(const util::TDodajUsunFolder& change, util::TTrTree& tree);

    TMyTreeView* TreeView() const { return tv_; }
    TMouseHook* MouseHook() const { return hook_.get(); }
    TMyLinkLabel* NewLink() const { return lbNowy_; }
    TMyLinkLabel* DeleteLink() const { return lbUsun_; }
    TMyLinkLabel* RenameLink() const { return lbZmien_; }
    TMyLinkLabel* MoveLink() const { return lbPrzenies_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class BusyHold;

    util::UserPrompts& prompts_;

    int RowHeight() const;
    int LinksHeight() const;
    void SelectNode(util::TTrItem* folder);
    void Report(util::TFolderChangeKind kind, const std::string& parent, const std::string& name,
                const std::string& oldName);
    void KeyDown(int& key);
    void KeyTimerFired();
    int HookProc(QEvent* event);

    util::TTrTree* tree_ = nullptr;
    std::string rootCaption_;
    TPullMemo* memo_ = nullptr;
    TFolderChangeSink* sink_ = nullptr;
    std::string lastCreated_;
    int busy_ = 0;
    bool closing_ = false;

    TMyPanel* pnlBg_;
    QWidget* pnlInBg_;
    TMyTreeView* tv_;
    TMyPanel* links_;
    TMyLinkLabel* lbNowy_;
    TMyLinkLabel* lbUsun_;
    TMyLinkLabel* lbZmien_;
    TMyLinkLabel* lbPrzenies_;
    QTimer tmC_;
    QTimer tmKey_;
    std::unique_ptr<TMouseHook> hook_;
};

}  // namespace orv::controls
