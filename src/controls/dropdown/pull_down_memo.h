#pragma once

// TPullDownMemo: a drop-down memo whose arrow opens something a descendant
// supplies (a menu, a tree, a window) instead of the entry list.  Opening
// is deferred by 10 ms; then FillList runs.  While it runs, the release of
// the left mouse button anywhere resets the arrow button's pressed look;
// afterwards the button goes up and Enter is the window's again.
//
// TPullDownFiller is that deferred opening, shared with TPullDownMemo3.

#include "controls/dropdown/pull_memo.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace orv::controls {

class TMouseHook;
class TrmSpeedButton2;

class TPullDownFiller : public QObject {
    Q_OBJECT

public:
    struct Steps {
        // Shows the descendant's drop-down.
        std::function<void()> Fill;
        // After the fill: the button goes up, WantReturns is restored.
        std::function<void()> Finish;
        // The arrow button whose look the mouse release resets.
        std::function<TrmSpeedButton2*()> Button;
    };

    TPullDownFiller(QObject* owner, Steps steps);
    ~TPullDownFiller() override;

    // The drop-down handler: takes over opening and starts the 10 ms timer
    // (remembering whether a fill was running).
    void Request(bool& handled);
    bool Filling() const { return filling_; }
    bool HookOn() const;

private:
    void TimerFired();

    Steps steps_;
    QTimer timer_;
    std::unique_ptr<TMouseHook> hook_;
    bool filling_ = false;
    bool fillWasRunning_ = false;
};

class TPullDownMemo : public TPullMemo {
    Q_OBJECT

public:
    explicit TPullDownMemo(QWidget* parent = nullptr);

    bool Filling() const { return filler_.Filling(); }

protected:
    // Shows the descendant's own drop-down.
    virtual void FillList() = 0;

private:
    TPullDownFiller filler_;
};

}  // namespace orv::controls
