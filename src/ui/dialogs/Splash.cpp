#include "ui/dialogs/Splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr QSize kPictureSize(420, 260);
// How long the window system may take to map the window.
constexpr qint64 kMapWaitMs = 1000;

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
    // The window system maps the window some time after show(): until it has, nothing
    // painted reaches the screen, and a window that is then left alone stays black.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kMapWaitMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplash::Stay(int milliseconds) {
    QElapsedTimer shown;
    shown.start();
    // Paint requests (a window moved over it) are answered; the user's input waits.
    while (shown.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents,
                                    static_cast<int>(milliseconds - shown.elapsed()));
}
