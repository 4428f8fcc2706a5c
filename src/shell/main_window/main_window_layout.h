#pragma once

// The main window's own layout: the left panel gives way to a narrow hint
// strip when it is too narrow for the navigation (which then floats over
// the window while the mouse is on the strip, or on aLeft), the window
// state is checked once more after each resize of the right panel (tmState),
// the toolbar makes room beside a headline taller than itself with filler
// panels in its colours, and frames laid over the editor page hide the
// headline and the categories until the last of them has left.

#include "app/sections/editor_cover.h"

#include <QObject>
#include <QPointer>

class QAction;
class QTimer;
class QWidget;

namespace orv::shell {

class MainWindow;

// What the layout needs of the main window beyond its public face: the
// availability of the list's commands brought up to date.
class MainWindowLayoutHost {
public:
    virtual ~MainWindowLayoutHost() = default;
    virtual void UpdateActions() = 0;
};

class MainWindowLayout : public QObject, private app::EditorCoverTarget {
    Q_OBJECT

public:
    MainWindowLayout(MainWindow& window, MainWindowLayoutHost& host);
    ~MainWindowLayout() override;

    // The resize handlers and the state timer's tick.
    void LeftPanelResized();
    void LeftHintResized();
    void RightPanelResized();
    void StateTimerTick();
    void ToolbarResized();

    // Docks the navigation panel in the left panel (hidden, or docked), or
    // floats it over the window's left edge; the hint strip shows while the
    // panel is hidden.
    void ShowNavigationPanel(bool visible, bool docked);
    void UpdateNavigationHint();
    // The hint strip's text.
    std::string NavigationHint() const;
    bool HookOn() const { return hookOn_; }

    // A frame laid over the editor page covers it (true) and uncovers it
    // once (false) with what it saved.
    void CoverEditor(bool cover, app::SavedHeadline& saved);
    int CoverCount() const { return cover_.Count(); }

    QAction* Left() const { return aLeft_; }
    QTimer* StateTimer() const { return tmState_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // EditorCoverTarget
    void BeginHeadlineUpdate() override;
    void EndHeadlineUpdate() override;
    std::string HeadlineText() const override;
    model::SectionCode HeadlineSection() const override;
    void SetHeadline(const std::string& text, model::SectionCode section) override;
    void UpdateListButtons() override;
    bool OpenEntryHasCategories() const override;
    void SetCategoriesPanelVisible(bool visible) override;

    // Puts the left panel's contents into the navigation panel beside the
    // hint strip.
    void BuildLeftPanel();
    void BuildToolbarFillers();

    MainWindow& window_;
    MainWindowLayoutHost& host_;
    app::EditorCover cover_;
    QPointer<QWidget> pnlLeft_;
    QPointer<QWidget> pnlLeftMain_;
    QPointer<QWidget> pnlLeftZacheta_;
    QPointer<QWidget> lbLeftZacheta_;
    QPointer<QWidget> pnlRight_;
    QPointer<QWidget> fillerTop_;
    QPointer<QWidget> fillerBottom_;
    QAction* aLeft_ = nullptr;
    QTimer* tmState_ = nullptr;
    Qt::WindowStates laidOutState_ = Qt::WindowNoState;
    bool hookOn_ = false;
    bool floating_ = false;
};

}  // namespace orv::shell
