/*
 * Makes a checkable command that keeps at most one templates page open and whose check mark tells
 * whether that page exists. A trigger either raises the open page or builds a new one, which
 * deletes itself on closing and thereby unchecks the command.
 */
#include "shell/mydocs/my_documents_action.h"

#include "controls/text/qt_text.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "shell/mydocs/my_documents_frame.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>

namespace orv::shell {

using namespace orv::literals;

QAction* InstallMyDocumentsAction(QMainWindow& window, util::UserPrompts& prompts)
{
    auto* action = new QAction(controls::ToQString("Szablony dokumentów"_w), &window);
    action->setObjectName("aMoje");
    action->setCheckable(true);
    window.addAction(action);
    // The QPointer turns null by itself when the page is destroyed, so the next trigger builds a
    // new one; the lambda's shared copy keeps it between triggers.
    auto frame = std::make_shared<QPointer<TFMojeDokumenty>>();
    QObject::connect(action, &QAction::triggered, &window, [&window, &prompts, action, frame] {
        if (*frame) {
            (*frame)->raise();
            // The click has already toggled the check mark off, though the page is still open.
            action->setChecked(true);
            return;
        }
        auto* page = new TFMojeDokumenty(prompts, {}, &window);
        page->setWindowFlag(Qt::Window);
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->setWindowTitle(controls::ToQString("Szablony dokumentów"_w));
        page->SetOnClose([page] { page->close(); });
        QObject::connect(page, &QObject::destroyed, action, [action] { action->setChecked(false); });
        try {
            page->Open();
        } catch (const Error& error) {
            // The page is not yet stored in frame, so a later trigger starts afresh.
            delete page;
            action->setChecked(false);
            prompts.Show(error.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
            return;
        }
        *frame = page;
        action->setChecked(true);
        page->resize(720, 480);
        page->show();
    });
    return action;
}

}  // namespace orv::shell
