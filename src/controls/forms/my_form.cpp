#include "controls/forms/my_form.h"

#include "controls/main_form.h"
#include "controls/panels/colorizer.h"
#include "controls/system/form_placement.h"

#include <QEvent>
#include <QWhatsThis>

namespace orv::controls {

void SetHelpButton(QWidget* window, bool on) { window->setWindowFlag(Qt::WindowContextHelpButtonHint, on); }

bool HandleContextHelp(const QEvent* event, int helpContext)
{
    if (event->type() != QEvent::EnterWhatsThisMode && event->type() != QEvent::WhatsThis)
        return false;
    if (QWhatsThis::inWhatsThisMode())
        QWhatsThis::leaveWhatsThisMode();
    ShowHelpContext(helpContext);
    return true;
}

TMyForm::TMyForm(QWidget* parent) : QDialog(parent) { SetHelpButton(this, false); }

TMyForm::~TMyForm() { TColorizer::Forget(this); }

void TMyForm::SetHelpContext(int context)
{
    helpContext_ = context;
    SetHelpButton(this, context != 0);
}

void TMyForm::setVisible(bool visible)
{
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
