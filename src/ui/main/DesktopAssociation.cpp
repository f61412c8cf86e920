/*
 * Finds the programs that can open a file and builds the command line for each from the desktop's
 * entry files. The default program comes from asking xdg-mime for a desktop file id; the others
 * come from scanning the application folders for entries that list the file's MIME type. Both ways
 * read an entry into a table of keys and turn its Exec value into a command with the file put in.
 * A step that fails gives an empty result and no error, and a program counts as found only if its
 * command isn't empty. Results aren't kept, so each call reads the entries again.
 */
#include "ui/main/DesktopAssociation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kQueryTimeoutMs = 5000;

// The desktop file id of the default application for a MIME type, or empty.
QString DefaultApplicationId(const QString& mimeType) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // The caller is blocked here for up to five seconds. A missing xdg-mime, a timeout and a
    // failed query all end as an empty id.
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitCode() != 0) return {};
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// The keys of the [Desktop Entry] group; values unescaped as far as Exec needs them.
QHash<QString, QString> DesktopEntryKeys(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            // Other groups, such as those for extra actions, have Name and Exec keys of their own,
            // which would replace the main ones in the table.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals <= 0 || line.startsWith(u'#')) continue;
        // Only the first equals sign splits the line: "Exec=env A=1 prog" gives the key Exec and
        // the value "env A=1 prog".
        keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// The words of an Exec value: blanks separate them, double quotes group them, and inside
// quotes a backslash takes the next character literally.
QStringList ExecWords(const QString& exec) {
    QStringList words;
    QString word;
    // An empty pair of quotes still makes a word, which the length of the text alone couldn't
    // tell: a "b c" "" gives a, b c and an empty word.
    bool quoted = false, started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Comes before the test for quotes, so that an escaped quote joins the word and doesn't
        // end the quoting. Outside quotes a backslash is an ordinary character.
        if (quoted && c == u'\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            started = true;
        } else if (!quoted && c.isSpace()) {
            if (started) words << word;
            word.clear();
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    // The last word has no blank after it; an unclosed quote also ends here, with the rest of the
    // text as one word.
    if (started) words << word;
    return words;
}

} // namespace

QStringList ExecCommandFor(const QString& exec, const QString& file) {
    QStringList command;
    bool fileGiven = false;
    for (const QString& word : ExecWords(exec)) {
        static const QStringList fileCodes{QStringLiteral("%f"), QStringLiteral("%F"),
                                           QStringLiteral("%u"), QStringLiteral("%U")};
        if (fileCodes.contains(word)) {
            command << file;
            fileGiven = true;
            continue;
        }
        QString argument;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A percent sign at the very end is kept, a doubled one becomes one, and any other
            // code goes along with its letter: "100%%" gives "100%", while "%i" leaves nothing and
            // the word is dropped.
            if (word[i] != u'%' || i + 1 == word.size()) {
                argument += word[i];
            } else if (word[++i] == u'%') {
                argument += u'%';
            }
        }
        if (!argument.isEmpty()) command << argument;
    }
    // Tested before the file is appended; otherwise an empty Exec value would make the file itself
    // the command.
    if (command.isEmpty()) return {};
    if (!fileGiven) command << file;
    return command;
}

namespace {

// The program of a desktop entry, for one file; nothing when it cannot be started here.
TAssociatedProgram ProgramOfEntry(const QHash<QString, QString>& keys, const QString& id,
                                  const QString& file) {
    TAssociatedProgram program;
    program.Icon = keys.value(QStringLiteral("Icon"));
    program.Command = ExecCommandFor(keys.value(QStringLiteral("Exec")), file);
    // A program for a terminal runs in the desktop's terminal emulator, or not at all.
    if (keys.value(QStringLiteral("Terminal")) == QStringLiteral("true")) {
        const QString terminal =
            QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
        if (terminal.isEmpty()) return {};
        // The terminal takes the whole command after -e: "vim %f" for a.txt becomes the terminal's
        // path, -e, vim, a.txt.
        program.Command = QStringList{terminal, QStringLiteral("-e")} + program.Command;
    }
    // An entry without a Name is shown by its desktop file id.
    if (program.Found()) program.Name = keys.value(QStringLiteral("Name"), id);
    return program;
}

// The desktop file ids of the entries below the folders where the desktop looks for them,
// each with the path that counts (the first folder wins), as the desktop entry rules say.
QHash<QString, QString> DesktopEntries() {
    QHash<QString, QString> entries;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // An entry in a subfolder has the folder in its id: kde/foo.desktop becomes
            // kde-foo.desktop.
            const QString id = QDir(folder).relativeFilePath(path).replace(u'/', u'-');
            if (!entries.contains(id)) entries.insert(id, path);
        }
    }
    return entries;
}

// One shared type is enough. The list usually ends in a semicolon, so empty parts are skipped.
bool TakesType(const QHash<QString, QString>& keys, const QStringList& types) {
    if (keys.value(QStringLiteral("Type")) != QStringLiteral("Application") ||
        keys.value(QStringLiteral("Hidden")) == QStringLiteral("true"))
        return false;
    const QStringList taken =
        keys.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    return std::any_of(taken.cbegin(), taken.cend(),
                       [&](const QString& type) { return types.contains(type.trimmed()); });
}

} // namespace

TAssociatedProgram FindAssociatedProgram(const QString& file) {
    const QString id = DefaultApplicationId(QMimeDatabase().mimeTypeForFile(file).name());
    if (id.isEmpty()) return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty()) return {};
    return ProgramOfEntry(DesktopEntryKeys(path), id, file);
}

std::vector<TAssociatedProgram> ProgramsForFile(const QString& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    // Aliases and ancestors widen the match to programs that name the type differently or only
    // name a more general one.
    const QStringList types = QStringList{type.name()} + type.aliases() + type.allAncestors();
    std::vector<TAssociatedProgram> programs;
    const TAssociatedProgram standard = FindAssociatedProgram(file);
    if (standard.Found()) programs.push_back(standard);
    std::vector<TAssociatedProgram> others;
    const QHash<QString, QString> entries = DesktopEntries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QHash<QString, QString> keys = DesktopEntryKeys(it.value());
        if (!TakesType(keys, types)) continue;
        TAssociatedProgram program = ProgramOfEntry(keys, it.key(), file);
        // The default program is already at the front, and its entry turns up again in the scan;
        // the equal command keeps it from being listed twice. With no default, that command is
        // empty and excludes nothing.
        if (program.Found() && program.Command != standard.Command)
            others.push_back(std::move(program));
    }
    // The hash hands out its entries in no fixed order, so sorting gives the user a steady list.
    // The default is added apart and stays first.
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.Name, b.Name) < 0;
    });
    programs.insert(programs.end(), others.begin(), others.end());
    return programs;
}
