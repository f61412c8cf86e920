#pragma once

#include "platform/UniqueFd.h"

#include <string>
#include <sys/stat.h>
#include <vector>

// What a folder listing says an item is.
enum class TItemKind {
    File,    // a regular file
    Folder,  // a folder (never a link to one)
    Link,    // a symbolic link
    Special, // a named pipe, socket or device
    Unknown, // gone before it could be looked at
};

struct TFolderItem {
    std::string Name;
    TItemKind Kind;
};

// A folder held open while its tree is walked. Its items are reached through
// the open handle, so that paths of any length can be walked and no step goes
// through a link that replaced a folder meanwhile.
class TOpenFolder {
public:
    // Opens name relative to the open folder parent (or AT_FDCWD); a final
    // symbolic link is followed only when followLink. Returns 0, or the errno
    // of the failure.
    int Open(int parent, const std::string& name, bool followLink);

    int Fd() const { return fd_.Get(); }
    // The folder's own status, taken when it was opened.
    const struct stat& Status() const { return status_; }

    // The items in byte order of their names, "." and ".." left out, with one
    // stat at most for an item whose kind the file system's listing leaves open.
    // Returns 0, or the errno of the failure.
    int List(std::vector<TFolderItem>& items) const;

private:
    UniqueFd fd_;
    struct stat status_ {};
};

// Lists the folder at path (a final symbolic link followed) as
// TOpenFolder::List does. Returns 0, or the errno of the failure.
int ListFolder(const std::string& path, std::vector<TFolderItem>& items);

// The kind of a file status.
TItemKind ItemKindOf(const struct stat& status);

// The text of the symbolic link name in the open folder, empty when it cannot
// be read.
std::string LinkTargetAt(int folder, const std::string& name);
