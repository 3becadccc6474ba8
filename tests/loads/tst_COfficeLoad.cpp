/*
 * Checks the office equipment load: four machine counts go in through setters, and powers,
 * per-phase rectifier shares, a summary and property rows come out. Qt Test runs the private
 * slots, feeds a test from the function of the same name plus _data, and calls init() first. Every
 * test builds its own COfficeLoad, so no counts carry over between rows. Real power is the sum of
 * the counts times their wattages, and the other powers and the rectifier shares are checked
 * against that sum.
 */
#include "COfficeLoad.h"
#include "LoadTestSupport.h"

#include <QtTest>

class tst_COfficeLoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLoad();
    void powers_data();
    void powers();
    void singlePhaseRect_data();
    void singlePhaseRect();
    void negativeCounts_data();
    void negativeCounts();
    void summaryAndProps_data();
    void summaryAndProps();
};

void tst_COfficeLoad::init() {
    // Qt Test calls init() before each test function and each data row. Fixing the default locale
    // keeps text formatted through it, such as decimal points, the same on every machine.
    QLocale::setDefault(QLocale::c());
}

void tst_COfficeLoad::newLoad() {
    COfficeLoad office;
    QCOMPARE(office.NumPCs(), 0);
    QCOMPARE(office.NumPrinters(), 0);
    QCOMPARE(office.NumFaxes(), 0);
    QCOMPARE(office.NumCopiers(), 0);
    // Qt's fuzzy comparison scales its tolerance with the smaller operand, so against 0.0 only an
    // exact zero passes.
    QCOMPARE(office.RunningRealPower(), 0.0);
    QCOMPARE(office.RunningAppPower(), 0.0);
    QCOMPARE(office.RunningImgPower(), 0.0);
    QCOMPARE(office.StartingAppPower(), 0.0);
    QCOMPARE(office.SinglePhaseRectPower(1), 0.0);
}

void tst_COfficeLoad::powers_data() {
    QTest::addColumn<int>("pcs");
    QTest::addColumn<int>("printers");
    QTest::addColumn<int>("faxes");
    QTest::addColumn<int>("copiers");
    // Expected watts. The mixed row adds up as 10 x 300 + 2 x 600 + 1 x 600 + 1 x 1200 = 6000.
    QTest::addColumn<double>("real");
    // 300, 600, 600 and 1200 W a machine, at pf 0.8.
    QTest::newRow("10 PCs, 2 printers, a fax and a copier") << 10 << 2 << 1 << 1 << 6000.0;
    QTest::newRow("faxes only") << 0 << 0 << 3 << 0 << 1800.0;
    QTest::newRow("copiers only") << 0 << 0 << 0 << 5 << 6000.0;
    // Counts have no upper limit; the product must not wrap at 32 bits.
    QTest::newRow("two million copiers") << 0 << 0 << 0 << 2000000 << 2.4e9;
}

void tst_COfficeLoad::powers() {
    QFETCH(int, pcs);
    QFETCH(int, printers);
    QFETCH(int, faxes);
    QFETCH(int, copiers);
    QFETCH(double, real);

    COfficeLoad office;
    office.SetNumPCs(pcs);
    office.SetNumPrinters(printers);
    office.SetNumFaxes(faxes);
    office.SetNumCopiers(copiers);
    QCOMPARE(office.RunningRealPower(), real);
    // At pf 0.8, 6000 W takes 7500 VA.
    QCOMPARE_NEAR(office.RunningAppPower(), real / 0.8);
    // sqrt(1 - 0.8 x 0.8) = 0.6 and 0.6 / 0.8 = 0.75, so 6000 W goes with 4500 var. The tolerance
    // scales with the real power to suit both 1800 W and 2.4e9 W.
    QVERIFY(Near(office.RunningImgPower(), real * 0.75, real * 1e-12)); // 0.6 of the apparent power
    // Office machines have no starting surge in this model, so the starting figures must equal the
    // running ones.
    QCOMPARE(office.StartingRealPower(), office.RunningRealPower());
    QCOMPARE(office.StartingAppPower(), office.RunningAppPower());
    QCOMPARE(office.StartingImgPower(), office.RunningImgPower());
}

void tst_COfficeLoad::singlePhaseRect_data() {
    QTest::addColumn<int>("phases");
    QTest::addColumn<QList<double>>("perPhase"); // LoadPhase 0 to 3
    // 6000 W over three phases is 2000 W each. Index 0 names no single phase and answers 0 in all
    // rows, even when the load itself is set to 0.
    QTest::newRow("evenly distributed") << 0 << QList<double>{0, 2000, 2000, 2000};
    QTest::newRow("on phase B") << 2 << QList<double>{0, 0, 6000, 0};
    QTest::newRow("on phase A") << 1 << QList<double>{0, 6000, 0, 0};
}

