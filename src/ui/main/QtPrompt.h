#pragma once

#include "engine/Prompt.h"

// The engine's questions as Qt dialogs, owned by the active window. The dialog texts
// (button captions, titles, labels) are those the archive component publishes for its
// current language.
class TQtPrompt : public TPrompt {
public:
    int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) override;
    bool QueryString(const std::string& caption, const std::string& prompt,
                     std::string& value) override;
    bool QueryPassword(const std::string& caption, const std::string& prompt,
                       std::string& value) override;
    int QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                       std::int64_t size1, std::int64_t size2, TDateTime date1,
                       TDateTime date2) override;
    int QueryContinue(const std::string& msg, const std::string& fileName, std::int64_t size,
                      TDateTime date) override;
    bool SelectFolder(const std::string& title, std::string& folder) override;
    bool SelectFile(const std::string& title, std::string& fileName) override;
};
