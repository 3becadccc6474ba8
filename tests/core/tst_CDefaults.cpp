/*
 * Tests of the default settings: factory values, the range checks of the setters, and saving to
 * and reading from the registry wrapper. The read tests begin with an object filled by
 * SetNonFactory, so that fields left over from before a failed read can be told from restored
 * ones, and VerifyFactory then checks the result. Each test has its own settings folder, chosen
 * through an environment variable in init. One wrapper is shared by saving and reading within a
 * test, so several checks confirm that its key is closed again.
 */
#include "CDefaults.h"
#include "CError.h"
#include "clsTMX_Registry.h"
#include "mdlConvert.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const QString kBase = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\");

// Gives integer and floating fields alike as double, so one data table can drive all the setters;
// a qint32 converts to double without loss.
double Member(const CDefaults& d, const QString& name) {
    if (name == "VoltageLL")
        return d.VoltageLL();
    if (name == "Freq")
        return d.Freq();
    if (name == "NumParallelSets")
        return d.NumParallelSets();
    if (name == "Altitude")
        return d.Altitude();
    if (name == "AmbTemp")
        return d.AmbTemp();
    if (name == "MaxVoltageDip")
        return d.MaxVoltageDip();
    if (name == "MaxFreqDip")
        return d.MaxFreqDip();
    if (name == "MaxHarmonics")
        return d.MaxHarmonics();
    // Ends the program on a misspelt name in the data table, instead of comparing against a
    // made-up value.
    qFatal("no such member");
}

// An unknown name is ignored here, but the setters test calls Member with the same name first,
// which stops the run.
void SetMember(CDefaults& d, const QString& name, double v) {
    const auto l = static_cast<qint32>(v);
    if (name == "VoltageLL")
        d.SetVoltageLL(l);
    else if (name == "Freq")
        d.SetFreq(l);
    else if (name == "NumParallelSets")
        d.SetNumParallelSets(l);
    else if (name == "Altitude")
        d.SetAltitude(v);
    else if (name == "AmbTemp")
        d.SetAmbTemp(v);
    else if (name == "MaxVoltageDip")
        d.SetMaxVoltageDip(l);
    else if (name == "MaxFreqDip")
        d.SetMaxFreqDip(l);
    else if (name == "MaxHarmonics")
        d.SetMaxHarmonics(l);
}

// A failing comparison returns from this helper only: the test is marked as failed, yet the caller
// carries on with its next line.
void VerifyFactory(const CDefaults& d) {
    QCOMPARE(d.UserName(), QString());
    QCOMPARE(d.CustomerName(), QString());
    QCOMPARE(d.VoltageLL(), 480);
    QCOMPARE(d.ConnectCode(), 1);
    QCOMPARE(d.Freq(), 60);
    QCOMPARE(d.Fuel(), 1);
    QCOMPARE(d.Duty(), 3);
    QCOMPARE(d.NumParallelSets(), 1);
    QCOMPARE(d.Altitude(), 152.4);
    QCOMPARE(d.AmbTemp(), 21.1111111111);
    QCOMPARE(d.MaxVoltageDip(), 20);
    QCOMPARE(d.MaxFreqDip(), 20);
    QCOMPARE(d.MaxHarmonics(), 15);
}

// Every field away from its factory value, so a fall-back shows.
void SetNonFactory(CDefaults& d) {
    // Letters outside ASCII, and below a text of 300 characters, show whether names survive
    // storage without being re-encoded or cut short.
    d.SetUserName(QString::fromUtf8("Ana Lúcia Østergård"));
    d.SetCustomerName(QString(300, 'c'));
    d.SetVoltageLL(208);
    d.SetConnectCode(6);
    d.SetFreq(50);
    d.SetFuel(0);
    d.SetDuty(4);
    d.SetNumParallelSets(16);
    // A converted value with many digits, so that rounding in the stored text would be noticed.
    d.SetAltitude(FeetToMeters(1234));
    d.SetAmbTemp(FahrenheitToCelsius(70));
    d.SetMaxVoltageDip(35);
    d.SetMaxFreqDip(5);
    d.SetMaxHarmonics(5);
}

} // namespace

class tst_CDefaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // A newly built object must hold the same values that a failed read falls back to.
    void factoryValues() { VerifyFactory(CDefaults()); }
    void setters_data();
    void setters();
    void saveThenReadKeepsEveryValue();
    void readWithoutKeyRestoresFactory();
    void readFailureRestoresEveryField_data();
    void readFailureRestoresEveryField();
    void readTakesValuesUnchecked();
    void saveWhenTheStoreRefusesReturnsNormally();

