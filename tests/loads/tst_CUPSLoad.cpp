/*
 * Checks the UPS load: how family, phases, rating, loading and charging turn into input power, and
 * under which harmonic category that power is reported. Two power models are covered, one with
 * fixed demand for families 0 and 2, and one for family 1 that follows loading and charging. The
 * category test takes the load's own real power as its yardstick, so it depends on the power test
 * for the absolute figures. The remaining tests pin the setter ranges with their error numbers,
 * and the summary and property texts.
 */
#include "CUPSLoad.h"
#include "LoadTestSupport.h"

#include <QtTest>

class tst_CUPSLoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLoad();
    void powers_data();
    void powers();
    void categories_data();
    void categories();
    void setterLimits_data();
    void setterLimits();
    void summaryAndProps();
};

void tst_CUPSLoad::init() {
    // Runs before each test function and data row. The rating row below expects a decimal point,
    // which a machine's own locale might replace with a comma.
    QLocale::setDefault(QLocale::c());
}

void tst_CUPSLoad::newLoad() {
    CUPSLoad ups;
    QCOMPARE(ups.Family(), 0);
    QCOMPARE(ups.InputType(), 0);
    QCOMPARE(ups.OutputRating(), 1.0);
    QCOMPARE(ups.Loading(), 100);
    QCOMPARE(ups.Charging(), 10);
    QCOMPARE(ups.InputFilterInstalled(), false);
    // A Paladex unit of 1 VA: 1 / 0.9 x 1.1.
    QVERIFY(Near(ups.RunningAppPower(), 1.2222, 0.00005));
}

void tst_CUPSLoad::powers_data() {
    // Family 0 is Paladex, 1 is On Line and 2 is Off Line; phases 0 means three-phase and 1 to 3
    // mean A to C.
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("loading");
    QTest::addColumn<int>("charging");
    QTest::addColumn<double>("app");
    QTest::addColumn<double>("real");
    QTest::addColumn<double>("img");
    // A fixed-demand unit of 10 kVA draws 10,000 / 0.9 x 1.1 VA at pf 0.95, whatever else is set.
    QTest::newRow("Paladex") << 0 << 0 << 100 << 10 << 12222.22 << 11611.11 << 3816.39;
    // Loading 50 and charging 0 are the lowest values the setters accept. The result must still
    // match the row above, because a fixed-demand family ignores them.
    QTest::newRow("Paladex on phase A at 50 % and no charging")
        << 0 << 1 << 50 << 0 << 12222.22 << 11611.11 << 3816.39;
    QTest::newRow("Off Line on phase C at 75 % and 25 %")
        << 2 << 3 << 75 << 25 << 12222.22 << 11611.11 << 3816.39;
    // (1 + C/100) x (R x L/100) / 0.95 three-phase, / 0.9 single-phase; pf 0.95 and 0.85.
    QTest::newRow("On Line three-phase, 100 % and 10 %")
        << 1 << 0 << 100 << 10 << 11578.95 << 11000.00 << 3615.53;
    // 1.25 x 8,000 / 0.95 = 10,526.32 VA, and at pf 0.95 that is 10,000 W.
    QTest::newRow("On Line three-phase, 80 % and 25 %")
        << 1 << 0 << 80 << 25 << 10526.32 << 10000.00 << 3286.84;
    // 1.1 x 10,000 / 0.9 gives the same 12,222.22 VA as a Paladex, but pf 0.85 instead of 0.95
    // lowers the watts and raises the vars.
    QTest::newRow("On Line on phase A, 100 % and 10 %")
        << 1 << 1 << 100 << 10 << 12222.22 << 10388.89 << 6438.46;
    // Odd percentages: 1.07 x 6,700 / 0.9.
    QTest::newRow("On Line on phase B, 67 % and 7 %") << 1 << 2 << 67 << 7 << 7965.56 << 6770.72 << 4196.12;
    // SetFamily takes 5 without an error, and the power then comes from the loading and charging
    // formula. The figures repeat those of the 80 % and 25 % row.
    QTest::newRow("unknown family follows On Line") << 5 << 0 << 80 << 25 << 10526.32 << 10000.00 << 3286.84;
}

