#pragma once

// TPullDownMemo3: the form's drop-down memo whose arrow opens something a
// descendant supplies instead of the entry list (see TPullDownMemo).

#include "controls/dropdown/pull_down_memo.h"
#include "controls/dropdown/pull_memo3.h"

namespace orv::controls {

class TPullDownMemo3 : public TPullMemo3 {
    Q_OBJECT

public:
    explicit TPullDownMemo3(QWidget* parent = nullptr);

    bool Filling() const { return filler_.Filling(); }

protected:
    // Shows the descendant's own drop-down.
    virtual void FillList() = 0;

private:
    TPullDownFiller filler_;
};

}  // namespace orv::controls
