/*
 * Makes a drop-down memo host with its own memo inside, passes the memo's signals on as the host's
 * own and keeps typed text among the memo's entries.
 */
#include "controls/dropdown/pull_memo3.h"

#include "util/text/text_helpers.h"

namespace orv::controls {

TPullMemo3::TPullMemo3(QWidget* parent) : TPullMemo2(parent)
{
    setObjectName(QStringLiteral("PullMemo3"));
    auto* memo = new TPullMemo(this);
    SetMemo(memo);
    // The host passes the focus on to its memo.
    setFocusProxy(memo);
    connect(memo, &TPullMemo::fieldChanged, this, &TPullMemo3::fieldChanged);
    connect(memo, &TPullMemo::closedUp, this, &TPullMemo3::closedUp);
    connect(memo, &TPullMemo::listCreated, this, &TPullMemo3::listCreated);
    connect(memo, &TPullMemo::entered, this, &TPullMemo3::entered);
    connect(memo, &TPullMemo::exited, this, &TPullMemo3::exited);
    // Sets only the height, to what the memo reports as one line at its default height; the width
    // stays as the base class left it.
    resize(width(), memo->OneLineHeight(memo->DefaultHeight()));
}

TPullMemo3::~TPullMemo3() { disconnect(Memo(), nullptr, this, nullptr); }

void RememberPullMemoText(TPullMemo3& memo)
{
    const std::string text = memo.GetText();
    const std::string trimmed = util::Trim(text);
    if (!trimmed.empty() && memo.GetItems().IndexOf(text) < 0)
        memo.GetItems().Insert(0, trimmed);
}

}  // namespace orv::controls
