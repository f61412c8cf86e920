// The text of zyk's help, laid out from the tables of commands and options
// in lines that fit a terminal of 80 columns.
#include "cli/CommandLine.h"
#include "cli/HelpTranslations.h"
#include "cli/OptionTable.h"
#include "cli/TextOutput.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

using namespace cli;
using enum TCommand;

namespace {

// Each section's title, by Section.
constexpr std::string_view TZykTexts::*kSectionTitles[] = {
    &TZykTexts::SectionGeneral,  &TZykTexts::SectionChoosing, &TZykTexts::SectionAdding,
    &TZykTexts::SectionCreating, &TZykTexts::SectionSegments, &TZykTexts::SectionExtracting,
    &TZykTexts::SectionListing,  &TZykTexts::SectionSfx,
};

// Option texts start at this column; no line is wider than kHelpWidth, which
// leaves the last column of an 80-column terminal free.
constexpr std::size_t kHelpColumn = 26;
constexpr std::size_t kHelpWidth = 79;

// Counts bytes, not columns: a Chinese character gives 3 here and takes 2 columns. NextCodePoint
// moves the index it is given, so it works on a copy. i must lie inside the text, which the
// callers check first.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
    std::size_t next = i;
    NextCodePoint(text, next);
    return next - i;
}

// Whether the character at i is a wide one, after which Chinese text may break.
bool IsWideAt(std::string_view text, std::size_t i) {
    return DisplayWidth(text.substr(i, CharacterLength(text, i))) == 2;
}

// Wide punctuation that no line may start with, and that none may end with.
constexpr std::string_view kClosing[] = {"、", "。", "，", "：", "；", "）",
                                         "」", "』", "？", "！", "》"};
constexpr std::string_view kOpening[] = {"（", "「", "『", "《"};

// N is deduced from the array, so one function serves both tables although their lengths differ. A
// whole character is compared with each entry, so an entry has to be exactly one character.
template <std::size_t N>
bool IsPunctuationIn(const std::string_view (&set)[N], std::string_view text, std::size_t i) {
    const std::string_view character = text.substr(i, CharacterLength(text, i));
    return std::find(std::begin(set), std::end(set), character) != std::end(set);
}

// The text in lines of at most kHelpWidth columns, the first going on from
// `used` columns, the others indented to `indent`. Lines break at spaces, and
// around a wide character, as Chinese has no spaces between words.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t used) {
    std::string out;
    // The first line may already hold text the caller wrote, such as an option's name, so its
    // columns count against the width too.
    std::size_t lineWidth = used;
    bool lineHasText = false;
    std::size_t i = 0;
    while (i < text.size()) {
        bool spaced = false;
        // A run of spaces counts as one possible gap; spaces at the start or end of the text are
        // dropped.
        for (; i < text.size() && text[i] == ' '; ++i)
            spaced = true;
        if (i >= text.size()) break;
        // A piece is what no line break may split: one wide character, or a run of narrow ones up
        // to the next space or wide character.
        std::size_t end = i + CharacterLength(text, i);
        if (!IsWideAt(text, i))
            while (end < text.size() && text[end] != ' ' && !IsWideAt(text, end))
                end += CharacterLength(text, end);
        // An opening bracket stays with what follows it, closing punctuation
        // with what it follows.
        if (IsPunctuationIn(kOpening, text, i) && end < text.size() && text[end] != ' ')
            end += CharacterLength(text, end);
        // A loop, since closing marks can follow each other: in "）。" both stay with the character
        // before them.
        while (end < text.size() && IsPunctuationIn(kClosing, text, end))
            end += CharacterLength(text, end);
        const std::string_view piece = text.substr(i, end - i);
        // A space is written only where the source had one and the line already has text, so
        // neighbouring Chinese characters stay joined.
        const std::size_t gap = lineHasText && spaced ? 1 : 0;
        const std::size_t width = DisplayWidth(piece);
        // With 70 columns used and a gap of 1, a piece of 8 still fits (79) and one of 9 moves to
        // the next line. A piece wider than a whole line is never cut: it overruns the limit on a
        // line of its own.
        if (lineHasText && lineWidth + gap + width > kHelpWidth) {
            // The break takes the place of the gap, so no line ends in a space.
            out += "\n" + std::string(indent, ' ');
            lineWidth = indent;
        } else if (gap != 0) {
            out += ' ';
            ++lineWidth;
        }
        out += piece;
        lineWidth += width;
        lineHasText = true;
        i = end;
    }
    // The result ends its last line itself, even for an empty text; a caller adds "\n" only to get
    // an empty line.
    return out + "\n";
}

