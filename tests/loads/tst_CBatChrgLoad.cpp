/*
 * Checks a battery charger load from its inputs to its reported figures. Each _data slot fills a
 * table, and Qt Test runs the slot of the same name once per row, on a charger built inside that
 * slot. The chain under test leads from voltage, current, type and phases through an efficiency
 * and a power factor to the apparent, real and reactive power, and from the real power on to the
 * rectifier categories. Expected powers are literal numbers, so a changed rating in the load makes
 * its rows fail. The default locale is the one setting the tests share.
 */
#include "CBatChrgLoad.h"
#include "LoadTestSupport.h"

#include <QtTest>

class tst_CBatChrgLoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLoad();
    void powers_data();
    void powers();
    void singlePhaseIndustrialEfficiency_data();
    void singlePhaseIndustrialEfficiency();
    void categories_data();
    void categories();
    void summaryAndProps_data();
    void summaryAndProps();
};

// Qt Test calls this before each test function and again before each data row. With the C locale,
// number texts that follow the default locale keep a decimal point on every machine.
void tst_CBatChrgLoad::init() {
    QLocale::setDefault(QLocale::c());
}

void tst_CBatChrgLoad::newLoad() {
    CBatChrgLoad charger;
    // singlePhaseIndustrialEfficiency sets no type and relies on this default being the industrial
    // one.
    QCOMPARE(charger.ChargerType(), 1);
    QCOMPARE(charger.ChargerInput(), 1);
    QCOMPARE(charger.BatteryVoltage(), 0.0);
    QCOMPARE(charger.ChargeCurrent(), 0.0);
    QCOMPARE(charger.RunningAppPower(), 0.0);
    QCOMPARE(charger.RunningImgPower(), 0.0);
}

// Phase code 0 is three-phase, 1 to 3 are phases A to C. The first row implies efficiency 0.85 and
// power factor 0.9: 130 x 1.1 x 50 = 7150, / 0.85 = 8411.76 VA, x 0.9 = 7570.59 W, and the root of
// the difference of their squares is 3666.60 var.
void tst_CBatChrgLoad::powers_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("phases");
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("amps");
    QTest::addColumn<double>("app");
    QTest::addColumn<double>("real");
    QTest::addColumn<double>("img");
    // S = V x 1.1 x I / efficiency, P = S x pf.
    QTest::newRow("industrial three-phase, 130 V 50 A")
        << 1 << 0 << 130.0 << 50.0 << 8411.76 << 7570.59 << 3666.60;
    // On one phase the industrial efficiency depends on volts x amps. Here 264 / 0.5333 = 495 VA;
    // the 60 W row sits at the lower limit of 0.5 and the 1440 W row at the upper limit of 0.8.
    // The power factor is 0.8 in these three rows.
    QTest::newRow("industrial single-phase, 240 W") << 1 << 1 << 24.0 << 10.0 << 495.00 << 396.00 << 297.00;
    QTest::newRow("industrial single-phase, 60 W") << 1 << 2 << 12.0 << 5.0 << 132.00 << 105.60 << 79.20;
    QTest::newRow("industrial single-phase, 1440 W")
        << 1 << 3 << 48.0 << 30.0 << 1980.00 << 1584.00 << 1188.00;
    QTest::newRow("residential three-phase") << 0 << 0 << 12.0 << 10.0 << 264.00 << 211.20 << 158.40;
    QTest::newRow("residential on phase C") << 0 << 3 << 12.0 << 10.0 << 264.00 << 211.20 << 158.40;
    // Efficiency 0.9 and power factor 0.95: 5280 / 0.9 = 5866.67 VA, of which 5573.33 W is real.
    // The next row shows that the phase code does not change this.
    QTest::newRow("telecom three-phase") << 2 << 0 << 48.0 << 100.0 << 5866.67 << 5573.33 << 1831.87;
    QTest::newRow("telecom on phase A") << 2 << 1 << 48.0 << 100.0 << 5866.67 << 5573.33 << 1831.87;
    // An unlisted type is accepted and computed with efficiency and power factor 1, so 48 x 1.1 x
    // 10 = 528 is both VA and W.
    QTest::newRow("unknown application: no losses") << 3 << 0 << 48.0 << 10.0 << 528.00 << 528.00 << 0.0;
}

void tst_CBatChrgLoad::powers() {
    QFETCH(int, type);
    QFETCH(int, phases);
    QFETCH(double, volts);
    QFETCH(double, amps);
    QFETCH(double, app);
    QFETCH(double, real);
    QFETCH(double, img);

    CBatChrgLoad charger;
    charger.SetChargerType(type);
    charger.SetPhases(phases);
    charger.SetBatteryVoltage(volts);
    charger.SetChargeCurrent(amps);
    QCOMPARE_NEAR(charger.RunningAppPower(), app);
    QCOMPARE_NEAR(charger.RunningRealPower(), real);
    QCOMPARE_NEAR(charger.RunningImgPower(), img);
    // A charger has no inrush of its own: the starting powers must repeat the running ones.
    QCOMPARE(charger.StartingAppPower(), charger.RunningAppPower());
    QCOMPARE(charger.StartingRealPower(), charger.RunningRealPower());
    QCOMPARE(charger.StartingImgPower(), charger.RunningImgPower());
}

