#include "ui/main/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr int kWaitMs = 1000;
const QByteArray kActivate = "activate\n";

QString LockPath(const QString& name) {
    // Without a runtime folder of the session the temporary folder serves; the name
    // carries the user id either way.
    const QString folder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                               ? QDir::tempPath()
                               : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder + u'/' + name + QStringLiteral(".lock");
}

} // namespace

QString TSingleInstance::DefaultName() {
    return QStringLiteral("quenvar-%1").arg(::getuid());
}

TSingleInstance::TSingleInstance(const QString& name, QObject* parent)
    : QObject(parent), name_(name), lock_(LockPath(name)) {
    // A lock left by an instance that died is taken over (its process no longer exists).
    first_ = lock_.tryLock(0);
    if (first_)
        Listen();
    else
        AskFirstToActivate();
}

TSingleInstance::~TSingleInstance() = default;

void TSingleInstance::Listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, any socket of that name is a leftover of a crashed instance.
    QLocalServer::removeServer(name_);
    server_->listen(name_);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().contains(kActivate.trimmed())) emit ActivationRequested();
            });
        }
    });
}

void TSingleInstance::AskFirstToActivate() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kWaitMs)) return;
    socket.write(kActivate);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
}
