#include "controls/forms/desktop_hooks.h"

#include "controls/forms/my_dialogs.h"
#include "controls/system/system_services_qt.h"
#include "platform/win1250.h"
#include "util/hooks/ui_hooks.h"

#include <QGuiApplication>

#include <string>

namespace orv::controls {

using namespace orv::literals;

void InstallDesktopHooks()
{
    util::SetBusyCursor([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    util::SetFileTypeNameSource(MimeFileTypeName);
    util::SetRetryQuestion([](const std::string& text) {
        return MyDlg().MessageDlg(text, MsgDlgType::kWarning, 0, {.CustomButtons = "Ponów próbę,Zamknij"_w}) ==
               mrFirstCustom;
    });
}

}  // namespace orv::controls
