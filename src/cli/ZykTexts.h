#pragma once

#include "engine/ArchiveTypes.h"

#include <string_view>

// The messages zyk writes itself for people, in one of the component's
// languages (UTF-8). Texts with "%s" or "%d" are patterns for Format. Texts a
// message puts after "NAME: " start in lower case, as the English ones do.
// Usage errors, help and the listing's headings and totals are here too;
// what scripts read (list --long, --json) stays English and is not.
struct TZykTexts {
    std::string_view NoSuchFile;
    std::string_view NotAddedToItself;
    std::string_view SfxNeedsExe;
    std::string_view SfxOnlyWhenCreated;
    std::string_view NotEncrypted;
    std::string_view NothingAdded;
    // Added to a format-2 archive whose files are encrypted one by one, without --encrypt-files.
    std::string_view AddedInTheClear;
    // A new archive that takes format 2 unasked, for a file of 2 GiB or more.
    std::string_view WrittenInFormat2;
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
    // After a key derivation refused as too costly.
    std::string_view KdfMaxAllowsMore;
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
    std::string_view TryHelp;
    std::string_view UnknownCommand; // %s the word typed
    std::string_view UnknownOption;  // %s the option typed
    std::string_view DidYouMean;     // %s the error, %s the name meant
    std::string_view NeedsValue;     // %s option
    std::string_view TakesNoValue;   // %s option
    std::string_view DoesNotApply;   // %s option, %s command
    std::string_view NoCommand;
    std::string_view NeedsArchive;     // %s command
    std::string_view HelpAfterCommand; // %s command
    std::string_view SplitNotToStandardOutput;
    std::string_view ChangesInPlace; // %s command
    std::string_view InputTakenByArchive;
    std::string_view InputIsTerminal;
    std::string_view OutputIsTerminal;
    std::string_view RemovingLeading; // %s what is removed
    std::string_view ColumnSize;
    std::string_view ColumnPacked;
    std::string_view ColumnRatio;
    std::string_view ColumnDate;
    std::string_view ColumnMode;
    std::string_view ColumnName;
    // The column that tells which entries are encrypted, shown where some are.
    std::string_view ColumnEncrypted;
    std::string_view EncryptedYes;
    std::string_view EncryptedNo;
    std::string_view OneFile;   // %d, which is 1
    std::string_view Files;     // %d
    std::string_view OneFolder; // %d, which is 1
    std::string_view Folders;   // %d
    std::string_view HelpUsage;
    std::string_view HelpIntro;
    std::string_view HelpCommands;
    std::string_view HelpOptions;
    std::string_view HelpOr;
    std::string_view HelpOnHelp;
    std::string_view HelpOnVersion;
    std::string_view SectionGeneral;
    std::string_view SectionChoosing;
    std::string_view SectionAdding;
    std::string_view SectionCreating;
    std::string_view SectionSegments;
    std::string_view SectionExtracting;
    std::string_view SectionListing;
    std::string_view SectionSfx;
    std::string_view TakesOneOf;  // %s option, %s the values, %s the one given
    std::string_view TakesBytes;  // %s option, %s least, %s most, %s given
    std::string_view TakesNumber; // %s option, %s least, %s most, %s given
    std::string_view TakesAtMost; // %s option, %d bytes
    std::string_view OptionsFileUnreadable;
    std::string_view UnknownSetting; // %s key
    std::string_view NeedsPath;
    std::string_view PathFromInput;
    std::string_view NeedsMember;
    std::string_view NeedsMemberListEmpty;
    std::string_view OneText;
    std::string_view NoArgument; // %s command
    std::string_view EmptyName;
    std::string_view ListUnreadable;
    std::string_view InputOnce;
    std::string_view ReserveNeedsSplit;
    std::string_view CodecNeedsFormat2;
    std::string_view SfxNameExe;
};

// Every text of the table, for checks over all of them.
inline constexpr std::string_view TZykTexts::*kZykTextFields[] = {
    &TZykTexts::NoSuchFile,
    &TZykTexts::NotAddedToItself,
    &TZykTexts::SfxNeedsExe,
    &TZykTexts::SfxOnlyWhenCreated,
    &TZykTexts::NotEncrypted,
    &TZykTexts::NothingAdded,
    &TZykTexts::AddedInTheClear,
    &TZykTexts::WrittenInFormat2,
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
    &TZykTexts::KdfMaxAllowsMore,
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
    &TZykTexts::TryHelp,
    &TZykTexts::UnknownCommand,
    &TZykTexts::UnknownOption,
    &TZykTexts::DidYouMean,
    &TZykTexts::NeedsValue,
    &TZykTexts::TakesNoValue,
    &TZykTexts::DoesNotApply,
    &TZykTexts::NoCommand,
    &TZykTexts::NeedsArchive,
    &TZykTexts::HelpAfterCommand,
    &TZykTexts::SplitNotToStandardOutput,
    &TZykTexts::ChangesInPlace,
    &TZykTexts::InputTakenByArchive,
    &TZykTexts::InputIsTerminal,
    &TZykTexts::OutputIsTerminal,
    &TZykTexts::RemovingLeading,
    &TZykTexts::ColumnSize,
    &TZykTexts::ColumnPacked,
    &TZykTexts::ColumnRatio,
    &TZykTexts::ColumnDate,
    &TZykTexts::ColumnMode,
    &TZykTexts::ColumnName,
    &TZykTexts::ColumnEncrypted,
    &TZykTexts::EncryptedYes,
    &TZykTexts::EncryptedNo,
    &TZykTexts::OneFile,
    &TZykTexts::Files,
    &TZykTexts::OneFolder,
    &TZykTexts::Folders,
    &TZykTexts::HelpUsage,
    &TZykTexts::HelpIntro,
    &TZykTexts::HelpCommands,
    &TZykTexts::HelpOptions,
    &TZykTexts::HelpOr,
    &TZykTexts::HelpOnHelp,
    &TZykTexts::HelpOnVersion,
    &TZykTexts::SectionGeneral,
    &TZykTexts::SectionChoosing,
    &TZykTexts::SectionAdding,
    &TZykTexts::SectionCreating,
    &TZykTexts::SectionSegments,
    &TZykTexts::SectionExtracting,
    &TZykTexts::SectionListing,
    &TZykTexts::SectionSfx,
    &TZykTexts::TakesOneOf,
    &TZykTexts::TakesBytes,
    &TZykTexts::TakesNumber,
    &TZykTexts::TakesAtMost,
    &TZykTexts::OptionsFileUnreadable,
    &TZykTexts::UnknownSetting,
    &TZykTexts::NeedsPath,
    &TZykTexts::PathFromInput,
    &TZykTexts::NeedsMember,
    &TZykTexts::NeedsMemberListEmpty,
    &TZykTexts::OneText,
    &TZykTexts::NoArgument,
    &TZykTexts::EmptyName,
    &TZykTexts::ListUnreadable,
    &TZykTexts::InputOnce,
    &TZykTexts::ReserveNeedsSplit,
    &TZykTexts::CodecNeedsFormat2,
    &TZykTexts::SfxNameExe,
};

// The texts for the language given to the component: lgAutomatic is the
// language the component's own messages take; English for one without texts.
const TZykTexts& ZykTexts(TLanguage language);
