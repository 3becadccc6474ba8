/*
 * Checks the voltage distortion per phase that CVTHD works out from generator power, generator
 * impedance and non-linear loads. Setters take the inputs and refuse bad ones with a CError,
 * VTHD() fills a three-element result, and HarmonicImpedance() gives the impedance behind it.
 * Generator power and impedance must be set before VTHD() is called. The data rows cover both
 * coefficient tables, the breakpoints and the ranges outside them; the other tests cover refused
 * values, phases and result arrays. Phases count from 0 here, with phase A at 0.
 */
#include "CError.h"
#include "CVTHD.h"

#include <QtTest>
#include <array>
#include <limits>

using Phases = std::array<double, 3>;
// QTest needs the metatype to keep a Phases in a data column. The alias matters too: the comma in
// std::array<double, 3> would split the macro's argument in two.
Q_DECLARE_METATYPE(Phases)

class tst_CVTHD : public QObject {
    Q_OBJECT
private slots:
    void distortion_data();
    void distortion();
    void refusedInputs_data();
    void refusedInputs();
    void phaseOutOfRange();
    void vthdFailures();
};

namespace {
// Comparisons such as x < 0 and x > 0 are both false for NaN, so a setter that refuses only x < 0
// would let it in.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Filled by position in distortion(). The first five members are all plain doubles, so changing
// their order here would still compile but feed the wrong setters.
struct Inputs {
    double genPower, genZ, r12, r6, ppc;
    Phases rect, elec, mag;
};

// Passes zero for the loads a row leaves out, so the load setters must accept 0, unlike those for
// generator power and impedance.
void Apply(CVTHD& v, const Inputs& in) {
    v.SetGenPower(in.genPower);
    v.SetGenImpedance(in.genZ);
    v.SetRectifierPwr12P(in.r12);
    v.SetRectifierPwr6P(in.r6);
    v.SetPhaseCtrlPwr6P(in.ppc);
    for (int p = 0; p < 3; ++p) {
        v.SetSinglePhaseRectPwr(p, in.rect[p]);
        v.SetSinglePhaseElecBallastPwr(p, in.elec[p]);
        v.SetSinglePhaseMagBallastPwr(p, in.mag[p]);
    }
}
} // namespace

