/*
 * Checks a lighting load: the limits in its setters, the powers derived from real power and power
 * factor, the split of running power into ballast categories, and the texts it reports. Real power
 * and power factor are the inputs, and apparent and reactive power follow from them. Ballast and
 * phases decide which harmonic category the running power goes to, while the lamp type affects
 * only texts in these tables. The helpers in the unnamed namespace let one test body serve four
 * setters and four phase codes. Each test builds its own load, so no state passes between rows.
 */
#include "CLightLoad.h"
#include "LoadTestSupport.h"

#include <QtTest>

class tst_CLightLoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLoad();
    void setterLimits_data();
    void setterLimits();
    void powers_data();
    void powers();
    void ballastCategories_data();
    void ballastCategories();
    void otherCategoriesAreZero();
    void summaryAndTypeRows_data();
    void summaryAndTypeRows();
    void powerRows();
};

namespace {

// Lets a table row choose the setter by name, so setterLimits needs one body for four members. A
// name that matches none of the first three falls through to the starting power factor, so a
// misspelt name in a row would test that member instead.
void SetMember(CLightLoad& load, const QString& member, double value) {
    if (member == QLatin1String("RunningRealPower"))
        load.SetRunningRealPower(value);
    else if (member == QLatin1String("RunningPowerFactor"))
        load.SetRunningPowerFactor(value);
    else if (member == QLatin1String("StartingRealPower"))
        load.SetStartingRealPower(value);
    else
        load.SetStartingPowerFactor(value);
}

// Must keep the same names and the same fall-through as SetMember, or a row would write one member
// and read another.
double GetMember(const CLightLoad& load, const QString& member) {
    if (member == QLatin1String("RunningRealPower"))
        return load.RunningRealPower();
    if (member == QLatin1String("RunningPowerFactor"))
        return load.RunningPowerFactor();
    if (member == QLatin1String("StartingRealPower"))
        return load.StartingRealPower();
    return load.StartingPowerFactor();
}

// Calls a per-phase member for codes 0 to 3 and returns the results in that order, so the list
// index is the phase code.
QList<double> PerPhase(const std::function<double(qint32)>& member) {
    return {member(0), member(1), member(2), member(3)};
}

} // namespace

// Runs before each test function and data row, and fixes the decimal point that powerRows expects
// in its texts.
void tst_CLightLoad::init() {
    QLocale::setDefault(QLocale::c());
}

void tst_CLightLoad::newLoad() {
    CLightLoad load;
    QCOMPARE(load.LightType(), 0);
    QCOMPARE(load.Ballast(), 0);
    QCOMPARE(load.RunningRealPower(), 0.0);
    QCOMPARE(load.StartingRealPower(), 0.0);
    // The factors start at 1 rather than 0, which the setters would reject as out of range.
    QCOMPARE(load.RunningPowerFactor(), 1.0);
    QCOMPARE(load.StartingPowerFactor(), 1.0);
    QCOMPARE(load.Summary(), QStringLiteral("Incandesent lighting"));
}

// Both limits are inclusive: real power from 0 to 2,000,000 W, power factor from 0.6 to 1. The
// rows take each limit itself and a value just outside it. Real power fails with error 17 and
// power factor with 16, and the description names the running or the starting member.
void tst_CLightLoad::setterLimits_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("error"); // 0: accepted
    QTest::addColumn<QString>("description");

    for (const char* power : {"Running", "Starting"}) {
        const QString member = QLatin1String(power) + "RealPower";
        const QString description = QLatin1String(power) + " real power out of range";
        QTest::addRow("%s 0 W accepted", power) << member << 0.0 << 0 << "";
        QTest::addRow("%s 2,000,000 W accepted", power) << member << 2000000.0 << 0 << "";
        QTest::addRow("%s -1 W", power) << member << -1.0 << 17 << description;
        QTest::addRow("%s 2,000,001 W", power) << member << 2000001.0 << 17 << description;
    }
    for (const char* power : {"Running", "Starting"}) {
        const QString member = QLatin1String(power) + "PowerFactor";
        const QString description = QLatin1String(power) + " power factor out of range";
        QTest::addRow("%s pf 0.6 accepted", power) << member << 0.6 << 0 << "";
        QTest::addRow("%s pf 1 accepted", power) << member << 1.0 << 0 << "";
        QTest::addRow("%s pf 0.59", power) << member << 0.59 << 16 << description;
        QTest::addRow("%s pf 1.01", power) << member << 1.01 << 16 << description;
        QTest::addRow("%s pf 0", power) << member << 0.0 << 16 << description;
    }
}

