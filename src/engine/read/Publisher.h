#pragma once

#include "engine/format/ArchiveRecords.h"
#include "engine/read/DiskOutput.h"
#include "engine/read/OutputFile.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Gives finished files their date, permissions and name on a thread of its
// own while the caller writes the next ones: with many small files, linking a
// file in is most of the work, and the kernel does it beside the next create.
// Jobs are done and collected in the order they came; everything the user
// sees (events, questions, errors) stays with the caller, at the collection.
class TPublisher {
public:
    struct TJob {
        std::unique_ptr<TOutputFile> File;
        // Keeps the folder the file is named in open.
        TFolderHandle Folder;
        TFileEntry Entry;
        std::string Dest;
        unsigned Permissions = 0;
        bool SetPermissions = false;
        // Once done: published, or the errno of the name not given, or the
        // failure of giving it its date and size.
        bool Published = false;
        int Error = 0;
        std::exception_ptr Failure;
    };

    // How many jobs the caller lets wait: each holds an open file. The caller
    // collects by this count, never by what happens to be done, so that the
    // events come in the same order whatever the timing.
    static constexpr std::size_t kMostPending = 16;

    TPublisher() = default;
    // Jobs not begun are dropped: their files never get a name.
    ~TPublisher();
    TPublisher(const TPublisher&) = delete;
    TPublisher& operator=(const TPublisher&) = delete;

    void Submit(TJob job);
    std::size_t Pending();
    // The oldest job, once it is done; nothing when there is none.
    std::optional<TJob> Collect();

private:
    struct TSlot {
        TJob Job;
        bool Started = false;
        bool Done = false;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TSlot> slots_;
    bool stopping_ = false;
    std::thread worker_;
};
