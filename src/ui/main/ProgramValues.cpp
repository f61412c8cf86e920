/*
 * Decides where the program's files live: MarkerFilePath picks between the program's own folder
 * and ConfigFolder, which SettingsFilePath uses in both cases.
 */
#include "ui/main/ProgramValues.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// ~/.config/quenvar, made when missing.
QString ConfigFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/quenvar");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

bool RunsFromBuildFolder(const QString& programDir) {
    if (programDir.isEmpty()) return false;
    // The walk starts at the folder itself, and the root is searched too before isRoot ends it.
    for (QDir folder(QFileInfo(programDir).absoluteFilePath());; folder.cdUp()) {
        if (folder.exists(QStringLiteral("CMakeCache.txt"))) return true;
        if (folder.isRoot()) return false;
    }
}

QString MarkerFilePath(const QString& name) {
    if (RunsFromBuildFolder(ProgramDir) && QFileInfo(ProgramDir).isWritable())
        return ProgramDir + u'/' + name;
    return ConfigFolder() + u'/' + name;
}

QString SettingsFilePath() {
    return ConfigFolder() + QStringLiteral("/quenvar.conf");
}
