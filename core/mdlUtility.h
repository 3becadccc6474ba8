#pragma once

#include <QString>
#include <QVector>

// Piecewise-linear interpolation through (X, Y), X ascending, extrapolating linearly beyond both ends.
double InterpolateXY(double x, const QVector<double>& X, const QVector<double>& Y);

// Arc-cosine in radians, 0 to pi, through the arc-tangent form the load models were tuned with.
double ArcCos(double x);

// The text before the first NUL; "" when the text holds none.
QString TrimNull(const QString& s);

// The text without the spaces at both ends; tabs and line breaks stay.
QString TrimBlanks(const QString& s);

// The decimal separator of the user's default locale.
QString GetDecimalSeparator();

// Key-press filters: set KeyAscii to 0 (with a beep) to drop the key.
void FilterDecimalKey(const QString& sText, int& KeyAscii);
void FilterDigitKey(const QString& sText, int& KeyAscii);

// The length limit of an entry box, on its text length and current selection length.
void LimitEntryLengthKey(int textLength, int selectedLength, int lMaxLen, int& KeyAscii);

inline constexpr int kKeyBackspace = 8;
