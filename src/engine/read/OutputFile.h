#pragma once

#include "platform/DateTime.h"
#include "platform/Stream.h"
#include "platform/UniqueFd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// An item made under a working name ".~NAME.PID-K.part" in its folder and
// given its name only at Publish; removed again unless published.
class TWorkingItem {
public:
    // make(workName) creates the item under that name: 0, or the errno of the
    // failure (EEXIST tries the next working name). Nothing, with errno set,
    // when no working name could be made.
    static std::optional<TWorkingItem> Make(int folderFd, const std::string& name,
                                            const std::function<int(const std::string&)>& make);
    TWorkingItem(TWorkingItem&& other) noexcept;
    TWorkingItem& operator=(TWorkingItem&& other) noexcept;
    ~TWorkingItem();

    // Gives the item its name. With replace, whatever file or link stands
    // there is replaced in one step; without, false with errno EEXIST when
    // anything does. False with errno set when the name cannot be given.
    bool Publish(bool replace);
    const std::string& WorkName() const { return workName_; }

private:
    TWorkingItem(int folderFd, std::string name, std::string workName);

    int folderFd_;
    std::string name_;
    std::string workName_;
    bool published_ = false;
};

// A file being extracted. It has no name while it is written (an unnamed file
// of its folder, or a working name ".~NAME.PID-K.part" where the file system
// has no unnamed files) and takes its name only in Publish, so that a stop at
// any moment, kill -9 included, never leaves a part under an entry's name.
// Runs of zero blocks are left as holes, as cp and tar --sparse do.
class TOutputFile : public TStream {
public:
    // What a failed write raises: Pattern ("Cannot write \"%s\"") with Shown,
    // the file as the user knows it, and the system's reason; made only
    // when a write fails.
    struct TFailureText {
        std::shared_ptr<const std::string> Pattern;
        std::string Shown;
    };

    // Creates the file in the open folder, to be named name. permissions
    // are the file's at creation (less the umask). nullptr with errno set
    // when it cannot.
    static std::unique_ptr<TOutputFile> Create(int folderFd, const std::string& name,
                                               TFailureText cannotWrite, unsigned permissions);

private:
    struct TKey {};

public:
    // Through Create only.
    TOutputFile(TKey, int folderFd, std::string name, TFailureText cannotWrite);
    // What was written goes unless it was published.
    ~TOutputFile() override;
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override { return position_; }
    void Seek(std::int64_t position) override { position_ = position; }
    std::int64_t Size() override { return size_; }
    void Truncate() override;

    // Makes the file its whole size (a trailing hole), gives it its date and,
    // when setPermissions, the permissions (the umask took bits at the create).
    // Raises EWriteError when it cannot.
    void Finish(TDateTime date, unsigned permissions, bool setPermissions);
    // Gives the file its name, as TWorkingItem::Publish does.
    bool Publish(bool replace);

    int Fd() const { return fd_.Get(); }

private:
    // Writes bytes at the file offset, through the fault seam.
    void WriteAt(const std::uint8_t* data, std::size_t count, std::int64_t offset);
    [[noreturn]] void RaiseWrite(int error) const;

    int folderFd_;
    std::string name_;
    TFailureText cannotWrite_;
    UniqueFd fd_;
    // Nothing while the file is unnamed.
    std::optional<TWorkingItem> work_;
    std::int64_t position_ = 0;
    // The end of the last bytes written, and the size the file is to have.
    std::int64_t extent_ = 0;
    std::int64_t size_ = 0;
};

// A name in the folder for an item on its way to name: ".~NAME.PID-K.part",
// NAME shortened so that the whole fits the folder's limit on names.
std::string WorkingName(int folderFd, const std::string& name, int k);

// True for a working name of a process that no longer runs: what a stopped
// extraction left.
bool IsStaleWorkingName(const std::string& name);
