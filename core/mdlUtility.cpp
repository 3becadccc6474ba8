/*
 * Small stateless helpers for interpolation, text trimming and the filtering of keys in entry
 * boxes. The numeric ones raise CError on input they cannot handle, while the key filters answer
 * through their KeyAscii argument, which DropKey zeroes after a beep; a key left unchanged is
 * accepted.
 */
#include "mdlUtility.h"

#include "CError.h"
#include "mdlBeep.h"

#include <QLocale>
#include <cmath>

namespace {

const QString kInterpolateSource = QStringLiteral("InterpolateXY");

double Slope(double y0, double y1, double x0, double x1) {
    const double run = x1 - x0;
    if (run == 0.0)
        throw CError::DivisionByZero(kInterpolateSource);
    return (y1 - y0) / run;
}

bool IsDigitKey(int key) {
    return key >= '0' && key <= '9';
}

void DropKey(int& KeyAscii) {
    Beep();
    KeyAscii = 0;
}

} // namespace

double InterpolateXY(double x, const QVector<double>& X, const QVector<double>& Y) {
    // Containers are zero-based by construction, so the lower-bound checks cannot fail here.
    if (X.size() != Y.size())
        throw CError(ObjectError(2), kInterpolateSource,
                     QStringLiteral("Value array are not the same size."));
    const qsizetype n = X.size() - 1;
    if (n < 1)
        throw CError(ObjectError(3), kInterpolateSource, QStringLiteral("Value arrays have only one point."));

    if (x < X[0])
        return Y[0] - Slope(Y[0], Y[1], X[0], X[1]) * (X[0] - x);
    if (x > X[n])
        return Y[n] + Slope(Y[n - 1], Y[n], X[n - 1], X[n]) * (x - X[n]);
    for (qsizetype i = 0; i <= n; ++i) {
        // Testing equality first returns a table point's Y exactly, and the first of two points
        // that share an X, without calling Slope.
        if (x == X[i])
            return Y[i];
        // i is at least 1 here, since an x below X[0] has already returned. For X {0, 10}, Y {0,
        // 5} and x 4 the result is 0 + 0.5 * 4 = 2.
        if (x < X[i])
            return Y[i - 1] + Slope(Y[i - 1], Y[i], X[i - 1], X[i]) * (x - X[i - 1]);
    }
    // Unreachable for an ascending X; a NaN x lands here.
    throw CError::InvalidArgument(kInterpolateSource);
}

double ArcCos(double x) {
    // The two ends are answered apart because the radicand is 0 there and the form below would
    // divide by zero.
    if (x == 1.0)
        return 0.0;
    if (x == -1.0)
        return 3.14159265358979;
    const double radicand = -x * x + 1;
    if (!(radicand > 0.0)) // outside -1..1, or NaN
        throw CError::InvalidArgument(QStringLiteral("ArcCos"));
    // For x = 0.5 the radicand is 0.75, and atan(-0.577) + pi/2 is about 1.047, which is pi/3.
    return std::atan(-x / std::sqrt(radicand)) + 2 * std::atan(1.0);
}

QString TrimBlanks(const QString& s) {
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && s.at(last - 1) == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

QString TrimNull(const QString& s) {
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? QString() : s.left(nul);
}

QString GetDecimalSeparator() {
    // The platform fills a NUL-terminated buffer; cut it the same way.
    return TrimNull(QLocale().decimalPoint() + QChar(0));
}

void FilterDecimalKey(const QString& sText, int& KeyAscii) {
    const QString separator = GetDecimalSeparator();
    if (KeyAscii == kKeyBackspace || IsDigitKey(KeyAscii))
        return;
    if (!separator.isEmpty() && KeyAscii == separator[0].unicode() && !sText.contains(separator))
        return;
    DropKey(KeyAscii);
}

void FilterDigitKey(const QString& /*sText*/, int& KeyAscii) {
    if (KeyAscii == kKeyBackspace || IsDigitKey(KeyAscii))
        return;
    DropKey(KeyAscii);
}

void LimitEntryLengthKey(int textLength, int selectedLength, int lMaxLen, int& KeyAscii) {
    // Backspace and typing over a selection still work in a full box, since neither makes the text
    // longer.
    if (textLength >= lMaxLen && selectedLength == 0 && KeyAscii != kKeyBackspace)
        DropKey(KeyAscii);
}
