// Mouse events go through the window, as the system sends them, so that the focus moves only
// after the window has seen the press.
#define QTEST_QPA_MOUSE_HANDLING
#include "CDbConnection.h"
#include "CMessageRecorder.h"
#include "CPwrSys.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "FixtureDb.h"
#include "mdlConvert.h"
#include "panPwrSys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// The rows expected when the catalogue's voltages cannot be read. The sample catalogue holds 230,
// which is absent here, and lacks 190, so a list left over from an earlier fill cannot pass for
// this one.
const QStringList kFixedVoltages{"190", "200", "208", "220", "240", "380", "400", "416", "480", "600"};

// Connections without the shipped table's constraints, so a row can lack its name.
const QString kConnectionsTable =
    QStringLiteral("CREATE TABLE Connections ([ID] INTEGER, [Connection Type] TEXT, [Phases] INTEGER)");
// Codes 1 and 3 with no 2 between them, so a code cannot be mistaken for a row number. The failure
// tests append their own third row to these two.
const QString kTwoConnections =
    QStringLiteral("INSERT INTO Connections VALUES (1, '3 Phase Wye', 3), (3, '1 Phase Dog-Leg', 1)");

// The catalogue is looked for in the folder of the test program. This is a function and not a
// constant because applicationDirPath needs a running application object, which does not exist yet
// while file-level constants are built.
QString SampleCatalogue() {
    return MakeConnectString(QCoreApplication::applicationDirPath());
}

// Flattens a power system into one list so that two states can be compared in a single check. The
// order is part of the contract: storeWritesEveryField writes its expected values by position. A
// field missing from this list is not covered by the tests that compare whole models.
QVariantList Fields(const CPwrSys& ps) {
    return {ps.Altitude(),
            ps.AmbTemp(),
            ps.Freq(),
            ps.Fuel(),
            ps.GensetsInParallel(),
            ps.MaxFreqDip(),
            ps.MaxFreqDipEnabled(),
            ps.MaxHarmonics(),
            ps.MaxHarmonicsEnabled(),
            ps.MaxVoltageDip(),
            ps.Phases(),
            ps.RiseDutyCode(),
            ps.Voltage(),
            ps.ConnectCode()};
}

// The panel in a window of its own, writing into its own power system; the message and beep
// seams are recorded.
struct Fixture {
    // Members are built in this order and destroyed in reverse. The recorder is therefore in place
    // before the panel exists and outlives it, and the power system outlives the window that owns
    // the panel writing into it.
    CMessageRecorder messages;
    CPwrSys ps{nullptr};
    QWidget window;
    // Owned by the window through Qt's parent link, so the fixture does not delete it.
    panPwrSys* pan = new panPwrSys(&window);

    Fixture() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(pan);
        // From here on accepted entries and switch changes land in ps. The tests read ps to see
        // what was written before any Store.
        pan->SetPowerSystem(&ps);
    }
    // Looks a control up by object name and type anywhere below the panel. A wrong name or type
    // ends the whole test program through qFatal, so callers may use the result without a null
    // check. Without a type argument it looks for a line edit.
    template <typename T = QLineEdit> T* Child(const QString& name) const {
        T* child = pan->findChild<T*>(name);
        if (!child)
            qFatal("no control %s", qPrintable(name));
        return child;
    }
    // Texts in row order, so a comparison with the result checks order, duplicates and leftovers
    // as well as content.
    QStringList Rows(const QString& list) const {
        QStringList rows;
        const auto* box = Child<QComboBox>(list);
        for (int i = 0; i < box->count(); ++i)
            rows << box->itemText(i);
        return rows;
    }
    // FillLists reports failure in two ways: an unreadable voltage list comes back as a value,
    // while a connection failure is thrown. QVERIFY returns from this helper and not from the
    // calling test.
    void FillFromSample() { QVERIFY(!pan->FillLists(SampleCatalogue()).has_value()); }
    // A widget has the focus only while its window is active, so tests that move the focus or
    // check it must call this first and wait for its result.
    bool Show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Gives the box the focus, sets its text from code (which no key filter judges) and leaves it
    // by Tab.
    void EnterAndTab(const QString& boxName, const QString& text) {
        QLineEdit* box = Child(boxName);
        // The focus must be in the box before the Tab is sent, since the panel checks an entry
        // when the box is left.
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. QTest then runs that
// test once per row, and because the tests make their Fixture as a local, no row sees the panel or
// model of another.
class tst_panPwrSys : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and data row. Expected texts such as 152.4 use a point as
    // the decimal sign, so the result must not depend on the language of the machine.
    void init() { QLocale::setDefault(QLocale::c()); }
    void listsFromSampleCatalogue();
    void voltageFallback_data();
    void voltageFallback();
    void connectionFailures_data();
    void connectionFailures();
    void controlsAtStart();
    void displayedUnits_data();
    void displayedUnits();
    void unitSwitch_data();
    void unitSwitch();
    void shownValuesStoreExactly();
    void showingTakesTheUnitOption();
    void connectionRule_data();
    void connectionRule();
    void unmatchedListValueIsADisplayError_data();
    void unmatchedListValueIsADisplayError();
    void frequencyButtons_data();
    void frequencyButtons();
    void fuelButtons_data();
    void fuelButtons();
    void entryChecks_data();
    void entryChecks();
    void refusedEntryKeepsFocusAgainstClicks_data();
    void refusedEntryKeepsFocusAgainstClicks();
    void limitBoxesTakeDigitsOnly_data();
    void limitBoxesTakeDigitsOnly();
    void spinButtonAfterRefusal();
    void limitSwitchesWriteAtOnce_data();
    void limitSwitchesWriteAtOnce();
    void storeWritesEveryField();
    void storeIsAllOrNothing_data();
    void storeIsAllOrNothing();
};

