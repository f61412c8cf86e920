#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <string>

// File attribute bits, the values archive entries store.
inline constexpr std::int32_t kAttrReadOnly = 0x01; // the owner may not write
inline constexpr std::int32_t kAttrHidden = 0x02;   // the name starts with "."
inline constexpr std::int32_t kAttrDirectory = 0x10;
inline constexpr std::int32_t kAttrArchive = 0x20; // every regular file

// The high 16 bits of stored attributes carry the Unix file type and
// permission bits, as zip's external attributes do; readers that know only
// the low bits are unaffected.
inline constexpr int kAttrModeShift = 16;

struct stat;

// The attributes of a file or folder of the given status and name (the last
// component of its path).
std::int32_t FileAttributesOf(const struct stat& status, const std::string& name);

// The attributes an archive stores: those above, with the file's type and
// permission bits in the high 16 bits.
std::int32_t StoredAttributesOf(const struct stat& status, const std::string& name);

// The Unix type and permission bits stored attributes carry; 0 for attributes
// written without them.
unsigned UnixModeOf(std::int32_t attributes);

// The permission bits a restored item gets from a stored mode: all of them
// when keepAll (as for root), else those of owner, group and others less the
// process's umask, as tar does for a normal user.
unsigned RestoredPermissions(unsigned mode, bool keepAll);
// The same with the process's umask given (it costs a file read to ask).
unsigned RestoredPermissions(unsigned mode, bool keepAll, unsigned umask);

// A mode as `ls -l` and `tar tv` show it: "drwxr-x---", "lrwxrwxrwx".
std::string ModeText(unsigned mode);

// The attributes of the file or folder a path names (a final symbolic link is
// followed, as reading through the path does); -1 when there is none.
std::int32_t GetFileAttributesOf(const std::string& path);

// Read-only removes the write bits of owner, group and others; clearing it
// gives the owner the write bit back and leaves group and others as they are,
// so that it never opens a file to other users. False when the change fails.
bool SetReadOnly(const std::string& path, bool readOnly);

// The file's last-write time; 0 when it cannot be read.
TDateTime GetFileDateTime(const std::string& path);

// Sets the last-write time (the access time is left alone). False when the
// date is not valid or the change fails.
bool SetFileDateTime(const std::string& path, TDateTime moment);
// The same on an open file.
bool SetFileDateTimeOf(int fd, TDateTime moment);

// The size of a regular file that can be opened for reading; -1 when the path
// names no such file.
std::int64_t GetFileSize64(const std::string& path);

// GetFileSize64 narrowed for the 32-bit size fields: 0 when there is no such
// file, 2147483647 for a file of 2 GiB or more (callers that must refuse those
// ask GetFileSize64).
std::int32_t GetFileSizeOf(const std::string& path);

// True when the path names a folder (or a link to one).
bool IsDirectory(const std::string& path);

// True when the path's last name is a symbolic link (not followed).
bool IsSymbolicLink(const std::string& path);

// True when the name exists in any form, a link that leads nowhere included:
// a final link is not followed, so that nothing is written through a link a
// caller believed absent.
bool FileExists(const std::string& path);

// $TMPDIR when set, else /tmp; always ending in "/".
std::string GetTempDirectory();

// Gives path the permission bits of model and, where the user may set it, its
// group: a file written anew in place of model keeps what model had.
void KeepAccess(const std::string& model, const std::string& path);
