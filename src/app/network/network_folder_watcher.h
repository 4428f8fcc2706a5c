#pragma once

// Drives the transport of the shared network folder from Qt's event loop:
// a file-system watcher on the shared folder (sub-folders not watched), and
// beside it the 500 ms poll (network file systems often send no change
// notices) and the 5000 ms reconnect check.

#include "app/network/network_folder.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace orv::app {

class NetworkFolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit NetworkFolderWatcher(TKatalogSieciowy& katalog, QObject* parent = nullptr);

    // Follows the transport's state: call after every Start.
    void Follow();
    bool Watching() const { return poll_.isActive(); }
    // What the poll timer does at each tick.
    void PollOnce() { katalog_.Poll(); }

private:
    void Rearm();

    TKatalogSieciowy& katalog_;
    QFileSystemWatcher watcher_;
    QTimer poll_;
    QTimer reconnect_;
};

}  // namespace orv::app