// A text of the help in the language asked for.
std::string_view Translated(std::string_view key, std::string_view english) {
    // Keys come in three forms: an option's bare long name, "@" and a command's name, "#" and a
    // paragraph's name. The prefixes keep an option and a command of the same name apart.
    return HelpTranslation(UsageLanguage(), key, english);
}

// A paragraph whose every line starts at `indent`.
std::string Paragraph(std::string_view text, std::size_t indent) {
    // The indent is passed twice: as the margin of the later lines, and as the columns the first
    // line has already used.
    return std::string(indent, ' ') + Wrapped(text, indent, indent);
}

// "  -o, --output DIR        text", the text on a line of its own when the
// option leaves no room for it.
std::string OptionLine(std::string_view shortName, std::string_view longName,
                       std::string_view help) {
    std::string left = "  ";
    // Four spaces fill the place of "-o, ", so long names line up whether or not there is a short
    // one.
    left += shortName.empty() ? std::string("    ") : std::string(shortName) + ", ";
    left += longName;
    // The 1 keeps at least one space before the text. "  -o, --output DIR" is 18 long and gets 8
    // spaces; a left part of 26 or more puts the text on the next line. The subtraction below
    // therefore cannot go under zero.
    if (left.size() + 1 > kHelpColumn) return left + "\n" + Paragraph(help, kHelpColumn);
    return left + std::string(kHelpColumn - left.size(), ' ') +
           Wrapped(help, kHelpColumn, kHelpColumn);
}

std::string OptionLine(const OptionSpec& spec) {
    std::string longName = "--" + std::string(spec.longName);
    if (spec.TakesValue()) longName += " " + std::string(spec.valueName);
    return OptionLine(spec.shortName != 0 ? std::string("-") + spec.shortName : std::string(),
                      longName, Translated(spec.longName, spec.help));
}

// Options keep the order of the table. A section with nothing to show gives an empty string,
// without a title or blank line.
std::string OptionsOf(Section section, const std::function<bool(const OptionSpec&)>& shown) {
    std::string text;
    for (const OptionSpec& spec : OptionSpecs())
        if (spec.section == section && shown(spec)) text += OptionLine(spec);
    return text;
}

// The English paragraphs hold no line breaks, as Wrapped chooses them. The space at the end of a
// literal is part of the text: without it two words would run together.
constexpr std::string_view kSegments =
    "A segmented archive is NAME.zyk, NAME-002.zyk, NAME-003.zyk...: list, test, extract and "
    "info take any of its segment files. A segment that is not beside it is asked for on a "
    "terminal.";

constexpr std::string_view kSizes =
    "SIZE: bytes, or a number of KiB, MiB or GiB with K, M or G after it (64K, 1M, 2G).";

constexpr std::string_view kPaths =
    "Paths: add stores each PATH as it was typed, as tar does (t/a.txt, Documents/notes.txt), "
    "less a leading \"/\" and everything up to a \"..\", which it removes with a warning; -C DIR "
    "reads the PATHs after it in DIR. --paths stores only a part of each path instead. ARCHIVE "
    "\"-\" is standard input for list, test, extract and info, and standard output for add.";

// Backslashes are escaped once more for C++: the four in a row print as two, which is how a
// listing shows a single backslash in a name.
constexpr std::string_view kPatterns =
    "Patterns: \"*\" any characters, \"?\" one character, \"[a-z]\" one of a set, \"\\\" takes "
    "the next character as it is; none of them matches \"/\", and letter case counts. A plain "
    "name is that member, or everything below it when it is a folder. A pattern without \"/\" "
    "matches the name of a file or folder at any depth (\"*.c\" matches src/main.c); one with "
    "\"/\" matches from the archive's root (\"src/*.c\"). A MEMBER that matches nothing is an "
    "error; delete then deletes nothing. Every name zyk shows selects its entry when given "
    "back: \"\\\\\" is a backslash and \"\\351\" the byte 351 (octal) in listings, as tar shows "
    "them; in --json, U+F000 plus the byte (U+F05C, U+F0E9). The MASK of --filter is simpler: "
    "\"*\" and \"?\" only, matched against a file's own name, letter case ignored (\"*.txt\" takes "
    "Notes.TXT).";

