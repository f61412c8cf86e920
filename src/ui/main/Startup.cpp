#include "ui/main/Startup.h"

#include "ui/dialogs/Splash.h"
#include "ui/main/ImageLists.h"
#include "ui/main/MainWindow.h"
#include "ui/main/QtPrompt.h"
#include "ui/main/SingleInstance.h"

#include <QApplication>

namespace {

// How long the splash window stays, with nothing but its painting done meanwhile.
constexpr int kSplashMs = 2500;

} // namespace

bool AcceptInstance(const TSingleInstance& guard) {
    if (guard.IsFirst()) return true;
    ShowMessageBox("Quenvar is already opened", TMsgKind::mkError, {TMsgButton::mbOK});
    return false;
}

int RunQuenvar() {
    InitResources();
    TQtPrompt prompt;
    SetPrompt(&prompt);
    const TSingleInstance guard;
    if (!AcceptInstance(guard)) return 1;

    auto splash = std::make_unique<TSplash>();
    splash->MakeSplash();
    QApplication::setWindowIcon(ApplicationIcon());

    TMain main;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    main.SetCommandLine(arguments);
    main.CreateLongLivedWindows();
    QObject::connect(&guard, &TSingleInstance::ActivationRequested, &main,
                     &TMain::ActivateFromSecondInstance);

    splash->Stay(kSplashMs);
    splash.reset();
    main.show();
    const int code = QApplication::exec();
    SetPrompt(nullptr);
    return code;
}
