#pragma once

#include <cstddef>

// The progress total of folder trees that are added as they are walked. The
// trees are never walked twice just to be measured: what is not seen yet is
// estimated from what was. A file listed but not yet taken counts as the
// average file taken so far, a folder not yet listed as the average folder.
class TTreeEstimate {
public:
    // Starts over; known: bytes of items whose sizes are known beforehand.
    void Begin(double known);
    bool Active() const { return active_; }
    void End() { active_ = false; }
    // A folder was listed: it holds files to take and sub-folders to walk.
    void FolderListed(std::size_t files, std::size_t folders);
    // A listed file was taken (added, refused or skipped).
    void FileTaken() { ++filesTaken_; }
    // A listed sub-folder will not be walked.
    void FolderLeftOut();
    // Bytes of the known items were processed.
    void KnownTaken(double bytes) { knownTaken_ += bytes; }
    // Bytes of the known items not processed yet.
    double KnownLeft() const { return known_ > knownTaken_ ? known_ - knownTaken_ : 0; }
    // The total, given the bytes processed so far; never below them. current:
    // the size of a listed file about to be stored, counted as taken.
    double Total(double processed, double current = 0) const;

private:
    bool active_ = false;
    double known_ = 0;
    double knownTaken_ = 0;
    std::size_t foldersListed_ = 0;
    std::size_t foldersPending_ = 0;
    std::size_t filesListed_ = 0;
    std::size_t filesTaken_ = 0;
};
