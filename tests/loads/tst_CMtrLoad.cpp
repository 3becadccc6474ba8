/*
 * Tests CMtrLoad, the motor load, through its setters, computed powers, torque and texts. The
 * "_data" slots fill tables that QtTest feeds row by row to the slot of the same name, which reads
 * a row with QFETCH and checks a fresh motor. Failures are expected as CError with a number and a
 * source, and a refused setter must leave the earlier value in place. Many cases depend on call
 * order, because choosing a data entry method resets the size entries which that method does not
 * use.
 */
#include "CError.h"
#include "CMtrLoad.h"

#include <QLocale>
#include <QtTest>
#include <functional>

using MotorSetter = std::function<void(CMtrLoad&, double)>;
using MotorGetter = std::function<double(const CMtrLoad&)>;
// QtTest keeps row values by metatype, so the function types are declared here before they serve
// as column types. The declaration has to stand outside any namespace.
Q_DECLARE_METATYPE(MotorSetter)
Q_DECLARE_METATYPE(MotorGetter)

namespace {

// A 50 HP motor the way the entry dialog fills one.
void Fill50HP(CMtrLoad& m) {
    // The method comes first because choosing Horsepower resets the running power and both
    // currents to -10. Called after SetRunningRealPower, it would wipe the 40,000 W that powers()
    // needs. The two running values form a 3-4-5 triangle: 40 kW of 50 kVA leaves 30 kvar.
    m.SetDataEntryMethod(MotorEntryMethod::Horsepower);
    m.SetHP(50);
    m.SetRunningRealPower(40000);
    m.SetRunningAppPower(50000);
    m.SetStartingAppPower(300000);
    m.SetStartingPF(0.35);
    m.SetCodeLetter("G");
}

// Drops the row count and returns just the texts, so the caller indexes by position. props()
// checks on its own call that the count is 13 before it uses indexes up to 12 here.
QStringList Props(const CMtrLoad& m) {
    QStringList rows;
    qint32 n = 0;
    m.GetProps(rows, n);
    return rows;
}

} // namespace

// QtTest finds the tests by slot name: a slot called x_data supplies the rows for x, and a slot
// without such a partner runs once. Renaming one of a pair leaves the test without its columns.
class tst_CMtrLoad : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row of each test. The expected texts, such as "50.00 HP", use a decimal
    // point, so they must not depend on the locale of the machine.
    void init() { QLocale::setDefault(QLocale::c()); }
    void newMotor();
    void sizeSetterRanges_data();
    void sizeSetterRanges();
    void codeLetter_data();
    void codeLetter();
    void dataEntryMethodResetsUnusedEntries_data();
    void dataEntryMethodResetsUnusedEntries();
    void powers_data();
    void powers();
    void reactivePowerOutsideDomainFails();
    void startingTorque_data();
    void startingTorque();
    void startingTorqueBadSolidStateLimit_data();
    void startingTorqueBadSolidStateLimit();
    void summary_data();
    void summary();
    void props_data();
    void props();
};

// Pins the state of a motor nobody has filled in. The size entries start at -10, the mark for "not
// entered", while the apparent powers and the starting power factor start at 0, so the starting
// powers come out as 0. RunningImgPower has no value to compare here: -10 W against 0 VA makes it
// throw, which reactivePowerOutsideDomainFails covers.
void tst_CMtrLoad::newMotor() {
    const CMtrLoad m;
    QCOMPARE(m.LoadType(), 5);
    QVERIFY(m.StartsLoaded());
    QCOMPARE(m.StartingMethod(), 1);
    QCOMPARE(m.CodeLetter(), QString("NA"));
    QCOMPARE(m.DataEntryMethod(), 0);
    QCOMPARE(m.HP(), -10.0);
    QCOMPARE(m.RunningRealPower(), -10.0);
    QCOMPARE(m.RunningAmps(), -10.0);
    QCOMPARE(m.StartingAmps(), -10.0);
    QCOMPARE(m.RunningAppPower(), 0.0);
    QCOMPARE(m.StartingAppPower(), 0.0);
    QCOMPARE(m.StartingPF(), 0.0);
    QVERIFY(!m.FirePump());
    QCOMPARE(m.SolidStateCurrentLimit(), 300);
    QCOMPARE(m.StartingRealPower(), 0.0);
    QCOMPARE(m.StartingImgPower(), 0.0);
}

