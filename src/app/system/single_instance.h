#pragma once

// One running instance per program file: the first run holds a lock file in
// the runtime folder and listens on a local socket beside it; a later run
// finds the lock taken, hands its command-line parameters over the socket
// (waiting up to 10 s) and ends.  The running instance gets them through
// ParametersReceived, each parameter a file to open.

#include <QObject>
#include <QStringList>

#include <filesystem>

class QLocalServer;

namespace orv::app {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The key names the lock and the socket: one per program file.
    explicit SingleInstance(QString key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // A key for the program file at this path (its path hashed, then "Sem").
    static QString KeyForProgram(const std::filesystem::path& executable);

    // True when no other run holds the lock: this one then keeps it and
    // listens for the parameters of later runs.
    [[nodiscard]] bool TryBecomeFirst();

    // Sends the parameters to the run that holds the lock and waits until it
    // has them; false when none answered within the time.
    static bool HandOver(const QString& key, const QStringList& parameters, int timeoutMs = 10000);

signals:
    void ParametersReceived(const QStringList& parameters);

private:
    void AcceptConnection();

    QString key_;
    int lockFd_ = -1;
    QLocalServer* server_ = nullptr;
};

}  // namespace orv::app