void tst_COfficeLoad::singlePhaseRect() {
    QFETCH(int, phases);
    QFETCH(QList<double>, perPhase);

    COfficeLoad office;
    office.SetNumPCs(10);
    office.SetNumPrinters(2);
    office.SetNumFaxes(1);
    office.SetNumCopiers(1);
    office.SetPhases(phases);
    QCOMPARE((QList<double>{office.SinglePhaseRectPower(0), office.SinglePhaseRectPower(1),
                            office.SinglePhaseRectPower(2), office.SinglePhaseRectPower(3)}),
             perPhase);
    // The whole load counts as single-phase rectifier, so the remaining categories must stay at
    // exactly zero or the same watts would be counted twice.
    QCOMPARE(office.ThreePhaseSixPulseRectPower(), 0.0);
    QCOMPARE(office.ThreePhaseTwelvePulseRectPower(), 0.0);
    QCOMPARE(office.ThreePhaseSixPulseRectFilteredPower(), 0.0);
    QCOMPARE(office.ThreePhaseTwelvePulseRectFilteredPower(), 0.0);
    QCOMPARE(office.ThreePhaseSixPulsePPCRectPower(), 0.0);
    QCOMPARE(office.SinglePhaseElectBallastPower(1), 0.0);
    QCOMPARE(office.SinglePhaseMagBallastPower(1), 0.0);
}

void tst_COfficeLoad::negativeCounts_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("description");
    QTest::newRow("PCs") << "NumPCs"
                         << "Negative number of PCs";
    QTest::newRow("printers") << "NumPrinters"
                              << "Negative number of printers";
    QTest::newRow("faxes") << "NumFaxes"
                           << "Negative number of fax machines";
    QTest::newRow("copiers") << "NumCopiers"
                             << "Negative number of copiers";
}

void tst_COfficeLoad::negativeCounts() {
    QFETCH(QString, member);
    QFETCH(QString, description);

    COfficeLoad office;
    const auto set = [&](qint32 value) {
        // The last branch catches any name not matched before it, here as in the getter below. A
        // new member needs its own branch in both, or its row would exercise the copiers.
        if (member == QLatin1String("NumPCs"))
            office.SetNumPCs(value);
        else if (member == QLatin1String("NumPrinters"))
            office.SetNumPrinters(value);
        else if (member == QLatin1String("NumFaxes"))
            office.SetNumFaxes(value);
        else
            office.SetNumCopiers(value);
    };
    const auto get = [&] {
        if (member == QLatin1String("NumPCs"))
            return office.NumPCs();
        if (member == QLatin1String("NumPrinters"))
            return office.NumPrinters();
        return member == QLatin1String("NumFaxes") ? office.NumFaxes() : office.NumCopiers();
    };
    set(4);
    // 4 is stored first so that a rejected -1 can be told from both a stored -1 and the initial 0.
    const CError e = CaughtError([&] { set(-1); });
    QCOMPARE(e.Number(), 28);
    // The error source is the property name without the Set prefix.
    QCOMPARE(e.Source(), "COfficeLoad::" + member);
    QCOMPARE(e.Description(), description);
    QCOMPARE(get(), 4);
    set(0);
    // Zero is the lowest valid count, and the load still accepts it after a rejected call.
    QCOMPARE(get(), 0);
}

void tst_COfficeLoad::summaryAndProps_data() {
    QTest::addColumn<int>("phases");
    QTest::addColumn<QString>("summary");
    QTest::newRow("evenly distributed") << 0 << "Evenly Distributed, Office Equipment";
    // The summary tells that the load sits on one phase but not which one.
    QTest::newRow("on phase C") << 3 << "1 phase, Office Equipment";
}

void tst_COfficeLoad::summaryAndProps() {
    QFETCH(int, phases);
    QFETCH(QString, summary);

    COfficeLoad office;
    office.SetPhases(phases);
    office.SetQuantity(5); // the quantity is not part of the summary
    office.SetNumPCs(12);
    office.SetNumPrinters(3);
    office.SetNumFaxes(0);
    office.SetNumCopiers(1);
    QCOMPARE(office.Summary(), summary);

    QStringList pairs;
    qint32 count = 0;
    office.GetProps(pairs, count);
    // Four rows common to the load kinds come first, then one row per machine type; mid(4) skips
    // the common ones. A count of 0 still gets its row.
    QCOMPARE(count, 8);
    QCOMPARE(pairs.mid(4), QStringList({"PCs\t12", "Printers\t3", "Faxes\t0", "Copiers\t1"}));
}

QTEST_GUILESS_MAIN(tst_COfficeLoad)
#include "tst_COfficeLoad.moc"
