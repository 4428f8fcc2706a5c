#pragma once

// Catches the addresses Qt itself would hand to the desktop
// (QDesktopServices::openUrl) for the schemes it is set up for, so that a
// test sees them and nothing is opened.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace orv::test {

class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(QStringList schemes) : schemes_(std::move(schemes))
    {
        for (const QString& scheme : schemes_)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlRecorder() override
    {
        for (const QString& scheme : schemes_)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }

private:
    QStringList schemes_;
};

}  // namespace orv::test