void tst_panPwrSys::listsFromSampleCatalogue() {
    Fixture f;
    // An empty connection list must give 0 phases and not fail.
    QCOMPARE(f.pan->Phases(), 0); // before the connections are filled
    f.FillFromSample();

    // Voltages once each, in the order the catalogue first holds them; connections in table order.
    QCOMPARE(f.Rows("cboVolts"), QStringList({"480", "208", "240", "600", "400", "230"}));
    QCOMPARE(f.Rows("cboConn"), QStringList({"3 Phase Wye", "3 Phase Delta", "1 Phase 3 Wire",
                                             "1 Phase Dog-Leg", "1 Phase Zig-Zag"}));
    auto* conn = f.Child<QComboBox>("cboConn");
    QList<int> codes;
    for (int i = 0; i < conn->count(); ++i)
        codes << conn->itemData(i).toInt();
    // Each row carries its connection code as item data. Code 4 stands before 3 and there is no 5,
    // so a lookup by row number instead of item data would pick the wrong connection.
    QCOMPARE(codes, QList<int>({1, 2, 4, 3, 6}));

    // Nothing selected after a fill.
    QCOMPARE(conn->currentIndex(), -1);
    QCOMPARE(f.Child<QComboBox>("cboVolts")->currentIndex(), -1);
    QCOMPARE(f.pan->Phases(), 0);

    // The phase count follows from the selected row: code 4 is the 3-wire row with 1 phase, code 2
    // the delta row with 3.
    f.pan->SetConnectionCode(4);
    QCOMPARE(f.pan->Phases(), 1);
    QCOMPARE(f.pan->ConnectionCode(), 4);
    f.pan->SetConnectionCode(2);
    QCOMPARE(f.pan->Phases(), 3);
    f.pan->SetVoltage(600);
    QCOMPARE(f.pan->Voltage(), 600);
}

void tst_panPwrSys::voltageFallback_data() {
    QTest::addColumn<QStringList>("gensets");
    QTest::addColumn<qint32>("error");
    // With no statements of its own the database has just the Connections table, so the voltage
    // query itself fails.
    QTest::newRow("no gensets table") << QStringList() << DbErr::QueryFailed();
    // The good 480 comes before the missing value. It must not survive in the list: one bad row
    // discards the whole voltage read.
    QTest::newRow("a voltage missing")
        << QStringList{"CREATE TABLE Gensets (VoltageLL INTEGER)", "INSERT INTO Gensets VALUES (480), (NULL)"}
        << DbErr::MissingValue();
    // Here the query succeeds but yields no rows. That counts as a missing value and not as a
    // valid empty list, so the built-in voltages are used as well.
    QTest::newRow("no gensets") << QStringList{"CREATE TABLE Gensets (VoltageLL INTEGER)"}
                                << DbErr::MissingValue();
}

// A failing voltage read leaves exactly the built-in voltages, also over an earlier fill, and
// hands the error back; the connections are still filled.
void tst_panPwrSys::voltageFallback() {
    QFETCH(QStringList, gensets);
    QFETCH(qint32, error);
    Fixture f;
    // The first fill puts the sample rows into both lists, so the checks below also prove that the
    // second fill replaces them and does not append.
    f.FillFromSample();
    const FixtureDb db(QStringList{kConnectionsTable, kTwoConnections} + gensets);

    // A voltage failure is returned and not thrown, because the panel stays usable with the
    // built-in list. Compare connectionFailures, where the error is raised.
    const std::optional<CError> failure = f.pan->FillLists(db.ConnectString());

    QVERIFY(failure.has_value());
    QCOMPARE(failure->Number(), error);
    QCOMPARE(f.Rows("cboVolts"), kFixedVoltages);
    QCOMPARE(f.Child<QComboBox>("cboVolts")->currentIndex(), -1);
    // The five sample connections have given way to the two of this database, although the
    // voltages failed.
    QCOMPARE(f.Rows("cboConn"), QStringList({"3 Phase Wye", "1 Phase Dog-Leg"}));
}

void tst_panPwrSys::connectionFailures_data() {
    QTest::addColumn<bool>("missingFile");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<qint32>("error");
    QTest::addColumn<QStringList>("rowsLeft");
    // No statements are needed here: the test points the panel at an empty temporary folder
    // instead of the fixture database.
    QTest::newRow("no database") << true << QStringList() << DbErr::OpenFailed() << QStringList();
    // The rows read before the faulty one stay in the list. Codes 1 and 3 are already added when
    // the missing name in the third row raises the error.
    QTest::newRow("third row without a name")
        << false
        << QStringList{kConnectionsTable, kTwoConnections, "INSERT INTO Connections VALUES (4, NULL, 1)"}
        << DbErr::MissingValue() << QStringList({"3 Phase Wye", "1 Phase Dog-Leg"});
    // A table without rows is an error too, since without a connection no phase count could be
    // found.
    QTest::newRow("empty table") << false << QStringList{kConnectionsTable} << DbErr::MissingValue()
                                 << QStringList();
}

void tst_panPwrSys::connectionFailures() {
    QFETCH(bool, missingFile);
    QFETCH(QStringList, statements);
    QFETCH(qint32, error);
    QFETCH(QStringList, rowsLeft);
    Fixture f;
    QTemporaryDir empty;
    // Also built for the row with the missing file, where its connect string is simply not used.
    const FixtureDb db(statements);
    try {
        f.pan->FillLists(missingFile ? MakeConnectString(empty.path()) : db.ConnectString());
        // Reached when FillLists returns normally, even with an error in its result: a connection
        // failure has to be thrown.
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), error);
    }
    QCOMPARE(f.Rows("cboConn"), rowsLeft);
    // Rows may be left in the list, but none is selected, so the phase count stays 0.
    QCOMPARE(f.pan->Phases(), 0);
}

