#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Window layouts are given in twips: 1440 to the inch, so 15 twips to a pixel at 96 DPI. The
// conversion follows the logical DPI of the widget's screen (the primary screen without one).
double TwipsPerPixelX(const QWidget* widget = nullptr);
double TwipsPerPixelY(const QWidget* widget = nullptr);

int TwipsToPixelsX(double twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget* widget = nullptr);
double PixelsToTwipsX(double pixels, const QWidget* widget = nullptr);
double PixelsToTwipsY(double pixels, const QWidget* widget = nullptr);

QSize TwipsToPixels(double width, double height, const QWidget* widget = nullptr);
QRect TwipsToPixels(double left, double top, double width, double height, const QWidget* widget = nullptr);
