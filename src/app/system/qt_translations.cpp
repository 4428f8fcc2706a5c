/*
 * Loads Qt's Polish base texts and installs them for the application, or returns false when they
 * cannot be loaded.
 */
#include "app/system/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orv::app {

bool InstallQtPolishTranslations(QCoreApplication& application)
{
    // The application, as parent, deletes the translator at its own end.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace orv::app