void tst_panPwrSys::controlsAtStart() {
    // Neither FillLists nor Display is called here, so what follows is the state the panel's own
    // construction leaves.
    Fixture f;
    const QList<std::pair<const char*, const char*>> captions{
        {"lblVolts", "Voltage LL"},
        {"lblConn", "Connection"},
        {"lblAltRise", "Temperature Rise / Duty"},
        {"lblParallelSets", "Gensets in Parallel"},
        {"lblParallelSetsRange", "( 1 - 16 )"},
        {"lblAltitude", "Altitude"},
        {"lblAmbTemp", "Ambient Temperature"},
        {"lblEnableVoltDip", "Max. Voltage Dip (%)"},
    };
    for (const auto& [name, text] : captions)
        QCOMPARE(f.Child<QLabel>(name)->text(), QString(text));
    QCOMPARE(f.Child<QCheckBox>("chkEnableFreqDip")->text(), QString("Max. Frequency Dip (%)"));
    QCOMPARE(f.Child<QCheckBox>("chkEnableHarm")->text(), QString("Max. Harmonics (%)"));
    QVERIFY(f.Child<QLabel>("lblProjName")->font().bold());

    // Option buttons in their frames, top to bottom, with the first choices on.
    auto buttonsOf = [&](const char* frame) {
        QStringList texts;
        // Walks the frame's layout by index, which gives the order on screen. It relies on the
        // layout holding nothing but option buttons; a spacer or label in it would make the cast
        // yield null.
        QLayout* layout = f.Child<QGroupBox>(frame)->layout();
        for (int i = 0; i < layout->count(); ++i)
            texts << qobject_cast<QRadioButton*>(layout->itemAt(i)->widget())->text();
        return texts;
    };
    QCOMPARE(f.Child<QGroupBox>("fraFreq")->title(), QString("Frequency"));
    QCOMPARE(buttonsOf("fraFreq"), QStringList({"60 Hz", "50 Hz"}));
    QCOMPARE(f.Child<QGroupBox>("fraFuel")->title(), QString("Fuel"));
    QCOMPARE(buttonsOf("fraFuel"), QStringList({"Diesel", "Nat. Gas", "L.P.", "Gasoline", "Any Fuel"}));
    QVERIFY(f.Child<QRadioButton>("optFreq60")->isChecked());
    QVERIFY(f.Child<QRadioButton>("optDiesel")->isChecked());

    // Rise/duty rows from the hottest rating down, nothing selected.
    QCOMPARE(f.Rows("cboAltTempRise"),
             QStringList({"150C Standby", "130C Standby", "125C Prime", "105C Prime", "80C Continuous"}));
    auto* rise = f.Child<QComboBox>("cboAltTempRise");
    // The item data runs against the row number: row 0, 150C Standby, has code 4 and row 4, 80C
    // Continuous, has code 0. Code that stores the row number would reverse the ratings.
    for (int row = 0; row < 5; ++row)
        QCOMPARE(rise->itemData(row).toInt(), 4 - row);
    QCOMPARE(rise->currentIndex(), -1);
    // The voltages come from the catalogue, so this list stays empty until FillLists. The
    // rise/duty rows are already there without it.
    QVERIFY(f.Rows("cboVolts").isEmpty());

    // The limit boxes wait for their switches; numbers stand to the right.
    for (const char* name : {"txtMaxFreqDip", "txtMaxHarmonics"})
        QVERIFY(!f.Child(name)->isEnabled());
    for (const char* name : {"updMaxFreqDip", "updMaxHarmonics"})
        QVERIFY(!f.Child<CSpinButton>(name)->isEnabled());
    // The alignment is a set of flags, so the horizontal bit is tested on its own and any vertical
    // alignment is allowed.
    QVERIFY(f.Child("txtAltitude")->alignment() & Qt::AlignRight);
    const auto* sets = f.Child<CSpinButton>("updParallelSets");
    // The same range as the label text above, and the reason why entryChecks expects 17 gensets to
    // be refused.
    QCOMPARE(std::make_pair(sets->Min(), sets->Max()), std::make_pair(1, 16));
}

void tst_panPwrSys::displayedUnits_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("altitude");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("altitudeUnits");
    QTest::addColumn<QString>("temperatureUnits");
    // 152.4 m x 3.28084 = 500.000016 ft; 9/5 x 21.1111111111 + 32 = 69.99999999998 F.
    QTest::newRow("English") << false << 152.4 << 21.1111111111 << "500"
                             << "70"
                             << "feet"
                             << "F";
    // The model holds metres and Celsius, so the metric case only rounds to one decimal:
    // 21.1111111111 becomes 21.1.
    QTest::newRow("metric") << true << 152.4 << 21.1111111111 << "152.4"
                            << "21.1"
                            << "meters"
                            << "C";
    // 0.25 and 0.75 are exact in binary, so both are true ties. Rounding ties away from zero would
    // show 0.3 for the first, and rounding them toward zero would show -0.7 for the second.
    QTest::newRow("a half tenth goes to the even tenth") << true << 0.25 << -0.75 << "0.2"
                                                         << "-0.8"
                                                         << "meters"
                                                         << "C";
}

void tst_panPwrSys::displayedUnits() {
    QFETCH(bool, metric);
    QFETCH(double, metres);
    QFETCH(double, celsius);
    Fixture f;
    f.FillFromSample();
    f.ps.SetAltitude(metres);
    f.ps.SetAmbTemp(celsius);
    // Display sets the panel's units as well as its values, which is why the unit labels are
    // checked along with the texts.
    f.ps.Display(*f.pan, metric);
    QCOMPARE(f.pan->MetricUnits(), metric);
    QTEST(f.Child("txtAltitude")->text(), "altitude");
    QTEST(f.Child("txtAmbTemp")->text(), "temperature");
    QTEST(f.Child<QLabel>("lblAltitudeUnits")->text(), "altitudeUnits");
    QTEST(f.Child<QLabel>("lblAmbTempUnits")->text(), "temperatureUnits");
}

void tst_panPwrSys::unitSwitch_data() {
    QTest::addColumn<bool>("fromMetric");
    QTest::addColumn<QString>("altitude");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<bool>("toMetric");
    QTest::addColumn<QString>("altitudeAfter");
    QTest::addColumn<QString>("temperatureAfter");
    QTest::newRow("to metric") << false << "500"
                               << "70" << true << "152.4"
                               << "21.1";
    // 21.1 C is 69.98 F, which rounds to 70.0 and is shown without the trailing zero.
    QTest::newRow("to English") << true << "152.4"
                                << "21.1" << false << "500"
                                << "70";
    // A unit switch must not invent a value: the empty altitude stays empty, while 32 F beside it
    // becomes 0 C. Turning a blank into 0 belongs to the check on leaving the box.
    QTest::newRow("empty altitude stays empty") << false << ""
                                                << "32" << true << ""
                                                << "0";
    // Text that is not a number has no counterpart in the other unit, so the box is cleared. The
    // altitude is still converted: 100 m is 328.084 ft, shown as 328.1.
    QTest::newRow("non-numeric temperature emptied") << true << "100"
                                                     << "warm" << false << "328.1"
                                                     << "";
    QTest::newRow("same units: nothing converted") << false << "500"
                                                   << "70" << false << "500"
                                                   << "70";
}

