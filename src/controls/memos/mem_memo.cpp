/*
 * Keeps a memo's side of remembering: whether it is registered, its key, its group and its list
 * size. Registration is the switch: while registry_ is null, setting the key or size changes this
 * memo alone, and MemID empties the key. In a group, key and size changes are copied to the other
 * members. Focus events hand the memo to the registry, which loads entries on entry and shares
 * them on exit.
 */
#include "controls/memos/mem_memo.h"

#include "controls/memos/mem_utils.h"
#include "util/random_bytes.h"
#include "util/text/locale_compare.h"

#include <QFocusEvent>

namespace orv::controls {

TMemMemo::TMemMemo(QWidget* parent) : TDFWMemoes(parent) {}

TMemMemo::~TMemMemo()
{
    // The registry holds plain pointers, so the memo must leave it before it is gone.
    if (registry_)
        registry_->Unregister(this);
}

void TMemMemo::SetMem(bool on)
{
    if (on) {
        if (!registry_) {
            TMemUtils* memUtils = MemUtils();
            if (!memUtils)
                return;
            memUtils->Register(this);
        }
        (void)MemID();
    } else {
        if (registry_)
            registry_->Unregister(this);
        memGroup_ = false;
    }
}

std::string TMemMemo::MemID()
{
    if (!registry_) {
        memID_.clear();
        return {};
    }
    // A drawn key is tested again by the same loop, so a draw equal to another memo's key is
    // repeated.
    while (memID_.empty() || (!memGroup_ && registry_->FindMemo(memID_, this))) {
        std::string bytes;
        util::GetRandomBytes(5, bytes);
        memID_ = util::AnsiUpperCase(util::BytesToAlnum(bytes));
    }
    return memID_;
}

void TMemMemo::SetMemID(const std::string& memID)
{
    if (memID == memID_)
        return;
    if (memGroup_ && registry_) {
        if (const TMemMemo* other = registry_->FindMemo(memID, this))
            memSize_ = other->memSize_;
        for (TMemMemo* memo : registry_->GroupMemos(memID_, nullptr))
            memo->memID_ = memID;
    }
    memID_ = memID;
}

void TMemMemo::SetMemGroup(bool on)
{
    on = on && Mem();
    if (on == memGroup_)
        return;
    // Set before MemID runs, because a memo leaving its group then finds its old key still in use
    // there and draws its own.
    memGroup_ = on;
    (void)MemID();
}

void TMemMemo::SetMemSize(int size)
{
    if (size == memSize_)
        return;
    if (memGroup_ && registry_)
        for (TMemMemo* memo : registry_->GroupMemos(memID_, nullptr))
            memo->memSize_ = size;
    memSize_ = size;
}

void TMemMemo::RememberAs(const std::string& memID, int memSize)
{
    SetMem(true);
    if (!Mem())
        return;
    // Grouped first, so that the key is shared, not replaced by a drawn one.
    SetMemGroup(true);
    SetMemID(memID);
    // Comes after the key, since SetMemID may take over the size of a memo already using it.
    SetMemSize(memSize);
}

QObject* TMemMemo::Owner() const
{
    if (owner_)
        return owner_.data();
    return window();
}

void TMemMemo::focusInEvent(QFocusEvent* event)
{
    TDFWMemoes::focusInEvent(event);
    // A popup menu of the field takes the focus only for a moment.
    if (registry_ && event->reason() != Qt::PopupFocusReason)
        registry_->LoadMem(this);
}

void TMemMemo::focusOutEvent(QFocusEvent* event)
{
    TDFWMemoes::focusOutEvent(event);
    if (registry_ && event->reason() != Qt::PopupFocusReason)
        registry_->MemoExit(this);
}

}  // namespace orv::controls