void tst_CUPSLoad::powers() {
    QFETCH(int, family);
    QFETCH(int, phases);
    QFETCH(int, loading);
    QFETCH(int, charging);
    QFETCH(double, app);
    QFETCH(double, real);
    QFETCH(double, img);

    CUPSLoad ups;
    ups.SetFamily(family);
    ups.SetPhases(phases);
    ups.SetOutputRating(10000);
    ups.SetLoading(loading);
    ups.SetCharging(charging);
    // The expected figures are rounded to two decimals, hence the near comparison. Starting and
    // running values both come from the load and are compared with QCOMPARE.
    QCOMPARE_NEAR(ups.RunningAppPower(), app);
    QCOMPARE_NEAR(ups.RunningRealPower(), real);
    QCOMPARE_NEAR(ups.RunningImgPower(), img);
    QCOMPARE(ups.StartingAppPower(), ups.RunningAppPower());
    QCOMPARE(ups.StartingRealPower(), ups.RunningRealPower());
    QCOMPARE(ups.StartingImgPower(), ups.RunningImgPower());
}

void tst_CUPSLoad::categories_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("phases");
    // Input type 1 is 6-pulse, 2 is 12-pulse, 3 is more than 12 pulses, 4 is active and 5 is
    // single-phase.
    QTest::addColumn<int>("inputType");
    QTest::addColumn<bool>("filter");
    // 6-pulse, 12-pulse, 6-pulse filtered, 12-pulse filtered, single-phase on A, B, C: 1 where P.
    QTest::addColumn<QList<int>>("counts");
    using L = QList<int>;
    QTest::newRow("On Line 6-pulse") << 1 << 0 << 1 << false << L{1, 0, 0, 0, 0, 0, 0};
    // For On Line the filter adds the filtered category and leaves the plain one in place. The
    // same watts then appear in both, so adding up the categories would exceed the load's real
    // power.
    QTest::newRow("On Line 6-pulse filtered counts twice") << 1 << 0 << 1 << true << L{1, 0, 1, 0, 0, 0, 0};
    QTest::newRow("On Line 12-pulse filtered") << 1 << 0 << 2 << true << L{0, 1, 0, 1, 0, 0, 0};
    // The other two families report only when a filter is installed, and then only in the filtered
    // category.
    QTest::newRow("Off Line 6-pulse filtered: filtered only")
        << 2 << 0 << 1 << true << L{0, 0, 1, 0, 0, 0, 0};
    QTest::newRow("Paladex 12-pulse filtered: filtered only")
        << 0 << 0 << 2 << true << L{0, 0, 0, 1, 0, 0, 0};
    QTest::newRow("Paladex 6-pulse unfiltered: none") << 0 << 0 << 1 << false << L{0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("On Line >12 pulse: none") << 1 << 0 << 3 << true << L{0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("On Line active input: none") << 1 << 0 << 4 << true << L{0, 0, 0, 0, 0, 0, 0};
    // Pulse categories need a three-phase load, so on one phase the input type and the filter have
    // no effect.
    QTest::newRow("On Line 6-pulse on one phase: none") << 1 << 1 << 1 << true << L{0, 0, 0, 0, 0, 0, 0};
    // Single-phase rectifier power needs family 1, input type 5 and the phase asked for; the next
    // two rows break the family condition.
    QTest::newRow("On Line single-phase input on B") << 1 << 2 << 5 << false << L{0, 0, 0, 0, 0, 1, 0};
    QTest::newRow("Paladex single-phase input on B: none") << 0 << 2 << 5 << false << L{0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("Off Line single-phase input on A: none") << 2 << 1 << 5 << true << L{0, 0, 0, 0, 0, 0, 0};
}

void tst_CUPSLoad::categories() {
    QFETCH(int, family);
    QFETCH(int, phases);
    QFETCH(int, inputType);
    QFETCH(bool, filter);
    QFETCH(QList<int>, counts);

    CUPSLoad ups;
    ups.SetFamily(family);
    ups.SetPhases(phases);
    ups.SetInputType(inputType);
    ups.SetInputFilterInstalled(filter);
    ups.SetOutputRating(20000);
    // Read after all setters, because family and phases change it. With the default 100 % loading
    // and 10 % charging, On Line gives 22,000 W on three phases and 20,777.78 W on one.
    const double P = ups.RunningRealPower();
    const QList<double> actual{ups.ThreePhaseSixPulseRectPower(),
                               ups.ThreePhaseTwelvePulseRectPower(),
                               ups.ThreePhaseSixPulseRectFilteredPower(),
                               ups.ThreePhaseTwelvePulseRectFilteredPower(),
                               ups.SinglePhaseRectPower(1),
                               ups.SinglePhaseRectPower(2),
                               ups.SinglePhaseRectPower(3)};
    QList<double> expected;
    // The counts are 0 or 1, so the product is exactly 0 or P and rounding can't upset the list
    // comparison.
    for (int c : counts)
        expected << c * P;
    QCOMPARE(actual, expected);
    QCOMPARE(ups.ThreePhaseSixPulsePPCRectPower(), 0.0);
    QCOMPARE(ups.SinglePhaseElectBallastPower(phases), 0.0);
    QCOMPARE(ups.SinglePhaseMagBallastPower(phases), 0.0);
}

void tst_CUPSLoad::setterLimits_data() {
    QTest::addColumn<QString>("member");
    // One double column serves all three members. The loading and charging rows hold whole
    // numbers, so the casts to qint32 lose nothing.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("error"); // 0: accepted
    QTest::addColumn<QString>("description");
    const QString rating = "Output rating out of range.";
    const QString loading = "Percent loading out of range.";
    const QString charging = "Percent battery charging out of range.";
    // The rating must be above 0 and at most 2,500,000; loading runs from 50 to 100 and charging
    // from 0 to 25, both ends included.
    QTest::newRow("rating 2,500,000 accepted") << "OutputRating" << 2500000.0 << 0 << "";
    QTest::newRow("rating 0.5 accepted") << "OutputRating" << 0.5 << 0 << "";
    QTest::newRow("rating 0") << "OutputRating" << 0.0 << 22 << rating;
    QTest::newRow("rating 2,500,001") << "OutputRating" << 2500001.0 << 22 << rating;
    QTest::newRow("loading 50 accepted") << "Loading" << 50.0 << 0 << "";
    QTest::newRow("loading 100 accepted") << "Loading" << 100.0 << 0 << "";
    QTest::newRow("loading 49") << "Loading" << 49.0 << 23 << loading;
    QTest::newRow("loading 101") << "Loading" << 101.0 << 23 << loading;
    QTest::newRow("loading 250") << "Loading" << 250.0 << 23 << loading;
    QTest::newRow("charging 0 accepted") << "Charging" << 0.0 << 0 << "";
    QTest::newRow("charging 25 accepted") << "Charging" << 25.0 << 0 << "";
    QTest::newRow("charging -1") << "Charging" << -1.0 << 24 << charging;
    QTest::newRow("charging 26") << "Charging" << 26.0 << 24 << charging;
}

void tst_CUPSLoad::setterLimits() {
    QFETCH(QString, member);
    QFETCH(double, value);
    QFETCH(int, error);
    QFETCH(QString, description);

    CUPSLoad ups;
    // These starting values are valid and appear in none of the rows, so the getter can tell a
    // stored value from a kept one.
    ups.SetOutputRating(60);
    ups.SetLoading(60);
    ups.SetCharging(6);
    const auto set = [&] {
        if (member == QLatin1String("OutputRating"))
            ups.SetOutputRating(value);
        else if (member == QLatin1String("Loading"))
            ups.SetLoading(static_cast<qint32>(value));
        else
            ups.SetCharging(static_cast<qint32>(value));
    };
    const auto get = [&] {
        if (member == QLatin1String("OutputRating"))
            return ups.OutputRating();
        // The cast gives both return statements the type double, which a lambda without a declared
        // return type requires.
        return static_cast<double>(member == QLatin1String("Loading") ? ups.Loading() : ups.Charging());
    };
    VerifySetter(set, get, value, error, "CUPSLoad::" + member, description);
}

void tst_CUPSLoad::summaryAndProps() {
    CUPSLoad ups;
    QCOMPARE(ups.Summary(), QStringLiteral("UPS"));
    ups.SetQuantity(2);
    // The summary turns plural as soon as the quantity exceeds one.
    QCOMPARE(ups.Summary(), QStringLiteral("UPSs"));

    ups.SetFamily(1);
    ups.SetInputType(2);
    ups.SetOutputRating(7500.5);
    ups.SetLoading(85);
    ups.SetCharging(0);
    QStringList pairs;
    qint32 count = 0;
    ups.GetProps(pairs, count);
    QCOMPARE(count, 8);
    // 7500.5 VA is 7.5005 kVA and shows as 7.501 with three decimals. Family and input type were
    // set above but get no row here.
    QCOMPARE(pairs.mid(4),
             QStringList({"Output Rating (kVA)\t7.501", "Loading\t85%", "Charging\t0%", "Input Filter\tNO"}));
    ups.SetInputFilterInstalled(true);
    ups.GetProps(pairs, count);
    // The list is passed in again with its old rows. Index 7 can only read YES if GetProps
    // replaces them instead of appending.
    QCOMPARE(pairs[7], QStringLiteral("Input Filter\tYES"));
}

QTEST_GUILESS_MAIN(tst_CUPSLoad)
#include "tst_CUPSLoad.moc"