void tst_CLightLoad::setterLimits() {
    QFETCH(QString, member);
    QFETCH(double, value);
    QFETCH(int, error);
    QFETCH(QString, description);

    CLightLoad load;
    // 0.75 is legal both as watts and as a power factor, and no row uses it. An accepted value
    // must therefore replace it, and a rejected one must leave it in place.
    SetMember(load, member, 0.75);
    if (error == 0) {
        SetMember(load, member, value);
        QCOMPARE(GetMember(load, member), value);
        return;
    }
    // The error must come from the second call; the load is then read again below to show that the
    // setter checks before it stores.
    const CError e = CaughtError([&] { SetMember(load, member, value); });
    QCOMPARE(e.Number(), error);
    QCOMPARE(e.Source(), "CLightLoad::" + member);
    QCOMPARE(e.Description(), description);
    QCOMPARE(GetMember(load, member), 0.75);
}

// Apparent power is real power / pf, and reactive power is the third side of the triangle. For the
// starting side of the first row, 2400 / 0.8 = 3000 VA and 3000 x 0.6 = 1800 var.
void tst_CLightLoad::powers_data() {
    QTest::addColumn<double>("runningReal");
    QTest::addColumn<double>("runningPF");
    QTest::addColumn<double>("startingReal");
    QTest::addColumn<double>("startingPF");
    QTest::addColumn<double>("runningApp");
    QTest::addColumn<double>("runningImg");
    QTest::addColumn<double>("startingApp");
    QTest::addColumn<double>("startingImg");
    // 1200 W at pf 0.6: 2000 VA, and 0.8 of it, 1600 var.
    QTest::newRow("running pf 0.6, starting pf 0.8")
        << 1200.0 << 0.6 << 2400.0 << 0.8 << 2000.0 << 1600.0 << 3000.0 << 1800.0;
    QTest::newRow("pf 1: no reactive power") << 500.0 << 1.0 << 700.0 << 1.0 << 500.0 << 0.0 << 700.0 << 0.0;
    QTest::newRow("no power") << 0.0 << 0.9 << 0.0 << 0.7 << 0.0 << 0.0 << 0.0 << 0.0;
}

void tst_CLightLoad::powers() {
    QFETCH(double, runningReal);
    QFETCH(double, runningPF);
    QFETCH(double, startingReal);
    QFETCH(double, startingPF);
    QFETCH(double, runningApp);
    QFETCH(double, runningImg);
    QFETCH(double, startingApp);
    QFETCH(double, startingImg);

    CLightLoad load;
    load.SetRunningRealPower(runningReal);
    load.SetRunningPowerFactor(runningPF);
    load.SetStartingRealPower(startingReal);
    load.SetStartingPowerFactor(startingPF);
    QCOMPARE_NEAR(load.RunningAppPower(), runningApp);
    QCOMPARE_NEAR(load.RunningImgPower(), runningImg);
    QCOMPARE_NEAR(load.StartingAppPower(), startingApp);
    QCOMPARE_NEAR(load.StartingImgPower(), startingImg);
    // Qt compares doubles by relative difference, so an expected 0.0 matches nothing but a true
    // zero. A small rounding residue at power factor 1 would fail here.
    if (runningPF == 1.0)
        QCOMPARE(load.RunningImgPower(), 0.0); // exactly, not nearly
}