// Typed text is converted as it stands, each box on its own.
void tst_panPwrSys::unitSwitch() {
    QFETCH(bool, fromMetric);
    QFETCH(bool, toMetric);
    Fixture f;
    // The starting units are set before the text goes in; set afterwards, they could convert the
    // typed text themselves.
    f.pan->SetMetricUnits(fromMetric);
    QFETCH(QString, altitude);
    QFETCH(QString, temperature);
    f.Child("txtAltitude")->setText(altitude);
    f.Child("txtAmbTemp")->setText(temperature);
    f.pan->SetMetricUnits(toMetric);
    QTEST(f.Child("txtAltitude")->text(), "altitudeAfter");
    QTEST(f.Child("txtAmbTemp")->text(), "temperatureAfter");
    QCOMPARE(f.Child<QLabel>("lblAltitudeUnits")->text(), QString(toMetric ? "meters" : "feet"));
}

// A box still showing what the model gave stands for the model's exact value: storing it, checking
// it or switching units back and forth does not move the value through its one-decimal text.
void tst_panPwrSys::shownValuesStoreExactly() {
    Fixture f;
    f.FillFromSample();
    f.ps.SetConnectCode(1);
    // 100 m is 328.084 ft and is shown as 328.1. Read back from that text it would be about
    // 100.005 m, a difference large enough for the comparisons below to notice.
    f.ps.SetAltitude(100);
    f.ps.SetAmbTemp(21.1111111111);
    f.ps.Display(*f.pan, false);
    QCOMPARE(f.Child("txtAltitude")->text(), QString("328.1"));

    CPwrSys stored(nullptr);
    f.pan->Store(stored);
    QCOMPARE(stored.Altitude(), 100.0);
    QCOMPARE(stored.AmbTemp(), 21.1111111111);

    // The switch there and back passes through the texts 100 and 328.1. The Store after it must
    // still give exactly 100 m, so the exact value has to survive both conversions.
    f.pan->SetMetricUnits(true);
    QCOMPARE(f.Child("txtAltitude")->text(), QString("100"));
    f.pan->SetMetricUnits(false);
    QCOMPARE(f.Child("txtAltitude")->text(), QString("328.1"));
    f.pan->Store(stored);
    QCOMPARE(stored.Altitude(), 100.0);

    QVERIFY(f.Show());
    // Changes the model behind the panel's back. Without this the model would already hold 100 and
    // the next check would pass even if leaving the box wrote nothing.
    f.ps.SetAltitude(0);
    f.EnterAndTab("txtAltitude", "328.1");
    QCOMPARE(f.ps.Altitude(), 100.0);

    // New text is the engineer's own number.
    f.EnterAndTab("txtAltitude", "328");
    // 328 ft is about 99.974 m. The text no longer matches what was displayed, so the remembered
    // 100 m must be dropped and the typed number converted.
    QCOMPARE(f.ps.Altitude(), FeetToMeters(328));
    f.pan->Store(stored);
    QCOMPARE(stored.Altitude(), FeetToMeters(328));
}

// The options dialog may have changed the units while another panel was shown.
void tst_panPwrSys::showingTakesTheUnitOption() {
    Fixture f;
    f.FillFromSample();
    f.ps.SetAltitude(152.4);
    // Puts the panel in English units first, so the metric texts after Show must come from the
    // option callback.
    f.ps.Display(*f.pan, false);
    bool metric = true;
    f.pan->SetMetricOption([&metric] { return metric; });
    QVERIFY(f.Show());
    QVERIFY(f.pan->MetricUnits());
    QCOMPARE(f.Child("txtAltitude")->text(), QString("152.4"));
    QCOMPARE(f.Child<QLabel>("lblAltitudeUnits")->text(), QString("meters"));

    QLineEdit* alt = f.Child("txtAltitude");
    alt->setFocus();
    // Needs the window that Show activated, because the panel reports the box that has the focus.
    QCOMPARE(f.pan->ActiveCtrl(), alt);
}

void tst_panPwrSys::connectionRule_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("byList");
    // In the sample catalogue codes 3 and 6 are the dog-leg and zig-zag connections. Both rule out
    // the harmonic limit, and the two rows reach the rule by different routes.
    QTest::newRow("code 3 from code") << 3 << false;
    QTest::newRow("code 6 picked in the list") << 6 << true;
}

void tst_panPwrSys::connectionRule() {
    QFETCH(int, code);
    QFETCH(bool, byList);
    Fixture f;
    f.FillFromSample();
    auto* harm = f.Child<QCheckBox>("chkEnableHarm");
    QLineEdit* box = f.Child("txtMaxHarmonics");
    auto* spin = f.Child<CSpinButton>("updMaxHarmonics");
    auto* conn = f.Child<QComboBox>("cboConn");
    // Starts from a connection that allows the limit and turns the limit on, so there is something
    // for the rule to switch off. Ticking the box writes to the model at once.
    f.pan->SetConnectionCode(1);
    harm->setChecked(true);
    QVERIFY(f.ps.MaxHarmonicsEnabled());
    QVERIFY(box->isEnabled());

    if (byList)
        conn->setCurrentIndex(conn->findData(code));
    else
        f.pan->SetConnectionCode(code);
    QVERIFY(!harm->isChecked());
    QVERIFY(!f.ps.MaxHarmonicsEnabled());
    QVERIFY(!harm->isEnabled());
    QVERIFY(!box->isEnabled());
    QVERIFY(!spin->isEnabled());

    // Another connection frees the switch only.
    f.pan->SetConnectionCode(2);
    // The tick that the rule removed does not come back by itself. The entry box and its spin
    // button therefore stay disabled until the limit is switched on again.
    QVERIFY(harm->isEnabled());
    QVERIFY(!box->isEnabled());
    QVERIFY(!spin->isEnabled());

    // A model that has the limit on with a connection that has none is shown with it off.
    f.ps.SetConnectCode(code);
    // Written directly into the model, where no panel rule steps in, to build a combination the
    // panel itself would not allow.
    f.ps.SetMaxHarmonicsEnabled(true);
    f.ps.Display(*f.pan, false);
    QVERIFY(!harm->isChecked());
    QVERIFY(!box->isEnabled());
    // Displaying such a model also corrects it: the limit is now off in ps itself and not just on
    // the screen.
    QVERIFY(!f.ps.MaxHarmonicsEnabled());
}

