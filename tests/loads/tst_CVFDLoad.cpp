/*
 * Checks the variable frequency drive load, whose input power starts from a motor power table:
 * horsepower is looked up as kW, divided by the drive efficiency, and turned into apparent power
 * at pf 0.9. Starting power is the running power times the kVA limit. A drive is never handed the
 * table, so tests that ask for power build a MotorTableFixture first and keep it to the end of the
 * function. Other tests cover the harmonic categories, the error when the lookup can't work, the
 * setter ranges and the texts.
 */
#include "CVFDLoad.h"
#include "LoadTestSupport.h"

#include <QtTest>
#include <optional>

class tst_CVFDLoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLoad();
    void powers_data();
    void powers();
    void categories_data();
    void categories();
    void lookupFailures_data();
    void lookupFailures();
    void setterLimits_data();
    void setterLimits();
    void summaryAndProps();
};

namespace {

// Rows 10 hp at 8.0 kW and 20 hp at 15.5 kW; the drive reads only these two lists.
CMotorPowerTable::Rows TwoRows() {
    // The kW column rises by 7.5 over 10 hp, or 0.75 kW per hp. So 15 hp gives 8.0 + 5 x 0.75 =
    // 11.75 kW, and 25 hp follows the same slope past the end.
    return {{10, 20}, {8.0, 15.5}, {9.5, 18.0}, {0.4, 0.35}};
}

} // namespace

void tst_CVFDLoad::init() {
    QLocale::setDefault(QLocale::c());
}

void tst_CVFDLoad::newLoad() {
    CVFDLoad vfd;
    QCOMPARE(vfd.InputType(), 0);
    // A new drive holds rating 0, which its own setter would refuse. No table exists here, so only
    // stored settings are read and no powers.
    QCOMPARE(vfd.MtrRating(), 0.0);
    QCOMPARE(vfd.Efficiency(), 90);
    QCOMPARE(vfd.KVALimit(), 125);
    QCOMPARE(vfd.InputFilterInstalled(), false);
}

void tst_CVFDLoad::powers_data() {
    QTest::addColumn<double>("hp");
    QTest::addColumn<int>("efficiency");
    QTest::addColumn<int>("limit");
    // The test reads this list by position, and the order changes halfway: real power leads the
    // running values, apparent power the starting ones.
    QTest::addColumn<QList<double>>("expected"); // P, S, Q running; S, P, Q starting
    using L = QList<double>;
    // 8.0 kW / 0.8 = 10,000 W at pf 0.9; starting 1.25 x the running VA, at pf 0.9.
    QTest::newRow("10 hp, 80 %, 125 %")
        << 10.0 << 80 << 125 << L{10000.00, 11111.11, 4843.22, 13888.89, 12500.00, 6054.03};
    QTest::newRow("10 hp, 90 %") << 10.0 << 90 << 125
                                 << L{8888.89, 9876.54, 4305.09, 12345.68, 11111.11, 5381.36};
    // 11.75 kW / 0.9 = 13,055.56 W, then / 0.9 again for the power factor gives 14,506.17 VA. The
    // first 0.9 is the efficiency, the second the pf.
    QTest::newRow("15 hp between rows")
        << 15.0 << 90 << 125 << L{13055.56, 14506.17, 6323.09, 18132.72, 16319.44, 7903.87};
    // 25 hp extrapolates from the last two rows to 19.25 kW.
    QTest::newRow("25 hp beyond the last row, 150 %")
        << 25.0 << 90 << 150 << L{21388.89, 23765.43, 10359.11, 35648.15, 32083.33, 15538.67};
    // 100 % is the lowest limit the setter accepts, so starting power can't fall below running
    // power.
    QTest::newRow("limit 100 %: starting equals running")
        << 10.0 << 75 << 100 << L{10666.67, 11851.85, 5166.10, 11851.85, 10666.67, 5166.10};
    // 99 % is the highest efficiency accepted: 15,500 / 0.99 = 15,656.57 W. The starting figure is
    // 17,396.18 x 1.37 = 23,832.77 VA.
    QTest::newRow("20 hp, 99 %, 137 %")
        << 20.0 << 99 << 137 << L{15656.57, 17396.18, 7582.82, 23832.77, 21449.49, 10388.46};
}

void tst_CVFDLoad::powers() {
    QFETCH(double, hp);
    QFETCH(int, efficiency);
    QFETCH(int, limit);
    QFETCH(QList<double>, expected);

    // A named local lives until the function returns, so the table outlasts the last power call
    // below.
    MotorTableFixture table(TwoRows());
    CVFDLoad vfd;
    vfd.SetMtrRating(hp);
    vfd.SetEfficiency(efficiency);
    vfd.SetKVALimit(limit);
    QCOMPARE_NEAR(vfd.RunningRealPower(), expected[0]);
    QCOMPARE_NEAR(vfd.RunningAppPower(), expected[1]);
    QCOMPARE_NEAR(vfd.RunningImgPower(), expected[2]);
    QCOMPARE_NEAR(vfd.StartingAppPower(), expected[3]);
    // The starting values keep pf 0.9, so all three grow by the same factor: 10,000 W at 125 %
    // becomes 12,500 W.
    QCOMPARE_NEAR(vfd.StartingRealPower(), expected[4]);
    QCOMPARE_NEAR(vfd.StartingImgPower(), expected[5]);
}