// The numbers repeat those of ExitCodes.h by hand, so a change there has to be made here and in
// the translations as well.
constexpr std::string_view kExitStatus =
    "Exit status: 0 done; 1 done, but some files failed or were left out (each is named); 2 a "
    "fatal error: bad usage, a member not found, a command that "
    "stopped; 3 the archive cannot be used (also a missing segment); 4 a question had no answer "
    "(no terminal to ask, or cancelled); 130 interrupted.";

// This line does not go through Wrapped, so a long synopsis in the table is not broken to fit the
// width.
std::string CommandLineOf(const CommandName& c) {
    std::string line = "  " + std::string(c.name) + " " + std::string(c.synopsis);
    if (!c.alias.empty())
        line += "   (" + std::string(UsageTexts().HelpOr) + " " + std::string(c.alias) + ")";
    return line;
}

std::string_view CommandHelp(const CommandName& c) {
    return Translated("@" + std::string(c.name), c.help);
}

// The text before a title already ends its line, so the leading "\n" makes an empty line.
std::string Title(std::string_view title) {
    return "\n" + std::string(title) + "\n";
}

} // namespace

std::string UsageText() {
    const TZykTexts& t = UsageTexts();
    // Padding by display width rather than bytes puts the second "zyk" under the first in Chinese
    // too.
    std::string text = std::string(t.HelpUsage) + " zyk COMMAND ARCHIVE [ARGUMENTS] [OPTIONS]\n" +
                       std::string(DisplayWidth(t.HelpUsage), ' ') + " zyk help [COMMAND]\n" +
                       std::string(t.HelpIntro) + "\n" + Title(t.HelpCommands);
    for (const CommandName& c : Commands())
        text += CommandLineOf(c) + "\n" + Paragraph(CommandHelp(c), 6);
    text += "\n" + Paragraph(Translated("#segments", kSegments), 0);
    // The index is also the Section value, so the titles must stand in the order of that enum.
    for (std::size_t i = 0; i < std::size(kSectionTitles); ++i) {
        text += Title(std::string(t.*kSectionTitles[i]) + ":");
        // These two lines are written here, not taken from the option table, and belong to the
        // section that comes first.
        if (i == 0) {
            text += OptionLine("-h", "--help", t.HelpOnHelp);
            text += OptionLine("", "--version", t.HelpOnVersion);
        }
        text += OptionsOf(static_cast<Section>(i), [](const OptionSpec&) { return true; });
    }
    for (const auto& [key, english] :
         {std::pair{"#sizes", kSizes}, std::pair{"#paths", kPaths},
          std::pair{"#patterns", kPatterns}, std::pair{"#exit", kExitStatus}})
        text += "\n" + Paragraph(Translated(key, english), 0);
    return text;
}

std::string CommandHelpText(TCommand command) {
    const TZykTexts& t = UsageTexts();
    // Starting from the first command keeps the pointer valid even if the table had no entry for
    // this one.
    const CommandName* found = &Commands()[0];
    for (const CommandName& c : Commands())
        if (c.command == command) found = &c;
    const std::string usage(t.HelpUsage);
    std::string text = usage + " zyk " + std::string(found->name) + " " +
                       std::string(found->synopsis) + " [OPTIONS]\n";
    if (!found->alias.empty())
        text += std::string(DisplayWidth(usage), ' ') + " zyk " + std::string(found->alias) + " " +
                std::string(found->synopsis) + " [OPTIONS]\n";
    text += Paragraph(CommandHelp(*found), 2) + Title(t.HelpOptions);
    // Only the number of titles is used: the options follow one another in section order under a
    // single heading.
    for (std::size_t i = 0; i < std::size(kSectionTitles); ++i)
        text += OptionsOf(static_cast<Section>(i),
                          [command](const OptionSpec& s) { return s.commands.Contains(command); });
    if (command == Add) text += "\n" + Paragraph(Translated("#paths", kPaths), 0);
    // These commands choose files or members by pattern; for the others the paragraph would be of
    // no use.
    if (CommandSet{Add, List, Test, Extract, Delete}.Contains(command))
        text += "\n" + Paragraph(Translated("#patterns", kPatterns), 0);
    return text + "\n" + Paragraph(Translated("#exit", kExitStatus), 0);
}
