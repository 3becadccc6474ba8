/*
 * Checks the temperature, length and compressor conversions of mdlConvert against fixed figures,
 * mostly in both directions. The functions take and return plain doubles and the tests share no
 * state, so they can run in any order.
 */
#include "mdlConvert.h"

#include <QtTest>
#include <cmath>

class tst_mdlConvert : public QObject {
    Q_OBJECT
private slots:
    void temperature_data();
    void temperature();
    void length();
    void compressorPower();
    void compressorKVAPerHP_data();
    void compressorKVAPerHP();
};

void tst_mdlConvert::temperature_data() {
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("c");
    QTest::newRow("freezing") << 32.0 << 0.0;
    QTest::newRow("boiling") << 212.0 << 100.0;
    // The scales cross here: -40 x 9 / 5 + 32 = -72 + 32 = -40.
    QTest::newRow("minus forty meets") << -40.0 << -40.0;
}

void tst_mdlConvert::temperature() {
    QFETCH(double, f);
    QFETCH(double, c);
    QVERIFY(std::fabs(FahrenheitToCelsius(f) - c) < 1e-12);
    QVERIFY(std::fabs(CelsiusToFahrenheit(c) - f) < 1e-12);
    QVERIFY(std::fabs(CelsiusToFahrenheit(FahrenheitToCelsius(f)) - f) < 1e-12);
    // A Celsius figure cut to ten decimals gives about 69.99999999998, so this check needs a wider
    // tolerance than the others.
    QVERIFY(std::fabs(CelsiusToFahrenheit(21.1111111111) - 70.0) < 1e-8);
}

void tst_mdlConvert::length() {
    // 152.4 x 3.28084 = 500.000016: the two factors are not exact inverses.
    QVERIFY(std::fabs(MetersToFeet(152.4) - 500.000016) < 1e-9);
    QVERIFY(std::fabs(FeetToMeters(500) - 152.4) < 1e-12);
    // A round trip is not lossless: 1000 m gives 3280.84 ft, and 3280.84 x 0.3048 = 1000.000032 m.
    // Repeated conversion would let a stored length drift.
    QVERIFY(FeetToMeters(MetersToFeet(1000)) != 1000.0);
    QVERIFY(std::fabs(FeetToMeters(MetersToFeet(1000)) - 1000.000032) < 1e-6);
}

void tst_mdlConvert::compressorPower() {
    // One horsepower counts as 6250 BTU and as half a ton, so 62500 BTU and 5 tons both give 10 HP
    // below.
    QCOMPARE(HPToBTU(1000), 6250000.0);
    QCOMPARE(HPToTons(1000), 500.0);
    QCOMPARE(BTUToHP(HPToBTU(7.5)), 7.5);
    QCOMPARE(TonsToHP(HPToTons(7.5)), 7.5);
    QCOMPARE(BTUToHP(62500), 10.0);
    QCOMPARE(TonsToHP(5), 10.0);
}

void tst_mdlConvert::compressorKVAPerHP_data() {
    QTest::addColumn<double>("hp");
    QTest::addColumn<double>("kva");
    QTest::newRow("20") << 20.0 << 5.3;
    // A size limit belongs to the band above it: 15 gives 5.3, while 14.99 falls to 5.95.
    QTest::newRow("15 belongs to the larger size") << 15.0 << 5.3;
    QTest::newRow("14.99") << 14.99 << 5.95;
    QTest::newRow("7.5") << 7.5 << 5.95;
    QTest::newRow("5") << 5.0 << 6.7;
    QTest::newRow("3") << 3.0 << 7.55;
    QTest::newRow("2") << 2.0 << 8.5;
    QTest::newRow("1.5") << 1.5 << 8.5;
    QTest::newRow("1") << 1.0 << 9.5;
    QTest::newRow("0.5") << 0.5 << 10.6;
    QTest::newRow("0") << 0.0 << 0.0;
    // Zero and negative horsepower give 0 and raise no error.
    QTest::newRow("not given (-10)") << -10.0 << 0.0;
}

void tst_mdlConvert::compressorKVAPerHP() {
    QFETCH(double, hp);
    QFETCH(double, kva);
    QCOMPARE(CompressorKVAPerHP(hp), kva);
}

QTEST_APPLESS_MAIN(tst_mdlConvert)
#include "tst_mdlConvert.moc"