// For the four size setters, the rows take the upper limit itself as valid and refuse both 0 and a
// value half a unit above the limit. For example, 1000 HP is stored and 1000.5 HP raises error 15.
void tst_CMtrLoad::sizeSetterRanges_data() {
    QTest::addColumn<MotorSetter>("set");
    QTest::addColumn<MotorGetter>("get");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("error"); // 0: accepted
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("description");
    // The variables are typed as MotorSetter and MotorGetter, not auto, because a row value must
    // have exactly the type of its column, and a bare lambda has a type of its own.
    const MotorSetter hp = [](CMtrLoad& m, double v) { m.SetHP(v); };
    const MotorGetter getHP = [](const CMtrLoad& m) { return m.HP(); };
    const MotorSetter p = [](CMtrLoad& m, double v) { m.SetRunningRealPower(v); };
    const MotorGetter getP = [](const CMtrLoad& m) { return m.RunningRealPower(); };
    const MotorSetter s = [](CMtrLoad& m, double v) { m.SetRunningAppPower(v); };
    const MotorGetter getS = [](const CMtrLoad& m) { return m.RunningAppPower(); };
    const MotorSetter ss = [](CMtrLoad& m, double v) { m.SetStartingAppPower(v); };
    const MotorGetter getSS = [](const CMtrLoad& m) { return m.StartingAppPower(); };
    const QString hpText = "Horsepower out of range.";
    const QString pText = "Running real power out of range.";
    const QString sText = "Running apparent power (VA) out of range.";
    const QString ssText = "Starting apparent power (VA) out of range.";
    QTest::newRow("HP 1000") << hp << getHP << 1000.0 << 0 << ""
                             << "";
    QTest::newRow("HP 0") << hp << getHP << 0.0 << 15 << "CMtrLoad::HP" << hpText;
    QTest::newRow("HP -1") << hp << getHP << -1.0 << 15 << "CMtrLoad::HP" << hpText;
    QTest::newRow("HP 1000.5") << hp << getHP << 1000.5 << 15 << "CMtrLoad::HP" << hpText;
    QTest::newRow("P 798,000") << p << getP << 798000.0 << 0 << ""
                               << "";
    QTest::newRow("P 798,000.5") << p << getP << 798000.5 << 17 << "CMtrLoad::RunningRealPower" << pText;
    QTest::newRow("P 0") << p << getP << 0.0 << 17 << "CMtrLoad::RunningRealPower" << pText;
    QTest::newRow("S 887,000") << s << getS << 887000.0 << 0 << ""
                               << "";
    QTest::newRow("S 0") << s << getS << 0.0 << 18 << "CMtrLoad::RunningAppPower" << sText;
    QTest::newRow("S 887,000.5") << s << getS << 887000.5 << 18 << "CMtrLoad::RunningAppPower" << sText;
    QTest::newRow("starting S 25,000,000") << ss << getSS << 25e6 << 0 << ""
                                           << "";
    QTest::newRow("starting S 0") << ss << getSS << 0.0 << 18 << "CMtrLoad::StartingAppPower" << ssText;
    // Comparisons with NaN are false, so a check that merely asks whether the value is too small
    // or too large would let it through. The setter must refuse it as out of range.
    QTest::newRow("starting S NaN") << ss << getSS << qQNaN() << 18 << "CMtrLoad::StartingAppPower" << ssText;
}

void tst_CMtrLoad::sizeSetterRanges() {
    QFETCH(MotorSetter, set);
    QFETCH(MotorGetter, get);
    QFETCH(double, value);
    QFETCH(int, error);
    QFETCH(QString, source);
    QFETCH(QString, description);
    // The motor is first set to 500, which lies inside the four ranges and equals no tested value.
    // A refused call that stored, cleared or clamped something would therefore show in the last
    // comparison.
    CMtrLoad m;
    set(m, 500);
    try {
        set(m, value);
        // Reached when the setter accepted the value, so a row that expects an error fails here.
        // The reverse case fails in the handler, where the number raised is compared with 0.
        QCOMPARE(error, 0);
        QCOMPARE(get(m), value);
    } catch (const CError& e) {
        QCOMPARE(e.Number(), error);
        QCOMPARE(e.Source(), source);
        QCOMPARE(e.Description(), description);
        QCOMPARE(get(m), 500.0);
    }
}

