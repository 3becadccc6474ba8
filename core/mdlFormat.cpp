/*
 * Turns numbers into text by way of a sign, 15 decimal digits and a power of ten, so that rounding
 * sees the decimal value and not its binary tail. Decompose makes that form; RoundDecimal and
 * JoinFixed use it for fixed decimals, while General and FormatPlainInvariant lay the digits out
 * themselves. Reading goes through QLocale, and RoundToLong works on the double directly. Values
 * that are not finite are turned aside before they reach the digit code.
 */
#include "mdlFormat.h"

#include "CError.h"
#include "mdlUtility.h"

#include <QLocale>
#include <climits>
#include <cmath>
#include <limits>

namespace {

enum class HalfRule { AwayFromZero, ToEven };

// The value as 15 significant decimal digits and the power of ten of the first digit.
struct DecimalForm {
    bool negative = false;
    QString digits; // 15 digits, first non-zero (or all zero for 0)
    int exponent = 0;
};

// Needs a finite value, since the text of an infinity has no exponent to find. 1234.5 is printed
// as 1.23450000000000e+03 and gives the digits 123450000000000 with exponent 3.
DecimalForm Decompose(double value) {
    DecimalForm form;
    // Negative zero compares equal to 0.0 as well, so it loses its sign here.
    if (value == 0.0) {
        form.digits = QString(15, QLatin1Char('0'));
        return form;
    }
    const QString sci = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    form.negative = value < 0;
    form.digits = sci.left(1) + sci.mid(2, e - 2);
    form.exponent = sci.mid(e + 1).toInt();
    return form;
}

// Adds one unit to a string of decimal digits; may grow it by one digit.
QString IncrementDigits(QString digits) {
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    // Reached when every digit was a 9 and has turned to 0: 999 becomes 1000.
    return QLatin1Char('1') + digits;
}

// The value scaled by 10^decimals and rounded: the digits of the whole result and its sign.
struct Rounded {
    bool negative = false;
    QString digits; // integer digits of value * 10^decimals, no sign, may be "0"
};

// Splits the digits at the rounding position and decides from the first dropped one. For 2.345 at
// 2 decimals keep is 3, kept is 234 and the rest starts with 5 followed by zeros: an exact half,
// giving 235 away from zero and 234 to even.
Rounded RoundDecimal(double value, int decimals, HalfRule rule) {
    const DecimalForm form = Decompose(value);
    Rounded out;
    out.negative = form.negative;
    const int keep = form.exponent + 1 + decimals; // digits before the rounding position
    // The position lies at or beyond the last of the 15 digits, so nothing is dropped and zeros
    // fill the gap: 1E+20 at 2 decimals has keep 23 and gets 8 zeros.
    if (keep >= form.digits.size()) {
        out.digits = form.digits + QString(keep - form.digits.size(), QLatin1Char('0'));
    } else if (keep < 0) {
        // The value is below a tenth of the last kept unit and cannot reach a half.
        out.digits = QStringLiteral("0");
    } else {
        QString kept = form.digits.left(keep);
        const QString rest = form.digits.mid(keep);
        bool up = false;
        if (rest[0] > QLatin1Char('5')) {
            up = true;
        } else if (rest[0] == QLatin1Char('5')) {
            const bool exactHalf = rest.mid(1).count(QLatin1Char('0')) == rest.size() - 1;
            if (!exactHalf || rule == HalfRule::AwayFromZero) {
                up = true;
            } else {
                // With nothing kept, the digit before the half counts as an even 0, so 0.5 at no
                // decimals goes to 0 under this rule.
                const int last = kept.isEmpty() ? 0 : kept.back().digitValue();
                up = (last % 2) == 1;
            }
        }
        if (kept.isEmpty())
            kept = QStringLiteral("0");
        out.digits = up ? IncrementDigits(kept) : kept;
    }
    while (out.digits.size() > 1 && out.digits[0] == QLatin1Char('0'))
        out.digits.remove(0, 1);
    // Avoids a minus before zero: -0.004 at 2 decimals gives 0.00.
    if (out.digits == QLatin1String("0"))
        out.negative = false;
    return out;
}

// Pads in front until one integer digit is left over: 5 at 2 decimals becomes 005 and then 0.05.
QString JoinFixed(const Rounded& r, int decimals, const QString& separator) {
    QString digits = r.digits;
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    QString text = digits.left(digits.size() - decimals);
    if (decimals > 0)
        text += separator + digits.right(decimals);
    return r.negative ? QLatin1Char('-') + text : text;
}

// The largest finite double to 15 significant digits, cut rather than rounded.
const DecimalForm& LargestDouble() {
    static const DecimalForm largest = [] {
        // Two more decimals are requested than are kept. Asking for 14 would round the last digit
        // up and yield a number above the double range.
        const QString sci = QString::number(std::numeric_limits<double>::max(), 'e', 16);
        const qsizetype e = sci.indexOf(QLatin1Char('e'));
        DecimalForm form;
        form.digits = sci.left(1) + sci.mid(2, 14);
        form.exponent = sci.mid(e + 1).toInt();
        return form;
    }();
    return largest;
}

QString General(double value, const QString& separator) {
    if (value == 0.0)
        return QStringLiteral("0");
    DecimalForm form = Decompose(value);
    // Rounded to 15 digits, a number next to the largest double would go beyond it and the
    // program's own text would not read back: there the digits are cut toward zero.
    const DecimalForm& largest = LargestDouble();
    // Both digit strings are 15 long, so comparing them as text orders them as numbers.
    if (form.exponent > largest.exponent ||
        (form.exponent == largest.exponent && form.digits > largest.digits)) {
        form.digits = largest.digits;
        form.exponent = largest.exponent;
    }
    QString digits = form.digits;
    while (digits.size() > 1 && digits.back() == QLatin1Char('0'))
        digits.chop(1);
    const QString sign = form.negative ? QStringLiteral("-") : QString();
    const int e = form.exponent;
    // Judged on the exponent after rounding to 15 digits: 999999999999999.9 has become 1E+15 and
    // takes this form. 0.0001 has exponent -4 and stays plain.
    if (e >= 15 || e <= -5) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += separator + digits.mid(1);
        const QString exp = QString::number(std::abs(e)).rightJustified(2, QLatin1Char('0'));
        return sign + mantissa + (e < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + exp;
    }
    // One zero fewer than the size of the exponent follows the separator: 0.05 has exponent -2, so
    // one zero and then the 5.
    if (e < 0)
        return sign + QStringLiteral("0") + separator + QString(-e - 1, QLatin1Char('0')) + digits;
    // Puts back the trailing zeros cut above: 1200 has the digits 12 and exponent 3, so two zeros
    // are added.
    if (digits.size() <= e + 1)
        return sign + digits + QString(e + 1 - digits.size(), QLatin1Char('0'));
    return sign + digits.left(e + 1) + separator + digits.mid(e + 1);
}

QString LocaleSeparator() {
    return QLocale().decimalPoint();
}

} // namespace

