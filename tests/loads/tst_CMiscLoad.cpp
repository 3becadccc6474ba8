/*
 * Checks a load described by its running real power and running power factor: which values the
 * setters accept, which powers follow from the two inputs, and how the load is written as text.
 * Slots with a matching _data slot run once per row, and each run builds its own CMiscLoad, so no
 * load state passes between cases. A refused value is expected to arrive as a CError and to leave
 * the load as it was.
 */
#include "CError.h"
#include "CMiscLoad.h"

#include <QLocale>
#include <QtTest>

class tst_CMiscLoad : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and data row. The expected texts use a decimal point, which
    // another default locale could replace.
    void init() { QLocale::setDefault(QLocale::c()); }
    void newLoad();
    void setterRanges_data();
    void setterRanges();
    void powers_data();
    void powers();
    void summaryAndProps_data();
    void summaryAndProps();
};

void tst_CMiscLoad::newLoad() {
    const CMiscLoad l;
    QCOMPARE(l.LoadType(), 4);
    QCOMPARE(l.RunningRealPower(), 0.0);
    QCOMPARE(l.RunningPowerFactor(), 1.0);
    for (double v : {l.StartingRealPower(), l.RunningAppPower(), l.StartingAppPower(), l.RunningImgPower(),
                     l.StartingImgPower()})
        QCOMPARE(v, 0.0);
    QCOMPARE(l.Summary(), QString("0.00 kW misc. load"));
}

void tst_CMiscLoad::setterRanges_data() {
    QTest::addColumn<bool>("isPower"); // else the power factor
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("P 0") << true << 0.0 << true;
    QTest::newRow("P 2,000,000") << true << 2000000.0 << true;
    QTest::newRow("P 2,000,000.5") << true << 2000000.5 << false;
    QTest::newRow("P -0.001") << true << -0.001 << false;
    // NaN compares false with everything, so a check that only asks "too small or too large?"
    // would accept it.
    QTest::newRow("P NaN") << true << qQNaN() << false;
    QTest::newRow("pf 0.6") << false << 0.6 << true;
    QTest::newRow("pf 1") << false << 1.0 << true;
    QTest::newRow("pf 0.59") << false << 0.59 << false;
    QTest::newRow("pf 1.01") << false << 1.01 << false;
    QTest::newRow("pf 0") << false << 0.0 << false;
}

void tst_CMiscLoad::setterRanges() {
    QFETCH(bool, isPower);
    QFETCH(double, value);
    QFETCH(bool, ok);
    CMiscLoad l;
    // Both inputs get valid values that differ from the defaults 0 and 1, so the catch block can
    // tell "kept" from "reset".
    l.SetRunningRealPower(1234);
    l.SetRunningPowerFactor(0.7);
    try {
        isPower ? l.SetRunningRealPower(value) : l.SetRunningPowerFactor(value);
        QVERIFY(ok);
        QCOMPARE(isPower ? l.RunningRealPower() : l.RunningPowerFactor(), value);
    } catch (const CError& e) {
        QVERIFY(!ok);
        if (isPower) {
            QCOMPARE(e.Number(), 17);
            QCOMPARE(e.Source(), QString("CMiscLoad::RunningRealPower"));
            QCOMPARE(e.Description(), QString("Running real power out of range"));
        } else {
            QCOMPARE(e.Number(), 16);
            QCOMPARE(e.Source(), QString("CMiscLoad::RunningPowerFactor"));
            QCOMPARE(e.Description(), QString("Running power factor out of range"));
        }
        QCOMPARE(l.RunningRealPower(), 1234.0);
        QCOMPARE(l.RunningPowerFactor(), 0.7);
    }
}

void tst_CMiscLoad::powers_data() {
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("pf");
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("Q");
    QTest::newRow("unity pf: S = P, no reactive power") << 10000.0 << 1.0 << 10000.0 << 0.0;
    // 3-4-5 triangle: 10 kW at 0.8 is 12.5 kVA and 7.5 kvar.
    QTest::newRow("10 kW at 0.8") << 10000.0 << 0.8 << 12500.0 << 7500.0;
    // The sine belonging to 0.6 is 0.8: 2,000,000 / 0.6 is about 3,333,333 VA, and 0.8 of that is
    // about 2,666,667 var.
    QTest::newRow("largest, lowest pf") << 2000000.0 << 0.6 << 2000000.0 / 0.6 << 2000000.0 / 0.6 * 0.8;
}

void tst_CMiscLoad::powers() {
    QFETCH(double, P);
    QFETCH(double, pf);
    QFETCH(double, S);
    QFETCH(double, Q);
    CMiscLoad l;
    l.SetRunningRealPower(P);
    l.SetRunningPowerFactor(pf);
    QCOMPARE(l.StartingRealPower(), P);
    QCOMPARE(l.RunningAppPower(), S);
    QCOMPARE(l.StartingAppPower(), S);
    // QCOMPARE's tolerance for doubles scales with the operands, so against 0.0 even a tiny
    // rounding residue fails. The other rows use an absolute tolerance instead.
    if (Q == 0.0) {
        QCOMPARE(l.RunningImgPower(), 0.0); // exactly
        QCOMPARE(l.StartingImgPower(), 0.0);
    } else {
        QVERIFY(qAbs(l.RunningImgPower() - Q) < 1e-6);
        QCOMPARE(l.StartingImgPower(), l.RunningImgPower());
    }
}

void tst_CMiscLoad::summaryAndProps_data() {
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("pf");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("kW");
    QTest::addColumn<QString>("pfText");
    QTest::newRow("1500 W") << 1500.0 << 0.85 << "1.50 kW misc. load"
                            << "1.500"
                            << "0.85";
    // 1.2345 kW gives 1.23 with two decimals and 1.235 with three. 0.625 is exact in binary, so it
    // is a true tie: 0.63 here, where rounding to even would give 0.62.
    QTest::newRow("halves round away from zero") << 1234.5 << 0.625 << "1.23 kW misc. load"
                                                 << "1.235"
                                                 << "0.63";
    QTest::newRow("no digit grouping") << 1234567.0 << 1.0 << "1234.57 kW misc. load"
                                       << "1234.567"
                                       << "1.00";
}

void tst_CMiscLoad::summaryAndProps() {
    QFETCH(double, P);
    QFETCH(double, pf);
    QFETCH(QString, summary);
    QFETCH(QString, kW);
    QFETCH(QString, pfText);
    CMiscLoad l;
    l.SetRunningRealPower(P);
    l.SetRunningPowerFactor(pf);
    QCOMPARE(l.Summary(), summary);
    QStringList rows;
    qint32 n = 0;
    l.GetProps(rows, n);
    QCOMPARE(n, 6);
    // Skips the first four rows and compares all the rest, so a missing or extra row at the end
    // fails too.
    QCOMPARE(rows.mid(4), QStringList({"Running kW\t" + kW, "Running PF\t" + pfText}));
}

QTEST_GUILESS_MAIN(tst_CMiscLoad)
#include "tst_CMiscLoad.moc"
