#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Placeholders of the settings record and what they stand for here:
//   <TD>  a new folder of the user alone in the temporary folder ($TMPDIR,
//         else /tmp), the same for the whole run, with a trailing "/"
//   <WD>  /usr/local       the machine-wide folder for software installed by hand
//   <SD>  /usr/local/lib   its shared libraries
//   <PF>  /opt             add-on programs
//   <AD>  the extraction folder (command line only; left as it is without one)
std::string ExpandPlaceholders(std::string_view text,
                               const std::optional<std::string>& extractFolder);

// The folder proposed for extraction: DefaultPath expanded, as an absolute
// native path without a trailing "/" (the current folder when empty). Records
// hold Windows-style paths, so "\" separates folders here.
std::string ProposedFolder(std::string_view defaultPath);

// An absolute native path for a folder typed by the user or given on the
// command line; a leading "~/" is the home folder.
std::string AbsoluteFolder(std::string_view folder);

// The program to run after extraction and its arguments.
struct TCommand {
    std::string Program;
    std::vector<std::string> Arguments;

    // Program and arguments as one line, for showing.
    std::string Text() const;
};

// Reads CommandLine: placeholders expanded, the program before the first "|",
// the arguments after it separated by spaces (double quotes keep spaces).
// In the program's path "\" separates folders. A relative program path is
// taken in the extraction folder; a bare name that is not there is looked for
// on PATH.
TCommand ParseCommand(std::string_view commandLine, const std::string& extractFolder);

struct TCommandOutcome {
    enum class TKind { Done, NotStarted, Failed, Killed } Kind = TKind::Done;
    // errno for NotStarted, the exit code for Failed, the signal for Killed.
    int Value = 0;
};

// Runs the program directly (never through a shell: the record is outside
// input) in the extraction folder and waits for it. A program that was
// extracted there is made executable first: archives keep no execute right.
TCommandOutcome RunCommand(const TCommand& command, const std::string& extractFolder);
