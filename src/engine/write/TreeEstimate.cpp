/*
 * Keeps counts of listed and taken files and folders, from which Total works out its averages
 * afresh on each call, so the estimate may rise or fall.
 */
#include "engine/write/TreeEstimate.h"

#include <algorithm>

void TTreeEstimate::Begin(double known) {
    *this = TTreeEstimate{};
    active_ = true;
    known_ = known;
}

void TTreeEstimate::FolderListed(std::size_t files, std::size_t folders) {
    if (foldersPending_ > 0) --foldersPending_;
    ++foldersListed_;
    filesListed_ += files;
    foldersPending_ += folders;
}

void TTreeEstimate::FolderLeftOut() {
    if (foldersPending_ > 0) --foldersPending_;
}

double TTreeEstimate::Total(double processed, double current) const {
    const std::size_t taken = filesTaken_ + (current > 0 ? 1 : 0);
    const double walked = std::max(processed - knownTaken_, 0.0) + current;
    const double averageFile = taken > 0 ? walked / static_cast<double>(taken) : 0;
    const double filesPerFolder =
        foldersListed_ > 0 ? static_cast<double>(filesListed_) / static_cast<double>(foldersListed_)
                           : 0;
    // With nothing known beforehand, 60 bytes processed, 3 of 5 files taken from 1 listed folder
    // and 2 folders pending: average 20, files left 2 + 2 * 5 = 12, total 60 + 240 = 300.
    const double filesLeft =
        static_cast<double>(filesListed_ - std::min(filesTaken_, filesListed_)) +
        static_cast<double>(foldersPending_) * filesPerFolder;
    return processed + current + std::max(known_ - knownTaken_, 0.0) + filesLeft * averageFile;
}
