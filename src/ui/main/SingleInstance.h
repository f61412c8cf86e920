#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// Keeps the program to one instance per user. The first instance holds a lock file and
// listens on a local socket beside it, in a folder of the user alone; a later one finds
// the lock taken and hands its request to the first over the socket: come to the front,
// or open an archive.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the user's instance name; the default includes the user id. archive: the
    // archive this start was asked to open (absolute), or empty.
    explicit TSingleInstance(const QString& name = DefaultName(), const QString& archive = {},
                             QObject* parent = nullptr);
    ~TSingleInstance() override;

    // False when another instance runs.
    bool IsFirst() const { return first_; }
    // True when another instance runs and took this start's archive to open it.
    bool Handed() const { return handed_; }

    static QString DefaultName();
    // The folder of the lock and the socket: the session's runtime folder, or a folder
    // of the user alone in the temporary folder; empty when neither can be had safely.
    static QString Folder();

signals:
    // Another start of the program asked this instance to come to the front.
    void ActivationRequested();
    // Another start asked this instance to open an archive.
    void OpenRequested(const QString& archive);

private:
    void Listen();
    void HandToFirst(const QString& archive);

    QString path_; // the folder and the name, without ".lock" or ".socket"
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool first_ = false;
    bool handed_ = false;
};
