#include "ui/main/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 1000;
const QByteArray kActivate = "activate\n";
const QByteArray kOpen = "open ";
const QByteArray kTaken = "taken\n";

// A folder only this user can reach: ours, no link, no access for others.
bool IsPrivateFolder(const QString& folder) {
    struct stat status {};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

} // namespace

QString TSingleInstance::DefaultName() {
    return QStringLiteral("quenvar-%1").arg(::getuid());
}

QString TSingleInstance::Folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    // Without a runtime folder of the session: one of our own in the temporary folder,
    // which nobody else may have made for us.
    const QString folder = QDir::tempPath() + QStringLiteral("/quenvar-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return IsPrivateFolder(folder) ? folder : QString();
}

TSingleInstance::TSingleInstance(const QString& name, const QString& archive, QObject* parent)
    : QObject(parent) {
    const QString folder = Folder();
    if (folder.isEmpty()) {
        // Nowhere safe to meet another instance: this one runs on its own.
        first_ = true;
        return;
    }
    path_ = folder + u'/' + name;
    lock_ = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
    // A lock left by an instance that died is taken over (its process no longer exists).
    first_ = lock_->tryLock(0);
    if (first_)
        Listen();
    else
        HandToFirst(archive);
}

TSingleInstance::~TSingleInstance() = default;

void TSingleInstance::Listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString socket = path_ + QStringLiteral(".socket");
    // Holding the lock, any socket of that name is a leftover of a crashed instance.
    QLocalServer::removeServer(socket);
    server_->listen(socket);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine()) return;
                const QByteArray line = client->readLine();
                if (line == kActivate) {
                    emit ActivationRequested();
                } else if (line.startsWith(kOpen) && line.endsWith('\n')) {
                    // The answer goes first: opening may ask the user, and the other
                    // start waits only a moment.
                    client->write(kTaken);
                    client->flush();
                    const QString archive = QFile::decodeName(line.mid(kOpen.size()).chopped(1));
                    QMetaObject::invokeMethod(
                        this, [this, archive] { emit OpenRequested(archive); },
                        Qt::QueuedConnection);
                }
            });
        }
    });
}

void TSingleInstance::HandToFirst(const QString& archive) {
    QLocalSocket socket;
    socket.connectToServer(path_ + QStringLiteral(".socket"));
    if (!socket.waitForConnected(kWaitMs)) return;
    // A name with a line break cannot be handed over: the first is only brought forward.
    if (archive.isEmpty() || archive.contains(u'\n')) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kWaitMs);
    } else {
        socket.write(kOpen + QFile::encodeName(archive) + '\n');
        socket.waitForBytesWritten(kWaitMs);
        // Quiet only once the first has the archive: else this start says why it ends.
        while (!socket.canReadLine() && socket.waitForReadyRead(kWaitMs)) {
        }
        handed_ = socket.canReadLine() && socket.readLine() == kTaken;
    }
    socket.disconnectFromServer();
}