void tst_panPwrSys::unmatchedListValueIsADisplayError_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<std::function<void(CPwrSys&)>>("mismatch");
    // The values used here, 277 V, connection code 9 and rise/duty code 7, have no row in the
    // lists filled from the sample.
    QTest::newRow("voltage") << "cboVolts"
                             << std::function<void(CPwrSys&)>([](CPwrSys& ps) { ps.SetVoltage(277); });
    QTest::newRow("connection") << "cboConn"
                                << std::function<void(CPwrSys&)>([](CPwrSys& ps) { ps.SetConnectCode(9); });
    QTest::newRow("rise/duty") << "cboAltTempRise"
                               << std::function<void(CPwrSys&)>([](CPwrSys& ps) { ps.SetRiseDutyCode(7); });
}

// A project from another catalogue must not show the previous project's choice as its own.
void tst_panPwrSys::unmatchedListValueIsADisplayError() {
    QFETCH(QString, list);
    QFETCH(std::function<void(CPwrSys&)>, mismatch);
    Fixture f;
    f.FillFromSample();
    f.ps.Display(*f.pan, false);
    // The first display must have selected a row. Otherwise the -1 expected later would not prove
    // that an old choice was cleared.
    QVERIFY(f.Child<QComboBox>(list)->currentIndex() >= 0);

    mismatch(f.ps);
    try {
        f.ps.Display(*f.pan, false);
        QFAIL("no display error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 1);
        // One field was changed to a value without a row while the others still match, so the
        // count in the text is 1.
        QCOMPARE(e.Description(), QString("1 error(s) occured while displaying power system data"));
    }
    QCOMPARE(f.Child<QComboBox>(list)->currentIndex(), -1);
    CPwrSys stored(nullptr);
    // With the selection cleared, the panel refuses to store. The previous project's choice cannot
    // slip into the next model that way.
    QVERIFY_THROWS_EXCEPTION(CError, f.pan->Store(stored));
}

void tst_panPwrSys::frequencyButtons_data() {
    QTest::addColumn<int>("freq");
    QTest::addColumn<bool>("on60");
    QTest::addColumn<bool>("on50");
    QTest::addColumn<int>("read");
    QTest::newRow("60") << 60 << true << false << 60;
    QTest::newRow("50") << 50 << false << true << 50;
    // With neither button on, Freq still has to return something. The result is 50, so 60 is
    // reported just when its button is on.
    QTest::newRow("neither: read as 50") << 400 << false << false << 50;
}

void tst_panPwrSys::frequencyButtons() {
    QFETCH(int, freq);
    Fixture f;
    // The panel starts with 60 on, so going to 50 first makes the 60 row a real change. For 400 it
    // leaves a button on that must go off; Qt does not let the checked button of an exclusive
    // group be unchecked directly.
    f.pan->SetFreq(50);
    f.pan->SetFreq(freq);
    QTEST(f.Child<QRadioButton>("optFreq60")->isChecked(), "on60");
    QTEST(f.Child<QRadioButton>("optFreq50")->isChecked(), "on50");
    QTEST(f.pan->Freq(), "read");
}

void tst_panPwrSys::fuelButtons_data() {
    QTest::addColumn<int>("fuel");
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("read");
    // The codes do not follow the order on screen: Any Fuel stands last in its frame but has code
    // 0.
    QTest::newRow("any fuel") << 0 << "optAnyFuel" << 0;
    QTest::newRow("diesel") << 1 << "optDiesel" << 1;
    QTest::newRow("natural gas") << 2 << "optGas" << 2;
    QTest::newRow("L.P.") << 3 << "optLP" << 3;
    QTest::newRow("gasoline") << 4 << "optGasoline" << 4;
    QTest::newRow("unknown code: none on, read as any") << 9 << "" << 0;
}

void tst_panPwrSys::fuelButtons() {
    QFETCH(int, fuel);
    QFETCH(QString, on);
    Fixture f;
    // Moves away from Diesel, which is on at the start, so the diesel row cannot pass without
    // SetFuel doing its work.
    f.pan->SetFuel(2);
    f.pan->SetFuel(fuel);
    // In the row for the unknown code the expected name is empty and equals none of the five, so
    // all buttons must be off.
    for (const char* name : {"optDiesel", "optGas", "optLP", "optGasoline", "optAnyFuel"})
        QCOMPARE(f.Child<QRadioButton>(name)->isChecked(), on == name);
    QTEST(f.pan->Fuel(), "read");
}

namespace {
using ModelField = std::function<double(const CPwrSys&)>;
// Readers for one model field each, chosen by the data rows. They all return double, which holds
// the small whole-number fields exactly, so a single column can carry the expected value for any
// box.
const ModelField kAltitude = [](const CPwrSys& ps) { return ps.Altitude(); };
const ModelField kAmbTemp = [](const CPwrSys& ps) { return ps.AmbTemp(); };
const ModelField kSets = [](const CPwrSys& ps) { return double(ps.GensetsInParallel()); };
const ModelField kVoltDip = [](const CPwrSys& ps) { return double(ps.MaxVoltageDip()); };
const ModelField kFreqDip = [](const CPwrSys& ps) { return double(ps.MaxFreqDip()); };
const ModelField kHarmonics = [](const CPwrSys& ps) { return double(ps.MaxHarmonics()); };
} // namespace

void tst_panPwrSys::entryChecks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the box's text after the check
    QTest::addColumn<ModelField>("field");
    QTest::addColumn<double>("model");    // the model's value after the check
    QTest::addColumn<QString>("message"); // "" when accepted

    // Before each row: 100 m, 20 C, 4 sets, dips 25 and 15, harmonics 10.
    const QString alt = "txtAltitude", temp = "txtAmbTemp", sets = "txtParallelSets";
    // The trimmed text goes back into the box and the model gets metres: 1000 ft x 0.3048 = 304.8
    // m.
    QTest::newRow("altitude trimmed, feet stored as metres") << alt << false << " 1000 "
                                                             << "1000" << kAltitude << 304.8 << "";
    // The limit itself is accepted and the next whole foot is refused, which pins the comparison
    // down as inclusive.
    QTest::newRow("15000 ft is 4572 m, the top") << alt << false << "15000"
                                                 << "15000" << kAltitude << 4572.0 << "";
    QTest::newRow("15001 ft refused") << alt << false << "15001"
                                      << "15001" << kAltitude << 100.0 << "Invalid altitude entered";
    QTest::newRow("altitude in metres") << alt << true << "-500"
                                        << "-500" << kAltitude << -500.0 << "";
    QTest::newRow("altitude not a number") << alt << true << "high"
                                           << "high" << kAltitude << 100.0 << "Invalid altitude entered";
    // A blank is taken as a default and written into the box, so the engineer sees what was
    // stored: 0 for altitude and temperature, 1 for the number of gensets.
    QTest::newRow("blank altitude is 0") << alt << false << "  "
                                         << "0" << kAltitude << 0.0 << "";
    // 150 F is about 65.6 C and 151 F about 66.1 C, so the upper limit lies between these two
    // rows.
    QTest::newRow("150 F accepted") << temp << false << "150"
                                    << "150" << kAmbTemp << (150 - 32) * (5.0 / 9.0) << "";
    QTest::newRow("151 F refused") << temp << false << "151"
                                   << "151" << kAmbTemp << 20.0 << "Invalid ambient temperature entered";
    QTest::newRow("blank temperature is 0 C") << temp << true << ""
                                              << "0" << kAmbTemp << 0.0 << "";
    QTest::newRow("blank gensets is 1") << sets << false << ""
                                        << "1" << kSets << 1.0 << "";
    QTest::newRow("gensets 2.5 refused") << sets << false << "2.5"
                                         << "2.5" << kSets << 4.0 << "Invalid number of gensets entered";
    QTest::newRow("gensets 17 refused") << sets << false << "17"
                                        << "17" << kSets << 4.0 << "Invalid number of gensets entered";
    // The text is a valid number but far beyond a 32-bit integer. The range has to be judged
    // before any conversion to a whole number, or the value could turn into something else.
    QTest::newRow("gensets beyond whole numbers refused")
        << sets << false << "1e12"
        << "1e12" << kSets << 4.0 << "Invalid number of gensets entered";
    QTest::newRow("voltage dip 37 refused") << "txtMaxVoltDip" << false << "37"
                                            << "37" << kVoltDip << 25.0 << "Invalid voltage dip entered";
    // A value close enough to a whole number counts as whole: 0.0000005 off is accepted and stored
    // as 20, 0.00001 off is refused. The box keeps the text as typed.
    QTest::newRow("20.0000005 is 20") << "txtMaxVoltDip" << false << "20.0000005"
                                      << "20.0000005" << kVoltDip << 20.0 << "";
    QTest::newRow("20.00001 is not whole") << "txtMaxVoltDip" << false << "20.00001"
                                           << "20.00001" << kVoltDip << 25.0 << "Invalid voltage dip entered";
    // Leaving the box blank is allowed and writes nothing, unlike a blank altitude. Store is
    // stricter and refuses it, see storeIsAllOrNothing.
    QTest::newRow("blank voltage dip passes, model kept") << "txtMaxVoltDip" << false << ""
                                                          << "" << kVoltDip << 25.0 << "";
    QTest::newRow("frequency dip 26 refused") << "txtMaxFreqDip" << false << "26"
                                              << "26" << kFreqDip << 15.0 << "Invalid frequecy dip entered";
    // The highest value taken here; with 26 refused in the row above, this fixes the upper limit
    // from both sides.
    QTest::newRow("frequency dip 25 accepted") << "txtMaxFreqDip" << false << "25"
                                               << "25" << kFreqDip << 25.0 << "";
    QTest::newRow("harmonics 21 refused") << "txtMaxHarmonics" << false << "21"
                                          << "21" << kHarmonics << 10.0 << "Invalid harmonic limit entered";
}

