#pragma once

// Qt's own Polish texts (buttons and standard dialogs of Qt itself), from the
// translations folder of the Qt installation (qtbase_pl.qm).

class QCoreApplication;

namespace orv::app {

// True when the translation was found and installed.
bool InstallQtPolishTranslations(QCoreApplication& application);

}  // namespace orv::app
