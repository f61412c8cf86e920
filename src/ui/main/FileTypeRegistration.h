#pragma once

#include <QString>

// Tells the desktop that files of one extension are of our type and open with our
// program: a shared-mime-info package and a desktop entry in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), and the program's icon beside them. Files whose
// contents are already right are left alone, so that writing at every start costs
// nothing; when something changed and notify is set, the desktop's databases are
// refreshed by their tools where they are installed, without waiting for them. Nothing
// here ever fails the start: whatever cannot be written is skipped.
struct TFileType {
    QString Extension;   // ".zyk"
    QString TypeName;    // "Quenvar": names the desktop entry and the icon
    QString Description; // "Quenvar File"
    QString MimeType;    // "application/x-zyk"
    QString Magic;       // the first bytes of such a file, as a shared-mime-info value
    QString Program;     // the program to open the files with
};

// Returns true when some file was written.
bool RegisterfileType(const TFileType& type, bool notify);

// The type the program registers at every start.
TFileType ArchiveFileType(const QString& program);
