/*
 * Gives dialogs their shared behaviour: a help button that follows the help context, a size
 * dictated by the layout, and preparation at each showing. The help functions stand outside
 * TMyForm so that TModalForm can use them too.
 */
#include "controls/forms/my_form.h"

#include "controls/main_form.h"
#include "controls/panels/colorizer.h"
#include "controls/system/form_placement.h"

#include <QEvent>
#include <QLayout>
#include <QWhatsThis>

#include <algorithm>

namespace orv::controls {

void SetHelpButton(QWidget* window, bool on) { window->setWindowFlag(Qt::WindowContextHelpButtonHint, on); }

bool HandleContextHelp(const QEvent* event, int helpContext)
{
    if (event->type() != QEvent::EnterWhatsThisMode && event->type() != QEvent::WhatsThis)
        return false;
    // Leaves the mode at once, so the help opens directly instead of waiting for the user to pick
    // a control.
    if (QWhatsThis::inWhatsThisMode())
        QWhatsThis::leaveWhatsThisMode();
    ShowHelpContext(helpContext);
    return true;
}

namespace {

// Fixes its window to the size of the window's layout each time the layout
// asks for another size.
class LayoutSizeHolder : public QObject {
public:
    // The minimum size must be read before the first Hold, because setFixedSize overwrites it;
    // read later, the window could never shrink again.
    explicit LayoutSizeHolder(QWidget* window) : QObject(window), window_(window), least_(window->minimumSize())
    {
        window->installEventFilter(this);
        Hold();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish))
            Hold();
        return false;
    }

private:
    void Hold()
    {
        QLayout* layout = window_->layout();
        if (!layout)
            return;
        layout->activate();
        const QSize hint = layout->totalSizeHint().expandedTo(layout->totalMinimumSize());
        const int width = std::max(hint.width(), least_.width());
        int height = std::max(hint.height(), least_.height());
        // Wrapped text needs its height for the final width: a hint of 300 by 100 that needs 130
        // at width 300 gives 300 by 130.
        if (layout->hasHeightForWidth())
            height = std::max(height, layout->totalHeightForWidth(width));
        window_->setFixedSize(width, height);
    }

    QWidget* window_;
    QSize least_;
};

}  // namespace

void HoldLayoutSize(QWidget* window) { new LayoutSizeHolder(window); }

TMyForm::TMyForm(QWidget* parent) : QDialog(parent) { SetHelpButton(this, false); }

TMyForm::~TMyForm() { TColorizer::Forget(this); }

void TMyForm::SetHelpContext(int context)
{
    helpContext_ = context;
    SetHelpButton(this, context != 0);
}

void TMyForm::setVisible(bool visible)
{
    // Runs only on the change from hidden to visible, so showing a visible form again does not
    // move it.
    if (visible && !isVisible()) {
        FormShow();
        PlaceFormOnMonitor(this);
        TColorizer::ColorizeForm(this);
    }
    QDialog::setVisible(visible);
}

void TMyForm::ContextHelpRequested() { ShowHelpContext(helpContext_); }

bool TMyForm::event(QEvent* event) { return HandleContextHelp(event, helpContext_) || QDialog::event(event); }

}  // namespace orv::controls
