/*
 * Connects the shared deferred opener to a host control: the request comes from the inner memo's
 * OnPullDown, FillList shows the drop-down, and afterwards the host's button goes up and the inner
 * memo gets its WantReturns back.
 */
#include "controls/dropdown/pull_down_memo3.h"

#include "controls/buttons/speed_buttons.h"

namespace orv::controls {

TPullDownMemo3::TPullDownMemo3(QWidget* parent)
    : TPullMemo3(parent), filler_(this, {.Fill = [this] { FillList(); },
                                         .Finish =
                                             [this] {
                                                 SetBtnDown(false);
                                                 Memo()->RestoreWantReturns();
                                             },
                                         .Button = [this] { return Button(); }})
{
    Memo()->OnPullDown = [this](TPullMemo&, bool& handled) { filler_.Request(handled); };
}

}  // namespace orv::controls
