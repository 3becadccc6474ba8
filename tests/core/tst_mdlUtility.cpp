/*
 * Tests the helpers of mdlUtility: interpolation in a table of points, arc cosine, text trimming
 * and the key filters for entry boxes. The filters change the key code in place, to 0 when the key
 * is dropped, and sound a beep. init() therefore installs a beep handler that counts into m_beeps,
 * and each filter test checks the code and the count together. Failing calculations are expected
 * to throw CError.
 */
#include "CError.h"
#include "mdlBeep.h"
#include "mdlUtility.h"

#include <QLocale>
#include <QtTest>
#include <cmath>

class tst_mdlUtility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void interpolate_data();
    void interpolate();
    void interpolateErrors_data();
    void interpolateErrors();
    void arcCos_data();
    void arcCos();
    void arcCosOutsideDomain_data();
    void arcCosOutsideDomain();
    void trimNull();
    void trimBlanks();
    void decimalKey_data();
    void decimalKey();
    void digitKey_data();
    void digitKey();
    void lengthLimit_data();
    void lengthLimit();

private:
    // Beeps since the last init(); a dropped key must add exactly one and an accepted key none.
    int m_beeps = 0;
};

void tst_mdlUtility::init() {
    // The C locale makes the point the decimal separator, on which the decimalKey rows depend.
    QLocale::setDefault(QLocale::c());
    m_beeps = 0;
    // The lambda keeps a pointer to this test object, so the handler may be called only while the
    // object lives.
    SetBeepHandler([this] { ++m_beeps; });
}

void tst_mdlUtility::interpolate_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    // X = (0, 10, 20), Y = (0, 100, 300)
    QTest::newRow("inside first segment") << 5.0 << 50.0;
    QTest::newRow("exact middle point") << 10.0 << 100.0;
    QTest::newRow("inside second segment") << 15.0 << 200.0;
    QTest::newRow("exact last point") << 20.0 << 300.0;
    // The last segment rises 200 over 10, or 20 per unit, so 25 gives 300 + 5 x 20 = 400. Below
    // the table the first segment's 10 per unit applies: 0 - 5 x 10 = -50.
    QTest::newRow("beyond the top uses the last slope") << 25.0 << 400.0;
    QTest::newRow("below the bottom uses the first slope") << -5.0 << -50.0;
    QTest::newRow("exact first point") << 0.0 << 0.0;
}

void tst_mdlUtility::interpolate() {
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE(InterpolateXY(x, {0, 10, 20}, {0, 100, 300}), expected);
}

void tst_mdlUtility::interpolateErrors_data() {
    QTest::addColumn<QVector<double>>("X");
    QTest::addColumn<QVector<double>>("Y");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("one point") << QVector<double>{5} << QVector<double>{7} << ObjectError(3)
                               << "Value arrays have only one point.";
    // Empty arrays have equal sizes, so they pass the size check and get the same error as a
    // single point.
    QTest::newRow("no points") << QVector<double>{} << QVector<double>{} << ObjectError(3)
                               << "Value arrays have only one point.";
    QTest::newRow("sizes differ") << QVector<double>{1, 2, 3} << QVector<double>{1, 2, 3, 4} << ObjectError(2)
                                  << "Value array are not the same size.";
    // Sizes 1 and 0 break both rules, and the expected error 2 fixes which check comes first.
    QTest::newRow("size check comes before the point count")
        << QVector<double>{1} << QVector<double>{} << ObjectError(2) << "Value array are not the same size.";
    // The tested x of 0.5 lies below both points, so the first slope is needed: (3 - 2) / (1 - 1)
    // divides by zero. It must surface as a CError and not as an infinite result.
    QTest::newRow("flat end used for extrapolation") << QVector<double>{1, 1} << QVector<double>{2, 3}
                                                     << qint32(ErrNum::DivisionByZero) << "Division by zero";
}

void tst_mdlUtility::interpolateErrors() {
    QFETCH(QVector<double>, X);
    QFETCH(QVector<double>, Y);
    QFETCH(qint32, number);
    QFETCH(QString, description);
    try {
        InterpolateXY(0.5, X, Y);
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), number);
        // The source is the bare function name for every one of these errors, division by zero
        // included.
        QCOMPARE(e.Source(), QString("InterpolateXY"));
        QCOMPARE(e.Description(), description);
    }
}

void tst_mdlUtility::arcCos_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    // A tolerance of 0 sends the row through QCOMPARE in arcCos(); the other rows use an absolute
    // difference.
    QTest::newRow("one is exactly zero") << 1.0 << 0.0 << 0.0;
    QTest::newRow("minus one is the 15-digit pi, not M_PI") << -1.0 << 3.14159265358979 << 0.0;
    QTest::newRow("zero is half pi") << 0.0 << M_PI / 2 << 1e-15;
    // The side ratio 4/5 gives an angle of about 0.6435 radians, an ordinary value between the
    // special cases 0 and 1.
    QTest::newRow("0.8 (3-4-5 triangle)") << 0.8 << 0.6435011087932844 << 1e-14;
}

