#pragma once

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"
#include "ui/main/MainWindow.h"

#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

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

// The window with its long-lived windows, translated to English as the program does once
// its windows exist.
inline std::unique_ptr<TScriptedMain> NewScriptedMain() {
    auto window = std::make_unique<TScriptedMain>();
    window->CreateLongLivedWindows();
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
    return window;
}

// Selects the rows of the contents list whose names are given, the first of them focused.
inline void SelectRows(QTreeView& list, const QStringList& names) {
    list.clearSelection();
    bool first = true;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        if (!names.contains(index.data().toString())) continue;
        const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        if (first)
            list.selectionModel()->setCurrentIndex(index, flags);
        else
            list.selectionModel()->select(index, flags);
        first = false;
    }
}
