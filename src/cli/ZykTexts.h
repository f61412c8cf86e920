#pragma once

#include "engine/ArchiveTypes.h"

#include <string_view>

// The messages zyk writes itself for people, in one of the component's
// languages (UTF-8). Texts with "%s" or "%d" are patterns for Format. Texts a
// message puts after "NAME: " start in lower case, as the English ones do.
// What scripts read (listings, --json, --help) stays English and is not here.
struct TZykTexts {
    std::string_view NoSuchFile;
    std::string_view NotAddedToItself;
    std::string_view SfxNeedsExe;
    std::string_view SfxOnlyWhenCreated;
    std::string_view NotEncrypted;
    std::string_view NothingAdded;
    std::string_view NotFound;
    std::string_view NoErrors; // %d entries
    std::string_view CommentOnlyWhenEmpty;
    std::string_view AlreadySfx;
    std::string_view ExistsAlready;
    std::string_view ExistsAlreadyForce;
    std::string_view NotWritten; // %s file
    std::string_view SfxWritten; // %s file
    std::string_view Interrupted;
    std::string_view StoppedAfterError;
    std::string_view Cancelled;
    std::string_view EntryFailed;   // %d, which is 1
    std::string_view EntriesFailed; // %d
    std::string_view KeyFileUnreadable;
    std::string_view KeyFileEmpty;
    std::string_view SplitTooSmall; // %d bytes
    std::string_view Segment;       // %d number
    std::string_view LastSegment;
    std::string_view SegmentNotThat;  // %s Segment or LastSegment, %s file
    std::string_view SegmentNotThere; // %s Segment or LastSegment, %s file
    std::string_view IsFolder;
    std::string_view NoSuchArchive;
    std::string_view QuestionNoTerminal; // %s the question
    std::string_view KeyNoTerminal;
    std::string_view OverwriteNoTerminal; // %s file
    std::string_view ErrorNoTerminal;
    std::string_view FolderNoTerminal; // %s what for
    std::string_view FileNoTerminal;   // %s what for
    std::string_view TimeLeft;         // %s duration
};

// Every text of the table, for checks over all of them.
inline constexpr std::string_view TZykTexts::*kZykTextFields[] = {
    &TZykTexts::NoSuchFile,
    &TZykTexts::NotAddedToItself,
    &TZykTexts::SfxNeedsExe,
    &TZykTexts::SfxOnlyWhenCreated,
    &TZykTexts::NotEncrypted,
    &TZykTexts::NothingAdded,
    &TZykTexts::NotFound,
    &TZykTexts::NoErrors,
    &TZykTexts::CommentOnlyWhenEmpty,
    &TZykTexts::AlreadySfx,
    &TZykTexts::ExistsAlready,
    &TZykTexts::ExistsAlreadyForce,
    &TZykTexts::NotWritten,
    &TZykTexts::SfxWritten,
    &TZykTexts::Interrupted,
    &TZykTexts::StoppedAfterError,
    &TZykTexts::Cancelled,
    &TZykTexts::EntryFailed,
    &TZykTexts::EntriesFailed,
    &TZykTexts::KeyFileUnreadable,
    &TZykTexts::KeyFileEmpty,
    &TZykTexts::SplitTooSmall,
    &TZykTexts::Segment,
    &TZykTexts::LastSegment,
    &TZykTexts::SegmentNotThat,
    &TZykTexts::SegmentNotThere,
    &TZykTexts::IsFolder,
    &TZykTexts::NoSuchArchive,
    &TZykTexts::QuestionNoTerminal,
    &TZykTexts::KeyNoTerminal,
    &TZykTexts::OverwriteNoTerminal,
    &TZykTexts::ErrorNoTerminal,
    &TZykTexts::FolderNoTerminal,
    &TZykTexts::FileNoTerminal,
    &TZykTexts::TimeLeft,
};

// The texts for the language given to the component: lgAutomatic is the
// language the component's own messages take; English for one without texts.
const TZykTexts& ZykTexts(TLanguage language);