void tst_mdlUtility::arcCos() {
    QFETCH(double, x);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    if (tolerance == 0.0)
        QCOMPARE(ArcCos(x), expected);
    else
        QVERIFY2(std::fabs(ArcCos(x) - expected) <= tolerance,
                 qPrintable(QString::number(ArcCos(x), 'g', 17)));
}

void tst_mdlUtility::arcCosOutsideDomain_data() {
    QTest::addColumn<double>("x");
    QTest::newRow("just above one") << 1.0000001;
    QTest::newRow("below minus one") << -2.0;
    // NaN compares false with both limits, so a test for x < -1 or x > 1 alone would let it
    // through.
    QTest::newRow("not a number") << std::nan("");
}

void tst_mdlUtility::arcCosOutsideDomain() {
    QFETCH(double, x);
    try {
        ArcCos(x);
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), qint32(ErrNum::InvalidArgument));
    }
}

void tst_mdlUtility::trimNull() {
    // Text without a null character gives an empty result, not the text itself. A caller must pass
    // a string that holds the terminator.
    QCOMPARE(TrimNull(QString("abc")), QString());
    // Everything from the first null character on is cut off, so "cd" is lost.
    QCOMPARE(TrimNull(QString("ab") + QChar(0) + "cd"), QString("ab"));
    QCOMPARE(TrimNull(QString(QChar(0))), QString());
    QCOMPARE(GetDecimalSeparator(), QString("."));
    // The separator is looked up at each call: changing the default locale changes the answer at
    // once.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(GetDecimalSeparator(), QString(","));
}

// Blanks only, as the boxes' rules trim: a tab or a line break is part of the text.
void tst_mdlUtility::trimBlanks() {
    QCOMPARE(TrimBlanks("  15 "), QString("15"));
    QCOMPARE(TrimBlanks("   "), QString());
    // Only the outer blanks go. The tab then stands first and the line break last, and both stay.
    QCOMPARE(TrimBlanks(" \tPump\n "), QString("\tPump\n"));
    QCOMPARE(TrimBlanks("a b"), QString("a b"));
}

// The text column is what the box already holds. It decides the separator rows: a point passes
// after "12" but not after "12.5".
void tst_mdlUtility::decimalKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passes");
    QTest::newRow("second separator") << "12.5" << int('.') << false;
    QTest::newRow("digit") << "12.5" << int('7') << true;
    QTest::newRow("minus") << "12.5" << int('-') << false;
    QTest::newRow("first separator") << "12" << int('.') << true;
    // Backspace has to pass in each filter, or the user could no longer correct the entry.
    QTest::newRow("backspace") << "12.5" << kKeyBackspace << true;
    QTest::newRow("letter") << "" << int('e') << false;
    QTest::newRow("space") << "1" << int(' ') << false;
    QTest::newRow("comma is not this locale's separator") << "1" << int(',') << false;
}

void tst_mdlUtility::decimalKey() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(bool, passes);
    // The filter writes to its argument, so it gets a copy and key keeps the original code for the
    // comparison.
    int k = key;
    FilterDecimalKey(text, k);
    QCOMPARE(k, passes ? key : 0);
    QCOMPARE(m_beeps, passes ? 0 : 1);
}

void tst_mdlUtility::digitKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passes");
    QTest::newRow("zero") << int('0') << true;
    QTest::newRow("nine") << int('9') << true;
    QTest::newRow("backspace") << kKeyBackspace << true;
    QTest::newRow("separator") << int('.') << false;
    QTest::newRow("minus") << int('-') << false;
    QTest::newRow("letter") << int('a') << false;
}

void tst_mdlUtility::digitKey() {
    QFETCH(int, key);
    QFETCH(bool, passes);
    int k = key;
    // The text "123" is the same for all rows; here the key alone decides.
    FilterDigitKey("123", k);
    QCOMPARE(k, passes ? key : 0);
    QCOMPARE(m_beeps, passes ? 0 : 1);
}

void tst_mdlUtility::lengthLimit_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passes");
    QTest::newRow("full box drops a digit") << 3 << 0 << int('4') << false;
    // The box is full, but the typed digit replaces the selected characters, so the text does not
    // grow beyond the limit.
    QTest::newRow("selected text lets it replace") << 3 << 3 << int('4') << true;
    QTest::newRow("backspace always passes") << 3 << 0 << kKeyBackspace << true;
    QTest::newRow("room left") << 2 << 0 << int('4') << true;
    // Text set by other means may already be too long. The key must still be dropped, so the limit
    // can't be tested for equality alone.
    QTest::newRow("over the limit") << 5 << 0 << int('4') << false;
}

void tst_mdlUtility::lengthLimit() {
    QFETCH(int, length);
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(bool, passes);
    int k = key;
    // The limit is 3 for all rows; length and selected describe the box before the key takes
    // effect.
    LimitEntryLengthKey(length, selected, 3, k);
    QCOMPARE(k, passes ? key : 0);
    QCOMPARE(m_beeps, passes ? 0 : 1);
}

QTEST_APPLESS_MAIN(tst_mdlUtility)
#include "tst_mdlUtility.moc"
