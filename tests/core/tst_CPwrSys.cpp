/*
 * Exercises the power system model through its setters, its reset from several sources of
 * defaults, and its display. Each test slot builds its own object. Reset tests and rejected setter
 * calls compare a whole snapshot, which State() takes from the getters, so a side effect on
 * another property is noticed too. The display test pushes the object into a recording view that
 * can be told to refuse chosen members. The store-backed test first redirects storage to a
 * temporary folder.
 */
#include "CDefaults.h"
#include "CError.h"
#include "CPwrSys.h"
#include "IPwrSysView.h"
#include "clsTMX_Registry.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>

namespace {

// Keys must match those in Expected(), since map equality needs the same keys as well as equal
// values. They also serve as the "member" names in setters_data(), because setters() looks the
// stored value up by that name.
QVariantMap State(const CPwrSys& p) {
    return {{"Phases", p.Phases()},
            {"Voltage", p.Voltage()},
            {"ConnectCode", p.ConnectCode()},
            {"Freq", p.Freq()},
            {"GensetsInParallel", p.GensetsInParallel()},
            {"Altitude", p.Altitude()},
            {"AmbTemp", p.AmbTemp()},
            {"Fuel", p.Fuel()},
            {"RiseDutyCode", p.RiseDutyCode()},
            {"MaxVoltageDip", p.MaxVoltageDip()},
            {"MaxFreqDip", p.MaxFreqDip()},
            {"MaxHarmonics", p.MaxHarmonics()},
            {"MaxFreqDipEnabled", p.MaxFreqDipEnabled()},
            {"MaxHarmonicsEnabled", p.MaxHarmonicsEnabled()}};
}

// Phases and the two enabled flags are fixed at 3 and false because the reset tests all end there.
// Many arguments share the type qint32, so a swapped pair still compiles: the order after
// temperature is fuel, duty code, voltage dip, frequency dip, harmonics.
QVariantMap Expected(qint32 voltage, qint32 connect, qint32 freq, qint32 sets, double altitude, double temp,
                     qint32 fuel, qint32 duty, qint32 vdip, qint32 fdip, qint32 thd) {
    return {{"Phases", 3},
            {"Voltage", voltage},
            {"ConnectCode", connect},
            {"Freq", freq},
            {"GensetsInParallel", sets},
            {"Altitude", altitude},
            {"AmbTemp", temp},
            {"Fuel", fuel},
            {"RiseDutyCode", duty},
            {"MaxVoltageDip", vdip},
            {"MaxFreqDip", fdip},
            {"MaxHarmonics", thd},
            {"MaxFreqDipEnabled", false},
            {"MaxHarmonicsEnabled", false}};
}

void SetMember(CPwrSys& p, const QString& name, double v) {
    const auto l = static_cast<qint32>(v);
    if (name == "Phases")
        p.SetPhases(l);
    else if (name == "Freq")
        p.SetFreq(l);
    else if (name == "GensetsInParallel")
        p.SetGensetsInParallel(l);
    else if (name == "Altitude")
        p.SetAltitude(v);
    else if (name == "AmbTemp")
        p.SetAmbTemp(v);
    else if (name == "MaxVoltageDip")
        p.SetMaxVoltageDip(l);
    else if (name == "MaxFreqDip")
        p.SetMaxFreqDip(l);
    else if (name == "MaxHarmonics")
        p.SetMaxHarmonics(l);
    else if (name == "Voltage")
        p.SetVoltage(l);
    else if (name == "Fuel")
        p.SetFuel(l);
}

// Records every push; the members named in failing raise instead.
class FakePwrSysView : public IPwrSysView {
public:
    // Holds member names as passed to Push(), without "Set" or a value. Whole names are matched,
    // so "MaxFreqDip" does not also refuse "MaxFreqDipEnabled".
    QStringList failing;
    // Holds "member=value" entries in call order, so comparing the list checks the order of the
    // pushes as well as their values.
    QStringList pushed;

