#pragma once

// The warnings the program logs while a CapturedWarnings lives, each as
// "category: text".

#include <QtGlobal>

#include <string>
#include <vector>

// The warnings written while the object lives.
class CapturedWarnings {
public:
    CapturedWarnings() { previous_ = qInstallMessageHandler(&CapturedWarnings::Take); }
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Take(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg)
            Lines().push_back(std::string(context.category ? context.category : "") + ": " + text.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};