// Each box checked on its way out by Tab: an accepted entry reaches the model at once and the
// focus moves on; a refused one shows its message, turns the box light red, beeps and keeps the
// focus, and the model keeps its value.
void tst_panPwrSys::entryChecks() {
    QFETCH(QString, box);
    QFETCH(bool, metric);
    QFETCH(QString, text);
    QFETCH(ModelField, field);
    QFETCH(QString, message);
    Fixture f;
    f.FillFromSample();
    f.ps.SetAltitude(100);
    f.ps.SetAmbTemp(20);
    f.ps.SetGensetsInParallel(4);
    f.ps.SetMaxVoltageDip(25);
    f.ps.SetMaxFreqDip(15);
    f.ps.SetMaxHarmonics(10);
    // The two limit boxes are disabled until their switches are on, and a disabled box cannot take
    // the focus, so it would never be left and never be checked.
    f.ps.SetMaxFreqDipEnabled(true);
    f.ps.SetMaxHarmonicsEnabled(true);
    f.ps.Display(*f.pan, metric);
    QVERIFY(f.Show());

    f.EnterAndTab(box, text);

    QLineEdit* entry = f.Child(box);
    QTEST(entry->text(), "shown");
    QTEST(field(f.ps), "model");
    const bool refused = !message.isEmpty();
    // Whether the focus moved on is the sign of acceptance: it stays in the box just when a
    // message is expected.
    QCOMPARE(entry->hasFocus(), refused);
    QCOMPARE(GetBoxColour(entry), refused ? BoxColour::Failed : BoxColour::Normal);
    QCOMPARE(f.messages.Beeps(), refused ? 1 : 0);
    QCOMPARE(f.messages.Count(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(f.messages.Last().text, message);
        QCOMPARE(f.messages.Last().title, QString("ERROR"));
        QCOMPARE(f.messages.Last().icon, MsgIcon::Stop);
        QCOMPARE(f.messages.Last().buttons, MsgButtons::OK);

        // The next check starts from the window colour again.
        f.EnterAndTab(box, "5");
        // 5 is valid in all the boxes that have a refusing row. The retry shows that a refusal
        // leaves no lasting mark and the focus can leave again.
        QCOMPARE(GetBoxColour(entry), BoxColour::Normal);
        QVERIFY(!entry->hasFocus());
    }
}

void tst_panPwrSys::refusedEntryKeepsFocusAgainstClicks_data() {
    QTest::addColumn<QString>("target");
    // Each target reacts to a click in its own way: it toggles, opens, selects or takes the
    // cursor. None of this may happen while the altitude is refused.
    QTest::newRow("a check box") << "chkEnableFreqDip";
    QTest::newRow("a list") << "cboConn";
    QTest::newRow("an option button") << "optFreq50";
    QTest::newRow("another box") << "txtAmbTemp";
}

void tst_panPwrSys::refusedEntryKeepsFocusAgainstClicks() {
    QFETCH(QString, target);
    Fixture f;
    f.FillFromSample();
    f.ps.Display(*f.pan, false);
    QVERIFY(f.Show());
    QLineEdit* alt = f.Child("txtAltitude");
    alt->setFocus();
    alt->setText("15001");
    // Taken after the bad text is set but before the click, so any write that the click causes
    // shows up as a difference.
    const QVariantList before = Fields(f.ps);
    auto* widget = f.Child<QWidget>(target);

    // Clicks near the left edge at half height, where a check box or option button has its
    // indicator. The default is the centre, which may lie beyond the caption when the layout
    // stretches the control.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));

    QVERIFY(alt->hasFocus());
    // Exactly one message: handing the focus back to the box must not start a second check of the
    // same text.
    QCOMPARE(f.messages.Count(), 1);
    QCOMPARE(f.messages.Last().text, QString("Invalid altitude entered"));
    QVERIFY(!f.Child<QCheckBox>("chkEnableFreqDip")->isChecked());
    QVERIFY(f.Child<QRadioButton>("optFreq60")->isChecked());
    // Covers what the control checks do not show, for example a frequency or switch written to the
    // model although the button looks unchanged.
    QCOMPARE(Fields(f.ps), before);
}

void tst_panPwrSys::limitBoxesTakeDigitsOnly_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    // Of the keys - 1 a . 5 the two digits get through and the other three each beep, which leaves
    // 15.
    QTest::newRow("voltage dip") << "txtMaxVoltDip"
                                 << "15" << 3;
    QTest::newRow("frequency dip") << "txtMaxFreqDip"
                                   << "15" << 3;
    QTest::newRow("harmonics") << "txtMaxHarmonics"
                               << "15" << 3;
    // Altitude has no key filter, since a minus sign and a decimal point are valid there. Bad text
    // is caught when the box is left.
    QTest::newRow("altitude takes anything") << "txtAltitude"
                                             << "-1a.5" << 0;
}

