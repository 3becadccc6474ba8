#include "frmSplash.h"

#include "AmpelloArt.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

frmSplash::frmSplash(QWidget* owner)
    // On top: a window manager would otherwise raise the main window, shown just after, over it.
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picSplash(new QLabel(this)), m_sPictureFile(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/Resources/AmpelloSplash.bmp")) {
    picSplash->move(0, 0);
    picSplash->setPixmap(QPixmap::fromImage(DrawSplashPicture()));
    picSplash->adjustSize();
    resize(TwipsToPixels(7605, 5430, this));
}

void frmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Activate();
}

void frmSplash::Activate() {
    resize(TwipsToPixels(7605, 5430, this));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QPixmap picture;
    if (!picture.load(m_sPictureFile)) {
        // Start-up goes on without a splash; hidden once the show has finished.
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
        return;
    }
    picSplash->setPixmap(picture);
    picSplash->adjustSize();
}
