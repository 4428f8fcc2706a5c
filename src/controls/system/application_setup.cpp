/*
 * Settles process-wide state on either side of creating the QApplication; a
 * QTWEBENGINE_DISABLE_SANDBOX value already in the environment wins, since setenv does not
 * overwrite.
 */
#include "controls/system/application_setup.h"

#include <QCoreApplication>

#include <unistd.h>

#include <clocale>
#include <cstdlib>

namespace orv::controls {

void PrepareApplicationEnvironment()
{
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void RestoreNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace orv::controls
