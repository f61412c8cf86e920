/*
 * Builds the splash window in code and puts it on the screen at once. The constructor nests a
 * picture label in a raised panel, with layouts that fit the window to the picture. MakeSplash,
 * called after it, centres, shows and paints the window before returning.
 */
#include "ui/dialogs/Splash.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize kPictureSize(420, 260);

} // namespace

TSplash::TSplash(QWidget* parent)
    : TTranslatableForm(parent,
                        Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Splash"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x87, 0xCE, 0xEB)); // sky blue
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    layout->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(2, 2, 2, 2);
    imgPicture = new QLabel(panel);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setScaledContents(true);
    imgPicture->setPixmap(QIcon(QStringLiteral(":/splash.svg")).pixmap(kPictureSize));
    // Together with the scaled contents, the fixed size keeps the label filled even if the pixmap
    // comes out smaller.
    imgPicture->setFixedSize(kPictureSize);
    inner->addWidget(imgPicture);
    // MakeSplash centres by the window's size, so it has to be settled here.
    adjustSize();
}

void TSplash::MakeSplash() {
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Paints immediately instead of waiting for the event loop.
    repaint();
    // Let the window system map the window so that the picture is on the screen.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
