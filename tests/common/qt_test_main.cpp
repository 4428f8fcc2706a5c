/*
 * Sets up one QApplication for the whole test program and then runs all the tests in it.
 */
#include "controls/system/application_setup.h"
#include "controls/text/fonts.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char* argv[])
{
    // Window tests never need a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    orv::controls::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    // Must follow the constructor above, which switches the process to the system's locale.
    orv::controls::RestoreNumericLocale();
    QApplication::setApplicationName("Orvanta");
    orv::controls::InstallProgramFont();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
