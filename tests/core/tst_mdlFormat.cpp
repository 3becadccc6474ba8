/*
 * Pins how numbers and dates become text, how text is read back and how halves are rounded. Two
 * rounding rules live side by side: FormatFixed takes a half away from zero, while RoundToLong and
 * RoundHalfEven take it to the even neighbour. The default QLocale is state shared by all tests;
 * init() sets it to the C locale, and some tests switch it to German or French to show which
 * functions follow it. Most tests are a table of rows in a _data method and a short body that runs
 * once for each row.
 */
#include "CError.h"
#include "mdlFormat.h"

#include <QLocale>
#include <QtTest>
#include <climits>
#include <cmath>
#include <limits>

class tst_mdlFormat : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. Without it, the German or French locale set by
    // one test would still be active in the next and change its separators.
    void init() { QLocale::setDefault(QLocale::c()); }
    void fixed_data();
    void fixed();
    void fixedUsesLocaleSeparatorWithoutGrouping();
    void general_data();
    void general();
    void generalOfTheLargestDoubleReadsBack();
    void plainInvariant_data();
    void plainInvariant();
    void roundToLong_data();
    void roundToLong();
    void roundToLongOverflow_data();
    void roundToLongOverflow();
    void roundTripInvariant_data();
    void roundTripInvariant();
    void roundHalfEven_data();
    void roundHalfEven();
    void parse_data();
    void parse();
    void dateAndTime_data();
    void dateAndTime();
};

void tst_mdlFormat::fixed_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("half rounds away from zero") << 2.5 << 0 << "3";
    QTest::newRow("negative half away from zero") << -2.5 << 0 << "-3";
    QTest::newRow("leading zero kept") << 0.25 << 1 << "0.3";
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. The expected 2.68 comes from rounding the decimal digits.
    QTest::newRow("decimal form, not binary (2.675)") << 2.675 << 2 << "2.68";
    QTest::newRow("padding") << 12.0 << 3 << "12.000";
    QTest::newRow("no grouping") << 12222.222 << 2 << "12222.22";
    // The carry runs through both digits: 9.96 becomes 10.0 and the text grows by one place.
    QTest::newRow("carry into a new digit") << 9.96 << 1 << "10.0";
    QTest::newRow("small value rounds to zero") << 0.0004 << 2 << "0.00";
    // The sign is dropped once all remaining digits are zero, so "-0.00" never appears.
    QTest::newRow("negative rounding to zero has no sign") << -0.004 << 2 << "0.00";
    QTest::newRow("tiny below rounding position") << 1e-20 << 0 << "0";
    QTest::newRow("large whole") << 123456789.0 << 0 << "123456789";
    QTest::newRow("0.5 to whole") << 0.5 << 0 << "1";
}

void tst_mdlFormat::fixed() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FormatFixed(value, decimals), text);
}

void tst_mdlFormat::fixedUsesLocaleSeparatorWithoutGrouping() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The half goes up to 12222,23 with a decimal comma, and no point is put in as a thousands
    // separator, which German grouping would do (12.222,23).
    QCOMPARE(FormatFixed(12222.225, 2), QString("12222,23"));
    QCOMPARE(FormatGeneral(0.5), QString("0,5"));
    QCOMPARE(FormatGeneralInvariant(0.5), QString("0.5"));
    double v = 0;
    QVERIFY(TryParseNumber("1,5", &v));
    QCOMPARE(v, 1.5);
}

void tst_mdlFormat::plainInvariant_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading zero below 1") << 0.95 << "0.95";
    // The double carries more digits than this; the text stops at 15 significant ones, two before
    // the point and thirteen after it.
    QTest::newRow("15 digits, not 17") << 190.0 / 9.0 << "21.1111111111111";
    QTest::newRow("factory temperature") << 21.1111111111 << "21.1111111111";
    QTest::newRow("whole number") << 315000.0 << "315000";
    // This function never changes to an exponent, whereas FormatGeneral does so from 1E+15 upward.
    QTest::newRow("large without exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("small without exponent") << -1.5e-7 << "-0.00000015";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("sum at 15 digits") << 0.1 + 0.2 << "0.3";
}