// An empty "stored" can mark a refusal because no accepted letter is stored as empty.
void tst_CMtrLoad::codeLetter_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored"); // empty: rejected
    QTest::newRow("spaces trimmed, upper case") << " g "
                                                << "G";
    QTest::newRow("upper case kept") << "K"
                                     << "K";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("spaces only") << "   "
                                 << "";
    // "NA" is what a new motor holds, but it cannot be entered through the setter: like "GH", it
    // is longer than one character.
    QTest::newRow("NA") << "NA"
                        << "";
    QTest::newRow("two letters") << "GH"
                                 << "";
    // Trimming removes spaces but not other white space, so the tab still counts and the text is
    // two characters long.
    QTest::newRow("tab is not trimmed") << "\tG"
                                        << "";
    // Upper-cased only where the upper case is one character the project file's code page holds:
    // "SS", Greek capital mu and a capital hooked f could not be read back or saved.
    QTest::newRow("y diaeresis to its capital, 0x9F") << QString::fromUtf8("ÿ") << QString::fromUtf8("Ÿ");
    QTest::newRow("s caron to its capital, 0x8A") << QString::fromUtf8(" š ") << QString::fromUtf8("Š");
    QTest::newRow("sharp s kept") << QString::fromUtf8(" ß ") << QString::fromUtf8("ß");
    QTest::newRow("micro sign kept") << QString::fromUtf8("µ") << QString::fromUtf8("µ");
    QTest::newRow("hooked f kept") << QString::fromUtf8("ƒ") << QString::fromUtf8("ƒ");
    // A single sharp s is accepted, so this shows that the length is checked for characters kept
    // in lower case too.
    QTest::newRow("sharp s twice") << QString::fromUtf8("ßß") << "";
}

void tst_CMtrLoad::codeLetter() {
    QFETCH(QString, value);
    QFETCH(QString, stored);
    CMtrLoad m;
    // A valid letter other than the new motor's "NA" is stored first, so that a refusal can be
    // seen to keep it.
    m.SetCodeLetter("B");
    try {
        m.SetCodeLetter(value);
        QVERIFY(!stored.isEmpty());
        QCOMPARE(m.CodeLetter(), stored);
    } catch (const CError& e) {
        QVERIFY(stored.isEmpty());
        QCOMPARE(e.Number(), 19);
        QCOMPARE(e.Source(), QString("CMtrLoad::CodeLetter"));
        QCOMPARE(e.Description(), QString("Code letter is invalid."));
        QCOMPARE(m.CodeLetter(), QString("B"));
    }
}

// The four figures are the entries after the switch, and -10 marks one that was reset. Method 7 is
// unknown: it is stored as given and resets nothing.
void tst_CMtrLoad::dataEntryMethodResetsUnusedEntries_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QVector<double>>("expected"); // HP, P, running A, starting A
    QTest::newRow("0 keeps HP") << 0 << QVector<double>{50, -10, -10, -10};
    QTest::newRow("1 keeps running kW") << 1 << QVector<double>{-10, 40000, -10, -10};
    QTest::newRow("2 keeps the currents") << 2 << QVector<double>{-10, -10, 100, 600};
    QTest::newRow("7 changes nothing") << 7 << QVector<double>{50, 40000, 100, 600};
}

void tst_CMtrLoad::dataEntryMethodResetsUnusedEntries() {
    QFETCH(int, method);
    QFETCH(QVector<double>, expected);
    CMtrLoad m;
    // Fill50HP chooses its method before it enters the power, and the currents are added after
    // that, so the four entries hold real values together. Without this, a reset could not be told
    // from an entry that was empty before.
    Fill50HP(m);
    m.SetRunningAmps(100);
    m.SetStartingAmps(600);
    m.SetDataEntryMethod(method);
    QCOMPARE(m.DataEntryMethod(), method);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE((QVector<double>{m.HP(), m.RunningRealPower(), m.RunningAmps(), m.StartingAmps()}), expected);
    // Never reset.
    QCOMPARE(m.RunningAppPower(), 50000.0);
    QCOMPARE(m.StartingAppPower(), 300000.0);
    QCOMPARE(m.StartingPF(), 0.35);
}