// In the notes below, T is a phase's non-linear kW: a third of each three-phase kind plus the
// single-phase loads on that phase. Z is T x genZ / (genPower / 3), and f12, f6, fS and fB are
// shares of T. The high table applies from f12 = 0.125 upwards. R(1) to R(4) belong to Z = 0.005,
// 0.01, 0.05 and 0.1, with straight lines between them. Below 0.005 the result is R(1) x Z /
// 0.005; above 0.1 the last line is extended.
void tst_CVTHD::distortion_data() {
    QTest::addColumn<double>("genPower");
    QTest::addColumn<double>("genZ");
    QTest::addColumn<double>("r12");
    QTest::addColumn<double>("r6");
    QTest::addColumn<double>("ppc");
    QTest::addColumn<Phases>("rect");
    QTest::addColumn<Phases>("elec");
    QTest::addColumn<Phases>("mag");
    QTest::addColumn<Phases>("hz");
    QTest::addColumn<Phases>("thd");
    const Phases none{0, 0, 0};

    // T = 100 per phase, Z = 100 x 0.1 / (1000 / 3) = 0.03, f6 = 1, low table:
    // R = 3.02, 4.71, 9.627, 14.067; 4.71 + 4.917 x 0.02 / 0.04 = 7.1685.
    QTest::newRow("6-pulse, low table") << 1000.0 << 0.1 << 0.0 << 300.0 << 0.0 << none << none << none
                                        << Phases{0.03, 0.03, 0.03} << Phases{7.1685, 7.1685, 7.1685};
    // f12 = 1, high table: R = 1.643, 2.258, 6.267, 9.346; 2.258 + 4.009 / 2 = 4.2625.
    QTest::newRow("12-pulse, high table") << 1000.0 << 0.1 << 300.0 << 0.0 << 0.0 << none << none << none
                                          << Phases{0.03, 0.03, 0.03} << Phases{4.2625, 4.2625, 4.2625};
    // The phase-controlled kind counts as 6-pulse.
    QTest::newRow("phase-controlled as 6-pulse")
        << 1000.0 << 0.1 << 0.0 << 100.0 << 200.0 << none << none << none << Phases{0.03, 0.03, 0.03}
        << Phases{7.1685, 7.1685, 7.1685};
    // Z = 0.12: 14.067 + 4.44 x 0.02 / 0.05 = 15.843.
    QTest::newRow("beyond the last breakpoint")
        << 1000.0 << 0.2 << 0.0 << 600.0 << 0.0 << none << none << none << Phases{0.12, 0.12, 0.12}
        << Phases{15.843, 15.843, 15.843};
    // Phase A: Z = 50 x 0.12 / (500 / 3) = 0.036, fS = 1; B and C carry nothing.
    QTest::newRow("single-phase rectifier on A")
        << 500.0 << 0.12 << 0.0 << 0.0 << 0.0 << Phases{50, 0, 0} << none << none << Phases{0.036, 0, 0}
        << Phases{10.2104, 0, 0};
    // T is 0 on each phase, where shares of T would be 0 / 0. The results must still be plain
    // zeros, not NaN.
    QTest::newRow("no non-linear load")
        << 1000.0 << 0.1 << 0.0 << 0.0 << 0.0 << none << none << none << none << none;
    // T = 0.01 is not above 0.01: no shares, only the low table's constant: -18.18 x 0.001 / 0.005.
    QTest::newRow("tiny load gives a small negative")
        << 3.0 << 0.1 << 0.0 << 0.0 << 0.0 << Phases{0.01, 0, 0} << none << none << Phases{0.001, 0, 0}
        << Phases{-3.636, 0, 0};
    // Phase A: f12 = 1 / 8 = 0.125 exactly, high table; fS = 0.875; R(1) = 0.932 + 0.095 x 0.125 +
    // 0.616 x 0.015625 + 0.09 x 0.875 + 1.693 x 0.765625 - 0.000121 x 0.109375 = 2.32844;
    // Z = 0.0008, result R(1) x 0.16. Phase B, f12 just below 0.125, takes the low table.
    QTest::newRow("f12 of 0.125 takes the high table")
        << 300.0 << 0.01 << 3.0 << 0.0 << 0.0 << Phases{7, 7.001, 0} << none << none
        << Phases{0.0008, 0.0008001, 0.0001} << Phases{0.3725504, 0.2533622, 0.03286};
    // The load equals the generator power, so Z is genZ itself: 100 x 0.005 / (300 / 3) = 0.005.
    // The scaling below the breakpoint and the line above it must meet here.
    QTest::newRow("Z at the first breakpoint is R(1)")
        << 300.0 << 0.005 << 0.0 << 300.0 << 0.0 << none << none << none << Phases{0.005, 0.005, 0.005}
        << Phases{3.02, 3.02, 3.02};
    // The last line and its extension must meet here in the same way, at Z = 100 x 0.1 / 100 =
    // 0.1.
    QTest::newRow("Z at the last breakpoint is R(4)")
        << 300.0 << 0.1 << 0.0 << 300.0 << 0.0 << none << none << none << Phases{0.1, 0.1, 0.1}
        << Phases{14.067, 14.067, 14.067};
    // Ballasts: fB = 1 on each phase, low table: R = 1.2, 2.01, 6.39; Z = 0.03: 2.01 + 4.38 / 2.
    QTest::newRow("electronic and magnetic ballasts")
        << 1000.0 << 0.1 << 0.0 << 0.0 << 0.0 << none << Phases{60, 60, 60} << Phases{40, 40, 40}
        << Phases{0.03, 0.03, 0.03} << Phases{4.2, 4.2, 4.2};
}

