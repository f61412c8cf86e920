#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Tells the desktop that ".zyk" files are archives and open with our program: a
// shared-mime-info package, a desktop entry and the icons, in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share). The texts come from the templates that are also
// installed system-wide, so that both registrations say the same.
//
// An installed program leaves the user's folder to the system-wide files: when the
// system's data folders ($XDG_DATA_DIRS) hold exactly the desktop entry the program would
// write, nothing is written and the per-user copies an earlier start left behind are
// removed. A program run from anywhere else (a build folder) registers itself per user.
//
// Files whose contents are already right are left alone, so that this costs nothing at
// every start; when something changed and notify is set, the desktop's databases are
// refreshed by their tools where they are installed, without waiting for them. Nothing
// here ever fails the start: whatever cannot be written or removed is skipped.

// One file of a registration, by its path under a data folder.
struct TDataFile {
    QString Path; // "applications/quenvar.desktop"
    QByteArray Contents;
};

struct TFileType {
    TDataFile DesktopEntry;           // names the program that opens the files
    std::vector<TDataFile> TypeFiles; // the same for every program: MIME package, icons
};

// Returns true when some file in the user's data folder was written or removed.
bool RegisterfileType(const TFileType& type, bool notify);

// The archive type, opened by the given program, as registered at every start.
TFileType ArchiveFileType(const QString& program);
