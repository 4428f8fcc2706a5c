/*
 * Connects three Qt event sources to the transport: a directory change scans at once, one timer
 * polls, and the other looks for a folder that came back.
 */
#include "app/network/network_folder_watcher.h"

namespace orv::app {

NetworkFolderWatcher::NetworkFolderWatcher(TKatalogSieciowy& katalog, QObject* parent)
    : QObject(parent), katalog_(katalog)
{
    poll_.setInterval(500);
    reconnect_.setInterval(5000);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { katalog_.ReceiveScan(); });
    connect(&poll_, &QTimer::timeout, this, [this] { PollOnce(); });
    connect(&reconnect_, &QTimer::timeout, this, [this] {
        // QFileSystemWatcher drops a directory that disappears from disk, so once the folder is
        // back its path must be added again or change notices would stop.
        if (katalog_.Reconnect())
            Rearm();
    });
}

void NetworkFolderWatcher::Rearm()
{
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (katalog_.IsActive())
        watcher_.addPath(QString::fromStdString(katalog_.SharedFolder().string()));
}

void NetworkFolderWatcher::Follow()
{
    Rearm();
    if (katalog_.IsActive()) {
        poll_.start();
        reconnect_.start();
    } else {
        poll_.stop();
        reconnect_.stop();
    }
}

}  // namespace orv::app