QString FormatFixed(double value, int decimals) {
    if (!std::isfinite(value))
        return QString::number(value);
    return JoinFixed(RoundDecimal(value, decimals, HalfRule::AwayFromZero), decimals, LocaleSeparator());
}

QString FormatGeneral(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    return General(value, LocaleSeparator());
}

QString FormatGeneralInvariant(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    return General(value, QStringLiteral("."));
}

// Shares General's digit layout but has no exponent branch, so 1E-05 comes out as 0.00001.
QString FormatPlainInvariant(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");
    const DecimalForm form = Decompose(value);
    QString digits = form.digits;
    while (digits.size() > 1 && digits.back() == QLatin1Char('0'))
        digits.chop(1);
    const QString sign = form.negative ? QStringLiteral("-") : QString();
    const int e = form.exponent;
    if (e < 0)
        return sign + QStringLiteral("0.") + QString(-e - 1, QLatin1Char('0')) + digits;
    if (digits.size() <= e + 1)
        return sign + digits + QString(e + 1 - digits.size(), QLatin1Char('0'));
    return sign + digits.left(e + 1) + QLatin1Char('.') + digits.mid(e + 1);
}

QString FormatRoundTripInvariant(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    const Rounded r = RoundDecimal(value, decimals, HalfRule::ToEven);
    return JoinFixed(r, decimals, QStringLiteral(".")).toDouble();
}

qint32 RoundToLong(double value, const QString& source) {
    if (!std::isfinite(value))
        throw CError::Overflow(source);
    const double r = std::nearbyint(value); // default rounding mode: halves to even
    // The rounded value is tested, not the input: 2147483647.4 passes, 2147483647.5 rounds up and
    // overflows. A cast from outside the range would be undefined.
    if (r < static_cast<double>(INT_MIN) || r > static_cast<double>(INT_MAX))
        throw CError::Overflow(source);
    return static_cast<qint32>(r);
}

bool TryParseNumber(const QString& text, double* value) {
    QString s = TrimBlanks(text);
    if (s.isEmpty())
        return false;
    if (s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    bool ok = false;
    const double v = QLocale().toDouble(s, &ok);
    // On failure the caller's value is left untouched.
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

double ParseNumber(const QString& text, const QString& source) {
    double v = 0;
    if (!TryParseNumber(text, &v))
        throw CError::TypeMismatch(source);
    return v;
}

bool TryParseInvariant(const QString& text, double* value) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

QString FormatLongDate(const QDateTime& when) {
    return FormatLongDate(when, QLocale(QLocale::English, QLocale::UnitedStates));
}

QString FormatLongDate(const QDateTime& when, const QLocale& locale) {
    // The pattern is fixed, so the locale changes the language of the month but not the order of
    // the parts.
    return locale.toString(when.date(), QStringLiteral("MMMM d, yyyy"));
}

QString FormatLongTime(const QDateTime& when) {
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(when.time(), QStringLiteral("hh:mm:ss AP"));
}