void tst_panPwrSys::limitBoxesTakeDigitsOnly() {
    QFETCH(QString, box);
    Fixture f;
    // Both limit boxes start disabled and would take no keys. The window need not be shown,
    // because the keys are sent straight to the box.
    f.pan->SetMaxFreqDipEnabled(true);
    f.pan->SetMaxHarmonicsEnabled(true);
    QLineEdit* entry = f.Child(box);
    QTest::keyClicks(entry, "-1a.5");
    QTEST(entry->text(), "after");
    QTEST(f.messages.Beeps(), "beeps");
}

// After a refused entry the spin button steps the box without a check; its change makes it run
// checks again, and the stepped value reaches the model at the box's next check.
void tst_panPwrSys::spinButtonAfterRefusal() {
    Fixture f;
    f.FillFromSample();
    f.ps.SetMaxVoltageDip(25);
    f.ps.Display(*f.pan, false);
    QVERIFY(f.Show());
    auto* spin = f.Child<CSpinButton>("updMaxVoltDip");
    QLineEdit* dip = f.Child("txtMaxVoltDip");

    // 37 is above the top of 35, so the entry is refused and the focus stays. The click that
    // follows comes while the refused text is still in the box.
    f.EnterAndTab("txtMaxVoltDip", "37");
    QCOMPARE(f.messages.Count(), 1);

    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    QCOMPARE(dip->text(), QString("30")); // 37 is taken as the top, 35, then one step down
    QCOMPARE(f.messages.Count(), 1);
    QVERIFY(dip->hasFocus());
    // Stepping changes the text alone. The model keeps 25 until the box passes its next check.
    QCOMPARE(f.ps.MaxVoltageDip(), 25);

    // The step before has turned checking on again, so this click has to run the check, in
    // contrast to the first click after the refusal.
    dip->setText("40");
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    QCOMPARE(f.messages.Count(), 2); // checks again: 40 refused, box not stepped
    QCOMPARE(dip->text(), QString("40"));

    dip->setText("30");
    QTest::keyClick(dip, Qt::Key_Tab);
    // Leaving with a valid 30 writes it to the model at last, and the message count of 2 shows
    // that nothing further was refused.
    QCOMPARE(f.ps.MaxVoltageDip(), 30);
    QCOMPARE(f.messages.Count(), 2);
}

void tst_panPwrSys::limitSwitchesWriteAtOnce_data() {
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<std::function<bool(const CPwrSys&)>>("enabled");
    QTest::newRow("frequency dip") << "chkEnableFreqDip"
                                   << "txtMaxFreqDip"
                                   << "updMaxFreqDip"
                                   << std::function<bool(const CPwrSys&)>(&CPwrSys::MaxFreqDipEnabled);
    // A pointer to the getter fits the column because std::function accepts member functions and
    // passes the power system as the object.
    QTest::newRow("harmonics") << "chkEnableHarm"
                               << "txtMaxHarmonics"
                               << "updMaxHarmonics"
                               << std::function<bool(const CPwrSys&)>(&CPwrSys::MaxHarmonicsEnabled);
}

