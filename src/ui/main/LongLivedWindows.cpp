// The windows that live as long as the program: created once, after the main window,
// in the order the translation registry finds them, and reused for every showing.
#include "ui/main/MainWindow.h"

#include "sfx/SFXGenerator.h"
#include "ui/dialogs/Add.h"
#include "ui/dialogs/AddDropedFiles.h"
#include "ui/dialogs/ArchComment.h"
#include "ui/dialogs/Configuration.h"
#include "ui/dialogs/Delete.h"
#include "ui/dialogs/EnterCryptKey.h"
#include "ui/dialogs/Extract.h"
#include "ui/dialogs/Filters.h"
#include "ui/dialogs/Help.h"
#include "ui/dialogs/HelpOnSFX.h"
#include "ui/dialogs/Information.h"
#include "ui/dialogs/LastOutput.h"
#include "ui/dialogs/SFXComments.h"
#include "ui/dialogs/SFXConfig.h"
#include "ui/dialogs/TextViewer.h"
#include "ui/dialogs/View.h"
#include "ui/main/ProgramValues.h"

namespace {

// A long-lived window owned by the main window. It stays a window of its own even when
// its class is a plain widget.
template <class TWindow>
TWindow* CreateOwnedWindow(QWidget* owner) {
    auto* window = new TWindow(owner);
    if (!window->isWindow()) window->setWindowFlag(Qt::Window);
    window->hide();
    return window;
}

} // namespace

void TMain::CreateLongLivedWindows() {
    windows_.AddDropedFiles = CreateOwnedWindow<TAddDropedFiles>(this);
    windows_.Extract = CreateOwnedWindow<TExtract>(this);
    windows_.Delete = CreateOwnedWindow<TDelete>(this);
    windows_.Information = CreateOwnedWindow<TInformation>(this);
    windows_.Configuration = CreateOwnedWindow<TConfiguration>(this);
    // The segment size of the settings is the one the dialog shows first.
    windows_.Configuration->SetMaxSegmentSize(Archiver1.MaxSegmentSize());
    windows_.EnterCryptKey = CreateOwnedWindow<TEnterCryptKey>(this);
    windows_.SFXConfig = CreateOwnedWindow<TSFXConfig>(this);
    windows_.HelpOnSFX = CreateOwnedWindow<THelpOnSFX>(this);
    windows_.ArchComment = CreateOwnedWindow<TArchComment>(this);
    windows_.Add = CreateOwnedWindow<TAdd>(this);
    windows_.SFXComments = CreateOwnedWindow<TSFXComments>(this);
    windows_.View = CreateOwnedWindow<TView>(this);
    windows_.TextViewer = CreateOwnedWindow<TTextViewer>(this);
    windows_.LastOutput = CreateOwnedWindow<TLastOutput>(this);
    windows_.Filters = CreateOwnedWindow<TFilters>(this);
    windows_.fmHelp = CreateOwnedWindow<THelp>(this);
    windows_.SFXConfig->SetSettings(SFXGenerator1->TagInfo);
    windows_.SFXConfig->SetCompanions(windows_.SFXComments, windows_.HelpOnSFX);
    connect(windows_.fmHelp, &THelp::RemindersDeclined, this, [] { HelpMarker = 1; });
}
