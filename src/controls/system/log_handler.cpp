/*
 * Routes Qt's messages into the platform log. InstallLogHandler opens the file first and then
 * registers WriteMessage, so messages arriving after registration find the log already set up.
 */
#include "controls/system/log_handler.h"

#include "platform/log.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <string>

namespace orv::controls {
namespace {

const char* LevelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "message";
}

void WriteMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QString text = message;
    // Line feeds become spaces to keep one message on one line.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const char* category = context.category != nullptr ? context.category : "default";
    platform::LogLineUtf8(std::string(LevelName(type)) + " " + category + ": " + text.toStdString());
    // The process ends here, after the fatal message has been handed to the log.
    if (type == QtFatalMsg) {
        std::abort();
    }
}

}  // namespace

bool InstallLogHandler(const std::filesystem::path& logFile)
{
    const bool opened = platform::OpenLogFile(logFile);
    // The handler is installed even when opening failed; the result only informs the caller.
    qInstallMessageHandler(WriteMessage);
    return opened;
}

}  // namespace orv::controls