void tst_mdlFormat::plainInvariant() {
    QFETCH(double, value);
    QFETCH(QString, text);
    // A German default locale is set on purpose: the expected texts still use a point, which
    // proves that the function ignores the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(FormatPlainInvariant(value), text);
}

void tst_mdlFormat::general_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("sum shown at 15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("whole") << 480.0 << "480";
    QTest::newRow("negative") << -12.5 << "-12.5";
    QTest::newRow("zero") << 0.0 << "0";
    // Fifteen digits is the longest whole number shown plainly; 1e15 needs sixteen and takes an
    // exponent. At the small end 0.0001 stays plain and 0.00001 becomes 1E-05, with at least two
    // exponent digits.
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1E+15") << 1e15 << "1E+15";
    QTest::newRow("mantissa with decimals") << 1.5e20 << "1.5E+20";
    QTest::newRow("0.0001 plain") << 0.0001 << "0.0001";
    QTest::newRow("1E-05") << 0.00001 << "1E-05";
    QTest::newRow("15 significant digits") << 21.111111111111111 << "21.1111111111111";
    QTest::newRow("last digit rounded up") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("rounded up next to the top") << 1.2345678901234567e308 << "1.23456789012346E+308";
    // Rounded to 15 digits these would be 1.79769313486232E+308, beyond the largest double.
    QTest::newRow("largest double toward zero")
        << std::numeric_limits<double>::max() << "1.79769313486231E+308";
    QTest::newRow("most negative double toward zero")
        << -std::numeric_limits<double>::max() << "-1.79769313486231E+308";
    // The digits after the fifteenth are 51, so normal rounding would give 1.79769313486232E+308,
    // which no double can hold. The text is cut to ...231 instead.
    QTest::newRow("first to round beyond the top") << 1.7976931348623151e308 << "1.79769313486231E+308";
}

void tst_mdlFormat::general() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatGeneral(value), text);
}

// The program's own text for the largest double is a number the entry check takes again.
void tst_mdlFormat::generalOfTheLargestDoubleReadsBack() {
    // Both locales are tried because the text is written and read with the current decimal
    // separator.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
            const QString text = FormatGeneral(value);
            double back = 0;
            QVERIFY2(TryParseNumber(text, &back), qPrintable(text));
            // Rules out infinity, which a text beyond the largest double could turn into.
            QVERIFY(std::fabs(back) <= std::numeric_limits<double>::max());
            // Compares texts and not doubles: the text was cut toward zero, so the number read
            // back is slightly smaller than the one written.
            QCOMPARE(FormatGeneral(back), text);
        }
    }
}

void tst_mdlFormat::roundToLong_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. FormatFixed turns the same
    // 2.5 into "3", so the two can't be exchanged.
    QTest::newRow("2.5 to even") << 2.5 << 2;
    QTest::newRow("3.5 to even") << 3.5 << 4;
    QTest::newRow("0.5 to zero") << 0.5 << 0;
    QTest::newRow("99.5 to 100") << 99.5 << 100;
    QTest::newRow("-2.5 to even") << -2.5 << -2;
    QTest::newRow("2.6 up") << 2.6 << 3;
    // Both ends of the 32-bit range are still accepted; overflow starts only where the rounded
    // result leaves it.
    QTest::newRow("largest") << 2147483647.0 << INT_MAX;
    QTest::newRow("smallest") << -2147483648.0 << INT_MIN;
}

void tst_mdlFormat::roundToLong() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(RoundToLong(value, "t"), expected);
}

void tst_mdlFormat::roundToLongOverflow_data() {
    QTest::addColumn<double>("value");
    // The half lies between 2147483647 and 2147483648. The even one is the second, which is one
    // more than INT_MAX, so rounding itself causes the overflow.
    QTest::newRow("just past the top") << 2147483647.5;
    QTest::newRow("far past the bottom") << -1e12;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
}

