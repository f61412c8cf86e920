#pragma once

// The commands and options of zyk as tables, which the parser and the help
// read alike.
#include "cli/CommandLine.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace cli {

struct CommandName {
    std::string_view name;
    std::string_view alias; // one letter, as 7z has them
    TCommand command;
    std::string_view synopsis;
    std::string_view help;
};

// Every command, in the order the help lists them.
std::span<const CommandName> Commands();
std::string_view NameOf(TCommand command);

// A set of commands as bits, for the commands an option applies to.
class CommandSet {
public:
    CommandSet(std::initializer_list<TCommand> commands) {
        for (TCommand c : commands)
            bits_ |= 1u << static_cast<unsigned>(c);
    }
    bool Contains(TCommand c) const { return (bits_ & (1u << static_cast<unsigned>(c))) != 0; }

private:
    unsigned bits_ = 0;
};

// The parts of the help, in the order they are shown.
enum class Section {
    General,
    Choosing,
    Adding,
    Creating,
    Segments,
    Extracting,
    Listing,
    SfxSettings
};

struct OptionSpec {
    std::string_view longName;
    char shortName;
    // How the help names the value; empty for a switch.
    std::string_view valueName;
    CommandSet commands;
    Section section;
    std::string_view help;
    std::function<void(TCliOptions&, std::string_view)> apply;

    bool TakesValue() const { return !valueName.empty(); }
};

// Every option but --help and --version, in the order the help lists them.
const std::vector<OptionSpec>& OptionSpecs();

} // namespace cli
