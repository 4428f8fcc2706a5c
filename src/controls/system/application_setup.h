#pragma once

namespace orv::controls {

// What must be settled before the QApplication is created, both in the
// program and in the window tests: Qt WebEngine's sandbox refuses to start
// as root unless QTWEBENGINE_DISABLE_SANDBOX is set, and WebEngine widgets
// need Qt::AA_ShareOpenGLContexts.
void PrepareApplicationEnvironment();

// What must be settled right after the QApplication is created, in the
// program, the window tests, the gallery and the benchmarks alike.  The
// QApplication constructor sets the C library's locale from the environment
// (the program runs under pl_PL.UTF-8), so printf, strtod and the C
// libraries underneath (libxml2's XPath numbers, for one) would write and
// read numbers with a decimal comma.  This puts the numeric part back to
// "C" for the whole process; the rest of the locale stays the user's.  Our
// own code does not count on it: numbers that are stored, written to XML or
// PDF or read again go through std::to_chars / std::from_chars or
// QLocale::c(), and the user sees the separators of the format settings.
void RestoreNumericLocale();

}  // namespace orv::controls