void tst_CVTHD::distortion() {
    QFETCH(double, genPower);
    QFETCH(double, genZ);
    QFETCH(double, r12);
    QFETCH(double, r6);
    QFETCH(double, ppc);
    QFETCH(Phases, rect);
    QFETCH(Phases, elec);
    QFETCH(Phases, mag);
    QFETCH(Phases, hz);
    QFETCH(Phases, thd);
    CVTHD v;
    Apply(v, {genPower, genZ, r12, r6, ppc, rect, elec, mag});
    // No row expects 99, so a phase that VTHD() leaves unwritten shows up as a failure.
    std::array<double, 3> result{99, 99, 99};
    v.VTHD(result);
    for (int p = 0; p < 3; ++p) {
        // The expected figures are rounded to at most seven decimals, hence a bound of half a unit
        // in the seventh. An absolute bound also works for the rows that expect 0.
        QVERIFY2(qAbs(result[p] - thd[p]) < 5e-7,
                 qPrintable(QString("phase %1: %2").arg(p).arg(result[p], 0, 'g', 12)));
        // The expected impedances are exact decimals, so only floating-point rounding has to be
        // allowed for.
        QVERIFY(qAbs(v.HarmonicImpedance(p) - hz[p]) < 1e-12);
    }
}

// The member column is an index into the set and get arrays of refusedInputs(), so numbers and
// array order must change together. Zero is refused for the two generator inputs, while the rows
// for the loads use negative values or NaN.
void tst_CVTHD::refusedInputs_data() {
    QTest::addColumn<int>("member");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("description");
    const QString power = "Invalid generator power input.";
    QTest::newRow("GenPower 0") << 0 << 0.0 << "CVTHD::GenPower" << power;
    QTest::newRow("GenPower negative") << 0 << -5.0 << "CVTHD::GenPower" << power;
    QTest::newRow("GenPower NaN") << 0 << kNaN << "CVTHD::GenPower" << power;
    QTest::newRow("GenImpedance 0") << 1 << 0.0 << "CVTHD::GenImpedance"
                                    << "Invalid generator impedance input.";
    QTest::newRow("12-pulse negative") << 2 << -0.001 << "CVTHD::RectifierPwr12P"
                                       << "Invalid 12 pulse rectifier power input.";
    QTest::newRow("6-pulse NaN") << 3 << kNaN << "CVTHD::RectifierPwr6P"
                                 << "Invalid 6 pulse rectifier power input.";
    QTest::newRow("phase-controlled negative") << 4 << -1.0 << "CVTHD::PhaseCtrlPwr6P"
                                               << "Invalid 6 pulse phase controlled power input.";
    QTest::newRow("single-phase rectifier negative") << 5 << -1.0 << "CVTHD::SinglePhaseRectPwr"
                                                     << "Invalid single phase rectifier power input.";
    QTest::newRow("electronic ballast negative") << 6 << -1.0 << "CVTHD::SinglePhaseElecBallastPwr"
                                                 << "Invalid single phase electric ballast power input.";
    QTest::newRow("magnetic ballast NaN") << 7 << kNaN << "CVTHD::SinglePhaseMagBallastPwr"
                                          << "Invalid single phase magnetic ballast power input.";
}

void tst_CVTHD::refusedInputs() {
    QFETCH(int, member);
    QFETCH(double, value);
    QFETCH(QString, source);
    QFETCH(QString, description);
    CVTHD v;
    // Accepted values first, so a refusal can be seen to keep them.
    const std::array<std::function<void(double)>, 8> set{
        [&](double x) { v.SetGenPower(x); },
        [&](double x) { v.SetGenImpedance(x); },
        [&](double x) { v.SetRectifierPwr12P(x); },
        [&](double x) { v.SetRectifierPwr6P(x); },
        [&](double x) { v.SetPhaseCtrlPwr6P(x); },
        [&](double x) { v.SetSinglePhaseRectPwr(1, x); },
        [&](double x) { v.SetSinglePhaseElecBallastPwr(1, x); },
        [&](double x) { v.SetSinglePhaseMagBallastPwr(1, x); },
    };
    // Same order as the setters above. The per-phase entries use phase 1 in both arrays, so each
    // getter reads back what its setter wrote.
    const std::array<std::function<double()>, 8> get{
        [&] { return v.GenPower(); },
        [&] { return v.GenImpedance(); },
        [&] { return v.RectifierPwr12P(); },
        [&] { return v.RectifierPwr6P(); },
        [&] { return v.PhaseCtrlPwr6P(); },
        [&] { return v.SinglePhaseRectPwr(1); },
        [&] { return v.SinglePhaseElecBallastPwr(1); },
        [&] { return v.SinglePhaseMagBallastPwr(1); },
    };
    // 7.5 is valid for all eight inputs and differs from each refused value, so the last check can
    // tell a kept value from an overwritten one.
    set[member](7.5);
    QCOMPARE(get[member](), 7.5);
    try {
        set[member](value);
        QFAIL("accepted");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(1));
        QCOMPARE(e.Source(), source);
        QCOMPARE(e.Description(), description);
    }
    QCOMPARE(get[member](), 7.5);
}

