// quenvar: the desktop program of Velmora File Encryption.
#include "ui/main/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenvar"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    return RunQuenvar();
}
