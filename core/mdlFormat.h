#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The one place where numbers become text and text becomes numbers. The legacy display
// formats round halves away from zero, whole-number conversions round halves to even,
// and both work from the value's 15-significant-digit decimal form.

// Fixed decimals ("0", "0.0", "0.00", "0.000"): at least one integer digit, "-" for negatives,
// no grouping, the locale's decimal separator.
QString FormatFixed(double value, int decimals);

// A number with no pattern: up to 15 significant digits, no trailing zeros, exponent form
// ("1E+15", "1E-05") outside 1E-05 < |x| < 1E+15. The locale's separator. Next to the largest
// double the digits are cut toward zero ("1.79769313486231E+308"), so the text reads back.
QString FormatGeneral(double value);

// The same with "." whatever the locale (files).
QString FormatGeneralInvariant(double value);

// Plain decimal notation for the project file: up to 15 significant digits, no trailing zeros,
// "." whatever the locale, a leading zero below 1 ("0.95") and never an exponent (1E+20 is
// written out in full).
QString FormatPlainInvariant(double value);

// The shortest text that reads back to the identical double, "." whatever the locale (stored
// settings): 21.11111111111111 keeps its 16th digit.
QString FormatRoundTripInvariant(double value);

// Rounds to the given number of decimals, an exact half going to the even digit.
double RoundHalfEven(double value, int decimals);

// Whole-number conversion of an entry: halves to even; beyond the 32-bit range is error 6.
qint32 RoundToLong(double value, const QString& source);

// Reads a number typed in the user's locale (sign, exponent and grouping allowed; spaces
// around it ignored). False for empty, malformed or non-finite text.
bool TryParseNumber(const QString& text, double* value);

// As TryParseNumber, raising error 13 (type mismatch) for text that is not a number.
double ParseNumber(const QString& text, const QString& source);

// Reads a number written with "." as the decimal separator (files).
bool TryParseInvariant(const QString& text, double* value);

// "mmmm d, yyyy": full month name, day without a leading zero; the month in English.
QString FormatLongDate(const QDateTime& when);
// The same with the month named in the given locale's language (QLocale(): the user's).
QString FormatLongDate(const QDateTime& when, const QLocale& locale);

// "hh:mm:ss AM/PM": 12-hour clock, midnight is "12:00:00 AM".
QString FormatLongTime(const QDateTime& when);