// The starting power is S times the power factor and the reactive part is S times sqrt(1 - pf²).
// At 0.35 the root of 0.8775 gives about 93,675 var; at 1 nothing is left.
void tst_CMtrLoad::powers_data() {
    QTest::addColumn<double>("startingPF");
    QTest::addColumn<double>("startingP");
    QTest::addColumn<double>("startingQ");
    // 3-4-5: 40 kW of 50 kVA runs at 30 kvar. Starting 100 kVA at 0.35: 35 kW, 100 * sqrt(1 - 0.1225) kvar.
    QTest::newRow("pf 0.35") << 0.35 << 35000.0 << 100000 * std::sqrt(1 - 0.35 * 0.35);
    QTest::newRow("pf 1") << 1.0 << 100000.0 << 0.0;
}

void tst_CMtrLoad::powers() {
    QFETCH(double, startingPF);
    QFETCH(double, startingP);
    QFETCH(double, startingQ);
    CMtrLoad m;
    Fill50HP(m);
    // Replaces the 300 kVA from Fill50HP, so that the expected figures are plain multiples of
    // 100,000.
    m.SetStartingAppPower(100000);
    m.SetStartingPF(startingPF);
    QCOMPARE(m.RunningImgPower(), 30000.0);
    // Absolute tolerances are used because QCOMPARE compares doubles relative to their size, and
    // the tiniest rounding remainder would fail against the 0 var of the pf 1 row.
    QVERIFY(qAbs(m.StartingRealPower() - startingP) < 1e-9);
    QVERIFY(qAbs(m.StartingImgPower() - startingQ) < 1e-6);
    // -10 marks a power factor that was not entered.
    m.SetStartingPF(-10);
    // The mark is passed on as it is. Multiplying it as if it were a factor would give -1,000,000
    // W.
    QCOMPARE(m.StartingRealPower(), -10.0);
}

// The reactive power is the root of S² - P², and a new motor gives 0 - 100, which has no real
// root. The getter must raise an error here instead of returning NaN.
void tst_CMtrLoad::reactivePowerOutsideDomainFails() {
    CMtrLoad m; // -10 W against 0 VA: no real square root
    try {
        m.RunningImgPower();
        // QFAIL leaves the test by returning, so the handler below does not see it.
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ErrNum::InvalidArgument);
        QCOMPARE(e.Source(), QString("CMtrLoad::RunningImgPower"));
    }
    // With a factor of -10, 1 - pf² is -99 and again has no root. Working from the -10 that
    // StartingRealPower returns would give 1000² - 10², which does have one, so the error has to
    // come from the factor itself.
    m.SetStartingAppPower(1000);
    m.SetStartingPF(-10);
    QVERIFY_THROWS_EXCEPTION(CError, m.StartingImgPower());
}

// Torque is a fraction of the full-voltage torque and goes with the square of the voltage that
// reaches the motor. An 80% tap with a 20% dip leaves 0.8 * 0.8 = 0.64, squared 0.4096. Part
// winding counts as 0.84 and wye-delta as 0.577 of the voltage.
void tst_CMtrLoad::startingTorque_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("limit");
    QTest::addColumn<double>("dip");
    QTest::addColumn<double>("torque");
    QTest::newRow("across the line, no dip") << 1 << 300 << 0.0 << 1.0;
    QTest::newRow("80% tap, 20% dip") << 2 << 300 << 20.0 << 0.4096;
    QTest::newRow("65% tap, 20% dip") << 3 << 300 << 20.0 << 0.2704;
    QTest::newRow("part winding, no dip") << 4 << 300 << 0.0 << 0.84 * 0.84;
    QTest::newRow("wye-delta, no dip") << 5 << 300 << 0.0 << 0.332929;
    QTest::newRow("solid state 400%, no dip") << 6 << 400 << 0.0 << 0.25;
    // The solid-state rows fit 100 / limit times the squared remaining voltage: 100 / 300 * 0.9² =
    // 0.27, and 100 / 400 = 0.25 without a dip.
    QTest::newRow("solid state 300%, 10% dip") << 6 << 300 << 10.0 << 0.27;
    // An unknown method is treated like a start across the line, so just the dip counts: 0.5² =
    // 0.25.
    QTest::newRow("unknown method 9, 50% dip") << 9 << 300 << 50.0 << 0.25;
}