    void SetMetricUnits(bool b) override { Push("MetricUnits", b); }
    void SetAltitude(double d) override { Push("Altitude", d); }
    void SetAmbTemp(double d) override { Push("AmbTemp", d); }
    // This name and "RiseDuty" differ from the model's ConnectCode and RiseDutyCode; entries in
    // failing have to use the view's form.
    void SetConnectionCode(qint32 l) override { Push("ConnectionCode", l); }
    void SetRiseDuty(qint32 l) override { Push("RiseDuty", l); }
    void SetVoltage(qint32 l) override { Push("Voltage", l); }
    void SetFreq(qint32 l) override { Push("Freq", l); }
    void SetFuel(qint32 l) override { Push("Fuel", l); }
    void SetGensetsInParallel(qint32 l) override { Push("GensetsInParallel", l); }
    void SetMaxVoltageDip(qint32 l) override { Push("MaxVoltageDip", l); }
    void SetMaxFreqDip(qint32 l) override { Push("MaxFreqDip", l); }
    void SetMaxHarmonics(qint32 l) override { Push("MaxHarmonics", l); }
    void SetMaxFreqDipEnabled(bool b) override { Push("MaxFreqDipEnabled", b); }
    void SetMaxHarmonicsEnabled(bool b) override { Push("MaxHarmonicsEnabled", b); }

private:
    void Push(const QString& member, const QVariant& value) {
        // The check comes before the append, so a refused member leaves no entry in pushed.
        if (failing.contains(member))
            throw CError(380, "panPwrSys::" + member, "Invalid property value");
        // QVariant writes a bool as "true" or "false" and a double such as 152.4 as "152.4", which
        // is the form display() expects.
        pushed.append(member + "=" + value.toString());
    }
};

// The trailing backslash is needed because the subkey name "Defaults" is appended directly.
const QString kBase = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\");

} // namespace

class tst_CPwrSys : public QObject {
    Q_OBJECT
private slots:
    void setters_data();
    void setters();
    void resetWithFactoryDefaults();
    void resetWithoutDefaults();
    void resetFallsBackFieldByField_data();
    void resetFallsBackFieldByField();
    void display_data();
    void display();
};

// Rows pair an accepted limit with a value just outside it, for example altitude 4572 with
// 4572.001. A number of 0 means the setter must accept the value; otherwise number and description
// are those of the expected error.
void tst_CPwrSys::setters_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("value");
    QTest::addColumn<qint32>("number"); // 0: accepted
    QTest::addColumn<QString>("description");
    // Not-a-number compares false with everything, so a check written only as "below minimum or
    // above maximum" would let it through. The two rows using it demand a rejection.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("1 phase") << "Phases" << 1.0 << 0 << "";
    QTest::newRow("3 phases") << "Phases" << 3.0 << 0 << "";
    // Phase counts are separate permitted values rather than a range: 1 and 3 pass, yet 2 between
    // them is refused.
    QTest::newRow("2 phases") << "Phases" << 2.0 << 7 << "Invalid number of phases";
    QTest::newRow("50 Hz") << "Freq" << 50.0 << 0 << "";
    QTest::newRow("400 Hz") << "Freq" << 400.0 << 0 << "";
    QTest::newRow("0 Hz") << "Freq" << 0.0 << 5 << "Invalid system frequency";
    QTest::newRow("1 set") << "GensetsInParallel" << 1.0 << 0 << "";
    QTest::newRow("16 sets") << "GensetsInParallel" << 16.0 << 0 << "";
    QTest::newRow("0 sets") << "GensetsInParallel" << 0.0 << 6 << "Invalid number of parallel sets";
    QTest::newRow("17 sets") << "GensetsInParallel" << 17.0 << 6 << "Invalid number of parallel sets";
    QTest::newRow("altitude -500") << "Altitude" << -500.0 << 0 << "";
    QTest::newRow("altitude 4572") << "Altitude" << 4572.0 << 0 << "";
    QTest::newRow("altitude 4572.001") << "Altitude" << 4572.001 << 3 << "Invalid altitude";
    QTest::newRow("altitude -500.001") << "Altitude" << -500.001 << 3 << "Invalid altitude";
    QTest::newRow("altitude not a number") << "Altitude" << nan << 3 << "Invalid altitude";
    QTest::newRow("temperature -40") << "AmbTemp" << -40.0 << 0 << "";
    QTest::newRow("temperature 66") << "AmbTemp" << 66.0 << 0 << "";
    QTest::newRow("temperature 66.001") << "AmbTemp" << 66.001 << 4 << "Invalid ambient temperature";
    QTest::newRow("temperature -40.001") << "AmbTemp" << -40.001 << 4 << "Invalid ambient temperature";
    QTest::newRow("temperature not a number") << "AmbTemp" << nan << 4 << "Invalid ambient temperature";
    QTest::newRow("voltage dip 5") << "MaxVoltageDip" << 5.0 << 0 << "";
    QTest::newRow("voltage dip 35") << "MaxVoltageDip" << 35.0 << 0 << "";
    QTest::newRow("voltage dip 4") << "MaxVoltageDip" << 4.0 << 11 << "Invalid maximum voltage dip";
    QTest::newRow("voltage dip 36") << "MaxVoltageDip" << 36.0 << 11 << "Invalid maximum voltage dip";
    QTest::newRow("frequency dip 5") << "MaxFreqDip" << 5.0 << 0 << "";
    QTest::newRow("frequency dip 25") << "MaxFreqDip" << 25.0 << 0 << "";
    QTest::newRow("frequency dip 26") << "MaxFreqDip" << 26.0 << 12 << "Invalid maximum frequency dip";
    QTest::newRow("harmonics 5") << "MaxHarmonics" << 5.0 << 0 << "";
    QTest::newRow("harmonics 20") << "MaxHarmonics" << 20.0 << 0 << "";
    QTest::newRow("harmonics 21") << "MaxHarmonics" << 21.0 << 10 << "Invalid maximum harmonics";
    // Voltage and Fuel are stored as given, so even a negative voltage must read back unchanged.
    QTest::newRow("voltage -1 unchecked") << "Voltage" << -1.0 << 0 << "";
    QTest::newRow("fuel 9 unchecked") << "Fuel" << 9.0 << 0 << "";
}

