#include "ui/main/FileTypeRegistration.h"

#include "ui/main/ImageLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Writes contents unless the file already holds exactly them.
bool WriteIfChanged(const QString& path, const QByteArray& contents) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == contents) return false;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(contents);
    return file.commit();
}

QByteArray EscapedXml(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

QByteArray MimePackage(const TFileType& type) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           EscapedXml(type.MimeType) +
           "\">\n"
           "    <comment>" +
           EscapedXml(type.Description) +
           "</comment>\n"
           "    <icon name=\"" +
           EscapedXml(type.TypeName.toLower()) +
           "\"/>\n"
           "    <glob pattern=\"*" +
           EscapedXml(type.Extension) +
           "\"/>\n"
           "    <magic priority=\"50\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"" +
           EscapedXml(type.Magic) +
           "\"/>\n"
           "    </magic>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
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

QByteArray DesktopEntry(const TFileType& type) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           type.TypeName.toUtf8() +
           "\n"
           "Comment=" +
           type.Description.toUtf8() +
           "\n"
           "Exec=" +
           QuotedExecArgument(type.Program) +
           " %f\n"
           "Icon=" +
           type.TypeName.toLower().toUtf8() +
           "\n"
           "Terminal=false\n"
           "MimeType=" +
           type.MimeType.toUtf8() +
           ";\n"
           "Categories=Utility;Archiving;\n";
}

QByteArray IconContents() {
    QFile icon(QStringLiteral(":/icons/quenvar.svg"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

void RunIfInstalled(const QString& tool, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (!path.isEmpty()) QProcess::startDetached(path, {folder});
}

} // namespace

bool RegisterfileType(const TFileType& type, bool notify) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return false;
    const QString name = type.TypeName.toLower();
    const bool mimeChanged =
        WriteIfChanged(data + QStringLiteral("/mime/packages/") + name + QStringLiteral("-") +
                           type.Extension.mid(1).toLower() + QStringLiteral(".xml"),
                       MimePackage(type));
    const bool entryChanged =
        WriteIfChanged(data + QStringLiteral("/applications/") + name + QStringLiteral(".desktop"),
                       DesktopEntry(type));
    const QByteArray icon = IconContents();
    const bool iconChanged =
        !icon.isEmpty() && WriteIfChanged(data + QStringLiteral("/icons/hicolor/scalable/apps/") +
                                              name + QStringLiteral(".svg"),
                                          icon);
    if (notify && mimeChanged)
        RunIfInstalled(QStringLiteral("update-mime-database"), data + QStringLiteral("/mime"));
    if (notify && entryChanged)
        RunIfInstalled(QStringLiteral("update-desktop-database"),
                       data + QStringLiteral("/applications"));
    return mimeChanged || entryChanged || iconChanged;
}

TFileType ArchiveFileType(const QString& program) {
    // An archive starts with its signature 0x1238 as a little-endian 32-bit number.
    return {QStringLiteral(".zyk"),
            QStringLiteral("Quenvar"),
            QStringLiteral("Quenvar File"),
            QStringLiteral("application/x-zyk"),
            QStringLiteral("\\x38\\x12\\x00\\x00"),
            program};
}
