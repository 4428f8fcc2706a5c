#pragma once

namespace orv::controls {

// What must be settled before the QApplication is created, both in the
// program and in the window tests: Qt WebEngine's sandbox refuses to start
// as root unless QTWEBENGINE_DISABLE_SANDBOX is set, and WebEngine widgets
// need Qt::AA_ShareOpenGLContexts.
void PrepareApplicationEnvironment();

}  // namespace orv::controls