void tst_CVTHD::phaseOutOfRange() {
    CVTHD v;
    // Phase 2 is the highest valid index, and an object with no inputs and no VTHD() run answers 0
    // rather than throwing.
    QCOMPARE(v.HarmonicImpedance(2), 0.0);
    // The nearest values outside the range at either end. The setters get a valid 1, so the phase
    // is all they can object to.
    for (qint32 phase : {-1, 3}) {
        for (auto call : std::initializer_list<std::function<void()>>{
                 [&] { v.SetSinglePhaseRectPwr(phase, 1); },
                 [&] { v.SetSinglePhaseElecBallastPwr(phase, 1); },
                 [&] { v.SetSinglePhaseMagBallastPwr(phase, 1); },
                 [&] { v.SinglePhaseRectPwr(phase); },
                 [&] { v.SinglePhaseElecBallastPwr(phase); },
                 [&] { v.SinglePhaseMagBallastPwr(phase); },
                 [&] { v.HarmonicImpedance(phase); },
             }) {
            try {
                call();
                QFAIL("a phase outside 0 to 2 was taken");
            } catch (const CError& e) {
                QCOMPARE(e.Number(), ErrNum::SubscriptOutOfRange);
            }
        }
    }
    // The value is checked before the phase.
    try {
        // Both arguments are bad, so the error number shows which check came first: ObjectError(1)
        // for the value, SubscriptOutOfRange for the phase.
        v.SetSinglePhaseRectPwr(3, -1);
        QFAIL("accepted");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(1));
    }
}

void tst_CVTHD::vthdFailures() {
    {
        CVTHD v;
        std::array<double, 3> result{7, 7, 7};
        try {
            // Dividing a double by zero does not throw in C++, so VTHD() has to raise this error
            // itself.
            v.VTHD(result);
            QFAIL("ran without a generator power");
        } catch (const CError& e) {
            QCOMPARE(e.Number(), ErrNum::DivisionByZero);
        }
        // A failed call leaves the caller's array as it was. The extra parentheses keep the comma
        // in the type from splitting the macro's arguments.
        QCOMPARE(result, (std::array<double, 3>{7, 7, 7}));
    }
    {
        CVTHD v;
        v.SetGenPower(100);
        v.SetGenImpedance(0.1);
        // The generator inputs are valid here, so the refusal comes from the two-element array,
        // which has no room for the third phase.
        std::array<double, 2> tooShort{};
        QVERIFY_THROWS_EXCEPTION(CError, v.VTHD(tooShort));
    }
    {
        // An infinite impedance with no load gives 0 x infinity: no harmonic impedance at all.
        CVTHD v;
        v.SetGenPower(100);
        // Infinity has to pass the setter, as a CError thrown here would escape the try block
        // below. VTHD() must then catch the NaN, which a test for Z < 0 alone would miss.
        v.SetGenImpedance(kInf);
        std::array<double, 3> result{7, 7, 7};
        try {
            v.VTHD(result);
            QFAIL("a harmonic impedance that is not a number was used");
        } catch (const CError& e) {
            QCOMPARE(e.Number(), ObjectError(2));
            QCOMPARE(e.Source(), QString("CVTHD::VTHD"));
            QCOMPARE(e.Description(), QString("Negative harmonic impedance calculated."));
        }
    }
}

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp file and
// its meta-object code needs that definition.
QTEST_APPLESS_MAIN(tst_CVTHD)
#include "tst_CVTHD.moc"