void tst_panPwrSys::limitSwitchesWriteAtOnce() {
    QFETCH(QString, check);
    QFETCH(QString, box);
    QFETCH(QString, spin);
    QFETCH(std::function<bool(const CPwrSys&)>, enabled);
    Fixture f;
    QVERIFY(f.Show());
    auto* tick = f.Child<QCheckBox>(check);
    // A real click and not setChecked, so the route from the mouse to the model is covered.
    // Neither Store nor a fill of the lists is needed for it.
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, tick->height() / 2));
    QVERIFY(enabled(f.ps));
    QVERIFY(f.Child(box)->isEnabled());
    QVERIFY(f.Child<CSpinButton>(spin)->isEnabled());
    // Both switches are turned off through the panel's setters whichever row is running. Only the
    // one named in the row is checked, and the setter must reach the model just as the click did.
    f.pan->SetMaxFreqDipEnabled(false);
    f.pan->SetMaxHarmonicsEnabled(false);
    QVERIFY(!enabled(f.ps));
    QVERIFY(!f.Child(box)->isEnabled());
    QVERIFY(!f.Child<CSpinButton>(spin)->isEnabled());
}

// Every field reaches the model, the phase count from the connection row and the altitude and
// temperature by the panel's own units.
void tst_panPwrSys::storeWritesEveryField() {
    Fixture f;
    f.FillFromSample();
    // The units come first, so the two texts below are read as feet and Fahrenheit.
    f.pan->SetMetricUnits(false);
    f.Child("txtAltitude")->setText("1000");
    f.Child("txtAmbTemp")->setText("95");
    f.pan->SetFreq(50);
    f.pan->SetFuel(3);
    f.pan->SetGensetsInParallel(2);
    f.pan->SetMaxFreqDip(10);
    f.pan->SetMaxFreqDipEnabled(true);
    f.pan->SetMaxHarmonics(5);
    // The limit of 5 is stored although its switch is off, so turning the switch off does not lose
    // the number.
    f.pan->SetMaxHarmonicsEnabled(false);
    f.pan->SetMaxVoltageDip(30);
    f.pan->SetConnectionCode(4);
    f.pan->SetRiseDuty(1);
    f.pan->SetVoltage(240);

    // A power system the panel is not connected to. What it holds afterwards can come from Store
    // alone, not from the immediate writes that go to f.ps.
    CPwrSys stored(nullptr);
    f.pan->Store(stored);
    // In the order of Fields. 1000 ft gives 304.8 m and 95 F gives (95 - 32) x 5/9 = 35 C. The two
    // ones in a row are the phase count of connection 4 and the rise/duty code.
    const QVariantList expected{304.8, 35.0, 50, 3, 2, 10, true, 5, false, 30, 1, 1, 240, 4};
    QCOMPARE(Fields(stored), expected);
}

void tst_panPwrSys::storeIsAllOrNothing_data() {
    QTest::addColumn<std::function<void(panPwrSys&)>>("spoil");
    QTest::addColumn<qint32>("error");
    QTest::addColumn<QString>("description");
    using Spoil = std::function<void(panPwrSys&)>;
    // The check on leaving the box lets this blank pass, so Store has to catch it.
    QTest::newRow("blank voltage dip")
        << Spoil([](panPwrSys& p) { p.findChild<QLineEdit*>("txtMaxVoltDip")->clear(); })
        << ErrNum::TypeMismatch << "The maximum voltage dip entered is not a number";
    // Without a selected row the phase count is 0, and the error arises from the phases. The
    // message names the connection because that is what the user can correct.
    QTest::newRow("no connection selected: no phases, and the message names the connection")
        << Spoil([](panPwrSys& p) { p.findChild<QComboBox*>("cboConn")->setCurrentIndex(-1); }) << 7
        << "Invalid number of phases: no Connection is selected";
    // 20000 ft is 6096 m, above the top of 4572 m. The text is set without focus, so no check has
    // run on it and Store must judge the range itself.
    QTest::newRow("altitude out of range")
        << Spoil([](panPwrSys& p) { p.findChild<QLineEdit*>("txtAltitude")->setText("20000"); }) << 3
        << "Invalid altitude";
    QTest::newRow("no voltage selected")
        << Spoil([](panPwrSys& p) { p.findChild<QComboBox*>("cboVolts")->setCurrentIndex(-1); })
        << ErrNum::InvalidArgument << "No voltage selected";
}

// A refused field leaves the whole model as it was, not half new.
void tst_panPwrSys::storeIsAllOrNothing() {
    QFETCH(std::function<void(panPwrSys&)>, spoil);
    Fixture f;
    f.FillFromSample();
    // Starts from a panel that could be stored, so the error can come only from the field that is
    // spoiled later.
    f.ps.SetConnectCode(2);
    f.ps.Display(*f.pan, false);
    f.pan->SetGensetsInParallel(3); // changed fields that must not be written
    f.pan->SetFuel(4);
    f.Child("txtAltitude")->setText("1000");
    spoil(*f.pan);
    CPwrSys stored(nullptr);
    // A mark that the panel's 1000 ft, or 304.8 m, would overwrite. If Store wrote the altitude
    // before it met the bad field, the final comparison would show it.
    stored.SetAltitude(1);
    const QVariantList before = Fields(stored);
    try {
        f.pan->Store(stored);
        QFAIL("Store passed");
    } catch (const CError& e) {
        QTEST(e.Number(), "error");
        // The error must name Store as its source, whichever field was refused.
        QCOMPARE(e.Source(), QString("panPwrSys::Store"));
        QTEST(e.Description(), "description");
    }
    QCOMPARE(Fields(stored), before);
}

// Creates the application object that the widgets need and runs the slots. The include after it
// brings in the code moc generates, required because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(tst_panPwrSys)
#include "tst_panPwrSys.moc"
