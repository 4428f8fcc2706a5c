#pragma once

// TMemMemo: a memo that remembers the texts a user entered and offers them
// again next time.  Its entries (the suggestion list that TMemo2 publishes as
// Items) are kept by the program's TMemUtils under the key MemID; memos of
// the same key with MemGroup on share one list.
//
// Mem is on exactly while the memo is in the registry of a TMemUtils.
// Switching it on registers the memo with the TMemUtils the main window has
// set (see mem_utils.h); without one it stays off.  On focus the memo's
// entries are read from the store (once until the next reset); on leaving a
// grouped memo its list, with the current text added, goes to the others of
// its group.  A window saves the entries when the user accepts it
// (TMemUtils::SaveMems, then ResetMems).

#include "controls/memos/dfw_memo.h"
#include "util/lists/string_list.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>

namespace orv::controls {

class TMemUtils;

// Veto on remembering a text: false keeps it out of the entries.
using TAddMemEvent = std::function<bool(const std::string& text)>;

class TMemMemo : public TDFWMemoes {
    Q_OBJECT

public:
    explicit TMemMemo(QWidget* parent = nullptr);
    ~TMemMemo() override;

    bool Mem() const { return registry_ != nullptr; }
    void SetMem(bool on);
    // The key of the memo's entries; '' while Mem is off.  Reading it with
    // Mem on draws a new five-character key when the key is empty or (with
    // MemGroup off) another registered memo has an equal key.
    std::string MemID();
    void SetMemID(const std::string& memID);
    bool MemGroup() const { return memGroup_; }
    void SetMemGroup(bool on);
    // Most entries kept.
    int MemSize() const { return memSize_; }
    void SetMemSize(int size);
    // Switches remembering on under a fixed key, the entries shared with
    // the fields of that key in other windows (MemGroup): the window that
    // closes and the next one that opens may hold such a field at once,
    // and neither may take the key from the other.  Nothing without the
    // program's TMemUtils.
    void RememberAs(const std::string& memID, int memSize = 50);

    // Which window's entries the memo belongs to (TMemoSelection::msOwned):
    // the object given here, else the memo's window.  A form laid into
    // another window (the document editor on the main window's page) is not
    // the window of its memos: it sets itself as their owner or hands them
    // over as a list.
    QObject* Owner() const;
    void SetOwner(QObject* owner) { owner_ = owner; }

    TAddMemEvent OnAddMem;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The entries: suggestions and remembered texts, newest first.
    util::TStringList items_;

private:
    friend class TMemUtils;

    TMemUtils* registry_ = nullptr;
    QPointer<QObject> owner_;
    std::string memID_;
    bool memGroup_ = false;
    int memSize_ = 50;
    // Read from the store since the last reset.
    bool loaded_ = false;
    // Nothing to write; cleared when the entries are read.
    bool saved_ = true;
    // items_ still holds the list given by the form or the code.
    bool itemsPristine_ = true;
    // The user deleted an entry.
    bool modified_ = false;
};

}  // namespace orv::controls