void tst_mdlFormat::roundToLongOverflow() {
    QFETCH(double, value);
    try {
        RoundToLong(value, "CPwrSys::Voltage");
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), qint32(ErrNum::Overflow));
    }
}

// The expected text has as many digits as are needed to get the same double back: 16 for 70 F in C
// and 17 for 0.1 + 0.2, which FormatGeneral shows as 0.3.
void tst_mdlFormat::roundTripInvariant_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // 70 F in C: 15 digits would read back as a different double.
    QTest::newRow("70 F in C") << (70.0 - 32.0) * 5.0 / 9.0 << "21.11111111111111";
    QTest::newRow("500 ft in m") << 152.4 << "152.4";
    QTest::newRow("negative whole") << -500.0 << "-500";
    QTest::newRow("sum beyond 15 digits") << 0.1 + 0.2 << "0.30000000000000004";
}

void tst_mdlFormat::roundTripInvariant() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    // As in plainInvariant(), the German locale shows that neither writing nor reading here
    // depends on the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = FormatRoundTripInvariant(value);
    QCOMPARE(text, expected);
    double back = 0;
    QVERIFY(TryParseInvariant(text, &back));
    // Uses == because the double must come back bit for bit in value; QCOMPARE allows doubles a
    // small relative difference.
    QVERIFY(back == value);
}

void tst_mdlFormat::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // With one decimal kept, 2.25 goes to the even digit 2 and 2.35 to the even digit 4. Rounding
    // halves away from zero would give 2.3 for the first.
    QTest::newRow("2.25 to 2.2") << 2.25 << 2.2;
    QTest::newRow("2.35 to 2.4") << 2.35 << 2.4;
    QTest::newRow("not a half") << 152.43 << 152.4;
    QTest::newRow("negative") << -1.25 << -1.2;
}

void tst_mdlFormat::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(RoundHalfEven(value, 1), expected);
}

void tst_mdlFormat::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12.5" << true << 12.5;
    QTest::newRow("spaces around") << "  7 " << true << 7.0;
    QTest::newRow("signed") << "-3" << true << -3.0;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("exponent") << "1E3" << true << 1000.0;
    QTest::newRow("trailing letter") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("only spaces") << "   " << false << 0.0;
    QTest::newRow("two separators") << "1.2.3" << false << 0.0;
    // Qt's own text conversion accepts "inf" and "nan", so both have to be refused separately.
    QTest::newRow("infinity is not a number") << "inf" << false << 0.0;
    QTest::newRow("nan is not a number") << "nan" << false << 0.0;
}

void tst_mdlFormat::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double v = 0;
    // TryParseNumber reports bad text through its return value, and ParseNumber must throw CError
    // for the same text. The parsed number is compared only on success, so what v holds after a
    // failure is left open.
    QCOMPARE(TryParseNumber(text, &v), ok);
    if (ok)
        QCOMPARE(v, value);
    else
        QVERIFY_THROWS_EXCEPTION(CError, ParseNumber(text, "t"));
}

void tst_mdlFormat::dateAndTime_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // Midnight is 12 AM and noon is 12 PM. Hours have two digits, as in 03:04:59, but the day of
    // the month has no leading zero.
    QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 5), QTime(0, 0, 0)) << "January 5, 2026"
                              << "12:00:00 AM";
    QTest::newRow("noon") << QDateTime(QDate(2026, 12, 18), QTime(12, 0, 7)) << "December 18, 2026"
                          << "12:00:07 PM";
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 7, 4), QTime(15, 4, 59)) << "July 4, 2026"
                               << "03:04:59 PM";
}

void tst_mdlFormat::dateAndTime() {
    QFETCH(QDateTime, when);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // With a French default locale the month names and AM/PM must still come out in English.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(FormatLongDate(when), date);
    QCOMPARE(FormatLongTime(when), time);
}

QTEST_APPLESS_MAIN(tst_mdlFormat)
#include "tst_mdlFormat.moc"
