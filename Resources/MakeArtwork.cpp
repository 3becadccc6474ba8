// Writes the application icon and the splash picture into the folder given.
#include "AmpelloArt.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

// Returns 2 for a wrong argument count, 1 when a picture can't be written and 0 when both are. The
// icon goes first and stays on disk if the splash then fails.
int main(int argc, char* argv[]) {
    // Drawing the splash text needs Qt's font support, which requires a living QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ampello_artwork <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QImageWriter icon(folder.filePath(QStringLiteral("MOSS.ico")), "ico");
    if (!icon.write(DrawApplicationIcon(32))) {
        std::fprintf(stderr, "MOSS.ico: %s\n", qPrintable(icon.errorString()));
        return 1;
    }
    QImageWriter splash(folder.filePath(QStringLiteral("AmpelloSplash.bmp")), "bmp");
    if (!splash.write(DrawSplashPicture().convertToFormat(QImage::Format_RGB888))) {
        std::fprintf(stderr, "AmpelloSplash.bmp: %s\n", qPrintable(splash.errorString()));
        return 1;
    }
    return 0;
}
