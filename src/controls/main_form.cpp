/*
 * Holds the main window and the help handler in function-local statics, built at first use, so no
 * order of static initialisation matters. The QPointer clears itself, so MainForm gives null once
 * the window is destroyed.
 */
#include "controls/main_form.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace orv::controls {

namespace {
QPointer<QWidget>& MainFormPointer()
{
    static QPointer<QWidget> form;
    return form;
}
std::function<void(int)>& HelpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}
}  // namespace

void SetMainForm(QWidget* form) { MainFormPointer() = form; }

QWidget* MainForm() { return MainFormPointer().data(); }

void SetHelpHandler(std::function<void(int)> handler) { HelpHandler() = std::move(handler); }

void ShowHelpContext(int helpContext)
{
    if (HelpHandler())
        HelpHandler()(helpContext);
}

}  // namespace orv::controls
