#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// Keeps the program to one instance per user. The first instance holds a lock file and
// listens on a local socket; a later one finds the lock taken, asks the first one over
// the socket to come to the front, and learns that it must end.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the user's instance name; the default includes the user id.
    explicit TSingleInstance(const QString& name = DefaultName(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // False when another instance runs (it has been asked to come to the front).
    bool IsFirst() const { return first_; }

    static QString DefaultName();

signals:
    // Another start of the program asked this instance to come to the front.
    void ActivationRequested();

private:
    void Listen();
    void AskFirstToActivate();

    QString name_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    bool first_ = false;
};