void tst_CMtrLoad::startingTorque() {
    QFETCH(int, method);
    QFETCH(int, limit);
    QFETCH(double, dip);
    QFETCH(double, torque);
    CMtrLoad m;
    m.SetStartingMethod(method);
    m.SetSolidStateCurrentLimit(limit);
    QVERIFY(qAbs(m.StartingTorque(dip) - torque) < 1e-12);
}

// A limit of 0 cannot be divided by, while -100 gives a ratio of -1 with no real root, hence two
// different errors. The casts give the int that the column requires.
void tst_CMtrLoad::startingTorqueBadSolidStateLimit_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("error");
    QTest::newRow("0 %") << 0 << int(ErrNum::DivisionByZero);
    QTest::newRow("-100 %") << -100 << int(ErrNum::InvalidArgument);
}

void tst_CMtrLoad::startingTorqueBadSolidStateLimit() {
    QFETCH(int, limit);
    QFETCH(int, error);
    CMtrLoad m;
    m.SetStartingMethod(StartingMethodCode::SolidState);
    m.SetSolidStateCurrentLimit(limit);
    try {
        m.StartingTorque(10);
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), error);
        QCOMPARE(e.Source(), QString("CMtrLoad::StartingTorque"));
    }
    // Other methods do not read the limit.
    m.SetStartingMethod(StartingMethodCode::WyeDelta);
    // The bad limit is still set at this point, so a starting torque that looked at it before
    // checking the method would throw here.
    QVERIFY(m.StartingTorque(0) > 0);
}

// The phases column is a code, not a count: 0 reads as "3 phase" and the codes 1, 2 and 3 as "1
// phase". A quantity above one turns "motor" into "motors". Powers are entered in watts and shown
// in kW, so 37,300 becomes "37.300 kW".
void tst_CMtrLoad::summary_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("phases");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("firePump");
    QTest::addColumn<int>("qty");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("summary");
    QTest::newRow("HP, wye-delta, two motors")
        << 0 << 0 << true << false << 2 << 5
        << "50.00 HP, 3 phase, code G, loaded motors, w/ wye-delta starting";
    // The currents read starting before running. The 300% is the limit a new motor starts with,
    // and the code is "NA" because this row does not go through Fill50HP.
    QTest::newRow("current, phase A, solid state")
        << 2 << 1 << false << false << 1 << 6
        << "600.0/100.0 A, 1 phase, code NA, unloaded motor, w/ 300% solid start starting";
    QTest::newRow("running kW, fire pump, across the line")
        << 1 << 3 << true << true << 1 << 1
        << "37.300 kW, 1 phase, code NA, loaded, fire pump motor, w/ A.T.L. starting";
    QTest::newRow("80% tap") << 0 << 0 << true << false << 1 << 2
                             << "50.00 HP, 3 phase, code G, loaded motor, w/ 80% Autotransformer starting";
    QTest::newRow("65% tap") << 0 << 0 << true << false << 1 << 3
                             << "50.00 HP, 3 phase, code G, loaded motor, w/ 65% Autotransformer starting";
    QTest::newRow("part winding") << 0 << 0 << true << false << 1 << 4
                                  << "50.00 HP, 3 phase, code G, loaded motor, w/ part-winding starting";
    // Unknown codes drop their part of the text without an error: no size in front and no starting
    // method at the end.
    QTest::newRow("unknown entry and starting method")
        << 7 << 2 << true << false << 1 << 0 << "1 phase, code G, loaded motor";
}

void tst_CMtrLoad::summary() {
    QFETCH(int, entry);
    QFETCH(int, phases);
    QFETCH(bool, loaded);
    QFETCH(bool, firePump);
    QFETCH(int, qty);
    QFETCH(int, method);
    QFETCH(QString, summary);
    CMtrLoad m;
    if (entry == MotorEntryMethod::Horsepower || entry == 7) {
        Fill50HP(m);
    } else if (entry == MotorEntryMethod::RunningKW) {
        m.SetDataEntryMethod(entry);
        m.SetRunningRealPower(37300);
    } else {
        m.SetDataEntryMethod(entry);
        m.SetStartingAmps(600);
        m.SetRunningAmps(100);
    }
    // For entry 0 this clears the 40,000 W that Fill50HP stored after its own choice of method.
    // For 1 and 2 it keeps the values just entered, and for 7 it changes the method alone.
    m.SetDataEntryMethod(entry);
    m.SetPhases(phases);
    m.SetStartsLoaded(loaded);
    m.SetFirePump(firePump);
    m.SetQuantity(qty);
    m.SetStartingMethod(method);
    QCOMPARE(m.Summary(), summary);
}

