#pragma once

// A bare host for one memo, standing in for the drop-down memo's panel: the
// memo fills it, so the host's height is what the fitting memo asks for.

#include "controls/memos/memo2.h"
#include "controls/memos/memo_host.h"

#include <QResizeEvent>
#include <QWidget>

namespace orv::test {

class MemoTestHost : public QWidget, public controls::TMemoHost {
public:
    explicit MemoTestHost(QWidget* parent) : QWidget(parent), memo(new controls::TMemo2(this))
    {
        memo->SetBorderStyle(controls::TBorderStyle::bsNone);
        resize(160, memo->OneLineHeight(memo->DefaultHeight()));
    }
    controls::TMemMemo* HostedMemo() const override { return memo; }

    controls::TMemo2* memo;

protected:
    void resizeEvent(QResizeEvent*) override { memo->setGeometry(rect()); }
};

}  // namespace orv::test
