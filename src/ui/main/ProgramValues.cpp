/*
 * Builds marker file paths from ProgramDir afresh on each call; while that is empty, the
 * configuration folder serves.
 */
#include "ui/main/ProgramValues.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString MarkerFilePath(const QString& name) {
    if (!ProgramDir.isEmpty() && QFileInfo(ProgramDir).isWritable())
        return ProgramDir + u'/' + name;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/quenvar");
    // QFile creates no missing folders, so writing a first marker would fail without this.
    QDir().mkpath(folder);
    return folder + u'/' + name;
}
