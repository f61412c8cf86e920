#pragma once

#include "platform/DateTime.h"
#include "platform/UniqueFd.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

// An open folder, shared by the run and the files still to be named in it.
using TFolderHandle = std::shared_ptr<const UniqueFd>;

// A folder an extraction writes into, open while one entry is written.
struct TOutputFolder {
    int Fd = -1;
    // Made by this run: nothing stood in it before the run began.
    bool Made = false;
    // Keeps Fd open for whoever holds it, after the run has moved on.
    TFolderHandle Handle;
};

// Where one extraction run puts things. Every folder, file, link and pipe it
// makes is created relative to an open handle of its parent folder, each
// folder below the root opened one name at a time without following a link,
// so that nothing is ever written through a link, however the tree changes
// meanwhile, and paths of any length can be made. The root itself is the
// user's choice: it is made with its parents when missing and keeps its mode.
class TDiskOutput {
public:
    // A failure to make path: raises (the caller's translated error).
    using TFailure = std::function<void(const std::string& path, int error)>;
    // Whatever stands at path where a folder goes: true when it is to be
    // removed (a link goes, never what it points to).
    using TClearWay = std::function<bool(const std::string& path, const struct stat& status)>;
    // A working file of a stopped run, removed from a folder this run writes in.
    using TNotice = std::function<void(const std::string& path)>;

    TDiskOutput(std::string root, TFailure fail, TNotice removedStale);
    ~TDiskOutput();
    TDiskOutput(const TDiskOutput&) = delete;
    TDiskOutput& operator=(const TDiskOutput&) = delete;

    const std::string& Root() const { return root_; }

    // What stands at path, no link followed on the way; false when nothing
    // does. With trustMade, a folder this run made counts as holding nothing
    // (what the run itself put there shows at the create).
    bool Look(const std::string& path, struct stat& status, bool trustMade);
    // The folder at path, open: below the root every folder on the way is
    // made real (clearWay decides about what stands where one goes). Nothing
    // when clearWay kept something in the way.
    std::optional<TOutputFolder> Folder(const std::string& path, const TClearWay& clearWay);

    // The stored permissions of a folder, set at Finish when this run made it.
    void KeepFolderMode(const std::string& path, unsigned permissions);
    // Sets the kept folder modes, the last met first (a folder without write
    // permission is filled before); failures go to report.
    void SetFolderModes(const std::function<void(const std::string&, int)>& report);

    // Whether a link target read from a link in the folder at linkFolder
    // leads outside the root, resolved in the tree as it stands now: links
    // already there are followed, names not there yet are taken as folders.
    bool LeadsOutside(const std::string& linkFolder, const std::string& target);

    // Removes the link at path when it is still a link to target.
    void RemoveLink(const std::string& path, const std::string& target);

private:
    struct TLevel {
        std::string Name;
        TFolderHandle Fd; // closed for middle levels of a deep path, opened again when needed
        bool Made = false;
    };

    // Opens the root, with make made first when missing; false when it is not there.
    bool OpenRoot(bool make);
    // The components of path below the root; nothing when it is not below it.
    std::optional<std::vector<std::string>> Below(const std::string& path) const;
    // The folder handle at depth levels below the root (0: the root), -1 when the
    // way there changed (the levels from there are dropped).
    int FdAt(std::size_t depth);
    const TFolderHandle& HandleAt(std::size_t depth) const;
    // Keeps the levels of the path that lead to components, the others closed.
    void KeepCommonLevels(const std::vector<std::string>& components);
    // Opens (and with clearWay, makes) the next folder below the deepest level.
    // -1: it is not there (Look), -2: kept in the way.
    int Descend(const std::string& name, const TClearWay* clearWay);
    void CloseMiddleLevels();
    std::string PathOfLevels(std::size_t depth) const;
    void RemoveStaleWork(int fd, const std::string& path);
    // The folder reached from the root through components, opened without
    // following links; invalid when any part is missing or not a folder.
    UniqueFd OpenBelowRoot(const std::vector<std::string>& components) const;
    // Resolves target from position; false once it leads above the root.
    bool Resolve(std::vector<std::string>& position, const std::string& target, int& hops) const;

    std::string root_;
    TFolderHandle rootFd_;
    TFailure fail_;
    TNotice removedStale_;
    std::vector<TLevel> levels_;
    // A folder outside the root (a destination an event chose), open by path.
    std::string outsidePath_;
    TFolderHandle outsideFd_;
    std::set<std::string> tidied_;
    struct TFolderMode {
        std::vector<std::string> Components;
        unsigned Permissions;
    };
    std::vector<TFolderMode> folderModes_;
    std::set<std::vector<std::string>> made_;
};