private:
    // The "Defaults" key with the thirteen values of SetNonFactory, one left out or replaced.
    void WriteKey(const QString& omit, const QString& replace = {}, qint32 type = 0,
                  const QVariant& value = {});
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<clsTMX_Registry> m_reg;
};

void tst_CDefaults::init() {
    // Sets a known number format before anything is stored, whatever the machine's own locale is.
    QLocale::setDefault(QLocale::c());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Set before the wrapper is created, so that it cannot pick up the folder of an earlier test.
    qputenv("AMPELLO_SETTINGS_DIR", m_dir->path().toUtf8());
    m_reg = std::make_unique<clsTMX_Registry>();
}

// Qt Test runs this even when a test function stops early, so the German locale set in one of them
// does not leak into the next.
void tst_CDefaults::cleanup() {
    m_reg.reset();
    QLocale::setDefault(QLocale::c());
}

// Saves a full set, reads the values back, deletes the store and writes them again with one left
// out or changed. Starting from a real save keeps the names and formats those that SaveDefaults
// itself produces.
void tst_CDefaults::WriteKey(const QString& omit, const QString& replace, qint32 type,
                             const QVariant& value) {
    CDefaults d;
    SetNonFactory(d);
    d.SaveDefaults(*m_reg, kBase);
    // Rewrite the key by hand without the omitted value.
    clsTMX_Registry reg;
    reg.SetSubKey(kBase + "Defaults");
    reg.OpenKey();
    // Value names as stored, each with its type: 1 for text and 4 for whole numbers. Altitude and
    // temperature are kept as text, which is how they can hold fractions. The order is that of the
    // values list below.
    QList<QPair<QString, qint32>> kinds = {
        {"UserName", 1},   {"CustomerName", 1}, {"Voltage", 4}, {"Connection", 4}, {"Freq", 4},
        {"Fuel", 4},       {"Duty", 4},         {"NumSets", 4}, {"Altitude", 1},   {"AmbTemp", 1},
        {"MaxVoltDip", 4}, {"MaxFreqDip", 4},   {"MaxHarm", 4}};
    QVariantList values;
    for (const auto& [name, kind] : kinds)
        values.append(reg.Value(name, kind));
    reg.CloseKey();
    // Removes the whole store, since writing over the existing key would leave the omitted value
    // in place.
    QVERIFY(QFile::remove(m_dir->filePath("HKEY_LOCAL_MACHINE.json")));
    // Needed because the key went with the file; the first opening above found the one that
    // SaveDefaults had made.
    reg.SetAutoCreate(true);
    reg.OpenKey();
    for (int i = 0; i < kinds.size(); ++i) {
        // Tested before the replacement, so a name given as both would be left out.
        if (kinds[i].first == omit)
            continue;
        if (kinds[i].first == replace)
            reg.SetValue(replace, type, value);
        else
            reg.SetValue(kinds[i].first, kinds[i].second, values[i]);
    }
    reg.CloseKey();
}

