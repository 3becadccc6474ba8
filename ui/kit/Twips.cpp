/*
 * Converts between twips and pixels, separately for each axis because the two logical DPI values
 * may differ. Each conversion asks for the DPI again, so a result holds only for the widget's DPI
 * at that moment.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

double DpiX(const QWidget* widget) {
    if (widget)
        return widget->logicalDpiX();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without any screen the scale falls back to 96 DPI, so the divisor is never missing.
    return screen ? screen->logicalDotsPerInchX() : kFallbackDpi;
}

double DpiY(const QWidget* widget) {
    if (widget)
        return widget->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : kFallbackDpi;
}

// Halves round away from zero: at 15 twips to a pixel, 22.5 twips give 2 pixels and -22.5 give -2.
int ToPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

} // namespace

double TwipsPerPixelX(const QWidget* widget) {
    return kTwipsPerInch / DpiX(widget);
}

double TwipsPerPixelY(const QWidget* widget) {
    return kTwipsPerInch / DpiY(widget);
}

int TwipsToPixelsX(double twips, const QWidget* widget) {
    return ToPixels(twips, TwipsPerPixelX(widget));
}

int TwipsToPixelsY(double twips, const QWidget* widget) {
    return ToPixels(twips, TwipsPerPixelY(widget));
}

double PixelsToTwipsX(double pixels, const QWidget* widget) {
    return pixels * TwipsPerPixelX(widget);
}

double PixelsToTwipsY(double pixels, const QWidget* widget) {
    return pixels * TwipsPerPixelY(widget);
}

QSize TwipsToPixels(double width, double height, const QWidget* widget) {
    return {TwipsToPixelsX(width, widget), TwipsToPixelsY(height, widget)};
}

// Position and size are rounded separately, so the right edge can differ from a direct conversion:
// at 15 twips to a pixel, left 22 and width 22 give 1 + 1 = 2, while 44 twips give 3.
QRect TwipsToPixels(double left, double top, double width, double height, const QWidget* widget) {
    return {QPoint(TwipsToPixelsX(left, widget), TwipsToPixelsY(top, widget)),
            TwipsToPixels(width, height, widget)};
}