void tst_CBatChrgLoad::singlePhaseIndustrialEfficiency_data() {
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("amps");
    QTest::addColumn<double>("efficiency");
    // Below 120 W the efficiency is 0.5, above 1200 W it is 0.8, and both limits belong to the
    // line between. That line is about 0.466667 + 0.0002777778 x W, which gives 0.500000336 at 120
    // W. The tiny offset from 0.5 tells which branch ran.
    QTest::newRow("just below 120 W") << 11.99 << 10.0 << 0.5;
    QTest::newRow("120 W: the linear rule") << 12.0 << 10.0 << 0.500000336;
    QTest::newRow("240 W") << 24.0 << 10.0 << 0.533333672;
    QTest::newRow("1200 W: the linear rule") << 24.0 << 50.0 << 0.80000036;
    QTest::newRow("just above 1200 W") << 24.01 << 50.0 << 0.8;
}

// The efficiency shows through the apparent power: S = 1.1 x W / efficiency.
void tst_CBatChrgLoad::singlePhaseIndustrialEfficiency() {
    QFETCH(double, volts);
    QFETCH(double, amps);
    QFETCH(double, efficiency);

    CBatChrgLoad charger;
    charger.SetPhases(2);
    charger.SetBatteryVoltage(volts);
    charger.SetChargeCurrent(amps);
    // W leaves out the 1.1: the 120 W row is 12 x 10, not 132.
    const double implied = volts * 1.1 * amps / charger.RunningAppPower();
    // The branches differ by only about 3.4e-7 at the limits, so the tolerance has to stay well
    // below that.
    QVERIFY2(Near(implied, efficiency, 1e-9), qPrintable(QString::number(implied, 'g', 12)));
}

void tst_CBatChrgLoad::categories_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("phases");
    // Three-phase 6-pulse, single-phase on A, B, C: 1 where the charger's real power.
    QTest::addColumn<QList<int>>("counts");
    using L = QList<int>;
    QTest::newRow("SCR three-phase") << 1 << 0 << 0 << L{1, 0, 0, 0};
    QTest::newRow("SCR on phase B") << 1 << 0 << 2 << L{0, 0, 1, 0};
    QTest::newRow("telecom SCR on phase A") << 2 << 0 << 1 << L{0, 1, 0, 0};
    QTest::newRow("residential SCR on phase C") << 0 << 0 << 3 << L{0, 0, 0, 1};
    QTest::newRow("ferro-resonant three-phase") << 1 << 1 << 0 << L{0, 0, 0, 0};
    QTest::newRow("ferro-resonant on phase B") << 2 << 1 << 2 << L{0, 0, 0, 0};
    QTest::newRow("unknown input stage") << 1 << 4 << 0 << L{0, 0, 0, 0};
}

void tst_CBatChrgLoad::categories() {
    QFETCH(int, type);
    QFETCH(int, input);
    QFETCH(int, phases);
    QFETCH(QList<int>, counts);

    CBatChrgLoad charger;
    charger.SetChargerType(type);
    charger.SetChargerInput(input);
    charger.SetPhases(phases);
    charger.SetBatteryVoltage(130);
    charger.SetChargeCurrent(20);
    const double P = charger.RunningRealPower();
    const QList<double> actual{charger.ThreePhaseSixPulseRectPower(), charger.SinglePhaseRectPower(1),
                               charger.SinglePhaseRectPower(2), charger.SinglePhaseRectPower(3)};
    QList<double> expected;
    // Multiplying by 0 or 1 is exact, so the lists can be compared without a tolerance.
    for (int c : counts)
        expected << c * P;
    QCOMPARE(actual, expected);
    // A three-phase charger reports nothing single-phase, not even for a phase code of 0.
    QCOMPARE(charger.SinglePhaseRectPower(0), 0.0);
    QCOMPARE(charger.ThreePhaseTwelvePulseRectPower(), 0.0);
    QCOMPARE(charger.ThreePhaseSixPulseRectFilteredPower(), 0.0);
    QCOMPARE(charger.ThreePhaseTwelvePulseRectFilteredPower(), 0.0);
    QCOMPARE(charger.ThreePhaseSixPulsePPCRectPower(), 0.0);
}

void tst_CBatChrgLoad::summaryAndProps_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("typeRow");
    QTest::addColumn<QString>("inputRow");
    QTest::newRow("residential SCR") << 0 << 0 << "Residential"
                                     << "SCR";
    QTest::newRow("industrial ferro-resonant") << 1 << 1 << "Industial"
                                               << "Ferro Resonant";
    QTest::newRow("telecom") << 2 << 1 << "Telecom"
                             << "Ferro Resonant";
    QTest::newRow("unknown codes") << 3 << -1 << "Unknown"
                                   << "Unknown";
}

void tst_CBatChrgLoad::summaryAndProps() {
    QFETCH(int, type);
    QFETCH(int, input);
    QFETCH(QString, typeRow);
    QFETCH(QString, inputRow);

    CBatChrgLoad charger;
    charger.SetChargerType(type);
    charger.SetChargerInput(input);
    charger.SetBatteryVoltage(12.5);
    charger.SetChargeCurrent(40);
    QCOMPARE(charger.Summary(), QStringLiteral("Battery charger"));
    charger.SetQuantity(3);
    QCOMPARE(charger.Summary(), QStringLiteral("Battery chargers"));

    QStringList pairs;
    qint32 count = 0;
    charger.GetProps(pairs, count);
    // Four rows common to all loads come first, then the four charger rows that mid(4) picks out.
    QCOMPARE(count, 8);
    QCOMPARE(pairs.mid(4), QStringList({"Type\t" + typeRow, "Input\t" + inputRow, "Battery Volts\t12.5",
                                        "Charging Current\t40"}));
}

QTEST_GUILESS_MAIN(tst_CBatChrgLoad)
#include "tst_CBatChrgLoad.moc"