void tst_CDefaults::setters_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("value");
    QTest::addColumn<qint32>("number"); // 0: accepted
    QTest::addColumn<QString>("description");
    // Not-a-number makes every ordered comparison false, so a check of the form "below the minimum
    // or above the maximum" would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Most fields are tried at a limit and just beyond it: altitude 4572 is accepted and 4572.01
    // is refused with error 3. The number column doubles as the expected outcome, and each refused
    // row also gives the exact message.
    QTest::newRow("voltage 0") << "VoltageLL" << 0.0 << 0 << "";
    QTest::newRow("voltage -1") << "VoltageLL" << -1.0 << 9 << "Invalid line-to-line voltage.";
    QTest::newRow("frequency 1") << "Freq" << 1.0 << 0 << "";
    QTest::newRow("frequency 0") << "Freq" << 0.0 << 5 << "Invalid frequency";
    QTest::newRow("16 sets") << "NumParallelSets" << 16.0 << 0 << "";
    QTest::newRow("0 sets") << "NumParallelSets" << 0.0 << 6 << "Invalid number of parallel sets";
    QTest::newRow("17 sets") << "NumParallelSets" << 17.0 << 6 << "Invalid number of parallel sets";
    QTest::newRow("altitude -500") << "Altitude" << -500.0 << 0 << "";
    QTest::newRow("altitude 4572") << "Altitude" << 4572.0 << 0 << "";
    QTest::newRow("altitude 4572.01") << "Altitude" << 4572.01 << 3 << "Invalid altitude";
    QTest::newRow("altitude -500.01") << "Altitude" << -500.01 << 3 << "Invalid altitude";
    QTest::newRow("altitude not a number") << "Altitude" << nan << 3 << "Invalid altitude";
    QTest::newRow("temperature -40") << "AmbTemp" << -40.0 << 0 << "";
    QTest::newRow("temperature 66") << "AmbTemp" << 66.0 << 0 << "";
    QTest::newRow("temperature 66.01") << "AmbTemp" << 66.01 << 4 << "Invalid ambient temperature";
    QTest::newRow("temperature -40.01") << "AmbTemp" << -40.01 << 4 << "Invalid ambient temperature";
    QTest::newRow("voltage dip 5") << "MaxVoltageDip" << 5.0 << 0 << "";
    QTest::newRow("voltage dip 35") << "MaxVoltageDip" << 35.0 << 0 << "";
    QTest::newRow("voltage dip 4") << "MaxVoltageDip" << 4.0 << 11 << "Invalid maximum voltage dip";
    QTest::newRow("voltage dip 36") << "MaxVoltageDip" << 36.0 << 11 << "Invalid maximum voltage dip";
    QTest::newRow("frequency dip 25") << "MaxFreqDip" << 25.0 << 0 << "";
    QTest::newRow("frequency dip 26") << "MaxFreqDip" << 26.0 << 12 << "Invalid maximum frequency dip";
    QTest::newRow("frequency dip 4") << "MaxFreqDip" << 4.0 << 12 << "Invalid maximum frequency dip";
    QTest::newRow("harmonics 20") << "MaxHarmonics" << 20.0 << 0 << "";
    QTest::newRow("harmonics 21") << "MaxHarmonics" << 21.0 << 10 << "Invalid maximum harmonics";
    QTest::newRow("harmonics 4") << "MaxHarmonics" << 4.0 << 10 << "Invalid maximum harmonics";
}

void tst_CDefaults::setters() {
    QFETCH(QString, member);
    QFETCH(double, value);
    QFETCH(qint32, number);
    QFETCH(QString, description);
    CDefaults d;
    // Kept to show that a refused value leaves the field alone: for altitude 4572.01 it is 152.4
    // both before and after.
    const double before = Member(d, member);
    try {
        SetMember(d, member, value);
        // Reached only when the setter raised nothing, so a row that expects an error number fails
        // here.
        QCOMPARE(number, 0);
        QCOMPARE(Member(d, member), value);
    } catch (const CError& e) {
        // A row marked 0 that raises an error with any other number fails here, so both outcomes
        // are covered.
        QCOMPARE(e.Number(), number);
        QCOMPARE(e.Source(), "CDefaults::" + member);
        QCOMPARE(e.Description(), description);
        QCOMPARE(Member(d, member), before);
    }
}

void tst_CDefaults::saveThenReadKeepsEveryValue() {
    // A decimal comma must not change what is stored or read.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CDefaults saved;
    SetNonFactory(saved);
    // An empty result means that saving succeeded; failures are returned, not raised.
    QVERIFY(!saved.SaveDefaults(*m_reg, kBase).has_value());
    // -1 means that no key is open, which the wrapper must be back to before it is used again.
    QCOMPARE(m_reg->KeyHandle(), -1);

    CDefaults read;
    read.ReadDefaults(*m_reg, kBase);
    QCOMPARE(m_reg->KeyHandle(), -1);
    QCOMPARE(read.UserName(), saved.UserName());
    QCOMPARE(read.CustomerName(), saved.CustomerName());
    QCOMPARE(read.VoltageLL(), 208);
    QCOMPARE(read.ConnectCode(), 6);
    QCOMPARE(read.Freq(), 50);
    QCOMPARE(read.Fuel(), 0);
    QCOMPARE(read.Duty(), 4);
    QCOMPARE(read.NumParallelSets(), 16);
    // QCOMPARE accepts doubles that differ by about one part in 10^12. The temperature saved here,
    // 21.11111111111111, and the factory's 21.1111111111 differ by only about 5 parts in 10^13, so
    // it would not tell them apart; == does.
    QVERIFY(read.Altitude() == saved.Altitude()); // identical, not merely close
    QVERIFY(read.AmbTemp() == saved.AmbTemp());
    QCOMPARE(read.MaxVoltageDip(), 35);
    QCOMPARE(read.MaxFreqDip(), 5);
    QCOMPARE(read.MaxHarmonics(), 5);

    m_reg->SetSubKey(kBase + "Defaults");
    m_reg->OpenKey();
    // The stored text has a point in spite of the German locale, and enough digits to give back
    // the same double.
    QCOMPARE(m_reg->Value("AmbTemp", 1).toString(), QString("21.11111111111111"));
}