// Ballast 1 counts as magnetic and 2 as electronic; 0, 3 and unknown codes count as neither. With
// phase code 0 the power is split in three, 900 W giving 300 W on each of A, B and C. Otherwise it
// goes whole to the one phase. Index 0 is zero in each list, as no single phase has that code.
void tst_CLightLoad::ballastCategories_data() {
    QTest::addColumn<int>("lightType");
    QTest::addColumn<int>("ballast");
    QTest::addColumn<int>("phases");
    QTest::addColumn<double>("power");
    QTest::addColumn<QList<double>>("electronic"); // LoadPhase 0 to 3
    QTest::addColumn<QList<double>>("magnetic");
    const QList<double> none{0, 0, 0, 0};
    QTest::newRow("electronic, spread evenly")
        << 1 << 2 << 0 << 900.0 << QList<double>{0, 300, 300, 300} << none;
    QTest::newRow("magnetic on phase B") << 1 << 1 << 2 << 500.0 << none << QList<double>{0, 0, 500, 0};
    QTest::newRow("magnetic, spread evenly")
        << 2 << 1 << 0 << 600.0 << none << QList<double>{0, 200, 200, 200};
    QTest::newRow("electronic on phase C") << 1 << 2 << 3 << 450.0 << QList<double>{0, 0, 0, 450} << none;
    // A low distortion ballast is kept out of the electronic category, although its name in the
    // summary contains the word.
    QTest::newRow("low distortion electronic") << 1 << 3 << 0 << 900.0 << none << none;
    QTest::newRow("no ballast") << 0 << 0 << 1 << 900.0 << none << none;
    QTest::newRow("unknown ballast") << 1 << 7 << 0 << 900.0 << none << none;
    QTest::newRow("incandescent given an electronic ballast still counts")
        << 0 << 2 << 1 << 800.0 << QList<double>{0, 800, 0, 0} << none;
}

void tst_CLightLoad::ballastCategories() {
    QFETCH(int, lightType);
    QFETCH(int, ballast);
    QFETCH(int, phases);
    QFETCH(double, power);
    QFETCH(QList<double>, electronic);
    QFETCH(QList<double>, magnetic);

    CLightLoad load;
    load.SetLightType(lightType);
    load.SetBallast(ballast);
    load.SetPhases(phases);
    load.SetRunningRealPower(power);
    // If the starting power were used by mistake, the 900 W row would show 900 per phase instead
    // of 300.
    load.SetStartingRealPower(3 * power); // the categories follow the running power only
    QCOMPARE(PerPhase([&](qint32 p) { return load.SinglePhaseElectBallastPower(p); }), electronic);
    QCOMPARE(PerPhase([&](qint32 p) { return load.SinglePhaseMagBallastPower(p); }), magnetic);
}

// Ballast 2 does give the load harmonic power, as ballastCategories shows, so these zeros prove
// that it is not also counted in a rectifier category.
void tst_CLightLoad::otherCategoriesAreZero() {
    CLightLoad load;
    load.SetBallast(2);
    load.SetRunningRealPower(900);
    QCOMPARE(load.ThreePhaseSixPulseRectPower(), 0.0);
    QCOMPARE(load.ThreePhaseTwelvePulseRectPower(), 0.0);
    QCOMPARE(load.ThreePhaseSixPulseRectFilteredPower(), 0.0);
    QCOMPARE(load.ThreePhaseTwelvePulseRectFilteredPower(), 0.0);
    QCOMPARE(load.ThreePhaseSixPulsePPCRectPower(), 0.0);
    QCOMPARE(PerPhase([&](qint32 p) { return load.SinglePhaseRectPower(p); }), QList<double>({0, 0, 0, 0}));
}

