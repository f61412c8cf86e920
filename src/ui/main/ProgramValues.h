#pragma once

#include <QIcon>
#include <QString>

#include <cstdint>
#include <vector>

class TTiming;

// Values shared by the main window's parts for the whole run.

// Folder of the running program, without a trailing "/".
inline QString ProgramDir;
// Address the web-site button opens; second line of the preferences file.
inline QString WebSiteAddress;
// Opened while the preferences file gives no address.
inline const QString kDefaultWebSiteAddress = QStringLiteral("https://velmora.example/");
// First line of the help marker file; 0 shows the help window at start.
inline int HelpMarker = 0;
// A program started to view a stored file still runs; commands wait for it.
inline bool ExternalProgramRunning = false;
// Tick of the last time a progress report let waiting window events through.
inline std::uint32_t LastProgressTick = 0;
// The archive comment typed last during this run.
inline QString LastCommentText;
// The desktop's icons of file types, filled as extensions are first looked up; a list
// entry's TypeIcon of 0 or more indexes it.
inline std::vector<QIcon> SystemImageList;
// The elapsed/remaining time panel drawn inside the main window.
inline TTiming* TimingWindow = nullptr;

// Where the marker file `name` ("help", "pref") lives: beside the program while it runs
// from its build folder (and that folder is writable), else in the user's configuration
// folder for the program, ~/.config/quenvar: an installed program writes nothing beside
// itself.
QString MarkerFilePath(const QString& name);

// Whether the program in `programDir` runs from the folder it was built in: a folder above
// it holds the build's CMakeCache.txt.
bool RunsFromBuildFolder(const QString& programDir);

// The window's settings file, ~/.config/quenvar/quenvar.conf.
QString SettingsFilePath();
