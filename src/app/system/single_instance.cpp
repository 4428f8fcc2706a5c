/*
 * Lets one run of the program be the first and receive the parameters of later ones.
 * TryBecomeFirst settles the question with a file lock and only then listens on a local socket;
 * HandOver is the sending side, which waits for an answer. Lock and socket are both named after
 * the key, so the two sides must use the same one.
 */
#include "app/system/single_instance.h"

#include "platform/folders.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orv::app {

namespace {

std::filesystem::path InstanceFolder() { return platform::EnsureFolder(platform::RuntimeFolder() / "orvanta"); }

QString SocketName(const QString& key)
{
    return QString::fromStdString((InstanceFolder() / (key.toStdString() + ".sock")).string());
}

}  // namespace

SingleInstance::SingleInstance(QString key, QObject* parent) : QObject(parent), key_(std::move(key)) {}

SingleInstance::~SingleInstance()
{
    // Closed while the lock is still held, so that the closing cannot touch the socket of the next
    // first run.
    if (server_)
        server_->close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString SingleInstance::KeyForProgram(const std::filesystem::path& executable)
{
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(executable.string()), QCryptographicHash::Sha1);
    // Sixteen hex digits are the first eight bytes of the hash, which keeps the file names short.
    return QString::fromLatin1(hash.toHex().left(16)) + "Sem";
}

bool SingleInstance::TryBecomeFirst()
{
    if (lockFd_ >= 0)
        return true;
    const std::filesystem::path lockFile = InstanceFolder() / (key_.toStdString() + ".lock");
    // O_CLOEXEC keeps started programs from inheriting the descriptor, which would hold the lock
    // after this run ends.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;  // No lock to be had: run alone rather than not at all.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    const QString name = SocketName(key_);
    // A socket left by a run that ended without closing it.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnection);
    server_->listen(name);
    return true;
}

void SingleInstance::AcceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QStringList parameters;
            in >> parameters;
            // The list may arrive in pieces: an incomplete read is rolled back and tried again at
            // the next readyRead.
            if (!in.commitTransaction())
                return;
            // Answered before the signal, so that the sender does not wait for its handlers.
            socket->write("1");
            socket->flush();
            emit ParametersReceived(parameters);
        });
    }
}

bool SingleInstance::HandOver(const QString& key, const QStringList& parameters, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(SocketName(key));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << parameters;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Each of the three waits has the full timeout, so 1000 ms can add up to about 3000 ms.
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.read(1) == "1";
}

}  // namespace orv::app