void tst_CVFDLoad::categories_data() {
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("inputType");
    QTest::addColumn<bool>("filter");
    // 6-pulse, 12-pulse, 6-pulse filtered, 12-pulse filtered, single-phase on A, B, C.
    QTest::addColumn<QList<int>>("counts");
    using L = QList<int>;
    QTest::newRow("6-pulse") << 0 << 1 << false << L{1, 0, 0, 0, 0, 0, 0};
    // With a filter the same watts show up in the plain and in the filtered category. No family
    // decides this as it does for a UPS, so the plain one reports for any drive of that input
    // type.
    QTest::newRow("6-pulse filtered counts twice") << 0 << 1 << true << L{1, 0, 1, 0, 0, 0, 0};
    QTest::newRow("12-pulse") << 0 << 2 << false << L{0, 1, 0, 0, 0, 0, 0};
    QTest::newRow("12-pulse filtered") << 0 << 2 << true << L{0, 1, 0, 1, 0, 0, 0};
    QTest::newRow(">12 pulse") << 0 << 3 << true << L{0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("active input") << 0 << 4 << true << L{0, 0, 0, 0, 0, 0, 0};
    // Input type 0 is the default of a new drive; until a type is chosen no category reports,
    // filter or not.
    QTest::newRow("none chosen") << 0 << 0 << true << L{0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("single-phase input on C") << 3 << 5 << false << L{0, 0, 0, 0, 0, 0, 1};
    // A pulse type on a single phase fits neither the three-phase nor the single-phase condition,
    // so all categories stay empty.
    QTest::newRow("6-pulse on one phase") << 1 << 1 << true << L{0, 0, 0, 0, 0, 0, 0};
}

void tst_CVFDLoad::categories() {
    QFETCH(int, phases);
    QFETCH(int, inputType);
    QFETCH(bool, filter);
    QFETCH(QList<int>, counts);

    MotorTableFixture table(TwoRows());
    CVFDLoad vfd;
    vfd.SetPhases(phases);
    vfd.SetInputType(inputType);
    vfd.SetInputFilterInstalled(filter);
    // 15 hp needs both table rows; at the default 90 % efficiency P is 13,055.56 W.
    vfd.SetMtrRating(15);
    const double P = vfd.RunningRealPower();
    const QList<double> actual{vfd.ThreePhaseSixPulseRectPower(),
                               vfd.ThreePhaseTwelvePulseRectPower(),
                               vfd.ThreePhaseSixPulseRectFilteredPower(),
                               vfd.ThreePhaseTwelvePulseRectFilteredPower(),
                               vfd.SinglePhaseRectPower(1),
                               vfd.SinglePhaseRectPower(2),
                               vfd.SinglePhaseRectPower(3)};
    QList<double> expected;
    // Zero or one times P is exact, so the lists can be compared without a tolerance.
    for (int c : counts)
        expected << c * P;
    QCOMPARE(actual, expected);
    QCOMPARE(vfd.ThreePhaseSixPulsePPCRectPower(), 0.0);
    QCOMPARE(vfd.SinglePhaseElectBallastPower(phases), 0.0);
    QCOMPARE(vfd.SinglePhaseMagBallastPower(phases), 0.0);
}

void tst_CVFDLoad::lookupFailures_data() {
    QTest::addColumn<bool>("singleRow"); // else no table at all
    QTest::newRow("no table") << false;
    QTest::newRow("a single row") << true;
}

// Without a usable table the powers fail with the table's error, but a category whose
// condition does not hold answers 0 without asking the table.
void tst_CVFDLoad::lookupFailures() {
    QFETCH(bool, singleRow);
    // The optional builds the fixture only for the row that wants one, yet keeps it alive for the
    // whole function. A fixture declared inside the if block would be gone before the first
    // lookup.
    std::optional<MotorTableFixture> table;
    if (singleRow)
        table.emplace(CMotorPowerTable::Rows{{10}, {8.0}, {9.5}, {0.4}});

    CVFDLoad vfd;
    // 10 hp equals the only row's rating, and the lookup still fails: a single row gives no slope
    // to work with.
    vfd.SetMtrRating(10);
    // Phase B with a single-phase input makes SinglePhaseRectPower(2) the one category whose
    // condition holds, so it needs the table and belongs in the failing group.
    vfd.SetPhases(2);
    vfd.SetInputType(5);
    for (const auto& member : std::initializer_list<std::function<double()>>{
             [&] { return vfd.RunningRealPower(); }, [&] { return vfd.RunningAppPower(); },
             [&] { return vfd.RunningImgPower(); }, [&] { return vfd.StartingRealPower(); },
             [&] { return vfd.StartingAppPower(); }, [&] { return vfd.StartingImgPower(); },
             [&] { return vfd.SinglePhaseRectPower(2); }}) {
        const CError e = CaughtError([&] { member(); });
        // The drive passes the table's error on unchanged, so the source names the table's method
        // and not CVFDLoad.
        QCOMPARE(e.Number(), ObjectError(3));
        QCOMPARE(e.Source(), QStringLiteral("CMotorPowerTable::RunningKWFromHP"));
    }
    // Phases A and C carry nothing, and the pulse categories need another input type. A lookup
    // made before these conditions are tested would throw here.
    QCOMPARE(vfd.SinglePhaseRectPower(1), 0.0);
    QCOMPARE(vfd.SinglePhaseRectPower(3), 0.0);
    QCOMPARE(vfd.ThreePhaseSixPulseRectPower(), 0.0);
    QCOMPARE(vfd.ThreePhaseTwelvePulseRectPower(), 0.0);
    QCOMPARE(vfd.ThreePhaseSixPulseRectFilteredPower(), 0.0);
    QCOMPARE(vfd.ThreePhaseTwelvePulseRectFilteredPower(), 0.0);
}

void tst_CVFDLoad::setterLimits_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("error"); // 0: accepted
    QTest::addColumn<QString>("description");
    const QString rating = "Motor rating out of range.";
    const QString efficiency = "Drive efficiency out of range.";
    const QString limit = "Run/Start KVA limit out of range.";
    // The rating must be above 0 and at most 1000 hp, efficiency runs from 70 to 99 and the limit
    // from 100 to 150. The 1000.5 row shows that fractions count against the limit.
    QTest::newRow("rating 1000 accepted") << "MtrRating" << 1000.0 << 0 << "";
    QTest::newRow("rating 0.5 accepted") << "MtrRating" << 0.5 << 0 << "";
    QTest::newRow("rating 0") << "MtrRating" << 0.0 << 25 << rating;
    QTest::newRow("rating 1000.5") << "MtrRating" << 1000.5 << 25 << rating;
    QTest::newRow("efficiency 70 accepted") << "Efficiency" << 70.0 << 0 << "";
    QTest::newRow("efficiency 99 accepted") << "Efficiency" << 99.0 << 0 << "";
    QTest::newRow("efficiency 69") << "Efficiency" << 69.0 << 26 << efficiency;
    QTest::newRow("efficiency 100") << "Efficiency" << 100.0 << 26 << efficiency;
    QTest::newRow("limit 100 accepted") << "KVALimit" << 100.0 << 0 << "";
    QTest::newRow("limit 150 accepted") << "KVALimit" << 150.0 << 0 << "";
    QTest::newRow("limit 99") << "KVALimit" << 99.0 << 27 << limit;
    QTest::newRow("limit 151") << "KVALimit" << 151.0 << 27 << limit;
    QTest::newRow("limit 250") << "KVALimit" << 250.0 << 27 << limit;
}

void tst_CVFDLoad::setterLimits() {
    QFETCH(QString, member);
    QFETCH(double, value);
    QFETCH(int, error);
    QFETCH(QString, description);

    CVFDLoad vfd;
    // Only the rating needs a starting value. The defaults 90 and 125 of the other two are valid
    // already and appear in none of their rows.
    vfd.SetMtrRating(7.5);
    const auto set = [&] {
        if (member == QLatin1String("MtrRating"))
            vfd.SetMtrRating(value);
        else if (member == QLatin1String("Efficiency"))
            vfd.SetEfficiency(static_cast<qint32>(value));
        else
            vfd.SetKVALimit(static_cast<qint32>(value));
    };
    const auto get = [&] {
        if (member == QLatin1String("MtrRating"))
            return vfd.MtrRating();
        // Casting the integer settings lets the lambda return double on both paths.
        return static_cast<double>(member == QLatin1String("Efficiency") ? vfd.Efficiency() : vfd.KVALimit());
    };
    VerifySetter(set, get, value, error, "CVFDLoad::" + member, description);
}

void tst_CVFDLoad::summaryAndProps() {
    CVFDLoad vfd;
    QCOMPARE(vfd.Summary(), QStringLiteral("VFD"));
    vfd.SetQuantity(2);
    QCOMPARE(vfd.Summary(), QStringLiteral("VFDs"));

    vfd.SetMtrRating(7.5);
    vfd.SetEfficiency(93);
    vfd.SetKVALimit(110);
    vfd.SetInputFilterInstalled(true);
    QStringList pairs;
    qint32 count = 0;
    vfd.GetProps(pairs, count); // needs no table
    // Four common rows plus four for the drive. The input type isn't among the ones compared
    // below.
    QCOMPARE(count, 8);
    QCOMPARE(pairs.mid(4), QStringList({"Motor HP\t7.5", "Drive Eff\t93%", "Start/Run kVA Limit\t110%",
                                        "Input Filter\tYES"}));
}

QTEST_GUILESS_MAIN(tst_CVFDLoad)
#include "tst_CVFDLoad.moc"
