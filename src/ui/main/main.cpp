// quenvar: the desktop program of Velmora File Encryption.
#include "ui/main/FileManagerAction.h"
#include "ui/main/QtPrompt.h"
#include "ui/main/Startup.h"

#include "VelmoraVersion.h"
#include "cli/ExitCodes.h"
#include "engine/ScriptedPrompt.h"
#include "ui/main/ImageLists.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

// Answers --help and --version before the window system is touched, so that they work
// without a display. Returns the exit code when one of them was asked for. Other
// arguments are left to the QApplication (which takes its own, such as -platform) and
// to the program.
std::optional<int> AnswerInformationRequest(int& argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // Qt's own options are single-dash words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Velmora File Encryption"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(
        QStringLiteral("archive"),
        QStringLiteral("The archive to open; it is created when it does not exist."),
        QStringLiteral("[archive]"));
    TFileManagerAction::AddOptions(parser);
    // Unknown options are no error here: they may be the QApplication's.
    parser.parse(arguments);
    if (parser.isSet(version)) {
        std::printf("quenvar %s\n", VELMORA_VERSION);
        return 0;
    }
    if (parser.isSet(help)) {
        // The usage line names the program as it was started, which only the
        // application object knows; it needs no display.
        const QCoreApplication application(argc, argv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    return std::nullopt;
}

// A file manager's job, without the main window: its exit status, or nullopt when the
// command line asks for none.
std::optional<int> RunFileManagerAction() {
    QString error;
    const std::optional<TFileManagerAction::TRequest> request =
        TFileManagerAction::Parse(QApplication::arguments(), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "quenvar: %s\n", qPrintable(error));
        return kExitUsage;
    }
    if (!request) return std::nullopt;
    InitResources();
    TQtPrompt prompt;
    const TPromptGuard guard(prompt);
    QApplication::setWindowIcon(ApplicationIcon());
    TFileManagerAction action(*request);
    return action.Run();
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> code = AnswerInformationRequest(argc, argv)) return *code;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenvar"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // Names the desktop entry on Wayland, where the window has no class to match it by.
    QGuiApplication::setDesktopFileName(QStringLiteral("quenvar"));
    if (const std::optional<int> code = RunFileManagerAction()) return *code;
    return RunQuenvar();
}
