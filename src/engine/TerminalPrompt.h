#pragma once

#include "engine/Prompt.h"

#include <cstdio>
#include <memory>

// Asks on the controlling terminal (/dev/tty). Without one, a message is
// written to standard error and every question is answered as cancelled, so
// that a script never hangs on a question nobody can answer.
class TTerminalPrompt : public TPrompt {
public:
    TTerminalPrompt();

    int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) override;
    bool QueryString(const std::string& caption, const std::string& prompt,
                     std::string& value) override;
    bool QueryPassword(const std::string& caption, const std::string& prompt,
                       std::string& value) override;
    bool QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key) override;
    int QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                       std::int64_t size1, std::int64_t size2, TDateTime date1,
                       TDateTime date2) override;
    int QueryContinue(const std::string& msg, const std::string& fileName, std::int64_t size,
                      TDateTime date) override;
    bool SelectFolder(const std::string& title, std::string& folder) override;
    bool SelectFile(const std::string& title, std::string& fileName) override;

private:
    struct Choice {
        const std::string* caption;
        int result;
    };
    int Choose(std::initializer_list<Choice> choices, int cancelled);
    bool ReadLine(std::string& line);
    // Reads a line without echo straight into key, one byte at a time from
    // the terminal's descriptor: no stdio buffer keeps a copy. The terminal
    // gets its echo back also when a signal ends the program meanwhile.
    bool ReadHidden(TSecureText& key);
    bool HasTerminal() const { return tty_ != nullptr; }

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> tty_;
};
