#include "ui/main/FileTypeRegistration.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

namespace {

// Where the desktop entry's template names the program; the installation fills in the
// same text for the installed program.
constexpr char kProgramPlaceholder[] = "@QUENVAR_EXEC@";

QByteArray Resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Holds(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == contents;
}

// Writes contents unless the file already holds exactly them.
bool WriteIfChanged(const QString& path, const QByteArray& contents) {
    if (Holds(path, contents)) return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(contents);
    return file.commit();
}

// Removes the file when isOurs accepts its contents: files the user made stay.
template <typename IsOurs>
bool RemoveIfOurs(const QString& path, IsOurs isOurs) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !isOurs(file.readAll())) return false;
    file.close();
    return file.remove();
}

// A desktop entry without the line that names the program: entries written for any
// copy of the program are the same then.
QByteArrayList WithoutExec(const QByteArray& entry) {
    QByteArrayList lines = entry.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("Exec="); });
    return lines;
}

// An argument of a desktop entry's Exec key: quoted, with the characters that the
// quoting reserves escaped.
QByteArray QuotedExecArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    // The key's own escape rules double every backslash once more.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    // A "%" would start a field code.
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return "\"" + quoted.toUtf8() + "\"";
}

// The program is the installed one when a system data folder holds exactly the desktop
// entry it would write itself.
bool IsInstalled(const TDataFile& entry, const QString& userFolder) {
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    return std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
        return folder != userFolder && Holds(folder + u'/' + entry.Path, entry.Contents);
    });
}

void RunIfInstalled(const QString& tool, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (!path.isEmpty()) QProcess::startDetached(path, {folder});
}

void RefreshDatabases(const QString& userFolder, const QStringList& changed) {
    const auto changedIn = [&](const QString& folder) {
        return std::any_of(changed.begin(), changed.end(),
                           [&](const QString& path) { return path.startsWith(folder + u'/'); });
    };
    if (changedIn(QStringLiteral("mime")))
        RunIfInstalled(QStringLiteral("update-mime-database"),
                       userFolder + QStringLiteral("/mime"));
    if (changedIn(QStringLiteral("applications")))
        RunIfInstalled(QStringLiteral("update-desktop-database"),
                       userFolder + QStringLiteral("/applications"));
}

} // namespace

bool RegisterfileType(const TFileType& type, bool notify) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return false;
    const bool installed = IsInstalled(type.DesktopEntry, data);
    QStringList changed;
    const auto settle = [&](const TDataFile& file, auto isOurs) {
        if (file.Contents.isEmpty()) return; // a template missing from the program
        const QString path = data + u'/' + file.Path;
        if (installed ? RemoveIfOurs(path, isOurs) : WriteIfChanged(path, file.Contents))
            changed += file.Path;
    };
    const QByteArrayList entryLines = WithoutExec(type.DesktopEntry.Contents);
    settle(type.DesktopEntry,
           [&](const QByteArray& contents) { return WithoutExec(contents) == entryLines; });
    for (const TDataFile& file : type.TypeFiles)
        settle(file, [&](const QByteArray& contents) { return contents == file.Contents; });
    if (notify) RefreshDatabases(data, changed);
    return !changed.isEmpty();
}

TFileType ArchiveFileType(const QString& program) {
    QByteArray entry = Resource(QStringLiteral(":/desktop/quenvar.desktop.in"));
    entry.replace(kProgramPlaceholder, QuotedExecArgument(program));
    const QByteArray icon = Resource(QStringLiteral(":/icons/quenvar.svg"));
    return {{QStringLiteral("applications/quenvar.desktop"), entry},
            {{QStringLiteral("mime/packages/quenvar-zyk.xml"),
              Resource(QStringLiteral(":/desktop/quenvar-zyk.xml"))},
             {QStringLiteral("icons/hicolor/scalable/apps/quenvar.svg"), icon},
             {QStringLiteral("icons/hicolor/scalable/mimetypes/application-x-zyk.svg"), icon}}};
}
