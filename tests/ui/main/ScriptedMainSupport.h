#pragma once

#include "ui/main/MainWindow.h"

#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>

#include <functional>

// The main window with its dialogs answered by the test.
class TScriptedMain : public TMain {
public:
    // Per dialog object name: sets the controls and returns the dialog's result.
    QHash<QString, std::function<int(QDialog&)>> Answers;
    QString ArchiveName;
    QStringList Shown;
    // Stands for the drop target of a drag; without it every drag is cancelled.
    std::function<Qt::DropAction(QDrag&)> DropTarget;

protected:
    int ExecDialog(QDialog& dialog) override {
        Shown << dialog.objectName();
        const auto answer = Answers.constFind(dialog.objectName());
        return answer == Answers.constEnd() ? QDialog::Rejected : (*answer)(dialog);
    }
    QString AskArchiveName(TArchiveNameDialog) override { return ArchiveName; }
    Qt::DropAction ExecDrag(QDrag& drag) override {
        return DropTarget ? DropTarget(drag) : Qt::IgnoreAction;
    }
};

inline void WriteFile(const QString& path, const QByteArray& data = "data") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A control of a window, found by its object name.
template <class T>
T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}
