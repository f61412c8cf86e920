#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The program the desktop opens a file with: the default application of the file's MIME type
// as `xdg-mime` reports it, read from its desktop entry.
struct TAssociatedProgram {
    QString Name;        // shown to the user; empty when there is no such program
    QStringList Command; // the program and its arguments, the file among them
    QString Icon;        // the icon name of its desktop entry
    bool Found() const { return !Command.isEmpty(); }
};

TAssociatedProgram FindAssociatedProgram(const QString& file);

// Every program whose desktop entry says it opens the file's type (or a type the file's type
// is a kind of, as a README is plain text), the default one first, the others by name.
std::vector<TAssociatedProgram> ProgramsForFile(const QString& file);

// The command of a desktop entry's Exec value for one local file: quoted arguments are
// unquoted, the file field codes (%f %F %u %U) become the file, the other field codes go, and
// the file is appended when no field code names it. Empty when the value holds no program.
QStringList ExecCommandFor(const QString& exec, const QString& file);