void tst_CPwrSys::setters() {
    QFETCH(QString, member);
    QFETCH(double, value);
    QFETCH(qint32, number);
    QFETCH(QString, description);
    CPwrSys p(nullptr);
    // Taken before the call so that a rejected value can be shown to have altered no property in
    // the snapshot, not just the one addressed.
    const QVariantMap before = State(p);
    try {
        SetMember(p, member, value);
        // Reached only if the setter did not throw, so a row that expects an error fails here with
        // its non-zero number.
        QCOMPARE(number, 0);
        QCOMPARE(State(p).value(member).toDouble(), value);
    } catch (const CError& e) {
        // An accepted row that throws fails here, because its expected number is 0.
        QCOMPARE(e.Number(), number);
        QCOMPARE(e.Source(), "CPwrSys::" + member);
        QCOMPARE(e.Description(), description);
        QCOMPARE(State(p), before);
    }
}

void tst_CPwrSys::resetWithFactoryDefaults() {
    CDefaults d;
    CPwrSys p(&d);
    // The constructor already applies the defaults, without a call to ResetDefaults(). The
    // altitude 152.4 m is 500 ft, and 21.1111111111 C is 70 F.
    QCOMPARE(State(p), Expected(480, 1, 60, 1, 152.4, 21.1111111111, 1, 3, 20, 20, 15));

    // Phases and both flags are changed along with two numeric values, so the reset has to restore
    // these as well as the values that CDefaults can override.
    p.SetPhases(1);
    p.SetMaxFreqDipEnabled(true);
    p.SetMaxHarmonicsEnabled(true);
    p.SetVoltage(208);
    p.SetMaxHarmonics(5);
    p.ResetDefaults();
    QCOMPARE(State(p), Expected(480, 1, 60, 1, 152.4, 21.1111111111, 1, 3, 20, 20, 15));
}

// With a null defaults pointer the model uses its own values. They differ from the factory
// defaults only in altitude, 0.0 against 152.4, and temperature, 15.0 against 21.1111111111.
void tst_CPwrSys::resetWithoutDefaults() {
    CPwrSys p(nullptr);
    QCOMPARE(State(p), Expected(480, 1, 60, 1, 0.0, 15.0, 1, 3, 20, 20, 15));
}

// Each row stores one value outside the setter's limits. The fallback is the one seen in
// resetWithoutDefaults(), not the factory default: altitude 5000 gives 0.0, not 152.4. Value names
// in the store can differ from the property name, as "NumSets" does from "GensetsInParallel".
void tst_CPwrSys::resetFallsBackFieldByField_data() {
    QTest::addColumn<QString>("valueName"); // in the "Defaults" key
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("fallback");
    QTest::newRow("voltage dip 50") << "MaxVoltDip" << QVariant(50) << "MaxVoltageDip" << QVariant(20);
    QTest::newRow("frequency dip 30") << "MaxFreqDip" << QVariant(30) << "MaxFreqDip" << QVariant(20);
    QTest::newRow("harmonics 25") << "MaxHarm" << QVariant(25) << "MaxHarmonics" << QVariant(15);
    QTest::newRow("0 sets") << "NumSets" << QVariant(0) << "GensetsInParallel" << QVariant(1);
    QTest::newRow("0 Hz") << "Freq" << QVariant(0) << "Freq" << QVariant(60);
    QTest::newRow("altitude 5000 m") << "Altitude" << QVariant("5000") << "Altitude" << QVariant(0.0);
    QTest::newRow("temperature -41 C") << "AmbTemp" << QVariant("-41") << "AmbTemp" << QVariant(15.0);
}

