/*
 * Checks medical imaging equipment, whose continuous rating gives the running powers and whose
 * peak rating gives the starting powers. Each rating is a pair of VA and power factor: real power
 * is their product, and reactive power is what remains of the VA. The setters store a power factor
 * unchecked, so a bad one shows up only when reactive power is read. The last test covers the
 * summary and the property rows.
 */
#include "CError.h"
#include "CMedEquipLoad.h"

#include <QLocale>
#include <QtTest>

class tst_CMedEquipLoad : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void newLoad();
    void powers_data();
    void powers();
    void powerFactorOutsideDomainFails_data();
    void powerFactorOutsideDomainFails();
    void summaryAndProps();
};

// The default power factors are not zero, so the six zero powers come from the VA ratings, which
// start at 0.
void tst_CMedEquipLoad::newLoad() {
    const CMedEquipLoad l;
    QCOMPARE(l.LoadType(), 3);
    QCOMPARE(l.MaxPeakDemandVoltDip(), 6);
    QCOMPARE(l.PeakPowerFactor(), 0.9);
    QCOMPARE(l.ContPowerFactor(), 0.9);
    QCOMPARE(l.InputType(), 1);
    for (double v : {l.RunningRealPower(), l.RunningAppPower(), l.RunningImgPower(), l.StartingRealPower(),
                     l.StartingAppPower(), l.StartingImgPower()})
        QCOMPARE(v, 0.0);
}

void tst_CMedEquipLoad::powers_data() {
    QTest::addColumn<double>("contVA");
    QTest::addColumn<double>("contPF");
    QTest::addColumn<double>("peakVA");
    QTest::addColumn<double>("peakPF");
    QTest::addColumn<QVector<double>>("expected"); // P, S, Q running, then starting
    // 50 kVA at 0.9: Q = 50000 * sqrt(1 - 0.81); 150 kVA at 0.5: Q = 150000 * sqrt(0.75).
    QTest::newRow("50 kVA at 0.9, 150 kVA peak at 0.5")
        << 50000.0 << 0.9 << 150000.0 << 0.5
        << QVector<double>{45000, 50000, 21794.494717703, 75000, 150000, 129903.810567666};
    QTest::newRow("unity pf has no reactive power")
        << 20000.0 << 1.0 << 60000.0 << 1.0 << QVector<double>{20000, 20000, 0, 60000, 60000, 0};
}

void tst_CMedEquipLoad::powers() {
    QFETCH(double, contVA);
    QFETCH(double, contPF);
    QFETCH(double, peakVA);
    QFETCH(double, peakPF);
    QFETCH(QVector<double>, expected);
    CMedEquipLoad l;
    l.SetContVA(contVA);
    l.SetContPowerFactor(contPF);
    l.SetPeakVA(peakVA);
    l.SetPeakPowerFactor(peakPF);
    // Must have no effect: the expected values are those of a single unit.
    l.SetQuantity(3);
    const QVector<double> got{l.RunningRealPower(),  l.RunningAppPower(),  l.RunningImgPower(),
                              l.StartingRealPower(), l.StartingAppPower(), l.StartingImgPower()};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(qAbs(got[i] - expected[i]) < 1e-6,
                 qPrintable(QString("member %1: %2").arg(i).arg(got[i], 0, 'f', 9)));
}

// Beyond 1 in size there is no real reactive power, since 1 - 1.2 x 1.2 is negative. The NaN row
// matters because NaN fails every ordinary comparison, so a check written as pf > 1 would let it
// through.
void tst_CMedEquipLoad::powerFactorOutsideDomainFails_data() {
    QTest::addColumn<bool>("peak");
    QTest::addColumn<double>("pf");
    QTest::newRow("continuous 1.2") << false << 1.2;
    QTest::newRow("peak -1.5") << true << -1.5;
    QTest::newRow("peak NaN") << true << qQNaN();
}

void tst_CMedEquipLoad::powerFactorOutsideDomainFails() {
    QFETCH(bool, peak);
    QFETCH(double, pf);
    CMedEquipLoad l;
    l.SetContVA(1000);
    l.SetPeakVA(1000);
    peak ? l.SetPeakPowerFactor(pf) : l.SetContPowerFactor(pf); // stored without a check
    // This also works for the NaN row, as QCOMPARE treats two NaNs as equal where == would not.
    QCOMPARE(peak ? l.PeakPowerFactor() : l.ContPowerFactor(), pf);
    try {
        // Only the getter that belongs to the changed factor is called; the other rating still has
        // its valid default.
        peak ? l.StartingImgPower() : l.RunningImgPower();
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ErrNum::InvalidArgument);
    }
}

void tst_CMedEquipLoad::summaryAndProps() {
    CMedEquipLoad l;
    l.SetQuantity(3);
    l.SetPeakVA(150000);
    // 49.9995 kVA rounds up to 50.000 at three decimals.
    l.SetContVA(49999.5);
    l.SetPeakPowerFactor(0.85);
    l.SetContPowerFactor(1);
    l.SetMaxPeakDemandVoltDip(8);
    l.SetInputType(4);
    QCOMPARE(l.Summary(), QString("Medical Imaging Equipment"));
    QStringList rows;
    qint32 n = 0;
    l.GetProps(rows, n);
    QCOMPARE(n, 9);
    // The power factors print without padding, 1 and not 1.00. The input type set above has no
    // row, and a quantity of 3 does not alter the summary.
    QCOMPARE(rows.mid(4), QStringList({"Peak kVA\t150.000", "Cont. kVA\t50.000", "Peak PF\t0.85",
                                       "Cont. PF\t1", "Max. Peak Demand Vdip\t8%"}));
}

QTEST_GUILESS_MAIN(tst_CMedEquipLoad)
#include "tst_CMedEquipLoad.moc"
