// Adding a folder tree from the window, as its Add command does it, with the
// window shown: the component's events, the contents list, the folder tree and
// the output log all take part. Prints the wall and processor time of the command in
// seconds and the entries added; bench/run.py sets them beside `zyk add` of the same tree.
//
//     velmora_window_add NEW-ARCHIVE FOLDER      (QT_QPA_PLATFORM=offscreen without a display)
#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"
#include "ui/dialogs/FolderSelection.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// The window with its file and add dialogs answered as a user would answer them.
class TAnsweredMain : public TMain {
public:
    TAnsweredMain(QString archive, QString folder)
        : archive_(std::move(archive)), folder_(std::move(folder)) {}

protected:
    int ExecDialog(QDialog& dialog) override {
        if (dialog.objectName() != QLatin1String("Add")) return QDialog::Rejected;
        dialog.findChild<TFolderSelection*>(QStringLiteral("Folders"))->SetDirectory(folder_);
        dialog.findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("*.*"));
        return QDialog::Accepted;
    }
    QString AskArchiveName(TArchiveNameDialog) override { return archive_; }

private:
    QString archive_;
    QString folder_;
};

} // namespace

int main(int argc, char** argv) {
    // The window's settings go to a folder of their own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velmora_window_add NEW-ARCHIVE FOLDER\n");
        return 2;
    }
    TAnsweredMain window(QFileInfo(args[1]).absoluteFilePath(),
                         QFileInfo(args[2]).absoluteFilePath());
    window.CreateLongLivedWindows();
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
    window.show();
    QApplication::processEvents();
    window.findChild<QAction*>(QStringLiteral("Newarchive1"))->trigger();
    if (!window.Archiver1.Active()) {
        std::fprintf(stderr, "velmora_window_add: the archive could not be created\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    window.findChild<QAction*>(QStringLiteral("Add1"))->trigger();
    // What the add left for the window to draw belongs to it too.
    QApplication::processEvents();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("%.3f %.3f %d\n", seconds, cpu, window.Archiver1.FileCount());
    return 0;
}