void tst_CDefaults::readWithoutKeyRestoresFactory() {
    CDefaults d;
    SetNonFactory(d);
    // With nothing saved the read has to raise an error, and the fields must still end up at their
    // factory values rather than those set above.
    QVERIFY_THROWS_EXCEPTION(CError, d.ReadDefaults(*m_reg, kBase));
    VerifyFactory(d);
    QCOMPARE(m_reg->SubKey(), kBase + "Defaults");
    // Auto-create is off after the attempt, in line with a read that reports a missing key rather
    // than making an empty one.
    QCOMPARE(m_reg->AutoCreate(), false);
}

void tst_CDefaults::readFailureRestoresEveryField_data() {
    QTest::addColumn<QString>("omit");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<qint32>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("first value missing") << "UserName"
                                         << "" << 0 << QVariant();
    // With the last value missing, the other twelve can be read first, so this row shows that
    // fields already taken over are put back as well.
    QTest::newRow("last value missing") << "MaxHarm"
                                        << "" << 0 << QVariant();
    QTest::newRow("altitude empty") << ""
                                    << "Altitude" << 1 << QVariant("");
    QTest::newRow("altitude not a number") << ""
                                           << "Altitude" << 1 << QVariant("high");
    // A comma is refused in the stored text, matching the point that saving writes under any
    // locale.
    QTest::newRow("altitude with decimal comma") << ""
                                                 << "Altitude" << 1 << QVariant("152,4");
    // 21 is a reasonable temperature; the row fails because of the stored type, not the value.
    QTest::newRow("temperature stored as a number") << ""
                                                    << "AmbTemp" << 4 << QVariant(21);
}

void tst_CDefaults::readFailureRestoresEveryField() {
    QFETCH(QString, omit);
    QFETCH(QString, replace);
    QFETCH(qint32, type);
    QFETCH(QVariant, value);
    WriteKey(omit, replace, type, value);
    CDefaults d;
    SetNonFactory(d);
    try {
        d.ReadDefaults(*m_reg, kBase);
        // Reached only if the read accepted the damaged key.
        QFAIL("no error");
    } catch (const CError& e) {
        // The setter for altitude also uses number 3, so the source and the description are needed
        // to tell the two errors apart. They are the same for every row: the caller is not told
        // which value failed.
        QCOMPARE(e.Number(), 3);
        QCOMPARE(e.Source(), QString("CDefaults::ReadDefaults"));
        QCOMPARE(e.Description(), QString("Error reading defaults from system registry."));
    }
    VerifyFactory(d);
    // The shared wrapper is handed back with no key open.
    QCOMPARE(m_reg->KeyHandle(), -1);
}

void tst_CDefaults::readTakesValuesUnchecked() {
    // 50 is above the 35 that SetMaxVoltageDip allows, so it can only arrive by way of the store.
    WriteKey("", "MaxVoltDip", 4, 50);
    CDefaults d;
    d.ReadDefaults(*m_reg, kBase);
    QCOMPARE(d.MaxVoltageDip(), 50);
    // One of the untouched values, to show that the rest of the key was read along with the 50.
    QCOMPARE(d.VoltageLL(), 208);
}

void tst_CDefaults::saveWhenTheStoreRefusesReturnsNormally() {
    // An ordinary file stands where a folder is needed, so the settings path beneath it cannot be
    // created. This fails for any user, which removing write permission would not.
    QFile blocker(m_dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Changed after init built the wrapper, so the test depends on the wrapper looking at the
    // variable again when it opens the key. The next init sets it anew.
    qputenv("AMPELLO_SETTINGS_DIR", m_dir->filePath("blocker/settings").toUtf8());
    CDefaults d;
    SetNonFactory(d);
    // The failure comes back as a value, so a caller can carry on, for instance while closing
    // down; the key must be closed on this path too.
    const std::optional<CError> failure = d.SaveDefaults(*m_reg, kBase);
    QVERIFY(failure.has_value());
    QCOMPARE(m_reg->KeyHandle(), -1);
    // Reading from the same unusable place raises its error instead of returning it, and resets
    // the fields to the factory values.
    QVERIFY_THROWS_EXCEPTION(CError, d.ReadDefaults(*m_reg, kBase));
    VerifyFactory(d);
}

QTEST_GUILESS_MAIN(tst_CDefaults)
#include "tst_CDefaults.moc"