// The summary and the property rows follow different rules. The summary adds the ballast only for
// lamps other than type 0 and for ballast codes 1 to 3, whereas the ballast row shows the stored
// code whatever the lamp is.
void tst_CLightLoad::summaryAndTypeRows_data() {
    QTest::addColumn<int>("lightType");
    QTest::addColumn<int>("ballast");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("typeRow");
    QTest::addColumn<QString>("ballastRow");
    QTest::newRow("incandescent") << 0 << 0 << "Incandesent lighting"
                                  << "Incandesent"
                                  << "N/A";
    QTest::newRow("incandescent ignores its ballast") << 0 << 2 << "Incandesent lighting"
                                                      << "Incandesent"
                                                      << "Electronic";
    QTest::newRow("fluorescent, electronic") << 1 << 2 << "Floresent lighting with electronic ballast"
                                             << "Fluorescent"
                                             << "Electronic";
    QTest::newRow("fluorescent, magnetic") << 1 << 1 << "Floresent lighting with high eff. magnetic ballast"
                                           << "Fluorescent"
                                           << "High Eff. Magnetic";
    // The two adjacent literals join into a single summary string, so the space at the end of the
    // first one is needed.
    QTest::newRow("HID, low distortion") << 2 << 3
                                         << "High Intensity Discharge lighting with low distortion "
                                            "electronic ballast"
                                         << "HID"
                                         << "Low Distortion Electronic";
    QTest::newRow("HID, no ballast") << 2 << 0 << "High Intensity Discharge lighting"
                                     << "HID"
                                     << "N/A";
    // An unknown lamp type takes the fluorescent wording in the summary, but its type row says
    // Unknown.
    QTest::newRow("unknown lamp, electronic") << 5 << 2 << "Floresent lighting with electronic ballast"
                                              << "Unknown"
                                              << "Electronic";
    // An unknown ballast adds nothing to the summary, just like code 0; the ballast row tells them
    // apart with Unknown and N/A.
    QTest::newRow("fluorescent, unknown ballast") << 1 << 9 << "Floresent lighting"
                                                  << "Fluorescent"
                                                  << "Unknown";
}

void tst_CLightLoad::summaryAndTypeRows() {
    QFETCH(int, lightType);
    QFETCH(int, ballast);
    QFETCH(QString, summary);
    QFETCH(QString, typeRow);
    QFETCH(QString, ballastRow);

    CLightLoad load;
    load.SetLightType(lightType);
    load.SetBallast(ballast);
    load.SetQuantity(20); // the quantity is not part of the summary
    QCOMPARE(load.Summary(), summary);

    QStringList pairs;
    qint32 count = 0;
    load.GetProps(pairs, count);
    // Rows 0 to 3 are the ones common to all loads, so the lighting rows start at index 4.
    QCOMPARE(pairs[4], "Type\t" + typeRow);
    QCOMPARE(pairs[5], "Ballast\t" + ballastRow);
}

void tst_CLightLoad::powerRows() {
    CLightLoad load;
    load.SetRunningRealPower(12345.6);
    // The double nearest to 0.855 lies slightly below it, so rounding the exact binary value to
    // two places would give 0.85. The expected 0.86 needs a formatter that rounds the decimal
    // digits half up.
    load.SetRunningPowerFactor(0.855);
    load.SetStartingRealPower(250);
    load.SetStartingPowerFactor(0.6);
    QStringList pairs;
    qint32 count = 0;
    load.GetProps(pairs, count);
    // Four common rows, two for type and ballast, four for powers. Power is shown in kW with three
    // decimals, 12345.6 W becoming 12.346, and trailing zeros are kept, as in 0.250 and 0.60.
    QCOMPARE(count, 10);
    QCOMPARE(pairs.mid(6), QStringList({"Running kW\t12.346", "Running PF\t0.86", "Starting kW\t0.250",
                                        "Starting PF\t0.60"}));
}

QTEST_GUILESS_MAIN(tst_CLightLoad)
#include "tst_CLightLoad.moc"
