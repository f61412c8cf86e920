/*
 * Separates a silent EAbort from other standard exceptions, whose message is shown; exceptions of
 * unrelated types pass through to the caller.
 */
#include "ui/main/ErrorReport.h"

#include "engine/Prompt.h"
#include "platform/Exceptions.h"

bool RunReportingErrors(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        ShowMessageBox(e.what(), TMsgKind::mkError, {TMsgButton::mbOK});
        return false;
    }
}