// The nine rows keep their positions in all cases; the label and value of the fifth one follow the
// entry method. HP is written without padding, "7.5", where Summary uses two decimals, and the
// current limit is listed for other starting methods too.
void tst_CMtrLoad::props_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("rows"); // rows 4 to 12
    QTest::newRow("HP in general form, across the line") << 0 << 1
                                                         << QStringList{"Starts Loaded\tYES",
                                                                        "Starting Method\tAcross the Line",
                                                                        "Code Letter\tG",
                                                                        "Data Entry Method\tHP",
                                                                        "HP\t7.5",
                                                                        "Starting PF\t0.35",
                                                                        "Starting kVA\t300.000",
                                                                        "SS Start Current Limit\t300",
                                                                        "Fire Pump\tNO"};
    QTest::newRow("running kW, 65% tap")
        << 1 << 3 << QStringList{"Starts Loaded\tYES",    "Starting Method\t65% Tapped Autotransformer",
                                 "Code Letter\tG",        "Data Entry Method\tRunning KW",
                                 "Running kW\t40.000",    "Starting PF\t0.35",
                                 "Starting kVA\t300.000", "SS Start Current Limit\t300",
                                 "Fire Pump\tNO"};
    QTest::newRow("currents, 80% tap") << 2 << 2
                                       << QStringList{"Starts Loaded\tYES",
                                                      "Starting Method\t80% Tapped Autotransformer",
                                                      "Code Letter\tG",
                                                      "Data Entry Method\tStart/Run Amps",
                                                      "Start/Run Amps\t600.0/100.0",
                                                      "Starting PF\t0.35",
                                                      "Starting kVA\t300.000",
                                                      "SS Start Current Limit\t300",
                                                      "Fire Pump\tNO"};
    QTest::newRow("unknown entry, unknown method") << 7 << 0 << QStringList{"Starts Loaded\tYES",
                                                                            "Starting Method\tUnknown",
                                                                            "Code Letter\tG",
                                                                            "Data Entry Method\tUnknown",
                                                                            "---\t---",
                                                                            "Starting PF\t0.35",
                                                                            "Starting kVA\t300.000",
                                                                            "SS Start Current Limit\t300",
                                                                            "Fire Pump\tNO"};
}

void tst_CMtrLoad::props() {
    QFETCH(int, entry);
    QFETCH(int, method);
    QFETCH(QStringList, rows);
    CMtrLoad m;
    Fill50HP(m);
    // A fraction shows the general number form, which a whole 50 would not.
    m.SetHP(7.5);
    m.SetRunningAmps(100);
    m.SetStartingAmps(600);
    if (entry == MotorEntryMethod::RunningKW) {
        m.SetDataEntryMethod(entry);
        m.SetRunningRealPower(40000);
    }
    m.SetDataEntryMethod(entry);
    m.SetStartingMethod(method);
    QStringList all;
    qint32 n = 0;
    m.GetProps(all, n);
    // The count is checked first: four leading rows, not compared here, plus the nine expected
    // ones make 13.
    QCOMPARE(n, 13);
    QCOMPARE(all.mid(4), rows);

    // The remaining three methods and the yes/no rows.
    m.SetStartsLoaded(false);
    m.SetFirePump(true);
    const QStringList texts{"Part Winding", "Wye-Delta", "Solid State"};
    // Codes 4 to 6 map to texts 0 to 2. Rows 4, 5 and 12 of the full list are the first, second
    // and last of the nine compared above.
    for (int code = 4; code <= 6; ++code) {
        m.SetStartingMethod(code);
        const QStringList r = Props(m);
        QCOMPARE(r[5], "Starting Method\t" + texts[code - 4]);
        QCOMPARE(r[4], QString("Starts Loaded\tNO"));
        QCOMPARE(r[12], QString("Fire Pump\tYES"));
    }
}

// Runs without a GUI application, since nothing here draws. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_CMtrLoad)
#include "tst_CMtrLoad.moc"
