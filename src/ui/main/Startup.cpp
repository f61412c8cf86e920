#include "ui/main/Startup.h"

#include "ui/dialogs/Splash.h"
#include "ui/main/ImageLists.h"
#include "ui/main/MainWindow.h"
#include "ui/main/QtPrompt.h"
#include "ui/main/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// How long the splash window stays, with nothing but its painting done meanwhile.
constexpr int kSplashMs = 2500;

} // namespace

bool AcceptInstance(const TSingleInstance& guard) {
    if (guard.IsFirst()) return true;
    // The running instance opens the archive this start was given: nothing to say then.
    if (!guard.Handed())
        ShowMessageBox("Quenvar is already opened", TMsgKind::mkError, {TMsgButton::mbOK});
    return false;
}

int RunQuenvar() {
    InitResources();
    TQtPrompt prompt;
    SetPrompt(&prompt);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Of several archives (a file manager's selection) only the first is opened.
    const QString archive =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();
    const TSingleInstance guard(TSingleInstance::DefaultName(), archive);
    if (!AcceptInstance(guard)) return guard.Handed() ? 0 : 1;

    auto splash = std::make_unique<TSplash>();
    splash->MakeSplash();
    QApplication::setWindowIcon(ApplicationIcon());

    TMain main;
    main.SetCommandLine(arguments);
    main.CreateLongLivedWindows();
    QObject::connect(&guard, &TSingleInstance::ActivationRequested, &main,
                     &TMain::ActivateFromSecondInstance);
    QObject::connect(&guard, &TSingleInstance::OpenRequested, &main,
                     [&main](const QString& name) { main.OpenFromSecondInstance(name); });

    splash->Stay(kSplashMs);
    splash.reset();
    main.show();
    const int code = QApplication::exec();
    SetPrompt(nullptr);
    return code;
}
