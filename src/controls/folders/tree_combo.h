#pragma once

// TTreeCombo: turns a drop-down memo into a folder field: the memo shows a
// folder of a folder tree or AllText ("Wszystkie": all folders), its arrow
// drops down the tree of folders (TFComboDown) with its folder commands, and
// leaving the memo replaces a name that is no folder by the most similar
// folder name, or by AllText when none is similar enough.

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo2.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

namespace orv::controls {

class TFComboDown;
class TFolderChangeSink;
class TPullMemo;
class TPullMemo2;

class TTreeCombo : public QObject {
    Q_OBJECT

public:
    // The folder commands of its drop-down ask through `prompts`.
    explicit TTreeCombo(util::UserPrompts& prompts, QObject* owner = nullptr);
    ~TTreeCombo() override;

    TPullMemo2* Memo() const { return host_; }
    // Binds the host: the memo's enter, exit, change, drop-down and focus
    // query events become the tree combo's.
    void SetMemo(TPullMemo2* host);
    util::TTrTree* Tree() const { return tree_; }
    void SetTree(util::TTrTree* tree) { tree_ = tree; }
    // Where the drop-down reports folder changes (may be none).
    void SetChangeSink(TFolderChangeSink* sink) { sink_ = sink; }
    const std::string& AllText() const { return allText_; }
    void SetAllText(const std::string& text) { allText_ = text; }
    // The drop-down opens aligned to the field's left edge instead of its
    // right edge.
    bool RozwZLew() const { return rozwZLew_; }
    void SetRozwZLew(bool on) { rozwZLew_ = on; }

    // The folder shown; '' for AllText.
    std::string GetFolder() const;
    void SetFolder(const std::string& folder);
    // The check made on leaving the memo; Silent fires no event.
    void CheckText(bool silent);
    bool IsMemoFocused() const;
    bool IsDroppedDown() const { return down_ != nullptr; }
    // Set for 200 ms after the drop-down closed: a drop-down request then
    // does nothing.
    bool JustClosed() const { return justClosed_; }
    TFComboDown* DropDown() const { return down_; }

signals:
    // The folder changed; the memo was left; members were moved in the
    // drop-down.
    void changed();
    void exited();
    void przenZaw();

private:
    void FillItems();
    void ExitCheck(bool silent);
    void ShowTree(bool& handled);
    void PlaceTree();
    void TreeClosed(bool accept);
    void MemoChanged();
    void WriteText(const std::string& text);
    void FireChange();

    util::UserPrompts& prompts_;
    // The host and its memo may go before the folder field does.
    QPointer<TPullMemo2> host_;
    QPointer<TPullMemo> memo_;
    util::TTrTree* tree_ = nullptr;
    TFolderChangeSink* sink_ = nullptr;
    std::string allText_;
    QPointer<TFComboDown> down_;
    bool justClosed_ = false;
    bool rozwZLew_ = false;
    // Writes of the combo's own that the memo's change must not report.
    int quiet_ = 0;
    QTimer timer_;
};

}  // namespace orv::controls