void tst_CPwrSys::resetFallsBackFieldByField() {
    QFETCH(QString, valueName);
    QFETCH(QVariant, stored);
    QFETCH(QString, field);
    QFETCH(QVariant, fallback);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Set before the registry object exists, so the store is in the temporary folder from its
    // first use.
    qputenv("AMPELLO_SETTINGS_DIR", dir.path().toUtf8());
    clsTMX_Registry reg;
    CDefaults d;
    // 208 and 2 differ from the factory values 480 and 1. Their survival shows that one bad field
    // does not make the reset discard the other stored defaults.
    d.SetVoltageLL(208);
    d.SetFuel(2);
    // A complete valid set is saved first, then one value is overwritten, so the later read meets
    // exactly one value out of range.
    d.SaveDefaults(reg, kBase);
    // Values out of range reach the defaults only through the store, which is read unchecked.
    reg.SetSubKey(kBase + "Defaults");
    reg.OpenKey();
    // Text is written as type 1 and integers as type 4, chosen from the variant's own type; the
    // altitude and temperature rows are text.
    reg.SetValue(valueName, stored.typeId() == QMetaType::QString ? 1 : 4, stored);
    reg.CloseKey();
    d.ReadDefaults(reg, kBase);

    CPwrSys p(&d);
    QVariantMap expected = Expected(208, 1, 60, 1, 152.4, 21.1111111111, 2, 3, 20, 20, 15);
    // Only the damaged field changes. For "voltage dip 50" the expected MaxVoltageDip is 20, while
    // Voltage stays 208 and Fuel stays 2.
    expected[field] = fallback;
    QCOMPARE(State(p), expected);
}

// The count in the error text equals the number of refused members, and a refused unit setting
// counts like any other.
void tst_CPwrSys::display_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("error"); // "" when none
    QTest::newRow("all pushed, feet") << false << QStringList() << "";
    QTest::newRow("all pushed, metres") << true << QStringList() << "";
    QTest::newRow("fuel and voltage fail")
        << false << QStringList{"Fuel", "Voltage"} << "2 error(s) occured while displaying power system data";
    QTest::newRow("unit setting fails")
        << true << QStringList{"MetricUnits"} << "1 error(s) occured while displaying power system data";
}

void tst_CPwrSys::display() {
    QFETCH(bool, metric);
    QFETCH(QStringList, failing);
    QFETCH(QString, error);
    CPwrSys p(nullptr);
    // The values set here differ from those the constructor gives, so a push of an untouched
    // default is noticed. MaxHarmonicsEnabled is left at false.
    p.SetVoltage(208);
    p.SetConnectCode(2);
    p.SetFreq(50);
    p.SetFuel(2);
    p.SetRiseDutyCode(4);
    p.SetGensetsInParallel(2);
    p.SetAltitude(152.4);
    p.SetAmbTemp(-12.5);
    p.SetMaxVoltageDip(30);
    p.SetMaxFreqDip(10);
    p.SetMaxFreqDipEnabled(true);
    p.SetMaxHarmonics(8);
    FakePwrSysView view;
    view.failing = failing;
    try {
        p.Display(view, metric);
        // Display() must throw when the view refused something, so arriving here with an expected
        // error text is a failure.
        QVERIFY(error.isEmpty());
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 1);
        QCOMPARE(e.Source(), QString("CPwrSys::Display"));
        QCOMPARE(e.Description(), error);
    }
    // The order is part of the check: the unit setting comes first, then the members
    // alphabetically. Altitude and temperature are the same numbers for either unit setting, so
    // Display() passes them on unconverted.
    QStringList expected = {QString("MetricUnits=") + (metric ? "true" : "false"),
                            "Altitude=152.4",
                            "AmbTemp=-12.5",
                            "ConnectionCode=2",
                            "Freq=50",
                            "Fuel=2",
                            "GensetsInParallel=2",
                            "MaxFreqDip=10",
                            "MaxFreqDipEnabled=true",
                            "MaxHarmonics=8",
                            "MaxHarmonicsEnabled=false",
                            "MaxVoltageDip=30",
                            "RiseDuty=4",
                            "Voltage=208"};
    // Refused members drop out but all others must still be present, which shows that Display()
    // carries on after a failure and raises its error at the end. The "=" keeps a short name from
    // also removing a longer one.
    for (const QString& member : failing)
        expected.removeIf([&](const QString& s) { return s.startsWith(member + "="); });
    QCOMPARE(view.pushed, expected);
}

QTEST_GUILESS_MAIN(tst_CPwrSys)
#include "tst_CPwrSys.moc"
