// A drop target in a program of its own, as a file manager is: it takes the files dropped on
// its window over the desktop's drag protocol, and prints each dropped item with what it holds
// ("file PATH SIZE", one line a file, paths below the dropped item's folder), then "done".
// It prints "ready" once its window is on the screen, and ends after the drop.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class TTarget : public QWidget {
public:
    TTarget() {
        setAcceptDrops(true);
        setWindowFlags(Qt::FramelessWindowHint);
        setGeometry(680, 20, 100, 100);
    }

protected:
    void showEvent(QShowEvent*) override {
        QTimer::singleShot(200, this, [] { Print(QStringLiteral("ready")); });
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        for (const QUrl& url : event->mimeData()->urls()) {
            const QFileInfo item(url.toLocalFile());
            const QDir base = item.dir();
            if (item.isFile())
                Print(QStringLiteral("file %1 %2").arg(item.fileName()).arg(item.size()));
            QDirIterator inside(item.filePath(), QDir::Files, QDirIterator::Subdirectories);
            while (inside.hasNext()) {
                const QFileInfo file(inside.next());
                Print(QStringLiteral("file %1 %2")
                          .arg(base.relativeFilePath(file.filePath()))
                          .arg(file.size()));
            }
        }
        Print(QStringLiteral("done"));
        event->acceptProposedAction();
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TTarget target;
    target.show();
    // Never left running by a test that went wrong.
    QTimer::singleShot(30000, &app, &QApplication::quit);
    return app.exec();
}
