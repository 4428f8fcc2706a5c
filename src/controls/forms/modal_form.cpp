/*
 * Puts a dialog into an application-modal state and takes it out again, remembering in between
 * which window was active. BeginModal and EndModal form a pair: the first sets modal_, which
 * refuses another BeginModal until the second clears it. Help events and activation changes are
 * looked at here before QDialog handles them.
 */
#include "controls/forms/modal_form.h"

#include "controls/forms/my_form.h"
#include "controls/main_form.h"
#include "controls/panels/colorizer.h"

#include <QApplication>
#include <QEvent>
#include <QMetaMethod>

namespace orv::controls {

TModalForm::TModalForm(QWidget* parent) : QDialog(parent)
{
    resize(304, 204);
    SetHelpButton(this, false);
}

TModalForm::~TModalForm() { TColorizer::Forget(this); }

void TModalForm::BeginModal()
{
    if (isVisible() || !isEnabled() || modal_)
        throw InvalidOperation("Cannot make a visible window modal");
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    modal_ = true;
    activeBefore_ = QApplication::activeWindow();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Qt applies a new modality when a window is shown, so this must precede show().
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    setResult(0);
}

void TModalForm::EndModal()
{
    // When the user has already moved to another window, closing must not pull the focus back to
    // the remembered one.
    if (!isActiveWindow())
        activeBefore_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (activeBefore_)
        activeBefore_->activateWindow();
    activeBefore_ = nullptr;
    modal_ = false;
}

void TModalForm::SetHelpContext(int context)
{
    helpContext_ = context;
    SetHelpButton(this, context != 0);
}

void TModalForm::ContextHelpRequested() { ShowHelpContext(helpContext_); }

bool TModalForm::event(QEvent* event) { return HandleContextHelp(event, helpContext_) || QDialog::event(event); }

void TModalForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange &&
        isSignalConnected(QMetaMethod::fromSignal(&TModalForm::activationChanged))) {
        emit activationChanged(isActiveWindow(), QApplication::activeWindow());
        return;
    }
    QDialog::changeEvent(event);
}

}  // namespace orv::controls
